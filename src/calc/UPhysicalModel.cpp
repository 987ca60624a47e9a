#include "calc/UPhysicalModel.h"

#include "calc/UCalcFormula.h"
#include "calc/UCalcNumber.h"
#include "calc/UCircuit.h"

#include <boost/numeric/odeint/algebra/vector_space_algebra.hpp>
#include <boost/numeric/odeint/stepper/controlled_runge_kutta.hpp>
#include <boost/numeric/odeint/stepper/dense_output_runge_kutta.hpp>
#include <boost/numeric/odeint/stepper/generation.hpp>
#include <boost/numeric/odeint/stepper/runge_kutta_dopri5.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace zelt {

namespace {

namespace odeint = boost::numeric::odeint;

constexpr double Infinite = std::numeric_limits<double>::infinity();
// The catalogue's characteristics are given at this ambient pressure.
constexpr double CatalogueAmbient = AtmosphericPressure;
constexpr double CurveStep = 0.001;  // s between the points of a curve, as the catalogue method
// Integration tolerances on the pressure (kPa): far below what any figure shows, so that the
// events land to about 1e-9 of their time.
constexpr double AbsoluteTolerance = 1e-10;
constexpr double RelativeTolerance = 1e-10;
// Limits of one phase: beyond them its events count as not reached.
constexpr double PhaseTimeLimit = 1e7;  // s, about four months
constexpr int PhaseStepLimit = 1000000;

using Stepper =
    odeint::runge_kutta_dopri5<double, double, double, double, odeint::vector_space_algebra>;

bool IsOneOf(std::string_view circuit, std::initializer_list<std::string_view> codes) {
    return std::find(codes.begin(), codes.end(), circuit) != codes.end();
}

bool HasText(const std::string& s) {
    return s.find_first_not_of(" \t") != std::string::npos;
}

double Negate(double x) {
    return 0.0 - x;
}

// The flow a source draws from the pads at absolute pressure p, through the suction path.
class TSource {
public:
    explicit TSource(const PhysicalInput& in) {
        FDirect = std::isinf(in.SuctionConductance);
        FC = in.SuctionConductance;
        const double pa = in.Ambient;
        if (in.SourceKind == PhysicalInput::Source::Ejector) {
            // The vacuum axis scales with the ambient pressure; the flows with the count.
            const double s = pa / CatalogueAmbient;
            const double n = in.EjectorCount;
            FX[0] = pa - s * in.EjectorMaxVacuum;
            FQ[0] = 0;
            if (in.Segments == 2) {
                FX[1] = pa - s * in.KneeVacuum;
                FQ[1] = n * in.KneeFlow;
                FX[2] = pa;
                FQ[2] = n * in.EjectorMaxFlow;
                FCount = 3;
            } else {
                FX[1] = pa;
                FQ[1] = n * in.EjectorMaxFlow;
                FCount = 2;
            }
        } else if (std::isinf(in.PumpSpeed)) {
            FHeld = true;
            FX[0] = in.PumpPressure;
        } else {
            FX[0] = in.PumpPressure;
            FQ[0] = 0;
            FX[1] = in.PumpPressure + AnrPressure;
            FQ[1] = in.PumpSpeed;  // S·(x − pult)/pANR at x = pult + pANR
            FCount = 2;
        }
    }

    // The lowest pressure the source reaches.
    double Floor() const { return FX[0]; }

    double Draw(double p) const {
        if (FHeld) return IsoFlow(FC, p, FX[0]);
        if (!(p > FX[0])) return 0.0;
        if (FDirect) return Characteristic(p);
        return Characteristic(PortPressure(p));
    }

private:
    // What the source draws at its port pressure x: straight pieces through the points, nothing
    // at and below the first, the last piece extended above the last point.
    double Characteristic(double x) const {
        if (!(x > FX[0])) return 0.0;
        int i = 0;
        while (i + 2 < FCount && x > FX[std::size_t(i + 1)]) ++i;
        const double x0 = FX[std::size_t(i)], x1 = FX[std::size_t(i + 1)];
        const double q0 = FQ[std::size_t(i)], q1 = FQ[std::size_t(i + 1)];
        return q0 + (q1 - q0) * (x - x0) / (x1 - x0);
    }

