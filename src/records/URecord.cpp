/*
 * Keeps the [History] section of a record file as text values keyed in upper case, and maps them
 * to typed values through one layout table. The table is built once and lists every key in file
 * order, with its kind, default text, the TRecordValues member it fills, its scope and whether it
 * is optional. FromBytes decodes line by line, keeping the first value of each key in the first
 * [History] section, and holds unknown lines and non-UTF-8 bytes aside. ToBytes writes the
 * layout's keys in order, then those held lines. ReadRecordValues and WriteRecordValues visit each
 * row's member pointer to move values between a TRecord and TRecordValues.
 */
#include "records/URecord.h"

#include "app/UFileRead.h"
#include "app/UNumberFormat.h"
#include "calc/UCalcVacuum.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>
#include <type_traits>
#include <variant>

namespace zelt {

namespace {

using K = TRecordKind;

// Merges several lambdas into one visitor, so std::visit on a row's member can take one handler
// per alternative.
template <class... F>
struct TOverloaded : F... {
    using F::operator()...;
};
template <class... F>
TOverloaded(F...) -> TOverloaded<F...>;

// One value by its member's type, as the window has always read them: a number that is none
// takes the key's default, a whole number is rounded.
void Take(const TRecord& r, const TRecordKey& k, QString& to) {
    // Through Value: a missing key gives the row's default text, a key outside the layout nothing.
    to = r.Value(k.Key);
}
void Take(const TRecord& r, const TRecordKey& k, std::string& to) {
    to = r.Value(k.Key).toStdString();
}
// A value that is no number falls back to the row's default text parsed, else 0 (see
// TRecord::Float).
void Take(const TRecord& r, const TRecordKey& k, double& to) {
    to = r.Float(k.Key);
}
// Rounded to nearest, so "2.5" reads 3; a magnitude of 2e9 or more reads 0.
void Take(const TRecord& r, const TRecordKey& k, int& to) {
    to = r.Integer(k.Key);
}
// An optional number: none when the value is empty or no number.
void Take(const TRecord& r, const TRecordKey& k, std::optional<double>& to) {
    to = r.Number(k.Key);
}
void Take(const TRecord& r, const TRecordKey& k, bool& to) {
    // Only "1" after trimming is true; "true" or "2" read false.
    to = r.Value(k.Key).trimmed() == QLatin1String("1");
}

void Put(TRecord& r, const TRecordKey& k, const QString& v) {
    r.Set(k.Key, v);
}
void Put(TRecord& r, const TRecordKey& k, const std::string& v) {
    r.Set(k.Key, QString::fromStdString(v));
}
void Put(TRecord& r, const TRecordKey& k, double v) {
    // Written with the record's own decimal separator, FSeparator.
    r.SetFloat(k.Key, v);
}
void Put(TRecord& r, const TRecordKey& k, int v) {
    r.SetInteger(k.Key, v);
}
// None is stored as an empty value, which Take reads back as none.
void Put(TRecord& r, const TRecordKey& k, const std::optional<double>& v) {
    if (v)
        r.SetFloat(k.Key, *v);
    else
        r.Set(k.Key, QString());
}
void Put(TRecord& r, const TRecordKey& k, bool v) {
    r.Set(k.Key, v ? QStringLiteral("1") : QStringLiteral("0"));
}

// The member of a key in the values, handed to f; nothing for a key without one.
template <class Values, class F>
void WithMember(const TRecordKey& k, Values& v, F&& f) {
    // A row without a member (monostate, blank rows included) calls nothing. The others reach v
    // itself or its Input, JobChecks or Physical part. With a const v, the handler gets a const
    // reference.
    std::visit(TOverloaded{[](std::monostate) {}, [&](auto TRecordValues::*m) { f(v.*m); },
                           [&](auto CalcInput::*m) { f(v.Input.*m); },
                           [&](auto TJobCheckSettings::*m) { f(v.JobChecks.*m); },
                           [&](auto TPhysicalSettings::*m) { f(v.Physical.*m); }},
               k.Member);
}

// The key's member holds what a record without the key reads.
bool AtDefault(const TRecordKey& k, const TRecordValues& v) {
    // Compared with a default-built TRecordValues, not with the row's Default text.
    static const TRecordValues defaults;
    bool same = true;
    WithMember(k, v, [&](const auto& value) {
        WithMember(k, defaults, [&](const auto& d) {
            // Both lambdas are generic, so the inner one is instantiated for every member type and
            // only pairs of the same type compare. A row without a member leaves same true.
            if constexpr (std::is_same_v<decltype(value), decltype(d)>) same = value == d;
        });
    });
    return same;
}

// The table's rows. Only the values the program reads as values have a member; the rest are the
// working window's controls, named by the key's part before the dot.
struct TRow {
    // The list being built. Add hands back a reference to its last element, which holds only until
    // the next append may move the elements, so callers set Unit or FromControl on it at once.
    QVector<TRecordKey>& L;

