#pragma once
// The response-time and characteristic calculation of a vacuum circuit.
//
// CalcVacuumSystem reads the chosen equipment and the job's conditions (CalcInput) and the
// catalogue rows they name, and writes the results (CalcOutput), the chart description
// (CalcChart: two axes, six point series) and a plain-text trace. Whatever a run does not
// reach keeps the value the previous run left: a run that stops early (codes 2, 3, 4 and 6)
// leaves the later results, the series, the axes and the trace alone.
// Showing the trace (when the Debug setting is on) is the caller's business.

#include "calc/UCalcCatalogue.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zelt {

// Atmospheric pressure, absolute kPa.
inline constexpr double AtmosphericPressure = 101.13;

// The one calculation input record. The record files keep each field under its design name
// ("CalcInput.gongjianzhiliang" for WorkpieceMass); the record key table pairs the two.
struct CalcInput {
    int System_Cat = 0;  // 1, 2 ejector; 3 vacuum unit; 4 vacuum pump with switching valve
    std::string
        CircuitNum;  // "1", "2", "3", "3b", "4", "4b", "5", "6", "7", "7b", "8", "8b", "9", "9b"
    std::string PT_Series_ID, PT_ID, PT_Name;
    std::string EJ_Series_ID, EJ_ID, EJ_Name;
    std::string Tube_Series_ID, Tube_ID, Tube_Name;
    std::string BreakValve_Series_ID, BreakValve_ID, BreakValve_Name;     // break valve V2
    std::string SupplyValve_Series_ID, SupplyValve_ID, SupplyValve_Name;  // supply valve V1
    std::string SwitchingValve_Series_ID, SwitchingValve_ID,
        SwitchingValve_Name;  // switching valve V3
    std::string ThrottleValve_Series_ID, ThrottleValve_ID,
        ThrottleValve_Name;             // throttle (M_SPECON)
    double StandardSupplyPressure = 0;  // MPa, standard supply pressure of the ejector
    double BreakPressure = 0;           // MPa, break (supply) pressure
    double PumpPressure = 0;            // kPa, vacuum pump pressure (magnitude)
    double UseVacuum = 0;               // kPa, vacuum to use; negative: 95 % of the maximum
    double TubeLength = 0;              // m, kept for the record files only
    double WorkpieceMass = 0;           // kg, workpiece mass
    double LeakagePerPad = 0;           // L/min (ANR), leakage per pad
    double k = 1;                       // throttle opening as a fraction
    double Se = 0;                      // mm², effective area of the tubing
    double V = 0;                       // dm³, volume to evacuate
    double n = 0;                       // number of pads
    int EJ_n = 0;                       // number of ejectors (System_Cat 1 and 2)
};

// The results, in their fixed order. zelt-calc names them by their design names
// ("zuidazhenkongyali" for MaxVacuum) in its table of results.
struct CalcOutput {
    double MaxVacuum = 0;         // kPa, maximum vacuum (positive)
    double UsedVacuum = 0;        // kPa, vacuum used (negative)
    double AirConsumption = 0;    // L/min (ANR), air consumption of the ejector
    double SafetyFactor = 0;      // adsorption safety factor
    double ResponseTime = 0;      // s, adsorption response time
    double BreakTime = 0;         // s, vacuum break time; -1: not applicable
    double RequiredPumpFlow = 0;  // L/min (ANR), vacuum pump flow needed
};

struct CalcPoint {
    double x = 0;  // time, s
    double y = 0;  // vacuum, kPa, negative downwards from 0
};
using CalcSeries = std::vector<CalcPoint>;

struct CalcAxis {
    double Minimum = 0;
    double Maximum = 0;
    double Increment = 0;  // the desired increment between labels
};

// The series of the result chart, by index.
enum CalcSeriesIndex {
    SeriesRelease = 0,     // release curve during vacuum break
    SeriesAdsorption = 1,  // adsorption curve up to 1.1 times the response time
    SeriesDot = 2,    // the point where adsorption first reaches the used vacuum (a point series)
    SeriesHLine = 3,  // horizontal marker from time 0 to that point
    SeriesVLine = 4,  // vertical marker from that point down to the left axis' minimum
    SeriesFullCurve = 5,  // complete adsorption curve across the bottom axis
};

