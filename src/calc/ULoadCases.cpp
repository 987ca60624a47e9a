/*
 * Checks two kinds of input, then works out, step by step, the load cases' forces and a year's
 * compressed-air energy and cost. Each Calc function first runs its Check function and gives up at
 * once on a problem, leaving the report not Valid with an empty OutOfRange. It then tests each
 * derived figure in order of calculation. At the first figure that is not finite, it stores in the
 * report's OutOfRange the input DominantFactor picks from the factors the figure is made of, and
 * returns. OutOfRangeText, with the field words functions, turns that stored figure into a
 * sentence.
 */
#include "calc/ULoadCases.h"

#include "calc/UCalcNumber.h"

#include <cmath>

namespace zelt {

namespace {

// Also rejects NaN and both infinities, which would otherwise pass or fail the comparison
// unpredictably.
bool Positive(double v) {
    return std::isfinite(v) && v > 0;
}

bool NotNegative(double v) {
    return std::isfinite(v) && v >= 0;
}

// A figure made of the factors that came out beyond any number: the input that takes it there
// goes into *figure, with the result's words.
bool OutOfRange(double value, const char* result, std::initializer_list<TFactor> factors,
                OutOfRangeFigure& figure) {
    // A finite figure leaves *figure untouched, so the first figure out of range is the one that
    // stays reported.
    if (std::isfinite(value)) return false;
    const TDominantFactor d = DominantFactor(factors);
    figure = {d.Field, d.TooLarge, result, d.Value};
    return true;
}

}  // namespace

// A failing case gives false even when the report is Valid; otherwise Valid decides, so an
// unchecked report never passes.
bool LoadCaseReport::AllPass() const {
    for (const LoadCaseResult& c : Cases)
        if (!c.Pass) return false;
    return Valid;
}

// Returns the first problem in field order; the used vacuum only needs to be a number, since its
// sign is dropped later, and the acceleration may be 0.
const char* CheckLoadCaseInput(const LoadCaseInput& in) {
    if (in.PadCount < 1) return "the number of pads must be 1 or more";
    if (!Positive(in.PadArea)) return "the pad area must be more than 0";
    if (!std::isfinite(in.UsedVacuum)) return "the used vacuum must be a number";
    if (!Positive(in.Mass)) return "the workpiece mass must be more than 0";
    if (!NotNegative(in.Acceleration)) return "the acceleration must be 0 or more";
    if (!Positive(in.Friction)) return "the friction coefficient must be more than 0";
    if (!Positive(in.SafetyFactor)) return "the safety factor must be more than 0";
    return "";
}

double PadHoldingForce(int padCount, double padArea, double usedVacuum) {
    // kPa·mm² is 10⁻³ N, hence the division: 4 pads of 500 mm² at −60 kPa give 4·60·500/1000 = 120
    // N.
    return padCount * std::fabs(usedVacuum) * padArea / 1000.0;
}

// With m = 10, a = 5, μ = 0.5 and S = 4: case I 10·14.81·4 = 592.4 N, case II 10·(9.81+10)·4 =
// 792.4 N, case III 20·14.81·4 = 1184.8 N.
double RequiredForce(LoadCase loadCase, double m, double a, double mu, double S) {
    const double g = kLoadCaseGravity;
    switch (loadCase) {
        case lcLifting:
            return m * (g + a) * S;
        case lcSideways:
            return m * (g + a / mu) * S;
        case lcSideGrip:
            return (m / mu) * (g + a) * S;
    }
    // Reached only for a value outside the three cases.
    return 0;
}

LoadCaseReport CalcLoadCases(const LoadCaseInput& in) {
    LoadCaseReport r;
    // A rejected input leaves OutOfRange empty, which is how a caller tells it from a figure out
    // of range.
    if (*CheckLoadCaseInput(in)) return r;
    // Each figure with the inputs it is made of: when one comes out beyond any number, the
    // input that takes it there is named and nothing is shown as a result.
    auto outOfRange = [&r](double value, const char* result,
                           std::initializer_list<TFactor> factors) {
        return OutOfRange(value, result, factors, r.OutOfRange);
    };
    const TFactor n{lfPadCount, double(in.PadCount)}, A{lfPadArea, in.PadArea},
        dp{lfUsedVacuum, in.UsedVacuum}, m{lfMass, in.Mass}, a{lfAcceleration, in.Acceleration},
        S{lfSafetyFactor, in.SafetyFactor};
    // Friction and mass divide a required force, and the ratio is divided by mass and safety
    // factor, so those factors are marked −1. Friction multiplies the ratio and keeps the default.
    const TFactor mu{lfFriction, in.Friction, -1};
    const TFactor muUp{lfFriction, in.Friction}, mDown{lfMass, in.Mass, -1},
        SDown{lfSafetyFactor, in.SafetyFactor, -1};
    r.HoldingForce = PadHoldingForce(in.PadCount, in.PadArea, in.UsedVacuum);
    if (outOfRange(r.HoldingForce, "the holding force of the pads", {n, A, dp})) return r;
    const char* const required[kLoadCaseCount] = {"the required force of case I",
                                                  "the required force of case II",
                                                  "the required force of case III"};
    const char* const ratios[kLoadCaseCount] = {"the ratio of case I", "the ratio of case II",
                                                "the ratio of case III"};
    for (int i = 0; i < kLoadCaseCount; ++i) {
        LoadCaseResult& c = r.Cases[std::size_t(i)];
        c.Required =
            RequiredForce(LoadCase(i), in.Mass, in.Acceleration, in.Friction, in.SafetyFactor);
        if (i == lcLifting ? outOfRange(c.Required, required[i], {m, a, S})
                           : outOfRange(c.Required, required[i], {m, a, mu, S}))
            return r;
        c.Available = r.HoldingForce;
        c.Ratio = c.Available / c.Required;
        // A required force so small that it rounds to 0 N leaves no ratio either.
        if (i == lcLifting ? outOfRange(c.Ratio, ratios[i], {n, A, dp, mDown, SDown})
                           : outOfRange(c.Ratio, ratios[i], {n, A, dp, mDown, muUp, SDown}))
            return r;
        c.Pass = c.Available >= c.Required;
        // Worst starts at case I, and the strict comparison keeps the first of equal ratios. With
        // 120 N against 592.4 N, case I's ratio is about 0.203 and it fails.
        if (c.Ratio < r.Cases[std::size_t(r.Worst)].Ratio) r.Worst = i;
    }
    r.Valid = true;
    return r;
}

// Any other value gives an empty string, which OutOfRangeText replaces with "a figure".
const char* LoadCaseFieldWords(LoadCaseField field) {
    switch (field) {
        case lfPadCount:
            return "the number of pads";
        case lfPadArea:
            return "the pad area";
        case lfUsedVacuum:
            return "the used vacuum";
        case lfMass:
            return "the workpiece mass";
        case lfAcceleration:
            return "the acceleration";
        case lfFriction:
            return "the friction coefficient";
        case lfSafetyFactor:
            return "the safety factor";
    }
    return "";
}

const char* CheckEnergyInput(const EnergyInput& in) {
    if (!NotNegative(in.AirConsumption)) return "the air consumption must be 0 or more";
    if (in.EjectorCount < 1) return "the number of ejectors must be 1 or more";
    if (!NotNegative(in.SuctionTime)) return "the suction time per cycle must be 0 or more";
    if (!NotNegative(in.CyclesPerHour)) return "the cycles per hour must be 0 or more";
    // 8784 is 366 · 24, the hours of a leap year.
    if (!NotNegative(in.HoursPerYear) || in.HoursPerYear > 8784)
        return "the hours per year must be between 0 and 8784";
    if (!NotNegative(in.EnergyPerVolume))
        return "the energy per cubic metre of air must be 0 or more";
    if (!NotNegative(in.Price)) return "the price per kWh must be 0 or more";
    return "";
}

EnergyReport CalcEnergy(const EnergyInput& in) {
    EnergyReport r;
    if (*CheckEnergyInput(in)) return r;
    auto outOfRange = [&r](double value, const char* result,
                           std::initializer_list<TFactor> factors) {
        return OutOfRange(value, result, factors, r.OutOfRange);
    };
    const TFactor air{efAirConsumption, in.AirConsumption},
        count{efEjectorCount, double(in.EjectorCount)}, time{efSuctionTime, in.SuctionTime},
        cycles{efCyclesPerHour, in.CyclesPerHour}, hours{efHoursPerYear, in.HoursPerYear},
        kwh{efEnergyPerVolume, in.EnergyPerVolume}, price{efPrice, in.Price};
    // L/min times seconds over 60 gives litres: 100 L/min, 2 ejectors and 2 s give about 6.67 L
    // per cycle.
    r.AirPerCycle = in.AirConsumption * in.EjectorCount * in.SuctionTime / 60.0;
    if (outOfRange(r.AirPerCycle, "the air per cycle", {air, count, time})) return r;
    // The division by 1000 turns litres into m³: 6.667 L · 600 cycles · 4000 h gives 16000 m³. At
    // 0.12 kWh/m³ that is 1920 kWh.
    r.AirPerYear = r.AirPerCycle * in.CyclesPerHour * in.HoursPerYear / 1000.0;
    // Each later figure names every factor of the chain so far, since any of them can carry it out
    // of range.
    if (outOfRange(r.AirPerYear, "the air per year", {air, count, time, cycles, hours})) return r;
    r.EnergyPerYear = r.AirPerYear * in.EnergyPerVolume;
    if (outOfRange(r.EnergyPerYear, "the energy per year", {air, count, time, cycles, hours, kwh}))
        return r;
    r.CostPerYear = r.EnergyPerYear * in.Price;
    if (outOfRange(r.CostPerYear, "the cost per year",
                   {air, count, time, cycles, hours, kwh, price}))
        return r;
    r.Valid = true;
    return r;
}

const char* EnergyFieldWords(EnergyField field) {
    switch (field) {
        case efAirConsumption:
            return "the air consumption";
        case efEjectorCount:
            return "the number of ejectors";
        case efSuctionTime:
            return "the suction time per cycle";
        case efCyclesPerHour:
            return "the cycles per hour";
        case efHoursPerYear:
            return "the hours per year";
        case efEnergyPerVolume:
            return "the energy per cubic metre of air";
        case efPrice:
            return "the price per kWh";
    }
    return "";
}

std::string OutOfRangeText(const OutOfRangeFigure& figure, const char* fieldWords, double value) {
    // Guards against the empty words the field words functions return for an unknown field.
    if (!*fieldWords) fieldWords = "a figure";
    return std::string(fieldWords) + " of " + FormatCalcNumber(value) + " is too " +
           (figure.TooLarge ? "large" : "small") + ": " + figure.Result +
           " comes out beyond any number";
}

}  // namespace zelt