    TRecordKey& Add(const QString& key, K kind, const char* def, TRecordMember member = {},
                    const char* meaning = nullptr, bool strict = false) {
        TRecordKey k;
        k.Key = key;
        k.Kind = kind;
        k.Default = QLatin1String(def);
        k.Member = member;
        // An absent meaning is stored as empty text.
        k.Meaning = meaning ? meaning : "";
        k.Strict = strict;
        L.append(k);
        return L.last();
    }
    TRecordKey& Add(const char* key, K kind, const char* def, TRecordMember member = {},
                    const char* meaning = nullptr, bool strict = false) {
        return Add(QLatin1String(key), kind, def, member, meaning, strict);
    }
    // A field of the calculation input; the calculator refuses a record whose number here is
    // none.
    TRecordKey& Input(const char* key, K kind, TRecordMember member, const char* meaning) {
        // Numbers default to "0" and are strict; texts default to empty and are not.
        return Add(key, kind, kind == K::Text ? "" : "0", member, meaning, kind != K::Text);
    }
    // A condition field: BUTTON.CurNum, BUTTON.ItemIndex, BOX.Text. The value or the text a
    // program reads as well has a member; the calculator refuses a record whose value there is
    // no number.
    void Triple(const char* button, const char* box, TRecordMember value = {},
                const char* valueMeaning = nullptr, TRecordMember text = {},
                const char* textMeaning = nullptr, const char* valueUnit = "") {
        // Strict only when the value has a meaning, that is when the program reads it as a value.
        TRecordKey& k = Add(QLatin1String(button) + QStringLiteral(".CurNum"), K::Float, "0", value,
                            valueMeaning, valueMeaning != nullptr);
        // Marked as filled from a control, so WriteRecordValues never writes this key.
        k.FromControl = true;
        k.Unit = valueUnit;
        // The button's unit choice, with no member.
        Add(QLatin1String(button) + QStringLiteral(".ItemIndex"), K::Integer, "0");
        Add(QLatin1String(box) + QStringLiteral(".Text"), K::Text, "", text, textMeaning)
            .FromControl = true;
    }
    void Radios(std::initializer_list<const char*> names) {
        for (const char* n : names)
            Add(QLatin1String(n) + QStringLiteral(".Checked"), K::Checked, "0");
    }
    void Keys(K kind, const char* def, std::initializer_list<const char*> keys) {
        for (const char* k : keys) Add(k, kind, def);
    }
    // A row with an empty key, which ToBytes writes as an empty line.
    void Blank() { L.append(TRecordKey{}); }
};

using V = TRecordValues;
using I = CalcInput;
using J = TJobCheckSettings;

// The row order is the order ToBytes writes. A key's Default text is what Value gives when the
// record lacks the key.
QVector<TRecordKey> MakeLayout() {
    QVector<TRecordKey> l;
    TRow r{l};
    r.Add("SoftName", K::Text, "", &V::SoftName, "the program that wrote the record: ZELT1");
    r.Add("OperateType", K::Text, "otSelect", &V::OperateType,
          "otSelect (a selection) or otCalc (a calculation)");
    r.Add("EJ_Type", K::Text, "", &V::EJ_Type, "the ejector type the circuit asks for");
    r.Add("EJ_Valve_V2", K::Text, "", &V::EJ_Valve_V2,
          "the break valve the circuit asks of the ejector");
    r.Add("Tube_QMax", K::Float, "0", &V::Tube_QMax, "the required suction flow", true).Unit =
        "L/min (ANR)";
    r.Add("VA_Gongying_BiJiaoVaule", K::Float, "0", &V::SupplyValveRequirement,
          "the conductance the supply valve must have");
    r.Add("VA_Pohuai_BiJiaoVaule", K::Float, "0", &V::BreakValveRequirement,
          "the conductance the break valve must have");
    r.Add("VA_Jieliu_BiJiaoVaule", K::Float, "0", &V::ThrottleValveRequirement,
          "the conductance the throttle valve must have");
    r.Blank();
    r.Input("CalcInput.System_Cat", K::Integer, &I::System_Cat, "the system category");
    r.Input("CalcInput.CircuitNum", K::Text, &I::CircuitNum, "the circuit");
    r.Input("CalcInput.PT_Series_ID", K::Text, &I::PT_Series_ID, "the pad's series");
    r.Input("CalcInput.PT_ID", K::Text, &I::PT_ID, "the pad");
    r.Input("CalcInput.PT_Name", K::Text, &I::PT_Name, "the pad's model");
    r.Input("CalcInput.Tube_Series_ID", K::Text, &I::Tube_Series_ID, "the tube's series");
    r.Input("CalcInput.Tube_ID", K::Text, &I::Tube_ID, "the tube");
    r.Input("CalcInput.Tube_Name", K::Text, &I::Tube_Name, "the tube's model");
    r.Input("CalcInput.EJ_Series_ID", K::Text, &I::EJ_Series_ID,
            "the ejector's or vacuum unit's series");
    r.Input("CalcInput.EJ_ID", K::Text, &I::EJ_ID, "the ejector or vacuum unit");
    r.Input("CalcInput.EJ_Name", K::Text, &I::EJ_Name, "the ejector's or vacuum unit's model");
    r.Input("CalcInput.VA_Gongying_Series_ID", K::Text, &I::SupplyValve_Series_ID,
            "the supply valve's series");
    r.Input("CalcInput.VA_Gongying_ID", K::Text, &I::SupplyValve_ID, "the supply valve");
    r.Input("CalcInput.VA_Gongying_Name", K::Text, &I::SupplyValve_Name,
            "the supply valve's model");
    r.Input("CalcInput.VA_Pohuai_Series_ID", K::Text, &I::BreakValve_Series_ID,
            "the break valve's series");
    r.Input("CalcInput.VA_Pohuai_ID", K::Text, &I::BreakValve_ID, "the break valve");
    r.Input("CalcInput.VA_Pohuai_Name", K::Text, &I::BreakValve_Name, "the break valve's model");
    r.Input("CalcInput.VA_QieHuan_Series_ID", K::Text, &I::SwitchingValve_Series_ID,
            "the switching valve's series");
    r.Input("CalcInput.VA_QieHuan_ID", K::Text, &I::SwitchingValve_ID, "the switching valve");
    r.Input("CalcInput.VA_QieHuan_Name", K::Text, &I::SwitchingValve_Name,
            "the switching valve's model");
    r.Input("CalcInput.VA_Jieliu_Series_ID", K::Text, &I::ThrottleValve_Series_ID,
            "the throttle valve's series");
    r.Input("CalcInput.VA_Jieliu_ID", K::Text, &I::ThrottleValve_ID, "the throttle valve");
    r.Input("CalcInput.VA_Jieliu_Name", K::Text, &I::ThrottleValve_Name,
            "the throttle valve's model");
    r.Input("CalcInput.BiaoZhunGongyingYaLi", K::Float, &I::StandardSupplyPressure,
            "the standard supply pressure")
        .Unit = "MPa (gauge)";
    r.Input("CalcInput.PoHuaiYaLi", K::Float, &I::BreakPressure, "the break pressure").Unit =
        "MPa (gauge)";
    r.Input("CalcInput.ZhenKongPengYaLi", K::Float, &I::PumpPressure, "the vacuum pump pressure")
        .Unit = "kPa";
    r.Input("CalcInput.zhenkongyali", K::Float, &I::UseVacuum, "the use vacuum").Unit = "kPa";
    r.Input("CalcInput.TubeLength", K::Float, &I::TubeLength, "the tube length").Unit = "m";
    r.Input("CalcInput.gongjianzhiliang", K::Float, &I::WorkpieceMass, "the workpiece mass").Unit =
        "kg";
    r.Input("CalcInput.gongjianxielouliang", K::Float, &I::LeakagePerPad, "the leakage per pad")
        .Unit = "L/min (ANR)";
    r.Input("CalcInput.k", K::Float, &I::k, "the throttle opening");
    r.Input("CalcInput.Se", K::Float, &I::Se, "the effective area of the tubing").Unit = "mm²";
    r.Input("CalcInput.V", K::Float, &I::V, "the volume to evacuate").Unit = "dm³";
    r.Input("CalcInput.n", K::Float, &I::n, "the pad count");
    r.Input("CalcInput.EJ_n", K::Integer, &I::EJ_n, "the ejector count");
    r.Blank();
    r.Keys(K::Integer, "4", {"Sghuilu.RowCount"});
    r.Keys(K::Integer, "0", {"Sghuilu.Row", "Notebook2.PageIndex"});
    r.Radios({"Rbpohuai_shiyoug1", "Rbpohuai_bushiyoug1", "Rbpohuai_shiyoug2",
              "Rbpohuai_bushiyoug2", "Rbhuilu2_1", "Rbhuilu2_2", "Rbhuilu2_3", "Rbjeliu_shiyoug1",
              "Rbjeliu_bushiyoug1", "Rbhuilu4_1", "Rbhuilu4_2", "Rbjeliu_shiyoug2",
              "Rbjeliu_bushiyoug2"});
    r.Triple("Btnyingdashijian", "Cbyingdashijian");
    r.Add("CbAnZhuangZiShi.ItemIndex", K::Integer, "0", &V::Attitude, "the mounting attitude", true)
        .FromControl = true;
    r.Triple("BtnAnquanlv", "CbAnquanlv", {}, nullptr, &V::SafetyFactor, "the job's safety factor");
    r.Triple("Btngongjianzhiliang", "Cbgongjianzhiliang");
    r.Triple("BtnZhenKongPengYaLi", "CbZhenKongPengYaLi");
    r.Triple("BtnGongYingYaLi", "CbGongYingYaLi");
    // Every row from here to the next blank is the calculation page's and gets Scope Calc; none of
    // them is blank.
    const qsizetype calcFrom = l.size();
    r.Keys(K::Text, "",
           {"EdtPTsel.Text", "EdtTubesel.Text", "EdtEJsel.Text", "EdtGongyingVAsel.Text",
            "EdtPohuaiVAsel.Text", "EdtQiehuanVAsel.Text", "EdtjieliuVAsel.Text"});
    r.Triple("btnPTCount", "cbPTCount");
    r.Triple("btngongjianxielouliang_calc", "Cbgongjianxielouliang_calc");
    r.Add("RbTubeLen_calc.Checked", K::Checked, "1");
    r.Add("rbTubeRongji_calc.Checked", K::Checked, "0");
    r.Triple("btnTubeLength_calc", "CbTubeLength_calc");
    r.Triple("btnTubeRongji_calc", "CbTubeRongji_calc");
    r.Triple("btnTubeYinSu_calc", "CbTubeYinSu_calc");
    r.Triple("btnEJCount", "cbEJCount");
    r.Triple("btnjieliuVAKaidu", "cbjieliuVAKaidu");
    // CarryFrom copies these keys from the record read when saving in selection mode.
    for (qsizetype i = calcFrom; i < l.size(); ++i) l[i].Scope = TRecordScope::Calc;
    r.Blank();
    // The selection page's rows run up to the unit buttons; the blank rows among them keep no
    // scope.
    const qsizetype selectFrom = l.size();
    r.Triple("Btnxipanshuliang", "Cbxipanshuliang");
    r.Radios({"Rbhuangchong_yes", "Rbhuangchong_no", "Rbzidong", "Rbzhiding"});
    r.Triple("BtnZhenKongYaLi", "CbZhenKongYaLi", &V::RequiredVacuum, "the required vacuum", {},
             nullptr, "kPa");
    r.Keys(K::Integer, "1", {"SgPTSeries.RowCount", "SgPThinban.RowCount"});
    r.Keys(K::Integer, "0", {"SgPTSeries.Row", "SgPThinban.Row"});
    r.Triple("Btngongjianxielouliang", "Cbgongjianxielouliang");
    r.Blank();
    r.Keys(K::Integer, "1", {"SgTubeSeries.RowCount"});
    r.Keys(K::Integer, "0", {"SgTubeSeries.Row"});
    r.Triple("BtnTubeLength", "CbTubeLength");
    r.Blank();
    r.Keys(K::Integer, "1", {"SgEJSeries.RowCount"});
    r.Keys(K::Integer, "0", {"SgEJSeries.Row"});
    r.Radios(
        {"RbGyyldot35", "RbGyyldot4", "RbGyyldot45", "RbGyyldot5", "RbBiaoZhun", "RbDaLiuLiang"});
    r.Blank();
    r.Keys(K::Integer, "1",
           {"SGGongyingfa.RowCount", "SGPohuaifa.RowCount", "SGQieHuanfa.RowCount",
            "SGJieliufa.RowCount"});
    r.Keys(K::Integer, "0",
           {"SGGongyingfa.Row", "SGPohuaifa.Row", "SGQieHuanfa.Row", "SGJieliufa.Row"});
    for (qsizetype i = selectFrom; i < l.size(); ++i)
        if (!l[i].Key.isEmpty()) l[i].Scope = TRecordScope::Select;
    // Each unit button adds ItemIndex and Caption. A button that already has a Triple, such as
    // Btnyingdashijian, gets its ItemIndex row a second time, and FindRecordKey takes the first.
    for (const QString& b : RecordUnitButtons()) {
        r.Add(b + QStringLiteral(".ItemIndex"), K::Integer, "0");
        r.Add(b + QStringLiteral(".Caption"), K::Text, "");
    }
    // The figures of the load cases and the energy check (defaults of a new job).
    r.Blank();
    // When a record lacks one of these keys, Float reads this text: "5", "0.5" and so on, the same
    // figures TJobCheckSettings starts with.
    r.Add("LoadCase.Acceleration", K::Float, "5", &J::Acceleration,
          "the largest acceleration of the handling")
        .Unit = "m/s²";
    r.Add("LoadCase.Friction", K::Float, "0.5", &J::Friction,
          "the friction coefficient between pad and workpiece");
    r.Add("LoadCase.SafetyFactor", K::Float, "1.5", &J::SafetyFactor,
          "the safety factor of the three load cases, on top of acceleration and friction; 0 "
          "takes the job's own safety factor (what earlier versions stored for a job left as it "
          "started)");
    r.Add("Energy.CycleTime", K::Float, "2", &J::CycleTime,
          "how long the ejectors blow in each cycle")
        .Unit = "s";
    r.Add("Energy.CyclesPerHour", K::Float, "600", &J::CyclesPerHour, "cycles per hour").Unit =
        "1/h";
    r.Add("Energy.HoursPerYear", K::Float, "4000", &J::HoursPerYear, "operating hours per year")
        .Unit = "h";
    r.Add("Energy.EnergyPerVolume", K::Float, "0.12", &J::EnergyPerVolume,
          "electrical energy per m³ (ANR) of compressed air")
        .Unit = "kWh/m³";
    r.Add("Energy.Price", K::Float, "0", &J::Price, "the price per kWh").Unit = "(currency)";
    r.Add("Energy.Currency", K::Text, "", &J::Currency, "the text shown with a cost");
    // The physical model's own inputs and the model the result page shows. They are new: a
    // record that does not hold them is written without them, as it was.
    using P = TPhysicalSettings;
    // Taken before the blank, so the blank row is optional too: ToBytes writes it only when an
    // optional key after it is held.
    const qsizetype physicalFrom = l.size();
    r.Blank();
    r.Add("Physical.Model", K::Text, "catalogue", &P::Model,
          "what the result page shows: catalogue (the catalogue method), physical (the physical "
          "model) or both side by side");
    r.Add("Physical.PadVolume", K::Float, "-1", &P::PadVolume,
          "the inner volume of one pad; -1 takes the pad's PAD_V from the catalogue (0 when it "
          "has none)")
        .Unit = "cm³";
    r.Add("Physical.FittingVolume", K::Float, "0", &P::FittingVolume,
          "the volume of the fittings besides tube and pads")
        .Unit = "cm³";
    // An empty default reads as no number, so a record without the key has no altitude.
    r.Add("Physical.Altitude", K::Float, "", &P::Altitude,
          "the altitude: the ambient pressure of the standard atmosphere there (empty: "
          "Physical.Ambient)")
        .Unit = "m";
    r.Add("Physical.Ambient", K::Float, "101.13", &P::Ambient,
          "the ambient pressure, absolute, when no altitude is given")
        .Unit = "kPa";
    r.Add("Physical.SwitchVacuum", K::Float, "0", &P::SwitchVacuum,
          "the set point of a vacuum switch; 0: none")
        .Unit = "kPa";
    r.Add("Physical.ValveOnTime", K::Float, "0", &P::ValveOnTime,
          "the switching time of the valve that starts suction")
        .Unit = "s";
    r.Add("Physical.ValveOffTime", K::Float, "0", &P::ValveOffTime,
          "the switching time of the valve that starts the break")
        .Unit = "s";
    r.Add("Physical.ResidualVacuum", K::Float, "0", &P::ResidualVacuum,
          "the vacuum at which the workpiece counts as released")
        .Unit = "kPa";
    // Integer kind, so RecordNumberProblem checks it as a whole number; the bool member reads true
    // only for "1".
    r.Add("Physical.CheckValve", K::Integer, "0", &P::CheckValve,
          "1: a check valve after the ejector keeps the vacuum when the supply is lost");
    // WriteRecordValues writes optional rows only away from their default, and ToBytes only when
    // the record holds them.
    for (qsizetype i = physicalFrom; i < l.size(); ++i) l[i].Optional = true;
    return l;
}

// A key's line position in the layout (the first when it stands twice), by key in upper case.
const QHash<QString, int>& LayoutIndex() {
    // Built once from the layout, so FindRecordKey is case-insensitive; a key standing twice maps
    // to its first row.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const QVector<TRecordKey>& l = RecordLayout();
        for (int i = 0; i < l.size(); ++i)
            if (!l[i].Key.isEmpty() && !h.contains(l[i].Key.toUpper()))
                h.insert(l[i].Key.toUpper(), i);
        return h;
    }();
    return index;
}

}  // namespace

