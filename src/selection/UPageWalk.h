#pragma once
// The selection pages without a window: from the circuit page's Next to the result, each page
// filled and left with the rules its buttons run in the window. On every page the walk asks
// which rows to take: a run as a user clicks it takes one, the design-space exploration takes
// every one and so walks each combination the pages offer.

#include "selection/UHandOff.h"
#include "selection/USelectionContext.h"

#include <QVector>

#include <functional>
#include <string>

namespace zelt {

// The pages a walk reports on, by the names of the wizard's pages.
enum class TWalkStep { PT, Tube, EJ, VA, Result };
const char* WalkStepName(TWalkStep step);  // "PT", "Tube", "EJ", "VA", "Result"

// A type and standard supply pressure of the ejector page: RbBiaoZhun or RbDaLiuLiang, and the
// checked pressure button (-1: none is checked).
struct TEjectorChoice {
    bool StandardFlow = true;
    int Pressure = -1;
};

class TPageWalk {
public:
    explicit TPageWalk(TSelectionContext& x) : X(x) {}
    virtual ~TPageWalk() = default;

    // The circuit page's Next and every page after it. The circuit, the conditions and the
    // page choices (buffer, selection form, ejector options) are in the context already.
    void Run();

    // Key of the stop for a page that stays without a warning of its own (the circuit has no
    // ejector at all in the region).
    static constexpr const char* kNoCircuitEjector = "MSGNOCIRCUITEJECTOR";

protected:
    // Rows to take, in the order to take them. A grid the page leaves empty is walked once
    // with the choice the window would keep (nothing is asked).
    virtual QVector<int> PadSeriesRows(const TGridFill& fill) = 0;
    // Model grid rows (from 1, row 0 is the heading).
    virtual QVector<int> PadModelRows(const TGridFill& fill) = 0;
    virtual QVector<int> TubeSeriesRows(const TGridFill& fill) = 0;
    // The flow types the ejector series list is filled with (the type checked when the tube
    // page's Next runs).
    virtual QVector<bool> EjectorListings() = 0;
    // Series rows of one listing (ejectors or vacuum units); `taken` holds the series earlier
    // listings took already. When no listing gives a row, the page stops with the warning of
    // an empty choice ("MSGNOEJECTOR", for vacuum units "MSG008").
    virtual QVector<int> EjectorSeriesRows(const TGridFill& fill, const QStringList& taken) = 0;
    // The type and pressure choices, given what the series offers (X.State.Ejector after the
    // page updated its options).
    virtual QVector<TEjectorChoice> EjectorChoices(const TEjectorOptions& offered) = 0;
    // Rows of a valve grid: 0 supply, 1 break, 2 switch, 3 throttle.
    virtual QVector<int> ValveSeriesRows(int valve, const TGridFill& fill) = 0;

    // A page went on; the context holds what it chose.
    virtual void Step(TWalkStep step) { (void)step; }
    // A page stayed, with the message key it shows (or the key of a silent stay).
    virtual void Stopped(TWalkStep step, const QString& key) = 0;
    // The calculation ran on the chosen devices.
    virtual void Finished(const TSelectionList& list, const TCalcResult& result) = 0;
    // True from the moment the ejector page took "use two or more" in the current path.
    bool SeveralEjectors() const { return FSeveral; }

    // One row: `row` when the grid has it, else row 0; an empty grid keeps what it had (-1).
    static QVector<int> OneRow(const TGridFill& fill, int row);
    // Every row of the grid; an empty grid keeps what it had (-1).
    static QVector<int> AllRows(const TGridFill& fill);

    TSelectionContext& X;

private:
    // Each row in turn from the same state: its key into the series field (-1 keeps the
    // field), then what follows the choice.
    void EachRow(const TGridFill& fill, const QVector<int>& rows, std::string CalcInput::*series,
                 const std::function<void(int)>& next);
    void PadPage();
    void TubePage();
    void EjectorPage();
    void VacuumUnitPage();
    void ValvePage();
    void Result(bool valves = false);

    bool FSeveral = false;
};

}  // namespace zelt
