// zelt-select as a user runs it: each page's choice and the result of one run, the record it
// writes, the warning of every page that stops, and the design space of a job on a catalogue
// small enough to know every combination of.

#include "support/CliRun.h"
#include "support/FixtureCatalogue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zelt {
namespace {

using TRun = test::TCliRun;

// Runs the zelt-select command line through test::RunCli and checks what it prints, its exit
// codes, the record it writes and the CSV of its exploration mode, each time against a catalogue
// built from kFixture. The ZeltSelect fixture gives each test one temporary folder in which
// Catalogue and Record write numbered files, and Record starts from an example record and
// overwrites or appends entries. Circuit builds the radio entries and row of a circuit code so
// they can be passed to Record. ExploredRows reduces a CSV file to one text per combination, so
// that two runs can be compared whatever their order. Each test makes its catalogue first, then
// its record, then runs the tool; written records are checked against zelt-calc or against the
// saved examples.
TRun Select(const QStringList& args) {
    return test::RunCli(QStringLiteral("zelt-select"), args);
}

// The pads, tubes, ejectors, vacuum units and valves of the cases below (region ASIA and
// EUROPE; South America has no ejector). With the job of selection-row0-ejector.SEL (two pads,
// 0.5 kg, -60 kPa, 0.1 L/min a pad, 1 m of tube, 0.5 s) the pads need 163.3 mm² each: PA-16
// and PB-25; tube TA-2 carries 2.66 L/min, TB-6 20.75 L/min, TC-05 nothing.
const char* const kFixture = R"(
INSERT INTO SERIES (ID,SERIESID,SERIES_NAME,ASIA,EUROPE,SOUTHAMERICA) VALUES
 (1,'PA','pads A',1,1,1), (2,'PB','pads B',2,2,2),
 (3,'TA','tube A',1,1,1), (4,'TB','tube B',2,2,2), (5,'TC','tube C',3,3,3),
 (6,'EB','ejectors with valves',1,1,0), (7,'EC','ejector blocks',2,2,0),
 (8,'ES','in-line ejectors',3,3,0), (9,'UA','vacuum units',4,4,0),
 (10,'VA','valves',1,1,1), (11,'VH','holding valves',2,2,2), (12,'SA','throttles',1,1,1);
INSERT INTO M_PT (ID,SERIESID,M_NAME,PAD_S,BUFFER,ASIA,EUROPE,SOUTHAMERICA) VALUES
 (1,'PA','PA-10',78.5,1,1,1,1), (2,'PA','PA-16',201,1,1,1,1), (3,'PA','PA-20',314,1,1,1,1),
 (4,'PB','PB-25',490,1,1,1,1), (5,'PB','PB-25N',490,0,1,1,1);
INSERT INTO M_Tube (ID,SERIESID,M_Name,DIAMETER_IN,ASIA,EUROPE,SOUTHAMERICA) VALUES
 (11,'TA','TA-2',2,1,1,1), (12,'TA','TA-4',4,1,1,1), (21,'TB','TB-6',6,1,1,1),
 (31,'TC','TC-05',0.5,1,1,1);
INSERT INTO M_EJ (ID,SERIESID,M_Name,M_Name1,System_Cat,Type,Valve_V2,Flow_Type,Max_pressure,
                  Max_flow,Stand_Pressure,Air_Comsuption,N,Nozzle_Diameter,Sup_C,Hakai_C,
                  Diu_Diameter,ASIA,EUROPE) VALUES
 (101,'EB','EB05','EB05-N',1,1,1,'S',-90,10,0.45,20,1,0.5,0.035,0.15,0.106,1,1),
 (102,'EB','EB07','EB07-N',1,1,1,'S',-90,20,0.45,40,1,0.7,0.069,0.15,0.208,1,1),
 (103,'EB','EB07H','EB07H-N',1,1,1,'S',-91,22,0.5,44,1,0.7,0.069,0.15,0.208,1,1),
 (104,'EB','EB10L','EB10L-N',1,1,1,'L',-82,40,0.45,47,1,1,0.141,0.3,0.424,1,1),
 (111,'EC','EC10','EC10',1,1,2,'S',-91,30,0.5,51,1,1,0.141,0.4,0.424,1,1),
 (131,'ES','ES05','ES05',1,2,NULL,'S',-90,10,0.45,20,1,0.5,0.035,NULL,0.106,1,1),
 (132,'ES','ES10','ES10',1,2,NULL,'S',-90,26,0.45,47,1,1,0.141,NULL,0.424,1,1),
 (201,'UA','UA-04','UA-04',2,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0.4,0.3,NULL,1,1),
 (202,'UA','UA-08','UA-08',2,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0.8,0.5,NULL,1,1);
INSERT INTO M_VA (ID,SERIESID,M_Name,Port,USE,C1to2,C2to3,ASIA,EUROPE,SOUTHAMERICA) VALUES
 (11,'VA','VA-M5',2,0,0.12,NULL,1,1,1), (12,'VA','VA-01',3,0,0.25,0.3,1,1,1),
 (13,'VA','VA-02',3,0,0.5,0.6,1,1,1), (21,'VH','VH-01',3,2,0.35,0.3,1,1,1),
 (22,'VH','VH-02',3,2,0.8,0.7,1,1,1);
INSERT INTO M_SPECON (ID,SERIESID,M_Name,C1to2,ASIA,EUROPE,SOUTHAMERICA) VALUES
 (11,'SA','SA-M5',0.1,1,1,1), (12,'SA','SA-01',0.25,1,1,1), (13,'SA','SA-02',0.55,1,1,1);
)";