void ReadRecordValues(const TRecord& r, TRecordValues& v) {
    // Every member is overwritten, each from its key or the key's default text, so v's earlier
    // content does not survive. After that, each job figure the checks refuse takes its
    // TJobCheckSettings default.
    for (const TRecordKey& k : RecordLayout())
        WithMember(k, v, [&](auto& member) { Take(r, k, member); });
    // A figure the checks cannot work with is as good as none.
    for (int f = 0; f < kJobCheckFieldCount; ++f)
        if (!JobCheckValueValid(TJobCheckField(f), JobCheckValue(v.JobChecks, TJobCheckField(f))))
            JobCheckValue(v.JobChecks, TJobCheckField(f)) =
                JobCheckValue(TJobCheckSettings{}, TJobCheckField(f));
    v.JobChecks.Currency = v.JobChecks.Currency.trimmed();
    // So is a figure the physical model cannot work with.
    v.Physical = ValidPhysicalSettings(v.Physical);
}

TRecordValues ReadRecordValues(const TRecord& r) {
    TRecordValues v;
    ReadRecordValues(r, v);
    return v;
}

// Writes members into r only. Rows without a member, and keys r holds outside the layout, are left
// alone.
void WriteRecordValues(TRecord& r, const TRecordValues& v) {
    for (const TRecordKey& k : RecordLayout()) {
        // Rows filled from the window's controls are not written here.
        if (k.FromControl) continue;
        // An optional key at its default is not written, so a record that lacked it stays without
        // it.
        if (k.Optional && AtDefault(k, v)) continue;
        WithMember(k, v, [&](const auto& member) { Put(r, k, member); });
    }
}

