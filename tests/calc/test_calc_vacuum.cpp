// The response-time calculation: the worked examples figure by figure, the circuits' break
// paths, what a run leaves alone when it stops early, and the inputs it must refuse.

#include "calc/CalcExamples.h"
#include "calc/UCalcFormula.h"
#include "calc/UCalcNumber.h"
#include "calc/UCalcVacuum.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>

namespace zelt {
namespace {

using testing::AddExampleRows;
using testing::ExampleEjectorInput;
using testing::ExamplePumpInput;

// A value matches a documented figure: as printed (15 significant digits) exactly, or, when the
// figure ends in "…", rounded to the figure's decimals.
::testing::AssertionResult Figure(double value, std::string figure) {
    const std::string text = FormatCalcNumber(value);
    // The ellipsis may take more than one byte in the source encoding, so the figure is trimmed by
    // the literal's own size rather than by one character.
    const std::string ellipsis = "…";
    if (figure.ends_with(ellipsis)) {
        figure.resize(figure.size() - ellipsis.size());
        const std::size_t point = figure.find('.');
        // Decimals are counted after the point of the trimmed figure: "0.99858" has its point at
        // index 1 and size 7, so 7 - 1 - 1 = 5 decimals; a figure with no point counts 0.
        const int decimals = point == std::string::npos ? 0 : int(figure.size() - point - 1);
        // Half a unit of the last printed decimal: for 5 decimals this is 0.5 · 10^-5 = 0.000005,
        // so "79.79186…" accepts values from 79.791855 to 79.791865.
        const double halfUnit = 0.5 * std::pow(10.0, -decimals);
        // The bound is widened by a relative 1e-9 so that a value exactly half a unit away is not
        // lost to the rounding of pow and stod.
        if (std::fabs(value - std::stod(figure)) <= halfUnit * (1 + 1e-9))
            return ::testing::AssertionSuccess();
    } else if (text == figure) {
        // Without an ellipsis the match is on the printed text, so "240" rejects 240.0000001 even
        // though it would round to the same figure.
        return ::testing::AssertionSuccess();
    }
    // The failure shows the value as FormatCalcNumber prints it, which is the form the figure was
    // compared against.
    return ::testing::AssertionFailure() << text << " does not print as " << figure;
}

// The number after a trace label, e.g. TraceValue(trace, "pp = ").
std::string TraceValue(const CalcTrace& trace, const std::string& label) {
    // Labels are prefixes, and the first matching line wins. "Q1= " with its space skips the
    // opening "Q1=0" line and finds the later one, and "Pmax= " and "Pmax = " pick different
    // lines.
    for (const std::string& line : trace)
        if (line.starts_with(label)) return line.substr(label.size());
    // The marker is not a number, so TraceNumber's std::stod throws std::invalid_argument. A
    // missing label then fails the test rather than reading as some value.
    return "<no line " + label + ">";
}

// std::stod stops at the first character that cannot belong to a number, so a trace printed with
// ',' as the separator would read "21,33" as 21. That is why the comma check compares text through
// TraceValue.
double TraceNumber(const CalcTrace& trace, const std::string& label) {
    return std::stod(TraceValue(trace, label));
}

// Everything one calculation works on, with a catalogue holding the worked examples' rows.
struct Bench {
    // Filled with the worked examples' rows; tests then Add rows under the same table and key to
    // change one device, and read Reads() to count lookups.
    TCalcMemoryCatalogue catalogue;
    CalcInput input;
    CalcOutput output;
    CalcTrace trace;
    CalcChart chart;
    // Overwritten from the run after every Run call, so it always holds the last run's problem
    // text.
    std::string problem;
    CalcMissingRow missingRow;

    // Both constructors load the example rows, so every bench can run the ejector or the pump
    // example without further setup.
    Bench() { AddExampleRows(catalogue); }
    explicit Bench(CalcInput in) : input(std::move(in)) { AddExampleRows(catalogue); }

