/*
 * Writes the head of a record in one pass. It gathers the program name, the mode, and the
 * selection state's and input's values into one TRecordValues, then hands it to WriteRecordValues.
 */
#include "selection/URecordHead.h"

#include "records/URecord.h"
#include "selection/USelectionState.h"

namespace zelt {

void PutRecordHead(TRecord& r, bool selectMode, const TSelectionState& state, const CalcInput& in) {
    TRecordValues v;
    v.SoftName = QLatin1String(kRecordSoftName);
    // The mode is "otSelect" for a selection and "otCalc" for a calculation.
    v.OperateType = selectMode ? QStringLiteral("otSelect") : QStringLiteral("otCalc");
    v.EJ_Type = state.EJ_Type;
    v.EJ_Valve_V2 = state.EJ_Valve_V2;
    v.Tube_QMax = state.Tube_QMax;
    v.SupplyValveRequirement = state.SupplyValveRequirement;
    v.BreakValveRequirement = state.BreakValveRequirement;
    v.ThrottleValveRequirement = state.ThrottleValveRequirement;
    v.Input = in;
    v.JobChecks = state.JobChecks;
    v.Physical = state.Physical;
    WriteRecordValues(r, v);
}

}  // namespace zelt