    // The port pressure at which the path from p passes what the source draws. The path's flow
    // falls as x rises and the source's rises, so there is one such x in (floor, p). Between
    // consecutive break points (the characteristic's points, p/2 where the flow law changes
    // branch) both are one formula: the crossing is the root of a linear (choked) or a quadratic
    // (subsonic) equation.
    double PortPressure(double p) const {
        std::array<double, 5> points{};
        std::size_t n = 0;
        points[n++] = FX[0];
        for (int i = 1; i < FCount; ++i)
            if (FX[std::size_t(i)] < p) points[n++] = FX[std::size_t(i)];
        if (p / 2 > FX[0]) points[n++] = p / 2;
        points[n++] = p;
        for (std::size_t i = 1; i < n; ++i)  // a handful: insertion
            for (std::size_t j = i; j > 0 && points[j] < points[j - 1]; --j)
                std::swap(points[j], points[j - 1]);
        auto excess = [&](double x) { return IsoFlow(FC, p, x) - Characteristic(x); };
        std::size_t k = 1;
        while (k + 1 < n && excess(points[k]) > 0) ++k;
        const double u = points[k - 1], v = points[k];
        if (!(v > u)) return v;
        const double qu = Characteristic(u), qv = Characteristic(v);
        const double b = (qv - qu) / (v - u);
        const double a = qu - b * u;
        double x;
        if (v <= p / 2) {
            // Choked: the path passes 0.6·C·p whatever x is.
            x = b > 0 ? (0.6 * FC * p - a) / b : u;
        } else {
            // 1.44·C²·x·(p − x) = (a + b·x)²
            const double c2 = 1.44 * FC * FC;
            const double A = c2 + b * b, B = 2 * a * b - c2 * p, C = a * a;
            const double disc = std::max(B * B - 4 * A * C, 0.0);
            const double q = -0.5 * (B + std::copysign(std::sqrt(disc), B));
            const double r1 = q / A;
            const double r2 = q != 0 ? C / q : r1;
            auto distance = [&](double r) { return r < u ? u - r : r > v ? r - v : 0.0; };
            x = distance(r1) <= distance(r2) ? r1 : r2;
        }
        return std::clamp(x, u, v);
    }

    std::array<double, 3> FX{}, FQ{};
    int FCount = 0;
    bool FHeld = false;
    bool FDirect = false;
    double FC = 0;
};

// The pads' pressure change, kPa/s, for a net inflow in L/min (ANR).
struct TVolume {
    double Rate;  // kPa/s per L/min
    explicit TVolume(double V) : Rate(AnrPressure / (60 * V)) {}
};

// The steady pressure: where the source draws what leaks in (bisection; the net flow rises with
// the pressure). The ambient pressure when the source draws nothing there.
double SteadyPressure(const TSource& source, double pa, double CL) {
    double lo = std::max(source.Floor(), 0.0), hi = pa;
    if (!(source.Draw(hi) > 0)) return pa;
    for (int i = 0; i < 200 && hi - lo > 1e-14 * pa; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi) break;
        if (source.Draw(mid) - IsoFlow(CL, pa, mid) > 0)
            hi = mid;
        else
            lo = mid;
    }
    return 0.5 * (lo + hi);
}

// The leak's conductance that passes QL at the vacuum P below pa.
double LeakConductance(double QL, double pa, double P) {
    if (!(QL > 0)) return 0.0;
    return QL / IsoFlow(1.0, pa, pa - P);
}

// A pressure the phase looks for: the time at which p first crosses it.
struct TCrossing {
    double Pressure = 0;
    bool Upward = false;  // rising pressure (release, hold) or falling (evacuation)
    bool Wanted = false;  // reachable and asked for
    bool Found = false;
    double Time = 0;
    bool Crossed(double p) const { return Upward ? p >= Pressure : p <= Pressure; }
};

// Points of a curve on a grid of fixed step from the phase's start, the first `delay` seconds at
// the start pressure; at most CalcMaxCurvePoints of them.
struct TSampler {
    CalcSeries* Curve = nullptr;
    double Step = CurveStep;
    double Delay = 0;
    double Ambient = 0;
    double Start = 0;       // pressure
    double End = Infinite;  // time (with the delay) at which the curve ends, once known
    long long Next = 0;
    bool Overflow = false;

