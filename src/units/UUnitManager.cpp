/*
 * Reads unit categories, parameters and scheme details from the catalogue database when they are
 * first needed, and converts values between units. Each lookup calls Ready, which loads any table
 * not yet read; parameters load categories first because their units point into them. A parameter
 * keeps its units as options, each with a range, decimals, a default number and presets, and a
 * flag for the default unit. The free functions convert between the unit shown and the default
 * unit for display, and check typed values against a unit's range, composing the message when the
 * check fails.
 */
#include "units/UUnitManager.h"

#include "app/UNumberFormat.h"
#include "catalogue/UDMComm.h"
#include "lang/UXMLLan.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace zelt {

namespace {

// Only a unit named F or degF in this category counts as Fahrenheit in FromBase.
constexpr int kTemperatureCategory = 6;

bool IsFahrenheit(const TSinglePop& unit) {
    return unit.Category && unit.Category->ID == kTemperatureCategory && unit.Unit &&
           (unit.Unit->Name == QLatin1String("F") || unit.Unit->Name == QLatin1String("degF"));
}

// Fixed notation with the unit's decimals after rounding to 8 significant digits.
QString RoundedText(double v, int decimals, QChar sep) {
    // The value is rounded to 8 significant digits before the unit's decimals are applied.
    return FormatFixed(RoundSignificant(v, 8), decimals, sep);
}

}  // namespace

TUnitManager::TUnitManager(TDMComm& db) : FDb(db) {}

void TUnitManager::Ready() const {
    // The members read are mutable: a manager const to its users reads its tables as well.
    auto* self = const_cast<TUnitManager*>(this);
    if (!FCategoriesRead) self->LoadCategories();
    if (!FParametersRead) self->LoadParameters();
    if (!FSchemeDetailsRead) self->LoadSchemeDetails();
}

void TUnitManager::LoadCategories() {
    // The flag is set before the fetch, so when a load finds nothing, Ready does not try it again.
    FCategoriesRead = true;
    FCategories.clear();
    TDataSet rows;
    FDb.FetchXml(
        QStringLiteral("select UnitCategoryId,SubUnitCategoryId,UnitName,MultiPlier,AddNum "
                       "from UnitCategory order by UnitCategoryId,SubUnitCategoryId"),
        rows);
    // Rows come ordered by category, so a new id opens an entry and each following unit row joins
    // the last one.
    std::set<int> seen;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int category = rows.FieldByName(QStringLiteral("UnitCategoryId")).AsInteger();
        if (seen.insert(category).second) {
            FCategories.emplace_back();
            FCategories.back().ID = category;
        }
        TSingleUnit& last = FCategories.back();
        TUnit u;
        u.ID = rows.FieldByName(QStringLiteral("SubUnitCategoryId")).AsInteger();
        u.Name = rows.FieldByName(QStringLiteral("UnitName")).AsString();
        u.MultiPlier = rows.FieldByName(QStringLiteral("MultiPlier")).AsFloat();
        u.AddNum = rows.FieldByName(QStringLiteral("AddNum")).AsFloat();
        last.Units.push_back(u);
        // UnitCount is kept equal to the size of Units after each push.
        last.UnitCount = int(last.Units.size());
    }
}

void TUnitManager::LoadParameterRows(TDataSet& rows, bool withPresets) {
    // The columns are found once; each reads the row the data set stands on.
    auto column = [&rows](const char* name) { return rows.FieldByName(QLatin1String(name)); };
    const TField paraIdField = column("ParaId"), categoryField = column("UnitCategoryID"),
                 unitField = column("SubUnitCategoryID"), lanField = column("LanId"),
                 defaultField = column("IsDefaultUnit"), decimalsField = column("Avail_DecPoint"),
                 minField = column("InputMin"), maxField = column("InputMax"),
                 confineField = column("Confine"), defNumField = column("DefNum");
    // Outputs have no NumPopData column; this empty field is read only when withPresets is true.
    const TField presetField = withPresets ? column("NumPopData") : TField();
    bool first = true;
    int lastPara = 0;
    std::set<int> unitsSeen;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int paraId = paraIdField.AsInteger();
        const int categoryId = categoryField.AsInteger();
        const int unitId = unitField.AsInteger();
        // first handles a ParaId of 0 in the first row, which would otherwise equal the initial
        // lastPara.
        if (first || paraId != lastPara) {
            first = false;
            lastPara = paraId;
            unitsSeen.clear();
            TSinglePara p;
            p.LanId = lanField.AsInteger();
            p.ParaID = paraId;
            p.Category = CategoryOf(categoryId);
            FParameters.push_back(std::move(p));
        }
        TSinglePara& para = FParameters.back();
        // The join repeats a unit once per preset, so only its first row within the parameter
        // creates the option and supplies its range, decimals and default number.
        if (unitsSeen.insert(unitId).second) {
            TSinglePop u;
            u.IsDefaultUnit = defaultField.AsInteger();
            u.Avail_DecPoint = decimalsField.AsInteger();
            u.InputMin = minField.AsFloat();
            u.InputMax = maxField.AsFloat();
            u.Confine = confineField.AsInteger();
            u.DefNum = defNumField.AsFloat();
            // Unit and Category point into FCategories, which must stay loaded and unchanged while
            // parameters exist.
            u.Unit = UnitOf(categoryId, unitId);
            u.Category = para.Category;
            para.Options.push_back(std::move(u));
        }
        // Each joined row adds one preset to the last option, in SortNo order; PopCount follows
        // the list's size.
        if (withPresets) {
            TSinglePop& u = para.Options.back();
            u.PopValues.push_back(presetField.AsFloat());
            u.PopCount = int(u.PopValues.size());
        }
    }
}