// Null when the key's value is usable, else a phrase to follow the key in a message. Only Float
// and Integer rows are checked.
const char* RecordNumberProblem(const TRecord& r, const TRecordKey& k) {
    if (k.Kind != K::Float && k.Kind != K::Integer) return nullptr;
    // Missing or empty: the default.
    if (r.Value(k.Key).trimmed().isEmpty()) return nullptr;
    const std::optional<double> v = r.Number(k.Key);
    if (!v) return "is not a number";
    // Integer rows must be whole and at most 1e9 in magnitude. "2.5" and "3000000000" fail, while
    // "3,0" passes, the comma reading as a decimal point.
    if (k.Kind == K::Integer && (*v != std::trunc(*v) || std::fabs(*v) > 1e9))
        return "is not a whole number";
    return nullptr;
}

// Turns the other separator into the locale's: with ',' as separator, "1.5" becomes "1,5". Every
// occurrence in the text is replaced.
QString RecordTextInLocale(const QString& text) {
    QString t = text;
    const QChar sep = LocaleDecimalSeparator();
    t.replace(sep == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.'), sep);
    return t;
}

// Goes through the full read, so the job and physical figures are validated too, though only Input
// is kept.
void TakeCalcInput(const TRecord& r, CalcInput& in) {
    in = ReadRecordValues(r).Input;
}

const QStringList& RecordUnitButtons() {
    static const QStringList buttons = [] {
        // The condition fields' buttons, in the order the working window binds them, then the
        // result page's displays: the input values and the results.
        return QStringList{"Btnyingdashijian",
                           "BtnGongYingYaLi",
                           "BtnZhenKongPengYaLi",
                           "Btngongjianzhiliang",
                           "btnPTCount",
                           "btnTubeLength_calc",
                           "BtnTubeLength",
                           "btnTubeRongji_calc",
                           "btnTubeYinSu_calc",
                           "btnEJCount",
                           "btnjieliuVAKaidu",
                           "BtnZhenKongYaLi",
                           "Btngongjianxielouliang",
                           "btngongjianxielouliang_calc",
                           "BtnAnquanlv",
                           "Btnxipanshuliang",
                           "Btnzhenkongyl_out",
                           "Btnyingdashijian_in",
                           "BtnGongYingYaLi_in",
                           "BtnZhenKongPengYaLi_in",
                           "Btngongjianzhiliang_in",
                           "Btngongjianxielouliang_in",
                           "BtnTubeLength_in",
                           "BtnTubeRongji_in",
                           "BtnTubeYinSu_in",
                           "BtnZhenKongYaLi_in",
                           "BtnjieliuVAKaidu_in",
                           "Btnzuidazhenkongyali_out",
                           "Btnxizhuoyingdashijian_out",
                           "Btnanquanlv_out",
                           "Btnpohuaiyingdashijian_out",
                           "Btnkongqixiaofeiliang_out",
                           "BtnBiaoZhunYaLI_out",
                           "Btnbiyaozhenkongbengliuliang_out"};
    }();
    return buttons;
}

// Bounded by kMaxRecordBytes through ReadWholeFile.
bool ReadRecordBytes(const QString& fileName, QByteArray& bytes, QString* error) {
    return ReadWholeFile(fileName, kMaxRecordBytes, bytes, error);
}

const QVector<TRecordKey>& RecordLayout() {
    // Built on the first call; LayoutIndex, FindRecordKey and JobCheckRecordKey all rest on it.
    static const QVector<TRecordKey> layout = MakeLayout();
    return layout;
}

// Linear search in which the first row with this member wins; a member no row has gives empty
// text.
const QString& RecordKeyOf(const TRecordMember& member) {
    static const QString none;
    for (const TRecordKey& k : RecordLayout())
        if (k.Member == member) return k.Key;
    return none;
}

const TRecordKey* FindRecordKey(const QString& key) {
    const auto it = LayoutIndex().find(key.toUpper());
    return it == LayoutIndex().end() ? nullptr : &RecordLayout()[*it];
}

// Tries UTF-8 first, then Shift_JIS when the codec exists and decodes without error, then
// windows-1252 when it exists, and Latin-1 last. Stateless decoders keep one call from affecting
// the next.
QString DecodeRecordText(const QByteArray& bytes) {
    if (QByteArrayView(bytes).isValidUtf8()) return QString::fromUtf8(bytes);
    QString text;
    QStringDecoder sjis("Shift_JIS", QStringDecoder::Flag::Stateless);
    if (sjis.isValid()) {
        text = sjis(bytes);
        if (!sjis.hasError()) return text;
    }
    QStringDecoder cp1252("windows-1252", QStringDecoder::Flag::Stateless);
    if (cp1252.isValid()) return cp1252(bytes);
    return QString::fromLatin1(bytes);
}

// Reads only the first [History] section. Lines outside it, lines without '=' and lines with an
// empty key before it are skipped. Keys are trimmed and stored in upper case; values are kept
// untrimmed from after the first '='.
std::optional<TRecord> TRecord::FromBytes(const QByteArray& bytes, QString* error) {
    TRecord r;
    bool inSection = false, found = false;
    // A UTF-8 byte order mark is skipped.
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // The <= also reads a last line without a newline. A file ending in a newline gives one empty
    // piece, which is skipped for having no '='.
    while (start <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        QByteArray raw = bytes.mid(start, end - start);
        start = end + 1;
        // For CRLF files, the carriage return is dropped before decoding.
        if (raw.endsWith('\r')) raw.chop(1);
        // Each line decoded on its own: a byte of another code page on one line leaves the
        // others as they are.
        const QString line = DecodeRecordText(raw);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // Only the first [History] counts, as a reader of INI files takes the first.
            const bool history =
                trimmed.mid(1, trimmed.size() - 2)
                    .trimmed()
                    .compare(QLatin1String(kRecordSection), Qt::CaseInsensitive) == 0;
            // A second [History] header ends the section without reopening it, and so does any
            // other header.
            inSection = history && !found;
            found = found || history;
            continue;
        }
        if (!inSection) continue;
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        const QString upper = key.toUpper();
        if (r.FValues.contains(upper)) continue;  // the first of a key counts
        r.FValues.insert(upper, line.mid(eq + 1));
        // A line that is not UTF-8 is written back as it was read, as long as it is not changed.
        const bool foreign = !QByteArrayView(raw).isValidUtf8();
        // A key outside the layout is kept whole, with its raw bytes when they are not UTF-8, to
        // be written after the layout's keys.
        if (!FindRecordKey(key)) {
            r.FExtra << line;
            r.FExtraRaw << (foreign ? raw : QByteArray());
        } else if (foreign) {
            // A known key's raw value bytes are paired with the decoded text, so ToBytes writes
            // the bytes only while the value still equals that text.
            r.FRaw.insert(upper, {line.mid(eq + 1), raw.mid(raw.indexOf('=') + 1)});
        }
    }
    // A file without the section is an error; one with an empty section yields a record with no
    // values.
    if (!found) {
        if (error) *error = QStringLiteral("the file has no [History] section");
        return std::nullopt;
    }
    return r;
}