// What the result chart and the report draw: vacuum (left) against time (bottom).
//
// A first result's complete adsorption curve (series 5) runs over the same times as its
// adsorption curve (series 1) and has the same points, so the chart keeps them once: read a
// series through SeriesPoints, which hands out series 1's points for series 5 while the two are
// the same. A recalculation at another vacuum redraws series 1 only; series 5 then takes the
// points it had and keeps them. The point vectors stay allocated from run to run.
class CalcChart {
public:
    static constexpr int SeriesCount = 6;

    CalcAxis LeftAxis;
    CalcAxis BottomAxis;

    // The points of a series (0 to 5).
    const CalcSeries& SeriesPoints(int index) const {
        return FSeries[std::size_t(
            index == SeriesFullCurve && FFullCurveIsAdsorption ? SeriesAdsorption : index)];
    }
    // A series to change; series 5 takes its own copy of the points first when it shares them.
    CalcSeries& MutableSeries(int index);

    // Series 5 is series 1 (as a first result draws it).
    bool FullCurveIsAdsorption() const { return FFullCurveIsAdsorption; }
    // A run is about to redraw series 0 to 4: they are emptied, but for series 1, which the
    // run draws over its old points (to the new length). With fullCurve series 5 is
    // emptied too, to be series 1 again once that is drawn (ShareFullCurve); without it series 5
    // keeps the points it has, shared or not.
    void ClearForRun(bool fullCurve);
    // Series 1 is the complete curve as well: series 5 shares its points from now on.
    void ShareFullCurve();

private:
    std::array<CalcSeries, SeriesCount> FSeries;
    bool FFullCurveIsAdsorption = false;
};

// The trace of a run: lines of a label and a value. Numbers are turned into text only when
// somebody reads the trace (the trace window with the Debug setting on, zelt-calc --trace): a
// run that nobody inspects does not pay for forty numbers in 15 significant digits. Reads see
// the lines as text, like a list of strings.
class CalcTrace {
public:
    using value_type = std::string;
    using const_iterator = std::vector<std::string>::const_iterator;
    using iterator = const_iterator;

    CalcTrace() = default;
    CalcTrace(std::initializer_list<std::string> lines);

    // Writing: a line as it stands, or a label with a number in the trace's format (15
    // significant digits, the given decimal separator) or with a text.
    void push_back(std::string line);
    void AddNumber(const char* label, double value, char separator);
    void AddText(const char* label, std::string text);
    void clear();

    // Reading.
    std::size_t size() const { return FEntries.size(); }
    bool empty() const { return FEntries.empty(); }
    const std::vector<std::string>& Lines() const;
    const_iterator begin() const { return Lines().begin(); }
    const_iterator end() const { return Lines().end(); }
    const std::string& operator[](std::size_t i) const { return Lines()[i]; }
    const std::string& front() const { return Lines().front(); }
    const std::string& back() const { return Lines().back(); }
    friend bool operator==(const CalcTrace& a, const CalcTrace& b) {
        return a.Lines() == b.Lines();
    }

private:
    struct TEntry {
        const char* Label = nullptr;  // a literal; null for a line as it stands
        double Value = 0;
        char Separator = '.';
        bool IsNumber = false;
        std::string Text;
    };
    std::vector<TEntry> FEntries;
    mutable std::vector<std::string> FLines;  // the first FLines.size() entries as text
};

// Values the wizard keeps that the closing trace lines show; they do not enter the results.
struct CalcTraceValues {
    double RequiredVacuum = 0;  // "Pmin": the vacuum the pads must hold
    double Tube_QMax = 0;       // "Qmax": the flow found at the tube step
    double NozzleDiameter = 0;  // of the chosen ejector
};

// The catalogue row at which a run stopped with CalcCodeMissingRow: a row the run needs that
// the catalogue does not have, or has with figures no real equipment has.
struct CalcMissingRow {
    std::string Table;    // "M_EJ", "M_VA", "M_SPECON" or "M_PT"
    std::string Key;      // the ID looked up
    std::string Problem;  // empty when there is no such row, else what is wrong with it
    bool Empty() const { return Table.empty(); }
    std::string Text() const;  // "M_EJ ID=77", and the problem after a colon
};

// What the equipment of a catalogue table is, in words: "ejectors and vacuum units" for M_EJ.
const char* CalcTableDescription(std::string_view table);