void TUnitManager::LoadParameters() {
    // A parameter's units point into the categories: those are read first.
    if (!FCategoriesRead) LoadCategories();
    FParametersRead = true;
    TDataSet inputs;
    FDb.FetchXml(
        QStringLiteral("select A.ParaId,A.UnitCategoryID,A.SubUnitCategoryID,A.IsDefaultUnit,"
                       "A.Avail_DecPoint,A.InputMin,A.InputMax,A.Confine,A.LanId,A.DefNum,B.SortNo,"
                       "B.NumPopData from ParaInfo as A,CommonValue as B where ParaType=0 and "
                       "A.ParaId=B.ParaId and A.UnitCategoryID=B.UnitCategoryID and "
                       "A.SubUnitCategoryID=B.SubUnitCategoryID and A.LanId=B.LanId  and "
                       "A.LanId=1033 order by A.ParaId,A.UnitCategoryID,A.SubUnitCategoryID,"
                       "B.SortNo,B.NumPopData"),
        inputs);
    // Inputs (ParaType 0) arrive joined with their CommonValue presets, and outputs (ParaType 1)
    // are appended after all inputs, without presets; both queries keep only rows with LanId 1033.
    LoadParameterRows(inputs, true);
    TDataSet outputs;
    FDb.FetchXml(QStringLiteral(
                     "select ParaId,UnitCategoryID,SubUnitCategoryID,IsDefaultUnit,Avail_DecPoint,"
                     "InputMin,InputMax,LanId,DefNum, Confine from ParaInfo where ParaType=1 and "
                     "LanId=1033 order by ParaId,UnitCategoryID,SubUnitCategoryID"),
                 outputs);
    LoadParameterRows(outputs, false);
}

void TUnitManager::ReloadParameters() {
    // Only parameters are cleared, and categories stay. Pointers returned by FindParameter before
    // the reload no longer point at live parameters.
    FParameters.clear();
    LoadParameters();
}

void TUnitManager::LoadSchemeDetails() {
    FSchemeDetailsRead = true;
    TDataSet details;
    // When the fetch fails, FSchemeDetails stays as it was, and LookupSchemeUnit checks Active
    // before filtering.
    if (FDb.FetchDataPacket(QStringLiteral("Select * from UnitSchemeDetail"), details))
        FSchemeDetails = std::move(details);
}

const TSinglePara* TUnitManager::FindParameter(int paraId) const {
    Ready();
    // The search is linear, and the first parameter with the id wins.
    for (const TSinglePara& p : FParameters)
        if (p.ParaID == paraId) return &p;
    return nullptr;
}

TSinglePara* TUnitManager::MutableParameter(int paraId) {
    return const_cast<TSinglePara*>(FindParameter(paraId));
}

const TSingleUnit* TUnitManager::FindCategory(int categoryId) const {
    Ready();
    return CategoryOf(categoryId);
}

const TUnit* TUnitManager::FindUnit(int categoryId, int unitId) const {
    Ready();
    return UnitOf(categoryId, unitId);
}

// Unlike FindCategory and FindUnit, these do not call Ready; they are the lookups used while
// loading.
const TSingleUnit* TUnitManager::CategoryOf(int categoryId) const {
    for (const TSingleUnit& c : FCategories)
        if (c.ID == categoryId) return &c;
    return nullptr;
}

const TUnit* TUnitManager::UnitOf(int categoryId, int unitId) const {
    const TSingleUnit* c = CategoryOf(categoryId);
    if (!c) return nullptr;
    for (const TUnit& u : c->Units)
        if (u.ID == unitId) return &u;
    return nullptr;
}