    // The defaults ask for a full run that also draws the complete curve; Run(true) stops after
    // the response time, and drawFullCurve false keeps the chart's axes and complete curve from an
    // earlier run.
    int Run(bool onlyResponseTime = false, bool drawFullCurve = true) {
        // The run writes into the bench's output and trace, which the tests read after Run
        // returns.
        CalcRun run{input, output, catalogue, trace};
        // The first two of these values come back in the trace as "Pmin = 62.42" and "Qmax = 8.5",
        // as TraceLinesInOrder checks.
        run.TraceValues = {62.42, 8.5, 0.7};
        const int code = CalcVacuumSystem(run, chart, onlyResponseTime, drawFullCurve);
        // The run object is local to Run, so its problem text and missing row are copied out
        // before it goes away.
        problem = run.Problem;
        missingRow = run.MissingRow;
        return code;
    }
};

// A state that a run must either overwrite or leave exactly as it is.
CalcOutput SentinelOutput() {
    // Each field gets its own value, so SameOutput notices an overwrite of any single field, and a
    // swap between two fields as well.
    return {-11, -12, -13, -14, -15, -16, -17};
}
CalcChart SentinelChart() {
    CalcChart c;
    // Axis values that no test run writes, so an axis a run touched shows up in SameChart.
    c.LeftAxis = {-7, 7, 7};
    c.BottomAxis = {-8, 8, 8};
    // All six series get one point with a y of 100 + s. The loop's count of six matches the one
    // SameChart checks.
    for (int s = 0; s < 6; ++s) c.MutableSeries(s) = {{double(s), 100.0 + s}};
    return c;
}
// A one-line trace that a run either keeps whole or replaces; TraceLinesInOrder shows that a run
// replaces the trace rather than appending to it.
const CalcTrace SentinelTrace = {"previous trace"};

bool SameOutput(const CalcOutput& a, const CalcOutput& b) {
    // Exact == on every field, because "left alone" here means bit for bit; a NaN in any field
    // makes the outputs unequal.
    return a.MaxVacuum == b.MaxVacuum && a.UsedVacuum == b.UsedVacuum &&
           a.AirConsumption == b.AirConsumption && a.SafetyFactor == b.SafetyFactor &&
           a.ResponseTime == b.ResponseTime && a.BreakTime == b.BreakTime &&
           a.RequiredPumpFlow == b.RequiredPumpFlow;
}

bool SameSeries(const CalcSeries& a, const CalcSeries& b) {
    // Series differ when their lengths differ, before any point is compared.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

bool SameChart(const CalcChart& a, const CalcChart& b) {
    // An axis matches only when its minimum, maximum and increment all match exactly.
    auto sameAxis = [](const CalcAxis& x, const CalcAxis& y) {
        return x.Minimum == y.Minimum && x.Maximum == y.Maximum && x.Increment == y.Increment;
    };
    if (!sameAxis(a.LeftAxis, b.LeftAxis) || !sameAxis(a.BottomAxis, b.BottomAxis)) return false;
    // Series 0 to 5, the same six that SentinelChart fills.
    for (int s = 0; s < 6; ++s)
        if (!SameSeries(a.SeriesPoints(s), b.SeriesPoints(s))) return false;
    return true;
}

// Every intermediate trace figure and result of the ejector example, plus the break curve.
TEST(CalcVacuumSystem, WorkedExampleEjector) {
    Bench b(ExampleEjectorInput());
    ASSERT_EQ(b.Run(), CalcCodeOK) << b.problem;
    const CalcOutput& o = b.output;
    const CalcTrace& tr = b.trace;

    // Figures without an ellipsis must print exactly, e.g. "1" and "2"; those with one only need
    // to round to the figure's decimals.
    EXPECT_TRUE(Figure(TraceNumber(tr, "QL= "), "1"));
    EXPECT_TRUE(Figure(TraceNumber(tr, "pp = "), "21.33"));
    EXPECT_TRUE(Figure(TraceNumber(tr, "C3 = "), "2"));
    EXPECT_TRUE(Figure(o.MaxVacuum, "79.79186…"));
    EXPECT_TRUE(Figure(o.UsedVacuum, "-75.80227…"));
    EXPECT_TRUE(Figure(TraceNumber(tr, "Q1= "), "10"));  // the source's flow capacity Qs
    EXPECT_TRUE(Figure(TraceNumber(tr, "Q2= "), "120"));
    EXPECT_TRUE(Figure(TraceNumber(tr, "T1a= "), "0.33333…"));
    EXPECT_TRUE(Figure(o.ResponseTime, "0.99858…"));
    EXPECT_TRUE(Figure(o.RequiredPumpFlow, "240"));
    EXPECT_TRUE(Figure(o.SafetyFactor, "5.11319…"));
    EXPECT_TRUE(Figure(TraceNumber(tr, "C1 = "), "0.24254…"));
    EXPECT_TRUE(Figure(TraceNumber(tr, "C2 = "), "0.14834…"));
    EXPECT_TRUE(Figure(o.AirConsumption, "46"));

    // The break starts at p0 and takes 28 steps of 1 ms.
    const CalcSeries& release = b.chart.SeriesPoints(SeriesRelease);
    // 29 points: the start at t = 0 and one point after each of the 28 one-millisecond steps.
    ASSERT_EQ(release.size(), 29u);
    // Release points are stored relative to atmosphere, so adding AtmosphericPressure gives the
    // absolute start pressure. This is the same p0 the trace shows as "pp = 21.33", with more
    // digits.
    EXPECT_TRUE(Figure(AtmosphericPressure + release.front().y, "21.33814…"));
    EXPECT_EQ(release.front().x, 0);
    // The last step is the first one to reach atmosphere: point 27 is still below 0 and point 28
    // is at or above it.
    EXPECT_LT(release[27].y, 0);
    EXPECT_GE(release.back().y, 0);
    // The break time is the x of that last point, 28 × 0.001 = 0.028 s.
    EXPECT_EQ(release.back().x, o.BreakTime);
    EXPECT_TRUE(Figure(o.BreakTime, "0.028"));
}

// The same figures for the pump example, whose circuit includes a switching valve and a break
// valve.
TEST(CalcVacuumSystem, WorkedExamplePumpLine) {
    Bench b(ExamplePumpInput());
    ASSERT_EQ(b.Run(), CalcCodeOK) << b.problem;
    const CalcOutput& o = b.output;
    const CalcTrace& tr = b.trace;

    EXPECT_TRUE(Figure(TraceNumber(tr, "QL= "), "0.8"));
    EXPECT_TRUE(Figure(TraceNumber(tr, "pp = "), "11.13"));
    EXPECT_TRUE(Figure(TraceNumber(tr, "C3 = "), "2.4"));
    EXPECT_TRUE(Figure(o.MaxVacuum, "89.99307…"));
    EXPECT_TRUE(Figure(o.UsedVacuum, "-85.49341…"));
    EXPECT_TRUE(Figure(TraceNumber(tr, "Q1= "), "75"));
    EXPECT_TRUE(Figure(TraceNumber(tr, "Q2= "), "144"));
    EXPECT_TRUE(Figure(TraceNumber(tr, "T1a= "), "0.080863…"));
    EXPECT_TRUE(Figure(o.ResponseTime, "0.242243…"));
    EXPECT_TRUE(Figure(o.RequiredPumpFlow, "288"));
    EXPECT_TRUE(Figure(o.SafetyFactor, "3.67319…"));
    // The pump example consumes no air and has no path through an exhaust, so both air consumption
    // and C2 print as 0.
    EXPECT_TRUE(Figure(o.AirConsumption, "0"));
    EXPECT_TRUE(Figure(TraceNumber(tr, "C1 = "), "0.48507…"));
    EXPECT_TRUE(Figure(TraceNumber(tr, "C2 = "), "0"));
    // Port 3: the switching valve's 2→3 conductance takes the suction, its 1→2 the flow limit.
    EXPECT_EQ(TraceValue(tr, "C2to3 = "), "3");
    EXPECT_EQ(TraceValue(tr, "C1to2 = "), "2.5");

    const CalcSeries& release = b.chart.SeriesPoints(SeriesRelease);
    // 63 points: the start plus 62 one-millisecond steps, matching the 0.062 s break time.
    ASSERT_EQ(release.size(), 63u);
    EXPECT_TRUE(Figure(AtmosphericPressure + release.front().y, "11.13693…"));
    EXPECT_TRUE(Figure(o.BreakTime, "0.062"));
}

TEST(CalcVacuumSystem, ChokedLeakage) {
    // Leakage beyond the choke limit of the tubing: 1.2 · pp · C3 = 2.854 <= QL = 3.
    CalcInput in = ExampleEjectorInput();
    // Three pads leaking 1 each give QL = 3, and the smaller Se gives the C3 of 0.08 checked
    // below.
    in.n = 3;
    in.LeakagePerPad = 1;
    in.Se = 0.4;
    Bench b(in);
    ASSERT_EQ(b.Run(), CalcCodeOK) << b.problem;
    EXPECT_TRUE(Figure(TraceNumber(b.trace, "pp = "), "29.73"));
    EXPECT_TRUE(Figure(TraceNumber(b.trace, "C3 = "), "0.08"));
    // Printed without an ellipsis, so the maximum vacuum must come out exactly as 38.63.
    EXPECT_TRUE(Figure(b.output.MaxVacuum, "38.63"));
}

// The whole trace of a full ejector run, line by line and in order, with some lines checked for
// their exact values.
TEST(CalcVacuumSystem, TraceLinesInOrder) {
    Bench b(ExampleEjectorInput());
    ASSERT_EQ(b.Run(), CalcCodeOK);
    const char* labels[] = {"Q1=",
                            "P1=",
                            "--------------------- T2a -----------------------",
                            "P= ",
                            "Pmax= ",
                            "T1a= ",
                            "V= ",
                            "Q= ",
                            "Q1= ",
                            "Max-flow= ",
                            "C(1to2)= ",
                            "Q2= ",
                            "QL= ",
                            "--------------------- T2a -----------------------",
                            "------------------- Ta -------------------------",
                            "S= ",
                            "p= ",
                            "n= ",
                            "m= ",
                            "g= ",
                            "------------------- Ta -------------------------",
                            "Pmin = ",
                            "V = ",
                            "Se = ",
                            "Qmax = ",
                            "M-Name = ",
                            "Nozzle-Diameter = ",
                            "Max-pressure = ",
                            "Max-flow  = ",
                            "Diu-DIAMETER  = ",
                            "N  = ",
                            "Hakai-C  = ",
                            "Hakai-b = ",
                            "Sup-C = ",
                            "Sup-b = ",
                            "C1to2 = ",
                            "C1 = ",
                            "C2 = ",
                            "C2to3 = ",
                            "C3 = ",
                            "pp = ",
                            "Pmax = "};
    // The count is checked first, so an extra or missing line fails before the prefix comparison.
    ASSERT_EQ(b.trace.size(), std::size(labels));
    for (std::size_t i = 0; i < std::size(labels); ++i)
        EXPECT_TRUE(b.trace[i].starts_with(labels[i])) << i << ": " << b.trace[i];
    // With the example's single-segment ejector, the first two lines report the knee as zeros.
    EXPECT_EQ(b.trace[0], "Q1=0");
    EXPECT_EQ(b.trace[1], "P1=0");
    EXPECT_EQ(TraceValue(b.trace, "g= "), "9.8");
    EXPECT_EQ(TraceValue(b.trace, "S= "), "314");
    EXPECT_EQ(TraceValue(b.trace, "Pmin = "), "62.42");
    EXPECT_EQ(TraceValue(b.trace, "Qmax = "), "8.5");
    EXPECT_EQ(TraceValue(b.trace, "M-Name = "), "EJ-07");
    EXPECT_EQ(TraceValue(b.trace, "Max-pressure = "), "84");
    EXPECT_EQ(TraceValue(b.trace, "Diu-DIAMETER  = "), "0.3");
    EXPECT_EQ(TraceValue(b.trace, "Hakai-b = "), "0.3");
    EXPECT_EQ(TraceValue(b.trace, "Sup-b = "), "0.25");
    // Only the "N  = " value shows the segment count; other trace lines check spacing and exact
    // value text.
    EXPECT_EQ(TraceValue(b.trace, "N  = "), "1");

    // The trace may follow the user's decimal separator.
    CalcRun run{b.input, b.output, b.catalogue, b.trace};
    run.TraceDecimalSeparator = ',';
    ASSERT_EQ(CalcVacuumSystem(run, b.chart, false, true), CalcCodeOK);
    // This line must come from the new run, which shows the trace is restarted rather than
    // appended to.
    EXPECT_EQ(TraceValue(b.trace, "pp = "), "21,33");
}

// An ejector curve with two segments, whose knee changes the vacuum that the leakage flow is read
// at.
TEST(CalcVacuumSystem, TwoSegmentEjectorKnee) {
    Bench b(ExampleEjectorInput());
    CalcRecord ej = testing::ExampleEjectorRow();
    ej.Set("N", CalcField::FromNumber(2));
    ej.Set("P1", CalcField::FromNumber(-60));
    ej.Set("Q1", CalcField::FromNumber(8));
    // This Add replaces the example's "M_EJ" row 11, and the run reads the new figures.
    b.catalogue.Add("M_EJ", "11", ej);
    ASSERT_EQ(b.Run(), CalcCodeOK);
    EXPECT_EQ(b.trace[0], "Q1=8");
    // P1 is stored as -60, but the trace shows it as 60.
    EXPECT_EQ(b.trace[1], "P1=60");
    // QL = 1 lies on the upper segment: 84 - (84 - 60) / 8 · 1 = 81.
    EXPECT_TRUE(Figure(TraceNumber(b.trace, "pp = "), "20.13"));
}

TEST(CalcVacuumSystem, ChartOfAFullRun) {
    Bench b(ExampleEjectorInput());
    ASSERT_EQ(b.Run(), CalcCodeOK);
    const CalcChart& c = b.chart;
    // Pmax, P and T2a are read back from the run's own results, so the axis checks below hold for
    // whatever figures the run produced.
    const double Pmax = b.output.MaxVacuum;
    const double P = -b.output.UsedVacuum;
    const double T2a = b.output.ResponseTime;
    EXPECT_EQ(c.LeftAxis.Maximum, 0);
    // The vacuum is drawn downward from 0, and the axis reaches 10 % below the maximum vacuum:
    // exactly -1.1 · Pmax.
    EXPECT_EQ(c.LeftAxis.Minimum, -1.1 * Pmax);
    EXPECT_EQ(c.LeftAxis.Increment, 0.1);
    EXPECT_EQ(c.BottomAxis.Minimum, 0);
    // The time axis ends at exactly 1.1 · T2a, i.e. 1.1 × 0.99858… ≈ 1.0984 s here.
    EXPECT_EQ(c.BottomAxis.Maximum, 1.1 * T2a);
    EXPECT_TRUE(Figure(c.BottomAxis.Increment, "0.1"));

    // One point per millisecond while t < 1.1 · T2a (1.0984… s).
    const CalcSeries& ads = c.SeriesPoints(SeriesAdsorption);
    // Points at t = 0, 0.001, …, 1.098 s, all below 1.0984 s, make 1099 points.
    ASSERT_EQ(ads.size(), 1099u);
    EXPECT_EQ(ads.front().x, 0);
    EXPECT_EQ(ads.front().y, 0);
    EXPECT_LT(ads.back().x, 1.1 * T2a);
    // On a first full run the complete curve and the adsorption curve hold the same points.
    EXPECT_TRUE(SameSeries(c.SeriesPoints(SeriesFullCurve), ads));

    // The marker sits at the first point at or beyond the used vacuum: just after T2a, since
    // the curve's base is 2.7182 rather than e.
    ASSERT_EQ(c.SeriesPoints(SeriesDot).size(), 1u);
    const CalcPoint dot = c.SeriesPoints(SeriesDot)[0];
    EXPECT_LE(dot.y, -P);
    EXPECT_GE(dot.x, T2a);
    EXPECT_LT(dot.x, T2a + 0.002);
    // Points are 1 ms apart from t = 0, so dot.x / 0.001, rounded, is the dot's index in the
    // adsorption curve, and one less is the point before it.
    const CalcPoint before = ads[static_cast<std::size_t>(std::lround(dot.x / 0.001)) - 1];
    // The point before the dot has not yet reached the used vacuum, so the dot is the first point
    // that does.
    EXPECT_GT(before.y, -P);
    // The horizontal guide runs from the vacuum axis at the dot's height to the dot.
    ASSERT_EQ(c.SeriesPoints(SeriesHLine).size(), 2u);
    EXPECT_EQ(c.SeriesPoints(SeriesHLine)[0].x, 0);
    EXPECT_EQ(c.SeriesPoints(SeriesHLine)[0].y, dot.y);
    EXPECT_EQ(c.SeriesPoints(SeriesHLine)[1].x, dot.x);
    // The vertical guide runs from the dot straight down to the bottom of the vacuum axis.
    ASSERT_EQ(c.SeriesPoints(SeriesVLine).size(), 2u);
    EXPECT_EQ(c.SeriesPoints(SeriesVLine)[0].y, dot.y);
    EXPECT_EQ(c.SeriesPoints(SeriesVLine)[1].x, dot.x);
    EXPECT_EQ(c.SeriesPoints(SeriesVLine)[1].y, c.LeftAxis.Minimum);
}

TEST(CalcVacuumSystem, OnlyResponseTimeStopsAfterIt) {
    Bench b(ExampleEjectorInput());
    // A mass of 0 is refused by a full run (see RejectedInputs), so a successful quick run shows
    // that the mass is never checked on this path.
    b.input.WorkpieceMass = 0;  // not used by the quick run
    // Sentinels everywhere, so each result the quick run leaves unwritten can be seen.
    b.output = SentinelOutput();
    b.chart = SentinelChart();
    b.trace = SentinelTrace;
    ASSERT_EQ(b.Run(true), CalcCodeOK) << b.problem;

    EXPECT_TRUE(Figure(b.output.MaxVacuum, "79.79186…"));
    EXPECT_TRUE(Figure(b.output.RequiredPumpFlow, "240"));
    EXPECT_TRUE(Figure(b.output.UsedVacuum, "-75.80227…"));
    EXPECT_TRUE(Figure(b.output.ResponseTime, "0.99858…"));
    const CalcOutput sentinel = SentinelOutput();
    // The safety factor, air consumption and break time come after the response time, so a quick
    // run leaves them as they were.
    EXPECT_EQ(b.output.SafetyFactor, sentinel.SafetyFactor);
    EXPECT_EQ(b.output.AirConsumption, sentinel.AirConsumption);
    EXPECT_EQ(b.output.BreakTime, sentinel.BreakTime);
    // The trace is restarted and then holds only the knee lines that open every run.
    EXPECT_EQ(b.trace, (CalcTrace{"Q1=0", "P1=0"}));
    // A quick run draws nothing, so the chart keeps the sentinel's axes and series.
    EXPECT_TRUE(SameChart(b.chart, SentinelChart()));
}

TEST(CalcVacuumSystem, UsedVacuumAndSafetyFactor) {
    // No vacuum given: 95 % of Pmax for the response time and the break's start, the full Pmax
    // for the safety factor.
    Bench b(ExampleEjectorInput());
    ASSERT_EQ(b.Run(), CalcCodeOK);
    const double Pmax = b.output.MaxVacuum;
    EXPECT_EQ(b.output.UsedVacuum, -(0.95 * Pmax));
    // The expected value uses the trace's S of 314, the example's mass of 1 and its g of 9.8; with
    // no vacuum given it uses the full Pmax.
    EXPECT_EQ(b.output.SafetyFactor, 314 * Pmax * 2 / (1 * 1000 * 9.8));
    EXPECT_EQ(b.chart.SeriesPoints(SeriesRelease).front().y,
              -(AtmosphericPressure - (AtmosphericPressure - 0.95 * Pmax / 0.95)));

    // A vacuum given: used for all three.
    b.input.UseVacuum = 50;
    ASSERT_EQ(b.Run(), CalcCodeOK);
    EXPECT_EQ(b.output.UsedVacuum, -50);
    EXPECT_EQ(b.output.SafetyFactor, 314 * 50.0 * 2 / (1 * 1000 * 9.8));
    EXPECT_EQ(b.chart.SeriesPoints(SeriesRelease).front().y,
              -(AtmosphericPressure - (AtmosphericPressure - 50)));
    // The expected value is -ln(1 − P/Pmax) times 60 · 0.05 / (10 − 1), with the worked example's
    // Qs of 10 and QL of 1.
    EXPECT_EQ(b.output.ResponseTime, -std::log(1 - 50 / Pmax) * (60 * 0.05 / (10 - 1.0)));
}

// A recalculation with drawFullCurve false, as after the user changes the vacuum.
TEST(CalcVacuumSystem, RecalculationKeepsAxesAndFullCurve) {
    Bench b(ExampleEjectorInput());
    ASSERT_EQ(b.Run(), CalcCodeOK);
    const CalcChart first = b.chart;

    b.input.UseVacuum = 40;  // as the result page sets it
    // drawFullCurve false: the axes and the complete curve stay as the first run left them.
    ASSERT_EQ(b.Run(false, false), CalcCodeOK);
    const CalcChart& c = b.chart;
    EXPECT_EQ(c.LeftAxis.Minimum, first.LeftAxis.Minimum);
    EXPECT_EQ(c.BottomAxis.Maximum, first.BottomAxis.Maximum);
    EXPECT_EQ(c.BottomAxis.Increment, first.BottomAxis.Increment);
    EXPECT_TRUE(SameSeries(c.SeriesPoints(SeriesFullCurve), first.SeriesPoints(SeriesFullCurve)));
    // Series 0 to 4 are redrawn for the new vacuum.
    EXPECT_LT(c.SeriesPoints(SeriesAdsorption).size(), first.SeriesPoints(SeriesAdsorption).size());
    // It still ends within about one 1 ms step of 1.1 times the new response time.
    EXPECT_NEAR(c.SeriesPoints(SeriesAdsorption).back().x, 1.1 * b.output.ResponseTime, 0.0011);
    ASSERT_EQ(c.SeriesPoints(SeriesDot).size(), 1u);
    EXPECT_LE(c.SeriesPoints(SeriesDot)[0].y, -40);
    // The vertical guide still reaches the kept axis minimum, not one computed for the new vacuum.
    EXPECT_EQ(c.SeriesPoints(SeriesVLine)[1].y, first.LeftAxis.Minimum);
    // The release curve is redrawn, since the break now starts from the new used vacuum.
    EXPECT_FALSE(SameSeries(c.SeriesPoints(SeriesRelease), first.SeriesPoints(SeriesRelease)));

    // Back to the initial result: everything as the first time.
    b.input.UseVacuum = -1;
    ASSERT_EQ(b.Run(), CalcCodeOK);
    EXPECT_TRUE(SameChart(b.chart, first));
}

// A first result keeps the complete curve once, as the adsorption curve; a recalculation or a
// change of either curve parts them, and a copy of the chart keeps what it was given.
TEST(CalcVacuumSystem, TheCompleteCurveIsTheAdsorptionCurveUntilTheyPart) {
    Bench b(ExampleEjectorInput());
    ASSERT_EQ(b.Run(), CalcCodeOK);
    EXPECT_TRUE(b.chart.FullCurveIsAdsorption());
    // While the two curves are tied, the chart hands back one and the same series object for both.
    EXPECT_EQ(&b.chart.SeriesPoints(SeriesFullCurve), &b.chart.SeriesPoints(SeriesAdsorption));
    const CalcSeries adsorption = b.chart.SeriesPoints(SeriesAdsorption);

    // Editing a copy of the chart parts the curves in that copy only. The copy's complete curve
    // keeps the old points, and the original stays tied.
    CalcChart edited = b.chart;
    edited.MutableSeries(SeriesAdsorption).push_back({9, -9});
    EXPECT_FALSE(edited.FullCurveIsAdsorption());
    EXPECT_TRUE(SameSeries(edited.SeriesPoints(SeriesFullCurve), adsorption));
    EXPECT_EQ(edited.SeriesPoints(SeriesAdsorption).size(), adsorption.size() + 1);
    EXPECT_TRUE(SameSeries(b.chart.SeriesPoints(SeriesFullCurve), adsorption));

    b.input.UseVacuum = 40;
    // A recalculation parts the curves and keeps the first result's points as the complete curve.
    ASSERT_EQ(b.Run(false, false), CalcCodeOK);
    EXPECT_FALSE(b.chart.FullCurveIsAdsorption());
    EXPECT_TRUE(SameSeries(b.chart.SeriesPoints(SeriesFullCurve), adsorption));
    // Two recalculations in a row: the complete curve stays the first result's.
    b.input.UseVacuum = 50;
    ASSERT_EQ(b.Run(false, false), CalcCodeOK);
    EXPECT_TRUE(SameSeries(b.chart.SeriesPoints(SeriesFullCurve), adsorption));
    // The second recalculation's adsorption curve is drawn for a vacuum of 50 and differs from the
    // first result's curve.
    EXPECT_FALSE(SameSeries(b.chart.SeriesPoints(SeriesAdsorption), adsorption));
}

// Each row a run needs is asked for once, however many of its figures the run reads.
TEST(CalcVacuumSystem, EachRowIsReadOncePerRun) {
    const struct {
        CalcInput input;
        // The ejector example reads two rows and the pump example three.
        int reads;  // ejector and pad; switching valve, break valve and pad
    } cases[] = {{ExampleEjectorInput(), 2}, {ExamplePumpInput(), 3}};
    for (const auto& c : cases) {
        Bench b(c.input);
        ASSERT_EQ(b.Run(), CalcCodeOK);
        // Reads() counts across runs on the same catalogue, so after the second run the count
        // doubles rather than restarting.
        EXPECT_EQ(b.catalogue.Reads(), c.reads) << c.input.CircuitNum;
        ASSERT_EQ(b.Run(), CalcCodeOK);  // and again on the next run
        EXPECT_EQ(b.catalogue.Reads(), 2 * c.reads) << c.input.CircuitNum;
    }
}

// A catalogue with a row for every device any circuit reads.
struct CircuitBench : Bench {
    // The base constructor has already loaded the example rows. This one points the input at the
    // valve and throttle rows added below, so any circuit finds all it reads.
    explicit CircuitBench(const std::string& circuit, int use = 0) {
        input = ExampleEjectorInput();
        input.CircuitNum = circuit;
        input.BreakValve_ID = "32";
        input.SwitchingValve_ID = "31";
        input.ThrottleValve_ID = "41";
        input.BreakPressure = 0.3;
        input.PumpPressure = 85;
        // Circuit 6 runs as category 3, and circuits starting with 7 or 8 as category 4.
        if (circuit == "6") input.System_Cat = 3;
        if (circuit.starts_with("7") || circuit.starts_with("8")) input.System_Cat = 4;
        // Any other circuit still in category 1 moves to category 2, except circuits 1 and 2.
        if (input.System_Cat == 1 && circuit != "1" && circuit != "2") input.System_Cat = 2;
        CalcRecord sw = testing::ExampleSwitchValveRow();
        // The switching valve's USE column comes from the constructor's second argument;
        // SwitchingValveWithoutBreak passes 2.
        sw.Set("USE", CalcField::FromNumber(use));
        catalogue.Add("M_VA", "31", sw);
        // The throttle row 41 gives a C1to2 of 0.8, so circuits that break through the throttle
        // get a positive supply conductance.
        catalogue.Add("M_SPECON", "41",
                      {{"ID", CalcField::FromNumber(41)}, {"C1to2", CalcField::FromNumber(0.8)}});
    }
};

TEST(CalcVacuumSystem, BreakPathOfEachCircuit) {
    struct Case {
        const char* circuit;
        bool viaSupply;      // C1: from the break supply
        bool viaAtmosphere;  // C2: through the ejector's exhaust
    };
    const Case cases[] = {
        {"1", true, true},  {"2", false, true},  {"3", true, true},  {"3b", true, false},
        {"4", true, true},  {"4b", true, false}, {"5", false, true}, {"6", true, false},
        {"7", true, false}, {"7b", true, false}, {"8", true, false}, {"8b", true, false},
        {"9", true, true},  {"9b", true, true},
    };
    for (const Case& c : cases) {
        CircuitBench b(c.circuit);
        // On failure, the message also prints any missing row, since a circuit may read a row the
        // bench lacks.
        ASSERT_EQ(b.Run(), CalcCodeOK) << c.circuit << ": " << b.problem << b.missingRow.Text();
        // A positive C1 means air comes in from the break supply, and a positive C2 means it comes
        // in through the ejector's exhaust.
        EXPECT_EQ(TraceNumber(b.trace, "C1 = ") > 0, c.viaSupply) << c.circuit;
        EXPECT_EQ(TraceNumber(b.trace, "C2 = ") > 0, c.viaAtmosphere) << c.circuit;
        // Every circuit, with either path or both, must end its break within the step limit and
        // draw a release curve.
        EXPECT_GT(b.output.BreakTime, 0) << c.circuit;
        EXPECT_FALSE(b.chart.SeriesPoints(SeriesRelease).empty()) << c.circuit;
    }
}

TEST(CalcVacuumSystem, SwitchingValveWithoutBreak) {
    // A switching valve of kind 2 takes no vacuum break: no break time, no release curve, in
    // exactly the circuits that break through it.
    for (const char* circuit : {"1", "3", "3b", "4", "4b", "7", "7b", "8", "8b", "9", "9b"}) {
        CircuitBench b(circuit, 2);
        ASSERT_EQ(b.Run(), CalcCodeOK) << circuit;
        const std::string c = circuit;
        // In these circuits the switching valve with USE 2 leaves no break path. Circuits 1, 3, 4,
        // 7 and 8 still break with it.
        const bool expectNone =
            c == "3b" || c == "4b" || c == "7b" || c == "8b" || c == "9" || c == "9b";
        // -1 marks a break time that was never reached.
        EXPECT_EQ(b.output.BreakTime == -1, expectNone) << circuit;
        EXPECT_EQ(b.chart.SeriesPoints(SeriesRelease).empty(), expectNone) << circuit;
    }
}

TEST(CalcVacuumSystem, BreakThatNeverEndsIsBounded) {
    // Circuit "2" breaks only through the exhaust; an exhaust of conductance 0 lets no air in.
    CalcInput in = ExampleEjectorInput();
    in.CircuitNum = "2";
    // Both an exact 0 and a tiny positive diameter, so neither a zero test alone nor a very slow
    // crawl toward atmosphere can pass.
    for (double diu : {0.0, 1e-9}) {
        Bench b(in);
        CalcRecord ej = testing::ExampleEjectorRow();
        ej.Set("Diu_Diameter", CalcField::FromNumber(diu));
        b.catalogue.Add("M_EJ", "11", ej);
        // A sentinel chart, so an empty release series shows the run cleared it rather than
        // leaving it untouched.
        b.chart = SentinelChart();
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(b.Run(), CalcCodeOK) << diu;
        // The run must come back in bounded time even though the pressure never reaches
        // atmosphere.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << diu;
        EXPECT_EQ(b.output.BreakTime, -1) << diu;
        EXPECT_TRUE(b.chart.SeriesPoints(SeriesRelease).empty()) << diu;
        // The adsorption part is still drawn; only the break has no result.
        EXPECT_FALSE(b.chart.SeriesPoints(SeriesAdsorption).empty()) << diu;
    }
}

TEST(CalcVacuumSystem, AbsurdlyLongResponseTimeStaysDrawable) {
    // Leakage a hair below the source's capacity: a response time of hours.
    CalcInput in = ExampleEjectorInput();
    // The source's capacity minus the leakage is only 2e-5, which makes the response time very
    // long.
    in.LeakagePerPad = 4.99999;  // QL = 9.99998, Qs = 10
    Bench b(in);
    ASSERT_EQ(b.Run(), CalcCodeOK) << b.problem;
    const double T2a = b.output.ResponseTime;
    EXPECT_GT(T2a, 3600);
    const CalcSeries& ads = b.chart.SeriesPoints(SeriesAdsorption);
    // The curve is capped at CalcMaxCurvePoints + 1 points rather than one point per millisecond
    // over hours.
    EXPECT_LE(ads.size(), std::size_t(CalcMaxCurvePoints) + 1);
    // Even with fewer points, the curve still reaches 1.1 · T2a within 0.1 %.
    EXPECT_GT(ads.back().x, 1.1 * T2a * 0.999);
    EXPECT_EQ(b.chart.SeriesPoints(SeriesDot).size(), 1u);
    // The time axis gets a whole-number step larger than 1 second.
    EXPECT_GT(b.chart.BottomAxis.Increment, 1);
    EXPECT_EQ(b.chart.BottomAxis.Increment, std::round(b.chart.BottomAxis.Increment));
}

TEST(CalcVacuumSystem, EarlyStopsLeaveTheRestAlone) {
    // The vacuum source cannot carry the leakage, at step 1 (ejector's half flow) and at step 5
    // (no ejector counted): nothing is written.
    for (int variant = 0; variant < 2; ++variant) {
        // Variant 0 is the ejector example and variant 1 the pump example.
        Bench b(variant == 0 ? ExampleEjectorInput() : ExamplePumpInput());
        if (variant == 0) b.input.LeakagePerPad = 6;  // QL 12 >= 0.5 · 20 · 1
        if (variant == 1) {  // the switching valve passes 30 · 0.02 = 0.6 < QL 0.8
            CalcRecord row = testing::ExampleSwitchValveRow();
            row.Set("C1to2", CalcField::FromNumber(0.02));
            // This replaces the example switching valve row with one whose C1to2 is 0.02.
            b.catalogue.Add("M_VA", "31", row);
        }
        b.output = SentinelOutput();
        b.chart = SentinelChart();
        b.trace = SentinelTrace;
        // Both variants stop with the leakage code, and the sentinel chart must stay untouched.
        EXPECT_EQ(b.Run(), CalcCodeLeakage) << variant;
        EXPECT_TRUE(SameChart(b.chart, SentinelChart())) << variant;
        if (variant == 0) {
            EXPECT_TRUE(SameOutput(b.output, SentinelOutput()));
            EXPECT_EQ(b.trace, SentinelTrace);
        } else {  // got past step 4: the trace restarted, Pmax and P are stored
            EXPECT_EQ(b.trace, (CalcTrace{"Q1=0", "P1=0"}));
            EXPECT_TRUE(Figure(b.output.MaxVacuum, "89.99307…"));
            // The response time is still the sentinel, so the stop came before it was written.
            EXPECT_EQ(b.output.ResponseTime, SentinelOutput().ResponseTime);
        }
    }

    // No positive maximum vacuum: only Pmax itself is stored.
    {
        Bench b(ExamplePumpInput());
        b.input.PumpPressure = -5;  // a "pump" above atmosphere
        b.output = SentinelOutput();
        b.trace = SentinelTrace;
        EXPECT_EQ(b.Run(), CalcCodeNoVacuum);
        EXPECT_LE(b.output.MaxVacuum, 0);
        CalcOutput expected = SentinelOutput();
        // Only MaxVacuum may differ from the sentinel output.
        expected.MaxVacuum = b.output.MaxVacuum;
        EXPECT_TRUE(SameOutput(b.output, expected));
        // A stop for no vacuum happens before the trace restarts.
        EXPECT_EQ(b.trace, SentinelTrace);
    }

    // A catalogue row that is not there ends the run where it is read, with a code of its own:
    // here the break valve, after the safety factor and before the chart.
    {
        Bench b(ExamplePumpInput());
        b.input.BreakValve_ID = "99";
        b.output = SentinelOutput();
        b.chart = SentinelChart();
        EXPECT_EQ(b.Run(), CalcCodeMissingRow);
        // Text() joins the table and the key as "M_VA ID=99". Table and Key are also checked on
        // their own.
        EXPECT_EQ(b.missingRow.Text(), "M_VA ID=99");
        EXPECT_EQ(b.missingRow.Table, "M_VA");
        EXPECT_EQ(b.missingRow.Key, "99");
        // The safety factor is already written when the break valve is read, and the break time is
        // not.
        EXPECT_TRUE(Figure(b.output.SafetyFactor, "3.67319…"));
        EXPECT_EQ(b.output.BreakTime, SentinelOutput().BreakTime);
        EXPECT_TRUE(SameChart(b.chart, SentinelChart()));
        // The trace ends with the Ta block, so the break valve is read right after it.
        EXPECT_EQ(b.trace.back(), "------------------- Ta -------------------------");
    }

    // A table that cannot be read gives zeros and the run goes on: no break valve conductance,
    // so the break never ends.
    {
        Bench b(ExamplePumpInput());
        // Every read of the M_VA table fails, and the rows read from it count as zeros.
        b.catalogue.SetFailing("M_VA");
        EXPECT_EQ(b.Run(), CalcCodeRejected);  // and no switching valve conductance either
        b.catalogue.SetFailing("M_VA", false);
        // With M_PT failing instead, the pad area reads 0, the safety factor comes out 0, and the
        // run still succeeds with no missing row reported.
        b.catalogue.SetFailing("M_PT");
        EXPECT_EQ(b.Run(), CalcCodeOK);
        EXPECT_EQ(b.output.SafetyFactor, 0);
        EXPECT_TRUE(b.missingRow.Empty());
    }
}

TEST(CalcVacuumSystem, BlankKeysReadAsZero) {
    // No throttle chosen in circuit "3": its conductance reads 0, so the break supply is closed
    // and the pads are released through the exhaust alone.
    CircuitBench b("3");
    // An empty ID is read as a blank key rather than looked up as a missing row.
    b.input.ThrottleValve_ID = "";
    ASSERT_EQ(b.Run(), CalcCodeOK);
    EXPECT_TRUE(b.missingRow.Empty());
    // The trace shows exactly "0" for the closed supply path.
    EXPECT_EQ(TraceValue(b.trace, "C1 = "), "0");
    EXPECT_GT(TraceNumber(b.trace, "C2 = "), 0);
    EXPECT_GT(b.output.BreakTime, 0);

    // No switching valve on a pump line: no suction path at all.
    Bench pump(ExamplePumpInput());
    // A key of only a space counts as blank too. Here that leaves the pump with no suction path,
    // and the run is refused without naming a row.
    pump.input.SwitchingValve_ID = " ";
    EXPECT_EQ(pump.Run(), CalcCodeRejected);
    EXPECT_TRUE(pump.missingRow.Empty());
}

TEST(CalcVacuumSystem, RejectedInputs) {
    struct Case {
        const char* what;
        void (*change)(CalcInput&, TCalcMemoryCatalogue&);
        // Defaults to a full run. One case sets it to true to show that its check also holds on
        // the quick path.
        bool onlyResponseTime = false;
    };
    const Case cases[] = {
        {"V = 0", [](CalcInput& in, TCalcMemoryCatalogue&) { in.V = 0; }},
        {"V < 0", [](CalcInput& in, TCalcMemoryCatalogue&) { in.V = -0.05; }},
        {"Se = 0", [](CalcInput& in, TCalcMemoryCatalogue&) { in.Se = 0; }},
        {"n = 0", [](CalcInput& in, TCalcMemoryCatalogue&) { in.n = 0; }},
        {"mass = 0", [](CalcInput& in, TCalcMemoryCatalogue&) { in.WorkpieceMass = 0; }},
        {"negative leakage", [](CalcInput& in, TCalcMemoryCatalogue&) { in.LeakagePerPad = -1; }},
        {"V not a number", [](CalcInput& in, TCalcMemoryCatalogue&) { in.V = std::nan(""); }},
        {"System_Cat 0", [](CalcInput& in, TCalcMemoryCatalogue&) { in.System_Cat = 0; }},
        {"System_Cat 5", [](CalcInput& in, TCalcMemoryCatalogue&) { in.System_Cat = 5; }},
        {"unknown circuit", [](CalcInput& in, TCalcMemoryCatalogue&) { in.CircuitNum = "10"; }},
        {"circuit 6 with an ejector",
         [](CalcInput& in, TCalcMemoryCatalogue&) { in.CircuitNum = "6"; }},
        {"no ejector", [](CalcInput& in, TCalcMemoryCatalogue&) { in.EJ_ID = ""; }},
        {"vacuum unit without EJ_ID",
         [](CalcInput& in, TCalcMemoryCatalogue&) {
             // A category 3 unit on circuit 6 with a pump pressure, whose ejector ID is only a
             // space.
             in.System_Cat = 3;
             in.CircuitNum = "6";
             in.PumpPressure = 80;
             in.EJ_ID = " ";
         }},
        {"vacuum unit without supply conductance",
         [](CalcInput& in, TCalcMemoryCatalogue& cat) {
             in.System_Cat = 3;
             in.CircuitNum = "6";
             in.PumpPressure = 80;
             CalcRecord row = testing::ExampleEjectorRow();
             // A null Sup_C field in a replaced ejector row. It is refused even when the run stops
             // after the response time.
             row.Set("Sup_C", CalcField::Null());
             cat.Add("M_EJ", "11", row);
         },
         true},
        {"pump beyond absolute zero",
         [](CalcInput& in, TCalcMemoryCatalogue&) {
             in = ExamplePumpInput();
             in.PumpPressure = 101.13;
         }},
        {"switching valve without conductance",
         [](CalcInput& in, TCalcMemoryCatalogue& cat) {
             in = ExamplePumpInput();
             CalcRecord row = testing::ExampleSwitchValveRow();
             row.Set("C2to3", CalcField::FromNumber(0));
             cat.Add("M_VA", "31", row);
         }},
        {"zhenkongyali above the maximum vacuum",
         [](CalcInput& in, TCalcMemoryCatalogue&) { in.UseVacuum = 85; }},
        {"zhenkongyali 0", [](CalcInput& in, TCalcMemoryCatalogue&) { in.UseVacuum = 0; }},
        {"throttle closed", [](CalcInput& in, TCalcMemoryCatalogue&) { in.k = 0; }},
        {"throttle beyond fully open", [](CalcInput& in, TCalcMemoryCatalogue&) { in.k = 1.5; }},
        {"throttle opening huge", [](CalcInput& in, TCalcMemoryCatalogue&) { in.k = 1e200; }},
        {"negative supply pressure",
         [](CalcInput& in, TCalcMemoryCatalogue&) { in.StandardSupplyPressure = -0.2; }},
        {"negative break pressure",
         [](CalcInput& in, TCalcMemoryCatalogue&) {
             in = ExamplePumpInput();
             in.BreakPressure = -0.1;
         }},
        {"fractional pad count", [](CalcInput& in, TCalcMemoryCatalogue&) { in.n = 2.5; }},
        {"no ejector counted", [](CalcInput& in, TCalcMemoryCatalogue&) { in.EJ_n = 0; }},
        {"no pad", [](CalcInput& in, TCalcMemoryCatalogue&) { in.PT_ID = " "; }},
    };
    // A fresh bench for each case, so one case's change of catalogue rows cannot carry over to the
    // next.
    for (const Case& c : cases) {
        Bench b(ExampleEjectorInput());
        c.change(b.input, b.catalogue);
        b.output = SentinelOutput();
        b.chart = SentinelChart();
        b.trace = SentinelTrace;
        // Every case gives the refusal code with a problem text and no missing row.
        EXPECT_EQ(b.Run(c.onlyResponseTime), CalcCodeRejected) << c.what;
        EXPECT_FALSE(b.problem.empty()) << c.what;
        EXPECT_TRUE(b.missingRow.Empty()) << c.what;
        // A refused run draws nothing and leaves the trace as it was.
        EXPECT_TRUE(SameChart(b.chart, SentinelChart())) << c.what;
        EXPECT_EQ(b.trace, SentinelTrace) << c.what;
        // Only the maximum vacuum and pump flow may have been stored (the vacuum check needs them).
        CalcOutput expected = SentinelOutput();
        expected.MaxVacuum = b.output.MaxVacuum;
        expected.RequiredPumpFlow = b.output.RequiredPumpFlow;
        EXPECT_TRUE(SameOutput(b.output, expected)) << c.what;
    }

    // A vacuum to use at the maximum itself (the response time would be infinite).
    Bench b(ExampleEjectorInput());
    ASSERT_EQ(b.Run(), CalcCodeOK);
    // A used vacuum equal to the maximum vacuum is refused, and the results of the last good run
    // stay as they were.
    b.input.UseVacuum = b.output.MaxVacuum;
    const CalcOutput before = b.output;
    EXPECT_EQ(b.Run(), CalcCodeRejected);
    EXPECT_TRUE(SameOutput(b.output, before));
    // 0.99 of the maximum is accepted and 0.991 refused, and the message names the 99 % limit.
    b.input.UseVacuum = 0.99 * b.output.MaxVacuum;  // the lowest the result page offers
    EXPECT_EQ(b.Run(), CalcCodeOK);
    b.input.UseVacuum = 0.991 * b.output.MaxVacuum;
    EXPECT_EQ(b.Run(), CalcCodeRejected);
    EXPECT_NE(b.problem.find("99 % of the circuit's maximum vacuum"), std::string::npos)
        << b.problem;
    // The messages say what is wrong in words and name the field with its value.
    b.input.UseVacuum = -1;
    b.input.V = 0;
    EXPECT_EQ(b.Run(), CalcCodeRejected);
    // The message is checked in full: the rule in words, then the field with its value in
    // parentheses.
    EXPECT_EQ(b.problem, "the volume to evacuate must be more than 0 dm³ (V is 0)");

    // Each return code has its own message key.
    EXPECT_STREQ(CalcMessageKey(CalcCodeRejected), "MSGCALC004");
    EXPECT_STREQ(CalcMessageKey(CalcCodeLeakage), "QLError1");
    EXPECT_STREQ(CalcMessageKey(CalcCodeNoVacuum), "QLError2");
    EXPECT_STREQ(CalcMessageKey(CalcCodeMissingRow), "MSGCALC006");
}

// The example ejector with one column changed.
void EjectorWith(TCalcMemoryCatalogue& cat, const char* column, CalcField value) {
    // The example ejector row with one column set, added under the example's key 11 so that it
    // replaces the example row.
    CalcRecord row = testing::ExampleEjectorRow();
    row.Set(column, std::move(value));
    cat.Add("M_EJ", "11", row);
}

// A row the run needs that is not in the catalogue, or is there with figures no real equipment
// has: the run stops with code 6 at that row and names it, table and key; the results from that
// point on are left alone.
TEST(CalcVacuumSystem, MissingAndUnusableCatalogueRows) {
    struct Case {
        const char* what;
        void (*change)(CalcInput&, TCalcMemoryCatalogue&);
        // Text() must start with this table and key; any problem text follows it.
        const char* row;      // CalcMissingRow::Text() up to the problem
        // An empty string means the row is absent, and then Problem must be empty too.
        const char* problem;  // part of the problem; "" for a row that is not there
    };
    const Case cases[] = {
        {"no such ejector", [](CalcInput& in, TCalcMemoryCatalogue&) { in.EJ_ID = "77"; },
         "M_EJ ID=77", ""},
        {"no such pad", [](CalcInput& in, TCalcMemoryCatalogue&) { in.PT_ID = "99"; }, "M_PT ID=99",
         ""},
        {"no such vacuum unit",
         [](CalcInput& in, TCalcMemoryCatalogue&) {
             in.System_Cat = 3;
             in.CircuitNum = "6";
             in.PumpPressure = 80;
             in.EJ_ID = "98";
         },
         "M_EJ ID=98", ""},
        {"N = 3",
         [](CalcInput&, TCalcMemoryCatalogue& cat) {
             EjectorWith(cat, "N", CalcField::FromNumber(3));
         },
         "M_EJ ID=11", "N is 3"},
        {"N wrapped past 2^32",
         [](CalcInput&, TCalcMemoryCatalogue& cat) {
             // 2^32 + 1: the problem must show the number whole, as 4294967297.
             EjectorWith(cat, "N", CalcField::FromNumber(4294967297.0));
         },
         "M_EJ ID=11", "N is 4294967297"},
        {"N 1.5",
         [](CalcInput&, TCalcMemoryCatalogue& cat) {
             EjectorWith(cat, "N", CalcField::FromNumber(1.5));
         },
         "M_EJ ID=11", "not a whole number"},
        {"N empty",
         [](CalcInput&, TCalcMemoryCatalogue& cat) { EjectorWith(cat, "N", CalcField::Null()); },
         "M_EJ ID=11", "N has no value"},
        {"knee beyond the maximum flow",
         [](CalcInput&, TCalcMemoryCatalogue& cat) {
             // A two-segment ejector whose knee flow of 25 lies above its maximum flow of 20.
             CalcRecord row = testing::ExampleEjectorRow();
             row.Set("N", CalcField::FromNumber(2));
             row.Set("Q1", CalcField::FromNumber(25));
             row.Set("P1", CalcField::FromNumber(50));
             cat.Add("M_EJ", "11", row);
         },
         "M_EJ ID=11", "Q1 is 25"},
        {"negative air consumption",
         [](CalcInput&, TCalcMemoryCatalogue& cat) {
             // The column is spelled as the table spells it.
             EjectorWith(cat, "Air_Comsuption", CalcField::FromNumber(-46));
         },
         "M_EJ ID=11", "Air_Comsuption is -46, below 0"},
        {"maximum vacuum beyond absolute zero",
         [](CalcInput&, TCalcMemoryCatalogue& cat) {
             EjectorWith(cat, "Max_pressure", CalcField::FromNumber(-120));
         },
         "M_EJ ID=11", "Max_pressure is -120"},
        {"maximum flow a word",
         [](CalcInput&, TCalcMemoryCatalogue& cat) {
             EjectorWith(cat, "Max_flow", CalcField::FromText("twenty"));
         },
         "M_EJ ID=11", "Max_flow is \"twenty\", not a number"},
        {"negative pad area",
         [](CalcInput&, TCalcMemoryCatalogue& cat) {
             // A pad row holding only a PAD_S field, replacing the example pad 21.
             cat.Add("M_PT", "21", {{"PAD_S", CalcField::FromNumber(-314)}});
         },
         "M_PT ID=21", "PAD_S is -314"},
        {"pad area a word",
         [](CalcInput&, TCalcMemoryCatalogue& cat) {
             cat.Add("M_PT", "21", {{"PAD_S", CalcField::FromText("big")}});
         },
         "M_PT ID=21", "not a number"},
        {"pad area 0",
         [](CalcInput&, TCalcMemoryCatalogue& cat) {
             cat.Add("M_PT", "21", {{"PAD_S", CalcField::FromNumber(0)}});
         },
         "M_PT ID=21", "PAD_S is 0"},
        {"negative valve conductance",
         [](CalcInput& in, TCalcMemoryCatalogue& cat) {
             in = ExamplePumpInput();
             // The example break valve with a C1to2 of -1.
             CalcRecord row = testing::ExampleBreakValveRow();
             row.Set("C1to2", CalcField::FromNumber(-1));
             cat.Add("M_VA", "32", row);
         },
         "M_VA ID=32", "C1to2 is -1"},
        {"switching valve of 5 ports",
         [](CalcInput& in, TCalcMemoryCatalogue& cat) {
             in = ExamplePumpInput();
             CalcRecord row = testing::ExampleSwitchValveRow();
             row.Set("Port", CalcField::FromNumber(5));
             cat.Add("M_VA", "31", row);
         },
         "M_VA ID=31", "Port is 5"},
    };
    for (const Case& c : cases) {
        Bench b(ExampleEjectorInput());
        c.change(b.input, b.catalogue);
        b.output = SentinelOutput();
        b.chart = SentinelChart();
        EXPECT_EQ(b.Run(), CalcCodeMissingRow) << c.what;
        EXPECT_TRUE(b.missingRow.Text().starts_with(c.row))
            << c.what << ": " << b.missingRow.Text();
        // For an absent row, the problem text must be empty.
        if (*c.problem == 0)
            EXPECT_TRUE(b.missingRow.Problem.empty()) << c.what << ": " << b.missingRow.Problem;
        else
            EXPECT_NE(b.missingRow.Problem.find(c.problem), std::string::npos)
                << c.what << ": " << b.missingRow.Problem;
        // A stop at a catalogue row leaves the break time and the chart as they were.
        EXPECT_EQ(b.output.BreakTime, SentinelOutput().BreakTime) << c.what;
        EXPECT_TRUE(SameChart(b.chart, SentinelChart())) << c.what;
    }
    // The table's readable name, for the message that names the missing row.
    EXPECT_STREQ(CalcTableDescription("M_EJ"), "ejectors and vacuum units");
}

// A conductance far beyond any valve still passes air: squares must not overflow it to 0.
TEST(CalcVacuumSystem, HugeConductancesDoNotVanish) {
    Bench b(ExampleEjectorInput());
    CalcRecord row = testing::ExampleEjectorRow();
    // A Hakai_C of 1e300: its square would overflow a double to infinity.
    row.Set("Hakai_C", CalcField::FromNumber(1e300));
    b.catalogue.Add("M_EJ", "11", row);
    ASSERT_EQ(b.Run(), CalcCodeOK) << b.problem;
    // With the huge conductance, C1 equals Se / 10 to within 1e-12.
    EXPECT_NEAR(TraceNumber(b.trace, "C1 = "), b.input.Se / 10, 1e-12);
    // Two equal areas of 1e300 combine to 1e300 / √2, a finite value.
    EXPECT_DOUBLE_EQ(SeriesEffectiveArea(1e300, 1e300), 1e300 / std::sqrt(2.0));
}

TEST(CalcVacuumSystem, NeverANonFiniteResult) {
    // Inputs drawn from wide ranges, zeros and negatives included: every code is one of the four,
    // and nothing a run writes is NaN or infinite.
    std::mt19937 gen(20240611);
    // Picks one of the listed values, each with the same chance.
    auto pick = [&gen](std::initializer_list<double> values) {
        std::uniform_int_distribution<std::size_t> d(0, values.size() - 1);
        return *(values.begin() + d(gen));
    };
    const char* circuits[] = {"1", "2", "3",  "3b", "4",  "4b", "5",
                              "6", "7", "7b", "8",  "8b", "9",  "9b"};
    for (int i = 0; i < 3000; ++i) {
        // The circuits cycle with i % 14, and the switching valve's USE cycles through 0, 1 and 2
        // with i % 3.
        CircuitBench b(circuits[i % 14], i % 3);
        CalcInput& in = b.input;
        in.n = pick({0, 1, 2, 8, -1, 1e-9});
        in.LeakagePerPad = pick({0, 0.5, 3, 50, 1e-12, -0.1});
        in.Se = pick({10, 0.4, 1e-6, 0, 500, 1e6});
        in.V = pick({0.05, 1e-9, 5, 0, 1e-300, 100});
        in.UseVacuum = pick({-1, 0, 30, 79.7, 89.99, 1e-12});
        in.k = pick({1, 0, 0.3, -1});
        in.StandardSupplyPressure = pick({0.5, 0, -0.2, -0.10113, 5});
        in.BreakPressure = pick({0.2, 0, -0.5, 1e-9});
        in.PumpPressure = pick({90, 101.12999, 0, 50, -20});
        in.WorkpieceMass = pick({1, 0, 1e-300, 1e6});
        in.EJ_n = static_cast<int>(pick({1, 0, 3}));
        CalcRecord ej = testing::ExampleEjectorRow();
        // The ejector row is replaced every iteration with fresh picks, including zero and
        // negative figures.
        ej.Set("Max_pressure", CalcField::FromNumber(pick({84, 101.13, 120, 0})));
        ej.Set("Max_flow", CalcField::FromNumber(pick({20, 0, 1e-9, -5})));
        ej.Set("Diu_Diameter", CalcField::FromNumber(pick({0.3, 0, 1e-12})));
        ej.Set("Hakai_C", CalcField::FromNumber(pick({0.5, 0, -0.5})));
        ej.Set("Sup_C", CalcField::FromNumber(pick({0.2, 0, 1e-12})));
        b.catalogue.Add("M_EJ", "11", ej);
        // Every fifth run is a quick run, and every seventh leaves out the complete curve.
        const bool quick = i % 5 == 0;
        const int code = b.Run(quick, i % 7 != 0);
        // Every return code must be one of those listed here.
        ASSERT_TRUE(code == 0 || code == 2 || code == 3 || code == 4 || code == 6) << code;
        const CalcOutput& o = b.output;
        for (double v : {o.MaxVacuum, o.UsedVacuum, o.AirConsumption, o.SafetyFactor,
                         o.ResponseTime, o.BreakTime, o.RequiredPumpFlow})
            ASSERT_TRUE(std::isfinite(v)) << "run " << i << " circuit " << in.CircuitNum;
        for (int index = 0; index < CalcChart::SeriesCount; ++index) {
            const CalcSeries& s = b.chart.SeriesPoints(index);
            // No series may have more than CalcMaxBreakSteps + 1 points, whatever the inputs.
            ASSERT_LE(s.size(), std::size_t(CalcMaxBreakSteps) + 1);
            for (const CalcPoint& pt : s)
                ASSERT_TRUE(std::isfinite(pt.x) && std::isfinite(pt.y)) << "run " << i;
        }
        // The axis values a run computes must be finite too.
        for (double v :
             {b.chart.LeftAxis.Minimum, b.chart.BottomAxis.Maximum, b.chart.BottomAxis.Increment})
            ASSERT_TRUE(std::isfinite(v)) << "run " << i;
    }
}

TEST(CalcVacuumSystem, TimeAxisIncrement) {
    // Pairs of the time axis maximum and the step expected for it, compared as printed text.
    const std::pair<double, const char*> cases[] = {
        {0.08, "0.01"},  // 0.08 / 0.01 = 8: no growth
        {0.2665, "0.04"}, {0.4, "0.05"}, {0.6, "0.1"},    {1.0984, "0.1"},
        {3.5, "0.4"},     {11, "1"},     {20, "2"},  // 2.5 ties to the even neighbour
        {44, "6"},        {0, "0.01"},   {3e6, "375000"},
    };
    for (const auto& [maximum, expected] : cases)
        EXPECT_EQ(FormatCalcNumber(CalcTimeAxisIncrement(maximum)), expected) << maximum;
    // Even for a maximum of 1e300 the step stays finite, and the axis is split into at most about
    // 8 steps.
    const double huge = CalcTimeAxisIncrement(1e300);
    EXPECT_TRUE(std::isfinite(huge));
    EXPECT_LE(1e300 / huge, 8.0000001);
}

}  // namespace
}  // namespace zelt

#include "calc/UChartDecimate.h"

namespace {

// A long curve drawn on a few pixel columns keeps, per column, its first, lowest, highest and
// last point: every extreme of the curve is still drawn.
TEST(ChartDecimation, KeepsTheExtremesOfEveryColumn) {
    // 100000 points 1 ms apart, covering 0 to 99.999 on the x axis.
    zelt::CalcSeries curve;
    for (int i = 0; i < 100000; ++i) {
        const double t = i * 0.001;
        // A smooth fall toward -80, with a dip of 5 below it at every 997th point.
        curve.push_back({t, -80 * (1 - std::exp(-t)) + ((i % 997) == 0 ? -5.0 : 0.0)});
    }
    // One point raised far above the rest, so the check below can test that a single-point extreme
    // survives.
    curve[51234].y = 30;  // a spike upwards
    // The x range 0 to 100 is drawn over 500 columns. Keeping up to four points per column bounds
    // the result at 2000 points.
    const zelt::CalcSeries drawn = zelt::DecimateForDrawing(curve, 0, 100, 500);
    EXPECT_LE(drawn.size(), 2000u);
    // The first and last points of the curve are kept.
    EXPECT_EQ(drawn.front().x, curve.front().x);
    EXPECT_EQ(drawn.back().x, curve.back().x);
    auto lowest = [](const zelt::CalcSeries& s) {
        return std::min_element(s.begin(), s.end(), [](auto& a, auto& b) { return a.y < b.y; })->y;
    };
    auto highest = [](const zelt::CalcSeries& s) {
        return std::max_element(s.begin(), s.end(), [](auto& a, auto& b) { return a.y < b.y; })->y;
    };
    // The lowest dip and the upward spike both survive.
    EXPECT_EQ(lowest(drawn), lowest(curve));
    EXPECT_EQ(highest(drawn), 30);
    // The kept points remain in order of x.
    EXPECT_TRUE(
        std::is_sorted(drawn.begin(), drawn.end(), [](auto& a, auto& b) { return a.x < b.x; }));
    // A short curve stays as it is.
    const zelt::CalcSeries few(curve.begin(), curve.begin() + 100);
    // 100 points is few enough that none are dropped.
    EXPECT_EQ(zelt::DecimateForDrawing(few, 0, 100, 500).size(), 100u);
}

}  // namespace
