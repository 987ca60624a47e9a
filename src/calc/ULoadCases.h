#pragma once
// Two checks beyond the response-time calculation, on a result the calculation gave.
//
// Load cases: the holding force of the pads at the used vacuum against the force each of the
// three standard handling cases requires, with the acceleration of the handling, the friction
// between pad and workpiece and the job's safety factor.
//
// Compressed-air energy: what the air an ejector circuit blows through its ejectors costs over a
// year. Vacuum units and pump lines draw on a central supply instead; only their pump flow is
// known here.

#include <array>
#include <string>

namespace zelt {

// Gravity for these checks, m/s². The lifting safety factor of the calculation keeps its own.
inline constexpr double kLoadCaseGravity = 9.81;

// The three handling cases, in the order they are listed.
enum LoadCase {
    lcLifting = 0,   // I: pad horizontal, force vertical (lifting)
    lcSideways = 1,  // II: pad horizontal, force horizontal (moving sideways)
    lcSideGrip = 2,  // III: pad vertical, force vertical (gripping from the side)
};
inline constexpr int kLoadCaseCount = 3;

// The figures of the load cases' input, to name the one that takes a result out of range.
enum LoadCaseField {
    lfPadCount,
    lfPadArea,
    lfUsedVacuum,
    lfMass,
    lfAcceleration,
    lfFriction,
    lfSafetyFactor,
};

// A result that would come out beyond any number: which result, and the input that takes it
// there. Field is -1 when every result is a number.
struct OutOfRangeFigure {
    int Field = -1;           // LoadCaseField or EnergyField
    bool TooLarge = true;     // the input is too large (else too small)
    const char* Result = "";  // the result, in words: "the required force of case II"
    double Value = 0;         // the input's value
    bool Empty() const { return !*Result; }
};

struct LoadCaseInput {
    int PadCount = 0;         // n
    double PadArea = 0;       // A, mm² (PAD_S of one pad)
    double UsedVacuum = 0;    // Δp, kPa (its magnitude counts: -60 as drawn, or 60)
    double Mass = 0;          // m, kg
    double Acceleration = 5;  // a, m/s², 0 or more
    double Friction = 0.5;    // μ, more than 0
    double SafetyFactor = 4;  // S, more than 0
};

struct LoadCaseResult {
    double Required = 0;   // N
    double Available = 0;  // N: the holding force of all pads
    double Ratio = 0;      // Available / Required
    bool Pass = false;     // Available >= Required
};

struct LoadCaseReport {
    bool Valid = false;  // the input can be checked (see CheckLoadCaseInput) and every result is a
                         // number (else OutOfRange says which is not)
    OutOfRangeFigure OutOfRange;
    double HoldingForce = 0;  // F = n · Δp · A, N
    std::array<LoadCaseResult, kLoadCaseCount> Cases{};
    int Worst = lcLifting;  // the case with the smallest ratio (the first of equal ones)
    bool AllPass() const;
};

// Empty when the input can be checked, else which figure is wrong, in words.
const char* CheckLoadCaseInput(const LoadCaseInput& input);
// The theoretical holding force of the pads, N: kPa · mm² / 1000.
double PadHoldingForce(int padCount, double padArea, double usedVacuum);
// The force a case requires, N.
double RequiredForce(LoadCase loadCase, double mass, double acceleration, double friction,
                     double safetyFactor);
LoadCaseReport CalcLoadCases(const LoadCaseInput& input);
// The input figure in words ("the workpiece mass").
const char* LoadCaseFieldWords(LoadCaseField field);

enum EnergyField {
    efAirConsumption,
    efEjectorCount,
    efSuctionTime,
    efCyclesPerHour,
    efHoursPerYear,
    efEnergyPerVolume,
    efPrice,
};

struct EnergyInput {
    double AirConsumption = 0;  // per ejector, L/min (ANR)
    int EjectorCount = 1;
    double SuctionTime = 2;  // the ejector blows this long in each cycle, s
    double CyclesPerHour = 600;
    double HoursPerYear = 4000;
    double EnergyPerVolume = 0.12;  // specific energy of compressed air, kWh per m³ (ANR)
    double Price = 0;               // per kWh, in the user's currency
};

struct EnergyReport {
    bool Valid = false;  // as LoadCaseReport::Valid
    OutOfRangeFigure OutOfRange;
    double AirPerCycle = 0;    // L (ANR)
    double AirPerYear = 0;     // m³ (ANR)
    double EnergyPerYear = 0;  // kWh
    double CostPerYear = 0;    // in the currency of the price
};

const char* CheckEnergyInput(const EnergyInput& input);
EnergyReport CalcEnergy(const EnergyInput& input);
const char* EnergyFieldWords(EnergyField field);

// Why a result is out of range, in words, with the input's value: "the workpiece mass of 1E308
// is too large: the required force of case I comes out beyond any number".
std::string OutOfRangeText(const OutOfRangeFigure& figure, const char* fieldWords, double value);

}  // namespace zelt
