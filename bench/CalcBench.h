#pragma once
// What the calculation's benchmarks share: the full run whose response time is 10 s, and the
// arithmetic floor of its work, the anchor the run is measured against.

#include "calc/CalcExamples.h"
#include "calc/UCalcVacuum.h"

#include <cmath>
#include <string>

namespace zelt::bench {

// The worked ejector example with ten times the volume: T2a = 10.0 s, 1.1 · T2a / 1 ms points.
inline CalcInput TenSecondInput() {
    CalcInput in = testing::ExampleEjectorInput();
    in.V = 0.05 * 10 / 0.998577424517997;
    return in;
}

// The curves a run draws: the adsorption curve's time constant, maximum vacuum and length, and
// the break's start pressure, supply pressure, conductances and volume.
struct CurveShape {
    double T1a = 0;
    double Pmax = 0;
    double Span = 0;  // s, 1.1 times the response time
    double p0 = 0, Pin = 0, C1 = 0, C2 = 0, V = 0;
};

inline double TraceFigure(const CalcTrace& trace, const std::string& label) {
    for (const std::string& line : trace)
        if (line.starts_with(label)) return std::stod(line.substr(label.size()));
    return 0;
}

// From a full run of an ejector circuit on `input`.
inline CurveShape ShapeOf(const CalcInput& input, const CalcOutput& out, const CalcTrace& trace,
                          const CalcChart& chart) {
    const double P = -out.UsedVacuum;
    const double T2a = out.ResponseTime;
    CurveShape s;
    s.T1a = T2a / -std::log(1 - P / out.MaxVacuum);
    s.Pmax = out.MaxVacuum;
    s.Span = 1.1 * T2a;
    s.p0 = AtmosphericPressure + chart.SeriesPoints(SeriesRelease).front().y;
    s.Pin = input.StandardSupplyPressure * 1000 + AtmosphericPressure;
    s.C1 = TraceFigure(trace, "C1 = ");
    s.C2 = TraceFigure(trace, "C2 = ");
    s.V = input.V;
    return s;
}

// The floor: the run's two curves, each point computed once. The release curve as the break
// steps it (its pressure depends on the step before, so nothing is left to save there); the
// adsorption curve's points as the run places them (time advanced by adding 1 ms, vacuum
// (1 − 2.7182^(−t/T1a)) · Pmax drawn negative) with the exponential advanced by one multiply per
// point. Both are appended to vectors kept from run to run. A full run cannot do less: every
// other figure of it is a handful of operations.
[[gnu::noinline]] inline void CurveFloor(const CurveShape& shape, CalcSeries& release,
                                         CalcSeries& curve) {
    release.clear();
    double t = 0;
    CalcBreakCurve(shape.p0, shape.Pin, shape.C1, shape.C2, shape.V, release, t);
    curve.clear();
    const double step = std::pow(2.7182, -0.001 / shape.T1a);
    double e = 1;
    for (double tc = 0; shape.Span > tc; tc += 0.001) {
        curve.push_back({tc, 0.0 - (1 - e) * shape.Pmax});
        e *= step;
    }
}

}  // namespace zelt::bench
