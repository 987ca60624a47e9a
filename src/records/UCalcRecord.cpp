#include "records/UCalcRecord.h"

#include "app/UNumberFormat.h"
#include "records/UJobCheckSettings.h"
#include "records/URecord.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <optional>

namespace zelt {

namespace {

// What each key the calculation reads means, as a user who edits the file thinks of it.
struct TKeyMeaning {
    const char* Key;
    const char* Meaning;
};
constexpr TKeyMeaning KeyMeanings[] = {
    {"CalcInput.System_Cat", "the system category"},
    {"CalcInput.CircuitNum", "the circuit"},
    {"CalcInput.BiaoZhunGongyingYaLi", "the standard supply pressure"},
    {"CalcInput.PoHuaiYaLi", "the break pressure"},
    {"CalcInput.ZhenKongPengYaLi", "the vacuum pump pressure"},
    {"CalcInput.zhenkongyali", "the use vacuum"},
    {"CalcInput.TubeLength", "the tube length"},
    {"CalcInput.gongjianzhiliang", "the workpiece mass"},
    {"CalcInput.gongjianxielouliang", "the leakage per pad"},
    {"CalcInput.k", "the throttle opening"},
    {"CalcInput.Se", "the effective area of the tubing"},
    {"CalcInput.V", "the volume to evacuate"},
    {"CalcInput.n", "the pad count"},
    {"CalcInput.EJ_n", "the ejector count"},
    {"Tube_QMax", "the required suction flow"},
    {"BtnZhenKongYaLi.CurNum", "the required vacuum"},
    {"CbAnZhuangZiShi.ItemIndex", "the mounting attitude"},
};

// Reads the keys of a record; the first value that is no number is the error.
class TRecordReader {
public:
    explicit TRecordReader(const TRecord& record) : FRecord(record) {}

    std::string Text(const char* key) const { return FRecord.Value(Key(key)).toStdString(); }

    // Floats: either separator; missing or empty reads as 0.
    double Float(const char* key) {
        const QString text = FRecord.Value(Key(key)).trimmed();
        if (text.isEmpty()) return 0;
        const std::optional<double> v = FRecord.Number(Key(key));
        if (!v) {
            Fail(key, text, "is not a number");
            return 0;
        }
        return *v;
    }

    int Integer(const char* key) {
        const double v = Float(key);
        if (v != std::trunc(v) || std::fabs(v) > 1e9) {
            Fail(key, FRecord.Value(Key(key)).trimmed(), "is not a whole number");
            return 0;
        }
        return static_cast<int>(v);
    }

    const QString& Error() const { return FError; }

private:
    static QString Key(const char* key) { return QString::fromLatin1(key); }
    void Fail(const char* key, const QString& text, const char* what) {
        if (!FError.isEmpty()) return;
        const QString meaning = CalcRecordKeyMeaning(Key(key));
        FError =
            QStringLiteral("%1 (%2) %3: \"%4\"")
                .arg(meaning.isEmpty() ? Key(key) : meaning, Key(key), QLatin1String(what), text);
    }

