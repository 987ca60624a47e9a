// A table of random circuits, each calculated three ways (a first result, a recalculation at a
// chosen vacuum on the same chart, the quick run of the vacuum unit selection), compared with
// the figures the calculation gave when the table was written: results, point counts, break
// steps and axes exactly, curve points to 1e-12 of the curve's scale, the trace text exactly.
//
// The table (tests/calc/data/random-circuits.txt) is written by this test when
// ZELT_WRITE_CIRCUIT_TABLE names the file; it is written again only when a change of the
// calculation's figures is intended.

#include "calc/UCalcVacuum.h"
#include "calc/UCircuit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace zelt {
namespace {

constexpr int kTableCircuits = 200;

// Doubles from the generator's raw output, the same on every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : FEngine(seed) {}
    double Between(double lo, double hi) {
        return lo + (hi - lo) * double(FEngine() >> 11) * 0x1.0p-53;
    }
    int Index(int n) { return int(FEngine() % std::uint64_t(n)); }

private:
    std::mt19937_64 FEngine;
};

std::string Number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// One circuit: its catalogue rows and its input.
struct Circuit {
    TCalcMemoryCatalogue catalogue;
    CalcInput input;
};

Circuit MakeCircuit(Random& r, int index) {
    Circuit c;
    const TCircuit& circuit = kCircuits[std::size_t(index) % kCircuits.size()];
    CalcInput& in = c.input;
    in.CircuitNum = std::string(circuit.CircuitNum);
    in.System_Cat = circuit.System_Cat;
    in.EJ_ID = "1";
    in.PT_ID = "2";
    in.SwitchingValve_ID = "3";
    in.BreakValve_ID = "4";
    in.ThrottleValve_ID = "5";
    in.EJ_Name = "EJ-" + std::to_string(index);
    in.n = 1 + r.Index(8);
    // Now and then a leakage the circuit cannot carry.
    in.LeakagePerPad = r.Between(0, index % 4 == 0 ? 6 : 1);
    in.Se = r.Between(0.5, 30);
    in.V = r.Between(0.005, 0.2);
    in.k = r.Between(0.2, 1);
    in.StandardSupplyPressure = r.Between(0.3, 0.6);
    in.BreakPressure = r.Between(0.1, 0.5);
    in.PumpPressure = r.Between(60, 98);
    in.WorkpieceMass = r.Between(0.1, 20);
    in.UseVacuum = -1;
    in.EJ_n = 1 + r.Index(3);

    const double Pmax = r.Between(40, 95);
    const double Qmax = r.Between(5, 200);
    const int N = 1 + r.Index(2);
    CalcRecord ejector{{"ID", CalcField::FromNumber(1)},
                       {"Max_pressure", CalcField::FromNumber(-Pmax)},
                       {"Max_flow", CalcField::FromNumber(Qmax)},
                       {"Air_Comsuption", CalcField::FromNumber(r.Between(10, 300))},
                       {"N", CalcField::FromNumber(N)},
                       {"Hakai_C", CalcField::FromNumber(r.Between(0, 2))},
                       {"Hakai_b", CalcField::FromText("0.3")},
                       {"Sup_C", CalcField::FromNumber(r.Between(0.1, 3))},
                       {"Sup_b", CalcField::FromText("0.25")},
                       {"Diu_Diameter", CalcField::FromNumber(r.Between(0, 2))},
                       {"Diu_DIAMETER", CalcField::FromNumber(r.Between(0, 2))}};
    if (N == 2) {
        ejector.Set("P1", CalcField::FromNumber(-Pmax * r.Between(0.3, 0.9)));
        ejector.Set("Q1", CalcField::FromNumber(Qmax * r.Between(0.2, 0.8)));
    }
    c.catalogue.Add("M_EJ", "1", ejector);
    c.catalogue.Add("M_PT", "2", {{"PAD_S", CalcField::FromNumber(r.Between(10, 2000))}});
    const int uses[] = {0, 0, 0, 1, 2};
    c.catalogue.Add("M_VA", "3",
                    {{"Port", CalcField::FromNumber(2 + r.Index(2))},
                     {"USE", CalcField::FromNumber(uses[r.Index(5)])},
                     {"C1to2", CalcField::FromNumber(r.Between(0.1, 5))},
                     {"C2to3", CalcField::FromNumber(r.Between(0.1, 5))}});
    c.catalogue.Add("M_VA", "4",
                    {{"Port", CalcField::FromNumber(2)},
                     {"USE", CalcField::FromNumber(0)},
                     {"C1to2", CalcField::FromNumber(r.Between(0.1, 5))}});
    c.catalogue.Add("M_SPECON", "5", {{"C1to2", CalcField::FromNumber(r.Between(0.1, 5))}});
    return c;
}

std::uint64_t Hash(const CalcTrace& trace) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (const std::string& line : trace) {
        for (unsigned char ch : line) h = (h ^ ch) * 1099511628211ull;
        h = (h ^ '\n') * 1099511628211ull;
    }
    return h;
}

