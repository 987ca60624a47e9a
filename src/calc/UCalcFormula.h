#pragma once
// The basic vacuum formulas shared by the selection wizard and the response-time calculation.
//
// Units throughout: vacuum and absolute pressure kPa (vacuum as a positive magnitude), flow and
// leakage L/min (ANR), volume dm³, tube length m, diameters mm, areas mm², mass kg, time s.
// Each function evaluates its expression in long double and rounds once to double.
//
// Inputs outside a function's domain (a divisor that is zero or negative, a segment count other
// than 1 or 2) give NaN. NaN fails every comparison, so a caller that tests the result against
// a threshold ("does this ejector reach the required vacuum?") treats it as not reached.

namespace zelt {

// Vacuum n pads of area S (mm² each) must hold to lift mass m with safety factor SF, kPa.
double CalcRequiredVacuum(double n, double SF, double S, double g, double m);
// Area each of n pads needs to lift mass m at vacuum P (kPa) with safety factor SF, mm².
double CalcRequiredPadArea(double n, double SF, double P, double g, double m);
// Vacuum an ejector holds while drawing Q, on its characteristic of N straight segments from
// (0, Pmax) to (Qmax, 0), with the knee (Q1, P1) when N is 2. Not clamped: Q above Qmax gives
// a negative vacuum.
double EjectorVacuumAtFlow(int N, double Q, double Q1, double P1, double Qmax, double Pmax);
// Suction flow that evacuates V within response time T against leakage q per pad, L/min.
double CalcRequiredFlow(double q, double n, double T, double V);
// Effective area of a tube of inner diameter d (mm) and length L (m), mm².
double CalcTubeEffectiveArea(double d, double L);
// Inner volume of a tube, dm³.
double CalcTubeVolume(double d, double L);
// Two restrictions in series; works on effective areas and on sonic conductances alike.
// Two closed restrictions in series are closed: both 0 gives 0.
double SeriesEffectiveArea(double S1, double S2);

}  // namespace zelt