// The circuit page's choices of a circuit code, as record entries.
QMap<QString, QString> Circuit(const char* code, const QMap<QString, QString>& more = {}) {
    // Only the codes "1", "3", "7" and "8b" get radio entries below; any other code, such as "6",
    // gets only the row and page entries.
    const QString c = QLatin1String(code);
    // Turns two lists of radio names into "<name>.Checked" entries, "1" for each name in the first
    // list and "0" for each in the second, so a choice also clears the radios it excludes.
    auto radios = [](std::initializer_list<const char*> on,
                     std::initializer_list<const char*> off) {
        QMap<QString, QString> m;
        for (const char* r : on) m[QLatin1String(r) + QStringLiteral(".Checked")] = "1";
        for (const char* r : off) m[QLatin1String(r) + QStringLiteral(".Checked")] = "0";
        return m;
    };
    QMap<QString, QString> m;
    if (c == "1") m = radios({"Rbpohuai_shiyoug1"}, {"Rbpohuai_bushiyoug1"});
    if (c == "3")
        m = radios({"Rbpohuai_shiyoug2", "Rbhuilu2_1", "Rbjeliu_shiyoug1"},
                   {"Rbpohuai_bushiyoug2", "Rbhuilu2_2", "Rbhuilu2_3", "Rbjeliu_bushiyoug1"});
    if (c == "7")
        m = radios({"Rbhuilu4_1", "Rbjeliu_shiyoug2"}, {"Rbhuilu4_2", "Rbjeliu_bushiyoug2"});
    if (c == "8b")
        m = radios({"Rbhuilu4_2", "Rbjeliu_bushiyoug2"}, {"Rbhuilu4_1", "Rbjeliu_shiyoug2"});
    // Row by code: "1" gives 0, "3" gives 1, "6" gives 2, and every other code, including "7" and
    // "8b", falls to 3.
    const int row = c == "1" ? 0 : c == "3" ? 1 : c == "6" ? 2 : 3;
    m[QStringLiteral("Sghuilu.Row")] = QString::number(row);
    // The page index is kept equal to the row, so both entries of the record agree on the circuit.
    m[QStringLiteral("Notebook2.PageIndex")] = QString::number(row);
    // Inserted last, so an entry of more replaces a circuit entry with the same key; for example,
    // a case may override a radio that the circuit code set.
    m.insert(more);
    return m;
}

// Each test gets its own fixture instance, so the temporary folder and the file counter start
// fresh for every test.
class ZeltSelect : public ::testing::Test {
protected:
    // A catalogue of the fixture's rows and any statements a case adds.
    QString Catalogue(const QByteArray& more = {}) {
        // The counter is shared with Record, so every file in one test has its own name: the first
        // catalogue is c1.mdb, a record made after it is r2.SEL, and the next catalogue is c3.mdb.
        const QString file = FDir.filePath(QStringLiteral("c%1.mdb").arg(++FFiles));
        const QString error = test::MakeCatalogue(file, QByteArray(kFixture) + more);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void; on failure the path is still returned and the later run fails as well.
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return file;
    }
    // selection-row0-ejector.SEL with entries changed (or added).
    QString Record(const QMap<QString, QString>& changes,
                   const QString& base = QStringLiteral("selection-row0-ejector.SEL")) {
        // Every record starts as the text of the example file, read as UTF-8.
        QString text = QString::fromUtf8(test::ReadFile(test::ExampleFile(base)));
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            const QString key = it.key() + QLatin1Char('=');
            // The key is searched with the newline before it and the "=" after it, so "A" matches
            // only a line that begins with "A=" and never "XA=" or "AB=".
            const int at = int(text.indexOf(QLatin1Char('\n') + key));
            if (at >= 0) {
                // The line is taken to end at the next carriage return, as in the example's CRLF
                // lines. In "\nA=1\r\n", at points to the newline and end to the carriage return,
                // so the span replaced is "A=1", and the newline and line ending stay as they
                // were.
                const int end = int(text.indexOf(QLatin1Char('\r'), at + 1));
                text.replace(at + 1, end - at - 1, key + it.value());
            } else {
                // A key that is not in the record is appended as a new CRLF line at the end, after
                // every existing entry.
                text += key + it.value() + QStringLiteral("\r\n");
            }
        }
        const QString path = FDir.filePath(QStringLiteral("r%1.SEL").arg(++FFiles));
        // The written record lives in the test's folder, so a changed record never touches the
        // example file.
        EXPECT_TRUE(test::WriteFile(path, text.toUtf8()));
        return path;
    }
    // Only builds a path in the test's folder; nothing is created, so a test can check later
    // whether the tool wrote the file.
    QString File(const QString& name) const { return FDir.filePath(name); }

    // Removed with its contents when the fixture is destroyed, which clears every catalogue,
    // record and CSV of the test.
    QTemporaryDir FDir;
    // Incremented before use, so numbering starts at 1.
    int FFiles = 0;
};

