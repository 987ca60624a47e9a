#pragma once
// The valve page: for each valve the circuit has, the series that reach the sonic conductance
// the valve must pass; the model (the smallest adequate valve of the series) is resolved when
// the result is shown.

#include "selection/USelectionContext.h"

namespace zelt {

struct TValveSeries {
    bool Ok = false;
    QString MessageKey;  // "MSG0076" … "MSG0079" when not Ok
    // The four grids, in page order; a valve the circuit does not have stays empty.
    TGridFill Supply, Break, Switch, Throttle;
};
// Empties the four series fields, sets the requirements and fills the series of every valve
// of the circuit.
TValveSeries SelectValveSeries(TSelectionContext& x);

// The page's panels: heights of supply, break, switch and throttle panel, and the panel (0..3)
// that takes the rest of the page; -1 for a circuit without separate valves.
struct TValvePageLayout {
    int Heights[4] = {0, 0, 0, 0};
    int Fill = -1;
};
TValvePageLayout ValvePageLayout(const QString& circuitNum);

// The valve models shown with the result: each valve whose series is chosen gets the first
// adequate model; its ID goes to the valve's CalcInput field. Empty names where there is none.
struct TValveModels {
    QString Supply, Break, Switch, Throttle;
};
TValveModels ResolveValveModels(TSelectionContext& x);

}  // namespace zelt
