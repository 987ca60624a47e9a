/*
 * Turns a result's safety factor and the sizing of its supply valve into message keys, in the
 * order the result page shows them.
 */
#include "calc/UCalcAdvice.h"

namespace zelt {

std::vector<CalcAdvice> CalcResultAdvice(const CalcAdviceInput& in) {
    std::vector<CalcAdvice> advice;
    const double sf = in.SafetyFactor;
    // A factor of 1 or less gives the first key only; otherwise the limit is 4 for horizontal and
    // 8 for vertical mounting when selecting, and 8 when calculating. A factor of 5 gives nothing
    // when horizontal and MSGCaclResult2_2 when vertical.
    if (sf <= 1) {
        advice.push_back({"MSGCaclResult1"});
    } else if (in.SelectionMode) {
        if (in.Attitude == 0 && sf <= 4) advice.push_back({"MSGCaclResult2_1"});
        if (in.Attitude == 1 && sf <= 8) advice.push_back({"MSGCaclResult2_2"});
    } else if (sf <= 8) {
        advice.push_back({"MSGCaclResult2_3"});
    }

    // The valve that feeds the ejector must pass more than its nozzle draws.
    const double required = 0.471 * in.NozzleDiameter * in.NozzleDiameter;
    // A 1 mm nozzle needs a valve with C above 0.471; circuits not listed below get no valve
    // advice.
    if (!(in.SupplyValveC > required)) {
        const std::string& c = in.CircuitNum;
        if (c == "3" || c == "3b" || c == "4" || c == "4b" || c == "5")
            advice.push_back({"MSGCaclResult3", true, required});
        else if (c == "9" || c == "9b")
            advice.push_back({"MSGCaclResult4", true, required});
    }
    return advice;
}

}  // namespace zelt