TEST_F(ZeltSelect, OneRunTellsEveryPageAndWritesTheRecordOfItsResult) {
    const QString db = Catalogue();
    // Circuit 3 with the tube series set to TB; the record leaves every other series free.
    QMap<QString, QString> job = Circuit("3");
    job["CalcInput.Tube_Series_ID"] = "TB";
    const QString record = Record(job);
    const QString written = File("out.SEL");
    // One run with --write, so the record of the result is written next to the printed steps.
    const TRun r = Select({"--db", db, "--region", "0", "--write", written, record});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A successful run writes nothing to stderr.
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    // No series of the record is listed but the tube: first rows, then TB; of ES, ES10 is the
    // smallest nozzle that gives the 20.75 L/min.
    const QStringList steps = r.Starting("step=");
    // Six steps: pad, tube, ejector, then one valve line each for supply, break and throttle.
    ASSERT_EQ(steps.size(), 6) << r.out.toStdString();
    EXPECT_EQ(steps[0], "step=PT series=PA id=2 name=PA-16 RequiredVacuum=60");
    // startsWith, because the printed flow carries more digits than the prefix, which is why it
    // begins 20.74 although it rounds to the 20.75 of the fixture comment.
    EXPECT_TRUE(steps[1].startsWith("step=Tube series=TB id=21 name=TB-6 Tube_QMax=20.74"));
    EXPECT_EQ(steps[2],
              "step=EJ series=ES id=132 name=ES10 EJ_n=1 NozzleDiameter=1 type=S pressure=0.45");
    // The supply and break lines name the same VA-02; the throttle line takes its name from the SA
    // series of M_SPECON, whose SA-02 also has id 13.
    EXPECT_EQ(steps[3], "step=VA valve=supply series=VA id=13 name=VA-02 BiJiaoVaule=0.471");
    EXPECT_EQ(steps[4], "step=VA valve=break series=VA id=13 name=VA-02 BiJiaoVaule=0.471");
    EXPECT_EQ(steps[5], "step=VA valve=throttle series=SA id=13 name=SA-02 BiJiaoVaule=0.471");

    // The result as zelt-calc prints it, of the record written: the same lines.
    const QStringList result = r.Lines().mid(6);
    ASSERT_EQ(result.size(), 8);
    EXPECT_EQ(result.first(), "code=0");
    // zelt-calc with --keys on the record just written must print the same keys in the same order,
    // which ties the written record to the selection's result.
    const QStringList again =
        test::RunCli(QStringLiteral("zelt-calc"), {"--keys", "--db", db, written}).Lines();
    ASSERT_EQ(again.size(), result.size());
    for (int i = 0; i < result.size(); ++i) {
        // The record keeps 15 digits of the tube's volume and area.
        EXPECT_EQ(again[i].section('=', 0, 0), result[i].section('=', 0, 0));
        // The tolerance is relative, 1e-9 of the value: for a value of 20.75 that is about 2e-8,
        // and a value of 0 must match exactly.
        EXPECT_NEAR(again[i].section('=', 1).toDouble(), result[i].section('=', 1).toDouble(),
                    1e-9 * std::fabs(result[i].section('=', 1).toDouble()))
            << result[i].toStdString();
    }

    // The record keeps the job and holds the choices.
    const QString text = QString::fromUtf8(test::ReadFile(written));
    // Each line is looked for with CRLF on both sides, so it must be a whole line of the record
    // and not the start of a longer one.
    for (const char* line :
         {"OperateType=otSelect", "CalcInput.CircuitNum=3", "CalcInput.PT_ID=2",
          "CalcInput.Tube_Series_ID=TB", "CalcInput.EJ_ID=132", "CalcInput.VA_Gongying_ID=13",
          "CalcInput.VA_Jieliu_ID=13", "SgTubeSeries.Row=1", "SGJieliufa.RowCount=1",
          "Btngongjianzhiliang.CurNum=0.5", "BtnTubeLength.Caption=m", "cbEJCount.Text=1"})
        EXPECT_TRUE(text.contains(QStringLiteral("\r\n") + line + QStringLiteral("\r\n"))) << line;

    // The same as one JSON object.
    const TRun json = Select({"--db", db, "--region", "0", "--json", record});
    const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(o["status"].toInt(), 0);
    EXPECT_EQ(o["code"].toInt(), 0);
    // stopped is null when no page stopped, and several is false because the ejector step took a
    // single ES10.
    EXPECT_TRUE(o["stopped"].isNull());
    EXPECT_FALSE(o["several"].toBool());
    const QJsonArray s = o["steps"].toArray();
    ASSERT_EQ(s.size(), 6);
    // Ids and the ejector type come back as strings in the JSON steps, and the nozzle diameter as
    // a number.
    EXPECT_EQ(s[2].toObject()["id"].toString(), "132");
    EXPECT_EQ(s[2].toObject()["type"].toString(), "S");
    EXPECT_DOUBLE_EQ(s[2].toObject()["NozzleDiameter"].toDouble(), 1);
    // The sixth result line of the text run must hold exactly the number in the JSON result of
    // that key.
    EXPECT_EQ(o["results"].toObject()["xizhuoyingdashijian"].toObject()["value"].toDouble(),
              result[5].section('=', 1).toDouble());
}

TEST_F(ZeltSelect, TwoOrMoreEjectorsAreTakenAndSaid) {
    const QString db = Catalogue();
    // 20.75 L/min at 0.45 MPa: EB05 gives 10, EB07 20, so two EB07.
    const QString record = Record({{"CalcInput.PT_Series_ID", "PB"},
                                   {"CalcInput.Tube_Series_ID", "TB"},
                                   {"CalcInput.EJ_Series_ID", "EB"}});
    // The pad series is PB, so the pad step takes PB-25 instead of PA-16.
    const TRun r = Select({"--db", db, "--region", "0", record});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.Starting("step=PT").value(0),
              "step=PT series=PB id=4 name=PB-25 RequiredVacuum=60");
    // The count comes from the flow: EB07 gives 20 of the 20.75 L/min, so two are needed, while
    // EB05 would need three (20.75 / 10 rounds up to 3). With more than one ejector the line ends
    // with several=1.
    EXPECT_EQ(r.Starting("step=EJ").value(0),
              "step=EJ series=EB id=102 name=EB07 EJ_n=2 NozzleDiameter=0.7 type=S pressure=0.45 "
              "several=1");
    // The record's large flow at 0.45 MPa, offered by the series: one EB10L.
    const TRun large = Select({"--db", db, "--region", "0",
                               Record({{"CalcInput.Tube_Series_ID", "TB"},
                                       {"RbBiaoZhun.Checked", "0"},
                                       {"RbDaLiuLiang.Checked", "1"}})});
    EXPECT_EQ(large.Starting("step=EJ").value(0),
              "step=EJ series=EB id=104 name=EB10L EJ_n=1 NozzleDiameter=1 type=L pressure=0.45");
}

