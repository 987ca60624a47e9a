#pragma once
// What the calculation's benchmarks share: the full run whose response time is 10 s, and the
// arithmetic floor of its work, the anchor the run is measured against.

#include "calc/CalcExamples.h"
#include "calc/UCalcVacuum.h"

#include <cmath>

namespace zelt::bench {

// The worked ejector example with ten times the volume: T2a = 10.0 s, 1.1 · T2a / 1 ms points.
inline CalcInput TenSecondInput() {
    CalcInput in = testing::ExampleEjectorInput();
    in.V = 0.05 * 10 / 0.998577424517997;
    return in;
}

// The adsorption curve a run draws: its time constant, maximum vacuum and length.
struct CurveShape {
    double T1a = 0;
    double Pmax = 0;
    double Span = 0;  // s, 1.1 times the response time
};

inline CurveShape ShapeOf(const CalcOutput& out) {
    const double P = -out.zhenkongyl;
    const double T2a = out.xizhuoyingdashijian;
    return {T2a / -std::log(1 - P / out.zuidazhenkongyali), out.zuidazhenkongyali, 1.1 * T2a};
}

// The floor: the points of the run's adsorption curve, as the run places them (time advanced
// by adding 1 ms, vacuum (1 − 2.7182^(−t/T1a)) · Pmax drawn negative), with the exponential
// advanced by one multiply per point, appended to a vector kept from run to run. A full run
// cannot do less: every other figure of it is a handful of operations.
[[gnu::noinline]] inline void CurveFloor(const CurveShape& shape, CalcSeries& curve) {
    curve.clear();
    const double step = std::pow(2.7182, -0.001 / shape.T1a);
    double e = 1;
    for (double t = 0; shape.Span > t; t += 0.001) {
        curve.push_back({t, 0.0 - (1 - e) * shape.Pmax});
        e *= step;
    }
}

}  // namespace zelt::bench