    // The grid points up to model time tModel, read from the dense output of the step from t0 to
    // there. Dormand–Prince's dense output is a polynomial of degree 5 in the step's fraction:
    // when the step holds more points than that, the polynomial is taken once through six
    // points of it (Newton's form) and evaluated at each grid point, which is the same
    // polynomial at a fraction of the cost.
    template <class Dense>
    void Upto(double t0, double tModel, const Dense& dense) {
        if (!Curve) return;
        const double h = tModel - t0;
        const double upto = std::floor((tModel + Delay) / Step);
        const long long count = static_cast<long long>(upto) - Next + 1;
        std::array<double, 6> c{};
        const bool polynomial = count > 12 && h > 0;
        const double perStep = polynomial ? 1 / h : 0.0;
        if (polynomial) {
            for (int j = 0; j < 6; ++j) dense.calc_state(t0 + h * j / 5, c[std::size_t(j)]);
            // Divided differences on the fractions 0, 1/5, ..., 1.
            for (int k = 1; k < 6; ++k)
                for (int j = 5; j >= k; --j)
                    c[std::size_t(j)] =
                        (c[std::size_t(j)] - c[std::size_t(j - 1)]) / (double(k) / 5);
        }
        // The points of this step: from Next while within the step and before the end.
        auto within = [&](long long i) {
            const double t = double(i) * Step;
            return t < End && t - Delay <= tModel;
        };
        long long stop = std::max(Next, static_cast<long long>(upto) + 1);
        while (stop > Next && !within(stop - 1)) --stop;
        while (within(stop)) ++stop;
        const std::size_t size = Curve->size();
        if (std::size_t(stop - Next) > std::size_t(CalcMaxCurvePoints) - size) {
            stop = Next + static_cast<long long>(std::size_t(CalcMaxCurvePoints) - size);
            Overflow = true;
        }
        Curve->resize(size + std::size_t(stop - Next));
        CalcPoint* out = Curve->data() + size;
        for (; Next < stop; ++Next, ++out) {
            const double t = double(Next) * Step;
            const double tm = t - Delay;
            double p;
            if (tm <= 0) {
                p = Start;
            } else if (polynomial && tm >= t0) {
                const double x = (tm - t0) * perStep;
                p = c[0] +
                    x * (c[1] +
                         (x - 0.2) *
                             (c[2] + (x - 0.4) * (c[3] + (x - 0.6) * (c[4] + (x - 0.8) * c[5]))));
            } else {
                dense.calc_state(tm, p);
            }
            *out = {t, Negate(Ambient - p)};
        }
    }
};

// One phase: p from p0 at time 0 under dp/dt = rhs(p), until every wanted crossing is found and
// the time passes `until` (which may depend on what was found), or the limits are reached.
template <class Rhs, class Until>
int RunPhase(const Rhs& rhs, double p0, double dt0, TCrossing* crossings, int count,
             TSampler& sampler, const Until& until) {
    auto system = [&rhs](const double& p, double& dpdt, double) { dpdt = rhs(p); };
    auto dense = odeint::make_dense_output(AbsoluteTolerance, RelativeTolerance, Stepper());
    dense.initialize(p0, 0.0, dt0);
    int steps = 0;
    sampler.Upto(0.0, 0.0, dense);
    for (;;) {
        bool pending = false;
        for (int i = 0; i < count; ++i) pending |= crossings[i].Wanted && !crossings[i].Found;
        if (!pending && dense.current_time() >= until()) break;
        if (steps >= PhaseStepLimit || dense.current_time() >= PhaseTimeLimit) break;
        const auto [t0, t1] = dense.do_step(system);
        ++steps;
        const double p1 = dense.current_state();
        for (int i = 0; i < count; ++i) {
            TCrossing& c = crossings[i];
            if (!c.Wanted || c.Found || !c.Crossed(p1)) continue;
            // Bisection on the step's dense output.
            double lo = t0, hi = t1, p = 0;
            for (int k = 0; k < 100 && hi - lo > 1e-15 * std::max(1.0, hi); ++k) {
                const double mid = 0.5 * (lo + hi);
                if (mid <= lo || mid >= hi) break;
                dense.calc_state(mid, p);
                (c.Crossed(p) ? hi : lo) = mid;
            }
            c.Found = true;
            c.Time = hi;
        }
        sampler.End = sampler.Delay + until();
        sampler.Upto(t0, t1, dense);
        if (!std::isfinite(p1)) break;
    }
    return steps;
}