// Where the window warns and stays, the run stops with the warning's key.
TEST_F(ZeltSelect, EveryPageStopsWithItsWarning) {
    // Each case names its page step, the warning key expected on stdout and a part of the English
    // text expected on stderr.
    const struct {
        const char* name;
        QMap<QString, QString> record;
        QByteArray catalogue;  // statements after the fixture's
        const char* region;
        const char* step;
        const char* key;
        // An empty message is contained in any text, so for those cases only the key checks and
        // the line count apply.
        const char* message;  // a part of the English text on stderr
    } cases[] = {
        {"required vacuum beyond every ejector",
         {{"BtnZhenKongYaLi.CurNum", "-95"}},
         {},
         "0",
         "PT",
         "MSG002",
         ""},
        {"named pad too small for every ejector",
         {{"Rbzidong.Checked", "0"},
          {"Rbzhiding.Checked", "1"},
          {"CalcInput.PT_Series_ID", "PA"},
          {"CalcInput.PT_ID", "1"}},
         {},
         "0",
         "PT",
         "MSG001",
         ""},
        {"pump below the required vacuum",
         Circuit("7", {{"BtnZhenKongPengYaLi.CurNum", "-50"}}),
         {},
         "0",
         "PT",
         "MSG004",
         ""},
        {"pump below the named pad's vacuum",
         Circuit("7", {{"Rbzidong.Checked", "0"},
                       {"Rbzhiding.Checked", "1"},
                       {"CalcInput.PT_Series_ID", "PA"},
                       {"CalcInput.PT_ID", "1"}}),
         {},
         "0",
         "PT",
         "MSG003",
         ""},
        {"no pad large enough",
         {{"Btngongjianzhiliang.CurNum", "50"}},
         {},
         "0",
         "PT",
         "MSGNOPADMODEL",
         "No pad of this series"},
        {"no pad series in the region",
         {{"CalcInput.PT_Series_ID", "PA"}},
         "UPDATE SERIES SET ASIA=0 WHERE SERIESID IN ('PA','PB');",
         "0",
         "PT",
         "MSGNOPADMODEL",
         "No pad of this series"},
        {"no ejector of the circuit in the region",
         {},
         {},
         "2",
         "PT",
         "MSGNOCIRCUITEJECTOR",
         "no ejector for this circuit"},
        {"tube too long for every diameter",
         {{"BtnTubeLength.CurNum", "500"}},
         {},
         "0",
         "Tube",
         "MSG005",
         ""},
        {"type and pressure without an ejector",
         {{"RbBiaoZhun.Checked", "0"},
          {"RbDaLiuLiang.Checked", "1"},
          {"RbGyyldot45.Checked", "0"},
          {"RbGyyldot5.Checked", "1"}},
         {},
         "0",
         "EJ",
         "MSGNOEJECTOR",
         "No ejector of this series"},
        {"no vacuum unit fast enough",
         Circuit("6", {{"Btnyingdashijian.CurNum", "0.1"}, {"CalcInput.Tube_Series_ID", "TB"}}),
         {},
         "0",
         "EJ",
         "MSG008",
         ""},
        {"vacuum unit below the leakage",
         Circuit("6", {{"Btnyingdashijian.CurNum", "1"},
                       {"Btngongjianxielouliang.CurNum", "10"},
                       {"CalcInput.Tube_Series_ID", "TB"}}),
         {},
         "0",
         "EJ",
         "QLError1",
         ""},
        {"vacuum unit without vacuum",
         Circuit("6", {{"Btnyingdashijian.CurNum", "1"},
                       {"Btngongjianxielouliang.CurNum", "15"},
                       {"CalcInput.Tube_Series_ID", "TB"}}),
         {},
         "0",
         "EJ",
         "QLError2",
         ""},
        {"no supply valve", Circuit("3"), "UPDATE M_VA SET C1to2=0.01 WHERE USE=0;", "0", "VA",
         "MSG0076", ""},
        {"no break valve", Circuit("7"), "UPDATE M_VA SET C1to2=0.01 WHERE USE=0;", "0", "VA",
         "MSG0077", ""},
        {"no valve in the region", Circuit("8b"), "DELETE FROM M_VA;", "0", "VA", "MSG0078", ""},
        {"no valve can switch", Circuit("8b"), "UPDATE M_VA SET C1to2=0.01, C2to3=0.01;", "0", "VA",
         "MSG0078", ""},
        {"no throttle", Circuit("3"), "UPDATE M_SPECON SET C1to2=0.001;", "0", "VA", "MSG0079", ""},
    };
    // Every case is run in turn, each against its own catalogue and record.
    for (const auto& c : cases) {
        // Failures inside the loop are reported with the case's name.
        SCOPED_TRACE(c.name);
        // The same path for every case; since no stopped run may write it, it never exists.
        const QString written = File("never.SEL");
        // Catalogue adds the case's statements after the fixture's, so each case changes only its
        // own copy, and a case with no statements gets the plain fixture.
        const TRun r = Select({"--db", Catalogue(c.catalogue), "--region", c.region, "--write",
                               written, Record(c.record)});
        // Exit code 5 marks a run that a page stopped, as opposed to 1 for unusable input.
        EXPECT_EQ(r.exitCode, 5) << r.out.toStdString() << r.err.toStdString();
        // Only the first stopped= line is compared, and it carries the key and the page step.
        EXPECT_EQ(r.Starting("stopped=").value(0),
                  QStringLiteral("stopped=%1 step=%2").arg(c.key, c.step));
        // A stopped run prints no result, so no code= line.
        EXPECT_TRUE(r.Starting("code=").isEmpty());
        const QStringList err = r.err.split('\n', Qt::SkipEmptyParts);
        // Stderr holds exactly two non-empty lines, and the first begins with the program's name.
        ASSERT_EQ(err.size(), 2) << r.err.toStdString();
        EXPECT_TRUE(err[0].startsWith("zelt-select: ")) << r.err.toStdString();
        // The key goes to stdout; stderr carries the text a user reads.
        EXPECT_FALSE(err[0].contains(c.key)) << "the English text, not the key";
        EXPECT_TRUE(err[0].contains(QLatin1String(c.message), Qt::CaseInsensitive))
            << r.err.toStdString();
        // The record named by --write is never written when a page stops.
        EXPECT_FALSE(QFile::exists(written));
    }
}

