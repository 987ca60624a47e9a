// zelt-calc as a user runs it: the worked examples' figures, the output forms, the recalculation
// at a chosen vacuum, exit codes and the messages of what went wrong.

#include "support/CliRun.h"
#include "support/FixtureCatalogue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace zelt {
namespace {

using TCalcRun = test::TCliRun;

// Every test starts the program through this one helper. The TCalcRun it returns carries the exit
// code, stdout and stderr, and its Value and Lines helpers read the output back.
TCalcRun RunCalc(const QStringList& args) {
    return test::RunCli(QStringLiteral("zelt-calc"), args);
}

// ZELT_WORKED_CATALOGUE is a build-time string. The worked examples' exact figures are checked
// only against this catalogue, so a run without it would read the development catalogue instead.
QString WorkedDb() {
    return QString::fromUtf8(ZELT_WORKED_CATALOGUE);
}

// Runs on the worked examples' catalogue.
TCalcRun RunWorked(const QString& record, QStringList options = {}) {
    // The options are taken by value, so appending never changes the caller's list. The caller's
    // options come first, then --db and its path, and the record stays the last positional
    // argument.
    options << QStringLiteral("--db") << WorkedDb() << record;
    return RunCalc(options);
}

// A one-line message on stderr that names what is wrong.
void ExpectMessage(const TCalcRun& r, const QString& part) {
    // Empty lines are skipped, so the trailing newline leaves no empty last entry. Earlier stderr
    // lines may hold anything; only the last one is checked.
    const QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // An ASSERT in a void helper returns from it at once, so the last() calls below never run on
    // an empty list.
    ASSERT_FALSE(lines.isEmpty());
    // Every message must carry the program's prefix, so a user can tell it from other tools'
    // output in a pipeline.
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("zelt-calc: "))) << r.err.toStdString();
    // The match ignores case, so a message may start a sentence with a capital without breaking
    // the expected fragments.
    EXPECT_TRUE(lines.last().contains(part, Qt::CaseInsensitive))
        << r.err.toStdString() << " lacks " << part.toStdString();
}

// A record written from the worked ejector example with some entries changed.
class RecordFiles : public ::testing::Test {
protected:
    // Each change replaces the first line that starts with "key=", or is appended when no such
    // line exists. The file is written under the given name in FDir and its path is returned. The
    // base defaults to the worked ejector record.
    QString Write(const QString& name, const QMap<QString, QString>& changes,
                  const QString& base = QStringLiteral("worked/worked-ejector.CAL")) {
        // The record is read as UTF-8 text and edited as a string. Lines end in CRLF, which the
        // replacing and appending below keep.
        QString text = QString::fromUtf8(test::ReadFile(test::ExampleFile(base)));
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            // The '=' and the '\n' before the key anchor a whole key at a line start. For example,
            // key CalcInput.V then matches only a line "CalcInput.V=…", never
            // "CalcInput.VA_QieHuan_ID=…".
            const QString key = it.key() + QLatin1Char('=');
            // The index points at the '\n', so at + 1 is where the key begins.
            const int at = int(text.indexOf(QLatin1Char('\n') + key));
            if (at >= 0) {
                // The end is the line's '\r', so the replaced span is the whole line without its
                // CRLF. For example, with '\n' at 10 and "A=1\r" after it, the span runs from 11
                // with length 14 - 10 - 1 = 3, which is exactly "A=1".
                const int end = int(text.indexOf(QLatin1Char('\r'), at + 1));
                text.replace(at + 1, end - at - 1, key + it.value());
            } else {
                // A new key is added at the end with CRLF, so it matches the record's own line
                // endings.
                text += key + it.value() + QStringLiteral("\r\n");
            }
        }
        // Writing the same name again overwrites the file. That lets a loop reuse "case.CAL" for
        // every case.
        const QString path = FDir.filePath(name);
        // A failed write only marks the test failed. The path is still returned, so the run that
        // follows reports its own error too.
        EXPECT_TRUE(test::WriteFile(path, text.toUtf8()));
        return path;
    }
    // The directory lives as long as the fixture, so every TEST_F gets a fresh one, removed when
    // that test ends.
    QTemporaryDir FDir;
};

