#include "calc/ULoadCases.h"

#include <cmath>

namespace zelt {

namespace {

bool Positive(double v) {
    return std::isfinite(v) && v > 0;
}

bool NotNegative(double v) {
    return std::isfinite(v) && v >= 0;
}

}  // namespace

bool LoadCaseReport::AllPass() const {
    for (const LoadCaseResult& c : Cases)
        if (!c.Pass) return false;
    return Valid;
}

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
    return padCount * std::fabs(usedVacuum) * padArea / 1000.0;
}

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
    return 0;
}

LoadCaseReport CalcLoadCases(const LoadCaseInput& in) {
    LoadCaseReport r;
    if (*CheckLoadCaseInput(in)) return r;
    r.Valid = true;
    r.HoldingForce = PadHoldingForce(in.PadCount, in.PadArea, in.UsedVacuum);
    for (int i = 0; i < kLoadCaseCount; ++i) {
        LoadCaseResult& c = r.Cases[std::size_t(i)];
        c.Required =
            RequiredForce(LoadCase(i), in.Mass, in.Acceleration, in.Friction, in.SafetyFactor);
        c.Available = r.HoldingForce;
        c.Ratio = c.Available / c.Required;
        c.Pass = c.Available >= c.Required;
        if (c.Ratio < r.Cases[std::size_t(r.Worst)].Ratio) r.Worst = i;
    }
    return r;
}

const char* CheckEnergyInput(const EnergyInput& in) {
    if (!NotNegative(in.AirConsumption)) return "the air consumption must be 0 or more";
    if (in.EjectorCount < 1) return "the number of ejectors must be 1 or more";
    if (!NotNegative(in.SuctionTime)) return "the suction time per cycle must be 0 or more";
    if (!NotNegative(in.CyclesPerHour)) return "the cycles per hour must be 0 or more";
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
    r.Valid = true;
    r.AirPerCycle = in.AirConsumption * in.EjectorCount * in.SuctionTime / 60.0;
    r.AirPerYear = r.AirPerCycle * in.CyclesPerHour * in.HoursPerYear / 1000.0;
    r.EnergyPerYear = r.AirPerYear * in.EnergyPerVolume;
    r.CostPerYear = r.EnergyPerYear * in.Price;
    return r;
}

}  // namespace zelt
