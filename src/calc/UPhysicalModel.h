#pragma once
// The physical model of a vacuum circuit: evacuation, release and holding simulated in time,
// beside the catalogue method of UCalcVacuum (which stays as it is and is what printed catalogues
// are compared with).
//
// The circuit
//   The pad side is one volume V (dm³): the tubing, the pads and the fittings. The air in it stays
//   at ambient temperature (isothermal: the walls of tube and pads take the heat of expansion
//   much faster than a pick-up cycle lasts). Its absolute pressure p (kPa) is the one state.
//   Every flow is a mass flow, written as L/min (ANR): litres at the reference atmosphere of
//   ISO 8778, 100 kPa and 20 °C. With m = p·V/(R·T),
//
//       dp/dt = pANR / (60 · V) · (Qin − Qout)        [kPa/s; Q in L/min (ANR), V in dm³]
//
//   with pANR = 100 kPa.
//
// The flow law (ISO 6358, critical pressure ratio b = 0.5, as the catalogue method)
//   A restriction of sonic conductance C (dm³/(s·bar)) passes from p1 to p2 < p1 (kPa abs)
//       Q = 0.6·C·p1                        when p2/p1 <= 0.5 (choked)
//       Q = 1.2·C·sqrt(p2·(p1 − p2))         otherwise (subsonic)
//   (the same as 0.6·C·p1·sqrt(1 − ((p2/p1 − 0.5)/0.5)²)); reversed pressures reverse the flow.
//   Restrictions in series combine as SeriesEffectiveArea does (1/C² adds up), as in the
//   catalogue method. Flow through one restriction is quasi-static: no inertia, no delay.
//
// The source
//   An ejector: the catalogue's characteristic (one or two straight segments from (0, Pmax) to
//   (Qmax, 0), vacuum against suction flow at its port) turned into flow against port pressure,
//   times the number of ejectors in parallel. Its vacuum axis scales with the ambient pressure
//   (an ejector reaches a pressure ratio, not a fixed pressure), so at 101.13 kPa it is the
//   catalogue's curve. Beyond its maximum vacuum it draws nothing (no backflow).
//   A vacuum pump (a vacuum unit, a pump line): it holds its port at the absolute pressure
//   101.13 − pump vacuum whatever flows (a pump far larger than the line), or, with a finite
//   suction speed S (L/min at the suction pressure), draws S·(x − pult)/pANR at port pressure x.
//   Between the pads and the source lies the suction path of conductance C3, as the catalogue
//   method forms it (tube, and the switching valve or the vacuum unit's supply where the circuit
//   has them). The port pressure x is where the path passes what the source draws; each
//   evaluation solves that exactly (a straight piece of the characteristic against one branch
//   of the flow law is a linear or a quadratic equation).
//
// The leak
//   The workpiece's leakage QL (pads times leakage per pad, L/min (ANR)) comes in through one
//   equivalent restriction from the ambient air, sized so that it passes QL at the use vacuum.
//   It then follows the flow law: the same QL at every vacuum above half the ambient pressure
//   (choked), less at lower vacuum (it shrinks as the vacuum falls), nothing at none. Without a
//   use vacuum of its own the use vacuum is 95 % of the steady maximum vacuum, which the leak
//   itself sets: both are found together. A leak the source cannot outdraw at any vacuum leaves
//   no vacuum (CalcCodeNoVacuum).
//
// What it works out (times in s from the signal that starts each phase)
//   - the steady maximum vacuum: where the source draws what leaks in;
//   - the adsorption curve from the ambient pressure, and the times to the use vacuum and to a
//     vacuum switch's set point, each with the switching time of the valve that starts suction;
//   - the release from the use vacuum (the steady maximum when none is given): the source is off,
//     air comes in from the break supply (C1, in series with the tube) and from the atmosphere
//     through the ejector's exhaust (C2, in series with the tube), and through the leak, until
//     the vacuum falls to the residual vacuum (with none, to a billionth of the ambient pressure:
//     air from the atmosphere alone closes the last gap as a square root); plus the switching
//     time of the break valve; a switching valve that keeps the vacuum (Use 2) takes no break;
//   - with a check valve after the ejector, how long the pads keep the workpiece when the supply
//     is lost at the same start: only the leak lets air in, and the workpiece falls when the
//     vacuum drops below what carries its weight (safety factor 1).
//   Integration: Boost.Odeint's Dormand–Prince 5(4) stepper with step size control and dense
//   output; each event (use vacuum, set point, residual vacuum, holding vacuum) is located by
//   bisection on the dense output of the step that crosses it.
//
// Units as in the rest of the calculation: kPa (vacuum as a positive magnitude below the ambient
// pressure), L/min (ANR), dm³, dm³/(s·bar), s, m.
//
// Where it differs from the catalogue method, by design: the catalogue method is a static figure
// with conservative time constants (response time from a fixed flow of half the source's maximum,
// break through half of each conductance, the larger of the two inflows only, one ejector's curve
// for the maximum vacuum whatever the count, the pump's vacuum not in the response time, no pad or
// fitting volume, a leak of the same flow at every vacuum). Where both see the same circuit (one
// ejector, no pad volume, a leak choked at the maximum vacuum) the steady maximum vacuums agree
// exactly. The two are shown side by side and never mixed.