    const TRecord& FRecord;
    QString FError;
};

}  // namespace

QString CalcRecordKeyMeaning(const QString& key) {
    for (const TKeyMeaning& k : KeyMeanings)
        if (key == QLatin1String(k.Key)) return QString::fromLatin1(k.Meaning);
    return {};
}

QString ReadCalcRecord(const QString& fileName, TCalcRecord& record) {
    QByteArray bytes;
    QString error;
    if (!ReadRecordBytes(fileName, bytes, &error)) return error;
    return ParseCalcRecord(bytes, fileName, record);
}

QString ParseCalcRecord(const QByteArray& content, const QString& name, TCalcRecord& record) {
    const std::optional<TRecord> read = TRecord::FromBytes(content);
    if (!read)
        return QStringLiteral("%1 is not a ZELT record: it has no [History] section").arg(name);
    return CalcRecordFrom(*read, name, record);
}

QString CalcRecordFrom(const TRecord& source, const QString& name, TCalcRecord& record) {
    // The history refuses records of other programs; so does the calculator.
    if (source.SoftName() != QLatin1String(kRecordSoftName))
        return QStringLiteral("%1 is not a ZELT record: SoftName is not ZELT1").arg(name);

    TRecordReader r(source);
    CalcInput& in = record.Input;
    in.System_Cat = r.Integer("CalcInput.System_Cat");
    in.CircuitNum = r.Text("CalcInput.CircuitNum");
    in.PT_Series_ID = r.Text("CalcInput.PT_Series_ID");
    in.PT_ID = r.Text("CalcInput.PT_ID");
    in.PT_Name = r.Text("CalcInput.PT_Name");
    in.Tube_Series_ID = r.Text("CalcInput.Tube_Series_ID");
    in.Tube_ID = r.Text("CalcInput.Tube_ID");
    in.Tube_Name = r.Text("CalcInput.Tube_Name");
    in.EJ_Series_ID = r.Text("CalcInput.EJ_Series_ID");
    in.EJ_ID = r.Text("CalcInput.EJ_ID");
    in.EJ_Name = r.Text("CalcInput.EJ_Name");
    in.VA_Gongying_Series_ID = r.Text("CalcInput.VA_Gongying_Series_ID");
    in.VA_Gongying_ID = r.Text("CalcInput.VA_Gongying_ID");
    in.VA_Gongying_Name = r.Text("CalcInput.VA_Gongying_Name");
    in.VA_Pohuai_Series_ID = r.Text("CalcInput.VA_Pohuai_Series_ID");
    in.VA_Pohuai_ID = r.Text("CalcInput.VA_Pohuai_ID");
    in.VA_Pohuai_Name = r.Text("CalcInput.VA_Pohuai_Name");
    in.VA_QieHuan_Series_ID = r.Text("CalcInput.VA_QieHuan_Series_ID");
    in.VA_QieHuan_ID = r.Text("CalcInput.VA_QieHuan_ID");
    in.VA_QieHuan_Name = r.Text("CalcInput.VA_QieHuan_Name");
    in.VA_Jieliu_Series_ID = r.Text("CalcInput.VA_Jieliu_Series_ID");
    in.VA_Jieliu_ID = r.Text("CalcInput.VA_Jieliu_ID");
    in.VA_Jieliu_Name = r.Text("CalcInput.VA_Jieliu_Name");
    in.BiaoZhunGongyingYaLi = r.Float("CalcInput.BiaoZhunGongyingYaLi");
    in.PoHuaiYaLi = r.Float("CalcInput.PoHuaiYaLi");
    in.ZhenKongPengYaLi = r.Float("CalcInput.ZhenKongPengYaLi");
    in.zhenkongyali = r.Float("CalcInput.zhenkongyali");
    in.TubeLength = r.Float("CalcInput.TubeLength");
    in.gongjianzhiliang = r.Float("CalcInput.gongjianzhiliang");
    in.gongjianxielouliang = r.Float("CalcInput.gongjianxielouliang");
    in.k = r.Float("CalcInput.k");
    in.Se = r.Float("CalcInput.Se");
    in.V = r.Float("CalcInput.V");
    in.n = r.Float("CalcInput.n");
    in.EJ_n = r.Integer("CalcInput.EJ_n");
    record.OperateType = source.Value(QStringLiteral("OperateType"));
    record.Tube_QMax = r.Float("Tube_QMax");
    record.RequiredVacuum = r.Float("BtnZhenKongYaLi.CurNum");
    record.Attitude = r.Integer("CbAnZhuangZiShi.ItemIndex");
    record.SafetyFactor = source.Number(QStringLiteral("CbAnquanlv.Text")).value_or(0);
    record.JobChecks = ReadJobCheckSettings(source);
    if (!r.Error().isEmpty()) return QStringLiteral("%1: %2").arg(name, r.Error());
    return {};
}

}  // namespace zelt