TEST_F(ZeltSelect, UnusableInputsExitWith1) {
    // One catalogue and one unchanged record serve every case; cases needing a changed record
    // build their own.
    const QString db = Catalogue();
    const QString record = Record({});
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{}, "no RECORD.SEL"},
        {{record, record}, "one RECORD.SEL file only"},
        {{"--region", "4", record}, "--region"},
        {{"--explore", "--sort", "price", record}, "--sort"},
        {{"--sort", "time", record}, "--sort belongs to --explore"},
        {{"--explore", "--write", "x.SEL", record}, "belong to a single run"},
        {{"--explore", "--threads", "0", record}, "--threads"},
        {{"--explore", "--keep", "-1", record}, "--keep: \"-1\" is not a number of rows"},
        {{"--explore", "--keep", "many", record}, "--keep: \"many\""},
        {{"--keep", "5", record}, "--keep belongs to --explore"},
        // An ejector circuit has no vacuum pump flow to rank by.
        {{"--explore", "--sort", "flow", record}, "--sort flow: the circuit of"},
        {{File("none.SEL")}, "cannot read"},
        {{test::ExampleFile("ejector-circuit1.CAL")}, "calculation record"},
        {{Record({{"Sghuilu.Row", "7"}})}, "circuit row"},
        {{Record({{"Btngongjianzhiliang.CurNum", "heavy"}})}, "Btngongjianzhiliang.CurNum"},
        // The texts the pages read as they stand: a number within the parameter's range.
        {{Record({{"CbAnquanlv.Text", "abc"}})}, "CbAnquanlv.Text is not a number: \"abc\""},
        {{Record({{"CbAnquanlv.Text", ""}})}, "CbAnquanlv.Text is empty"},
        {{Record({{"CbAnquanlv.Text", "0"}})}, "CbAnquanlv.Text is out of range (0~100]"},
        {{"--explore", Record({{"CbAnquanlv.Text", "-4"}})}, "CbAnquanlv.Text is out of range"},
        {{Record({{"Cbxipanshuliang.Text", "0"}})}, "Cbxipanshuliang.Text is out of range [1~100]"},
        {{Record({{"Cbxipanshuliang.Text", "2.5"}})}, "Cbxipanshuliang.Text is not a whole number"},
        {{"--db", File("none.mdb"), record}, "no catalogue"},
        {{"--write", File("no/such/folder/x.SEL"), record}, "x.SEL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QStringList args = c.args;
        // --db is added in front unless a case gives its own, so each case fails on the argument
        // it tests and not on a missing catalogue.
        if (!args.contains("--db")) args = QStringList{"--db", db} + args;
        const TRun r = Select(args);
        // Every unusable input exits with 1, and stdout is shown on failure in case the tool ran
        // after all.
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        const QStringList err = r.err.split('\n', Qt::SkipEmptyParts);
        // The last stderr line is checked, as other lines may come before it; with empty stderr
        // the empty string fails the startsWith check below.
        const QString last = err.isEmpty() ? QString() : err.last();
        EXPECT_TRUE(last.startsWith("zelt-select: ")) << r.err.toStdString();
        // message is only a part of the line, so the wording around it may change without breaking
        // the case.
        EXPECT_TRUE(last.contains(QLatin1String(c.message))) << r.err.toStdString();
    }
}

// The rows of the CSV file: device keys and the ejector's options, one text per row.
QStringList ExploredRows(const QString& csv, QList<double>* times = nullptr) {
    QStringList rows;
    const QStringList lines = csv.split('\n', Qt::SkipEmptyParts);
    const QStringList head = lines.value(0).split(',');
    // Cells are looked up by heading, so the order of the CSV columns does not matter; a missing
    // column gives index -1 and so an empty cell.
    auto at = [&head](const QStringList& cells, const char* column) {
        return cells.value(int(head.indexOf(QLatin1String(column))));
    };
    for (const QString& line : lines.mid(1)) {
        const QStringList cells = line.split(',');
        // For example, "2 11 101 S0.45 x1": pad 2, tube 11, ejector 101, type S at 0.45 MPa, one
        // ejector. Type and pressure are joined with no space.
        rows << QStringLiteral("%1 %2 %3 %4%5 x%6")
                    .arg(at(cells, "pad_id"), at(cells, "tube_id"), at(cells, "ejector_id"),
                         at(cells, "ejector_type"), at(cells, "standard_pressure_MPa"),
                         at(cells, "ejector_count"));
        // The times follow the rows in file order, so a caller can check the file's ordering.
        if (times) *times << at(cells, "response_time_s").toDouble();
    }
    return rows;
}

