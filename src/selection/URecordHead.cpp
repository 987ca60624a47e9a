#include "selection/URecordHead.h"

#include "records/UJobCheckSettings.h"
#include "records/URecord.h"
#include "selection/USelectionState.h"

namespace zelt {

void PutRecordHead(TRecord& r, bool selectMode, const TSelectionState& state, const CalcInput& in) {
    r.Set(QStringLiteral("SoftName"), QLatin1String(kRecordSoftName));
    r.Set(QStringLiteral("OperateType"),
          selectMode ? QStringLiteral("otSelect") : QStringLiteral("otCalc"));
    r.Set(QStringLiteral("EJ_Type"), state.EJ_Type);
    r.Set(QStringLiteral("EJ_Valve_V2"), state.EJ_Valve_V2);
    r.SetFloat(QStringLiteral("Tube_QMax"), state.Tube_QMax);
    r.SetFloat(QStringLiteral("VA_Gongying_BiJiaoVaule"), state.VA_Gongying_BiJiaoVaule);
    r.SetFloat(QStringLiteral("VA_Pohuai_BiJiaoVaule"), state.VA_Pohuai_BiJiaoVaule);
    r.SetFloat(QStringLiteral("VA_Jieliu_BiJiaoVaule"), state.VA_Jieliu_BiJiaoVaule);
    PutCalcInput(r, in);
    WriteJobCheckSettings(r, state.JobChecks);
}

}  // namespace zelt
