#include "calc/UCalcVacuum.h"

#include "calc/UCalcFormula.h"
#include "calc/UCalcNumber.h"
#include "calc/UCircuit.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

namespace zelt {

namespace {

constexpr double Patm = AtmosphericPressure;
constexpr double TimeStep = 0.001;  // s, of both simulations
// Gas constant of air times 20 °C (287 · 293.15 / 1000) and the density of air at ANR.
constexpr double BreakK = 1e-8 * 84.13405 * 1.185;
// The adsorption curve's base: four decimals of e, so the curve reaches the used vacuum a hair
// after the response time and the marker lands just right of it.
constexpr double CurveE = 2.7182;

bool IsOneOf(const std::string& circuit, std::initializer_list<std::string_view> codes) {
    for (std::string_view c : codes)
        if (circuit == c) return true;
    return false;
}

bool KnownCircuit(const std::string& c) {
    return FindCircuit(c) != nullptr;
}

bool HasText(const std::string& s) {
    return s.find_first_not_of(" \t") != std::string::npos;
}

// Equality with the tolerance of the axis rules: max(min(|a|, |b|)·1e-16, 1e-16).
bool SameValue(double a, double b) {
    const double eps = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-16, 1e-16);
    return std::fabs(a - b) <= eps;
}

// 0 - x rather than -x: a vacuum of 0 is drawn and stored as 0, not -0.
double Negate(double x) {
    return 0.0 - x;
}

// The inflow of one restriction of conductance C from a source at absolute pressure Pin into
// the pads at p: choked below half the source pressure, else the elliptic relation. A source not
// above the pads delivers nothing (the relation is not defined there).
double BreakInflow(double Pin, double C, double p) {
    const double r = p / Pin;
    if (r >= 1.0 || !(Pin > 0)) return 0.0;
    if (r > 0.5) return Pin * C * std::sqrt(1 - ((r - 0.5) / 0.5) * ((r - 0.5) / 0.5));
    return Pin * C;
}

// Figures in messages: four significant digits are what an engineer reads.
std::string Short(double v) {
    return FormatGeneral(v, 4, 15, -5, '.');
}

// The run's row of a table and key: read from the catalogue the first time the run asks for it,
// from the run's rows after that.
CalcRun::Row& RunRow(CalcRun& run, std::string_view table, const std::string& key) {
    for (int i = 0; i < run.RowCount; ++i) {
        CalcRun::Row& r = run.Rows[std::size_t(i)];
        if (r.Table == table && r.Key == key) return r;
    }
    // A run reads at most five rows; should there ever be more, the last place is read afresh.
    const int slot = std::min(run.RowCount, int(run.Rows.size()) - 1);
    if (run.RowCount < int(run.Rows.size())) ++run.RowCount;
    CalcRun::Row& r = run.Rows[std::size_t(slot)];
    r.Table = table;
    r.Key = key;
    r.Result = run.Catalogue.Row(table, key, r.Record);
    if (r.Result != CalcRowResult::Found) r.Record.Clear();
    return r;
}

// One catalogue row as the run reads it. Read: Found keeps the row; Failed (the statement could
// not run) leaves it empty, so every value reads 0 and the run goes on; NotFound ends the run
// (false), naming the row. A blank key leaves the statement without a value to compare and so
// cannot run: it counts as failed, without asking the catalogue.
//
// Its figures are read with what real equipment can have: the first one that is no number, lies
// outside its range or is not whole where a count is meant makes the row unusable, and Sound()
// then ends the run as at a missing row. The figures of a row that could not be read are 0 and
// are not judged.
class TCatalogueRow {
public:
    bool Read(CalcRun& run, std::string_view table, const std::string& key) {
        FTable = table;
        FKey = &key;
        FProblem.clear();
        FRow = &Empty();
        FFound = false;
        if (!HasText(key)) return true;
        const CalcRun::Row& r = RunRow(run, table, key);
        switch (r.Result) {
            case CalcRowResult::Found:
                FRow = &r.Record;
                FFound = true;
                return true;
            case CalcRowResult::Failed:
                return true;
            case CalcRowResult::NotFound:
                break;
        }
        run.MissingRow = {std::string(table), key, {}};
        return false;
    }

    // A figure within [lo, hi]. A null reads 0, which must then lie in the range too; a required
    // figure may not be null.
    double Number(std::string_view column, double lo, double hi, bool required = false) {
        if (!FFound) return 0.0;
        const CalcField* f = FRow->Find(column);
        if (f == nullptr || f->IsNull) {
            if (required || !(lo <= 0 && 0 <= hi)) Fail(column, "has no value");
            return 0.0;
        }
        if (!f->IsNumber) {
            Fail(column, "is \"" + f->Text() + "\", not a number");
            return 0.0;
        }
        if (!(f->Number >= lo && f->Number <= hi)) {
            Fail(column, "is " + f->Text() + ", " + RangeText(lo, hi));
            return 0.0;
        }
        return f->Number;
    }

