// zelt-calc as a user runs it: the worked examples' figures, the output forms, the recalculation
// at a chosen vacuum, exit codes and the messages of what went wrong.

#include "support/ZeltTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelt {
namespace {

struct TCalcRun {
    int exitCode = -1;
    QString out;
    QString err;
    QStringList Lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    // The value of a line name=value, or a marker when there is none.
    QString Value(const QString& name) const {
        for (const QString& line : Lines())
            if (line.startsWith(name + QLatin1Char('='))) return line.mid(name.size() + 1);
        return QStringLiteral("<no ") + name + QLatin1Char('>');
    }
};

TCalcRun RunCalc(const QStringList& args) {
    QProcess p;
    p.start(test::BuiltProgramDir() + QStringLiteral("zelt-calc"), args);
    TCalcRun r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString Example(const QString& name) {
    return test::SourceDir() + QStringLiteral("examples/") + name;
}
QString WorkedDb() {
    return QString::fromUtf8(ZELT_WORKED_CATALOGUE);
}

// Runs on the worked examples' catalogue.
TCalcRun RunWorked(const QString& record, QStringList options = {}) {
    options << QStringLiteral("--db") << WorkedDb() << record;
    return RunCalc(options);
}

// A one-line message on stderr that names what is wrong.
void ExpectMessage(const TCalcRun& r, const QString& part) {
    const QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("zelt-calc: "))) << r.err.toStdString();
    EXPECT_TRUE(lines.last().contains(part, Qt::CaseInsensitive))
        << r.err.toStdString() << " lacks " << part.toStdString();
}

// A record written from the worked ejector example with some entries changed.
class RecordFiles : public ::testing::Test {
protected:
    QString Write(const QString& name, const QMap<QString, QString>& changes,
                  const QString& base = QStringLiteral("worked/worked-ejector.CAL")) {
        QString text = QString::fromUtf8(test::ReadFile(Example(base)));
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            const QString key = it.key() + QLatin1Char('=');
            const int at = int(text.indexOf(QLatin1Char('\n') + key));
            if (at >= 0) {
                const int end = int(text.indexOf(QLatin1Char('\r'), at + 1));
                text.replace(at + 1, end - at - 1, key + it.value());
            } else {
                text += key + it.value() + QStringLiteral("\r\n");
            }
        }
        const QString path = FDir.filePath(name);
        EXPECT_TRUE(test::WriteFile(path, text.toUtf8()));
        return path;
    }
    QTemporaryDir FDir;
};