// The first step of a phase: a thousandth of the time its starting rate takes to change the
// pressure by as much as it is.
double FirstStep(double p0, double rate) {
    const double r = std::fabs(rate);
    if (!(r > 0) || !std::isfinite(r)) return 1e-3;
    return std::clamp(1e-3 * p0 / r, 1e-9, 1.0);
}

PhysicalTime Time(bool valid, double seconds) {
    return valid ? PhysicalTime{true, seconds} : PhysicalTime{};
}

std::string Short(double v) {
    return FormatGeneral(v, 4, 15, -5, '.');
}

// A result afresh; the curves keep their storage from run to run, as the catalogue method's chart.
void Reset(PhysicalResult& r) {
    CalcSeries adsorption = std::move(r.Adsorption), release = std::move(r.Release);
    adsorption.clear();
    release.clear();
    r = PhysicalResult{};
    r.Adsorption = std::move(adsorption);
    r.Release = std::move(release);
}

}  // namespace

double IsoFlow(double C, double p1, double p2) {
    if (p2 > p1) return -IsoFlow(C, p2, p1);
    if (!(p1 > 0) || !(C > 0)) return 0.0;
    if (p2 <= 0.5 * p1) return 0.6 * C * p1;
    return 1.2 * C * std::sqrt(p2 * (p1 - p2));
}

double IsaPressure(double altitude) {
    // Troposphere: 288.15 K at sea level, 6.5 K/km, 101.325 kPa.
    return 101.325 * std::pow(1 - 2.25577e-5 * altitude, 5.25588);
}