    // A whole number within [lo, hi] (a count or a kind): 2^32 + 1 is not 1, and 1.5 is not 2.
    int Whole(std::string_view column, int lo, int hi) {
        const double v = Number(column, lo, hi, true);
        if (v != std::trunc(v)) {
            Fail(column, "is " + FRow->AsString(column) + ", not a whole number");
            return 0;
        }
        return static_cast<int>(v);
    }

    std::string Text(std::string_view column) const { return FRow->AsString(column); }
    // The column as it stands in the run's rows (null when the row has none): for the trace,
    // which writes it out only when read.
    const CalcField* Field(std::string_view column) const { return FRow->Find(column); }
    void Fail(std::string_view column, const std::string& what) {
        if (FProblem.empty()) FProblem = std::string(column) + " " + what;
    }

    // True when every figure read so far is sound; otherwise names the row and its fault.
    bool Sound(CalcRun& run) const {
        if (FProblem.empty()) return true;
        run.MissingRow = {std::string(FTable), *FKey, FProblem};
        return false;
    }

private:
    static std::string RangeText(double lo, double hi) {
        if (std::isinf(hi)) return lo == 0 ? "below 0" : "below " + Short(lo);
        return "outside " + Short(lo) + " to " + Short(hi);
    }
    static const CalcRecord& Empty() {
        static const CalcRecord empty;
        return empty;
    }

    const CalcRecord* FRow = &Empty();
    std::string_view FTable;
    const std::string* FKey = nullptr;
    std::string FProblem;
    bool FFound = false;
};

// A catalogue text in the trace: a figure of the row written as the catalogue shows it.
void AddField(CalcTrace& trace, const char* label, const CalcField* field) {
    if (field && field->TextIsNumber())
        trace.AddNumber(label, field->Number, '.');
    else
        trace.AddText(label, field ? field->Text() : std::string());
}

int Reject(CalcRun& run, std::string problem) {
    run.Problem = std::move(problem);
    return CalcCodeRejected;
}

// A result that comes out beyond any number rejects the run, naming the input that takes it
// there (of the inputs it is made of) with its value.
struct TNamedFactor {
    const char* Name;
    double Value;
    int Power = 1;  // 1: multiplies; -1: divides
};
int RejectBeyond(CalcRun& run, const char* result, std::initializer_list<TNamedFactor> inputs) {
    std::vector<TFactor> factors;
    for (const TNamedFactor& f : inputs) factors.push_back({int(factors.size()), f.Value, f.Power});
    const TDominantFactor d = DominantFactor(factors.data(), factors.data() + factors.size());
    std::string problem = std::string(result) + " comes out beyond any number";
    if (d.Field >= 0) {
        const TNamedFactor& f = inputs.begin()[d.Field];
        problem += std::string(" (") + f.Name + " is " + FormatCalcNumber(f.Value) + ", too " +
                   (d.TooLarge ? "large" : "small") + ")";
    }
    return Reject(run, std::move(problem));
}

// Stores a result; a value that is not finite is refused and the run is rejected.
bool Store(double& field, double value) {
    if (!std::isfinite(value)) return false;
    field = value;
    return true;
}

// The adsorption curve's base raised to -t/T1a, as every point of the curve once computed it.
double CurveDecay(double t, double T1a) {
    return std::pow(CurveE, -t / T1a);
}

// Points between two exact evaluations of the curve's exponential; in between it advances by
// one multiply per point. The factor's rounding compounds over the points since the last exact
// one, so the curve stays within about 1e-13 of its scale of the exact values.
constexpr int CurveAnchorEvery = 1024;

// The adsorption curve from time 0 in steps of h while span > t, t advanced by adding h as
// before: vacuum (1 - E^(-t/T1a)) * Pmax, drawn negative, written over `curve`. Returns the
// index of the first point at which the curve reaches P (the marker), or -1.
//
// The exponential is advanced by recurrence and re-anchored exactly every CurveAnchorEvery
// points. Near P every point is evaluated exactly, so the marker lands on the same point as
// with an exact evaluation of every point.
//
// Kept out of line: inlined into the run, its loop would carry time and exponential through
// memory rather than registers and take twice as long.
[[gnu::noinline]] long long DrawAdsorptionCurve(CalcSeries& curve, double span, double h,
                                                double T1a, double Pmax, double P) {
    const double factor = CurveDecay(h, T1a);
    // Far wider than the recurrence's error: within it the exact value decides.
    const double nearP = P - 1e-9 * Pmax;
    std::size_t capacity = static_cast<std::size_t>(span / h) + 3;
    curve.resize(capacity);
    CalcPoint* points = curve.data();
    std::size_t n = 0;
    long long marker = -1;
    double t = 0;
    while (span > t) {
        if (n + CurveAnchorEvery > capacity) {
            capacity = n + CurveAnchorEvery;
            curve.resize(capacity);
            points = curve.data();
        }
        double e = CurveDecay(t, T1a);
        const std::size_t blockEnd = n + CurveAnchorEvery;
        if (marker < 0) {
            for (; n < blockEnd && span > t; ++n, t += h, e *= factor) {
                double v = (1 - e) * Pmax;
                if (v >= nearP) {
                    v = (1 - CurveDecay(t, T1a)) * Pmax;
                    if (v >= P) {
                        marker = static_cast<long long>(n);
                        points[n++] = {t, Negate(v)};
                        t += h;
                        e *= factor;
                        break;
                    }
                }
                points[n] = {t, Negate(v)};
            }
        }
        for (; n < blockEnd && span > t; ++n, t += h, e *= factor)
            points[n] = {t, Negate((1 - e) * Pmax)};
    }
    curve.resize(n);
    return marker;
}

}  // namespace

