#include "records/URecord.h"

#include "app/UFileRead.h"
#include "app/UNumberFormat.h"
#include "calc/UCalcVacuum.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>

namespace zelt {

namespace {

using K = TRecordKind;

// The condition fields a record keeps as BUTTON.CurNum, BUTTON.ItemIndex, BOX.Text.
void Triple(QVector<TRecordKey>& l, const char* button, const char* box) {
    l.append({QLatin1String(button) + QStringLiteral(".CurNum"), K::Float, QStringLiteral("0")});
    l.append(
        {QLatin1String(button) + QStringLiteral(".ItemIndex"), K::Integer, QStringLiteral("0")});
    l.append({QLatin1String(box) + QStringLiteral(".Text"), K::Text, QString()});
}

void Radios(QVector<TRecordKey>& l, std::initializer_list<const char*> names) {
    for (const char* n : names)
        l.append({QLatin1String(n) + QStringLiteral(".Checked"), K::Checked, QStringLiteral("0")});
}

void Keys(QVector<TRecordKey>& l, K kind, const char* def,
          std::initializer_list<const char*> keys) {
    for (const char* k : keys) l.append({QLatin1String(k), kind, QLatin1String(def)});
}

void Blank(QVector<TRecordKey>& l) {
    l.append({QString(), K::Text, QString()});
}

QVector<TRecordKey> MakeLayout() {
    QVector<TRecordKey> l;
    Keys(l, K::Text, "", {"SoftName"});
    Keys(l, K::Text, "otSelect", {"OperateType"});
    Keys(l, K::Text, "", {"EJ_Type", "EJ_Valve_V2"});
    Keys(
        l, K::Float, "0",
        {"Tube_QMax", "VA_Gongying_BiJiaoVaule", "VA_Pohuai_BiJiaoVaule", "VA_Jieliu_BiJiaoVaule"});
    Blank(l);
    Keys(l, K::Integer, "0", {"CalcInput.System_Cat"});
    Keys(l, K::Text, "", {"CalcInput.CircuitNum",
                          "CalcInput.PT_Series_ID",
                          "CalcInput.PT_ID",
                          "CalcInput.PT_Name",
                          "CalcInput.Tube_Series_ID",
                          "CalcInput.Tube_ID",
                          "CalcInput.Tube_Name",
                          "CalcInput.EJ_Series_ID",
                          "CalcInput.EJ_ID",
                          "CalcInput.EJ_Name",
                          "CalcInput.VA_Gongying_Series_ID",
                          "CalcInput.VA_Gongying_ID",
                          "CalcInput.VA_Gongying_Name",
                          "CalcInput.VA_Pohuai_Series_ID",
                          "CalcInput.VA_Pohuai_ID",
                          "CalcInput.VA_Pohuai_Name",
                          "CalcInput.VA_QieHuan_Series_ID",
                          "CalcInput.VA_QieHuan_ID",
                          "CalcInput.VA_QieHuan_Name",
                          "CalcInput.VA_Jieliu_Series_ID",
                          "CalcInput.VA_Jieliu_ID",
                          "CalcInput.VA_Jieliu_Name"});
    Keys(l, K::Float, "0",
         {"CalcInput.BiaoZhunGongyingYaLi", "CalcInput.PoHuaiYaLi", "CalcInput.ZhenKongPengYaLi",
          "CalcInput.zhenkongyali", "CalcInput.TubeLength", "CalcInput.gongjianzhiliang",
          "CalcInput.gongjianxielouliang", "CalcInput.k", "CalcInput.Se", "CalcInput.V",
          "CalcInput.n"});
    Keys(l, K::Integer, "0", {"CalcInput.EJ_n"});
    Blank(l);
    Keys(l, K::Integer, "4", {"Sghuilu.RowCount"});
    Keys(l, K::Integer, "0", {"Sghuilu.Row", "Notebook2.PageIndex"});
    Radios(l,
           {"Rbpohuai_shiyoug1", "Rbpohuai_bushiyoug1", "Rbpohuai_shiyoug2", "Rbpohuai_bushiyoug2",
            "Rbhuilu2_1", "Rbhuilu2_2", "Rbhuilu2_3", "Rbjeliu_shiyoug1", "Rbjeliu_bushiyoug1",
            "Rbhuilu4_1", "Rbhuilu4_2", "Rbjeliu_shiyoug2", "Rbjeliu_bushiyoug2"});
    Triple(l, "Btnyingdashijian", "Cbyingdashijian");
    Keys(l, K::Integer, "0", {"CbAnZhuangZiShi.ItemIndex"});
    Triple(l, "BtnAnquanlv", "CbAnquanlv");
    Triple(l, "Btngongjianzhiliang", "Cbgongjianzhiliang");
    Triple(l, "BtnZhenKongPengYaLi", "CbZhenKongPengYaLi");
    Triple(l, "BtnGongYingYaLi", "CbGongYingYaLi");
    const qsizetype calcFrom = l.size();
    Keys(l, K::Text, "",
         {"EdtPTsel.Text", "EdtTubesel.Text", "EdtEJsel.Text", "EdtGongyingVAsel.Text",
          "EdtPohuaiVAsel.Text", "EdtQiehuanVAsel.Text", "EdtjieliuVAsel.Text"});
    Triple(l, "btnPTCount", "cbPTCount");
    Triple(l, "btngongjianxielouliang_calc", "Cbgongjianxielouliang_calc");
    l.append({QStringLiteral("RbTubeLen_calc.Checked"), K::Checked, QStringLiteral("1")});
    l.append({QStringLiteral("rbTubeRongji_calc.Checked"), K::Checked, QStringLiteral("0")});
    Triple(l, "btnTubeLength_calc", "CbTubeLength_calc");
    Triple(l, "btnTubeRongji_calc", "CbTubeRongji_calc");
    Triple(l, "btnTubeYinSu_calc", "CbTubeYinSu_calc");
    Triple(l, "btnEJCount", "cbEJCount");
    Triple(l, "btnjieliuVAKaidu", "cbjieliuVAKaidu");
    for (qsizetype i = calcFrom; i < l.size(); ++i) l[i].Scope = TRecordScope::Calc;
    Blank(l);
    const qsizetype selectFrom = l.size();
    Triple(l, "Btnxipanshuliang", "Cbxipanshuliang");
    Radios(l, {"Rbhuangchong_yes", "Rbhuangchong_no", "Rbzidong", "Rbzhiding"});
    Triple(l, "BtnZhenKongYaLi", "CbZhenKongYaLi");
    Keys(l, K::Integer, "1", {"SgPTSeries.RowCount", "SgPThinban.RowCount"});
    Keys(l, K::Integer, "0", {"SgPTSeries.Row", "SgPThinban.Row"});
    Triple(l, "Btngongjianxielouliang", "Cbgongjianxielouliang");
    Blank(l);
    Keys(l, K::Integer, "1", {"SgTubeSeries.RowCount"});
    Keys(l, K::Integer, "0", {"SgTubeSeries.Row"});
    Triple(l, "BtnTubeLength", "CbTubeLength");
    Blank(l);
    Keys(l, K::Integer, "1", {"SgEJSeries.RowCount"});
    Keys(l, K::Integer, "0", {"SgEJSeries.Row"});
    Radios(l, {"RbGyyldot35", "RbGyyldot4", "RbGyyldot45", "RbGyyldot5", "RbBiaoZhun",
               "RbDaLiuLiang"});
    Blank(l);
    Keys(l, K::Integer, "1",
         {"SGGongyingfa.RowCount", "SGPohuaifa.RowCount", "SGQieHuanfa.RowCount",
          "SGJieliufa.RowCount"});
    Keys(l, K::Integer, "0",
         {"SGGongyingfa.Row", "SGPohuaifa.Row", "SGQieHuanfa.Row", "SGJieliufa.Row"});
    for (qsizetype i = selectFrom; i < l.size(); ++i)
        if (!l[i].Key.isEmpty()) l[i].Scope = TRecordScope::Select;
    for (const QString& b : RecordUnitButtons()) {
        l.append({b + QStringLiteral(".ItemIndex"), K::Integer, QStringLiteral("0")});
        l.append({b + QStringLiteral(".Caption"), K::Text, QString()});
    }
    // The figures of the load cases and the energy check (defaults of a new job).
    Blank(l);
    l.append({QStringLiteral("LoadCase.Acceleration"), K::Float, QStringLiteral("5")});
    l.append({QStringLiteral("LoadCase.Friction"), K::Float, QStringLiteral("0.5")});
    l.append({QStringLiteral("LoadCase.SafetyFactor"), K::Float, QStringLiteral("0")});
    l.append({QStringLiteral("Energy.CycleTime"), K::Float, QStringLiteral("2")});
    l.append({QStringLiteral("Energy.CyclesPerHour"), K::Float, QStringLiteral("600")});
    l.append({QStringLiteral("Energy.HoursPerYear"), K::Float, QStringLiteral("4000")});
    l.append({QStringLiteral("Energy.EnergyPerVolume"), K::Float, QStringLiteral("0.12")});
    l.append({QStringLiteral("Energy.Price"), K::Float, QStringLiteral("0")});
    l.append({QStringLiteral("Energy.Currency"), K::Text, QString()});
    return l;
}

// A key's line position in the layout (the first when it stands twice), by key in upper case.
const QHash<QString, int>& LayoutIndex() {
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

// The CalcInput fields a record keeps, by key.
struct TInputText {
    const char* Key;
    std::string CalcInput::*Field;
};
constexpr TInputText kInputTexts[] = {
    {"CalcInput.CircuitNum", &CalcInput::CircuitNum},
    {"CalcInput.PT_Series_ID", &CalcInput::PT_Series_ID},
    {"CalcInput.PT_ID", &CalcInput::PT_ID},
    {"CalcInput.PT_Name", &CalcInput::PT_Name},
    {"CalcInput.Tube_Series_ID", &CalcInput::Tube_Series_ID},
    {"CalcInput.Tube_ID", &CalcInput::Tube_ID},
    {"CalcInput.Tube_Name", &CalcInput::Tube_Name},
    {"CalcInput.EJ_Series_ID", &CalcInput::EJ_Series_ID},
    {"CalcInput.EJ_ID", &CalcInput::EJ_ID},
    {"CalcInput.EJ_Name", &CalcInput::EJ_Name},
    {"CalcInput.VA_Gongying_Series_ID", &CalcInput::VA_Gongying_Series_ID},
    {"CalcInput.VA_Gongying_ID", &CalcInput::VA_Gongying_ID},
    {"CalcInput.VA_Gongying_Name", &CalcInput::VA_Gongying_Name},
    {"CalcInput.VA_Pohuai_Series_ID", &CalcInput::VA_Pohuai_Series_ID},
    {"CalcInput.VA_Pohuai_ID", &CalcInput::VA_Pohuai_ID},
    {"CalcInput.VA_Pohuai_Name", &CalcInput::VA_Pohuai_Name},
    {"CalcInput.VA_QieHuan_Series_ID", &CalcInput::VA_QieHuan_Series_ID},
    {"CalcInput.VA_QieHuan_ID", &CalcInput::VA_QieHuan_ID},
    {"CalcInput.VA_QieHuan_Name", &CalcInput::VA_QieHuan_Name},
    {"CalcInput.VA_Jieliu_Series_ID", &CalcInput::VA_Jieliu_Series_ID},
    {"CalcInput.VA_Jieliu_ID", &CalcInput::VA_Jieliu_ID},
    {"CalcInput.VA_Jieliu_Name", &CalcInput::VA_Jieliu_Name},
};
struct TInputNumber {
    const char* Key;
    double CalcInput::*Field;
};
constexpr TInputNumber kInputNumbers[] = {
    {"CalcInput.BiaoZhunGongyingYaLi", &CalcInput::BiaoZhunGongyingYaLi},
    {"CalcInput.PoHuaiYaLi", &CalcInput::PoHuaiYaLi},
    {"CalcInput.ZhenKongPengYaLi", &CalcInput::ZhenKongPengYaLi},
    {"CalcInput.zhenkongyali", &CalcInput::zhenkongyali},
    {"CalcInput.TubeLength", &CalcInput::TubeLength},
    {"CalcInput.gongjianzhiliang", &CalcInput::gongjianzhiliang},
    {"CalcInput.gongjianxielouliang", &CalcInput::gongjianxielouliang},
    {"CalcInput.k", &CalcInput::k},
    {"CalcInput.Se", &CalcInput::Se},
    {"CalcInput.V", &CalcInput::V},
    {"CalcInput.n", &CalcInput::n},
};

}  // namespace

void PutCalcInput(TRecord& r, const CalcInput& in) {
    r.SetInteger(QStringLiteral("CalcInput.System_Cat"), in.System_Cat);
    for (const TInputText& t : kInputTexts)
        r.Set(QLatin1String(t.Key), QString::fromStdString(in.*t.Field));
    for (const TInputNumber& n : kInputNumbers) r.SetFloat(QLatin1String(n.Key), in.*n.Field);
    r.SetInteger(QStringLiteral("CalcInput.EJ_n"), in.EJ_n);
}

QString RecordTextInLocale(const QString& text) {
    QString t = text;
    const QChar sep = LocaleDecimalSeparator();
    t.replace(sep == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.'), sep);
    return t;
}

void TakeCalcInput(const TRecord& r, CalcInput& in) {
    in.System_Cat = r.Integer(QStringLiteral("CalcInput.System_Cat"));
    for (const TInputText& t : kInputTexts)
        in.*t.Field = r.Value(QLatin1String(t.Key)).toStdString();
    for (const TInputNumber& n : kInputNumbers) in.*n.Field = r.Float(QLatin1String(n.Key));
    in.EJ_n = r.Integer(QStringLiteral("CalcInput.EJ_n"));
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

bool ReadRecordBytes(const QString& fileName, QByteArray& bytes, QString* error) {
    return ReadWholeFile(fileName, kMaxRecordBytes, bytes, error);
}

const QVector<TRecordKey>& RecordLayout() {
    static const QVector<TRecordKey> layout = MakeLayout();
    return layout;
}

const TRecordKey* FindRecordKey(const QString& key) {
    const auto it = LayoutIndex().find(key.toUpper());
    return it == LayoutIndex().end() ? nullptr : &RecordLayout()[*it];
}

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

std::optional<TRecord> TRecord::FromBytes(const QByteArray& bytes, QString* error) {
    TRecord r;
    bool inSection = false, found = false;
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        QByteArray raw = bytes.mid(start, end - start);
        start = end + 1;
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
        if (!FindRecordKey(key)) {
            r.FExtra << line;
            r.FExtraRaw << (foreign ? raw : QByteArray());
        } else if (foreign) {
            r.FRaw.insert(upper, {line.mid(eq + 1), raw.mid(raw.indexOf('=') + 1)});
        }
    }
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

QByteArray TRecord::ToBytes() const {
    QByteArray bytes = '[' + QByteArray(kRecordSection) + "]\r\n";
    for (const TRecordKey& k : RecordLayout()) {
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
        bytes += (raw.isNull() ? FExtra[i].toUtf8() : raw) + "\r\n";
    }
    return bytes;
}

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
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto v = ParseNumber(text, QLatin1Char('.'));
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

double TRecord::Float(const QString& key) const {
    if (const auto v = Number(key)) return *v;
    const TRecordKey* k = FindRecordKey(key);
    return k ? ParseNumber(k->Default, QLatin1Char('.')).value_or(0.0) : 0.0;
}

int TRecord::Integer(const QString& key) const {
    const double v = Float(key);
    return std::fabs(v) < 2e9 ? int(std::lround(v)) : 0;
}

bool TRecord::Checked(const QString& name) const {
    return Value(name + QStringLiteral(".Checked")).trimmed() == QLatin1String("1");
}

void TRecord::Set(const QString& key, const QString& value) {
    // A value holds one line.
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    FValues.insert(key.toUpper(), v);
}

void TRecord::CarryFrom(const TRecord& read, bool selectMode) {
    const TRecordScope other = selectMode ? TRecordScope::Calc : TRecordScope::Select;
    for (const TRecordKey& k : RecordLayout())
        if (k.Scope == other && read.Has(k.Key)) {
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
