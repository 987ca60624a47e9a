/*
 * Holds the condition-field table the working window binds, a lookup by box or button name, and
 * TConditions, a map of field values keyed by unit button name. The constructor creates one value
 * per table entry carrying its ParaId; BindAll binds each to the unit manager and sets its start
 * text, and Rebind re-looks the parameters up after the manager reloads.
 */
#include "selection/USelectionState.h"

#include "units/UUnitManager.h"

namespace zelt {

double StandardSupplyPressure(const TEjectorOptions& options) {
    // Indexes 0 to 3 pick from kStandardPressures, so the default Pressure 3 gives 0.5; -1 or any
    // out-of-range index gives 0.35.
    return options.Pressure >= 0 && options.Pressure < 4 ? kStandardPressures[options.Pressure]
                                                         : kStandardPressures[0];
}

const std::vector<TConditionFieldDef>& ConditionFieldDefs() {
    using K = TKeyClass;
    // Built once on first call and returned by reference; several entries share a ParaId (105,
    // 106, 102) while their buttons differ.
    static const std::vector<TConditionFieldDef> defs = {
        {"Cbyingdashijian", "Btnyingdashijian", 100, -1, K::Decimal},
        {"CbGongYingYaLi", "BtnGongYingYaLi", 111, 2, K::Decimal},
        {"CbZhenKongPengYaLi", "BtnZhenKongPengYaLi", 112, 2, K::SignedDecimal},
        {"Cbgongjianzhiliang", "Btngongjianzhiliang", 113, 0, K::Decimal},
        {"cbPTCount", "btnPTCount", 105, 0, K::Count},
        {"CbTubeLength_calc", "btnTubeLength_calc", 106, 1, K::Decimal},
        {"CbTubeLength", "BtnTubeLength", 106, 1, K::Decimal},
        {"CbTubeRongji_calc", "btnTubeRongji_calc", 107, 2, K::Decimal},
        {"CbTubeYinSu_calc", "btnTubeYinSu_calc", 108, 0, K::Decimal},
        {"cbEJCount", "btnEJCount", 109, 0, K::Count},
        {"cbjieliuVAKaidu", "btnjieliuVAKaidu", 110, 4, K::Count},
        {"CbZhenKongYaLi", "BtnZhenKongYaLi", 101, 0, K::SignedDecimal},
        {"Cbgongjianxielouliang", "Btngongjianxielouliang", 102, -2, K::Decimal},
        {"Cbgongjianxielouliang_calc", "btngongjianxielouliang_calc", 102, -2, K::Decimal},
        {"CbAnquanlv", "BtnAnquanlv", 1000, 0, K::Decimal},
        {"Cbxipanshuliang", "Btnxipanshuliang", 105, 0, K::Count},
        {"CBzhenkongyl_out", "Btnzhenkongyl_out", 118, -1, K::SignedDecimal},
    };
    return defs;
}

const TConditionFieldDef* FindConditionField(const QString& name) {
    // Linear search matching either name; the first entry in table order wins.
    for (const TConditionFieldDef& d : ConditionFieldDefs())
        if (name == QLatin1String(d.Box) || name == QLatin1String(d.Button)) return &d;
    return nullptr;
}

TConditions::TConditions() {
    // Every table button gets an entry here, so the const operator[] finds them without inserting.
    for (const TConditionFieldDef& d : ConditionFieldDefs())
        FValues[QLatin1String(d.Button)].ParaId = d.ParaId;
}

TFieldValue& TConditions::operator[](const QString& button) {
    // Inserts a default value for a name not yet present.
    return FValues[button];
}

const TFieldValue& TConditions::operator[](const QString& button) const {
    // Unknown names get one shared default and the map is left unchanged.
    static const TFieldValue none;
    const auto it = FValues.find(button);
    return it == FValues.end() ? none : it->second;
}

TFieldValue* TConditions::Find(const QString& button) {
    const auto it = FValues.find(button);
    return it == FValues.end() ? nullptr : &it->second;
}

QString ConditionStartText(const TConditionFieldDef& def, const TFieldValue& value,
                           QChar separator) {
    if (def.StartItem == -2) return QStringLiteral("0") + separator + QStringLiteral("1");
    // Any negative StartItem other than -2 keeps the current text.
    if (def.StartItem < 0) return value.Text;
    const QStringList presets = value.Presets(separator);
    // A StartItem past the end of the presets also keeps the text: item 2 with only two presets
    // returns value.Text.
    return def.StartItem < presets.size() ? presets[def.StartItem] : value.Text;
}

void TConditions::BindAll(TUnitManager& manager, int schemeId, const TXMLLan* lan,
                          QChar separator) {
    for (const TConditionFieldDef& d : ConditionFieldDefs()) {
        TFieldValue& v = FValues[QLatin1String(d.Button)];
        v.Bind(manager, d.ParaId, schemeId, lan);
        v.Reset(separator);
        // The start text is computed after Bind and Reset, so it reads the value in its newly
        // bound, reset state.
        v.SetText(ConditionStartText(d, v, separator), separator);
    }
}

void TConditions::Rebind(const TUnitManager& manager) {
    for (auto& [name, v] : FValues) {
        // Values never bound are skipped; a value whose parameter no longer exists gets a null
        // Para and is skipped from then on.
        if (!v.Para) continue;
        v.Para = manager.FindParameter(v.ParaId);
        // An index beyond the reloaded option count falls back to DefaultItemIndex.
        if (v.Para && v.ItemIndex >= int(v.Para->Options.size())) v.ItemIndex = v.DefaultItemIndex;
    }
}

QStringList TConditions::RememberedButtons() const {
    QStringList names;
    for (const TConditionFieldDef& d : ConditionFieldDefs()) {
        const TFieldValue& v = (*this)[QLatin1String(d.Button)];
        // Buttons are listed in table order, and only those with more than one preset number.
        if (v.ItemNums.size() > 1) names << QLatin1String(d.Button);
    }
    return names;
}

}  // namespace zelt