CalcSeries& CalcChart::MutableSeries(int index) {
    // Series 1 and 5 part before either changes.
    if (FFullCurveIsAdsorption && (index == SeriesAdsorption || index == SeriesFullCurve)) {
        FSeries[SeriesFullCurve] = FSeries[SeriesAdsorption];
        FFullCurveIsAdsorption = false;
    }
    return FSeries[std::size_t(index)];
}

void CalcChart::ClearForRun(bool fullCurve) {
    if (fullCurve) {
        FFullCurveIsAdsorption = false;
        FSeries[SeriesFullCurve].clear();
    } else if (FFullCurveIsAdsorption) {
        // Series 5 takes the points; series 1 takes series 5's storage to be drawn into.
        FSeries[SeriesFullCurve].swap(FSeries[SeriesAdsorption]);
        FFullCurveIsAdsorption = false;
    }
    // Series 1 is drawn over its points without emptying it first: its storage is written
    // once, not cleared and written again.
    for (int s : {SeriesRelease, SeriesDot, SeriesHLine, SeriesVLine})
        FSeries[std::size_t(s)].clear();
}

void CalcChart::ShareFullCurve() {
    FSeries[SeriesFullCurve].clear();
    FFullCurveIsAdsorption = true;
}

CalcTrace::CalcTrace(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) push_back(line);
}

void CalcTrace::push_back(std::string line) {
    TEntry& e = FEntries.emplace_back();
    e.Text = std::move(line);
}

void CalcTrace::AddNumber(const char* label, double value, char separator) {
    TEntry& e = FEntries.emplace_back();
    e.Label = label;
    e.Value = value;
    e.Separator = separator;
    e.IsNumber = true;
}

void CalcTrace::AddText(const char* label, std::string text) {
    TEntry& e = FEntries.emplace_back();
    e.Label = label;
    e.Text = std::move(text);
}

void CalcTrace::clear() {
    FEntries.clear();
    FLines.clear();
}

const std::vector<std::string>& CalcTrace::Lines() const {
    for (std::size_t i = FLines.size(); i < FEntries.size(); ++i) {
        const TEntry& e = FEntries[i];
        std::string line = e.Label ? e.Label : "";
        line += e.IsNumber ? FormatCalcNumber(e.Value, e.Separator) : e.Text;
        FLines.push_back(std::move(line));
    }
    return FLines;
}

const char* CalcMessageKey(int code) {
    switch (code) {
        case CalcCodeLeakage:
            return "QLError1";
        case CalcCodeNoVacuum:
            return "QLError2";
        case CalcCodeRejected:
            return "MSGCALC004";
        case CalcCodeMissingRow:
            return "MSGCALC006";
        default:
            return "";
    }
}

std::string CalcMissingRow::Text() const {
    std::string text = Table + " ID=" + Key;
    if (!Problem.empty()) text += ": " + Problem;
    return text;
}

const char* CalcTableDescription(std::string_view table) {
    if (table == "M_EJ") return "ejectors and vacuum units";
    if (table == "M_VA") return "valves";
    if (table == "M_SPECON") return "throttle valves";
    if (table == "M_PT") return "pads";
    if (table == "M_Tube") return "tubes";
    return "equipment";
}