TSchemeUnit TUnitManager::LookupSchemeUnit(int schemeId, int paraId) {
    Ready();
    TSchemeUnit result;
    // Model and item come from the parameter's first ModelDetail row; a failed query or no row
    // leaves Found false.
    if (!FDb.OpenQuery(QStringLiteral("SELECT * FROM ModelDetail WHERE ParaID=") +
                       QString::number(paraId)) ||
        FDb.QComm.IsEmpty()) {
        FDb.QComm.Close();
        return result;
    }
    const int model = FDb.QComm.FieldByName(QStringLiteral("ModelID")).AsInteger();
    const int item = FDb.QComm.FieldByName(QStringLiteral("ItemID")).AsInteger();
    FDb.QComm.Close();
    if (!FSchemeDetails.Active()) return result;
    // A failed filter leaves Found false. A working filter sets Found even when no row matches,
    // and the ids then keep TSchemeUnit's initial values.
    if (!FSchemeDetails.SetFilter(QStringLiteral("SchemeID= %1 and ItemID= %2 and ModelID=%3")
                                      .arg(schemeId)
                                      .arg(item)
                                      .arg(model)))
        return result;
    result.Found = true;
    if (!FSchemeDetails.IsEmpty()) {
        result.UnitCategoryID =
            FSchemeDetails.FieldByName(QStringLiteral("UnitCategoryID")).AsInteger();
        result.SubUnitCategoryID =
            FSchemeDetails.FieldByName(QStringLiteral("SubUnitCategoryID")).AsInteger();
    }
    // Clearing the filter lets later lookups see all the details.
    FSchemeDetails.SetFilter(QString());
    return result;
}

double TUnitManager::ToBase(double value, const TSinglePop& unit) {
    if (!unit.Unit) return value;
    return value * unit.Unit->MultiPlier - unit.Unit->AddNum;
}

// This undoes ToBase: (2500 + 0) / 1000 gives 2.5. A Fahrenheit unit ignores its factors and uses
// value * 1.8 + 32 (100 gives 212), and a zero multiplier leaves the value unchanged instead of
// dividing.
double TUnitManager::FromBase(double value, const TSinglePop& unit) {
    if (IsFahrenheit(unit)) return value * 1.8 + 32.0;
    if (!unit.Unit || unit.Unit->MultiPlier == 0.0) return value;
    return (value + unit.Unit->AddNum) / unit.Unit->MultiPlier;
}

// The value goes through the base: from MultiPlier 1000 to MultiPlier 100, 2 becomes 2000 and then
// 20.
double TUnitManager::Convert(double value, const TSinglePop& from, const TSinglePop& to) {
    return FromBase(ToBase(value, from), to);
}

QString TUnitManager::FormatInUnit(double baseValue, const TSinglePop& unit, QChar separator) {
    return FormatFixed(FromBase(baseValue, unit), unit.Avail_DecPoint, separator);
}

// The bounds are taken in the default unit, and note that max comes before min. A default option
// that is not option 0 also gives option 0 its bounds through ToBase; then every other option that
// is not the default converts option 0's bounds into its own unit.
void TUnitManager::SetParameterRange(TSinglePara& para, bool setMin, bool setMax, double max,
                                     double min) {
    auto& units = para.Options;
    if (units.empty()) return;
    for (size_t i = 0; i < units.size(); ++i) {
        TSinglePop& u = units[i];
        if (u.IsDefaultUnit != 1) continue;
        if (setMin) u.InputMin = min;
        if (setMax) u.InputMax = max;
        if (i != 0) {
            if (setMin) units[0].InputMin = ToBase(min, u);
            if (setMax) units[0].InputMax = ToBase(max, u);
        }
    }
    for (size_t i = 1; i < units.size(); ++i) {
        TSinglePop& u = units[i];
        if (u.IsDefaultUnit == 1) continue;
        if (setMin) u.InputMin = Convert(units[0].InputMin, units[0], u);
        if (setMax) u.InputMax = Convert(units[0].InputMax, units[0], u);
    }
}

// Turns a value in the unit shown into the default unit. With default 0, ToBase of the shown unit
// is the result; with the shown unit as default, v is unchanged; otherwise the value goes through
// the base. Indices out of range return v as it is.
double HeldValue(const TSinglePara& para, int shown, int defaultIndex, double v) {
    const auto& u = para.Options;
    if (shown < 0 || shown >= int(u.size()) || defaultIndex < 0 || defaultIndex >= int(u.size()))
        return v;
    if (defaultIndex == 0) return TUnitManager::ToBase(v, u[shown]);
    if (defaultIndex == shown) return v;
    return TUnitManager::Convert(v, u[shown], u[defaultIndex]);
}

