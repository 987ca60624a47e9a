#pragma once
// The tube page: the tube series of the region, and the thinnest tube of the chosen series that
// carries the suction flow the response time asks for.

#include "selection/USelectionContext.h"

namespace zelt {

// Capacity of a tube per mm² of effective area, L/min: the rule's fixed constant.
inline constexpr double kTubeFlowPerArea = 12.0;

TGridFill FillTubeSeries(TSelectionContext& x);
// Sets Tube_ID, Tube_QMax and CalcInput.V and Se; false when no tube of the series serves
// (or the statement failed).
bool SelectTube(TSelectionContext& x);
// Next: the tube, then the page the system kind goes on with: the ejector or vacuum unit page,
// or (pump circuits) the valve page once its series are prepared (SelectValveSeries).
TStepResult TubeNext(TSelectionContext& x);

}  // namespace zelt