std::optional<TRecord> TRecord::FromFile(const QString& fileName, QString* error) {
    QByteArray bytes;
    if (!ReadRecordBytes(fileName, bytes, error)) return std::nullopt;
    return FromBytes(bytes, error);
}

// Every non-optional row is written, a key the record lacks with its default text. Lines end in
// CRLF, and values are UTF-8 unless raw bytes are kept for them.
QByteArray TRecord::ToBytes() const {
    QByteArray bytes = '[' + QByteArray(kRecordSection) + "]\r\n";
    const QVector<TRecordKey>& layout = RecordLayout();
    for (qsizetype i = 0; i < layout.size(); ++i) {
        const TRecordKey& k = layout[i];
        if (k.Optional) {
            // An optional key only when the record holds it; an optional empty line only when
            // one of the optional keys after it is written.
            bool held = !k.Key.isEmpty() && Has(k.Key);
            // The loop runs only for a blank row, looking ahead through the optional rows for one
            // the record holds. Example: a record holding only Physical.PadVolume gets the blank
            // line and that one key.
            for (qsizetype j = i + 1;
                 k.Key.isEmpty() && j < layout.size() && layout[j].Optional && !held; ++j)
                held = !layout[j].Key.isEmpty() && Has(layout[j].Key);
            if (!held) continue;
        }
        if (!k.Key.isEmpty()) {
            const QString upper = k.Key.toUpper();
            const QString value = FValues.value(upper, k.Default);
            bytes += k.Key.toUtf8() + '=';
            const auto raw = FRaw.find(upper);
            bytes += raw != FRaw.end() && raw->first == value ? raw->second : value.toUtf8();
        }
        bytes += "\r\n";
    }
    for (qsizetype i = 0; i < FExtra.size(); ++i) {
        const QByteArray raw = FExtraRaw.value(i);
        // Held lines go last, in the order read.
        bytes += (raw.isNull() ? FExtra[i].toUtf8() : raw) + "\r\n";
    }
    return bytes;
}

