// The one table of record keys: the one reader the window, zelt-select and zelt-calc share, the
// one writer, and the key list of docs/records.md that is written from the table.

#include "records/UCalcRecord.h"
#include "records/URecord.h"
#include "selection/UJobChecks.h"
#include "selection/USelectionJob.h"
#include "support/ZeltTestSupport.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace zelt;

namespace {

// A selection record of the examples with one line put in front of its own.
TRecord WithLine(const QByteArray& line) {
    QByteArray bytes = test::ReadFile(test::ExampleFile("selection-row0-ejector.SEL"));
    bytes.replace("[History]\r\n", "[History]\r\n" + line + "\r\n");
    return *TRecord::FromBytes(bytes);
}

// The working window and zelt-select take what the calculator takes, and where a value is no
// number they take the key's default while the calculator names the key and refuses.
TEST(RecordKeys, TheWindowTheSelectionAndTheCalculatorReadAlike) {
    struct Case {
        const char* Line;
        double Volume, Friction, SafetyFactor;
        int Ejectors;
        const char* Refused;  // the calculator's message after "x.CAL: ", or empty
    };
    const Case cases[] = {
        {"CalcInput.V= 0,25 ", 0.25, 0.5, 4, 1, ""},
        {"CalcInput.V=", 0, 0.5, 4, 1, ""},
        {"CalcInput.V=abc", 0, 0.5, 4, 1,
         "the volume to evacuate (CalcInput.V) is not a number: \"abc\""},
        {"CalcInput.V=1e999", 0, 0.5, 4, 1,
         "the volume to evacuate (CalcInput.V) is not a number: \"1e999\""},
        {"CalcInput.EJ_n=2,0", 0, 0.5, 4, 2, ""},
        {"CalcInput.EJ_n=2.5", 0, 0.5, 4, 3,
         "the ejector count (CalcInput.EJ_n) is not a whole number: \"2.5\""},
        // The figures of the checks and the job's safety factor are never refused: a figure
        // that is none, or one the checks cannot work with, is the default.
        {"LoadCase.Friction=abc", 0, 0.5, 4, 1, ""},
        {"LoadCase.Friction=-1", 0, 0.5, 4, 1, ""},
        {"LoadCase.Friction=0,3", 0, 0.3, 4, 1, ""},
        {"CbAnquanlv.Text=abc", 0, 0.5, 0, 1, ""},
        {"CbAnquanlv.Text=2,5", 0, 0.5, 2.5, 1, ""},
    };
    const TRecord plain = WithLine({});
    const double exampleVolume = ReadRecordValues(plain).Input.V;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        const TRecord r = WithLine(c.Line);
        const bool volume = QByteArray(c.Line).startsWith("CalcInput.V=");
        const double wantedVolume = volume ? c.Volume : exampleVolume;

        CalcInput window;
        TakeCalcInput(r, window);
        const TRecordValues values = ReadRecordValues(r);
        TSelectionJob job;
        QString error;
        ASSERT_TRUE(SelectionJobFromRecord(r, job, &error)) << error.toStdString();
        TCalcRecord calc;
        const QString refused = CalcRecordFrom(r, "x.CAL", calc);

        EXPECT_DOUBLE_EQ(window.V, wantedVolume);
        EXPECT_DOUBLE_EQ(job.Input.V, wantedVolume);
        EXPECT_EQ(window.EJ_n, c.Ejectors);
        EXPECT_EQ(job.Input.EJ_n, c.Ejectors);
        EXPECT_DOUBLE_EQ(job.JobChecks.Friction, c.Friction);
        EXPECT_DOUBLE_EQ(values.SafetyFactor, c.SafetyFactor);
        if (*c.Refused) {
            EXPECT_EQ(refused, QStringLiteral("x.CAL: ") + QString::fromUtf8(c.Refused));
            continue;
        }
        ASSERT_EQ(refused, QString());
        EXPECT_DOUBLE_EQ(calc.Input.V, wantedVolume);
        EXPECT_EQ(calc.Input.EJ_n, c.Ejectors);
        EXPECT_EQ(calc.Input.CircuitNum, window.CircuitNum);
        EXPECT_DOUBLE_EQ(calc.Input.WorkpieceMass, window.WorkpieceMass);
        EXPECT_EQ(calc.JobChecks, job.JobChecks);
        EXPECT_DOUBLE_EQ(calc.SafetyFactor, c.SafetyFactor);
    }
}