// The reverse, for display: when the unit shown is the default, FormatGeneral4 writes the value
// instead of the unit's fixed decimals.
QString ShownText(const TSinglePara& para, int shown, int defaultIndex, double held, QChar sep) {
    const auto& u = para.Options;
    if (shown < 0 || shown >= int(u.size()) || defaultIndex < 0 || defaultIndex >= int(u.size()))
        return FormatGeneral4(held, sep);
    if (defaultIndex == 0) return TUnitManager::FormatInUnit(held, u[shown], sep);
    if (defaultIndex == shown) return FormatGeneral4(held, sep);
    // A default that is not option 0 is taken to the base first, then FormatInUnit converts it
    // into the unit shown.
    return TUnitManager::FormatInUnit(TUnitManager::ToBase(held, u[defaultIndex]), u[shown], sep);
}

// Like ShownText, but with valid indices it writes the shown unit's fixed decimals even when that
// unit is the default; when option 0 is shown, ToBase of the default unit gives the value.
QString ResultText(const TSinglePara& para, int shown, int defaultIndex, double held, QChar sep) {
    const auto& u = para.Options;
    if (shown < 0 || shown >= int(u.size()) || defaultIndex < 0 || defaultIndex >= int(u.size()))
        return FormatShortest(held, sep);
    double v = held;
    if (defaultIndex != shown)
        v = shown != 0 ? TUnitManager::Convert(held, u[defaultIndex], u[shown])
                       : TUnitManager::ToBase(held, u[defaultIndex]);
    return FormatFixed(v, u[shown].Avail_DecPoint, sep);
}

// Presets whose shortest texts are equal appear once, in the order they first occur.
QStringList DistinctPresetTexts(const TSinglePop& unit, QChar separator) {
    QStringList texts;
    for (double v : unit.PopValues) {
        const QString t = FormatShortest(v, separator);
        if (!texts.contains(t)) texts << t;
    }
    return texts;
}

namespace {

bool InUnitRange(const TSinglePop& unit, double v) {
    const double min = unit.InputMin;
    const double max = unit.InputMax;
    // Confine chooses the closed ends: 0 (min,max), 1 [min,max), 2 (min,max], 3 [min,max]; any
    // other value accepts everything. With 0, 60 and Confine 2, 0 fails and 60 passes.
    switch (unit.Confine) {
        case 0:
            return min < v && v < max;
        case 1:
            return min <= v && v < max;
        case 2:
            return min < v && v <= max;
        case 3:
            return min <= v && v <= max;
        default:
            return true;
    }
}

// A bound as the range message writes it: at the unit's decimals, rounded towards the inside
// of the range, so that every value the message allows is allowed.
QString BoundText(double bound, int decimals, bool lower, QChar sep) {
    // Rounding the scaled bound to 12 significant digits first keeps a tiny error from tipping
    // ceil or floor. Lower 0.0004 at 3 decimals becomes 0.001; upper 59.9996 becomes 59.999.
    const double scale = std::pow(10.0, std::clamp(decimals, 0, 15));
    const double scaled = RoundSignificant(bound * scale, 12);
    const double inward = (lower ? std::ceil(scaled) : std::floor(scaled)) / scale;
    // A ceil of a small negative gives -0, which is written as 0.
    return FormatShortest(inward == 0 ? 0.0 : inward, sep);
}

}  // namespace

TRangeCheck CheckRange(const TSinglePop& unit, double v, const QString& unitName,
                       const TXMLLan* lan, QChar separator) {
    TRangeCheck check;
    if (unit.Confine < 0 || unit.Confine > 3) return check;  // anything goes, as typed
    check.Valid = InUnitRange(unit, v);
    if (check.Valid) {
        // Written with the unit's decimals, unless the rounding would carry the value out of
        // the range (0.001 s in (0~60] s stays 0.001): the value shown is the value used.
        const QString rounded = RoundedText(v, unit.Avail_DecPoint, separator);
        const auto r = ParseNumber(rounded, separator);
        // When the rounded text fails to parse or falls outside the range, Text stays empty and
        // the caller keeps the typed text.
        if (r && InUnitRange(unit, *r)) check.Text = rounded;
        return check;
    }
    // The brackets follow Confine, and the unit name follows directly: Confine 2, bounds 0 and 60
    // at 0 decimals and unit s give (0~60]s.
    const bool closedLow = unit.Confine == 1 || unit.Confine == 3;
    const bool closedHigh = unit.Confine == 2 || unit.Confine == 3;
    const QString range = (closedLow ? QLatin1Char('[') : QLatin1Char('(')) +
                          BoundText(unit.InputMin, unit.Avail_DecPoint, true, separator) +
                          QLatin1Char('~') +
                          BoundText(unit.InputMax, unit.Avail_DecPoint, false, separator) +
                          (closedHigh ? QLatin1Char(']') : QLatin1Char(')')) + unitName;
    // With a language, the range is put into the message composed from the keys MSG0017 and
    // MSG0014; without one, the message is the range alone.
    check.Message = lan ? lan->ComposeMessage(QStringLiteral("MSG0017"), QString(), range,
                                              QStringLiteral("MSG0014"))
                        : range;
    return check;
}

}  // namespace zelt