TEST_F(ZeltSelect, ExploreListsEveryCombinationSortedWhateverTheThreads) {
    const QString db = Catalogue();
    // Each pad against TA and TB, each with EB's four type and pressure choices (large flow at
    // 0.5 MPa has no ejector) and EC's one; TC carries nothing.
    QStringList expected;
    // Two pads by eight tube and ejector choices gives the 16 rows that reach a result.
    for (const char* pad : {"2", "4"})
        for (const char* choice :
             {"11 101 S0.45 x1", "11 103 S0.5 x1", "11 104 L0.45 x1", "11 111 S0.5 x1",
              "21 102 S0.45 x2", "21 103 S0.5 x1", "21 104 L0.45 x1", "21 111 S0.5 x1"})
            expected << QLatin1String(pad) + QLatin1Char(' ') + QLatin1String(choice);
    const QString csv1 = File("one.csv"), csv3 = File("three.csv");
    const QString record = Record({});
    const TRun one = Select({"--db", db, "--region", "0", "--explore", "--sort", "time",
                             "--threads", "1", "--csv", csv1, record});
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    QList<double> times;
    QStringList rows = ExploredRows(QString::fromUtf8(test::ReadFile(csv1)), &times);
    // With --sort time the CSV rows come in ascending response time.
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    // Both lists are sorted before comparing, since the time order says nothing about the order of
    // the expected texts.
    std::sort(rows.begin(), rows.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rows, expected);
    // Stopped combinations are grouped by page and key with their count: 4 at the ejector step and
    // 2 at the tube step. The tube warning's text is taken from the output itself, so only its
    // prefix is fixed here.
    EXPECT_EQ(one.Starting("stopped="),
              (QStringList{
                  "stopped=4 step=EJ key=MSGNOEJECTOR: No ejector of this series can be "
                  "used with the type and supply pressure chosen. Choose another series "
                  "or review the conditions.",
                  "stopped=2 step=Tube key=MSG005: " +
                      one.Starting("stopped=2 step=Tube key=MSG005: ").value(0).section(": ", 1)}));
    // 22 combinations are the 16 results plus the 4 and 2 stopped ones.
    EXPECT_TRUE(
        one.Lines().value(0).startsWith("# circuit 1, region ASIA, automatic pad "
                                        "selection: 22 combinations, 16 reach a result, "
                                        "6 stopped"))
        << one.out.toStdString();
    // The table: a heading and a row each, best first.
    EXPECT_EQ(one.Lines().size(), 1 + 1 + 16 + 2);
    // Rank 1 may be either pad, since the order only fixes the time.
    EXPECT_TRUE(one.Lines().value(2).startsWith(" 1  PA-16 [2]") ||
                one.Lines().value(2).startsWith(" 1  PB-25 [4]"))
        << one.out.toStdString();

    // Several threads: the same rows in the same order.
    const TRun three = Select({"--db", db, "--region", "0", "--explore", "--sort", "time",
                               "--threads", "3", "--csv", csv3, record});
    ASSERT_EQ(three.exitCode, 0);
    // The CSV files must be identical byte for byte, and the output after its first line identical
    // line for line.
    EXPECT_EQ(test::ReadFile(csv3), test::ReadFile(csv1));
    EXPECT_EQ(three.Lines().mid(1), one.Lines().mid(1));

    // Only the best rows kept: the first of the whole list, counted all the same; where nothing
    // is dropped the output does not change.
    const QString kept = File("kept.csv");
    const TRun five = Select({"--db", db, "--region", "0", "--explore", "--sort", "time",
                              "--threads", "3", "--keep", "5", "--csv", kept, record});
    ASSERT_EQ(five.exitCode, 0) << five.err.toStdString();
    // The heading plus the first five rows of the unlimited CSV, so the kept rows are the overall
    // best and not the best of some part.
    EXPECT_EQ(QString::fromUtf8(test::ReadFile(kept)).split('\n', Qt::SkipEmptyParts),
              QString::fromUtf8(test::ReadFile(csv1)).split('\n', Qt::SkipEmptyParts).mid(0, 6));
    // The summary up to its first ";" holds the counts, which must stay those of all combinations
    // when rows are dropped.
    const QString head = one.Lines().value(0).section(';', 0, 0);
    EXPECT_EQ(five.Lines().value(0).section(';', 0, 0), head + ", the best 5 kept")
        << five.out.toStdString();
    // The summary, the heading, 5 rows and the same 2 stopped lines.
    EXPECT_EQ(five.Lines().size(), 1 + 1 + 5 + 2);
    EXPECT_EQ(five.Starting("stopped="), one.Starting("stopped="));
    // 16 keeps every result and 0 is accepted as no limit, so in both cases the summary carries no
    // "kept" note and the files match the full run.
    for (const char* keep : {"16", "0"}) {
        const TRun all = Select({"--db", db, "--region", "0", "--explore", "--sort", "time",
                                 "--keep", keep, "--csv", kept, record});
        ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
        EXPECT_EQ(all.Lines().value(0).section(';', 0, 0), head);
        EXPECT_EQ(all.Lines().mid(1), one.Lines().mid(1));
        EXPECT_EQ(test::ReadFile(kept), test::ReadFile(csv1));
    }

    // The specified form: every pad; PA-10 alone needs more than any ejector reaches, once.
    const TRun named =
        Select({"--db", db, "--region", "0", "--explore", "--sort", "sf", "--csv", csv3,
                Record({{"Rbzidong.Checked", "0"}, {"Rbzhiding.Checked", "1"}})});
    ASSERT_EQ(named.exitCode, 0) << named.err.toStdString();
    const QStringList stops = named.Starting("stopped=");
    // Three groups of stops, in the order checked below: 6 at the ejector step, 1 at the pad step
    // for PA-10, 3 at the tube step.
    EXPECT_EQ(stops.size(), 3);
    EXPECT_TRUE(stops.value(0).startsWith("stopped=6 step=EJ key=MSGNOEJECTOR"));
    EXPECT_TRUE(stops.value(1).startsWith("stopped=1 step=PT key=MSG001"));
    EXPECT_TRUE(stops.value(2).startsWith("stopped=3 step=Tube key=MSG005"));
    const QString csv = QString::fromUtf8(test::ReadFile(csv3));
    const QStringList lines = csv.split('\n', Qt::SkipEmptyParts);
    // The heading plus 24 rows that reach a result.
    ASSERT_EQ(lines.size(), 1 + 24);
    const int sf = int(lines[0].split(',').indexOf("safety_factor"));
    // --sort sf orders by safety factor from highest to lowest.
    for (int i = 2; i < lines.size(); ++i)
        EXPECT_GE(lines[i - 1].split(',')[sf].toDouble(), lines[i].split(',')[sf].toDouble());

    // By the energy of a year of compressed air, with the record's cycle figures: the air of
    // every ejector blowing 1 s a cycle, 600 cycles an hour, 4000 hours, at 0.12 kWh/m³.
    const TRun energy = Select({"--db", db, "--region", "0", "--explore", "--sort", "energy",
                                "--csv", csv3, Record({{"Energy.CycleTime", "1"}})});
    // The cycle time is set to 1 s in the record so that the energy follows the formula below.
    ASSERT_EQ(energy.exitCode, 0) << energy.err.toStdString();
    const QStringList byEnergy =
        QString::fromUtf8(test::ReadFile(csv3)).split('\n', Qt::SkipEmptyParts);
    const QStringList columns = byEnergy.value(0).split(',');
    const int kwh = int(columns.indexOf("air_energy_kWh_year"));
    const int air = int(columns.indexOf("air_consumption_L_min"));
    const int count = int(columns.indexOf("ejector_count"));
    ASSERT_GT(kwh, 0);
    for (int i = 1; i < byEnergy.size(); ++i) {
        const QStringList row = byEnergy[i].split(',');
        // Air per minute times the ejector count, divided by 60, gives litres a second; times 600
        // cycles of 1 s and 4000 hours gives litres a year, /1000 gives m³, times 0.12 gives kWh.
        // For 20 L/min and one ejector: 20 / 60 × 600 × 4000 = 800000 L = 800 m³, which is 96 kWh.
        EXPECT_NEAR(row[kwh].toDouble(),
                    row[air].toDouble() * row[count].toDouble() / 60 * 600 * 4000 / 1000 * 0.12,
                    1e-9);
        if (i > 1) {
            // --sort energy orders from least energy to most.
            EXPECT_LE(byEnergy[i - 1].split(',')[kwh].toDouble(), row[kwh].toDouble());
        }
    }
    // The table heading ends with the energy column followed by the meets column.
    EXPECT_TRUE(energy.Lines().value(1).endsWith("kWh/year  meets")) << energy.out.toStdString();
}

