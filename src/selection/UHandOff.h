#pragma once
// The end of every job: the calculation input from the pages (or the device fields), the
// calculation itself, and the list of chosen models the result page shows.

#include "calc/UCalcAdvice.h"
#include "calc/UPhysicalModel.h"
#include "selection/USelectionContext.h"

#include <array>
#include <functional>
#include <vector>

namespace zelt {

// Fills the numeric fields of CalcInput. Selection mode: the pages' values (Se and V as the
// tube page left them). Calculation mode: the device fields, with the tube by model and length
// or by volume and conductance, and the picker's standard supply pressure.
void BuildCalcInput(TSelectionContext& x, bool selectMode, double pickerPressure);

// The seven results of CalcOutput, in the calculation's order.
inline constexpr std::array<double CalcOutput::*, 7> kCalcResults = {
    &CalcOutput::MaxVacuum,       &CalcOutput::UsedVacuum,   &CalcOutput::AirConsumption,
    &CalcOutput::SafetyFactor,    &CalcOutput::ResponseTime, &CalcOutput::BreakTime,
    &CalcOutput::RequiredPumpFlow};
using TComputedResults = std::array<bool, 7>;  // by kCalcResults

// Runs a calculation step, noting which results it wrote; a result the run does not reach
// keeps the value it had.
int RunNotingResults(CalcOutput& output, TComputedResults& computed,
                     const std::function<int()>& step);

// One run of the calculation on CalcInput into the context's output, chart and trace.
struct TCalcResult {
    int Code = 0;
    CalcMissingRow MissingRow;    // the catalogue row the run stopped at (code 6)
    QString Problem;              // why the run refused its input (code 4)
    TComputedResults Computed{};  // the results the run wrote
    bool Ok() const { return Code == CalcCodeOK; }
};
TCalcResult RunCalculation(TSelectionContext& x, bool onlyResponseTime, bool drawFullCurve);

// The first result of a job: no use vacuum (−1); the axes and the full curve are drawn anew.
TCalcResult RunFirstResult(TSelectionContext& x);
// The result at a use vacuum (its magnitude, kPa): the full curve and the axes stay as the
// first result drew them.
TCalcResult RunAtUseVacuum(TSelectionContext& x, double useVacuum);

// The physical model on the context's input with the job's physical inputs, at a use vacuum (its
// magnitude, kPa; negative: 95 % of the model's own maximum), as zelt-calc --model runs it. The
// model's input as it saw it in `model`; the result's code says how it went.
void RunPhysical(TSelectionContext& x, double useVacuum, PhysicalInput& model,
                 PhysicalResult& result);

// The ejector's standard supply pressure (MPa), 0 when there is none.
double EjectorStandardPressure(TSelectionContext& x);
// The advice under a result: the safety factor against the attitude, the supply valve against
// the ejector's nozzle.
std::vector<CalcAdvice> ResultAdvice(TSelectionContext& x, bool selectMode, int attitude,
                                     double safetyFactor);

// Calculation mode: every device field the circuit enables must name a model. False when one
// is empty; `names` in device-kind order 1..7 (pad, tube, ejector, supply, switch, break,
// throttle).
bool DeviceNamesComplete(const QString& circuitNum, bool tubeByLength,
                         const std::array<QString, 7>& names);

// The result page's list of chosen devices: a model text and a count per row.
enum TSelectionRow { srPad, srTube, srEjector, srSupply, srSwitch, srThrottle, srBreak };
struct TSelectionList {
    std::array<QString, 7> Model;
    std::array<QString, 7> Count;
};
// The names the result list shows for the chosen pad, tube and ejector (the ejector's model
// without break valve for that circuit); empty where none is chosen or the catalogue has none.
QString PadModelName(TSelectionContext& x);
QString TubeModelName(TSelectionContext& x);
QString EjectorModelName(TSelectionContext& x);

// Selection mode resolves every device from the catalogue (the valve models into CalcInput);
// calculation mode takes the names the picker gave and the device fields' counts.
TSelectionList FillSelectionList(TSelectionContext& x, bool selectMode);

}  // namespace zelt
