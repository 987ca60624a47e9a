#include "calc/UCalcFormula.h"

#include <cmath>
#include <limits>

namespace zelt {

namespace {

using Extended = long double;

constexpr double NotDefined = std::numeric_limits<double>::quiet_NaN();

}  // namespace

double CalcRequiredVacuum(double n, double SF, double S, double g, double m) {
    if (!(n > 0) || !(S > 0)) return NotDefined;
    const Extended P = (Extended(m) * g / S) * (Extended(SF) / n) * 1000;
    return double(P);
}

double CalcRequiredPadArea(double n, double SF, double P, double g, double m) {
    if (!(n > 0) || !(P > 0)) return NotDefined;
    const Extended S = (Extended(m) * g / P) * (Extended(SF) / n) * 1000;
    return double(S);
}

double EjectorVacuumAtFlow(int N, double Q, double Q1, double P1, double Qmax, double Pmax) {
    const Extended q = Q, q1 = Q1, p1 = P1, qmax = Qmax, pmax = Pmax;
    if (N == 1) {
        if (!(Qmax > 0)) return NotDefined;
        return double(pmax - (pmax / qmax) * q);
    }
    if (N == 2) {
        if (!(Q1 > 0) || !(Qmax > Q1)) return NotDefined;
        if (q > q1) return double(p1 - p1 / (qmax - q1) * (q - q1));
        return double(pmax - ((pmax - p1) / q1) * q);
    }
    return NotDefined;
}

double CalcRequiredFlow(double q, double n, double T, double V) {
    if (!(T > 0)) return NotDefined;
    // T/3 is the time constant that reaches about 95 % of the final vacuum within T; the result
    // is doubled as a margin.
    const Extended Q = 2 * (Extended(V) * 60 / (Extended(T) / 3) + Extended(n) * q);
    return double(Q);
}

double CalcTubeEffectiveArea(double d, double L) {
    if (!(d > 0) || !(L >= 0)) return NotDefined;
    const Extended dd = d;
    // 0.785 rather than pi/4, and d (not L) raised to 1.31: the tube table was fitted so.
    const Extended S = 0.785L * dd * dd * 1 / std::sqrt(19.7L * L / std::pow(dd, 1.31L) + 1);
    return double(S);
}

double CalcTubeVolume(double d, double L) {
    const Extended dd = d;
    // 0.785·d² (mm²) times L (m) is cm³.
    return double(1e-3L * (0.785L * dd * dd * L));
}

double SeriesEffectiveArea(double S1, double S2) {
    if (S1 == 0 && S2 == 0) return 0.0;
    const Extended a = S1, b = S2;
    // hypot: no square overflows, however large a conductance is.
    return double(a * b / std::hypot(a, b));
}

}  // namespace zelt