// One run as a line of the table: code, results, trace, axes, and per series its point count,
// its first two points, its middle and its last point ("x,y"), and the sums of its times and of
// its vacuum values.
std::string Line(const std::string& name, int code, const CalcOutput& o, const CalcTrace& trace,
                 const CalcChart& chart) {
    std::ostringstream s;
    s << name << " code " << code;
    for (double v : {o.MaxVacuum, o.UsedVacuum, o.AirConsumption, o.SafetyFactor, o.ResponseTime,
                     o.BreakTime, o.RequiredPumpFlow})
        s << ' ' << Number(v);
    char hash[24];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, Hash(trace));
    s << " trace " << trace.size() << ' ' << hash << " axes";
    for (const CalcAxis& a : {chart.LeftAxis, chart.BottomAxis})
        s << ' ' << Number(a.Minimum) << ' ' << Number(a.Maximum) << ' ' << Number(a.Increment);
    for (int i = 0; i < 6; ++i) {
        const CalcSeries& series = chart.SeriesPoints(i);
        const std::size_t n = series.size();
        s << " s" << i << ' ' << n;
        if (n == 0) continue;
        std::vector<std::size_t> at = {0, std::min<std::size_t>(1, n - 1), n / 2, n - 1};
        at.erase(std::unique(at.begin(), at.end()), at.end());
        for (std::size_t k : at) s << ' ' << Number(series[k].x) << ',' << Number(series[k].y);
        double sumX = 0, sumY = 0;
        for (const CalcPoint& p : series) {
            sumX += p.x;
            sumY += p.y;
        }
        s << " sumx " << Number(sumX) << " sumy " << Number(sumY);
    }
    return s.str();
}

std::vector<std::string> TableLines() {
    std::vector<std::string> lines;
    Random r(20261213);
    for (int i = 0; i < kTableCircuits; ++i) {
        Circuit c = MakeCircuit(r, i);
        const double useFraction = r.Between(0.2, 0.98);
        CalcOutput out;
        CalcTrace trace;
        CalcChart chart;
        CalcRun run(c.input, out, c.catalogue, trace);
        run.TraceValues = {r.Between(10, 90), r.Between(1, 50), r.Between(0.5, 3)};
        const std::string name = "c" + std::to_string(i) + "/" + c.input.CircuitNum;
        int code = CalcVacuumSystem(run, chart, false, true);
        lines.push_back(Line(name + "/full", code, out, trace, chart));
        if (code == CalcCodeOK) {
            // The recalculation keeps the axes and the complete curve of the first result.
            c.input.UseVacuum = useFraction * CalcUseVacuumLimit(out.MaxVacuum);
            code = CalcVacuumSystem(run, chart, false, false);
            lines.push_back(Line(name + "/recalc", code, out, trace, chart));
            c.input.UseVacuum = -1;
        }
        CalcOutput quick;
        CalcTrace quickTrace;
        CalcChart untouched;
        CalcRun quickRun(c.input, quick, c.catalogue, quickTrace);
        code = CalcVacuumSystem(quickRun, untouched, true, true);
        lines.push_back(Line(name + "/quick", code, quick, quickTrace, untouched));
    }
    return lines;
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The lines agree word for word, except the vacuum of a curve point ("x,y": the time exactly)
// and the sum of a curve's vacuum values, which may differ in their last digits: by 1e-12 of the
// maximum vacuum for a point, times the point count for a sum. The first points of a curve are
// small differences of nearly equal numbers, so their rounding is measured against the curve's
// scale, not their own.
::testing::AssertionResult SameLine(const std::string& expected, const std::string& actual,
                                    double Pmax) {
    const std::vector<std::string> a = Split(expected), b = Split(actual);
    auto fail = [&](std::size_t i) {
        return ::testing::AssertionFailure()
               << "word " << i << ": " << (i < a.size() ? a[i] : "-") << " against "
               << (i < b.size() ? b[i] : "-") << "\n  expected " << expected << "\n  actual   "
               << actual;
    };
    if (a.size() != b.size()) return fail(std::min(a.size(), b.size()));
    const double limit = 1e-12 * std::max(Pmax, 1.0);
    double points = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i > 0 && a[i - 1].size() == 2 && a[i - 1][0] == 's') points = std::stod(a[i]);
        if (a[i] == b[i]) continue;
        const std::size_t commaA = a[i].find(','), commaB = b[i].find(',');
        double x, y, tolerance;
        if (commaA != std::string::npos && commaB != std::string::npos) {
            if (a[i].substr(0, commaA) != b[i].substr(0, commaB)) return fail(i);
            x = std::stod(a[i].substr(commaA + 1));
            y = std::stod(b[i].substr(commaB + 1));
            tolerance = limit;
        } else if (i > 0 && a[i - 1] == "sumy") {
            x = std::stod(a[i]);
            y = std::stod(b[i]);
            tolerance = limit * points;
        } else {
            return fail(i);
        }
        if (!(std::fabs(x - y) <= tolerance)) return fail(i);
    }
    return ::testing::AssertionSuccess();
}

TEST(CalcTable, RandomCircuitsGiveTheFiguresOfTheTable) {
    const std::vector<std::string> lines = TableLines();
    const std::string file = std::string(ZELT_SOURCE_DIR) + "tests/calc/data/random-circuits.txt";
    if (const char* target = std::getenv("ZELT_WRITE_CIRCUIT_TABLE"); target && *target) {
        std::ofstream out(target);
        for (const std::string& line : lines) out << line << '\n';
        GTEST_SKIP() << "table written to " << target;
    }
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);) expected.push_back(line);
    ASSERT_EQ(expected.size(), lines.size());
    int ok = 0, other = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> words = Split(expected[i]);
        ASSERT_GT(words.size(), 3u) << i;
        const double Pmax = std::fabs(std::stod(words[3]));
        EXPECT_TRUE(SameLine(expected[i], lines[i], Pmax)) << "line " << i + 1;
        (words[2] == "0" ? ok : other)++;
    }
    // The table covers runs that end normally and runs that stop early.
    EXPECT_GT(ok, kTableCircuits);
    EXPECT_GT(other, 10);
}

}  // namespace
}  // namespace zelt
