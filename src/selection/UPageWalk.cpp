/*
 * Walks the selection pages without a window as a depth-first recursion: pad, tube, then ejector,
 * vacuum unit or valves, down to a result. A page's Save snapshot of State and Input is restored
 * before each row or choice is taken. That way every sibling branch starts from the same point,
 * whatever deeper pages changed. Subclasses pick the rows through the pure virtual methods and
 * hear of each outcome through Step, Stopped and Finished. FSeveral follows the ejector page's
 * "use two or more" for the current path.
 */
#include "selection/UPageWalk.h"

#include "selection/UEjectorSelection.h"
#include "selection/UPadSelection.h"
#include "selection/UTubeSelection.h"
#include "selection/UValveSelection.h"
#include "selection/UWizardTables.h"

#include <array>
#include <functional>
#include <memory>

namespace zelt {

namespace {

// What a page changes, kept before a choice so that the next choice starts where it did.
struct TSaved {
    // Both members are copied by value, so a restore undoes every change a branch made to the
    // context.
    TSelectionState State;
    CalcInput Input;
};

TSaved Save(const TSelectionContext& x) {
    return {x.State, x.Input};
}

void Restore(TSelectionContext& x, const TSaved& saved) {
    x.State = saved.State;
    x.Input = saved.Input;
}

}  // namespace

const char* WalkStepName(TWalkStep step) {
    switch (step) {
        case TWalkStep::PT:
            return "PT";
        case TWalkStep::Tube:
            return "Tube";
        case TWalkStep::EJ:
            return "EJ";
        case TWalkStep::VA:
            return "VA";
        case TWalkStep::Result:
            return "Result";
    }
    // This is reached only by a value outside the enum's named members.
    return "";
}

void TPageWalk::Run() {
    FSeveral = false;
    PadPage();
}

void TPageWalk::EachRow(const TGridFill& fill, const QVector<int>& rows,
                        std::string CalcInput::*series, const std::function<void(int)>& next) {
    // The snapshot is taken after the page was filled. Each row restores it, so changes made
    // inside the previous row's subtree vanish.
    const TSaved listed = Save(X);
    for (int row : rows) {
        Restore(X, listed);
        // Row -1 keeps whatever the series field already held.
        if (row >= 0) X.Input.*series = fill.Keys[row].toStdString();
        next(row);
    }
}

void TPageWalk::PadPage() {
    const TGridFill series = FillPadSeries(X);
    // The lambda ignores its row argument because EachRow has already written the series key into
    // Input.
    EachRow(series, PadSeriesRows(series), &CalcInput::PT_Series_ID, [this](int) {
        const TGridFill models = FillPadModels(X, QString::fromStdString(X.Input.PT_Series_ID));
        // A second snapshot after the models are filled lets each model row restart with the same
        // PTModelList.
        const TSaved filled = Save(X);
        for (int modelRow : PadModelRows(models)) {
            Restore(X, filled);
            const TStepResult next = PadNext(X, modelRow);
            if (!next.Go()) {
                // An empty key comes from PadNext's silent stay, which happens when the circuit
                // has no feasible ejector.
                Stopped(TWalkStep::PT, next.MessageKey.isEmpty() ? QLatin1String(kNoCircuitEjector)
                                                                 : next.MessageKey);
                continue;
            }
            Step(TWalkStep::PT);
            TubePage();
        }
    });
}

void TPageWalk::TubePage() {
    const TGridFill series = FillTubeSeries(X);
    EachRow(series, TubeSeriesRows(series), &CalcInput::Tube_Series_ID, [this](int) {
        const TStepResult next = TubeNext(X);
        if (!next.Go()) {
            Stopped(TWalkStep::Tube, next.MessageKey);
            return;
        }
        Step(TWalkStep::Tube);
        // A tube step toward pgVa goes to the valves. Otherwise System_Cat 3 goes to vacuum units
        // and any other category to ejectors.
        if (next.Page == pgVa)
            ValvePage();
        else if (X.Input.System_Cat == 3)
            VacuumUnitPage();
        else
            EjectorPage();
    });
}

void TPageWalk::EjectorPage() {
    // What each series offers, read once from the feasible ejectors for all the series walked
    // (or kept with them by the check).
    if (!X.State.FeasibleOffers) {
        TDataSet rows = X.State.FeasibleEjectors;  // a copy of its own: the rows' cursor stays
        X.State.FeasibleOffers = std::make_shared<const TEjectorOffers>(rows);
    }
    // The local shared_ptr keeps the offers alive even when a Restore replaces
    // X.State.FeasibleOffers with another pointer.
    const std::shared_ptr<const TEjectorOffers> kept = X.State.FeasibleOffers;
    const TEjectorOffers& offers = *kept;
    const TSaved arrived = Save(X);
    QStringList taken;
    // This records whether any listing produced a row, so the empty-choice warning comes once
    // after all listings.
    bool walked = false;
    for (bool standardFlow : EjectorListings()) {
        Restore(X, arrived);
        // The list holds the series whose feasible ejectors have the type checked on arrival.
        X.State.Ejector.StandardFlow = standardFlow;
        const TGridFill series = FillEjectorSeries(X);
        // taken lets the subclass skip series already walked under an earlier flow type.
        EachRow(series, EjectorSeriesRows(series, taken), &CalcInput::EJ_Series_ID, [&](int row) {
            walked = true;
            if (row >= 0) taken << series.Keys[row];
            offers.Apply(QString::fromStdString(X.Input.EJ_Series_ID), X.State.Ejector);
            const TSaved offered = Save(X);
            // The loop runs over the snapshot's options, which stay fixed while X.State.Ejector is
            // overwritten for each choice.
            for (const TEjectorChoice& choice : EjectorChoices(offered.State.Ejector)) {
                Restore(X, offered);
                X.State.Ejector.StandardFlow = choice.StandardFlow;
                X.State.Ejector.Pressure = choice.Pressure;
                // Resetting the flag per choice makes SeveralEjectors describe only the current
                // path.
                FSeveral = false;
                switch (PickEjector(X)) {
                    case TEjectorPick::Chosen:
                        break;
                    case TEjectorPick::NoFilter:
                        Stopped(TWalkStep::EJ, QStringLiteral("MSGNOEJECTOR"));
                        // This continue leaves the switch and moves on to the next choice.
                        continue;
                    case TEjectorPick::NeedsSeveral:
                        // Without a window the answer is always "use two or more".
                        if (!PickSeveralEjectors(X)) {
                            Stopped(TWalkStep::EJ, QStringLiteral("MSGNOEJECTOR"));
                            continue;
                        }
                        FSeveral = true;
                        break;
                }
                Step(TWalkStep::EJ);
                if (PageAfterEjector(X.Input.System_Cat) == pgResult)
                    Result();
                else
                    ValvePage();
            }
        });
    }
    // The flag is cleared so that it does not outlast the ejector page.
    FSeveral = false;
    if (!walked) Stopped(TWalkStep::EJ, QStringLiteral("MSGNOEJECTOR"));
}

void TPageWalk::VacuumUnitPage() {
    const TGridFill series = FillEjectorSeries(X);
    const QVector<int> rows = EjectorSeriesRows(series, {});
    // With no rows, the EachRow call below does nothing, so this warning is the only outcome.
    if (rows.isEmpty()) Stopped(TWalkStep::EJ, QStringLiteral("MSG008"));
    EachRow(series, rows, &CalcInput::EJ_Series_ID, [this](int) {
        const TUnitPick pick = PickVacuumUnit(X);
        if (!pick.Chosen) {
            Stopped(TWalkStep::EJ, pick.MessageKey);
            return;
        }
        Step(TWalkStep::EJ);
        Result();
    });
}

void TPageWalk::ValvePage() {
    const TValveSeries prepared = SelectValveSeries(X);
    if (!prepared.Ok) {
        Stopped(TWalkStep::VA, prepared.MessageKey);
        return;
    }
    const std::array<const TGridFill*, 4> grids = {&prepared.Supply, &prepared.Break,
                                                   &prepared.Switch, &prepared.Throttle};
    const std::array<std::string CalcInput::*, 4> fields = {
        &CalcInput::SupplyValve_Series_ID, &CalcInput::BreakValve_Series_ID,
        &CalcInput::SwitchingValve_Series_ID, &CalcInput::ThrottleValve_Series_ID};
    std::array<QVector<int>, 4> rows;
    for (int v = 0; v < 4; ++v) rows[v] = ValveSeriesRows(v, *grids[v]);
    // This snapshot is taken once for all the valve combinations.
    const TSaved listed = Save(X);
    // Every valve's rows against every other's: one result each.
    std::function<void(int)> choose = [&](int v) {
        // All four valves are chosen. Result(true) also reports the VA step.
        if (v == 4) {
            Result(true);
            return;
        }
        for (int row : rows[v]) {
            // Only the first valve restores the snapshot. The inner valves overwrite just their
            // own field for each of their rows.
            if (v == 0) Restore(X, listed);
            if (row >= 0) X.Input.*fields[v] = grids[v]->Keys[row].toStdString();
            choose(v + 1);
        }
    };
    choose(0);
}

void TPageWalk::Result(bool valves) {
    // The selection list is filled before the VA step is reported and before the calculation input
    // is built.
    const TSelectionList list = FillSelectionList(X, true);
    if (valves) Step(TWalkStep::VA);
    BuildCalcInput(X, true, 0.0);
    Finished(list, RunFirstResult(X));
}

QVector<int> TPageWalk::OneRow(const TGridFill& fill, int row) {
    // An empty grid yields a single -1, so EachRow runs once and keeps the field as it is.
    if (fill.Keys.isEmpty()) return {-1};
    // A row outside the grid falls back to 0: for example, row 5 in a three-row grid gives 0.
    return {row >= 0 && row < fill.Keys.size() ? row : 0};
}

QVector<int> TPageWalk::AllRows(const TGridFill& fill) {
    if (fill.Keys.isEmpty()) return {-1};
    QVector<int> rows;
    for (int i = 0; i < fill.Keys.size(); ++i) rows << i;
    return rows;
}

}  // namespace zelt
