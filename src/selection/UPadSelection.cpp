/*
 * Runs the pad page's rules on a TSelectionContext. FillPadSeries fills State.PTSeriesList, and
 * FillPadModels lists models only for a series in that list. FillPadModels in turn fills
 * State.PTModelList, which PadNext indexes to take the chosen pad. In the automatic form both
 * fills first compute the pad area needed, which stores State.SpecifiedVacuum for PadNext to use
 * as the required vacuum. State.Restoring stops both fills from choosing a row.
 */
#include "selection/UPadSelection.h"

#include "calc/UCalcFormula.h"
#include "catalogue/UDMComm.h"
#include "selection/UEjectorSelection.h"
#include "selection/USelectionSql.h"

#include <cmath>

namespace zelt {

namespace {

// The same gravity value feeds both the area formula and the vacuum formula, so their results stay
// consistent.
constexpr double kGravity = 9.8;

// The count is read as a number from the text of control "Btnxipanshuliang". PadNext truncates it
// to an int.
double PadCountOf(const TSelectionContext& x) {
    return x.TextNumber(QStringLiteral("Btnxipanshuliang"));
}

}  // namespace

double CalcPadAreaNeeded(TSelectionContext& x) {
    // The magnitude is taken, so a vacuum entered as -60 counts as 60. PadNext later reads the
    // stored value in the automatic form.
    x.State.SpecifiedVacuum = std::fabs(x.CurNum(QStringLiteral("BtnZhenKongYaLi")));
    return CalcRequiredPadArea(PadCountOf(x), x.TextNumber(QStringLiteral("BtnAnquanlv")),
                               x.State.SpecifiedVacuum, kGravity,
                               x.CurNum(QStringLiteral("Btngongjianzhiliang")));
}

TGridFill FillPadSeries(TSelectionContext& x) {
    TGridFill fill;
    const bool automatic = x.State.AutoSelect;
    // Only the automatic form filters by area. The specified form passes 0 along with
    // automatic=false.
    const double S = automatic ? CalcPadAreaNeeded(x) : 0.0;
    TDataSet ds;
    if (!x.Fetch(sql::PadSeries(x.R(), automatic, S), ds)) {
        // On failure the earlier PTSeriesList is kept, because it is cleared only after a
        // successful fetch.
        fill.Failed = true;
        return fill;
    }
    x.State.PTSeriesList.clear();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString series = ds.FieldByName(QStringLiteral("SERIESID")).AsString();
        fill.Cells << SeriesDisplayName(x.Lan, ds.FieldByName(QStringLiteral("ID")).AsString(),
                                        ds.FieldByName(QStringLiteral("SERIES_NAME")).AsString());
        fill.Keys << series;
        x.State.PTSeriesList << series;
    }
    if (fill.Keys.isEmpty() || x.State.Restoring) return fill;
    const QString current = QString::fromStdString(x.Input.PT_Series_ID);
    // lastIndexOf means that a key listed twice selects its last row.
    fill.Select = int(fill.Keys.lastIndexOf(current));
    if (fill.Select < 0) {
        fill.Select = 0;
        // Falling back to row 0 also writes that row's key into the input, so later pages see the
        // series that is shown as selected.
        x.Input.PT_Series_ID = fill.Keys.first().toStdString();
    }
    return fill;
}

TGridFill FillPadModels(TSelectionContext& x, const QString& series) {
    TGridFill fill;
    // Only a series the page lists for the region has models to offer: the series of a record
    // or of an earlier pass is not one when the list is empty or lacks it.
    if (!x.State.PTSeriesList.contains(series)) {
        // Clearing the list makes PadNext warn MSGNOPADMODEL instead of taking a model left from
        // another series.
        x.State.PTModelList.clear();
        return fill;
    }
    const bool automatic = x.State.AutoSelect;
    const double S = automatic ? CalcPadAreaNeeded(x) : 0.0;
    TDataSet ds;
    if (!x.Fetch(sql::PadModels(series, x.State.Buffer, x.R(), automatic, S), ds)) {
        fill.Failed = true;
        return fill;
    }
    x.State.PTModelList.clear();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        fill.Cells << ds.FieldByName(QStringLiteral("M_NAME")).AsString();
        fill.Cells2 << ds.FieldByName(QStringLiteral("PAD_S")).AsString();
        fill.Keys << ds.FieldByName(QStringLiteral("ID")).AsString();
        x.State.PTModelList << fill.Keys.last();
        if (automatic) break;  // the smallest pad of at least the area needed
    }
    // Select is 1 because model grid row 0 is the heading, so grid row 1 shows Keys[0].
    if (!fill.Keys.isEmpty() && !x.State.Restoring) fill.Select = 1;
    return fill;
}

TStepResult PadNext(TSelectionContext& x, int modelRow) {
    TSelectionState& s = x.State;
    const bool automatic = s.AutoSelect;
    // A series without a model of the kind asked for leaves nothing to go on with.
    if (s.PTModelList.isEmpty()) return TStepResult::Warn(QStringLiteral("MSGNOPADMODEL"));
    // The automatic list holds one model, so entry 0 is used. In the specified form grid row 1
    // maps to entry 0, and the heading row 0 gives -1, which warns.
    const int entry = automatic ? 0 : modelRow - 1;
    if (entry < 0 || entry >= s.PTModelList.size())
        return TStepResult::Warn(QStringLiteral("MSGNOPADMODEL"));

    s.WorkMass = x.CurNum(QStringLiteral("Btngongjianzhiliang"));
    const double SF = x.TextNumber(QStringLiteral("BtnAnquanlv"));
    s.PadCount = int(PadCountOf(x));
    x.Input.PT_ID = s.PTModelList[entry].toStdString();
    // The area is reset first so that a model missing from the catalogue gives 0 rather than the
    // area of an earlier pass.
    s.PadArea = 0;
    TDataSet ds;
    if (x.Fetch(sql::PadArea(s.PTModelList[entry]), ds) && !ds.IsEmpty()) {
        ds.First();
        s.PadArea = ds.FieldByName(QStringLiteral("PAD_S")).AsFloat();
    }
    // In the automatic form the pad was chosen for the specified vacuum, so that value is
    // required. In the specified form the vacuum is computed from the chosen pad's area.
    s.RequiredVacuum = automatic
                           ? s.SpecifiedVacuum
                           : CalcRequiredVacuum(s.PadCount, SF, s.PadArea, kGravity, s.WorkMass);

    // System_Cat 1 or 2 checks the feasible ejectors, and 3 or 4 compares the pump vacuum. Any
    // other value goes straight to the tube page.
    const int cat = x.Input.System_Cat;
    if (cat == 1 || cat == 2) {
        switch (FeasibilityCheck(x)) {
            case TFeasibility::Found:
                break;
            case TFeasibility::None:
                return TStepResult::Warn(automatic ? QStringLiteral("MSG002")
                                                   : QStringLiteral("MSG001"));
            case TFeasibility::NoEjectors:
                // A silent stay: TPageWalk reports it with kNoCircuitEjector because MessageKey is
                // empty.
                return TStepResult::Stay();
        }
    } else if (cat == 3 || cat == 4) {
        // The test is "at least": a pump of −80 kPa serves a required vacuum of 80 kPa.
        if (!(std::fabs(x.CurNum(QStringLiteral("BtnZhenKongPengYaLi"))) >= s.RequiredVacuum))
            return TStepResult::Warn(automatic ? QStringLiteral("MSG004")
                                               : QStringLiteral("MSG003"));
    }
    return TStepResult::To(pgTube);
}

}  // namespace zelt