QString TRecord::SoftName() const {
    return Value(RecordKeyOf(&TRecordValues::SoftName));
}

// An exact, case-sensitive compare. A record without the key gets the default "otSelect" and is in
// selection mode.
bool TRecord::SelectMode() const {
    return Value(RecordKeyOf(&TRecordValues::OperateType)) == QLatin1String("otSelect");
}

// Counts only values read or set, not layout defaults.
bool TRecord::Has(const QString& key) const {
    return FValues.contains(key.toUpper());
}

QString TRecord::Value(const QString& key) const {
    const auto it = FValues.find(key.toUpper());
    if (it != FValues.end()) return *it;
    const TRecordKey* k = FindRecordKey(key);
    return k ? k->Default : QString();
}

std::optional<double> TRecord::Number(const QString& key) const {
    QString text = Value(key).trimmed();
    // Comma and point both read as a decimal point, so "1,5" and "1.5" give 1.5. An infinite or
    // NaN result counts as no number.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto v = ParseNumber(text, QLatin1Char('.'));
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

double TRecord::Float(const QString& key) const {
    if (const auto v = Number(key)) return *v;
    const TRecordKey* k = FindRecordKey(key);
    // Example: "abc" under LoadCase.Friction reads 0.5, its default text; under a key outside the
    // layout it reads 0.
    return k ? ParseNumber(k->Default, QLatin1Char('.')).value_or(0.0) : 0.0;
}

int TRecord::Integer(const QString& key) const {
    const double v = Float(key);
    // A magnitude of 2e9 or more reads 0 rather than overflowing int; other values round to
    // nearest.
    return std::fabs(v) < 2e9 ? int(std::lround(v)) : 0;
}

bool TRecord::Checked(const QString& name) const {
    return Value(name + QStringLiteral(".Checked")).trimmed() == QLatin1String("1");
}

void TRecord::Set(const QString& key, const QString& value) {
    // A value holds one line.
    QString v = value;
    // A line break would split the value into another line when the file is read again.
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The key's FRaw entry is not touched; it only counts while the new value equals the text it
    // was read with.
    FValues.insert(key.toUpper(), v);
}

// Copies in the keys of the page not being saved, with their raw bytes, from the record read: Calc
// keys in selection mode, Select keys otherwise. The read file's held lines then replace this
// record's own.
void TRecord::CarryFrom(const TRecord& read, bool selectMode) {
    const TRecordScope other = selectMode ? TRecordScope::Calc : TRecordScope::Select;
    for (const TRecordKey& k : RecordLayout())
        if (k.Scope == other && read.Has(k.Key)) {
            Set(k.Key, read.Value(k.Key));
            const QString upper = k.Key.toUpper();
            if (read.FRaw.contains(upper)) FRaw.insert(upper, read.FRaw.value(upper));
        }
    // An optional key the writer left out holds its default; where the record read had it with
    // that value, it keeps its line as read.
    const TRecordValues readValues = ReadRecordValues(read);
    // Only keys this record does not hold yet are filled, so values already set stay.
    for (const TRecordKey& k : RecordLayout())
        if (k.Optional && !k.Key.isEmpty() && read.Has(k.Key) && !Has(k.Key) &&
            AtDefault(k, readValues)) {
            Set(k.Key, read.Value(k.Key));
            const QString upper = k.Key.toUpper();
            if (read.FRaw.contains(upper)) FRaw.insert(upper, read.FRaw.value(upper));
        }
    FExtra = read.FExtra;
    FExtraRaw = read.FExtraRaw;
}

void TRecord::SetFloat(const QString& key, double value) {
    Set(key, FormatShortest(value, FSeparator));
}

void TRecord::SetInteger(const QString& key, int value) {
    Set(key, QString::number(value));
}

void TRecord::SetChecked(const QString& name, bool checked) {
    Set(name + QStringLiteral(".Checked"), checked ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace zelt