// The safety factor of the load cases: a new job, and a record without the figure, start with
// 1.5; a record that holds 0 (what earlier versions saved for a job left as it started) keeps
// taking the job's own safety factor, and is written back as 0 so it reads alike everywhere.
TEST(RecordKeys, TheLoadCasesSafetyFactorOfARecord) {
    EXPECT_EQ(TJobCheckSettings{}.SafetyFactor, 1.5);
    struct Case {
        const char* Line;  // in place of the example's own line; empty: the line removed
        double Stored;     // as read
        double InForce;    // S of the load cases, the job's safety factor being 4
    };
    const Case cases[] = {
        {"", 1.5, 1.5},
        {"LoadCase.SafetyFactor=0", 0, 4},
        {"LoadCase.SafetyFactor=1,5", 1.5, 1.5},
        {"LoadCase.SafetyFactor=2.5", 2.5, 2.5},
        {"LoadCase.SafetyFactor=abc", 1.5, 1.5},
        {"LoadCase.SafetyFactor=-1", 1.5, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        QByteArray bytes = test::ReadFile(test::ExampleFile("selection-row0-ejector.SEL"));
        const qsizetype at = bytes.indexOf("LoadCase.SafetyFactor=");
        ASSERT_GE(at, 0);
        bytes.replace(at, bytes.indexOf('\n', at) + 1 - at,
                      *c.Line ? QByteArray(c.Line) + "\r\n" : QByteArray());
        const TRecord r = *TRecord::FromBytes(bytes);
        TSelectionJob job;
        ASSERT_TRUE(SelectionJobFromRecord(r, job, nullptr));
        TCalcRecord calc;
        ASSERT_EQ(CalcRecordFrom(r, "x.CAL", calc), QString());
        for (const TJobCheckSettings& s :
             {ReadRecordValues(r).JobChecks, job.JobChecks, calc.JobChecks}) {
            EXPECT_EQ(s.SafetyFactor, c.Stored);
            EXPECT_EQ(JobChecksFor(calc.Input, {}, 0, s, calc.SafetyFactor).SafetyFactor,
                      c.InForce);
        }
        TRecord written;
        WriteRecordValues(written, ReadRecordValues(r));
        EXPECT_EQ(ReadRecordValues(*TRecord::FromBytes(written.ToBytes())).JobChecks.SafetyFactor,
                  c.Stored);
    }
}

// The job's own safety factor is checked apart from the load cases: the lifting safety factor of
// the result against it, with a verdict only where the job gives one.
TEST(RecordKeys, TheStaticSafetyFactorHasItsOwnVerdict) {
    struct Case {
        double Result, Wanted;
        bool Known, Pass;
    };
    const Case cases[] = {
        {7.871, 4, true, true},  {4, 4, true, true},       {3.99, 4, true, false},
        {7.871, 8, true, false}, {7.871, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Result << " against " << c.Wanted);
        CalcOutput out;
        out.SafetyFactor = c.Result;
        const TJobChecks checks = JobChecksFor({}, out, 0, TJobCheckSettings{}, c.Wanted);
        EXPECT_EQ(checks.StaticKnown(), c.Known);
        EXPECT_EQ(checks.StaticPass(), c.Pass);
        // The load cases keep their own S whatever the job's is.
        EXPECT_EQ(checks.SafetyFactor, 1.5);
        const TJobCheckTexts t = JobCheckTexts(checks, TJobCheckSettings{}, nullptr);
        EXPECT_EQ(t.StaticKnown, c.Known);
        EXPECT_EQ(t.StaticPass, c.Pass);
    }
}

// Every value the writer puts down comes back through the reader; what the window writes from
// its fields is left to the window.
TEST(RecordKeys, WhatIsWrittenReadsBack) {
    TRecordValues v;
    v.EJ_Type = "EJ_Type='S'";
    v.Tube_QMax = 12.5;
    v.BreakValveRequirement = 0.75;
    v.Input.System_Cat = 2;
    v.Input.CircuitNum = "3b";
    v.Input.ThrottleValve_Name = "TV-10";
    v.Input.V = 0.125;
    v.Input.EJ_n = 3;
    v.JobChecks.Friction = 0.3;
    v.JobChecks.Currency = "EUR";
    v.RequiredVacuum = -60;
    v.Attitude = 1;
    for (const QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
        TRecord r;
        r.SetSeparator(separator);
        WriteRecordValues(r, v);
        EXPECT_FALSE(r.Has("BtnZhenKongYaLi.CurNum"));
        EXPECT_FALSE(r.Has("CbAnZhuangZiShi.ItemIndex"));
        const TRecordValues back = ReadRecordValues(*TRecord::FromBytes(r.ToBytes()));
        EXPECT_EQ(back.EJ_Type, v.EJ_Type);
        EXPECT_DOUBLE_EQ(back.Tube_QMax, v.Tube_QMax);
        EXPECT_DOUBLE_EQ(back.BreakValveRequirement, v.BreakValveRequirement);
        EXPECT_EQ(back.Input.System_Cat, 2);
        EXPECT_EQ(back.Input.CircuitNum, "3b");
        EXPECT_EQ(back.Input.ThrottleValve_Name, "TV-10");
        EXPECT_DOUBLE_EQ(back.Input.V, 0.125);
        EXPECT_EQ(back.Input.EJ_n, 3);
        EXPECT_EQ(back.JobChecks, v.JobChecks);
        EXPECT_DOUBLE_EQ(back.RequiredVacuum, 0);
    }
}

// Each key once, but for a unit's ItemIndex, which a record has always repeated at its end;
// every key a program reads says what it means.
TEST(RecordKeys, EachKeyOnceAndTheReadOnesExplained) {
    QSet<QString> seen;
    for (const TRecordKey& k : RecordLayout()) {
        if (k.Key.isEmpty()) continue;
        if (!k.Key.endsWith(QLatin1String(".ItemIndex")) || k.Member.index() != 0) {
            EXPECT_FALSE(seen.contains(k.Key.toUpper())) << k.Key.toStdString();
        }
        seen.insert(k.Key.toUpper());
        if (k.Member.index() != 0 || k.Strict) {
            EXPECT_STRNE(k.Meaning, "") << k.Key.toStdString();
        }
    }
    EXPECT_STREQ(JobCheckRecordKey(jcFriction), "LoadCase.Friction");
    EXPECT_STREQ(JobCheckRecordKey(jcPrice), "Energy.Price");
}

// The key list of docs/records.md as the table gives it.
QString KeyList() {
    QString list = QStringLiteral("| Key | Meaning | Unit | Default |\n|---|---|---|---|\n");
    for (const TRecordKey& k : RecordLayout()) {
        if (!*k.Meaning) continue;
        list += QStringLiteral("| `%1` | %2 | %3 | %4 |\n")
                    .arg(k.Key, QString::fromUtf8(k.Meaning),
                         *k.Unit ? QString::fromUtf8(k.Unit) : QStringLiteral("—"),
                         k.Default.isEmpty() ? QStringLiteral("empty")
                                             : QLatin1Char('`') + k.Default + QLatin1Char('`'));
    }
    return list;
}

// docs/records.md holds the list between its two markers. With ZELT_WRITE_RECORD_KEYS=1 the test
// writes it there instead of failing.
TEST(RecordKeys, TheDocumentListsTheTable) {
    const QString path = test::SourceDir() + QStringLiteral("docs/records.md");
    QString doc = QString::fromUtf8(test::ReadFile(path));
    const QString begin = QStringLiteral("<!-- key list: written from the record key table -->\n");
    const QString end = QStringLiteral("<!-- end of the key list -->\n");
    const qsizetype from = doc.indexOf(begin);
    const qsizetype to = doc.indexOf(end);
    ASSERT_GE(from, 0);
    ASSERT_GT(to, from);
    const qsizetype start = from + begin.size();
    const QString wanted = KeyList();
    if (doc.mid(start, to - start) == wanted) return;
    if (qEnvironmentVariable("ZELT_WRITE_RECORD_KEYS") == QLatin1String("1")) {
        doc.replace(start, to - start, wanted);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(doc.toUtf8());
        return;
    }
    ADD_FAILURE() << "docs/records.md lists other keys than the table; run this test with "
                     "ZELT_WRITE_RECORD_KEYS=1 to write the list. It should read:\n"
                  << wanted.toStdString();
}

}  // namespace