TEST(ZeltCalc, WorkedExamplesToTheLastDigit) {
    const TCalcRun ejector = RunWorked(Example(QStringLiteral("worked/worked-ejector.CAL")));
    EXPECT_EQ(ejector.exitCode, 0) << ejector.err.toStdString();
    EXPECT_EQ(ejector.out, QStringLiteral("code=0\n"
                                          "zuidazhenkongyali=79.7918607074022\n"
                                          "zhenkongyl=-75.8022676720321\n"
                                          "kongqixiaofeiliang=46\n"
                                          "anquanlv=5.11319270655598\n"
                                          "xizhuoyingdashijian=0.998577424517997\n"
                                          "pohuaiyingdashijian=0.028\n"
                                          "biyaozhenkongbengliuliang=240\n"));
    EXPECT_TRUE(ejector.err.isEmpty()) << ejector.err.toStdString();

    const TCalcRun pump = RunWorked(Example(QStringLiteral("worked/worked-pump-line.CAL")),
                                    {QStringLiteral("--trace")});
    EXPECT_EQ(pump.exitCode, 0);
    EXPECT_TRUE(
        pump.Value(QStringLiteral("zuidazhenkongyali")).startsWith(QStringLiteral("89.99306")));
    EXPECT_TRUE(pump.Value(QStringLiteral("zhenkongyl")).startsWith(QStringLiteral("-85.49341")));
    EXPECT_TRUE(
        pump.Value(QStringLiteral("xizhuoyingdashijian")).startsWith(QStringLiteral("0.24224250")));
    EXPECT_TRUE(pump.Value(QStringLiteral("anquanlv")).startsWith(QStringLiteral("3.673186")));
    EXPECT_EQ(pump.Value(QStringLiteral("biyaozhenkongbengliuliang")), QStringLiteral("288"));
    EXPECT_EQ(pump.Value(QStringLiteral("kongqixiaofeiliang")), QStringLiteral("0"));
    EXPECT_EQ(pump.Value(QStringLiteral("pohuaiyingdashijian")), QStringLiteral("0.062"));
    const QStringList lines = pump.Lines();
    const int trace = int(lines.indexOf(QStringLiteral("[trace]")));
    ASSERT_EQ(trace, 8);
    EXPECT_EQ(lines.at(trace + 1), QStringLiteral("Q1=0"));
    EXPECT_TRUE(lines.contains(QStringLiteral("C3 = 2.4")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pp = 11.13")));
    EXPECT_TRUE(lines.contains(QStringLiteral("QL= 0.8")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Q1= 75")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Q2= 144")));
    EXPECT_TRUE(lines.contains(QStringLiteral("M-Name = ")));

    const TCalcRun choked = RunWorked(Example(QStringLiteral("worked/worked-choked.CAL")));
    EXPECT_EQ(choked.exitCode, 0);
    EXPECT_EQ(choked.Value(QStringLiteral("zuidazhenkongyali")), QStringLiteral("38.63"));
}

TEST(ZeltCalc, ChartJsonAndCurves) {
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("curves.csv"));
    const QString record = Example(QStringLiteral("worked/worked-ejector.CAL"));
    const TCalcRun plain = RunWorked(record, {QStringLiteral("--chart"), QStringLiteral("--trace"),
                                              QStringLiteral("--curves"), csv});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    const QStringList names = {
        QStringLiteral("LeftAxis.Minimum"), QStringLiteral("LeftAxis.Maximum"),
        QStringLiteral("BottomAxis.Minimum"), QStringLiteral("BottomAxis.Maximum"),
        QStringLiteral("BottomAxis.Increment")};
    const QStringList lines = plain.Lines();
    for (int i = 0; i < names.size(); ++i)
        EXPECT_TRUE(lines.at(8 + i).startsWith(names[i] + QLatin1Char('=')));
    EXPECT_EQ(plain.Value(QStringLiteral("LeftAxis.Minimum")), QStringLiteral("-87.7710467781424"));
    EXPECT_EQ(plain.Value(QStringLiteral("BottomAxis.Increment")), QStringLiteral("0.1"));
    const int counts[] = {29, 1099, 1, 2, 2, 1099};
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(lines.at(13 + s), QStringLiteral("Series%1.Count=%2").arg(s).arg(counts[s]));
    EXPECT_EQ(lines.at(19), QStringLiteral("[trace]"));

    // The same content as one JSON object.
    const TCalcRun json = RunWorked(
        record, {QStringLiteral("--chart"), QStringLiteral("--trace"), QStringLiteral("--json")});
    ASSERT_EQ(json.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
    const QJsonObject o = doc.object();
    for (int i = 0; i < 19; ++i) {
        const QString name = lines.at(i).section(QLatin1Char('='), 0, 0);
        const QString value = lines.at(i).section(QLatin1Char('='), 1);
        ASSERT_TRUE(o.contains(name)) << name.toStdString();
        EXPECT_EQ(o.value(name).toDouble(), value.toDouble()) << name.toStdString();
    }
    const QJsonArray trace = o.value(QStringLiteral("trace")).toArray();
    ASSERT_EQ(trace.size(), lines.size() - 20);
    for (int i = 0; i < trace.size(); ++i) EXPECT_EQ(trace.at(i).toString(), lines.at(20 + i));

    // Every point of every series.
    const QStringList rows =
        QString::fromUtf8(test::ReadFile(csv)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 1 + 29 + 1099 + 1 + 2 + 2 + 1099);
    EXPECT_EQ(rows.at(0), QStringLiteral("series,index,time_s,vacuum_kPa"));
    EXPECT_TRUE(rows.at(1).startsWith(QStringLiteral("0,0,0,-79.79186")));
    EXPECT_TRUE(rows.at(29).startsWith(QStringLiteral("0,28,0.028,"))) << rows.at(29).toStdString();
    EXPECT_EQ(rows.at(30), QStringLiteral("1,0,0,0"));
    // Times are a running sum of 0.001 s steps, as the chart always drew them.
    EXPECT_TRUE(rows.last().startsWith(QStringLiteral("5,1098,1.09799999")))
        << rows.last().toStdString();
}

TEST(ZeltCalc, RecalculationAtAChosenVacuum) {
    const QString record = Example(QStringLiteral("worked/worked-ejector.CAL"));
    const TCalcRun full = RunWorked(record, {QStringLiteral("--chart")});
    const TCalcRun recalc = RunWorked(
        record, {QStringLiteral("--chart"), QStringLiteral("--vacuum"), QStringLiteral("50")});
    const TCalcRun negative =
        RunWorked(record, {QStringLiteral("--chart"), QStringLiteral("--vacuum=-50")});
    ASSERT_EQ(recalc.exitCode, 0) << recalc.err.toStdString();
    EXPECT_EQ(recalc.out, negative.out);
    EXPECT_EQ(recalc.Value(QStringLiteral("zhenkongyl")), QStringLiteral("-50"));
    EXPECT_EQ(recalc.Value(QStringLiteral("zuidazhenkongyali")),
              full.Value(QStringLiteral("zuidazhenkongyali")));
    EXPECT_LT(recalc.Value(QStringLiteral("xizhuoyingdashijian")).toDouble(),
              full.Value(QStringLiteral("xizhuoyingdashijian")).toDouble());
    // The axes and the complete curve stay as the full run drew them.
    for (const QString& name :
         {QStringLiteral("LeftAxis.Minimum"), QStringLiteral("BottomAxis.Maximum"),
          QStringLiteral("BottomAxis.Increment"), QStringLiteral("Series5.Count")})
        EXPECT_EQ(recalc.Value(name), full.Value(name)) << name.toStdString();
    EXPECT_NE(recalc.Value(QStringLiteral("Series1.Count")),
              full.Value(QStringLiteral("Series1.Count")));

    // At or beyond the maximum vacuum the calculation refuses.
    const TCalcRun beyond = RunWorked(record, {QStringLiteral("--vacuum"), QStringLiteral("80")});
    EXPECT_EQ(beyond.exitCode, 4);
    EXPECT_EQ(beyond.Value(QStringLiteral("code")), QStringLiteral("4"));
    ExpectMessage(beyond, QStringLiteral("maximum vacuum"));
}

TEST_F(RecordFiles, EitherDecimalSeparator) {
    const QString comma =
        Write(QStringLiteral("comma.CAL"),
              {{QStringLiteral("CalcInput.gongjianxielouliang"), QStringLiteral("0,5")},
               {QStringLiteral("CalcInput.V"), QStringLiteral("0,05")},
               {QStringLiteral("CalcInput.BiaoZhunGongyingYaLi"), QStringLiteral("0,5")}});
    const TCalcRun a = RunWorked(comma, {QStringLiteral("--trace")});
    const TCalcRun b = RunWorked(Example(QStringLiteral("worked/worked-ejector.CAL")),
                                 {QStringLiteral("--trace")});
    EXPECT_EQ(a.exitCode, 0) << a.err.toStdString();
    EXPECT_EQ(a.out, b.out);
}

TEST_F(RecordFiles, ResultCodesAreTheExitStatus) {
    struct Case {
        const char* what;
        QMap<QString, QString> changes;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"leakage beyond the ejector",
         {{QStringLiteral("CalcInput.gongjianxielouliang"), QStringLiteral("6")}},
         2,
         "leakage"},
        {"pump above atmosphere",
         {{QStringLiteral("CalcInput.System_Cat"), QStringLiteral("4")},
          {QStringLiteral("CalcInput.CircuitNum"), QStringLiteral("8b")},
          {QStringLiteral("CalcInput.VA_QieHuan_ID"), QStringLiteral("31")},
          {QStringLiteral("CalcInput.ZhenKongPengYaLi"), QStringLiteral("-5")}},
         3,
         "no vacuum"},
        {"no volume", {{QStringLiteral("CalcInput.V"), QStringLiteral("0")}}, 4, "V (volume)"},
        {"circuit 6 on an ejector",
         {{QStringLiteral("CalcInput.CircuitNum"), QStringLiteral("6")}},
         4,
         "circuit 6"},
    };
    for (const Case& c : cases) {
        const TCalcRun r = RunWorked(Write(QStringLiteral("case.CAL"), c.changes));
        EXPECT_EQ(r.exitCode, c.code) << c.what;
        EXPECT_EQ(r.Value(QStringLiteral("code")), QString::number(c.code)) << c.what;
        EXPECT_EQ(r.Lines().size(), 8) << c.what;
        ExpectMessage(r, QString::fromLatin1(c.message));
    }

    // A catalogue row that is not there: the run stops with code 0, and says so.
    const TCalcRun missing =
        RunWorked(Write(QStringLiteral("missing.CAL"),
                        {{QStringLiteral("CalcInput.EJ_ID"), QStringLiteral("77")}}));
    EXPECT_EQ(missing.exitCode, 0);
    EXPECT_EQ(missing.Value(QStringLiteral("zuidazhenkongyali")), QStringLiteral("0"));
    ExpectMessage(missing, QStringLiteral("M_EJ ID=77"));
}

