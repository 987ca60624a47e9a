#pragma once
// The advice the result page shows under a result: a lifting safety factor that is too low,
// and a supply or switching valve too small for the ejector's nozzle. As message keys of the
// language file, so the window and the command line say the same.

#include <string>
#include <vector>

namespace zelt {

struct CalcAdviceInput {
    bool SelectionMode = true;  // otSelect; otCalc has one rule for both attitudes
    int Attitude = 0;           // mounting attitude: 0 horizontal, 1 vertical (selection mode)
    double SafetyFactor = 0;    // the result's adsorption safety factor
    std::string CircuitNum;
    double SupplyValveC = 0;    // C1to2 of the supply valve V1; 0 when there is none
    double NozzleDiameter = 0;  // of the ejector, mm; 0 when there is none
};

struct CalcAdvice {
    std::string Key;         // "MSGCaclResult1" ... "MSGCaclResult4"
    bool HasNumber = false;  // MSGCaclResult3 and 4 take one number ("%.3f")
    double Number = 0;       // the sonic conductance the valve needs, dm³/(s·bar)
};

// In the order the result page lists them.
std::vector<CalcAdvice> CalcResultAdvice(const CalcAdviceInput& input);

}  // namespace zelt
