/*
 * Chooses valve series and models for the circuit named by CalcInput.CircuitNum. SelectValveSeries
 * clears all four series IDs and looks up the circuit. For each valve the circuit needs, in the
 * order supply, break, switch, throttle, it computes the required conductance from the nozzle
 * diameter and Tube_QMax, then fills that valve's grid and state list. It stops at the first valve
 * with no series and returns that valve's message key. ResolveValveModels later turns each chosen
 * series ID into a model ID and name. Switch valves are tested row by row with the same check used
 * to list their series. ValvePageLayout maps a circuit code to panel heights.
 */
#include "selection/UValveSelection.h"

#include "calc/UCircuit.h"
#include "catalogue/UDMComm.h"
#include "selection/USelectionSql.h"

namespace zelt {

namespace {

// One series grid from a statement listing series: the rows, the list behind them and, unless
// restoring, its first series chosen. False when the statement found nothing.
bool FillSeries(TSelectionContext& x, const QString& statement, QStringList& list,
                std::string& seriesField, TGridFill& fill) {
    TDataSet ds;
    // On a failed fetch the list is not cleared and the fill is marked as failed.
    if (!x.Fetch(statement, ds)) {
        fill.Failed = true;
        return false;
    }
    list.clear();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        fill.Cells << SeriesDisplayName(x.Lan, ds.FieldByName(QStringLiteral("ID")).AsString(),
                                        ds.FieldByName(QStringLiteral("SERIES_NAME")).AsString());
        fill.Keys << ds.FieldByName(QStringLiteral("SERIESID")).AsString();
    }
    // The list is replaced even when empty, so no series from an earlier circuit stays in it.
    list = fill.Keys;
    // On an empty result the series ID stays as the caller left it; SelectValveSeries has already
    // cleared it.
    if (fill.Keys.isEmpty()) return false;
    // A restore keeps the stored series ID and grid selection.
    if (!x.State.Restoring) {
        seriesField = fill.Keys.first().toStdString();
        fill.Select = 0;
    }
    return true;
}

bool Qualifies(const TSelectionContext& x, const TDataSet& ds) {
    return SwitchValveQualifies(ds.FieldByName(QStringLiteral("use")).AsInteger(),
                                ds.FieldByName(QStringLiteral("Port")).AsInteger(),
                                ds.FieldByName(QStringLiteral("C1to2")).AsFloat(),
                                ds.FieldByName(QStringLiteral("C2to3")).AsFloat(),
                                x.Input.CircuitNum, x.State.Tube_QMax, x.State.NozzleDiameter);
}

// The switch valve series: every valve that qualifies, by first appearance in ascending
// conductance. False when the valve table has no row for the region or none of its valves
// qualifies: a switch circuit cannot go on without a switch valve.
bool FillSwitchSeries(TSelectionContext& x, TGridFill& fill) {
    TDataSet ds;
    // A failed fetch or an empty table returns before the list is cleared.
    if (!x.Fetch(sql::AllValves(x.R()), ds) || ds.IsEmpty()) return false;
    QStringList& list = x.State.SwitchingValveSeriesList;
    list.clear();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString series = ds.FieldByName(QStringLiteral("SERIESID")).AsString();
        // Many valves can share a series, so each series is added only once, at its first
        // qualifying row.
        if (Qualifies(x, ds) && !list.contains(series)) list << series;
    }
    for (const QString& series : list) {
        // A series not named in the region keeps its row, with an empty name.
        TDataSet names;
        QString name;
        // A failed or empty name lookup leaves this cell empty.
        if (x.Fetch(sql::SeriesName(series, x.R()), names) && !names.IsEmpty()) {
            names.First();
            name = SeriesDisplayName(x.Lan, names.FieldByName(QStringLiteral("ID")).AsString(),
                                     names.FieldByName(QStringLiteral("SERIES_NAME")).AsString());
        }
        fill.Cells << name;
        fill.Keys << series;
    }
    // With an empty list the fill has no rows, and SwitchingValve_Series_ID stays cleared.
    if (list.isEmpty()) return false;
    if (!x.State.Restoring) {
        fill.Select = 0;
        x.Input.SwitchingValve_Series_ID = list.first().toStdString();
    }
    return true;
}

// Returns null for a code that FindCircuit does not know.
const TCircuit* Circuit(const TSelectionContext& x) {
    return FindCircuit(x.Input.CircuitNum);
}

double Need(const TSelectionContext& x, TValveNeed need) {
    return RequiredConductance(need, x.State.NozzleDiameter, x.State.Tube_QMax);
}

// The first row of a statement that lists models; its name, and its ID into `id`.
QString FirstModel(TSelectionContext& x, const QString& statement, std::string& id) {
    TDataSet ds;
    // No model: no key either, rather than one left from an earlier choice.
    id.clear();
    // A failed fetch or no rows gives an empty name and an empty ID.
    if (!x.Fetch(statement, ds) || ds.IsEmpty()) return QString();
    ds.First();
    id = ds.FieldByName(QStringLiteral("ID")).AsString().toStdString();
    return ds.FieldByName(QStringLiteral("M_Name")).AsString();
}

}  // namespace