std::string CheckCalcInput(const CalcInput& in, bool OnlyResponseTime) {
    // Each message says what is wrong in the user's words and names the field, with its value.
    auto is = [](const char* field, double v) {
        return std::string(" (") + field + " is " + FormatCalcNumber(v) + ")";
    };
    const int cat = in.System_Cat;
    if (cat < 1 || cat > 4)
        return "the system category must be 1, 2, 3 or 4" + is("System_Cat", cat);
    if (!KnownCircuit(in.CircuitNum))
        return "there is no circuit \"" + in.CircuitNum + "\" (CircuitNum)";
    if (in.CircuitNum == "6" && cat != 3)
        return "circuit 6 takes its vacuum from a vacuum unit, that is system category 3" +
               is("System_Cat", cat);
    if (cat <= 3 && !HasText(in.EJ_ID))
        return cat == 3 ? "no vacuum unit is chosen (EJ_ID is empty)"
                        : "no ejector is chosen (EJ_ID is empty)";
    if (!OnlyResponseTime && !HasText(in.PT_ID)) return "no pad is chosen (PT_ID is empty)";
    if (!(in.V > 0) || !std::isfinite(in.V))
        return "the volume to evacuate must be more than 0 dm³" + is("V", in.V);
    if (!(in.Se > 0) || !std::isfinite(in.Se))
        return "the effective area of the tubing must be more than 0 mm²" + is("Se", in.Se);
    if (!(in.n >= 1) || !std::isfinite(in.n) || in.n != std::trunc(in.n))
        return "the pad count must be a whole number of 1 or more" + is("n", in.n);
    if (!(in.LeakagePerPad >= 0) || !std::isfinite(in.LeakagePerPad))
        return "the leakage per pad must not be negative" +
               is("gongjianxielouliang", in.LeakagePerPad);
    if (!OnlyResponseTime && (!(in.WorkpieceMass > 0) || !std::isfinite(in.WorkpieceMass)))
        return "the workpiece mass must be more than 0 kg" +
               is("gongjianzhiliang", in.WorkpieceMass);
    if (!std::isfinite(in.UseVacuum)) return "the use vacuum is not a number (zhenkongyali)";
    if (in.UseVacuum == 0) return "the use vacuum must be more than 0 kPa" + is("zhenkongyali", 0);
    // The opening of the throttle: a fraction of the fully open valve.
    if (!(in.k > 0 && in.k <= 1))
        return "the throttle opening must be more than 0 and at most 1, that is 100 %" +
               is("k", in.k);
    if (cat <= 2 && in.EJ_n < 1) return "the ejector count must be 1 or more" + is("EJ_n", in.EJ_n);
    if (!(in.StandardSupplyPressure >= 0) || !std::isfinite(in.StandardSupplyPressure))
        return "the standard supply pressure must not be negative" +
               is("BiaoZhunGongyingYaLi", in.StandardSupplyPressure);
    if (!(in.BreakPressure >= 0) || !std::isfinite(in.BreakPressure))
        return "the break pressure must not be negative" + is("PoHuaiYaLi", in.BreakPressure);
    if (cat >= 3 && !std::isfinite(in.PumpPressure))
        return "the vacuum pump pressure is not a number (ZhenKongPengYaLi)";
    return {};
}

bool CalcBreakCurve(double p0, double Pin, double C1, double C2, double V, CalcSeries& release,
                    double& t) {
    t = 0;
    double p = p0;
    release.push_back({t, Negate(Patm - p)});
    // Nothing lets air in: the pads never return to atmosphere.
    if (p < Patm && !(C1 > 0) && !(C2 > 0)) return false;
    int steps = 0;
    while (p < Patm) {
        if (++steps > CalcMaxBreakSteps) return false;
        const double F1 = BreakInflow(Pin, C1, p);
        const double F2 = BreakInflow(Patm, C2, p);
        t = t + TimeStep;
        p = p + std::max(F1, F2) * BreakK / (TimeStep * V);
        release.push_back({t, Negate(Patm - p)});
    }
    return std::isfinite(p);
}

double CalcTimeAxisIncrement(double axisMaximum) {
    double i = 0.01;
    if (axisMaximum / 0.08 > 100000.0) {
        // Far beyond any real chart: the first multiple of 0.01 at which max/i <= 8, directly.
        i = std::ceil(axisMaximum / 0.08) * 0.01;
    } else {
        while (axisMaximum / i > 8) i += 0.01;
    }
    // Round-ish steps: multiples of 0.1 above 0.05, whole seconds above 1.
    if (i > 0.04 && !SameValue(i, 0.04) && !SameValue(i, 0.05)) i = std::nearbyint(i / 0.1) * 0.1;
    if (i > 1) i = std::nearbyint(i);
    return i;
}

namespace {

constexpr double Unbounded = std::numeric_limits<double>::infinity();
// What a step of the run returns when the run goes on; any other value is the run's code.
constexpr int Continue = -1;

// One run of CalcVacuumSystem, step by step. A step leaves the figures it finds for the steps
// after it, named as in the formulas; the closing trace shows most of them.
struct TVacuumSystemRun {
    TVacuumSystemRun(CalcRun& run, CalcChart& chart, bool DrawFullCurve)
        : run(run),
          chart(chart),
          in(run.Input),
          out(run.Output),
          DrawFullCurve(DrawFullCurve),
          cat(in.System_Cat),
          circuit(in.CircuitNum),
          sep(run.TraceDecimalSeparator) {}

    int ReadVacuumSource();
    int ReadEjector();
    int CheckPumpPressure();
    int ReadVacuumUnit();
    int FindSuctionConductance();
    bool ReadSuctionValve(double& Cv);
    int FindMaximumVacuum();
    void StartTrace();
    int FindResponseTime();
    int FindSourceFlow();
    void TraceAdsorption();
    int FindSafetyFactor();
    int FindBreakSupplyConductance();
    bool ReadConductance(const char* table, const std::string& key, const char* column,
                         double& value);
    bool ReadSwitchingValve(const char* column, double& value, int& use);
    int FindExhaustConductance();
    void HalveWithTube();
    void PrepareChart();
    void DrawReleaseCurve();
    void DrawAdsorptionCurves();
    void CloseTrace();

    CalcRun& run;
    CalcChart& chart;
    const CalcInput& in;
    CalcOutput& out;
    const bool DrawFullCurve;
    const int cat;
    const std::string& circuit;
    const char sep;
    TCatalogueRow row;

