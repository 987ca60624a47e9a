/*
 * Fills the tube series grid for the region and then picks a tube from the chosen series whose
 * effective area can carry the required suction flow. FillTubeSeries rebuilds the state's
 * TubeSeriesList and, unless a session is being restored, writes the first series into
 * Tube_Series_ID. SelectTube reads that ID, walks the model rows in the statement's order and
 * stores the tube ID, volume, effective area and flow of the first row that passes. TubeNext runs
 * SelectTube and then chooses the next page from the system kind.
 */
#include "selection/UTubeSelection.h"

#include "calc/UCalcFormula.h"
#include "catalogue/UDMComm.h"
#include "selection/USelectionSql.h"

namespace zelt {

TGridFill FillTubeSeries(TSelectionContext& x) {
    TGridFill fill;
    TDataSet ds;
    // A failed statement marks the fill as failed and leaves TubeSeriesList as it was.
    if (!x.Fetch(sql::TubeSeries(x.R()), ds)) {
        fill.Failed = true;
        return fill;
    }
    x.State.TubeSeriesList.clear();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString series = ds.FieldByName(QStringLiteral("SERIESID")).AsString();
        fill.Cells << SeriesDisplayName(x.Lan, ds.FieldByName(QStringLiteral("ID")).AsString(),
                                        ds.FieldByName(QStringLiteral("SERIES_NAME")).AsString());
        fill.Keys << series;
        x.State.TubeSeriesList << series;
    }
    // An empty result, or a restore, leaves Tube_Series_ID and the grid selection untouched.
    if (fill.Keys.isEmpty() || x.State.Restoring) return fill;
    fill.Select = 0;
    x.Input.Tube_Series_ID = fill.Keys.first().toStdString();
    return fill;
}

bool SelectTube(TSelectionContext& x) {
    TDataSet ds;
    if (!x.Fetch(sql::TubeModels(QString::fromStdString(x.Input.Tube_Series_ID), x.R()), ds))
        return false;
    const double L = x.CurNum(QStringLiteral("BtnTubeLength"));
    const double q = x.CurNum(QStringLiteral("Btngongjianxielouliang"));
    const double T = x.CurNum(QStringLiteral("Btnyingdashijian"));
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const double d = ds.FieldByName(QStringLiteral("DIAMETER_IN")).AsFloat();
        x.State.PadCount = int(x.TextNumber(QStringLiteral("Btnxipanshuliang")));
        x.Input.V = CalcTubeVolume(d, L);
        // The required flow depends on the volume, and the volume depends on this row's diameter,
        // so Q is computed again for each row.
        const double Q = CalcRequiredFlow(q, x.State.PadCount, T, x.Input.V);
        x.Input.Se = CalcTubeEffectiveArea(d, L);
        // For example, an area Se of 10 mm² carries 120 L/min, which covers a Q of 100 but not
        // 130. When no row passes, V and Se keep the last row's values and Tube_ID is not set.
        if (kTubeFlowPerArea * x.Input.Se >= Q) {
            x.Input.Tube_ID = ds.FieldByName(QStringLiteral("ID")).AsString().toStdString();
            x.State.Tube_QMax = Q;
            return true;
        }
    }
    return false;
}

TStepResult TubeNext(TSelectionContext& x) {
    if (!SelectTube(x)) return TStepResult::Warn(QStringLiteral("MSG005"));
    // Kinds 1 to 3 go to the ejector page, kind 4 goes to the valve page, and any other kind
    // stays.
    switch (x.Input.System_Cat) {
        case 1:
        case 2:
        case 3:
            return TStepResult::To(pgEJ);
        case 4:
            return TStepResult::To(pgVa);  // once the valve series are prepared
        default:
            return TStepResult::Stay();
    }
}

}  // namespace zelt
