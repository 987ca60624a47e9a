/*
 * Holds one numeric field's state without a widget. Bind looks up the parameter and picks the
 * index of the unit shown and of the default unit. Reset, SetText, SetResult and NextUnit then
 * keep Text and CurNum in step through the conversion helpers of the unit manager: CurNum is in
 * the default unit, and ItemIndex chooses how it is written. Before Bind, or when the parameter is
 * not found, the methods return early or empty, or format the number plainly.
 */
#include "units/UFieldValue.h"

#include "app/UNumberFormat.h"
#include "lang/UXMLLan.h"
#include "units/UUnitManager.h"

namespace zelt {

// ItemIndex and DefaultItemIndex are not reset here, so when the options set neither of them, both
// keep their earlier values.
void TFieldValue::Bind(TUnitManager& manager, int paraId, int schemeId, const TXMLLan* lan) {
    ParaId = paraId;
    Para = manager.FindParameter(paraId);
    Items.clear();
    ItemNums.clear();
    if (!Para) return;
    TSchemeUnit scheme;
    // A scheme id of 0 skips the lookup, so scheme.Found stays false and the default unit is the
    // one shown.
    if (schemeId != 0) scheme = manager.LookupSchemeUnit(schemeId, paraId);
    const auto& units = Para->Options;
    for (int i = 0; i < int(units.size()); ++i) {
        const TSinglePop& u = units[i];
        // A match needs both the parameter's category and the unit's id to equal the scheme's; a
        // later match overwrites an earlier one.
        if (scheme.Found && Para->Category && Para->Category->ID == scheme.UnitCategoryID &&
            u.Unit && u.Unit->ID == scheme.SubUnitCategoryID)
            ItemIndex = i;
        if (u.IsDefaultUnit == 1) {
            DefaultItemIndex = i;
            if (!scheme.Found) ItemIndex = i;
        }
    }
    // An index outside the units (for example 5 with three units) falls back to the default unit.
    if (ItemIndex < 0 || ItemIndex >= int(units.size())) ItemIndex = DefaultItemIndex;
    for (int i = 0; i < int(units.size()); ++i) Items << UnitCaption(*Para, i, lan);
}

const TSinglePop* TFieldValue::CurrentUnit() const {
    if (!Para) return nullptr;
    const auto& units = Para->Options;
    return ItemIndex >= 0 && ItemIndex < int(units.size()) ? &units[ItemIndex] : nullptr;
}

const TSinglePop* TFieldValue::DefaultUnit() const {
    if (!Para) return nullptr;
    const auto& units = Para->Options;
    return DefaultItemIndex >= 0 && DefaultItemIndex < int(units.size()) ? &units[DefaultItemIndex]
                                                                         : nullptr;
}

QString TFieldValue::UnitCaption(const TSinglePara& para, int itemIndex, const TXMLLan* lan) {
    if (itemIndex < 0 || itemIndex >= int(para.Options.size())) return QString();
    const TSinglePop& u = para.Options[itemIndex];
    if (!u.Unit || !para.Category) return QString();
    // The language key joins the two ids as decimal text: category 3 and unit 12 give "312".
    const QString code = QString::number(para.Category->ID) + QString::number(u.Unit->ID);
    const QString name =
        lan ? lan->GetNamedText(QStringLiteral("UnitCategory"), code, QStringLiteral("UnitName"))
            : QString();
    return name.isEmpty() ? u.Unit->Name : name;
}

QString TFieldValue::UnitCaption(const TXMLLan* lan) const {
    return Para ? UnitCaption(*Para, ItemIndex, lan) : QString();
}

void TFieldValue::Reset(QChar separator) {
    const TSinglePop* u = CurrentUnit();
    if (!u) return;
    // ItemNums come from the default unit's presets, while DefNum and Text come from the unit
    // shown; CurNum is that unit's default number converted into the default unit.
    if (const TSinglePop* d = DefaultUnit()) ItemNums = DistinctPresetTexts(*d, separator);
    CurNum = HeldFromShown(u->DefNum);
    DefNum = u->DefNum;
    Text = FormatShortest(u->DefNum, separator);
}

QStringList TFieldValue::Presets(QChar separator) const {
    QStringList list;
    if (const TSinglePop* u = CurrentUnit())
        for (double v : u->PopValues) list << FormatShortest(v, separator);
    return list;
}

double TFieldValue::HeldFromShown(double shown) const {
    return Para ? HeldValue(*Para, ItemIndex, DefaultItemIndex, shown) : shown;
}

bool TFieldValue::SetText(const QString& text, QChar separator) {
    Text = text;
    const QString t = text.trimmed();
    if (t.isEmpty()) return true;
    // A lone minus is accepted and held as 0 in the unit shown, converted into the default unit.
    if (t == QLatin1String("-")) {
        CurNum = HeldFromShown(0.0);
        return true;
    }
    const auto v = ParseNumber(t, separator);
    // An unparsable text still sets CurNum, to 0 converted, and returns false.
    CurNum = HeldFromShown(v.value_or(0.0));
    return v.has_value();
}

void TFieldValue::SetResult(double value, QChar separator) {
    CurNum = value;
    Text = Para ? ResultText(*Para, ItemIndex, DefaultItemIndex, value, separator)
                : FormatShortest(value, separator);
}

QString TFieldValue::ShownText(QChar separator) const {
    return Para ? zelt::ShownText(*Para, ItemIndex, DefaultItemIndex, CurNum, separator)
                : FormatGeneral4(CurNum, separator);
}

void TFieldValue::NextUnit(QChar separator) {
    if (!Para || Para->Options.empty()) return;
    // Moves past the last unit back to the first. CurNum does not change, so only the text is
    // rewritten in the new unit.
    ItemIndex = ItemIndex + 1 < int(Para->Options.size()) ? ItemIndex + 1 : 0;
    Text = ShownText(separator);
}

}  // namespace zelt