// Without --sort: the rows that meet the job (response time, safety factor, load cases) first,
// then the rest, each by the least energy a year; a row that misses the job says why.
TEST_F(ZeltSelect, ExploreListsTheRowsThatMeetTheJobFirstByTheirEnergy) {
    const QString db = Catalogue();
    const struct {
        const char* name;
        QMap<QString, QString> entries;
    } jobs[] = {
        {"as recorded", {{"Energy.CycleTime", "1"}}},
        // 0.12 s wanted: only the quickest meet it.
        {"quick",
         {{"Energy.CycleTime", "1"},
          {"Cbyingdashijian.Text", "0.12"},
          {"Btnyingdashijian.CurNum", "0.12"}}},
        // A heavy workpiece held at a safety factor above the default: the load cases fail
        // for the weaker choices.
        {"heavy",
         {{"Energy.CycleTime", "1"},
          {"LoadCase.Acceleration", "30"},
          {"LoadCase.SafetyFactor", "1.8"}}},
    };
    // The three jobs run against the same catalogue; each overwrites default.csv.
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.name);
        const QString csv = File("default.csv");
        const TRun r =
            Select({"--db", db, "--region", "0", "--explore", "--csv", csv, Record(job.entries)});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QStringList lines =
            QString::fromUtf8(test::ReadFile(csv)).split('\n', Qt::SkipEmptyParts);
        const QStringList head = lines.value(0).split(',');
        const int meets = int(head.indexOf("meets")), reason = int(head.indexOf("reason"));
        const int kwh = int(head.indexOf("air_energy_kWh_year"));
        const int time = int(head.indexOf("response_time_s"));
        // The reason column comes last, which is what lets a row be split by commas when the
        // reasons contain none.
        ASSERT_EQ(reason, head.size() - 1);
        ASSERT_GT(meets, 0);
        // meeting counts rows with "yes"; restStarted turns true at the first "no" row; last is
        // the previous row's energy.
        int meeting = 0;
        bool restStarted = false;
        double last = -1;
        for (const QString& line : lines.mid(1)) {
            // The reasons hold "; " and no comma: the line splits as it is.
            const QStringList cells = line.split(',');
            const bool yes = cells[meets] == "yes";
            EXPECT_TRUE(yes || cells[meets] == "no") << line.toStdString();
            EXPECT_EQ(cells[reason].isEmpty(), yes) << line.toStdString();
            // At the first row that misses the job the energy order starts again, so last is reset
            // and the rest need not follow the meeting rows' energies.
            if (!yes && !restStarted) {
                restStarted = true;
                last = -1;
            }
            // Once a "no" row appears, every later row must be "no" as well.
            EXPECT_FALSE(yes && restStarted) << "a meeting row after the rest";
            meeting += yes;
            EXPECT_GE(cells[kwh].toDouble(), last) << line.toStdString();
            last = cells[kwh].toDouble();
            // A row that misses the wanted response time must really be slower: more than 0.12 s
            // in the quick job, and more than the record's 0.5 s otherwise.
            if (cells[reason].contains("Response time")) {
                EXPECT_GT(cells[time].toDouble(),
                          job.entries.contains("Btnyingdashijian.CurNum") ? 0.12 : 0.5);
            }
        }
        // The first line counts them, the table marks them.
        EXPECT_TRUE(r.Lines().value(0).contains(QStringLiteral(", %1 meet the job;").arg(meeting)))
            << r.Lines().value(0).toStdString();
        // Each meeting row of the table ends with two spaces and "yes", so the count on stdout
        // must match the CSV's.
        EXPECT_EQ(r.out.count(QRegularExpression("  yes\n")), meeting);
        // In the heavy job some rows meet and some do not, so both groups are present.
        if (QLatin1String(job.name) == QLatin1String("heavy")) {
            EXPECT_GT(meeting, 0);
            EXPECT_LT(meeting, lines.size() - 1);
        }
        if (QLatin1String(job.name) == QLatin1String("heavy")) {
            EXPECT_TRUE(
                lines.join(QLatin1Char('\n')).contains("Load case I does not hold (ratio 0."))
                << lines.join('\n').toStdString();
        }
    }
}