TValveSeries SelectValveSeries(TSelectionContext& x) {
    TValveSeries r;
    CalcInput& in = x.Input;
    TSelectionState& s = x.State;
    in.SupplyValve_Series_ID.clear();
    in.BreakValve_Series_ID.clear();
    in.SwitchingValve_Series_ID.clear();
    in.ThrottleValve_Series_ID.clear();
    const TCircuit* c = Circuit(x);
    // An unknown circuit counts as success, with four empty grids and all series IDs empty.
    if (!c) {
        r.Ok = true;
        return r;
    }
    // A valve marked None keeps an empty grid and an empty series ID. An early return leaves the
    // later valves' grids empty and their requirements unchanged.
    if (c->Supply != TValveNeed::None) {
        s.SupplyValveRequirement = Need(x, c->Supply);
        if (!FillSeries(x, sql::GeneralValveSeries(s.SupplyValveRequirement, x.R()),
                        s.SupplyValveSeriesList, in.SupplyValve_Series_ID, r.Supply)) {
            r.MessageKey = QStringLiteral("MSG0076");
            return r;
        }
    }
    if (c->Break != TValveNeed::None) {
        s.BreakValveRequirement = Need(x, c->Break);
        if (!FillSeries(x, sql::GeneralValveSeries(s.BreakValveRequirement, x.R()),
                        s.BreakValveSeriesList, in.BreakValve_Series_ID, r.Break)) {
            r.MessageKey = QStringLiteral("MSG0077");
            return r;
        }
    }
    // The switch valve has no single conductance requirement; each row is tested by Qualifies
    // instead.
    if (c->Switch != TValveNeed::None && !FillSwitchSeries(x, r.Switch)) {
        r.MessageKey = QStringLiteral("MSG0078");
        return r;
    }
    if (c->Throttle != TValveNeed::None) {
        s.ThrottleValveRequirement = Need(x, c->Throttle);
        if (!FillSeries(x, sql::ThrottleSeries(s.ThrottleValveRequirement, x.R()),
                        s.ThrottleValveSeriesList, in.ThrottleValve_Series_ID, r.Throttle)) {
            r.MessageKey = QStringLiteral("MSG0079");
            return r;
        }
    }
    r.Ok = true;
    return r;
}

TValvePageLayout ValvePageLayout(const QString& circuitNum) {
    struct Row {
        const char* code;
        TValvePageLayout layout;
    };
    // Each row gives the supply, break, switch and throttle heights, then the index of the panel
    // that fills the rest of the page. For example, "9b" shows only the switch panel, 560 high,
    // which also fills the page; "5" shows only the supply panel.
    static const Row rows[] = {
        {"3", {{186, 186, 0, 186}, 3}},  {"4", {{280, 280, 0, 0}, 1}},
        {"3b", {{186, 0, 186, 186}, 3}}, {"4b", {{280, 0, 280, 0}, 2}},
        {"9", {{0, 0, 280, 280}, 3}},    {"9b", {{0, 0, 560, 0}, 2}},
        {"5", {{560, 0, 0, 0}, 0}},      {"7", {{0, 186, 186, 186}, 3}},
        {"8", {{0, 280, 280, 0}, 2}},    {"7b", {{0, 0, 280, 280}, 3}},
        {"8b", {{0, 0, 560, 0}, 2}},
    };
    for (const Row& r : rows)
        if (circuitNum == QLatin1String(r.code)) return r.layout;
    // A code not in the table, such as "1", "2" or "6", gets zero heights and Fill -1.
    return {};
}

TValveModels ResolveValveModels(TSelectionContext& x) {
    TValveModels m;
    CalcInput& in = x.Input;
    const TSelectionState& s = x.State;
    const QString R = x.R();
    // A valve with no chosen series keeps an empty name, and its ID field is not touched.
    if (!in.SupplyValve_Series_ID.empty())
        m.Supply =
            FirstModel(x,
                       sql::SupplyValveModel(s.SupplyValveRequirement,
                                             QString::fromStdString(in.SupplyValve_Series_ID), R),
                       in.SupplyValve_ID);
    if (!in.BreakValve_Series_ID.empty())
        m.Break =
            FirstModel(x,
                       sql::BreakValveModel(s.BreakValveRequirement,
                                            QString::fromStdString(in.BreakValve_Series_ID), R),
                       in.BreakValve_ID);
    if (!in.SwitchingValve_Series_ID.empty()) {
        TDataSet ds;
        // The ID is cleared before the search, so a series with no qualifying model leaves no old
        // ID behind.
        in.SwitchingValve_ID.clear();
        if (x.Fetch(sql::SwitchValveModels(QString::fromStdString(in.SwitchingValve_Series_ID), R),
                    ds))
            for (ds.First(); !ds.Eof(); ds.Next())
                if (Qualifies(x, ds)) {
                    in.SwitchingValve_ID =
                        ds.FieldByName(QStringLiteral("ID")).AsString().toStdString();
                    m.Switch = ds.FieldByName(QStringLiteral("M_Name")).AsString();
                    break;
                }
    }
    if (!in.ThrottleValve_Series_ID.empty())
        m.Throttle =
            FirstModel(x,
                       sql::ThrottleModel(s.ThrottleValveRequirement,
                                          QString::fromStdString(in.ThrottleValve_Series_ID), R),
                       in.ThrottleValve_ID);
    return m;
}

}  // namespace zelt
