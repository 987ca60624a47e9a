#include "selection/UEjectorSelection.h"

#include "calc/UCalcFormula.h"
#include "catalogue/UDMComm.h"
#include "catalogue/USql.h"
#include "selection/UHandOff.h"
#include "selection/USelectionSql.h"

#include <QHash>
#include <QSet>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>

namespace zelt {

namespace {

// A catalogue row the rules cannot use is skipped, and said once per run of the program (whose
// selections may run on several threads).
void SkipOnce(const QString& what) {
    static QSet<QString> said;
    static std::mutex guard;
    const std::lock_guard<std::mutex> lock(guard);
    if (said.contains(what)) return;
    said.insert(what);
    std::fprintf(stderr, "zelt: skipping %s\n", qPrintable(what));
}

bool HasText(const TField& f) {
    const QVariant& v = f.Raw();
    if (v.isNull()) return false;
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::LongLong:
        case QMetaType::Int:
            return true;  // a number always reads as its digits
        default:
            return !f.AsString().trimmed().isEmpty();
    }
}

}  // namespace

// The feasible ejectors beyond which their list goes to the engine as one JSON string.
constexpr int kLongIdList = 100;

TFeasibility FeasibilityCheck(TSelectionContext& x) {
    TSelectionState& s = x.State;
    TDataSet& ds = s.FeasibleEjectors;
    s.FeasibleOffers.reset();
    const QString statement = sql::FeasibleEjectors(s.EJ_Type, s.EJ_Valve_V2, x.R());
    if (!x.Fetch(statement, ds) || ds.IsEmpty()) return TFeasibility::NoEjectors;
    const double Q = s.PadCount * x.CurNum(QStringLiteral("Btngongjianxielouliang"));
    // Runs that repeat the check (the exploration walks the pad page again for every tube
    // series) take its outcome as it was: the statement and the two figures are all it reads.
    QString key;
    if (x.Data) {
        key = statement + QStringLiteral("\n%1 %2")
                              .arg(std::bit_cast<quint64>(Q), 0, 16)
                              .arg(std::bit_cast<quint64>(s.RequiredVacuum), 0, 16);
        TFeasibleEjectors kept;
        if (x.Data->KeptFeasibility(key, kept)) {
            s.FeasibleEjectorFilter = kept.Filter;
            ds = kept.Rows;
            s.FeasibleOffers = kept.Offers;
            return kept.Found ? TFeasibility::Found : TFeasibility::None;
        }
    }
    s.FeasibleEjectorFilter.clear();
    QString ids;        // "101,102,…"
    QVector<int> kept;  // the rows of the feasible ejectors
    int count = 0;
    double Pmax = 0, Qmax = 0, P1 = 0, Q1 = 0;
    int N = 0;
    // The fields read the current row: looked up by name once, not on every row.
    const TField maxPressure = ds.FieldByName(QStringLiteral("Max_pressure"));
    const TField maxFlow = ds.FieldByName(QStringLiteral("Max_flow"));
    const TField p1 = ds.FieldByName(QStringLiteral("P1"));
    const TField q1 = ds.FieldByName(QStringLiteral("Q1"));
    const TField segments = ds.FieldByName(QStringLiteral("N"));
    const TField idField = ds.FieldByName(QStringLiteral("ID"));
    for (ds.First(); !ds.Eof(); ds.Next()) {
        // An empty figure keeps the one of the row before.
        if (HasText(maxPressure)) Pmax = std::fabs(maxPressure.AsFloat());
        if (HasText(maxFlow)) Qmax = maxFlow.AsFloat();
        if (HasText(p1)) P1 = std::fabs(p1.AsFloat());
        if (HasText(q1)) Q1 = q1.AsFloat();
        if (HasText(segments)) N = segments.AsInteger();
        if (N != 1 && N != 2) {
            SkipOnce(QStringLiteral("M_EJ ID=%1: its characteristic has %2 segments, not 1 or 2")
                         .arg(idField.AsString())
                         .arg(N));
            continue;
        }
        const double P = EjectorVacuumAtFlow(N, Q, Q1, P1, Qmax, Pmax);
        if (P >= s.RequiredVacuum) {
            char digits[24];
            const auto written =
                std::to_chars(digits, digits + sizeof digits, idField.AsLargeInt());
            if (!ids.isEmpty()) ids += QLatin1Char(',');
            ids += QLatin1String(digits, written.ptr - digits);
            kept << ds.RecNo() - 1;
            ++count;
        }
    }
    // One list rather than a chain of "ID=… OR ID=…": the engine refuses an expression of more
    // than a thousand terms, and plans a long chain slowly. A long list is handed over as a
    // JSON array in one string: each number of a list is a token the engine parses, and on a
    // large catalogue the thousands of them cost more than running the statements that carry
    // the list. A short list stays a list, planned as it always was.
    if (count > kLongIdList)
        s.FeasibleEjectorFilter =
            QStringLiteral("ID IN (SELECT value FROM json_each('[") + ids + QStringLiteral("]'))");
    else if (!ids.isEmpty())
        s.FeasibleEjectorFilter = QStringLiteral("ID IN (") + ids + QLatin1Char(')');
    // The feasible rows are the ones just read: kept from them, in the same order by ID, rather
    // than asked for again by the list (what EjectorSet gives, and EjectorBack reads anew). Each
    // row is shared with the rows read, not copied value by value.
    if (!s.FeasibleEjectorFilter.isEmpty()) {
        QVector<QVector<QVariant>> rows;
        rows.reserve(kept.size());
        for (const int row : kept) rows << ds.RawRow(row);
        QStringList types;
        for (int c = 0; c < ds.FieldCount(); ++c) types << ds.DeclaredType(c);
        ds = TDataSet(ds.FieldNames(), types, std::move(rows));
    }
    if (x.Data) {
        // What each series offers is read once with the rows, for every run that takes them.
        TDataSet rows = ds;  // read through a copy of its own: the rows' cursor stays
        s.FeasibleOffers = std::make_shared<const TEjectorOffers>(rows);
        x.Data->KeepFeasibility(key, {s.FeasibleEjectorFilter, ds, count > 0, s.FeasibleOffers});
    }
    return count > 0 ? TFeasibility::Found : TFeasibility::None;
}