// Ranked by the physical model's response time: the same combinations, each with its physical
// figures, in the order of that time; the catalogue method's own columns stay in the CSV file.
TEST_F(ZeltSelect, ExploreRanksByThePhysicalModel) {
    const QString db = Catalogue();
    const QString record = Record({});
    const QString catalogueCsv = File("catalogue.csv"), physicalCsv = File("physical.csv");
    // The first run uses the catalogue method with no sort; only its set of combinations is used
    // below.
    const TRun catalogue =
        Select({"--db", db, "--region", "0", "--explore", "--csv", catalogueCsv, record});
    const TRun physical = Select({"--db", db, "--region", "0", "--explore", "--model", "physical",
                                  "--sort", "time", "--csv", physicalCsv, record});
    ASSERT_EQ(physical.exitCode, 0) << physical.err.toStdString();
    EXPECT_TRUE(physical.Lines().value(0).contains("physical model")) << physical.out.toStdString();
    // Both lists are sorted, so only the set of combinations is compared, not their order.
    QStringList byCatalogue = ExploredRows(QString::fromUtf8(test::ReadFile(catalogueCsv)));
    const QStringList lines =
        QString::fromUtf8(test::ReadFile(physicalCsv)).split('\n', Qt::SkipEmptyParts);
    QStringList byPhysical = ExploredRows(lines.join('\n'));
    std::sort(byCatalogue.begin(), byCatalogue.end());
    std::sort(byPhysical.begin(), byPhysical.end());
    EXPECT_EQ(byPhysical, byCatalogue);
    const QStringList head = lines.value(0).split(',');
    const int response = int(head.indexOf("physical_response_time_s"));
    const int catalogueResponse = int(head.indexOf("response_time_s"));
    ASSERT_GT(response, 0);
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList row = lines[i].split(',');
        // Shorter than the catalogue method's, which is conservative in time.
        EXPECT_GT(row[response].toDouble(), 0);
        EXPECT_LT(row[response].toDouble(), row[catalogueResponse].toDouble());
        if (i > 1) {
            // --sort time under the physical model orders by the physical time, not the catalogue
            // one.
            EXPECT_LE(lines[i - 1].split(',')[response].toDouble(), row[response].toDouble());
        }
    }
    // "both" is accepted in a record's Physical.Model but is rejected as a --model value here.
    const TRun wrong = Select({"--db", db, "--explore", "--model", "both", record});
    EXPECT_EQ(wrong.exitCode, 1);
    // --model without --explore is unusable input, with its own message.
    const TRun single = Select({"--db", db, "--model", "physical", record});
    EXPECT_EQ(single.exitCode, 1);
    EXPECT_TRUE(single.err.contains("--model belongs to --explore")) << single.err.toStdString();
}

// The physical model's inputs of the record: the exploration runs the model with them, and a
// record written again keeps them as they were.
TEST_F(ZeltSelect, ThePhysicalModelsInputsOfTheRecord) {
    const QString db = Catalogue();
    const QString plain = Record({});
    // The record names a model and adds 5 cm³ of fitting volume.
    const QString fittings = Record({{"Physical.Model", "both"}, {"Physical.FittingVolume", "5"}});
    const QString plainCsv = File("plain.csv"), fittingsCsv = File("fittings.csv");
    ASSERT_EQ(Select({"--db", db, "--region", "0", "--explore", "--model", "physical", "--csv",
                      plainCsv, plain})
                  .exitCode,
              0);
    ASSERT_EQ(Select({"--db", db, "--region", "0", "--explore", "--model", "physical", "--csv",
                      fittingsCsv, fittings})
                  .exitCode,
              0);
    const QStringList a = QString::fromUtf8(test::ReadFile(plainCsv)).split('\n');
    const QStringList b = QString::fromUtf8(test::ReadFile(fittingsCsv)).split('\n');
    const int response = int(a.value(0).split(',').indexOf("physical_response_time_s"));
    ASSERT_GT(response, 0);
    // 5 cm³ more to evacuate: every combination takes longer.
    EXPECT_GT(b.value(1).split(',').value(response).toDouble(),
              a.value(1).split(',').value(response).toDouble());
    const QString written = File("written.SEL");
    // A single run of the same record, written again with --write.
    const TRun write = Select({"--db", db, "--region", "0", "--write", written, fittings});
    ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
    // The physical entries are kept at the end of the written record, after the energy entries and
    // a blank line, with their values as given.
    EXPECT_TRUE(test::ReadFile(written).endsWith(
        "Energy.Currency=\r\n\r\nPhysical.Model=both\r\nPhysical.FittingVolume=5\r\n"));
}

// Each example was saved from the development catalogue (by ZELT, the last by zelt-select in
// its region): run again, it makes the same choices and writes the same record.
TEST_F(ZeltSelect, EveryExampleIsSelectedAndWrittenAgainAsSaved) {
    // Each example paired with the region it is run in.
    const std::pair<const char*, const char*> examples[] = {
        {"selection-row0-ejector.SEL", "0"},     {"ejector-valves-circuit3.SEL", "0"},
        {"selection-row2-vacuum-unit.SEL", "0"}, {"selection-row3-pump-line.SEL", "0"},
        {"selection-panel-large-flow.SEL", "3"},
    };
    for (const auto& [name, region] : examples) {
        SCOPED_TRACE(name);
        const QString written = File(QStringLiteral("again-") + QLatin1String(name));
        // No --db, so these runs use the tool's default catalogue and not the fixture.
        const TRun r = Select({"--region", region, "--write", written, test::ExampleFile(name)});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Every example reaches a result.
        EXPECT_EQ(r.Starting("code=").value(0), "code=0");
        // The example written with "," as decimal separator reads the same; written here with ".".
        QByteArray expected = test::ReadFile(test::ExampleFile(name));
        // Only this example's expected text is changed: in every key=value line except those
        // starting EJ_Valve_V2, commas become dots.
        if (QByteArray(name) == "ejector-valves-circuit3.SEL") {
            QList<QByteArray> lines = expected.split('\n');
            for (QByteArray& line : lines)
                if (line.contains('=') && !line.startsWith("EJ_Valve_V2")) line.replace(',', '.');
            expected = lines.join('\n');
        }
        const QByteArray got = test::ReadFile(written);
        const QList<QByteArray> a = got.split('\n'), b = expected.split('\n');
        // Lines are compared up to the longer file; value() gives an empty line past the end, so a
        // missing or extra line fails and its number is reported.
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            ASSERT_EQ(a.value(i).toStdString(), b.value(i).toStdString()) << "line " << i + 1;
    }
}

}  // namespace
}  // namespace zelt