void RunPhysicalModel(const PhysicalInput& in, PhysicalResult& r) {
    Reset(r);
    const double pa = in.Ambient;
    const TSource source(in);
    const TVolume volume(in.Volume);

    // The steady maximum vacuum and the use vacuum, with the leak that passes QL at the latter.
    const bool useGiven = in.UseVacuum >= 0;
    double CL = LeakConductance(in.Leakage, pa, pa / 2);  // choked: the smallest leak
    double Pmax = pa - SteadyPressure(source, pa, CL);
    double P = useGiven ? in.UseVacuum : 0.95 * Pmax;
    if (in.Leakage > 0 && useGiven) {
        CL = LeakConductance(in.Leakage, pa, P);
        Pmax = pa - SteadyPressure(source, pa, CL);
    } else if (in.Leakage > 0) {
        // The use vacuum U is 95 % of the maximum that the leak set at U allows: a fixed point of
        // g(U) = 0.95 · Pmax(leak at U). g rises with U, so iterating g from above (the choked,
        // smallest leak) falls to the highest fixed point; where it falls slowly, Aitken's
        // extrapolation proposes a point below it and bisection finishes.
        auto g = [&](double U) {
            return 0.95 * (pa - SteadyPressure(source, pa, LeakConductance(in.Leakage, pa, U)));
        };
        const double tolerance = 1e-13 * pa, least = 1e-6 * pa;
        double hi = P;
        P = 0;
        for (int i = 0; i < 100 && hi > least; ++i) {
            const double g1 = g(hi);
            if (std::fabs(g1 - hi) <= tolerance) {
                P = g1;
                break;
            }
            const double g2 = g(g1);
            if (std::fabs(g2 - g1) <= tolerance) {
                P = g2;
                break;
            }
            const double curvature = g2 - 2 * g1 + hi;
            double guess = curvature != 0 ? g2 - (g2 - g1) * (g2 - g1) / curvature : g2;
            guess = std::max(guess, least);
            if (!(guess < g2)) {
                hi = g2;
                continue;
            }
            if (g(guess) > guess) {
                double lo = guess, up = g2;
                while (up - lo > tolerance) {
                    const double mid = 0.5 * (lo + up);
                    if (mid <= lo || mid >= up) break;
                    (g(mid) > mid ? lo : up) = mid;
                }
                P = up;
                break;
            }
            hi = guess;
        }
        CL = LeakConductance(in.Leakage, pa, P);
        Pmax = P > 0 ? pa - SteadyPressure(source, pa, CL) : 0.0;
        if (P > 0) P = 0.95 * Pmax;
    }
    // A leak the source cannot outdraw at any vacuum drives that toward nothing: a vacuum of a
    // millionth of the ambient pressure holds no workpiece.
    if (!(Pmax > 1e-6 * pa) || !(P > 0)) {
        r.Code = CalcCodeNoVacuum;
        return;
    }
    r.MaxVacuum = Pmax;
    r.UseVacuum = P;
    r.LeakConductance = CL;
    auto leak = [CL, pa](double p) { return IsoFlow(CL, pa, p); };

    // Evacuation from the ambient pressure.
    {
        auto rhs = [&](double p) { return -volume.Rate * (source.Draw(p) - leak(p)); };
        std::array<TCrossing, 3> c{};
        c[0] = {pa - P, false, P < Pmax};
        c[1] = {pa - in.SwitchVacuum, false, in.SwitchVacuum > 0 && in.SwitchVacuum < Pmax};
        // The curve's length when the use vacuum is beyond reach: to 95 % of the maximum.
        c[2] = {pa - 0.95 * Pmax, false, !(P < Pmax)};
        const TCrossing& spanEvent = c[0].Wanted ? c[0] : c[2];
        TSampler sampler;
        sampler.Curve = &r.Adsorption;
        sampler.Delay = in.ValveOnTime;
        sampler.Ambient = pa;
        sampler.Start = pa;
        // The curve runs to 1.1 times the response time, as the catalogue method's.
        auto until = [&] {
            return spanEvent.Found ? 1.1 * (in.ValveOnTime + spanEvent.Time) - in.ValveOnTime
                                   : Infinite;
        };
        auto run = [&] {
            for (TCrossing& x : c) x.Found = false;
            sampler.Next = 0;
            sampler.Overflow = false;
            sampler.End = Infinite;
            r.Adsorption.clear();
            return RunPhase(rhs, pa, FirstStep(pa, rhs(pa)), c.data(), int(c.size()), sampler,
                            until);
        };
        int steps = run();
        if (sampler.Overflow && spanEvent.Found) {
            // Longer than the curve may have points at 1 ms: once more with a coarser grid.
            sampler.Step = 1.1 * (in.ValveOnTime + spanEvent.Time) / CalcMaxCurvePoints;
            steps += run();
        }
        r.Steps += steps;
        r.ResponseTime = Time(c[0].Found, in.ValveOnTime + c[0].Time);
        r.SwitchTime = Time(c[1].Found, in.ValveOnTime + c[1].Time);
    }

    // Release and holding start at the use vacuum, or at the maximum when none is given or it is
    // beyond reach.
    const double startVacuum = useGiven ? std::min(P, Pmax) : Pmax;
    const double p0 = pa - startVacuum;

    if (in.Release) {
        auto rhs = [&](double p) {
            return volume.Rate * (IsoFlow(in.BreakConductance, in.BreakPressure, p) +
                                  IsoFlow(in.ExhaustConductance, pa, p) + leak(p));
        };
        // Air from the atmosphere alone closes the last gap to the ambient pressure as the square
        // root of it: the release counts as complete a billionth of the ambient pressure short of
        // it, which changes its time by about a thirty-thousandth.
        const double target = pa - std::max(in.ResidualVacuum, 1e-9 * pa);
        TCrossing c{target, true, p0 < target && rhs(p0) > 0};
        TSampler sampler;
        sampler.Curve = &r.Release;
        sampler.Delay = in.ValveOffTime;
        sampler.Ambient = pa;
        sampler.Start = p0;
        // The curve ends at the residual vacuum, its last point exactly there.
        auto until = [&] { return c.Found ? c.Time : Infinite; };
        const auto run = [&] {
            sampler.Next = 0;
            sampler.Overflow = false;
            sampler.End = Infinite;
            r.Release.clear();
            c.Found = false;
            return RunPhase(rhs, p0, FirstStep(p0, rhs(p0)), &c, 1, sampler, until);
        };
        int steps = run();
        if (c.Found) {
            const double end = in.ValveOffTime + c.Time;
            if (sampler.Overflow) {
                sampler.Step = end / CalcMaxCurvePoints;
                steps += run();
            }
            r.Release.push_back({end, Negate(in.ResidualVacuum)});
        } else if (!c.Wanted && !(p0 < target)) {
            // Already at the residual vacuum.
            c.Found = true;
            c.Time = 0;
        }
        r.Steps += steps;
        r.ReleaseTime = Time(c.Found, in.ValveOffTime + c.Time);
        if (!c.Found) r.Release.clear();
    }

    if (in.CheckValve) {
        const double target = pa - in.HoldingVacuum;
        if (!(p0 < target)) {
            r.HoldTime = {true, 0.0};
        } else if (!(CL > 0)) {
            r.HeldIndefinitely = true;
        } else {
            auto rhs = [&](double p) { return volume.Rate * leak(p); };
            TCrossing c{target, true, true};
            TSampler none;
            r.Steps += RunPhase(rhs, p0, FirstStep(p0, rhs(p0)), &c, 1, none,
                                [&] { return c.Found ? c.Time : Infinite; });
            r.HoldTime = Time(c.Found, c.Time);
            r.HeldIndefinitely = !c.Found;
        }
    }
}