#include "calc/UCalcCatalogue.h"
#include "calc/UCalcVacuum.h"

#include <string>

namespace zelt {

// ISO 8778 reference pressure of a litre (ANR), kPa.
inline constexpr double AnrPressure = 100.0;

// Flow through a restriction of conductance C from p1 to p2 (kPa abs), L/min (ANR); negative when
// p2 is above p1. An infinite C is not allowed here.
double IsoFlow(double C, double p1, double p2);

// The pressure of the ISA standard atmosphere at an altitude (m above sea level), kPa.
double IsaPressure(double altitude);

// A time the model works out, or none (not reached, does not apply).
struct PhysicalTime {
    bool Valid = false;
    double Seconds = 0;
};

// Everything the model needs, in its own terms.
struct PhysicalInput {
    double Ambient = AtmosphericPressure;  // kPa abs
    double Volume = 0;                     // dm³, tube + pads + fittings

    enum class Source { Ejector, Pump };
    Source SourceKind = Source::Ejector;
    // Ejector: one ejector's characteristic as the catalogue gives it (vacuum at 101.13 kPa
    // ambient), the count in parallel.
    int Segments = 1;
    double EjectorMaxVacuum = 0, EjectorMaxFlow = 0;  // kPa, L/min (ANR)
    double KneeVacuum = 0, KneeFlow = 0;              // two segments: the knee
    int EjectorCount = 1;
    // Pump: absolute pressure it reaches, kPa, and its suction speed, L/min at the suction
    // pressure (infinite: it holds its port at PumpPressure).
    double PumpPressure = 0;
    double PumpSpeed = 0;
    // Conductance between pads and source; infinite: the source sits at the pads.
    double SuctionConductance = 0;

    double Leakage = 0;       // L/min (ANR), all pads
    double UseVacuum = -1;    // kPa; negative: 95 % of the steady maximum vacuum
    double SwitchVacuum = 0;  // kPa, a vacuum switch's set point; 0: none
    double ValveOnTime = 0;   // s, of the valve that starts suction
    double ValveOffTime = 0;  // s, of the valve that starts the break

    bool Release = true;            // false: the switching valve keeps the vacuum (no break)
    double BreakPressure = 0;       // kPa abs of the break supply
    double BreakConductance = 0;    // C1, with the tube in series
    double ExhaustConductance = 0;  // C2, with the tube in series
    double ResidualVacuum = 0;      // kPa at which the workpiece counts as released

    bool CheckValve = false;   // a check valve after the ejector keeps the vacuum
    double HoldingVacuum = 0;  // kPa at which the pads just carry the workpiece
};

// The new inputs of the physical model that a record does not carry (yet); the defaults leave the
// circuit as the catalogue method sees it.
struct PhysicalOptions {
    double PadVolume = -1;     // dm³ per pad; negative: the pad's PAD_V (mm³) when it has one
    double FittingVolume = 0;  // dm³
    double Ambient = AtmosphericPressure;  // kPa abs (IsaPressure for an altitude)
    double SwitchVacuum = 0;               // kPa; 0: none
    double ValveOnTime = 0;                // s
    double ValveOffTime = 0;               // s
    bool CheckValve = false;
    double ResidualVacuum = 0;  // kPa
};

struct PhysicalResult {
    int Code = CalcCodeOK;  // CalcCodeOK, CalcCodeNoVacuum, CalcCodeRejected, CalcCodeMissingRow
    std::string Problem;    // why, for CalcCodeRejected and CalcCodeMissingRow

    double MaxVacuum = 0;           // kPa, steady
    double UseVacuum = 0;           // kPa
    double LeakConductance = 0;     // dm³/(s·bar), the equivalent leak
    PhysicalTime ResponseTime;      // to the use vacuum, with the valve's switching time
    PhysicalTime SwitchTime;        // to the set point, with the valve's switching time
    PhysicalTime ReleaseTime;       // to the residual vacuum, with the valve's switching time
    PhysicalTime HoldTime;          // with a check valve: until the workpiece falls
    bool HeldIndefinitely = false;  // with a check valve and no leak
    CalcSeries Adsorption;  // (time, vacuum drawn negative), 1 ms apart, to 1.1 × response time
    CalcSeries Release;     // the same from the start of the break
    int Steps = 0;          // accepted integration steps of the run, all phases
};

// The model's input for a calculation's input and its catalogue rows, with the new inputs. Reads
// the same rows as the catalogue method (ejector or vacuum unit, valves, throttle, pad) and forms
// the conductances of the circuit as it does. CalcCodeOK, else the code with `problem` set.
int PhysicalInputFor(const CalcInput& input, CalcCatalogue& catalogue,
                     const PhysicalOptions& options, PhysicalInput& model, std::string& problem);

// One run of the model.
void RunPhysicalModel(const PhysicalInput& input, PhysicalResult& result);

// Both for a calculation's input.
void RunPhysicalModel(const CalcInput& input, CalcCatalogue& catalogue,
                      const PhysicalOptions& options, PhysicalResult& result);

}  // namespace zelt
