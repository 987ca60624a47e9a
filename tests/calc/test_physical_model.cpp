// The physical model against textbook cases: each row of the table runs the model on a circuit
// whose answer is known in closed form (or is the catalogue method's where both models agree)
// and compares figure by figure.

#include "CalcExamples.h"
#include "calc/UCalcFormula.h"
#include "calc/UPhysicalModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace zelt {
namespace {

constexpr double Infinite = std::numeric_limits<double>::infinity();

struct Figure {
    std::string Label;
    double Actual;
    double Expected;
    double Tolerance;  // relative
};

struct Case {
    const char* Name;
    std::function<std::vector<Figure>()> Run;
};

// The pressure change per L/min (ANR) in a volume V, kPa/s.
double Rate(double V) {
    return AnrPressure / (60 * V);
}

// A pump that draws a fixed suction speed S (L/min at the suction pressure) from the volume
// directly, down to absolute zero, from 1013 mbar.
PhysicalInput SpeedPump(double V, double S) {
    PhysicalInput in;
    in.Ambient = 101.3;
    in.Volume = V;
    in.SourceKind = PhysicalInput::Source::Pump;
    in.PumpPressure = 0;
    in.PumpSpeed = S;
    in.SuctionConductance = Infinite;
    in.Release = false;
    return in;
}

// One ejector of one segment right at the pads.
PhysicalInput Ejector(double Pmax, double Qmax, int count) {
    PhysicalInput in;
    in.Volume = 0.05;
    in.Segments = 1;
    in.EjectorMaxVacuum = Pmax;
    in.EjectorMaxFlow = Qmax;
    in.EjectorCount = count;
    in.SuctionConductance = 2;
    in.Release = false;
    return in;
}

PhysicalResult Run(const PhysicalInput& in) {
    PhysicalResult r;
    RunPhysicalModel(in, r);
    return r;
}

// The worked examples' circuits through the model, with the catalogue method beside them.
struct Both {
    CalcOutput Catalogue;
    int CatalogueCode = 0;
    PhysicalResult Physical;
};
Both RunBoth(CalcInput in, const PhysicalOptions& options = {}) {
    TCalcMemoryCatalogue catalogue;
    testing::AddExampleRows(catalogue);
    catalogue.Add("M_EJ", "12",
                  {{"Max_pressure", CalcField::FromNumber(-84)},
                   {"Max_flow", CalcField::FromNumber(10)},
                   {"N", CalcField::FromNumber(1)},
                   {"Hakai_C", CalcField::FromNumber(0.5)},
                   {"Diu_Diameter", CalcField::FromNumber(0.3)}});
    Both b;
    CalcTrace trace;
    CalcChart chart;
    CalcRun run(in, b.Catalogue, catalogue, trace);
    b.CatalogueCode = CalcVacuumSystem(run, chart, false, true);
    RunPhysicalModel(in, catalogue, options, b.Physical);
    return b;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases{
        {"constant suction speed: t = V/S ln(p0/p1) to 500 and 100 mbar",
         [] {
             // 1 m³ at 0.1 m³/s (6000 L/min at the suction pressure).
             PhysicalInput in = SpeedPump(1000, 6000);
             in.UseVacuum = 101.3 - 50;
             in.SwitchVacuum = 101.3 - 10;
             const PhysicalResult r = Run(in);
             return std::vector<Figure>{
                 {"to 500 mbar", r.ResponseTime.Seconds, 10 * std::log(101.3 / 50), 1e-6},
                 {"to 100 mbar", r.SwitchTime.Seconds, 10 * std::log(101.3 / 10), 1e-6},
                 {"textbook 7.06 s", r.ResponseTime.Seconds, 7.06, 1e-3},
                 {"textbook 23.2 s", r.SwitchTime.Seconds, 23.2, 3e-3}};
         }},
        {"ISO 6358 flow: choked and subsonic",
         [] {
             return std::vector<Figure>{{"choked", IsoFlow(2, 100, 40), 120, 0},
                                        {"at b", IsoFlow(2, 100, 50), 120, 0},
                                        {"subsonic", IsoFlow(2, 100, 80), 96, 0},
                                        {"reversed", IsoFlow(2, 80, 100), -96, 0}};
         }},
        {"choked evacuation into a pump at absolute zero: exponential",
         [] {
             PhysicalInput in = SpeedPump(0.2, Infinite);
             in.SuctionConductance = 0.5;
             in.UseVacuum = 101.3 - 20;
             const PhysicalResult r = Run(in);
             const double t = std::log(101.3 / 20) / (Rate(0.2) * 0.6 * 0.5);
             return std::vector<Figure>{{"to 20 kPa", r.ResponseTime.Seconds, t, 1e-6}};
         }},
        {"release through the exhaust: choked (linear) and subsonic (arcsine) steps",
         [] {
             std::vector<Figure> f;
             for (const auto& [from, to] : {std::pair{0.1, 0.4}, std::pair{0.6, 0.9}}) {
                 PhysicalInput in = SpeedPump(0.1, Infinite);
                 in.Ambient = 100;
                 in.PumpPressure = 100 * from;
                 in.SuctionConductance = 10;
                 in.Release = true;
                 in.ExhaustConductance = 0.3;
                 in.ResidualVacuum = 100 * (1 - to);
                 const PhysicalResult r = Run(in);
                 const double k = Rate(0.1) * 0.3;
                 // Choked: dp/dt = k·0.6·pa. Subsonic: p = pa·sin²θ, dθ/dt = 0.6·k.
                 const double t =
                     to <= 0.5
                         ? (to - from) * 100 / (k * 0.6 * 100)
                         : (std::asin(std::sqrt(to)) - std::asin(std::sqrt(from))) / (0.6 * k);
                 f.push_back({to <= 0.5 ? "choked" : "subsonic", r.ReleaseTime.Seconds, t, 1e-6});
             }
             return f;
         }},
        {"release through the exhaust alone, to the ambient pressure itself",
         [] {
             PhysicalInput in = SpeedPump(0.1, Infinite);
             in.Ambient = 100;
             in.PumpPressure = 60;
             in.SuctionConductance = 10;
             in.Release = true;
             in.ExhaustConductance = 0.3;
             const PhysicalResult r = Run(in);
             const double t =
                 (std::acos(0.0) - std::asin(std::sqrt(0.6))) / (0.6 * Rate(0.1) * 0.3);
             return std::vector<Figure>{{"to 0 kPa", r.ReleaseTime.Seconds, t, 1e-4},
                                        {"steps", double(r.Steps < 2000), 1, 0}};
         }},
        {"a leak beyond the source's flow: no vacuum",
         [] {
             PhysicalInput in = Ejector(90, 6.4, 1);
             in.Leakage = 6.5;
             return std::vector<Figure>{{"code", double(Run(in).Code), CalcCodeNoVacuum, 0}};
         }},
        {"n ejectors in parallel equal one ejector of n times the flow",
         [] {
             PhysicalInput three = Ejector(84, 20, 3), one = Ejector(84, 60, 1),
                           single = Ejector(84, 20, 1);
             three.Leakage = one.Leakage = single.Leakage = 4;
             const PhysicalResult a = Run(three), b = Run(one);
             std::vector<Figure> f{
                 {"max vacuum", a.MaxVacuum, b.MaxVacuum, 1e-12},
                 {"response", a.ResponseTime.Seconds, b.ResponseTime.Seconds, 1e-12},
                 {"points", double(a.Adsorption.size()), double(b.Adsorption.size()), 0}};
             for (std::size_t i = 0; i < a.Adsorption.size() && i < b.Adsorption.size(); i += 97)
                 f.push_back(
                     {"point " + std::to_string(i), a.Adsorption[i].y, b.Adsorption[i].y, 1e-12});
             // And more ejectors do help against the leak.
             f.push_back(
                 {"better than one", double(a.MaxVacuum > Run(single).MaxVacuum + 10), 1, 0});
             return f;
         }},
        {"leakage zero reproduces the no-leak curve",
         [] {
             // At the pads, one segment: Q = Qmax·(p − pfloor)/Pmax, an exponential approach.
             PhysicalInput in = Ejector(84, 20, 1);
             in.SuctionConductance = Infinite;
             in.Leakage = 0;
             const PhysicalResult r = Run(in);
             const double k = Rate(in.Volume) * 20 / 84;
             std::vector<Figure> f{{"max vacuum", r.MaxVacuum, 84, 1e-12},
                                   {"response", r.ResponseTime.Seconds, -std::log(0.05) / k, 1e-8}};
             for (std::size_t i = 1; i < r.Adsorption.size(); i += 211) {
                 const CalcPoint pt = r.Adsorption[i];
                 f.push_back(
                     {"point " + std::to_string(i), -pt.y, 84 * (1 - std::exp(-k * pt.x)), 1e-8});
             }
             return f;
         }},
        {"steady maximum vacuum equals the catalogue method's: ejector and pump line",
         [] {
             const Both e = RunBoth(testing::ExampleEjectorInput());
             const Both p = RunBoth(testing::ExamplePumpInput());
             return std::vector<Figure>{
                 {"ejector", e.Physical.MaxVacuum, e.Catalogue.MaxVacuum, 1e-10},
                 {"pump line", p.Physical.MaxVacuum, p.Catalogue.MaxVacuum, 1e-10}};
         }},
        {"a 5 L/min leak the catalogue method refuses settles at a finite vacuum",
         [] {
             CalcInput in = testing::ExampleEjectorInput();
             in.EJ_ID = "12";  // half its maximum flow is 5 L/min
             in.n = 1;
             in.LeakagePerPad = 5;
             const Both b = RunBoth(in);
             const PhysicalResult& r = b.Physical;
             // At the steady vacuum the leak's flow passes the tube (C = 2) to the ejector's
             // port and the ejector draws it there: 10·(1 − Pport/84) = Q.
             const double pa = AtmosphericPressure;
             const double Q = IsoFlow(r.LeakConductance, pa, pa - r.MaxVacuum);
             const double port = pa - 84 * (1 - Q / 10);
             return std::vector<Figure>{
                 {"catalogue code", double(b.CatalogueCode), double(CalcCodeLeakage), 0},
                 {"physical code", double(r.Code), double(CalcCodeOK), 0},
                 {"below the ejector's 84 kPa", double(r.MaxVacuum > 30 && r.MaxVacuum < 84), 1, 0},
                 {"reached within a second",
                  double(r.ResponseTime.Valid && r.ResponseTime.Seconds < 1), 1, 0},
                 {"balance", IsoFlow(2, pa - r.MaxVacuum, port), Q, 1e-9}};
         }},
        {"check valve: the choked leak empties the vacuum at a constant rate",
         [] {
             PhysicalInput in = Ejector(84, 20, 1);
             in.Leakage = 1;
             in.UseVacuum = 70;
             in.CheckValve = true;
             in.HoldingVacuum = 60;
             const PhysicalResult r = Run(in);
             return std::vector<Figure>{
                 {"hold time", r.HoldTime.Seconds, 10 / (Rate(in.Volume) * 1), 1e-8}};
         }},
    };
    return cases;
}

// The model's input from a record's input and the catalogue: the volumes, the break path and
// the rows it stops at.
TEST(PhysicalModel, InputFromTheCalculation) {
    TCalcMemoryCatalogue catalogue;
    testing::AddExampleRows(catalogue);
    catalogue.Add("M_PT", "23",
                  {{"PAD_S", CalcField::FromNumber(314)}, {"PAD_V", CalcField::FromNumber(2500)}});
    auto run = [&](CalcInput in, PhysicalOptions o = {}) {
        PhysicalResult r;
        RunPhysicalModel(in, catalogue, o, r);
        return r;
    };
    CalcInput in = testing::ExampleEjectorInput();
    in.LeakagePerPad = 0;

    // Pad volumes count: thirty pads take longer than one; without a volume they are the same.
    PhysicalOptions withPads;
    withPads.PadVolume = 0.0025;
    CalcInput one = in, thirty = in;
    one.n = 1;
    thirty.n = 30;
    EXPECT_DOUBLE_EQ(run(one).ResponseTime.Seconds, run(thirty).ResponseTime.Seconds);
    const double t1 = run(one, withPads).ResponseTime.Seconds;
    const double t30 = run(thirty, withPads).ResponseTime.Seconds;
    EXPECT_NEAR(t30 / t1, (0.05 + 30 * 0.0025) / (0.05 + 0.0025), 1e-6);
    // The pad's PAD_V (mm³) when none is typed.
    CalcInput withColumn = thirty;
    withColumn.PT_ID = "23";
    EXPECT_NEAR(run(withColumn).ResponseTime.Seconds, t30, 1e-9 * t30);

    // A switching valve that keeps the vacuum (Use 2) takes no break.
    CalcInput pump = testing::ExamplePumpInput();
    pump.CircuitNum = "8b";
    EXPECT_TRUE(run(pump).ReleaseTime.Valid);
    catalogue.Add("M_VA", "31",
                  {{"Port", CalcField::FromNumber(3)},
                   {"Use", CalcField::FromNumber(2)},
                   {"C1to2", CalcField::FromNumber(2.5)},
                   {"C2to3", CalcField::FromNumber(3)}});
    const PhysicalResult held = run(pump);
    EXPECT_EQ(held.Code, CalcCodeOK);
    EXPECT_FALSE(held.ReleaseTime.Valid);
    EXPECT_TRUE(held.Release.empty());

    // The pump's vacuum enters the response time to a use vacuum.
    CalcInput weak = testing::ExamplePumpInput();
    weak.UseVacuum = 60;
    CalcInput strong = weak;
    weak.PumpPressure = 70;
    EXPECT_GT(run(weak).ResponseTime.Seconds, run(strong).ResponseTime.Seconds);

    // A row that is not there stops the model and is named; an input it cannot use is refused.
    CalcInput missing = in;
    missing.EJ_ID = "99";
    const PhysicalResult r = run(missing);
    EXPECT_EQ(r.Code, CalcCodeMissingRow);
    EXPECT_EQ(r.Problem, "M_EJ ID=99");
    PhysicalOptions thin;
    thin.Ambient = 20;
    thin.ResidualVacuum = 30;  // more than there is
    EXPECT_EQ(run(in, thin).Code, CalcCodeRejected);
}

TEST(PhysicalModel, TextbookCases) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.Name);
        for (const Figure& f : c.Run()) {
            SCOPED_TRACE(f.Label);
            EXPECT_NEAR(f.Actual, f.Expected, f.Tolerance * std::fabs(f.Expected))
                << f.Actual << " against " << f.Expected;
        }
    }
}

}  // namespace
}  // namespace zelt