TGridFill FillEjectorSeries(TSelectionContext& x) {
    TGridFill fill;
    const int cat = x.Input.System_Cat;
    const bool ejectors = (cat == 1 || cat == 2) && !x.State.FeasibleEjectorFilter.isEmpty();
    TDataSet ds;
    const QString statement = ejectors ? sql::EjectorSeries(x.R(), x.State.FeasibleEjectorFilter,
                                                            x.State.Ejector.StandardFlow)
                                       : sql::VacuumUnitSeries(x.R());
    if (!x.Fetch(statement, ds)) {
        fill.Failed = true;
        return fill;
    }
    x.State.EJSeriesList.clear();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString series = ds.FieldByName(QStringLiteral("SERIESID")).AsString();
        QString id = ds.FieldByName(QStringLiteral("ID")).AsString();
        if (cat == 3) id += QStringLiteral("_2");
        fill.Cells << SeriesDisplayName(x.Lan, id,
                                        ds.FieldByName(QStringLiteral("SERIES_NAME")).AsString());
        fill.Keys << series;
        x.State.EJSeriesList << series;
    }
    if (fill.Keys.isEmpty() || x.State.Restoring) return fill;
    fill.Select = 0;
    x.Input.EJ_Series_ID = fill.Keys.first().toStdString();
    return fill;
}