namespace {

// A catalogue row for the model: a missing row stops it, naming the row; a row that cannot be
// read gives zeros, as in the catalogue method.
class TModelRow {
public:
    TModelRow(CalcCatalogue& catalogue, std::string& problem)
        : FCatalogue(catalogue), FProblem(problem) {}

    bool Read(std::string_view table, const std::string& key) {
        FRow.Clear();
        FTable = table;
        FKey = key;
        if (!HasText(key)) return true;
        const CalcRowResult result = FCatalogue.Row(table, key, FRow);
        if (result == CalcRowResult::NotFound) {
            FProblem = std::string(table) + " ID=" + key;
            return false;
        }
        if (result != CalcRowResult::Found) FRow.Clear();
        return true;
    }

    // A figure of 0 or more.
    double Number(std::string_view column) {
        const double v = FRow.AsFloat(column);
        if (!(v >= 0) || !std::isfinite(v)) {
            if (FProblem.empty())
                FProblem = std::string(FTable) + " ID=" + FKey + ": " + std::string(column) +
                           " is " + FRow.AsString(column) + ", below 0";
            return 0.0;
        }
        return v;
    }
    // A figure the data sheets may write negative (a vacuum).
    double Signed(std::string_view column) {
        const double v = FRow.AsFloat(column);
        if (!std::isfinite(v) && FProblem.empty())
            FProblem =
                std::string(FTable) + " ID=" + FKey + ": " + std::string(column) + " is no number";
        return std::isfinite(v) ? v : 0.0;
    }
    bool Has(std::string_view column) const { return !FRow.IsNull(column); }
    int Integer(std::string_view column) const { return FRow.AsInteger(column); }
    bool Sound() const { return FProblem.empty(); }

private:
    CalcCatalogue& FCatalogue;
    std::string& FProblem;
    CalcRecord FRow;
    std::string_view FTable;
    std::string FKey;
};

}  // namespace