// Exact text is compared, so any change in a figure's last digit, the key order or the number
// formatting fails here.
TEST(ZeltCalc, WorkedExamplesToTheLastDigit) {
    const TCalcRun ejector = RunWorked(
        test::ExampleFile(QStringLiteral("worked/worked-ejector.CAL")), {QStringLiteral("--keys")});
    EXPECT_EQ(ejector.exitCode, 0) << ejector.err.toStdString();
    // The --keys form is "code=" first and then seven results in a fixed order, each printed as
    // name=value with full double digits.
    EXPECT_EQ(ejector.out, QStringLiteral("code=0\n"
                                          "zuidazhenkongyali=79.7918607074022\n"
                                          "zhenkongyl=-75.8022676720321\n"
                                          "kongqixiaofeiliang=46\n"
                                          "anquanlv=5.11319270655598\n"
                                          "xizhuoyingdashijian=0.998577424517997\n"
                                          "pohuaiyingdashijian=0.028\n"
                                          "biyaozhenkongbengliuliang=240\n"));
    // A successful run writes nothing to stderr, so warnings would also fail the test.
    EXPECT_TRUE(ejector.err.isEmpty()) << ejector.err.toStdString();

    // --trace is added to the keys so the trace section can be located after the results.
    const TCalcRun pump =
        RunWorked(test::ExampleFile(QStringLiteral("worked/worked-pump-line.CAL")),
                  {QStringLiteral("--keys"), QStringLiteral("--trace")});
    EXPECT_EQ(pump.exitCode, 0);
    // Prefixes are compared instead of whole values, so only the leading digits are pinned for
    // this example.
    EXPECT_TRUE(
        pump.Value(QStringLiteral("zuidazhenkongyali")).startsWith(QStringLiteral("89.99306")));
    EXPECT_TRUE(pump.Value(QStringLiteral("zhenkongyl")).startsWith(QStringLiteral("-85.49341")));
    EXPECT_TRUE(
        pump.Value(QStringLiteral("xizhuoyingdashijian")).startsWith(QStringLiteral("0.24224250")));
    EXPECT_TRUE(pump.Value(QStringLiteral("anquanlv")).startsWith(QStringLiteral("3.673186")));
    // Whole figures print without a decimal point, here 288 and 0.
    EXPECT_EQ(pump.Value(QStringLiteral("biyaozhenkongbengliuliang")), QStringLiteral("288"));
    EXPECT_EQ(pump.Value(QStringLiteral("kongqixiaofeiliang")), QStringLiteral("0"));
    EXPECT_EQ(pump.Value(QStringLiteral("pohuaiyingdashijian")), QStringLiteral("0.062"));
    const QStringList lines = pump.Lines();
    // There are eight key lines, code at index 0 and results at 1 to 7, so "[trace]" must sit at
    // index 8.
    const int trace = int(lines.indexOf(QStringLiteral("[trace]")));
    ASSERT_EQ(trace, 8);
    // The trace starts with its first figure directly after the header.
    EXPECT_EQ(lines.at(trace + 1), QStringLiteral("Q1=0"));
    // Trace lines keep their spacing around '=', which differs from line to line, so whole lines
    // are matched exactly.
    EXPECT_TRUE(lines.contains(QStringLiteral("C3 = 2.4")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pp = 11.13")));
    EXPECT_TRUE(lines.contains(QStringLiteral("QL= 0.8")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Q1= 75")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Q2= 144")));
    // The trace keeps this line even though its value is empty, trailing space included.
    EXPECT_TRUE(lines.contains(QStringLiteral("M-Name = ")));

    const TCalcRun choked = RunWorked(test::ExampleFile(QStringLiteral("worked/worked-choked.CAL")),
                                      {QStringLiteral("--keys")});
    EXPECT_EQ(choked.exitCode, 0);
    // This example's maximum vacuum comes out as the exact figure 38.63.
    EXPECT_EQ(choked.Value(QStringLiteral("zuidazhenkongyali")), QStringLiteral("38.63"));
}

// --chart adds axis and series lines after the results, and --curves writes every point to a CSV
// file. The JSON form must carry the same figures as the key form.
TEST(ZeltCalc, ChartJsonAndCurves) {
    QTemporaryDir dir;
    // The CSV goes into a temporary directory, so the test leaves no file behind.
    const QString csv = dir.filePath(QStringLiteral("curves.csv"));
    const QString record = test::ExampleFile(QStringLiteral("worked/worked-ejector.CAL"));
    const TCalcRun plain =
        RunWorked(record, {QStringLiteral("--keys"), QStringLiteral("--chart"),
                           QStringLiteral("--trace"), QStringLiteral("--curves"), csv});
    // Every later index assumes this exact layout of keys, chart and trace.
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    const QStringList names = {
        QStringLiteral("LeftAxis.Minimum"), QStringLiteral("LeftAxis.Maximum"),
        QStringLiteral("BottomAxis.Minimum"), QStringLiteral("BottomAxis.Maximum"),
        QStringLiteral("BottomAxis.Increment")};
    // The chart block begins after the eight key lines: five axis lines at indices 8 to 12, in
    // this order.
    const QStringList lines = plain.Lines();
    for (int i = 0; i < names.size(); ++i)
        EXPECT_TRUE(lines.at(8 + i).startsWith(names[i] + QLatin1Char('=')));
    // The left axis minimum carries full double digits, like the results.
    EXPECT_EQ(plain.Value(QStringLiteral("LeftAxis.Minimum")), QStringLiteral("-87.7710467781424"));
    EXPECT_EQ(plain.Value(QStringLiteral("BottomAxis.Increment")), QStringLiteral("0.1"));
    // Six series counts follow at indices 13 to 18. The CSV row count below is built from the same
    // six figures.
    const int counts[] = {29, 1099, 1, 2, 2, 1099};
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(lines.at(13 + s), QStringLiteral("Series%1.Count=%2").arg(s).arg(counts[s]));
    // 8 key lines, 5 axis lines and 6 counts put the trace header at index 19.
    EXPECT_EQ(lines.at(19), QStringLiteral("[trace]"));

    // The same content as one JSON object, each result with its unit.
    const TCalcRun json = RunWorked(
        record, {QStringLiteral("--chart"), QStringLiteral("--trace"), QStringLiteral("--json")});
    // The key lines of the plain run are the reference for the JSON values below.
    ASSERT_EQ(json.exitCode, 0);
    QJsonParseError error;
    // The parse error is captured, so invalid JSON shows its own text in the failure.
    const QJsonDocument doc = QJsonDocument::fromJson(json.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
    const QJsonObject o = doc.object();
    // On success both "status" and "code" are 0. The -1 default makes a missing member fail.
    EXPECT_EQ(o.value(QStringLiteral("status")).toInt(-1), 0);
    EXPECT_EQ(o.value(QStringLiteral("code")).toInt(-1), 0);
    // A successful run still has an "error" member, holding null.
    EXPECT_TRUE(o.value(QStringLiteral("error")).isNull());
    const QJsonObject results = o.value(QStringLiteral("results")).toObject();
    // The seven results of the key form, and no more; "code" is not among them.
    ASSERT_EQ(results.size(), 7);
    // Indices 1 to 7 of the plain run are the result lines, so each JSON value is checked against
    // the same run's key text.
    for (int i = 1; i < 8; ++i) {
        // The name is the text before the first '='. The value is everything after it, since
        // section(…, 1) with no end index takes the rest.
        const QString name = lines.at(i).section(QLatin1Char('='), 0, 0);
        const QString value = lines.at(i).section(QLatin1Char('='), 1);
        const QJsonObject result = results.value(name).toObject();
        EXPECT_EQ(result.value(QStringLiteral("value")).toDouble(), value.toDouble())
            << name.toStdString();
        EXPECT_TRUE(result.value(QStringLiteral("unit")).isString()) << name.toStdString();
    }
    // Units are plain strings on each result.
    EXPECT_EQ(
        results.value(QStringLiteral("zuidazhenkongyali")).toObject().value(QStringLiteral("unit")),
        QStringLiteral("kPa"));
    // This unit string is compared whole, parentheses included.
    EXPECT_EQ(results.value(QStringLiteral("biyaozhenkongbengliuliang"))
                  .toObject()
                  .value(QStringLiteral("unit")),
              QStringLiteral("L/min (ANR)"));
    // A dotted key line such as "LeftAxis.Minimum" becomes a nested object in JSON,
    // chart.LeftAxis.Minimum.
    const QJsonObject chart = o.value(QStringLiteral("chart")).toObject();
    EXPECT_EQ(chart.value(QStringLiteral("LeftAxis"))
                  .toObject()
                  .value(QStringLiteral("Minimum"))
                  .toDouble(),
              -87.7710467781424);
    // The six Series%n.Count lines become one array indexed by series, so entry 1 is
    // Series1.Count, 1099.
    EXPECT_EQ(chart.value(QStringLiteral("SeriesCount")).toArray().at(1).toInt(), 1099);
    const QJsonArray trace = o.value(QStringLiteral("trace")).toArray();
    // The trace array holds every line after "[trace]", which sits at index 19, so its length is
    // the plain run's line count minus 20.
    ASSERT_EQ(trace.size(), lines.size() - 20);
    for (int i = 0; i < trace.size(); ++i) EXPECT_EQ(trace.at(i).toString(), lines.at(20 + i));

    // Every point of every series.
    const QStringList rows =
        QString::fromUtf8(test::ReadFile(csv)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One header row plus one row per point of all six series: 1 + 29 + 1099 + 1 + 2 + 2 + 1099 =
    // 2233 rows.
    ASSERT_EQ(rows.size(), 1 + 29 + 1099 + 1 + 2 + 2 + 1099);
    // The columns are series, point index, time in seconds and vacuum in kPa.
    EXPECT_EQ(rows.at(0), QStringLiteral("series,index,time_s,vacuum_kPa"));
    // Series 0 starts at time 0, at the negative of the maximum vacuum the keys print as
    // 79.79186….
    EXPECT_TRUE(rows.at(1).startsWith(QStringLiteral("0,0,0,-79.79186")));
    // Row 29 is series 0's last point, index 28. Its time of 0.028 is 28 steps of 0.001 s.
    EXPECT_TRUE(rows.at(29).startsWith(QStringLiteral("0,28,0.028,"))) << rows.at(29).toStdString();
    // Series 1 begins on the next row, at time 0 and vacuum 0.
    EXPECT_EQ(rows.at(30), QStringLiteral("1,0,0,0"));
    // Times are a running sum of 0.001 s steps, as the chart always drew them.
    EXPECT_TRUE(rows.last().startsWith(QStringLiteral("5,1098,1.09799999")))
        << rows.last().toStdString();
}

// --vacuum recalculates at the given vacuum. It accepts a sign and a decimal comma, and it keeps
// what the full run drew apart from the series that change.
TEST(ZeltCalc, RecalculationAtAChosenVacuum) {
    const QString record = test::ExampleFile(QStringLiteral("worked/worked-ejector.CAL"));
    // A full run without --vacuum is the reference for the figures the recalculation must keep.
    const TCalcRun full = RunWorked(record, {QStringLiteral("--keys"), QStringLiteral("--chart")});
    const TCalcRun recalc = RunWorked(record, {QStringLiteral("--keys"), QStringLiteral("--chart"),
                                               QStringLiteral("--vacuum"), QStringLiteral("50")});
    // The "--name=value" spelling is tested too. A negative vacuum must give the same output as
    // its positive value.
    const TCalcRun negative = RunWorked(
        record,
        {QStringLiteral("--keys"), QStringLiteral("--chart"), QStringLiteral("--vacuum=-50")});
    // "50,0" must be read as 50.
    const TCalcRun comma = RunWorked(record, {QStringLiteral("--keys"), QStringLiteral("--chart"),
                                              QStringLiteral("--vacuum=50,0")});
    EXPECT_EQ(comma.out, recalc.out);  // the decimal comma of the records
    ASSERT_EQ(recalc.exitCode, 0) << recalc.err.toStdString();
    EXPECT_EQ(recalc.out, negative.out);
    // The used vacuum is printed negative whatever sign was given.
    EXPECT_EQ(recalc.Value(QStringLiteral("zhenkongyl")), QStringLiteral("-50"));
    // The maximum vacuum does not depend on the chosen vacuum.
    EXPECT_EQ(recalc.Value(QStringLiteral("zuidazhenkongyali")),
              full.Value(QStringLiteral("zuidazhenkongyali")));
    // At 50 kPa, below the full run's 75.8, this result must come out smaller.
    EXPECT_LT(recalc.Value(QStringLiteral("xizhuoyingdashijian")).toDouble(),
              full.Value(QStringLiteral("xizhuoyingdashijian")).toDouble());
    // The axes and the complete curve stay as the full run drew them.
    for (const QString& name :
         {QStringLiteral("LeftAxis.Minimum"), QStringLiteral("BottomAxis.Maximum"),
          QStringLiteral("BottomAxis.Increment"), QStringLiteral("Series5.Count")})
        EXPECT_EQ(recalc.Value(name), full.Value(name)) << name.toStdString();
    // Series 1 takes a different number of points, since it follows the chosen vacuum, while the
    // axes and Series5 keep the full run's.
    EXPECT_NE(recalc.Value(QStringLiteral("Series1.Count")),
              full.Value(QStringLiteral("Series1.Count")));

    // Outside the range the result page allows, 0 < |v| <= 0.99 · Pmax, the calculation refuses.
    for (const char* vacuum : {"80", "79.1", "0", "-0"}) {
        // With a maximum of 79.79 kPa the limit is 0.99 × 79.79 ≈ 78.99. So 80 and 79.1 lie above
        // it, and 0 and -0 are not more than 0. Each must give status 4 in both the exit code and
        // the code key.
        const TCalcRun r = RunWorked(
            record, {QStringLiteral("--keys"), QStringLiteral("--vacuum"), QLatin1String(vacuum)});
        EXPECT_EQ(r.exitCode, 4) << vacuum;
        EXPECT_EQ(r.Value(QStringLiteral("code")), QStringLiteral("4")) << vacuum;
    }
    // Without --keys, a refused run prints nothing on stdout; only the message goes to stderr.
    const TCalcRun beyond = RunWorked(record, {QStringLiteral("--vacuum"), QStringLiteral("95")});
    EXPECT_EQ(beyond.exitCode, 4);
    EXPECT_TRUE(beyond.out.isEmpty());
    // The message states the limit, 0.99 × 79.7918 = 78.994, printed as 78.99, beside the maximum
    // it comes from, 79.79.
    ExpectMessage(beyond,
                  QStringLiteral("the use vacuum 95 kPa is above 78.99 kPa, 99 % of the circuit's "
                                 "maximum vacuum of 79.79 kPa"));
    // Zero gets its own message instead of the range message.
    const TCalcRun zero = RunWorked(record, {QStringLiteral("--vacuum"), QStringLiteral("0")});
    ExpectMessage(zero, QStringLiteral("the use vacuum must be more than 0 kPa"));
}

// What an engineer reads: a label, four significant digits and the unit per result, the maximum
// and used vacuum negative as on the result page, the rows the result page shows, its advice.
TEST_F(RecordFiles, ReadableByDefault) {
    // Without any output option the readable form is printed.
    const TCalcRun ejector =
        RunWorked(test::ExampleFile(QStringLiteral("worked/worked-ejector.CAL")));
    ASSERT_EQ(ejector.exitCode, 0) << ejector.err.toStdString();
    // Four significant digits with trailing zeros dropped: 79.79186… gives -79.79, 75.8022… gives
    // -75.8 (75.80 loses its zero), 5.11319… gives 5.113 and 0.998577… gives 0.9986. A blank line
    // separates the advice.
    EXPECT_EQ(ejector.out, QStringLiteral("Maximum vacuum:            -79.79 kPa\n"
                                          "Used vacuum:               -75.8 kPa\n"
                                          "Air consumption:           46 L/min (ANR)\n"
                                          "Lifting safety factor:     5.113\n"
                                          "Adsorption response time:  0.9986 s\n"
                                          "Vacuum break time:         0.028 s\n"
                                          "\n"
                                          "Advice: The lifting safety factor is low. A safety "
                                          "factor greater than 4 is recommended for horizontal "
                                          "lifting, and greater than 8 for vertical lifting.\n"));
    // A pump record shows the pump flow row in place of the air consumption row.
    const TCalcRun pump =
        RunWorked(test::ExampleFile(QStringLiteral("worked/worked-pump-line.CAL")));
    // 288 is the same figure the keys form gives as biyaozhenkongbengliuliang.
    EXPECT_TRUE(pump.out.contains(QStringLiteral("Vacuum pump flow:          288 L/min (ANR)\n")));
    EXPECT_FALSE(pump.out.contains(QStringLiteral("Air consumption")));
    // Calculation mode advises a safety factor above 8 (3.673 here).
    EXPECT_TRUE(pump.out.contains(QStringLiteral("\nAdvice: The lifting safety factor is low.")))
        << pump.out.toStdString();

    // A workpiece too heavy to hold, lifted vertically in selection mode.
    const TCalcRun heavy =
        RunWorked(Write(QStringLiteral("heavy.SEL"),
                        {{QStringLiteral("OperateType"), QStringLiteral("otSelect")},
                         {QStringLiteral("CalcInput.gongjianzhiliang"), QStringLiteral("6")},
                         {QStringLiteral("CbAnZhuangZiShi.ItemIndex"), QStringLiteral("1")}}));
    // This advice's wording differs from the "is low" advice above; only its opening is pinned.
    EXPECT_TRUE(
        heavy.out.contains(QStringLiteral("Advice: The lifting safety factor is 1 or less")))
        << heavy.out.toStdString();
}

// The three entries are rewritten with decimal commas. The whole output, trace included, must
// equal the unchanged worked record's, so any entry read differently would show.
TEST_F(RecordFiles, EitherDecimalSeparator) {
    const QString comma =
        Write(QStringLiteral("comma.CAL"),
              {{QStringLiteral("CalcInput.gongjianxielouliang"), QStringLiteral("0,5")},
               {QStringLiteral("CalcInput.V"), QStringLiteral("0,05")},
               {QStringLiteral("CalcInput.BiaoZhunGongyingYaLi"), QStringLiteral("0,5")}});
    const TCalcRun a = RunWorked(comma, {QStringLiteral("--keys"), QStringLiteral("--trace")});
    const TCalcRun b = RunWorked(test::ExampleFile(QStringLiteral("worked/worked-ejector.CAL")),
                                 {QStringLiteral("--keys"), QStringLiteral("--trace")});
    EXPECT_EQ(a.exitCode, 0) << a.err.toStdString();
    EXPECT_EQ(a.out, b.out);
}

TEST_F(RecordFiles, ResultCodesAreTheExitStatus) {
    // One refused calculation: the entries changed, the expected status and a message fragment.
    struct Case {
        const char* what;
        QMap<QString, QString> changes;
        int code;
        const char* message;
    };
    // Each case changes one to four entries of the worked ejector record and expects the status it
    // causes: 2, 3, 4 or 6.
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
        {"no volume",
         {{QStringLiteral("CalcInput.V"), QStringLiteral("0")}},
         4,
         "the volume to evacuate must be more than 0 dm³ (V is 0)"},
        {"throttle beyond fully open",
         {{QStringLiteral("CalcInput.k"), QStringLiteral("1,5")}},
         4,
         "throttle opening"},
        {"a missing ejector",
         {{QStringLiteral("CalcInput.EJ_ID"), QStringLiteral("77")}},
         6,
         "has no row with ID 77 in M_EJ (ejectors and vacuum units)"},
        {"a missing pad",
         {{QStringLiteral("CalcInput.PT_ID"), QStringLiteral("99")}},
         6,
         "has no row with ID 99 in M_PT (pads)"},
        {"circuit 6 on an ejector",
         {{QStringLiteral("CalcInput.CircuitNum"), QStringLiteral("6")}},
         4,
         "circuit 6"},
    };
    // All cases write "case.CAL", so each one overwrites the previous record.
    for (const Case& c : cases) {
        const QString record = Write(QStringLiteral("case.CAL"), c.changes);
        const TCalcRun r = RunWorked(record, {QStringLiteral("--keys")});
        // The status is both the exit code and the "code" key.
        EXPECT_EQ(r.exitCode, c.code) << c.what;
        EXPECT_EQ(r.Value(QStringLiteral("code")), QString::number(c.code)) << c.what;
        // Even a refused run prints the code line and seven result lines.
        EXPECT_EQ(r.Lines().size(), 8) << c.what;
        // The message text comes from UTF-8, since one fragment holds "dm³".
        ExpectMessage(r, QString::fromUtf8(c.message));

        // The default form prints no results for a failed run; JSON carries status and error.
        const TCalcRun human = RunWorked(record);
        EXPECT_EQ(human.exitCode, c.code) << c.what;
        // The readable form prints no results at all when the calculation is refused.
        EXPECT_TRUE(human.out.isEmpty()) << c.what << human.out.toStdString();
        const TCalcRun json = RunWorked(record, {QStringLiteral("--json")});
        // This JSON parse is not checked for errors. A broken object makes the member lookups
        // below give defaults, which then fail the comparisons.
        const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
        EXPECT_EQ(o.value(QStringLiteral("status")).toInt(), c.code) << c.what;
        // The JSON "error" holds the same message that stderr ends with.
        EXPECT_TRUE(
            o.value(QStringLiteral("error")).toString().contains(QString::fromUtf8(c.message)))
            << c.what;
        // What the run did not reach is null, not 0.
        EXPECT_TRUE(o.value(QStringLiteral("results"))
                        .toObject()
                        .value(QStringLiteral("anquanlv"))
                        .toObject()
                        .value(QStringLiteral("value"))
                        .isNull())
            << c.what;
    }
}

// Finite figures whose results would come out beyond any number (INF, or NAN from it) are
// refused with status 4 naming the field as it was given; every output form stays free of INF
// and NAN, and the JSON stays valid.
TEST_F(RecordFiles, FiguresBeyondAnyNumberAreRefusedByName) {
    // The worked ejector on its catalogue for the energy and the calculation; an example with a
    // pad and a safety factor on the development catalogue for the load cases.
    const QString worked = test::ExampleFile(QStringLiteral("worked/worked-ejector.CAL"));
    // The example record runs without --db, so it uses the development catalogue.
    const QString example = test::ExampleFile(QStringLiteral("ejector-circuit1.CAL"));
    // The mass 1E308 is finite, but the load cases cannot use it. This copy is based on the
    // example record, which carries the pad and the safety factor.
    const QString heavy = Write(QStringLiteral("heavy.CAL"),
                                {{QStringLiteral("CalcInput.gongjianzhiliang"), "1E308"}},
                                QStringLiteral("ejector-circuit1.CAL"));
    // 1E-320 is a finite subnormal double. The case expects the safety factor computed with it to
    // come out beyond any number.
    const QString light = Write(QStringLiteral("light.CAL"),
                                {{QStringLiteral("CalcInput.gongjianzhiliang"), "1E-320"}});
    // The largest power of ten that still fits a double, used as the volume.
    const QString huge =
        Write(QStringLiteral("huge.CAL"), {{QStringLiteral("CalcInput.V"), "1E308"}});
    // onWorked picks RunWorked, which adds the worked catalogue, over a plain RunCalc on the
    // development catalogue. "named" is the message fragment that must name the field and figure
    // as given.
    const struct {
        QStringList options;
        QString record;
        bool onWorked;
        const char* named;
    } cases[] = {
        {{"--energy", "--per-hour", "1e308"},
         worked,
         true,
         "energy check cannot use --per-hour: the cycles per hour of 1E308 is too large"},
        {{"--cycle", "1e308"}, worked, true, "cannot use --cycle"},
        {{"--price", "1e308"}, worked, true, "--price: the price per kWh of 1E308 is too large"},
        {{"--kwh-per-m3", "1e308"}, worked, true, "cannot use --kwh-per-m3"},
        {{"--accel", "1e308"}, example, false, "load cases cannot use --accel: the acceleration"},
        {{"--mu", "1e-320"},
         example,
         false,
         "load cases cannot use --mu: the friction coefficient of"},
        {{"--load-cases"},
         heavy,
         false,
         "cannot use gongjianzhiliang: the workpiece mass of 1E308 is too large"},
        {{}, light, true, "safety factor comes out beyond any number (gongjianzhiliang is"},
        {{}, huge, true, "response time comes out beyond any number (V is 1E308, too large)"},
    };
    // Each case runs three times, as keys, readable and JSON, and every form must exit with 4.
    for (const auto& c : cases) {
        // SCOPED_TRACE adds the case's message to any failure inside this iteration.
        SCOPED_TRACE(c.named);
        // The options are copied per call. The form flag is added unless it is empty, as for the
        // readable form, and the record goes last.
        auto run = [&c](const QString& form) {
            QStringList options = c.options;
            if (!form.isEmpty()) options << form;
            // For RunCalc the record is appended to the options copy, keeping it the last argument
            // like RunWorked does.
            return c.onWorked ? RunWorked(c.record, options) : RunCalc(options << c.record);
        };
        const TCalcRun keys = run(QStringLiteral("--keys"));
        // The keys run also checks the stderr message.
        EXPECT_EQ(keys.exitCode, 4);
        ExpectMessage(keys, QString::fromUtf8(c.named));
        const TCalcRun human = run({});
        EXPECT_EQ(human.exitCode, 4);
        const TCalcRun json = run(QStringLiteral("--json"));
        EXPECT_EQ(json.exitCode, 4);
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
        // Refused runs must still produce JSON that parses without error.
        EXPECT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
        EXPECT_EQ(o.value(QStringLiteral("status")).toInt(), 4);
        // The JSON error carries the same fragment, with the figure spelled as it was given, such
        // as 1E308.
        EXPECT_TRUE(o.value(QStringLiteral("error")).toString().contains(c.named))
            << json.out.toStdString();
        // Word boundaries keep words such as "information" from matching, while "inf", "INF",
        // "Infinity" and "nan" in any case do match.
        const QRegularExpression notANumber(QStringLiteral("\\b(inf|infinity|nan)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
        // stdout of all three forms is searched, not only the JSON.
        for (const QString& out : {keys.out, human.out, json.out})
            EXPECT_FALSE(out.contains(notANumber)) << out.toStdString();
    }
}

// Arguments, records or catalogues that cannot be used give exit 1, empty stdout and a stderr
// message naming the problem.
TEST_F(RecordFiles, UnusableInputsExitWith1) {
    const QString good = test::ExampleFile(QStringLiteral("worked/worked-ejector.CAL"));
    // An INI-like file that is not a record. Its message must mention "[History]".
    const QString notRecord = FDir.filePath(QStringLiteral("notes.txt"));
    // The CRLF endings and section syntax match a record, so the content alone must be what is
    // rejected.
    test::WriteFile(notRecord, "[Notes]\r\nA=1\r\n");
    struct Case {
        QStringList args;
        const char* message;
    };
    // Each case's arguments are paired with the fragment its message must contain.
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
        {{QStringLiteral("--db"), FDir.filePath(QStringLiteral("none.mdb")), good},
         "there is no catalogue at"},
        {{QStringLiteral("--db"), notRecord, good}, "notes.txt is not a ZELT catalogue"},
    };
    for (const Case& c : cases) {
        QStringList args = c.args;
        // Unless a case gives its own --db, the worked catalogue is put in front. The second
        // prepend lands first, giving "--db path …". An empty list stays empty so that "no RECORD"
        // is reached.
        if (!args.contains(QStringLiteral("--db")) && !args.isEmpty())
            args.prepend(WorkedDb()), args.prepend(QStringLiteral("--db"));
        const TCalcRun r = RunCalc(args);
        // These are all argument or file problems, so the status is 1, never a calculation code.
        EXPECT_EQ(r.exitCode, 1) << c.message;
        // Nothing may reach stdout when the run fails before calculating.
        EXPECT_TRUE(r.out.isEmpty()) << c.message;
        ExpectMessage(r, QString::fromLatin1(c.message));
    }
    // --keys and --json together are refused before any record is read.
    const TCalcRun both = RunCalc({QStringLiteral("--keys"), QStringLiteral("--json"), good});
    EXPECT_EQ(both.exitCode, 1);
    ExpectMessage(both, QStringLiteral("cannot be used together"));
    // With --json the failure is an object too.
    const TCalcRun json =
        RunCalc({QStringLiteral("--json"), FDir.filePath(QStringLiteral("absent.CAL"))});
    // The JSON form still reports the failure as an object with status 1.
    EXPECT_EQ(json.exitCode, 1);
    const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(o.value(QStringLiteral("status")).toInt(), 1);
    // No calculation ran, so "code" is null.
    EXPECT_TRUE(o.value(QStringLiteral("code")).isNull());
    EXPECT_TRUE(
        o.value(QStringLiteral("error")).toString().contains(QStringLiteral("cannot read")));
    // Asking for a catalogue that does not exist must leave no file behind at that path.
    EXPECT_FALSE(QFileInfo::exists(FDir.filePath(QStringLiteral("none.mdb"))));  // never created
}

// The physical model beside the catalogue method: the catalogue's lines as they always were,
// then the physical ones; alone, its own code and figures.
TEST(ZeltCalc, PhysicalModelBesideTheCatalogueMethod) {
    // The catalogue method on its own is the baseline that "--model both" must start with.
    const QString record = test::ExampleFile(QStringLiteral("worked/worked-ejector.CAL"));
    const TCalcRun catalogue = RunWorked(record, {QStringLiteral("--keys")});
    const TCalcRun both = RunWorked(record, {QStringLiteral("--keys"), QStringLiteral("--model"),
                                             QStringLiteral("both"), QStringLiteral("--chart")});
    ASSERT_EQ(both.exitCode, 0) << both.err.toStdString();
    // "both" keeps the catalogue method's output unchanged as a prefix and appends "physical."
    // keys after it.
    EXPECT_TRUE(both.out.startsWith(catalogue.out));
    EXPECT_EQ(both.Value(QStringLiteral("physical.code")), QStringLiteral("0"));
    // One ejector and no pad volume: the same steady vacuum, a response time about a third.
    EXPECT_NEAR(both.Value(QStringLiteral("physical.max_vacuum")).toDouble(), 79.7918607074022,
                1e-9);
    // About 0.38 of the catalogue method's 0.9986.
    EXPECT_NEAR(both.Value(QStringLiteral("physical.response_time")).toDouble(), 0.37857, 1e-4);
    // -1 marks a time the run does not compute. Here no switch vacuum or check valve is given,
    // while the run below with them gets positive times.
    EXPECT_EQ(both.Value(QStringLiteral("physical.switch_time")), QStringLiteral("-1"));
    EXPECT_EQ(both.Value(QStringLiteral("physical.hold_time")), QStringLiteral("-1"));
    // The adsorption curve has more than 400 points.
    EXPECT_GT(both.Value(QStringLiteral("physical.Series.Adsorption.Count")).toInt(), 400);

    // Alone, with the new inputs, as JSON: no catalogue results, the physical object.
    const TCalcRun alone =
        RunWorked(record, {QStringLiteral("--json"), QStringLiteral("--model"),
                           QStringLiteral("physical"), QStringLiteral("--switch-vacuum"),
                           QStringLiteral("50"), QStringLiteral("--valve-on"),
                           QStringLiteral("0,02"), QStringLiteral("--check-valve"),
                           QStringLiteral("--pad-volume"), QStringLiteral("10")});
    // --valve-on takes a decimal comma like --vacuum.
    ASSERT_EQ(alone.exitCode, 0) << alone.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(alone.out.toUtf8()).object();
    // "physical" alone leaves the catalogue results null in JSON.
    EXPECT_TRUE(o.value(QStringLiteral("results")).isNull());
    const QJsonObject physical = o.value(QStringLiteral("physical")).toObject();
    // Each physical result is an object, {"value": …, "unit": …}, like the catalogue results.
    auto value = [&](const char* name) {
        return physical.value(QLatin1String(name)).toObject().value(QStringLiteral("value"));
    };
    // 0.05 dm³ plus 2 × 0.010 dm³ gives 0.07, to within 1e-12.
    EXPECT_NEAR(value("volume").toDouble(), 0.07, 1e-12);  // 0.05 dm³ and two pads of 10 cm³
    // The switch time must come after the valve opens at 0.02 s and before the full response time.
    const double toSwitch = value("switch_time").toDouble();
    EXPECT_GT(toSwitch, 0.02);
    EXPECT_LT(toSwitch, value("response_time").toDouble());
    EXPECT_GT(value("hold_time").toDouble(), 0);
    EXPECT_EQ(physical.value(QStringLiteral("max_vacuum")).toObject().value(QStringLiteral("unit")),
              QStringLiteral("kPa"));

    // Its curves follow the catalogue method's six series as series 6 and 7.
    QTemporaryDir dir;
    // With "physical" alone only its own two series are written to the CSV.
    const QString csv = dir.filePath(QStringLiteral("curves.csv"));
    const TCalcRun curves =
        RunWorked(record, {QStringLiteral("--model"), QStringLiteral("physical"),
                           QStringLiteral("--chart"), QStringLiteral("--curves"), csv});
    ASSERT_EQ(curves.exitCode, 0) << curves.err.toStdString();
    const QStringList rows =
        QString::fromUtf8(test::ReadFile(csv)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // More than 400 rows, matching the adsorption count checked above.
    ASSERT_GT(rows.size(), 400);
    // Row 1, right after the header, is series 6, point 0, at time 0 and vacuum 0.
    EXPECT_EQ(rows.at(1), QStringLiteral("6,0,0,0"));
    // The last rows belong to series 7.
    EXPECT_TRUE(rows.last().startsWith(QStringLiteral("7,"))) << rows.last().toStdString();
    // The release ends at the ambient pressure, the adsorption curve at 1.1 × the response time.
    EXPECT_TRUE(rows.last().endsWith(QStringLiteral(",0"))) << rows.last().toStdString();
    // The readable chart output names the physical adsorption series.
    EXPECT_TRUE(curves.out.contains(QStringLiteral("Chart points: physical adsorption ")));
}

// A leakage the catalogue method refuses: its code is the exit status, and the physical model
// still shows where the vacuum settles; alone, it succeeds.
TEST_F(RecordFiles, PhysicalModelWhereTheCatalogueRefusesTheLeakage) {
    // Leakage 5 is refused by the catalogue method with status 2, as in the ResultCodes cases.
    const QString record =
        Write(QStringLiteral("leaky.CAL"),
              {{QStringLiteral("CalcInput.gongjianxielouliang"), QStringLiteral("5")}});
    // Under "both", the catalogue method's status 2 becomes the exit code.
    const TCalcRun both = RunWorked(record, {QStringLiteral("--model"), QStringLiteral("both")});
    EXPECT_EQ(both.exitCode, 2) << both.err.toStdString();
    // The physical section is still printed even though the catalogue method refused.
    EXPECT_TRUE(both.out.contains(QStringLiteral("Physical model"))) << both.out.toStdString();
    EXPECT_TRUE(both.out.contains(QStringLiteral("Adsorption response time:")));
    // "physical" alone does not run the catalogue method, so its refusal cannot fail the run.
    const TCalcRun alone = RunWorked(
        record, {QStringLiteral("--keys"), QStringLiteral("--model"), QStringLiteral("physical")});
    EXPECT_EQ(alone.exitCode, 0) << alone.err.toStdString();
    // With "physical" alone the code line reports the physical run's status.
    EXPECT_EQ(alone.Lines().first(), QStringLiteral("code=0"));
    // The settled vacuum must lie between 10 and 84 kPa.
    const double vacuum = alone.Value(QStringLiteral("physical.max_vacuum")).toDouble();
    EXPECT_GT(vacuum, 10);
    EXPECT_LT(vacuum, 84);
}

// The physical model's inputs kept in the record: the calculator takes them, each option
// overrides its own, and without --model the output is the catalogue method's as before.
TEST_F(RecordFiles, PhysicalModelTakesTheRecordsInputs) {
    // The plain worked record is the reference for what must not change.
    const QString plain = test::ExampleFile(QStringLiteral("worked/worked-ejector.CAL"));
    // The record gains Physical.* entries, Model included.
    const QString record = Write(QStringLiteral("physical.CAL"),
                                 {{QStringLiteral("Physical.Model"), QStringLiteral("both")},
                                  {QStringLiteral("Physical.Altitude"), QStringLiteral("2000")},
                                  {QStringLiteral("Physical.SwitchVacuum"), QStringLiteral("40")},
                                  {QStringLiteral("Physical.CheckValve"), QStringLiteral("1")},
                                  {QStringLiteral("Physical.FittingVolume"), QStringLiteral("5")}});
    // Without --model, the Physical.* entries, Physical.Model among them, must leave all three
    // output forms byte for byte as before.
    for (const QStringList& form : {QStringList{}, QStringList{QStringLiteral("--keys")},
                                    QStringList{QStringLiteral("--json")}}) {
        const TCalcRun before = RunWorked(plain, form);
        const TCalcRun after = RunWorked(record, form);
        EXPECT_EQ(after.out, before.out) << form.join(' ').toStdString();
        EXPECT_EQ(after.exitCode, before.exitCode);
    }
    const QStringList physical = {QStringLiteral("--keys"), QStringLiteral("--model"),
                                  QStringLiteral("physical")};
    // --model on the command line turns the record's physical entries on.
    const TCalcRun fromRecord = RunWorked(record, physical);
    EXPECT_EQ(fromRecord.exitCode, 0) << fromRecord.err.toStdString();
    // 2000 m of altitude gives an ambient pressure near 79.5 kPa.
    EXPECT_NEAR(fromRecord.Value(QStringLiteral("physical.ambient")).toDouble(), 79.5, 0.1);
    // Physical.SwitchVacuum and Physical.CheckValve from the record give positive switch and hold
    // times.
    EXPECT_GT(fromRecord.Value(QStringLiteral("physical.switch_time")).toDouble(), 0);
    EXPECT_GT(fromRecord.Value(QStringLiteral("physical.hold_time")).toDouble(), 0);
    // The same figures as the options give them on the record without the keys.
    const TCalcRun fromOptions = RunWorked(
        plain, physical + QStringList{QStringLiteral("--altitude"), QStringLiteral("2000"),
                                      QStringLiteral("--switch-vacuum"), QStringLiteral("40"),
                                      QStringLiteral("--check-valve"),
                                      QStringLiteral("--fitting-volume"), QStringLiteral("5")});
    // The record entries and the matching options must give identical output.
    EXPECT_EQ(fromRecord.out, fromOptions.out);
    // An option overrides its key: the ambient pressure replaces the record's altitude.
    const TCalcRun overridden = RunWorked(
        record, physical + QStringList{QStringLiteral("--ambient"), QStringLiteral("101.13"),
                                       QStringLiteral("--switch-vacuum"), QStringLiteral("0")});
    // --ambient replaces the altitude from the record; its figure is printed as given.
    EXPECT_EQ(overridden.Value(QStringLiteral("physical.ambient")), QStringLiteral("101.13"));
    // A switch vacuum of 0 from the option overrides the record's 40 and gives -1, no switch time.
    EXPECT_EQ(overridden.Value(QStringLiteral("physical.switch_time")), QStringLiteral("-1"));
    // The check valve from the record still applies, so the hold time stays positive.
    EXPECT_GT(overridden.Value(QStringLiteral("physical.hold_time")).toDouble(), 0);
}

// Misused physical-model options exit with 1. The altitude is checked by its effect.
TEST(ZeltCalc, PhysicalModelOptionsAreChecked) {
    const QString record = test::ExampleFile(QStringLiteral("worked/worked-ejector.CAL"));
    // Each case pairs the arguments with a fragment of the message they must cause.
    const struct {
        QStringList Args;
        const char* Message;
    } cases[] = {
        {{QStringLiteral("--model"), QStringLiteral("exact")}, "none of catalogue"},
        {{QStringLiteral("--pad-volume"), QStringLiteral("5")}, "--model physical"},
        {{QStringLiteral("--model"), QStringLiteral("physical"), QStringLiteral("--trace")},
         "--model both"},
        {{QStringLiteral("--model"), QStringLiteral("both"), QStringLiteral("--valve-on"),
          QStringLiteral("-1")},
         "--valve-on"},
        {{QStringLiteral("--model"), QStringLiteral("both"), QStringLiteral("--altitude"),
          QStringLiteral("1000"), QStringLiteral("--ambient"), QStringLiteral("90")},
         "cannot be used together"},
        {{QStringLiteral("--model"), QStringLiteral("both"), QStringLiteral("--residual-vacuum"),
          QStringLiteral("x")},
         "--residual-vacuum"},
    };
    // The worked catalogue and record are added by RunWorked, so only the options are wrong.
    for (const auto& c : cases) {
        const TCalcRun r = RunWorked(record, c.Args);
        SCOPED_TRACE(c.Args.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(r.exitCode, 1);
        // Every message must name what was wrong.
        ExpectMessage(r, QLatin1String(c.Message));
    }
    // Altitude: a thinner atmosphere, a lower vacuum.
    const TCalcRun high = RunWorked(
        record, {QStringLiteral("--keys"), QStringLiteral("--model"), QStringLiteral("physical"),
                 QStringLiteral("--altitude"), QStringLiteral("2000")});
    // Same ambient pressure as from the record's Physical.Altitude.
    EXPECT_NEAR(high.Value(QStringLiteral("physical.ambient")).toDouble(), 79.5, 0.1);
    // With about 79.5 kPa of ambient pressure the maximum vacuum falls below 70, from 79.79 at the
    // default.
    EXPECT_LT(high.Value(QStringLiteral("physical.max_vacuum")).toDouble(), 70);
}

// --help and --version need no record and exit with 0.
TEST(ZeltCalc, HelpAndVersion) {
    const TCalcRun help = RunCalc({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    // Help must list each of these options and the RECORD argument.
    for (const char* option :
         {"--db", "--vacuum", "--chart", "--trace", "--curves", "--keys", "--json", "RECORD"})
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
    // The version line starts with the program name and a space.
    const TCalcRun version = RunCalc({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("zelt-calc "))) << version.out.toStdString();
}

// The manual pages come from --help, so they name every option and the exit statuses.
TEST(ZeltCalc, ManualPages) {
    // The page is read from the built program's folder, not from the sources.
    const QString calc = QString::fromUtf8(
        test::ReadFile(test::BuiltProgramDir() + QStringLiteral("man/man1/zelt-calc.1")));
    // A generated page may begin with a roff comment or not, but it must have a .TH header
    // somewhere.
    EXPECT_TRUE(calc.startsWith(QStringLiteral(".\\\"")) || calc.contains(QStringLiteral(".TH")))
        << calc.left(200).toStdString();
    // roff writes each '-' of an option as "\-", so the C++ literal "\\-\\-vacuum" is the text
    // \-\-vacuum. "6 the catalogue" pins the exit status list.
    for (const char* text : {".TH ZELT-CALC", "\\-\\-vacuum", "\\-\\-keys", "\\-\\-json",
                             "6 the catalogue", "EXAMPLES"})
        EXPECT_TRUE(calc.contains(QLatin1String(text))) << text;
    // The main program's page must exist too.
    const QString program = QString::fromUtf8(
        test::ReadFile(test::BuiltProgramDir() + QStringLiteral("man/man1/ZELT.1")));
    EXPECT_TRUE(program.contains(QStringLiteral(".TH ZELT"))) << program.left(200).toStdString();
}

// The examples run against the program folder's own catalogue, one per kind of vacuum source.
TEST(ZeltCalc, ExamplesOnTheDevelopmentCatalogue) {
    // No --db is given, so each record runs on the development catalogue.
    for (const char* name : {"ejector-circuit1.CAL", "ejector-valves-circuit3.SEL",
                             "vacuum-unit-circuit6.CAL", "pump-line-circuit8.CAL"}) {
        const TCalcRun r =
            RunCalc({QStringLiteral("--keys"), test::ExampleFile(QString::fromLatin1(name))});
        // Each example must calculate cleanly on its catalogue.
        EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err.toStdString();
        EXPECT_EQ(r.Value(QStringLiteral("code")), QStringLiteral("0")) << name;
        EXPECT_GT(r.Value(QStringLiteral("zuidazhenkongyali")).toDouble(), 0) << name;
        EXPECT_GT(r.Value(QStringLiteral("pohuaiyingdashijian")).toDouble(), 0) << name;
        // A safety factor above 1, so every example can hold its workpiece.
        EXPECT_GT(r.Value(QStringLiteral("anquanlv")).toDouble(), 1) << name;
        EXPECT_TRUE(r.err.isEmpty()) << name << ": " << r.err.toStdString();
    }
}

// A catalogue with flipped bytes would give results with rows silently missing: it is named as
// damaged and not used.
TEST(ZeltCalc, ADamagedCatalogueIsNamedAndNotUsed) {
    // The damage is made on a copy in a temporary directory, leaving the built catalogue
    // untouched.
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("ZELTDB.mdb"));
    ASSERT_TRUE(test::CopyFile(test::BuiltCatalogue(), db));
    // DropRowsOfTable returns an empty QString on success and an error text otherwise.
    ASSERT_EQ(test::DropRowsOfTable(db, "M_PT", 5), QString());
    const TCalcRun r = RunCalc({QStringLiteral("--keys"), QStringLiteral("--db"), db,
                                test::ExampleFile(QStringLiteral("ejector-circuit1.CAL"))});
    EXPECT_EQ(r.exitCode, 1);
    // The message names the catalogue's full path.
    ExpectMessage(r, QStringLiteral("the catalogue %1 is damaged and is not used").arg(db));
    // Nothing may be printed from a damaged catalogue.
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
}

// The job's own safety factor is a line of its own after the three cases, with its verdict in
// each form; the cost carries the record's currency where it has one.
TEST_F(RecordFiles, TheStaticSafetyFactorAndTheCurrencyInEachForm) {
    // Each case sets the job's safety factor and maybe a price and currency. It lists the readable
    // static line, the key and JSON verdicts, and the readable cost line.
    const struct {
        QMap<QString, QString> changes;
        const char* staticLine;  // after "Static safety factor:"
        const char* pass;        // loadcases.static.pass
        const char* jsonPass;
        const char* cost;  // after "Cost per year:"
    } cases[] = {
        {{{"CbAnquanlv.Text", "4"}}, "7.871, the job's 4: holds", "1", "true", "0 at 0 per kWh"},
        {{{"CbAnquanlv.Text", "8"}, {"Energy.Price", "0.15"}, {"Energy.Currency", "EUR"}},
         "7.871, the job's 8: does not hold",
         "0",
         "false",
         "16.85 EUR at 0.15 EUR per kWh"},
        {{{"CbAnquanlv.Text", "x"}, {"Energy.Price", "0,25"}},
         "7.871, the job gives no safety factor",
         "",
         "null",
         "28.08 at 0.25 per kWh"},
    };
    // Each case writes job.CAL from the example record and runs it in three forms with load cases
    // and energy on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.staticLine);
        const QString record =
            Write(QStringLiteral("job.CAL"), c.changes, QStringLiteral("ejector-circuit1.CAL"));
        // Both options are needed for both the static line and the cost line.
        const QStringList options{QStringLiteral("--load-cases"), QStringLiteral("--energy")};
        // The options are copied, since << on the const list itself would not compile.
        const TCalcRun human = RunCalc(QStringList(options) << record);
        ASSERT_EQ(human.exitCode, 0) << human.err.toStdString();
        // Splitting keeps empty lines, which the label lookup simply skips.
        const QStringList lines = human.out.split(QLatin1Char('\n'));
        // The text after "label:" on the first matching line, trimmed. An empty string means no
        // line matched.
        auto value = [&lines](const QString& label) {
            for (const QString& l : lines)
                if (l.startsWith(label + QLatin1Char(':')))
                    return l.mid(label.size() + 1).trimmed();
            return QString();
        };
        // The static line follows the cases, apart from them.
        const qsizetype worst = human.out.indexOf(QStringLiteral("Worst case:"));
        // "Worst case:" must be present, and not at position 0.
        EXPECT_GT(worst, 0);
        // A blank line and then the static line, somewhere after the worst case.
        EXPECT_GT(human.out.indexOf(QStringLiteral("\n\nStatic safety factor:")), worst);
        EXPECT_EQ(value(QStringLiteral("Static safety factor")), QLatin1String(c.staticLine));
        EXPECT_EQ(value(QStringLiteral("Cost per year")), QLatin1String(c.cost));

        const TCalcRun keys = RunCalc(QStringList(options) << QStringLiteral("--keys") << record);
        // "1", "0", or empty when the job gives no usable safety factor such as "x".
        EXPECT_EQ(keys.Value(QStringLiteral("loadcases.static.pass")), QLatin1String(c.pass));
        // The currency key is empty when the record has none, which is what QMap::value returns
        // for a missing entry.
        EXPECT_EQ(keys.Value(QStringLiteral("energy.currency")),
                  c.changes.value(QStringLiteral("Energy.Currency")));

        const TCalcRun json = RunCalc(QStringList(options) << QStringLiteral("--json") << record);
        const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
        const QJsonObject st = o.value(QStringLiteral("load_cases"))
                                   .toObject()
                                   .value(QStringLiteral("static"))
                                   .toObject();
        // QJsonDocument holds only an array or object, so the bare value is wrapped in a
        // one-element array. That keeps true, false and null distinct: "[true]", "[false]",
        // "[null]".
        EXPECT_EQ(QJsonDocument(QJsonArray{st.value(QStringLiteral("pass"))})
                      .toJson(QJsonDocument::Compact),
                  QByteArray("[") + c.jsonPass + "]");
        // The JSON currency is compared the same way as the keys form's.
        EXPECT_EQ(o.value(QStringLiteral("energy")).toObject().value(QStringLiteral("currency")),
                  c.changes.value(QStringLiteral("Energy.Currency")));
    }
}

// The load cases and the energy on an example: the figures follow from the result printed
// beside them, and the options override the record's figures.
TEST(ZeltCalc, LoadCasesAndEnergyOnAnExample) {
    // --accel 0 and --mu 1 make every load case need m · g · S. --price 0,25 overrides the
    // record's price and uses a decimal comma.
    const TCalcRun r =
        RunCalc({QStringLiteral("--keys"), QStringLiteral("--accel"), QStringLiteral("0"),
                 QStringLiteral("--mu"), QStringLiteral("1"), QStringLiteral("--energy"),
                 QStringLiteral("--price"), QStringLiteral("0,25"),
                 test::ExampleFile(QStringLiteral("ejector-circuit1.CAL"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The used vacuum is printed negative, so its magnitude feeds the force check.
    const double used = std::fabs(r.Value(QStringLiteral("zhenkongyl")).toDouble());
    // Two ZPM-13 pads of 132.7 mm², 0.3 kg, the cases' S 1.5: with a = 0 and μ = 1 every case
    // needs m · g · S.
    EXPECT_NEAR(r.Value(QStringLiteral("loadcases.holding_force")).toDouble(),
                2 * 132.7 * used / 1000, 1e-9);
    // Each case needs 0.3 × 9.81 × 1.5 = 4.4145 N.
    for (const char* c : {"I", "II", "III"})
        EXPECT_NEAR(
            r.Value(QStringLiteral("loadcases.%1.required").arg(QLatin1String(c))).toDouble(),
            0.3 * 9.81 * 1.5, 1e-9)
            << c;
    // The job's safety factor 4 is the static one, against the result's.
    EXPECT_EQ(r.Value(QStringLiteral("loadcases.static.safety_factor")),
              r.Value(QStringLiteral("anquanlv")));
    // The job's safety factor from the record is 4, compared against the result's.
    EXPECT_EQ(r.Value(QStringLiteral("loadcases.static.wanted")), QStringLiteral("4"));
    EXPECT_EQ(r.Value(QStringLiteral("loadcases.static.pass")), QStringLiteral("1"));
    EXPECT_EQ(r.Value(QStringLiteral("loadcases.worst")), QStringLiteral("I"));
    // 11.7 L/min for 2 s, 600 times an hour, 4000 hours: 936 m³, 112.32 kWh, at 0.25.
    EXPECT_EQ(r.Value(QStringLiteral("energy.air_per_cycle")), QStringLiteral("0.39"));
    // 0.39 L per cycle × 600 cycles an hour × 4000 hours is 936 m³. At 0.12 kWh per m³ that makes
    // 112.32 kWh, and × 0.25 gives 28.08.
    EXPECT_NEAR(r.Value(QStringLiteral("energy.cost_per_year")).toDouble(), 28.08, 1e-9);

    const TCalcRun pump = RunCalc({QStringLiteral("--keys"), QStringLiteral("--energy"),
                                   test::ExampleFile(QStringLiteral("pump-line-circuit8.CAL"))});
    // For the pump line the energy check reports that it does not apply, key 0, instead of
    // refusing.
    EXPECT_EQ(pump.Value(QStringLiteral("energy.applies")), QStringLiteral("0"));

    // A friction coefficient of 0 is an argument error, exit 1, named by its option.
    const TCalcRun bad = RunCalc({QStringLiteral("--mu"), QStringLiteral("0"),
                                  test::ExampleFile(QStringLiteral("ejector-circuit1.CAL"))});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("--mu"))) << bad.err.toStdString();
}

}  // namespace
}  // namespace zelt