namespace {

// What the rows of one series offer.
struct TOffer {
    bool Pressures[4] = {false, false, false, false};
    bool Standard = false;
    bool Large = false;
};

// Pressures compare as the statements write them: the standard ones written once, each row's
// once.
const std::array<QString, 4>& StandardPressureTexts() {
    static const std::array<QString, 4> texts = [] {
        std::array<QString, 4> t;
        for (int i = 0; i < 4; ++i) t[i] = SqlNumber(kStandardPressures[i]);
        return t;
    }();
    return texts;
}

// Which standard pressures a figure is, written as the statements write it. The rows repeat a
// few figures: the last one's answer is kept.
class TPressureMatch {
public:
    const bool* operator()(double value) {
        if (!FHave || std::bit_cast<quint64>(value) != std::bit_cast<quint64>(FValue)) {
            const std::array<QString, 4>& standardPressures = StandardPressureTexts();
            const QString pressure = SqlNumber(value);
            for (int i = 0; i < 4; ++i) FMatch[i] = pressure == standardPressures[i];
            FValue = value;
            FHave = true;
        }
        return FMatch;
    }

private:
    bool FHave = false;
    double FValue = 0;
    bool FMatch[4] = {false, false, false, false};
};

// The row's pressure and flow type added to what it offers; a row without a pressure offers
// nothing.
void AddOffer(const TField& p, const TField& flowField, TPressureMatch& match, TOffer& offer) {
    if (!HasText(p)) return;
    const bool* standard = match(p.AsFloat());
    for (int i = 0; i < 4; ++i)
        if (standard[i]) offer.Pressures[i] = true;
    const QString flow = flowField.AsString();
    offer.Standard = offer.Standard || flow == QLatin1String("S");
    offer.Large = offer.Large || flow == QLatin1String("L");
}

void ApplyOffer(const TOffer& offer, TEjectorOptions& o) {
    for (int i = 0; i < 4; ++i) o.PressureEnabled[i] = offer.Pressures[i];
    // The buttons share one group: the lowest pressure offered ends up checked, none when
    // none is offered.
    o.Pressure = -1;
    for (int i = 0; i < 4; ++i)
        if (o.PressureEnabled[i]) {
            o.Pressure = i;
            break;
        }
    o.StandardEnabled = offer.Standard;
    o.LargeEnabled = offer.Large;
    if (!o.LargeEnabled && !o.StandardFlow) o.StandardFlow = true;
}

}  // namespace

void EjectorOptionsFromRows(TDataSet& ds, const QString* series, TEjectorOptions& o) {
    const TField seriesField = ds.FieldByName(QStringLiteral("SeriesID"));
    const TField p = ds.FieldByName(QStringLiteral("Stand_Pressure"));
    const TField flowField = ds.FieldByName(QStringLiteral("Flow_Type"));
    const int seriesColumn = ds.FieldIndex(QStringLiteral("SeriesID"));
    TOffer offer;
    TPressureMatch match;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (series) {
            // A text compared where it lies, without a copy of the value.
            const QVariant& v = ds.RawValue(ds.CurrentRow(), seriesColumn);
            if (v.typeId() == QMetaType::QString
                    ? *static_cast<const QString*>(v.constData()) != *series
                    : seriesField.AsString() != *series)
                continue;
        }
        AddOffer(p, flowField, match, offer);
    }
    ApplyOffer(offer, o);
}

struct TEjectorOffers::TData {
    QHash<QString, TOffer> BySeries;
};

TEjectorOffers::TEjectorOffers() = default;
TEjectorOffers::~TEjectorOffers() = default;

TEjectorOffers::TEjectorOffers(TDataSet& ds) : FData(std::make_unique<TData>()) {
    const TField seriesField = ds.FieldByName(QStringLiteral("SeriesID"));
    const TField p = ds.FieldByName(QStringLiteral("Stand_Pressure"));
    const TField flowField = ds.FieldByName(QStringLiteral("Flow_Type"));
    const int seriesColumn = ds.FieldIndex(QStringLiteral("SeriesID"));
    // Rows of one series mostly follow each other: the last series' entry is kept at hand.
    QString lastSeries;
    TOffer* last = nullptr;
    TPressureMatch match;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QVariant& v = ds.RawValue(ds.CurrentRow(), seriesColumn);
        const bool isText = v.typeId() == QMetaType::QString;
        const QString series =
            isText ? *static_cast<const QString*>(v.constData()) : seriesField.AsString();
        if (!last || series != lastSeries) {
            last = &FData->BySeries[series];
            lastSeries = series;
        }
        AddOffer(p, flowField, match, *last);
    }
}

void TEjectorOffers::Apply(const QString& series, TEjectorOptions& o) const {
    static const TOffer none;
    const TOffer* offer = &none;
    if (FData) {
        const auto it = FData->BySeries.constFind(series);
        if (it != FData->BySeries.cend()) offer = &*it;
    }
    ApplyOffer(*offer, o);
}

void UpdateEjectorOptions(TSelectionContext& x, const QString& series) {
    EjectorOptionsFromRows(x.State.FeasibleEjectors, &series, x.State.Ejector);
}

