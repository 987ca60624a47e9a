#pragma once
// The ejector page: which ejectors of the circuit can reach the required vacuum, their series,
// the type and pressure they are offered in, and the smallest nozzle that delivers the tube
// step's flow (or the largest ejector in the number needed). For vacuum units: the first unit,
// in order of supply conductance, that meets the response time.

#include "selection/USelectionContext.h"

#include <memory>

namespace zelt {

enum class TFeasibility { Found, None, NoEjectors };

// Keeps the ejectors of the circuit that reach RequiredVacuum against the pads' leakage in
// FeasibleEjectorFilter and the FeasibleEjectors data set.
TFeasibility FeasibilityCheck(TSelectionContext& x);
// The series grid: feasible ejectors of the flow type checked, or the vacuum unit series.
TGridFill FillEjectorSeries(TSelectionContext& x);
// The pressures and flow types the series' feasible ejectors are offered in.
void UpdateEjectorOptions(TSelectionContext& x, const QString& series);
// The same rule over any rows of M_EJ (the picker's models): the pressures and flow types
// offered, of one series when `series` is given.
void EjectorOptionsFromRows(TDataSet& rows, const QString* series, TEjectorOptions& options);
// The same for every series of the rows, read in one pass: what UpdateEjectorOptions gives for
// each series of the feasible ejectors, without walking all of them for each.
class TEjectorOffers {
public:
    TEjectorOffers();
    explicit TEjectorOffers(TDataSet& rows);
    ~TEjectorOffers();
    TEjectorOffers(const TEjectorOffers&) = delete;
    TEjectorOffers& operator=(const TEjectorOffers&) = delete;

    // As EjectorOptionsFromRows(rows, &series, options).
    void Apply(const QString& series, TEjectorOptions& options) const;

private:
    struct TData;
    std::unique_ptr<TData> FData;
};

// Next for ejectors: the smallest nozzle that delivers Tube_QMax (EJ_ID, NozzleDiameter,
// EJ_n 1), or none (the page then asks whether to use several).
enum class TEjectorPick { Chosen, NeedsSeveral, NoFilter };
TEjectorPick PickEjector(TSelectionContext& x);
// "Use two or more": the largest ejector of the series and how many of it. False when the
// series has none usable; nothing is changed then.
bool PickSeveralEjectors(TSelectionContext& x);
// The smallest count k ≥ 1 with k · maxFlow ≥ flow; 0 when the flow is not positive.
int EjectorCountFor(double maxFlow, double flow);
// Where the ejector step goes once an ejector is chosen: the result (built-in valves) or the
// valve page (separate valves, once its series are prepared).
int PageAfterEjector(int systemCat);

// Back from the ejector page: to the tube page unless the feasible ejectors are gone.
bool EjectorBack(TSelectionContext& x);

// Next for vacuum units: each unit of the series in ascending supply conductance is run through
// the calculation (response time only) until one is faster than the response time wanted.
struct TUnitPick {
    bool Chosen = false;
    int Code = 0;        // the calculation's code when it stopped the search (2 or 3)
    QString MessageKey;  // "QLError1", "QLError2" or "MSG008" when nothing was chosen
};
TUnitPick PickVacuumUnit(TSelectionContext& x);

}  // namespace zelt