int PhysicalInputFor(const CalcInput& in, CalcCatalogue& catalogue, const PhysicalOptions& o,
                     PhysicalInput& m, std::string& problem) {
    problem = CheckCalcInput(in, false);
    if (!problem.empty()) return CalcCodeRejected;
    auto reject = [&](std::string what) {
        problem = std::move(what);
        return CalcCodeRejected;
    };
    if (!(o.Ambient > 0) || !std::isfinite(o.Ambient))
        return reject("the ambient pressure must be more than 0 kPa");
    if (!(o.FittingVolume >= 0) || !std::isfinite(o.FittingVolume) || !std::isfinite(o.PadVolume))
        return reject("a pad or fitting volume must not be negative");
    for (double t : {o.ValveOnTime, o.ValveOffTime})
        if (!(t >= 0) || !std::isfinite(t))
            return reject("a valve switching time must not be negative");
    if (!(o.SwitchVacuum >= 0) || !(o.SwitchVacuum < o.Ambient))
        return reject("the switch set point must lie between 0 and the ambient pressure (" +
                      Short(o.Ambient) + " kPa)");
    if (!(o.ResidualVacuum >= 0) || !(o.ResidualVacuum < o.Ambient))
        return reject("the residual vacuum must lie between 0 and the ambient pressure (" +
                      Short(o.Ambient) + " kPa)");

    m = PhysicalInput{};
    m.Ambient = o.Ambient;
    m.SwitchVacuum = o.SwitchVacuum;
    m.ValveOnTime = o.ValveOnTime;
    m.ValveOffTime = o.ValveOffTime;
    m.ResidualVacuum = o.ResidualVacuum;
    m.CheckValve = o.CheckValve;
    m.Leakage = in.n * in.LeakagePerPad;
    m.UseVacuum = in.UseVacuum >= 0 ? in.UseVacuum : -1;
    if (m.UseVacuum >= o.Ambient)
        return reject("the use vacuum must be below the ambient pressure (" + Short(o.Ambient) +
                      " kPa)");

    const std::string_view circuit = in.CircuitNum;
    const int cat = in.System_Cat;
    const double tube = in.Se / 5;
    TModelRow row(catalogue, problem);
    // A row that is not there stops the model as a missing row; one with a figure it cannot use
    // rejects the input.
    auto stop = [&] {
        return problem.find(':') == std::string::npos ? CalcCodeMissingRow : CalcCodeRejected;
    };

    // The vacuum source: the ejector's characteristic, or the pump's pressure. The ejector row
    // also gives the break and exhaust conductances, the vacuum unit's its supply conductance.
    double supC = 0, hakaiC = 0, exhaustC = 0;
    if (cat <= 3) {
        if (!row.Read("M_EJ", in.EJ_ID)) return stop();
        supC = row.Number("Sup_C");
        hakaiC = row.Number("Hakai_C");
        exhaustC = row.Number("Diu_Diameter");
        if (cat <= 2) {
            m.SourceKind = PhysicalInput::Source::Ejector;
            m.Segments = row.Integer("N") == 2 ? 2 : 1;
            m.EjectorMaxVacuum = std::fabs(row.Signed("Max_pressure"));
            m.EjectorMaxFlow = row.Number("Max_flow");
            if (m.Segments == 2) {
                m.KneeVacuum = std::fabs(row.Signed("P1"));
                m.KneeFlow = row.Number("Q1");
            }
            m.EjectorCount = in.EJ_n;
        }
        if (!row.Sound()) return stop();
        if (cat <= 2 &&
            !(m.EjectorMaxVacuum > 0 && m.EjectorMaxVacuum < CatalogueAmbient &&
              m.EjectorMaxFlow > 0 &&
              (m.Segments == 1 || (m.KneeVacuum > 0 && m.KneeVacuum < m.EjectorMaxVacuum &&
                                   m.KneeFlow > 0 && m.KneeFlow < m.EjectorMaxFlow))))
            return reject("the characteristic of ejector " + in.EJ_ID +
                          " is no curve from its maximum vacuum to its maximum flow (EJ_ID)");
    }
    if (cat >= 3) {
        m.SourceKind = PhysicalInput::Source::Pump;
        m.PumpPressure = CatalogueAmbient - in.PumpPressure;
        m.PumpSpeed = Infinite;
        if (!(m.PumpPressure > 0) || !(m.PumpPressure < o.Ambient))
            return reject(
                "the vacuum pump pressure must lie between 0 and the ambient pressure "
                "(ZhenKongPengYaLi is " +
                Short(in.PumpPressure) + ")");
    }

    // The switching valve, where the circuit has one.
    double swC1to2 = 0, swC2to3 = 0;
    int swPort = 0, swUse = 0;
    if (IsOneOf(circuit, {"3b", "4b", "7b", "8b", "7", "8", "9", "9b"}) ||
        (cat == 4 && HasText(in.SwitchingValve_ID))) {
        if (!row.Read("M_VA", in.SwitchingValve_ID)) return stop();
        swC1to2 = row.Number("C1to2");
        swC2to3 = row.Number("C2to3");
        swPort = row.Integer("Port");
        swUse = row.Integer("Use");
        if (!row.Sound()) return stop();
    }

    // The suction path, as the catalogue method forms it for the maximum vacuum.
    if (IsOneOf(circuit, {"3b", "4b", "7b", "8b"}))
        m.SuctionConductance = SeriesEffectiveArea(tube, swC2to3);
    else if (circuit == "6")
        m.SuctionConductance = SeriesEffectiveArea(tube, supC);
    else if (IsOneOf(circuit, {"7", "8"}))
        m.SuctionConductance = SeriesEffectiveArea(tube, swPort == 2 ? swC1to2 : swC2to3);
    else
        m.SuctionConductance = tube;
    if (!(m.SuctionConductance > 0) || !std::isfinite(m.SuctionConductance))
        return reject(
            "the suction path has no conductance: a valve or the vacuum unit of the circuit has "
            "a sonic conductance of 0");

    // The break supply's path and the exhaust's, each in series with the whole tube.
    double throttle = 0, breakValve = 0;
    if (IsOneOf(circuit, {"3", "3b", "7", "7b", "9"})) {
        if (!row.Read("M_SPECON", in.ThrottleValve_ID)) return stop();
        throttle = row.Number("C1to2") * in.k;
    }
    if (IsOneOf(circuit, {"3", "4", "7", "8"})) {
        if (!row.Read("M_VA", in.BreakValve_ID)) return stop();
        breakValve = row.Number("C1to2");
    }
    if (!row.Sound()) return stop();
    double C1 = 0;
    if (IsOneOf(circuit, {"1", "6"}))
        C1 = hakaiC * in.k;
    else if (IsOneOf(circuit, {"3", "7"}))
        C1 = SeriesEffectiveArea(throttle, breakValve);
    else if (IsOneOf(circuit, {"3b", "7b"}))
        C1 = SeriesEffectiveArea(throttle, swC1to2);
    else if (IsOneOf(circuit, {"4", "8"}))
        C1 = breakValve;
    else if (IsOneOf(circuit, {"4b", "8b"}))
        C1 = swC1to2;
    else if (circuit == "9")
        C1 = SeriesEffectiveArea(throttle, swC2to3);
    else if (circuit == "9b")
        C1 = swC2to3;
    const double C2 = IsOneOf(circuit, {"1", "2", "3", "4", "5", "9", "9b"}) ? exhaustC : 0.0;
    m.BreakConductance = SeriesEffectiveArea(C1, tube);
    m.ExhaustConductance = SeriesEffectiveArea(C2, tube);
    const double supply = (cat == 1 || cat == 2) ? in.StandardSupplyPressure : in.BreakPressure;
    m.BreakPressure = supply * 1000 + o.Ambient;
    m.Release = !(IsOneOf(circuit, {"3b", "4b", "7b", "8b", "9", "9b"}) && swUse == 2);

    // The pads: their volume and the vacuum that just carries the workpiece.
    if (!row.Read("M_PT", in.PT_ID)) return stop();
    const double padArea = row.Number("PAD_S");
    const double padVolume = o.PadVolume >= 0   ? o.PadVolume
                             : row.Has("PAD_V") ? row.Number("PAD_V") * 1e-6
                                                : 0.0;
    if (!row.Sound()) return stop();
    m.Volume = in.V + in.n * padVolume + o.FittingVolume;
    if (!(m.Volume > 0) || !std::isfinite(m.Volume))
        return reject("the volume to evacuate must be more than 0 dm³");
    m.HoldingVacuum =
        padArea > 0 ? CalcRequiredVacuum(in.n, 1, padArea, 9.8, in.WorkpieceMass) : Infinite;
    return CalcCodeOK;
}

void RunPhysicalModel(const CalcInput& input, CalcCatalogue& catalogue,
                      const PhysicalOptions& options, PhysicalResult& result) {
    PhysicalInput model;
    std::string problem;
    const int code = PhysicalInputFor(input, catalogue, options, model, problem);
    if (code != CalcCodeOK) {
        Reset(result);
        result.Code = code;
        result.Problem = problem;
        return;
    }
    RunPhysicalModel(model, result);
}

}  // namespace zelt