TEjectorPick PickEjector(TSelectionContext& x) {
    TSelectionState& s = x.State;
    x.Input.EJ_n = 1;
    if (s.FeasibleEjectorFilter.isEmpty()) return TEjectorPick::NoFilter;
    TDataSet ds;
    if (!x.Fetch(sql::EjectorChoice(
                     s.FeasibleEjectorFilter, QString::fromStdString(x.Input.EJ_Series_ID),
                     s.Ejector.StandardFlow, StandardSupplyPressure(s.Ejector), s.Tube_QMax, x.R()),
                 ds) ||
        ds.IsEmpty())
        return TEjectorPick::NeedsSeveral;
    ds.First();
    x.Input.EJ_ID = ds.FieldByName(QStringLiteral("ID")).AsString().toStdString();
    s.NozzleDiameter = ds.FieldByName(QStringLiteral("Nozzle_Diameter")).AsFloat();
    return TEjectorPick::Chosen;
}

int EjectorCountFor(double maxFlow, double flow) {
    if (!(flow > 0)) return 0;
    if (!(maxFlow > 0)) return 0;
    int k = int(std::ceil(flow / maxFlow));
    if (k < 1) k = 1;
    while (k > 1 && (k - 1) * maxFlow >= flow) --k;  // rounding of the division
    while (k * maxFlow < flow) ++k;
    return k;
}

bool PickSeveralEjectors(TSelectionContext& x) {
    TSelectionState& s = x.State;
    if (s.FeasibleEjectorFilter.isEmpty()) return false;
    TDataSet ds;
    if (!x.Fetch(sql::EjectorLargest(
                     s.FeasibleEjectorFilter, QString::fromStdString(x.Input.EJ_Series_ID),
                     s.Ejector.StandardFlow, StandardSupplyPressure(s.Ejector), x.R()),
                 ds))
        return false;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const double maxFlow = ds.FieldByName(QStringLiteral("Max_flow")).AsFloat();
        if (!(maxFlow > 0)) {
            SkipOnce(QStringLiteral("M_EJ ID=%1: Max_flow is not positive")
                         .arg(ds.FieldByName(QStringLiteral("ID")).AsString()));
            continue;
        }
        x.Input.EJ_ID = ds.FieldByName(QStringLiteral("ID")).AsString().toStdString();
        s.NozzleDiameter = ds.FieldByName(QStringLiteral("Nozzle_Diameter")).AsFloat();
        x.Input.EJ_n = EjectorCountFor(maxFlow, s.Tube_QMax);
        return true;
    }
    return false;
}

int PageAfterEjector(int systemCat) {
    return systemCat == 2 ? pgVa : pgResult;
}

bool EjectorBack(TSelectionContext& x) {
    if (x.State.FeasibleEjectorFilter.isEmpty()) return true;
    x.State.FeasibleOffers.reset();
    return x.Fetch(sql::EjectorSet(x.State.FeasibleEjectorFilter), x.State.FeasibleEjectors) &&
           !x.State.FeasibleEjectors.IsEmpty();
}

TUnitPick PickVacuumUnit(TSelectionContext& x) {
    TUnitPick pick;
    // The units are read into a data set of the loop's own: the calculation uses the catalogue
    // for every unit it tries.
    TDataSet units;
    if (!x.Fetch(sql::VacuumUnits(QString::fromStdString(x.Input.EJ_Series_ID), x.R()), units)) {
        pick.MessageKey = QStringLiteral("MSG008");
        return pick;
    }
    QStringList ids;
    for (units.First(); !units.Eof(); units.Next())
        ids << units.FieldByName(QStringLiteral("ID")).AsString();
    const double wanted = x.CurNum(QStringLiteral("Btnyingdashijian"));
    for (const QString& id : ids) {
        x.Input.EJ_ID = id.toStdString();
        BuildCalcInput(x, true, 0.0);
        const TCalcResult r = RunCalculation(x, true, true);
        if (r.Code == CalcCodeLeakage || r.Code == CalcCodeNoVacuum) {
            pick.Code = r.Code;
            pick.MessageKey = QLatin1String(CalcMessageKey(r.Code));
            return pick;
        }
        if (!r.Ok()) continue;  // a unit the calculation cannot use is not taken
        if (x.Output.ResponseTime < wanted) {
            pick.Chosen = true;
            return pick;
        }
    }
    pick.MessageKey = QStringLiteral("MSG008");
    return pick;
}

}  // namespace zelt