    double QL = 0;
    double Pmax_ej = 0, Qmax_ej = 0, airConsumption = 0, P1 = 0, Q1 = 0;
    // The ejector's figures as the closing trace shows them, in the run's rows.
    const CalcField *diuText = nullptr, *hakaiCText = nullptr, *hakaiBText = nullptr,
                    *supCText = nullptr, *supBText = nullptr;
    double pp = 0;
    double SupC = 0;
    double traceC1to2 = 0, traceC2to3 = 0;
    double C3 = 0;
    double Pmax = 0;
    bool useGiven = false;
    double P = 0;
    double Qs = 0, Q2 = 0, Q = 0;
    double T1a = 0, T2a = 0;
    double C1 = 0, C2 = 0;
    int switchUse = -1;  // Use of the switching valve, when the break goes through it
};

// Leakage and the absolute pressure at the port of the vacuum source.
int TVacuumSystemRun::ReadVacuumSource() {
    QL = in.n * in.LeakagePerPad;
    const int code = (cat == 1 || cat == 2) ? ReadEjector() : CheckPumpPressure();
    if (code != Continue || cat != 3) return code;
    return ReadVacuumUnit();
}

int TVacuumSystemRun::ReadEjector() {
    if (!row.Read(run, "M_EJ", in.EJ_ID)) return CalcCodeMissingRow;
    // The data sheets write vacuum negative; an ejector reaches less than absolute zero.
    Pmax_ej = std::fabs(row.Number("Max_pressure", -Patm, Patm, true));
    if (Pmax_ej == 0 || Pmax_ej == Patm)
        row.Fail("Max_pressure",
                 "is " + row.Text("Max_pressure") + ", no vacuum an ejector reaches");
    Qmax_ej = row.Number("Max_flow", 0, Unbounded, true);
    if (Qmax_ej == 0) row.Fail("Max_flow", "is 0, no suction flow");
    airConsumption = row.Number("Air_Comsuption", 0, Unbounded);
    diuText = row.Field("Diu_DIAMETER");
    hakaiCText = row.Field("Hakai_C");
    hakaiBText = row.Field("Hakai_b");
    supCText = row.Field("Sup_C");
    supBText = row.Field("Sup_b");
    const int N = row.Whole("N", 1, 2);
    if (N == 2) {
        // The knee lies inside the characteristic.
        P1 = std::fabs(row.Number("P1", -Pmax_ej, Pmax_ej, true));
        Q1 = row.Number("Q1", 0, Qmax_ej, true);
        if (Q1 == 0 || Q1 == Qmax_ej)
            row.Fail("Q1", "is " + row.Text("Q1") + ", not a knee between 0 and Max_flow");
    }
    if (!row.Sound(run)) return CalcCodeMissingRow;
    pp = Patm - EjectorVacuumAtFlow(N, QL, Q1, P1, Qmax_ej, Pmax_ej);
    if (!(0.5 * Qmax_ej * N > QL)) return CalcCodeLeakage;
    if (!(pp > 0) || !std::isfinite(pp))
        return Reject(run, "the characteristic of ejector " + in.EJ_ID +
                               " gives no vacuum at the leakage of " + Short(QL) +
                               " L/min (EJ_ID)");
    return Continue;
}

int TVacuumSystemRun::CheckPumpPressure() {
    pp = Patm - in.PumpPressure;
    if (!(pp > 0))
        return Reject(run,
                      "the vacuum pump pressure must be below 101.13 kPa (ZhenKongPengYaLi is " +
                          FormatCalcNumber(in.PumpPressure, sep) + ")");
    return Continue;
}

// A vacuum unit limits the flow by its supply conductance: without its row there is none.
int TVacuumSystemRun::ReadVacuumUnit() {
    if (!row.Read(run, "M_EJ", in.EJ_ID)) return CalcCodeMissingRow;
    SupC = row.Number("Sup_C", 0, Unbounded);
    if (!row.Sound(run)) return CalcCodeMissingRow;
    return Continue;
}

// Conductance of the adsorption path.
int TVacuumSystemRun::FindSuctionConductance() {
    if (IsOneOf(circuit, {"1", "2", "3", "4", "5", "9", "9b"})) {
        C3 = in.Se / 5;
    } else if (IsOneOf(circuit, {"3b", "4b", "7b", "8b"})) {
        if (!row.Read(run, "M_VA", in.SwitchingValve_ID)) return CalcCodeMissingRow;
        const double C2to3 = row.Number("C2to3", 0, Unbounded);
        if (!row.Sound(run)) return CalcCodeMissingRow;
        C3 = SeriesEffectiveArea(in.Se / 5, C2to3);
    } else if (circuit == "6") {
        C3 = SeriesEffectiveArea(in.Se / 5, SupC);
    } else {  // "7", "8"
        double Cv;
        if (!ReadSuctionValve(Cv)) return CalcCodeMissingRow;
        C3 = SeriesEffectiveArea(in.Se / 5, Cv);
    }
    if (!(C3 > 0) || !std::isfinite(C3))
        return Reject(run,
                      "the suction path has no conductance: a valve or the vacuum unit of the "
                      "circuit has a sonic conductance of 0");
    return Continue;
}

// The switching valve in the suction path of circuits 7 and 8: through its port 1 to 2 or
// 2 to 3, as the valve has two or three ports.
bool TVacuumSystemRun::ReadSuctionValve(double& Cv) {
    if (!row.Read(run, "M_VA", in.SwitchingValve_ID)) return false;
    const int port = row.Whole("Port", 2, 3);
    if (port == 2) {
        Cv = row.Number("C1to2", 0, Unbounded);
        traceC1to2 = Cv;
    } else {
        Cv = row.Number("C2to3", 0, Unbounded);
        traceC2to3 = Cv;
    }
    return row.Sound(run);
}

// Maximum vacuum: the leakage drawn through the tubing below or at the choke limit.
int TVacuumSystemRun::FindMaximumVacuum() {
    if (1.2 * pp * C3 > QL) {
        const double x = QL / (1.2 * C3);
        Pmax = Patm - (pp + x * x / pp);
    } else {
        Pmax = Patm - QL / (0.6 * C3);
    }
    if (!Store(out.MaxVacuum, Pmax))
        return RejectBeyond(
            run, "the maximum vacuum",
            {{"n", in.n}, {"gongjianxielouliang", in.LeakagePerPad}, {"Se", in.Se, -1}});
    if (!(Pmax > 0)) return CalcCodeNoVacuum;
    if (!Store(out.RequiredPumpFlow, 120 * C3))
        return RejectBeyond(run, "the vacuum pump flow", {{"Se", in.Se}});
    if (in.UseVacuum > CalcUseVacuumLimit(Pmax))
        return Reject(run, "the use vacuum " + Short(in.UseVacuum) + " kPa is above " +
                               Short(CalcUseVacuumLimit(Pmax)) +
                               " kPa, 99 % of the circuit's maximum vacuum of " + Short(Pmax) +
                               " kPa (zhenkongyali)");
    return Continue;
}

// The trace starts afresh.
void TVacuumSystemRun::StartTrace() {
    run.Trace.clear();
    run.Trace.AddNumber("Q1=", Q1, sep);
    run.Trace.AddNumber("P1=", P1, sep);
}

// Adsorption response time.
int TVacuumSystemRun::FindResponseTime() {
    useGiven = in.UseVacuum >= 0;
    P = useGiven ? in.UseVacuum : 0.95 * Pmax;
    out.UsedVacuum = Negate(P);
    if (const int code = FindSourceFlow(); code != Continue) return code;
    Q2 = 60 * C3;
    Q = std::min(Qs, Q2);
    if (!(Q > QL)) return CalcCodeLeakage;
    T1a = 60 * in.V / (Q - QL);
    T2a = 0.0 - std::log(1 - P / Pmax) * T1a;
    if (!std::isfinite(T1a) || !std::isfinite(1.1 * T2a))
        return RejectBeyond(run, "the response time",
                            {{"V", in.V}, {"the flow above the leakage Q - QL", Q - QL, -1}});
    out.ResponseTime = T2a;
    return Continue;
}

// The flow the vacuum source can draw: half the ejectors' maximum flow, or that of the vacuum
// unit's supply or of the pump line's switching valve.
int TVacuumSystemRun::FindSourceFlow() {
    double C12 = 0;
    if (cat == 4 && HasText(in.SwitchingValve_ID)) {
        if (!row.Read(run, "M_VA", in.SwitchingValve_ID)) return CalcCodeMissingRow;
        C12 = row.Number("C1TO2", 0, Unbounded);
        if (!row.Sound(run)) return CalcCodeMissingRow;
        traceC1to2 = C12;
    }
    if (cat == 1 || cat == 2)
        Qs = 0.5 * Qmax_ej * in.EJ_n;
    else if (cat == 3)
        Qs = 30 * SupC;
    else
        Qs = 30 * C12;
    return Continue;
}

// Trace of the adsorption step.
void TVacuumSystemRun::TraceAdsorption() {
    const char* const t2aLine = "--------------------- T2a -----------------------";
    run.Trace.AddText(t2aLine, {});
    for (const auto& [label, value] : {std::pair{"P= ", P},
                                       {"Pmax= ", Pmax},
                                       {"T1a= ", T1a},
                                       {"V= ", in.V},
                                       {"Q= ", Q},
                                       {"Q1= ", Qs},
                                       {"Max-flow= ", Qmax_ej},
                                       {"C(1to2)= ", traceC1to2},
                                       {"Q2= ", Q2},
                                       {"QL= ", QL}})
        run.Trace.AddNumber(label, value, sep);
    run.Trace.AddText(t2aLine, {});
}

// Safety factor: the lifting force at the used vacuum (the full maximum when none was
// given) over the workpiece's weight. A pad without an area would lift nothing.
int TVacuumSystemRun::FindSafetyFactor() {
    if (!row.Read(run, "M_PT", in.PT_ID)) return CalcCodeMissingRow;
    const double S = row.Number("PAD_S", std::numeric_limits<double>::min(), Unbounded, true);
    if (!row.Sound(run)) return CalcCodeMissingRow;
    const double p = useGiven ? in.UseVacuum : Pmax;
    const double Ta = S * p * in.n / (in.WorkpieceMass * 1000 * 9.8);
    if (!Store(out.SafetyFactor, Ta))
        return RejectBeyond(
            run, "the safety factor",
            {{"PAD_S", S}, {"n", in.n}, {"gongjianzhiliang", in.WorkpieceMass, -1}});
    const char* const taLine = "------------------- Ta -------------------------";
    run.Trace.AddText(taLine, {});
    for (const auto& [label, value] :
         {std::pair{"S= ", S}, {"p= ", p}, {"n= ", in.n}, {"m= ", in.WorkpieceMass}, {"g= ", 9.8}})
        run.Trace.AddNumber(label, value, sep);
    run.Trace.AddText(taLine, {});
    out.AirConsumption = airConsumption;
    return Continue;
}

// Conductance from the break supply into the pads. Every conductance read here is a figure
// of 0 or more; the throttle's is scaled by its opening k.
int TVacuumSystemRun::FindBreakSupplyConductance() {
    double throttle = 0, valve = 0;
    if (IsOneOf(circuit, {"1", "6"})) {
        if (!ReadConductance("M_EJ", in.EJ_ID, "Hakai_C", valve)) return CalcCodeMissingRow;
        C1 = valve * in.k;
    } else if (IsOneOf(circuit, {"3", "7"})) {
        if (!ReadConductance("M_SPECON", in.ThrottleValve_ID, "C1to2", throttle) ||
            !ReadConductance("M_VA", in.BreakValve_ID, "C1to2", valve))
            return CalcCodeMissingRow;
        C1 = SeriesEffectiveArea(throttle * in.k, valve);
    } else if (IsOneOf(circuit, {"3b", "7b"})) {
        if (!ReadConductance("M_SPECON", in.ThrottleValve_ID, "C1to2", throttle) ||
            !ReadSwitchingValve("C1to2", valve, switchUse))
            return CalcCodeMissingRow;
        C1 = SeriesEffectiveArea(throttle * in.k, valve);
    } else if (IsOneOf(circuit, {"4", "8"})) {
        if (!ReadConductance("M_VA", in.BreakValve_ID, "C1to2", C1)) return CalcCodeMissingRow;
    } else if (IsOneOf(circuit, {"4b", "8b"})) {
        if (!ReadSwitchingValve("C1to2", C1, switchUse)) return CalcCodeMissingRow;
    } else if (circuit == "9") {
        if (!ReadConductance("M_SPECON", in.ThrottleValve_ID, "C1to2", throttle) ||
            !ReadSwitchingValve("C2to3", valve, switchUse))
            return CalcCodeMissingRow;
        C1 = SeriesEffectiveArea(throttle * in.k, valve);
    } else if (circuit == "9b") {
        if (!ReadSwitchingValve("C2to3", C1, switchUse)) return CalcCodeMissingRow;
        traceC2to3 = C1;
    }  // "2", "5": no break supply
    return Continue;
}

bool TVacuumSystemRun::ReadConductance(const char* table, const std::string& key,
                                       const char* column, double& value) {
    if (!row.Read(run, table, key)) return false;
    value = row.Number(column, 0, Unbounded);
    return row.Sound(run);
}

bool TVacuumSystemRun::ReadSwitchingValve(const char* column, double& value, int& use) {
    if (!row.Read(run, "M_VA", in.SwitchingValve_ID)) return false;
    value = row.Number(column, 0, Unbounded);
    use = row.Whole("Use", 0, 2);
    return row.Sound(run);
}

// Conductance from the atmosphere through the ejector's exhaust.
int TVacuumSystemRun::FindExhaustConductance() {
    if (IsOneOf(circuit, {"1", "2", "3", "4", "5", "9", "9b"})) {
        if (!ReadConductance("M_EJ", in.EJ_ID, "Diu_Diameter", C2)) return CalcCodeMissingRow;
    }
    return Continue;
}

// The break's two conductances: half of each, in series with half the tubing.
void TVacuumSystemRun::HalveWithTube() {
    const double halfTube = in.Se / 10;
    auto withTube = [halfTube](double c) {
        // hypot: a huge conductance must not overflow to infinity and so vanish.
        const double h = 0.5 * c;
        return h == 0 ? 0.0 : halfTube * (h / std::hypot(h, halfTube));
    };
    C1 = withTube(C1);
    C2 = withTube(C2);
}

// The series the run redraws are emptied; the axes reach 110 % of the maximum vacuum and of the
// response time. A recalculation keeps the axes and the complete curve of the first result.
void TVacuumSystemRun::PrepareChart() {
    chart.ClearForRun(DrawFullCurve);
    if (!DrawFullCurve) return;
    chart.LeftAxis.Maximum = 0;
    chart.LeftAxis.Minimum = -1.1 * Pmax;
    chart.LeftAxis.Increment = 0.1;
    chart.BottomAxis.Minimum = 0;
    chart.BottomAxis.Maximum = 1.1 * T2a;
    chart.BottomAxis.Increment = CalcTimeAxisIncrement(chart.BottomAxis.Maximum);
}

// Vacuum break from the used vacuum (or the maximum's 95 %) with the break supply's
// pressure, in steps of 1 ms, recorded straight into the release series. None when the
// switching valve takes no break (Use 2) or the break never ends.
void TVacuumSystemRun::DrawReleaseCurve() {
    const double p0 = useGiven ? Patm - P : Patm - P / 0.95;
    const double Ps = (cat == 1 || cat == 2) ? in.StandardSupplyPressure : in.BreakPressure;
    const double Pin = Ps * 1000 + Patm;
    CalcSeries& release = chart.MutableSeries(SeriesRelease);
    double t = 0;
    const bool breakEnds = CalcBreakCurve(p0, Pin, C1, C2, in.V, release, t);
    out.BreakTime = t;
    if (switchUse == 2 || !breakEnds) {
        out.BreakTime = -1;
        release.clear();
    }
}

// Adsorption curves. The complete curve runs over the whole time axis, whose maximum is
// the adsorption curve's end: the same points, kept once.
void TVacuumSystemRun::DrawAdsorptionCurves() {
    const double span = 1.1 * T2a;
    const double h = span / TimeStep > CalcMaxCurvePoints ? span / CalcMaxCurvePoints : TimeStep;
    CalcSeries& adsorption = chart.MutableSeries(SeriesAdsorption);
    const long long marker = DrawAdsorptionCurve(adsorption, span, h, T1a, Pmax, P);
    if (marker >= 0) {
        const CalcPoint at = adsorption[std::size_t(marker)];
        chart.MutableSeries(SeriesDot).push_back(at);
        chart.MutableSeries(SeriesHLine)
            .insert(chart.MutableSeries(SeriesHLine).end(), {{0, at.y}, at});
        chart.MutableSeries(SeriesVLine)
            .insert(chart.MutableSeries(SeriesVLine).end(), {at, {at.x, chart.LeftAxis.Minimum}});
    }
    if (DrawFullCurve) chart.ShareFullCurve();
}

// Closing trace.
void TVacuumSystemRun::CloseTrace() {
    CalcTrace& trace = run.Trace;
    const CalcTraceValues& tv = run.TraceValues;
    trace.AddNumber("Pmin = ", tv.RequiredVacuum, sep);
    trace.AddNumber("V = ", in.V, sep);
    trace.AddNumber("Se = ", in.Se, sep);
    trace.AddNumber("Qmax = ", tv.Tube_QMax, sep);
    trace.AddText("M-Name = ", in.EJ_Name);
    trace.AddNumber("Nozzle-Diameter = ", tv.NozzleDiameter, sep);
    trace.AddNumber("Max-pressure = ", Pmax_ej, sep);
    trace.AddNumber("Max-flow  = ", Qmax_ej, sep);
    AddField(trace, "Diu-DIAMETER  = ", diuText);
    trace.AddText("N  = ", std::to_string(in.EJ_n));
    AddField(trace, "Hakai-C  = ", hakaiCText);
    AddField(trace, "Hakai-b = ", hakaiBText);
    AddField(trace, "Sup-C = ", supCText);
    AddField(trace, "Sup-b = ", supBText);
    for (const auto& [label, value] : {std::pair{"C1to2 = ", traceC1to2},
                                       {"C1 = ", C1},
                                       {"C2 = ", C2},
                                       {"C2to3 = ", traceC2to3},
                                       {"C3 = ", C3},
                                       {"pp = ", pp},
                                       {"Pmax = ", Pmax}})
        trace.AddNumber(label, value, sep);
}

}  // namespace

