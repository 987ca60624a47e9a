/*
 * Turns the job's conditions into CalcInput, runs one of the calculation steps on it, and gathers
 * what the result page and its advice show. BuildCalcInput fills the numeric inputs.
 * RunCalculation, RunFirstResult and RunAtUseVacuum share Run, which uses the context's catalogue
 * when it has one and a database catalogue otherwise, and reports through RunNotingResults which
 * outputs the step wrote. RunPhysical runs the physical model on a copy of the input. The other
 * functions read single figures or names through the context's Fetch, giving 0 or an empty string
 * when a statement fails or returns no row, and FillSelectionList combines them into the model and
 * count list.
 */
#include "selection/UHandOff.h"

#include "app/UNumberFormat.h"
#include "calc/UCalcFormula.h"
#include "catalogue/UCalcCatalogueDB.h"
#include "catalogue/UDMComm.h"
#include "records/UPhysicalSettings.h"
#include "selection/USelectionSql.h"
#include "selection/UValveSelection.h"
#include "selection/UWizardTables.h"

#include <cmath>
#include <limits>

namespace zelt {

void BuildCalcInput(TSelectionContext& x, bool selectMode, double pickerPressure) {
    CalcInput& in = x.Input;
    in.BreakPressure = x.CurNum(QStringLiteral("BtnGongYingYaLi"));
    // Only the magnitude of the pump pressure is used, so a vacuum typed with a minus sign gives
    // the same input.
    in.PumpPressure = std::fabs(x.CurNum(QStringLiteral("BtnZhenKongPengYaLi")));
    in.WorkpieceMass = x.CurNum(QStringLiteral("Btngongjianzhiliang"));
    // -1 stands for no use vacuum. RunAtUseVacuum and RunPhysical supply their own value.
    in.UseVacuum = -1;
    if (selectMode) {
        in.StandardSupplyPressure = StandardSupplyPressure(x.State.Ejector);
        in.TubeLength = x.CurNum(QStringLiteral("BtnTubeLength"));
        in.LeakagePerPad = x.CurNum(QStringLiteral("Btngongjianxielouliang"));
        // In selection mode the throttle factor is fixed at 1. In calculation mode it comes from
        // the opening percentage below.
        in.k = 1.0;
        in.n = x.TextNumber(QStringLiteral("Btnxipanshuliang"));
        return;
    }
    in.StandardSupplyPressure = pickerPressure;
    in.TubeLength = x.CurNum(QStringLiteral("btnTubeLength_calc"));
    in.LeakagePerPad = x.CurNum(QStringLiteral("btngongjianxielouliang_calc"));
    // The opening is typed as a percentage: 50 gives k = 0.5.
    in.k = x.CurNum(QStringLiteral("btnjieliuVAKaidu")) / 100;
    in.n = x.CurNum(QStringLiteral("btnPTCount"));
    in.EJ_n = int(x.CurNum(QStringLiteral("btnEJCount")));
    // When the tube row is missing or its statement fails, V and Se keep the values they already
    // had.
    if (x.State.TubeByLength) {
        TDataSet ds;
        if (x.Fetch(sql::TubeById(QString::fromStdString(in.Tube_ID)), ds) && !ds.IsEmpty()) {
            ds.First();
            const double d = ds.FieldByName(QStringLiteral("DIAMETER_IN")).AsFloat();
            in.V = CalcTubeVolume(d, in.TubeLength);
            in.Se = CalcTubeEffectiveArea(d, in.TubeLength);
        }
    } else {
        // The volume as typed, scaled by the unit it is typed in.
        const TFieldValue& volume = x.Conditions[QStringLiteral("btnTubeRongji_calc")];
        const double typed = ParseNumber(volume.Text).value_or(0.0);
        // Unit index 0 divides by 1000, index 1 keeps the value and index 2 divides by 100. Any
        // other index, including -1 for no choice, keeps the value. For example, 250 typed at
        // index 0 gives V = 0.25. Text that does not parse gives 0.
        static const double kScale[] = {1000.0, 1.0, 100.0};
        const double scale =
            volume.ItemIndex >= 0 && volume.ItemIndex < 3 ? kScale[volume.ItemIndex] : 1.0;
        in.V = typed / scale;
        in.Se = 5 * x.CurNum(QStringLiteral("btnTubeYinSu_calc"));
    }
}

int RunNotingResults(CalcOutput& output, TComputedResults& computed,
                     const std::function<int()>& step) {
    // Each result is set to NaN before the step runs, so a written value can be told apart. A
    // result the step leaves as NaN, or sets to NaN itself, counts as not computed and gets its
    // earlier value back.
    const CalcOutput before = output;
    for (double CalcOutput::*field : kCalcResults)
        output.*field = std::numeric_limits<double>::quiet_NaN();
    const int code = step();
    for (std::size_t i = 0; i < kCalcResults.size(); ++i) {
        double& value = output.*kCalcResults[i];
        computed[i] = !std::isnan(value);
        if (!computed[i]) value = before.*kCalcResults[i];
    }
    return code;
}

namespace {

// A run of the calculation on the context's input, output, chart and trace.
template <typename Step>
TCalcResult Run(TSelectionContext& x, Step step) {
    TCalcCatalogueDB database(x.DM);
    // `database` is declared before `run` and outlives it, because `run` may refer to it when the
    // context has no catalogue of its own.
    CalcRun run(x.Input, x.Output, x.Catalogue ? *x.Catalogue : database, x.Trace);
    run.TraceValues = {x.State.RequiredVacuum, x.State.Tube_QMax, x.State.NozzleDiameter};
    // The trace writes numbers with the locale's decimal separator, narrowed to a single char.
    run.TraceDecimalSeparator = char(LocaleDecimalSeparator().toLatin1());
    TCalcResult r;
    // The step's return code becomes Code, and Computed is filled by RunNotingResults.
    r.Code = RunNotingResults(x.Output, r.Computed, [&] { return step(run); });
    r.MissingRow = run.MissingRow;
    r.Problem = QString::fromStdString(run.Problem);
    return r;
}

}  // namespace

TCalcResult RunCalculation(TSelectionContext& x, bool onlyResponseTime, bool drawFullCurve) {
    return Run(x, [&](CalcRun& run) {
        return CalcVacuumSystem(run, x.Chart, onlyResponseTime, drawFullCurve);
    });
}

TCalcResult RunFirstResult(TSelectionContext& x) {
    return Run(x, [&](CalcRun& run) { return CalcFirstResult(x.Input, run, x.Chart); });
}

TCalcResult RunAtUseVacuum(TSelectionContext& x, double useVacuum) {
    return Run(x, [&](CalcRun& run) { return CalcAtUseVacuum(x.Input, run, x.Chart, useVacuum); });
}

void RunPhysical(TSelectionContext& x, double useVacuum, PhysicalInput& model,
                 PhysicalResult& result) {
    // A copy is used, so the context's CalcInput keeps its own UseVacuum. Any negative request
    // becomes -1.
    CalcInput input = x.Input;
    input.UseVacuum = useVacuum >= 0 ? useVacuum : -1;
    TCalcCatalogueDB database(x.DM);
    CalcCatalogue& catalogue = x.Catalogue ? *x.Catalogue : database;
    std::string problem;
    const int code =
        PhysicalInputFor(input, catalogue, PhysicalOptionsOf(x.State.Physical), model, problem);
    if (code == CalcCodeOK) {
        RunPhysicalModel(model, result);
        return;
    }
    // On failure the result is reset, so nothing from an earlier model run stays in it. `model`
    // keeps whatever PhysicalInputFor wrote.
    result = PhysicalResult{};
    result.Code = code;
    result.Problem = problem;
}

namespace {

double FirstNumber(TSelectionContext& x, const QString& statement, const QString& column) {
    TDataSet ds;
    if (!x.Fetch(statement, ds) || ds.IsEmpty()) return 0;
    ds.First();
    return ds.FieldByName(column).AsFloat();
}

}  // namespace

double EjectorStandardPressure(TSelectionContext& x) {
    // With no ejector chosen the catalogue is not asked.
    if (x.Input.EJ_ID.empty()) return 0;
    return FirstNumber(
        x,
        sql::EjectorFigure(QStringLiteral("Stand_Pressure"), QString::fromStdString(x.Input.EJ_ID)),
        QStringLiteral("Stand_Pressure"));
}

std::vector<CalcAdvice> ResultAdvice(TSelectionContext& x, bool selectMode, int attitude,
                                     double safetyFactor) {
    CalcAdviceInput in;
    in.SelectionMode = selectMode;
    in.Attitude = attitude;
    in.SafetyFactor = safetyFactor;
    in.CircuitNum = x.Input.CircuitNum;
    // A figure whose device is not chosen keeps CalcAdviceInput's default.
    if (!x.Input.SupplyValve_ID.empty())
        in.SupplyValveC =
            FirstNumber(x, sql::ValveConductance(QString::fromStdString(x.Input.SupplyValve_ID)),
                        QStringLiteral("C1to2"));
    if (!x.Input.EJ_ID.empty())
        in.NozzleDiameter = FirstNumber(x,
                                        sql::EjectorFigure(QStringLiteral("Nozzle_Diameter"),
                                                           QString::fromStdString(x.Input.EJ_ID)),
                                        QStringLiteral("Nozzle_Diameter"));
    return CalcResultAdvice(in);
}

bool DeviceNamesComplete(const QString& circuitNum, bool tubeByLength,
                         const std::array<QString, 7>& names) {
    const TDeviceFields f = EnabledDeviceFields(circuitNum);
    // The entries follow the order of `names`. The pad is always required, the tube only when it
    // is chosen by length, and the rest as the circuit enables them.
    const bool enabled[7] = {true,     tubeByLength, f.Ejector, f.Supply,
                             f.Switch, f.Break,      f.Throttle};
    for (int i = 0; i < 7; ++i)
        if (enabled[i] && names[i].trimmed().isEmpty()) return false;
    return true;
}

namespace {

QString FirstText(TSelectionContext& x, const QString& statement, const QString& column) {
    TDataSet ds;
    if (!x.Fetch(statement, ds) || ds.IsEmpty()) return QString();
    ds.First();
    return ds.FieldByName(column).AsString();
}

}  // namespace

QString PadModelName(TSelectionContext& x) {
    return FirstText(x, sql::PadName(QString::fromStdString(x.Input.PT_ID)),
                     QStringLiteral("M_Name"));
}

QString TubeModelName(TSelectionContext& x) {
    if (x.Input.Tube_ID.empty()) return QString();
    return FirstText(x, sql::TubeName(QString::fromStdString(x.Input.Tube_ID)),
                     QStringLiteral("M_Name"));
}

QString EjectorModelName(TSelectionContext& x) {
    if (x.Input.EJ_ID.empty()) return QString();
    TDataSet ds;
    if (!x.Fetch(sql::EjectorName(QString::fromStdString(x.Input.EJ_ID)), ds) || ds.IsEmpty())
        return QString();
    ds.First();
    // Circuit row 0 with circuit "2" takes the M_Name1 column.
    const bool withoutBreak = x.State.CircuitRow == 0 && x.Input.CircuitNum == "2";
    return ds.FieldByName(withoutBreak ? QStringLiteral("M_Name1") : QStringLiteral("M_Name"))
        .AsString();
}

TSelectionList FillSelectionList(TSelectionContext& x, bool selectMode) {
    TSelectionList list;
    CalcInput& in = x.Input;
    // A row with a model gets a count of "1", and a row without one gets an empty count.
    auto one = [](const QString& name) { return name.isEmpty() ? QString() : QStringLiteral("1"); };
    if (!selectMode) {
        list.Model = {QString::fromStdString(in.PT_Name),
                      QString::fromStdString(in.Tube_Name),
                      QString::fromStdString(in.EJ_Name),
                      QString::fromStdString(in.SupplyValve_Name),
                      QString::fromStdString(in.SwitchingValve_Name),
                      QString::fromStdString(in.ThrottleValve_Name),
                      QString::fromStdString(in.BreakValve_Name)};
        list.Count[srPad] = x.Conditions[QStringLiteral("btnPTCount")].Text;
        for (int row : {srTube, srSupply, srSwitch, srThrottle, srBreak})
            list.Count[row] = one(list.Model[row]);
        // System category 3 always shows one ejector. Otherwise the count field is shown only when
        // the circuit has an ejector count, and the count stays empty when it does not.
        if (in.System_Cat == 3)
            list.Count[srEjector] = QStringLiteral("1");
        else if (EnabledDeviceFields(QString::fromStdString(in.CircuitNum)).EjectorCount)
            list.Count[srEjector] = x.Conditions[QStringLiteral("btnEJCount")].Text;
        return list;
    }
    // Pad, tube, the valves and the ejector, in this order.
    list.Model[srPad] = PadModelName(x);
    // The pad count is filled only when the catalogue gave the pad a name.
    if (!list.Model[srPad].isEmpty())
        list.Count[srPad] = x.Conditions[QStringLiteral("Btnxipanshuliang")].Text;
    if (!in.Tube_ID.empty()) {
        list.Model[srTube] = TubeModelName(x);
        list.Count[srTube] = one(list.Model[srTube]);
    }
    const TValveModels valves = ResolveValveModels(x);
    list.Model[srSupply] = valves.Supply;
    list.Model[srBreak] = valves.Break;
    list.Model[srSwitch] = valves.Switch;
    list.Model[srThrottle] = valves.Throttle;
    for (int row : {srSupply, srBreak, srSwitch, srThrottle})
        list.Count[row] = one(list.Model[row]);
    if (!in.EJ_ID.empty()) {
        list.Model[srEjector] = EjectorModelName(x);
        list.Count[srEjector] = QString::number(in.EJ_n);
    }
    return list;
}

}  // namespace zelt
