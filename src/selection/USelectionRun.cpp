/*
 * Replays a recorded selection job through the page walk without windows, then writes the outcome
 * back as a record. The constructor loads the job onto the context and runs the walk at once. The
 * walk calls the row and choice hooks, which pick the job's series and buttons and note each
 * grid's row count and row. Step and Finished collect one line per device with its figures, and
 * Stopped keeps where and why the walk stayed. Record then rebuilds a selection record from the
 * state, the grids and the record that was read.
 */
#include "selection/USelectionRun.h"

#include "app/UNumberFormat.h"
#include "calc/UCircuit.h"
#include "selection/URecordHead.h"

namespace zelt {

namespace {

// Indexes both Grids and the grid names in Record; the four valve grids follow gSupply in the
// order supply, break, switching, throttle.
enum TGrid { gPadSeries, gPadModels, gTubeSeries, gEjectorSeries, gSupply };

QString Figure(double value) {
    return FormatShortest(value, QLatin1Char('.'));
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

TSelectionRun::TSelectionRun(TSelectionContext& x, const TSelectionJob& job,
                             const QString& regionColumn, std::optional<bool> listing)
    : TPageWalk(x), FJob(job), FListing(listing.value_or(job.Ejector.StandardFlow)) {
    // StartJob must come before Run so the walk starts from the job's circuit, conditions and
    // input; the whole walk happens inside the constructor.
    StartJob(x, job, regionColumn);
    Run();
}

QVector<int> TSelectionRun::Take(int grid, const TGridFill& fill, const std::string& series,
                                 int firstRow) {
    // The last row keyed by the job's series is the one chosen; a series that is not listed passes
    // -1 to OneRow.
    const QVector<int> rows = OneRow(fill, int(fill.Keys.lastIndexOf(Text(series))));
    // Counts are offset by firstRow: three models on the pad model grid, with its leading row,
    // give RowCount 4; an unchosen row leaves Row at 0.
    Grids[grid].RowCount = firstRow + int(fill.Keys.size());
    Grids[grid].Row = rows.first() >= 0 ? firstRow + rows.first() : 0;
    return rows;
}

QVector<int> TSelectionRun::PadSeriesRows(const TGridFill& fill) {
    return Take(gPadSeries, fill, FJob.Input.PT_Series_ID, 0);
}

QVector<int> TSelectionRun::PadModelRows(const TGridFill& fill) {
    // The automatic form shows its one model, or one blank row.
    if (X.State.AutoSelect) {
        Grids[gPadModels] = {2, 1};
        return {1};
    }
    const QVector<int> rows = Take(gPadModels, fill, FJob.Input.PT_ID, 1);
    // The returned row is shifted past the leading row, and an unlisted model falls back to row 1.
    return {rows.first() >= 0 ? rows.first() + 1 : 1};
}

QVector<int> TSelectionRun::TubeSeriesRows(const TGridFill& fill) {
    return Take(gTubeSeries, fill, FJob.Input.Tube_Series_ID, 0);
}

QVector<bool> TSelectionRun::EjectorListings() {
    return {FListing};
}

QVector<int> TSelectionRun::EjectorSeriesRows(const TGridFill& fill, const QStringList&) {
    return Take(gEjectorSeries, fill, FJob.Input.EJ_Series_ID, 0);
}

QVector<TEjectorChoice> TSelectionRun::EjectorChoices(const TEjectorOptions& offered) {
    // The job's buttons where the page enables them, as a user clicks them.
    TEjectorChoice choice{offered.StandardFlow, offered.Pressure};
    const TEjectorOptions& wanted = FJob.Ejector;
    // Each wanted button is taken only when the page enables it, otherwise the offered one stays:
    // a job asking for large flow where LargeEnabled is false keeps offered.StandardFlow.
    if (wanted.StandardFlow ? offered.StandardEnabled : offered.LargeEnabled)
        choice.StandardFlow = wanted.StandardFlow;
    // A pressure outside 0 to 3, such as the -1 of a record with no pressure button, keeps the
    // offered pressure.
    if (wanted.Pressure >= 0 && wanted.Pressure < 4 && offered.PressureEnabled[wanted.Pressure])
        choice.Pressure = wanted.Pressure;
    return {choice};
}

QVector<int> TSelectionRun::ValveSeriesRows(int valve, const TGridFill& fill) {
    const std::string* wanted[] = {
        &FJob.Input.SupplyValve_Series_ID, &FJob.Input.BreakValve_Series_ID,
        &FJob.Input.SwitchingValve_Series_ID, &FJob.Input.ThrottleValve_Series_ID};
    // valve 0 to 3 maps to the supply, break, switching and throttle series and to grids gSupply
    // to gSupply + 3.
    return Take(gSupply + valve, fill, *wanted[valve], 0);
}

void TSelectionRun::Step(TWalkStep step) {
    const CalcInput& in = X.Input;
    const TSelectionState& s = X.State;
    TStepLine line;
    line.Step = step;
    switch (step) {
        case TWalkStep::PT:
            line = {step, QString(), Text(in.PT_Series_ID), Text(in.PT_ID), PadModelName(X), {}};
            line.Figures = {{QStringLiteral("RequiredVacuum"), Figure(s.RequiredVacuum)}};
            break;
        case TWalkStep::Tube:
            line = {step, QString(), Text(in.Tube_Series_ID), Text(in.Tube_ID), TubeModelName(X),
                    {}};
            line.Figures = {{QStringLiteral("Tube_QMax"), Figure(s.Tube_QMax)}};
            break;
        case TWalkStep::EJ:
            line = {step,           QString(),           Text(in.EJ_Series_ID),
                    Text(in.EJ_ID), EjectorModelName(X), {}};
            // The ejector's count, nozzle, type and pressure figures are written only for
            // System_Cat 1 or 2; other systems get a line without figures.
            if (in.System_Cat == 1 || in.System_Cat == 2) {
                line.Figures = {
                    {QStringLiteral("EJ_n"), QString::number(in.EJ_n)},
                    {QStringLiteral("NozzleDiameter"), Figure(s.NozzleDiameter)},
                    {QStringLiteral("type"),
                     s.Ejector.StandardFlow ? QStringLiteral("S") : QStringLiteral("L")},
                    {QStringLiteral("pressure"), Figure(StandardSupplyPressure(s.Ejector))}};
                // Several is set here and not cleared by this method.
                if (SeveralEjectors()) {
                    line.Figures.append({QStringLiteral("several"), QStringLiteral("1")});
                    Several = true;
                }
            }
            break;
        case TWalkStep::VA:
            // Told with the result, once the models are resolved.
            FValvePage = true;
            return;
        case TWalkStep::Result:
            return;
    }
    Steps << line;
}

void TSelectionRun::Stopped(TWalkStep step, const QString& key) {
    Stayed = true;
    StayStep = step;
    StayKey = key;
}

void TSelectionRun::Finished(const TSelectionList& list, const TCalcResult& result) {
    // Only a walk that reached the valve page gets valve lines.
    if (FValvePage) {
        const CalcInput& in = X.Input;
        const TSelectionState& s = X.State;
        const TCircuit* circuit = FindCircuit(in.CircuitNum);
        // Each entry ties a valve to its circuit need, its series and model ID in the input, its
        // row in the list's models and its requirement figure; the switching valve has none. When
        // FindCircuit finds nothing, no valve is present.
        const struct {
            const char* valve;
            bool present;
            const std::string& series;
            const std::string& id;
            int row;
            const double* need;
        } valves[] = {
            {"supply", circuit && circuit->Supply != TValveNeed::None, in.SupplyValve_Series_ID,
             in.SupplyValve_ID, srSupply, &s.SupplyValveRequirement},
            {"break", circuit && circuit->Break != TValveNeed::None, in.BreakValve_Series_ID,
             in.BreakValve_ID, srBreak, &s.BreakValveRequirement},
            {"switch", circuit && circuit->Switch != TValveNeed::None, in.SwitchingValve_Series_ID,
             in.SwitchingValve_ID, srSwitch, nullptr},
            {"throttle", circuit && circuit->Throttle != TValveNeed::None,
             in.ThrottleValve_Series_ID, in.ThrottleValve_ID, srThrottle,
             &s.ThrottleValveRequirement},
        };
        for (const auto& v : valves) {
            if (!v.present) continue;
            TStepLine line{TWalkStep::VA, QLatin1String(v.valve),         Text(v.series),
                           Text(v.id),    list.Model[std::size_t(v.row)], {}};
            if (v.need) line.Figures = {{QStringLiteral("BiJiaoVaule"), Figure(*v.need)}};
            Steps << line;
        }
    }
    // Calculated and the kept list and result mark that the walk reached the end; Stopped sets
    // Stayed instead.
    Calculated = true;
    List = list;
    Result = result;
}

TRecord TSelectionRun::Record(const TRecord& read) const {
    TRecord r;
    r.SetSeparator(LocaleDecimalSeparator());
    const TSelectionState& s = X.State;
    PutRecordHead(r, true, s, X.Input);

    // The circuit page.
    const TCircuitChoice& c = s.Circuit;
    r.SetInteger(QStringLiteral("Sghuilu.RowCount"), 4);
    r.SetInteger(QStringLiteral("Sghuilu.Row"), c.Row);
    // The circuit row is written twice, as the grid row and as the page index of Notebook2.
    r.SetInteger(QStringLiteral("Notebook2.PageIndex"), c.Row);
    const std::pair<const char*, bool> radios[] = {
        {"Rbpohuai_shiyoug1", c.BreakUsed1},
        {"Rbpohuai_bushiyoug1", !c.BreakUsed1},
        {"Rbpohuai_shiyoug2", c.BreakUsed2},
        {"Rbpohuai_bushiyoug2", !c.BreakUsed2},
        {"Rbhuilu2_1", c.Circuit2 == 1},
        {"Rbhuilu2_2", c.Circuit2 == 2},
        {"Rbhuilu2_3", c.Circuit2 == 3},
        {"Rbjeliu_shiyoug1", c.Throttle1},
        {"Rbjeliu_bushiyoug1", !c.Throttle1},
        {"Rbhuilu4_1", c.Circuit4 != 2},
        {"Rbhuilu4_2", c.Circuit4 == 2},
        {"Rbjeliu_shiyoug2", c.Throttle2},
        {"Rbjeliu_bushiyoug2", !c.Throttle2},
        // The pad page and the ejector page.
        {"Rbhuangchong_yes", s.Buffer},
        {"Rbhuangchong_no", !s.Buffer},
        {"Rbzidong", s.AutoSelect},
        {"Rbzhiding", !s.AutoSelect},
        {"RbGyyldot35", s.Ejector.Pressure == 0},
        {"RbGyyldot4", s.Ejector.Pressure == 1},
        {"RbGyyldot45", s.Ejector.Pressure == 2},
        {"RbGyyldot5", s.Ejector.Pressure == 3},
        {"RbBiaoZhun", s.Ejector.StandardFlow},
        {"RbDaLiuLiang", !s.Ejector.StandardFlow},
    };
    // Both buttons of each pair are written, so one of them reads as checked; Rbhuilu4_1 takes any
    // Circuit4 other than 2.
    for (const auto& [name, checked] : radios) r.SetChecked(QLatin1String(name), checked);
    r.SetInteger(RecordKeyOf(&TRecordValues::Attitude), s.AttitudeIndex);

    // The conditions the job brought, as the fields hold them.
    for (const TConditionFieldDef& d : ConditionFieldDefs()) {
        const QString button = QLatin1String(d.Button);
        const QString curNum = button + QStringLiteral(".CurNum");
        const TRecordKey* key = FindRecordKey(curNum);
        // Keys unknown to the record layout or scoped to the calculation mode are left out.
        if (!key || key->Scope == TRecordScope::Calc) continue;
        const TFieldValue& v = X.Conditions[button];
        r.SetFloat(curNum, v.CurNum);
        r.SetInteger(button + QStringLiteral(".ItemIndex"), v.ItemIndex);
        r.Set(QLatin1String(d.Box) + QStringLiteral(".Text"), v.Text);
    }

    // The grids: as this run filled them, else as the record has them.
    const char* grids[] = {"SgPTSeries",   "SgPThinban", "SgTubeSeries", "SgEJSeries",
                           "SGGongyingfa", "SGPohuaifa", "SGQieHuanfa",  "SGJieliufa"};
    for (std::size_t g = 0; g < Grids.size(); ++g) {
        const QString name = QLatin1String(grids[g]);
        const QString rowCount = name + QStringLiteral(".RowCount");
        const QString row = name + QStringLiteral(".Row");
        // A grid with a RowCount of 0 or more was filled by this run; a negative one takes both
        // values from the read record.
        if (Grids[g].RowCount >= 0) {
            r.SetInteger(rowCount, Grids[g].RowCount);
            r.SetInteger(row, Grids[g].Row);
        } else {
            r.Set(rowCount, read.Value(rowCount));
            r.Set(row, read.Value(row));
        }
    }

    // The units stay those of the record.
    for (const QString& button : RecordUnitButtons()) {
        const QString item = button + QStringLiteral(".ItemIndex");
        const QString caption = button + QStringLiteral(".Caption");
        // An ItemIndex already written by the conditions loop is kept; only the others come from
        // the read record, while captions always do.
        if (!r.Has(item)) r.Set(item, read.Value(item));
        r.Set(caption, read.Value(caption));
    }
    // The device area of the calculation mode and lines of other programs, as read.
    r.CarryFrom(read, true);
    return r;
}

}  // namespace zelt
