/*
 * Fills the series and model grids of a picker for one device kind. Switch valves are first
 * filtered in code: SwitchValveFits checks each catalogue row's USE and Port against the circuit
 * number. The statement is then built from the series or IDs that pass. Other kinds get their
 * statement from the kind, system category, ejector type and region, with optional flow and
 * pressure conditions. Each grid selects the row of the requested series or model, or row 0.
 */
#include "selection/UPicker.h"

#include "calc/UCircuit.h"
#include "catalogue/UDMComm.h"
#include "catalogue/USql.h"
#include "selection/USelectionSql.h"

namespace zelt {

namespace {

// This reads the current row, so callers must position the cursor before calling it.
bool Fits(const TDataSet& ds, const TPickerRequest& r) {
    return SwitchValveFits(ds.FieldByName(QStringLiteral("USE")).AsInteger(),
                           ds.FieldByName(QStringLiteral("Port")).AsInteger(),
                           r.CircuitNum.toStdString());
}

}  // namespace

QString PickerNameColumn(const TPickerRequest& r) {
    // Only an ejector on circuit "2" shows the M_Name1 column. Every other case shows M_Name.
    return r.DeviceKind == dkEjector && r.CircuitNum == QLatin1String("2")
               ? QStringLiteral("M_Name1")
               : QStringLiteral("M_Name");
}

TGridFill PickerSeries(TDMComm& dm, const TPickerRequest& r, const TXMLLan* lan) {
    TGridFill fill;
    QString statement;
    if (r.DeviceKind == dkSwitchValve) {
        TDataSet valves;
        QStringList series;
        if (dm.FetchDataPacket(sql::ValvesOfRegion(r.R), valves))
            for (valves.First(); !valves.Eof(); valves.Next()) {
                const QString s = valves.FieldByName(QStringLiteral("SERIESID")).AsString();
                // Duplicate series are skipped, and the first-seen order is kept.
                if (Fits(valves, r) && !series.contains(s)) series << s;
            }
        // No fitting valve gives an empty fill that is not marked Failed. Failed means only that a
        // statement could not run.
        if (series.isEmpty()) return fill;
        statement = sql::PickerSwitchSeries(series);
    } else {
        statement = sql::PickerSeries(r.DeviceKind, r.System_Cat, r.EJ_Type, r.EJ_Valve_V2, r.R);
    }
    TDataSet ds;
    if (!dm.FetchDataPacket(statement, ds)) {
        fill.Failed = true;
        return fill;
    }
    for (ds.First(); !ds.Eof(); ds.Next()) {
        fill.Cells << SeriesDisplayName(lan, ds.FieldByName(QStringLiteral("ID")).AsString(),
                                        ds.FieldByName(QStringLiteral("SERIES_NAME")).AsString());
        fill.Keys << ds.FieldByName(QStringLiteral("SERIESID")).AsString();
    }
    // Series grid rows count from 0. A requested series that is not listed falls back to row 0.
    if (!fill.Keys.isEmpty()) fill.Select = qMax(0, int(fill.Keys.lastIndexOf(r.Series)));
    return fill;
}

QString PickerFlowFilter(const TEjectorOptions& o) {
    // StandardFlow true filters on 'S', false on 'L'.
    return o.StandardFlow ? QStringLiteral(" AND Flow_Type='S'")
                          : QStringLiteral(" AND Flow_Type='L'");
}

QString PickerPressureFilter(const TEjectorOptions& o) {
    // The number comes from StandardSupplyPressure of the options, written through SqlNumber.
    return QStringLiteral(" AND Stand_Pressure=") + SqlNumber(StandardSupplyPressure(o));
}

TPickerModels PickerModels(TDMComm& dm, const TPickerRequest& r, const QString& series, bool buffer,
                           const TEjectorOptions* filters) {
    TPickerModels m;
    QString statement;
    if (r.DeviceKind == dkSwitchValve) {
        TDataSet valves;
        QStringList ids;
        if (dm.FetchDataPacket(sql::ValvesOfSeries(series), valves))
            for (valves.First(); !valves.Eof(); valves.Next())
                if (Fits(valves, r)) ids << valves.FieldByName(QStringLiteral("ID")).AsString();
        // No fitting switch-valve ID leaves the models empty without running a statement.
        if (ids.isEmpty()) return m;
        statement = sql::PickerSwitchModels(series, ids);
    } else {
        // Without filters both conditions are empty, so neither flow nor pressure restricts the
        // models.
        const QString flow = filters ? PickerFlowFilter(*filters) : QString();
        const QString pressure = filters ? PickerPressureFilter(*filters) : QString();
        statement = sql::PickerModels(r.DeviceKind, r.System_Cat, series, buffer, flow, pressure,
                                      r.EJ_Type, r.EJ_Valve_V2);
    }
    // The rows stay in the result, so the caller can read more columns of the listed models.
    if (!dm.FetchDataPacket(statement, m.Rows)) {
        m.Fill.Failed = true;
        return m;
    }
    const QString nameColumn = PickerNameColumn(r);
    // Pads add PAD_S as a second cell, and every kind at or after dkSupplyValve in the enum adds
    // C1to2. Other kinds fill no Cells2.
    const QString second = r.DeviceKind == dkPad           ? QStringLiteral("PAD_S")
                           : r.DeviceKind >= dkSupplyValve ? QStringLiteral("C1to2")
                                                           : QString();
    for (m.Rows.First(); !m.Rows.Eof(); m.Rows.Next()) {
        m.Fill.Cells << m.Rows.FieldByName(nameColumn).AsString();
        if (!second.isEmpty()) m.Fill.Cells2 << m.Rows.FieldByName(second).AsString();
        m.Fill.Keys << m.Rows.FieldByName(QStringLiteral("ID")).AsString();
    }
    // Model rows count from 0 here. A model that is not listed selects row 0.
    if (!m.Fill.Keys.isEmpty()) m.Fill.Select = qMax(0, int(m.Fill.Keys.lastIndexOf(r.Model)));
    return m;
}

}  // namespace zelt