TEST_F(RecordFiles, UnusableInputsExitWith1) {
    const QString good = Example(QStringLiteral("worked/worked-ejector.CAL"));
    const QString notRecord = FDir.filePath(QStringLiteral("notes.txt"));
    test::WriteFile(notRecord, "[Notes]\r\nA=1\r\n");
    struct Case {
        QStringList args;
        const char* message;
    };
    const Case cases[] = {
        {{}, "no RECORD"},
        {{good, good}, "one RECORD"},
        {{QStringLiteral("--frobnicate"), good}, "frobnicate"},
        {{QStringLiteral("--vacuum"), QStringLiteral("lots"), good}, "--vacuum"},
        {{FDir.filePath(QStringLiteral("absent.CAL"))}, "cannot read"},
        {{notRecord}, "[History]"},
        {{Write(QStringLiteral("other.CAL"),
                {{QStringLiteral("SoftName"), QStringLiteral("OTHER")}})},
         "SoftName"},
        {{Write(QStringLiteral("bad.CAL"),
                {{QStringLiteral("CalcInput.V"), QStringLiteral("0.05 dm3")}})},
         "CalcInput.V"},
        {{Write(QStringLiteral("bad2.CAL"),
                {{QStringLiteral("CalcInput.EJ_n"), QStringLiteral("1.5")}})},
         "CalcInput.EJ_n"},
        {{QStringLiteral("--db"), FDir.filePath(QStringLiteral("none.mdb")), good}, "no catalogue"},
        {{QStringLiteral("--db"), notRecord, good}, "cannot open the catalogue"},
    };
    for (const Case& c : cases) {
        QStringList args = c.args;
        if (!args.contains(QStringLiteral("--db")) && !args.isEmpty())
            args.prepend(WorkedDb()), args.prepend(QStringLiteral("--db"));
        const TCalcRun r = RunCalc(args);
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_TRUE(r.out.isEmpty()) << c.message;
        ExpectMessage(r, QString::fromLatin1(c.message));
    }
    EXPECT_FALSE(QFileInfo::exists(FDir.filePath(QStringLiteral("none.mdb"))));  // never created
}