namespace {

// The physical model's keys: new, so a record without them is written without them; a record
// with them keeps their lines; what they hold reads back, and a figure the model cannot use is
// its default.
TEST(RecordKeys, ThePhysicalModelsKeysAreWrittenOnlyWhereARecordHasThem) {
    const QByteArray example = test::ReadFile(test::ExampleFile("selection-row0-ejector.SEL"));
    EXPECT_FALSE(example.contains("Physical."));
    TRecordValues plain = ReadRecordValues(*TRecord::FromBytes(example));
    EXPECT_EQ(plain.Physical, TPhysicalSettings());
    TRecord written;
    WriteRecordValues(written, plain);
    EXPECT_FALSE(written.ToBytes().contains("Physical.")) << written.ToBytes().toStdString();
    // Nor an empty line of their own: the record ends where it always did.
    EXPECT_TRUE(written.ToBytes().endsWith("Energy.Currency=\r\n"));

    TRecordValues v = plain;
    v.Physical.Model = "both";
    v.Physical.PadVolume = 2.5;
    v.Physical.Altitude = 1500;
    v.Physical.ValveOnTime = 0.012;
    v.Physical.CheckValve = true;
    for (const QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
        TRecord r;
        r.SetSeparator(separator);
        WriteRecordValues(r, v);
        const QByteArray bytes = r.ToBytes();
        EXPECT_TRUE(bytes.endsWith(QByteArray("Energy.Currency=\r\n\r\nPhysical.Model=both\r\n"
                                              "Physical.PadVolume=2") +
                                   char(separator.toLatin1()) +
                                   "5\r\nPhysical.Altitude=1500\r\nPhysical.ValveOnTime=0" +
                                   char(separator.toLatin1()) + "012\r\nPhysical.CheckValve=1\r\n"))
            << bytes.toStdString();
        const TRecordValues back = ReadRecordValues(*TRecord::FromBytes(bytes));
        EXPECT_EQ(back.Physical, v.Physical);
        EXPECT_NEAR(PhysicalOptionsOf(back.Physical).Ambient, IsaPressure(1500), 1e-12);
        EXPECT_DOUBLE_EQ(PhysicalOptionsOf(back.Physical).PadVolume, 0.0025);  // dm³
        // Read again and written by the program, the record is the same file.
        TRecord again;
        again.SetSeparator(separator);
        WriteRecordValues(again, back);
        EXPECT_EQ(again.ToBytes(), bytes);
    }

    // A line that holds the default keeps its line when the record is written again.
    const TRecord explicitDefault = WithLine("Physical.FittingVolume=0.0");
    TRecord saved;
    WriteRecordValues(saved, ReadRecordValues(explicitDefault));
    saved.CarryFrom(explicitDefault, true);
    EXPECT_TRUE(saved.ToBytes().endsWith("\r\n\r\nPhysical.FittingVolume=0.0\r\n"));

    // Figures the model cannot use read as their defaults; the calculator does not refuse them.
    const struct {
        const char* Line;
        double TPhysicalSettings::*Member;
    } wrong[] = {
        {"Physical.FittingVolume=-3", &TPhysicalSettings::FittingVolume},
        {"Physical.Ambient=0", &TPhysicalSettings::Ambient},
        {"Physical.ValveOffTime=abc", &TPhysicalSettings::ValveOffTime},
        {"Physical.ResidualVacuum=1e999", &TPhysicalSettings::ResidualVacuum},
        {"Physical.PadVolume=-7", &TPhysicalSettings::PadVolume},
    };
    for (const auto& w : wrong) {
        SCOPED_TRACE(w.Line);
        const TRecord r = WithLine(w.Line);
        EXPECT_EQ(ReadRecordValues(r).Physical.*w.Member, TPhysicalSettings().*w.Member);
        TCalcRecord calc;
        EXPECT_EQ(CalcRecordFrom(r, "x.CAL", calc), QString());
        EXPECT_EQ(calc.Physical, TPhysicalSettings());
    }
    EXPECT_FALSE(ReadRecordValues(WithLine("Physical.Altitude=20000")).Physical.Altitude);
    EXPECT_EQ(ReadRecordValues(WithLine("Physical.Model=exact")).Physical.Model, "catalogue");
    // The selection's reader takes them as the window's does.
    TSelectionJob job;
    ASSERT_TRUE(SelectionJobFromRecord(WithLine("Physical.SwitchVacuum=60"), job, nullptr));
    EXPECT_DOUBLE_EQ(job.Physical.SwitchVacuum, 60);
}

}  // namespace
