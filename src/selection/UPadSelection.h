#pragma once
// The pad page: the series that can carry the workpiece, their models, and the step to the tube
// page with the vacuum the system must reach.

#include "selection/USelectionContext.h"

namespace zelt {

// The pad area each pad needs at the entered required vacuum (mm²); sets SpecifiedVacuum.
double CalcPadAreaNeeded(TSelectionContext& x);
// The series grid: series offered in the region that have a pad (of the area needed, in the
// automatic form). Unless restoring, selects the row of PT_Series_ID (else row 0 and makes that
// PT_Series_ID).
TGridFill FillPadSeries(TSelectionContext& x);
// The models of a series (model grid rows from 1; Select is the grid row): all of the buffer
// kind in the specified form, the smallest adequate one in the automatic form.
TGridFill FillPadModels(TSelectionContext& x, const QString& series);
// Next: the pad chosen on grid row `modelRow`, the vacuum required, checked against the
// vacuum source; on to the tube page (which the caller fills).
TStepResult PadNext(TSelectionContext& x, int modelRow);

}  // namespace zelt