TEST(ZeltCalc, HelpAndVersion) {
    const TCalcRun help = RunCalc({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--db", "--vacuum", "--chart", "--trace", "--curves", "--json", "RECORD"})
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
    const TCalcRun version = RunCalc({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("zelt-calc "))) << version.out.toStdString();
}

// The examples run against the program folder's own catalogue, one per kind of vacuum source.
TEST(ZeltCalc, ExamplesOnTheDevelopmentCatalogue) {
    for (const char* name : {"ejector-circuit1.CAL", "ejector-valves-circuit3.SEL",
                             "vacuum-unit-circuit6.CAL", "pump-line-circuit8.CAL"}) {
        const TCalcRun r = RunCalc({Example(QString::fromLatin1(name))});
        EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err.toStdString();
        EXPECT_EQ(r.Value(QStringLiteral("code")), QStringLiteral("0")) << name;
        EXPECT_GT(r.Value(QStringLiteral("zuidazhenkongyali")).toDouble(), 0) << name;
        EXPECT_GT(r.Value(QStringLiteral("pohuaiyingdashijian")).toDouble(), 0) << name;
        EXPECT_GT(r.Value(QStringLiteral("anquanlv")).toDouble(), 1) << name;
        EXPECT_TRUE(r.err.isEmpty()) << name << ": " << r.err.toStdString();
    }
}

}  // namespace
}  // namespace zelt