// One run's surroundings: the caller's records, the catalogue and the trace lines.
struct CalcRun {
    CalcRun(const CalcInput& input, CalcOutput& output, CalcCatalogue& catalogue, CalcTrace& trace)
        : Input(input), Output(output), Catalogue(catalogue), Trace(trace) {}

    const CalcInput& Input;
    CalcOutput& Output;
    CalcCatalogue& Catalogue;
    CalcTrace& Trace;
    CalcTraceValues TraceValues{};
    char TraceDecimalSeparator = '.';

    // Set by the run. Problem: why it returned CalcCodeRejected, in the user's words with the
    // field named. MissingRow: the row at which it stopped with CalcCodeMissingRow.
    std::string Problem;
    CalcMissingRow MissingRow;

    // The catalogue rows of the run, each asked for once however often the run needs it (the
    // ejector's row serves its characteristic, its break conductance and its exhaust). The
    // run's own; kept here so that their storage serves the next run.
    struct Row {
        std::string_view Table;
        std::string Key;
        CalcRowResult Result = CalcRowResult::Failed;
        CalcRecord Record;
    };
    std::array<Row, 6> Rows;
    int RowCount = 0;
};

// Result codes and the message each gets at the callers.
enum CalcCode {
    CalcCodeOK = 0,
    CalcCodeLeakage = 2,     // the vacuum source cannot carry the leakage: "QLError1"
    CalcCodeNoVacuum = 3,    // no positive maximum vacuum: "QLError2"
    CalcCodeRejected = 4,    // inputs the calculation cannot work with: "MSGCALC004"
    CalcCodeMissingRow = 6,  // a catalogue row is missing or unusable: "MSGCALC006" (%1 table,
                             // %2 key); the results after the point of the stop are not computed
};
const char* CalcMessageKey(int code);  // "" for CalcCodeOK

// Limits that keep a run finite. A break that needs more steps of 1 ms than this is reported
// as not applicable (-1). An adsorption curve longer than this many points is drawn with a
// coarser time step, so that an absurdly long response time cannot exhaust memory.
inline constexpr int CalcMaxBreakSteps = 1000000;
inline constexpr int CalcMaxCurvePoints = 200000;

// The highest use vacuum a recalculation may ask for: 99 % of the maximum vacuum, as the result
// page's use-vacuum box allows. A use vacuum must lie in (0, CalcUseVacuumLimit(Pmax)].
inline double CalcUseVacuumLimit(double Pmax) {
    return 0.99 * Pmax;
}

// The inputs a run with these switches cannot work with, before any catalogue row is read:
// empty when they are fine, else what is wrong.
std::string CheckCalcInput(const CalcInput& input, bool OnlyResponseTime);

// One run. OnlyResponseTime: stop after the adsorption response time (ejector selection);
// DrawFullCurve: rescale the axes and redraw the complete adsorption curve (false for a
// recalculation at a chosen vacuum, which keeps those of the previous run).
int CalcVacuumSystem(CalcRun& run, CalcChart& chart, bool OnlyResponseTime, bool DrawFullCurve);

// The runs of a job, on the input the run reads. The first result has no use vacuum yet
// (UseVacuum −1: 95 % of the maximum vacuum) and draws the axes and the complete curve anew;
// a recalculation at a use vacuum (kPa, its magnitude) keeps them.
int CalcFirstResult(CalcInput& input, CalcRun& run, CalcChart& chart);
int CalcAtUseVacuum(CalcInput& input, CalcRun& run, CalcChart& chart, double useVacuum);

// The vacuum break: from the absolute pressure p0 (kPa) in the pads of volume V (dm³), air flows
// in from the break supply at Pin through C1 and from the atmosphere through C2, in steps of
// 1 ms, until the pads reach atmospheric pressure. Appends each step's (time, vacuum drawn
// negative) to `release`, from (0, p0) on, and leaves the time of the last step in t. False
// when the break never ends: nothing lets air in, the pressure is no number, or it takes more
// than CalcMaxBreakSteps steps.
bool CalcBreakCurve(double p0, double Pin, double C1, double C2, double V, CalcSeries& release,
                    double& t);

// The desired increment of the time axis for an axis maximum (s), about eight labels.
double CalcTimeAxisIncrement(double axisMaximum);

}  // namespace zelt