int CalcVacuumSystem(CalcRun& run, CalcChart& chart, bool OnlyResponseTime, bool DrawFullCurve) {
    run.Problem.clear();
    run.MissingRow = {};
    if (std::string problem = CheckCalcInput(run.Input, OnlyResponseTime); !problem.empty())
        return Reject(run, std::move(problem));
    run.RowCount = 0;

    TVacuumSystemRun s(run, chart, DrawFullCurve);
    if (const int code = s.ReadVacuumSource(); code != Continue) return code;
    if (const int code = s.FindSuctionConductance(); code != Continue) return code;
    if (const int code = s.FindMaximumVacuum(); code != Continue) return code;
    s.StartTrace();
    if (const int code = s.FindResponseTime(); code != Continue) return code;
    if (OnlyResponseTime) return CalcCodeOK;

    s.TraceAdsorption();
    if (const int code = s.FindSafetyFactor(); code != Continue) return code;
    if (const int code = s.FindBreakSupplyConductance(); code != Continue) return code;
    if (const int code = s.FindExhaustConductance(); code != Continue) return code;
    s.HalveWithTube();
    s.PrepareChart();
    s.DrawReleaseCurve();
    s.DrawAdsorptionCurves();
    s.CloseTrace();
    return CalcCodeOK;
}

int CalcFirstResult(CalcInput& input, CalcRun& run, CalcChart& chart) {
    input.UseVacuum = -1;
    return CalcVacuumSystem(run, chart, false, true);
}

int CalcAtUseVacuum(CalcInput& input, CalcRun& run, CalcChart& chart, double useVacuum) {
    input.UseVacuum = std::fabs(useVacuum);
    return CalcVacuumSystem(run, chart, false, false);
}

}  // namespace zelt
