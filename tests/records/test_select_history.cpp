// zelt-select against the window: the same record clicked through the pages chooses the same
// devices, and the record zelt-select writes opens through History on the same result.

#include "WizardFixture.h"

#include "records/URecord.h"
#include "selection/UWizardTables.h"
#include "shell/USkinControls.h"
#include "support/CliRun.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

using namespace zelt;

namespace {

struct TSelectRun {
    int exitCode = -1;
    QStringList lines;
    QString err;
    // The value of `name` on the first line that has it ("id" of "step=PT ..."), else "".
    QString Value(const QString& head, const QString& name) const {
        for (const QString& line : lines) {
            if (!line.startsWith(head)) continue;
            for (const QString& part : line.split(' '))
                if (part.startsWith(name + '=')) return part.mid(name.size() + 1);
        }
        return QString();
    }
    double Result(const char* name) const {
        return Value(QLatin1String(name) + '=', QLatin1String(name)).toDouble();
    }
};

class SelectAgainstWindow : public test::WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        AnswerFileDialogs();
    }
    TSelectRun Select(QStringList args) {
        const test::TCliRun run =
            test::RunCli(QStringLiteral("zelt-select"),
                         QStringList{"--db", folder.File("Data/ZELTDB.mdb")} + args);
        return {run.exitCode, run.Lines(), run.err};
    }
    // The row of a grid whose series is `series`, else row 0, clicked.
    void Take(const char* grid, const QStringList& list, const std::string& series) {
        const int row = int(list.lastIndexOf(QString::fromStdString(series)));
        Row(QLatin1String(grid), row >= 0 ? row : 0);
    }
    void Check(const char* radio, bool wanted) {
        auto* b = Get<QRadioButton>(QLatin1String(radio));
        if (wanted && b && b->isEnabled() && !b->isChecked()) b->click();
    }

    // A record's condition typed into its box, in the unit the record shows it in.
    void Enter(const TRecord& record, const char* button, const char* box) {
        const QString b = QLatin1String(button);
        TSpeedButtonEx* unit = W->UnitButton(b);
        ASSERT_TRUE(unit);
        ASSERT_EQ(unit->Value()->ItemIndex, record.Integer(b + ".ItemIndex")) << button;
        Type(QLatin1String(box), RecordTextInLocale(record.Value(QLatin1String(box) + ".Text")));
    }

    // A new job given the record's circuit and conditions, and every page clicked through as
    // zelt-select runs it: the record's series where the page lists them, its ejector buttons
    // where the page enables them.
    void ClickThrough(const QString& file) {
        const std::optional<TRecord> record = TRecord::FromFile(file);
        ASSERT_TRUE(record);
        CalcInput wanted;
        TakeCalcInput(*record, wanted);
        ASSERT_TRUE(New(otSelect));
        Row("Sghuilu", record->Integer("Sghuilu.Row"));
        for (const char* radio : {"Rbpohuai_shiyoug1", "Rbpohuai_bushiyoug1", "Rbpohuai_shiyoug2",
                                  "Rbpohuai_bushiyoug2", "Rbhuilu2_1", "Rbhuilu2_2", "Rbhuilu2_3",
                                  "Rbjeliu_shiyoug1", "Rbjeliu_bushiyoug1", "Rbhuilu4_1",
                                  "Rbhuilu4_2", "Rbjeliu_shiyoug2", "Rbjeliu_bushiyoug2"})
            Check(radio, record->Checked(QLatin1String(radio)));
        Get<QComboBox>("CbAnZhuangZiShi")
            ->setCurrentIndex(record->Integer("CbAnZhuangZiShi.ItemIndex"));
        Enter(*record, "Btnyingdashijian", "Cbyingdashijian");
        Enter(*record, "BtnAnquanlv", "CbAnquanlv");
        Enter(*record, "Btngongjianzhiliang", "Cbgongjianzhiliang");
        Enter(*record, "BtnZhenKongPengYaLi", "CbZhenKongPengYaLi");
        Enter(*record, "BtnGongYingYaLi", "CbGongYingYaLi");
        Click("SkbNext_huilu");
        ASSERT_EQ(W->CurrentPage(), pgPT);
        for (const char* radio : {"Rbhuangchong_yes", "Rbhuangchong_no", "Rbzidong", "Rbzhiding"})
            Check(radio, record->Checked(QLatin1String(radio)));
        Enter(*record, "Btnxipanshuliang", "Cbxipanshuliang");
        Enter(*record, "BtnZhenKongYaLi", "CbZhenKongYaLi");
        Enter(*record, "Btngongjianxielouliang", "Cbgongjianxielouliang");
        Take("SgPTSeries", W->State.PTSeriesList, wanted.PT_Series_ID);
        Click("SkbNext_PT");
        ASSERT_EQ(W->CurrentPage(), pgTube) << messages.join('|').toStdString();
        Enter(*record, "BtnTubeLength", "CbTubeLength");
        Take("SgTubeSeries", W->State.TubeSeriesList, wanted.Tube_Series_ID);
        Click("SkbNext_Tube");
        if (W->CurrentPage() == pgEJ) {
            Take("SgEJSeries", W->State.EJSeriesList, wanted.EJ_Series_ID);
            for (const char* radio : {"RbBiaoZhun", "RbDaLiuLiang", "RbGyyldot35", "RbGyyldot4",
                                      "RbGyyldot45", "RbGyyldot5"})
                Check(radio, record->Checked(QLatin1String(radio)));
            Click("SkbNext_EJ");
        }
        if (W->CurrentPage() == pgVa) {
            Take("SGGongyingfa", W->State.SupplyValveSeriesList, wanted.SupplyValve_Series_ID);
            Take("SGPohuaifa", W->State.BreakValveSeriesList, wanted.BreakValve_Series_ID);
            Take("SGQieHuanfa", W->State.SwitchingValveSeriesList, wanted.SwitchingValve_Series_ID);
            Take("SGJieliufa", W->State.ThrottleValveSeriesList, wanted.ThrottleValve_Series_ID);
            Click("SkbNext_VA");
        }
        ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    }

    // zelt-select's choices and results are the window's.
    void ExpectTheWindowsChoice(const TSelectRun& r) {
        const CalcInput& in = Ctx().CalcInput;
        const struct {
            const char* head;
            const std::string& series;
            const std::string& id;
        } devices[] = {
            {"step=PT ", in.PT_Series_ID, in.PT_ID},
            {"step=Tube ", in.Tube_Series_ID, in.Tube_ID},
            {"step=EJ ", in.EJ_Series_ID, in.EJ_ID},
            {"step=VA valve=supply ", in.SupplyValve_Series_ID, in.SupplyValve_ID},
            {"step=VA valve=break ", in.BreakValve_Series_ID, in.BreakValve_ID},
            {"step=VA valve=switch ", in.SwitchingValve_Series_ID, in.SwitchingValve_ID},
            {"step=VA valve=throttle ", in.ThrottleValve_Series_ID, in.ThrottleValve_ID},
        };
        for (const auto& d : devices) {
            SCOPED_TRACE(d.head);
            EXPECT_EQ(r.Value(d.head, "series").toStdString(),
                      r.Value(d.head, "id").isEmpty() ? std::string() : d.series);
            EXPECT_EQ(r.Value(d.head, "id").toStdString(), d.id);
        }
        if (in.System_Cat == 1 || in.System_Cat == 2) {
            EXPECT_EQ(r.Value("step=EJ ", "EJ_n").toInt(), in.EJ_n);
        }
        EXPECT_EQ(r.Value("code=", "code"), "0");
        const CalcOutput& o = Ctx().CalcOutput;
        const std::pair<const char*, double> results[] = {
            {"zuidazhenkongyali", o.MaxVacuum},
            {"xizhuoyingdashijian", o.ResponseTime},
            {"anquanlv", o.SafetyFactor},
            {"pohuaiyingdashijian", o.BreakTime},
            {"kongqixiaofeiliang", o.AirConsumption},
            {"biyaozhenkongbengliuliang", o.RequiredPumpFlow}};
        for (const auto& [name, value] : results)
            EXPECT_NEAR(r.Result(name), value, 1e-9 * std::fabs(value)) << name;
    }

    // One circuit row: the example of that row clicked through, and zelt-select on it.
    void SameChoice(const char* example) {
        const QString file = test::ExampleFile(example);
        const TSelectRun r = Select({"--region", "0", file});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        ClickThrough(file);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
        ExpectTheWindowsChoice(r);
    }
};

TEST_F(SelectAgainstWindow, EjectorWithItsValvesChoosesAsTheWindow) {
    SameChoice("selection-row0-ejector.SEL");
}

TEST_F(SelectAgainstWindow, EjectorWithSeparateValvesChoosesAsTheWindow) {
    SameChoice("ejector-valves-circuit3.SEL");
    // Rows other than the first, the large flow at 0.5 MPa, and series the page does not list
    // (ZZZ, ZSN: the first row is taken).
    QByteArray other = test::ReadFile(test::ExampleFile("ejector-valves-circuit3.SEL"));
    for (const auto& [from, to] : std::initializer_list<std::pair<const char*, const char*>>{
             {"PT_Series_ID=ZPL", "PT_Series_ID=ZPK"},
             {"Tube_Series_ID=ZTU", "Tube_Series_ID=ZTA"},
             {"EJ_Series_ID=ZES", "EJ_Series_ID=ZEB"},
             {"VA_Gongying_Series_ID=ZVS", "VA_Gongying_Series_ID=ZVT"},
             {"VA_Pohuai_Series_ID=ZVS", "VA_Pohuai_Series_ID=ZZZ"},
             {"VA_Jieliu_Series_ID=ZSC", "VA_Jieliu_Series_ID=ZSN"},
             {"RbGyyldot45.Checked=1", "RbGyyldot45.Checked=0"},
             {"RbGyyldot5.Checked=0", "RbGyyldot5.Checked=1"},
             {"RbBiaoZhun.Checked=1", "RbBiaoZhun.Checked=0"},
             {"RbDaLiuLiang.Checked=0", "RbDaLiuLiang.Checked=1"}})
        other.replace(from, to);
    folder.Write("other.SEL", other);
    messages.clear();
    const TSelectRun r = Select({"--region", "0", folder.File("other.SEL")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.Value("step=EJ ", "type"), "L");
    ClickThrough(folder.File("other.SEL"));
    ExpectTheWindowsChoice(r);
    EXPECT_EQ(Ctx().CalcInput.PT_Series_ID, "ZPK");
    EXPECT_EQ(Ctx().CalcInput.SupplyValve_Series_ID, "ZVT");
    // ZEB's 2 mm nozzle needs more than ZSN passes: not listed, the first row.
    EXPECT_EQ(Ctx().CalcInput.ThrottleValve_Series_ID, "ZSC");
}

TEST_F(SelectAgainstWindow, VacuumUnitChoosesAsTheWindow) {
    SameChoice("selection-row2-vacuum-unit.SEL");
}

TEST_F(SelectAgainstWindow, PumpLineChoosesAsTheWindow) {
    SameChoice("selection-row3-pump-line.SEL");
}

// Another region lists other series: the record zelt-select writes of its choice opens through
// History on that result.
// A record reopened, walked back to the circuit page and forward again: every valve the
// circuit uses comes back chosen, the throttle valve as well.
TEST_F(SelectAgainstWindow, BackToTheCircuitAndForwardAgainKeepsEveryValve) {
    OpenFromHistory(test::ExampleFile("ejector-valves-circuit3.SEL"));
    ASSERT_TRUE(W);
    ASSERT_EQ(W->CurrentPage(), pgResult);
    EXPECT_EQ(Ctx().BaseClass->HelpTopic, kResultHelpSelect);  // F1 explains the result
    const QString valves[] = {"EdtSelectVAGongYing", "EdtSelectVAPoHuai", "EdtSelectVAJieLiu"};
    QStringList chosen;
    for (const QString& edit : valves) chosen << Get<QLineEdit>(edit)->text();
    ASSERT_FALSE(chosen.contains(QString())) << chosen.join('|').toStdString();
    for (const char* back :
         {"SkbReturn_Result", "SkbReturn_VA", "SkbReturn_EJ", "SkbReturn_Tube", "SkbReturn_PT"})
        Click(back);
    ASSERT_EQ(W->CurrentPage(), pgCircuit);
    for (const char* next :
         {"SkbNext_huilu", "SkbNext_PT", "SkbNext_Tube", "SkbNext_EJ", "SkbNext_VA"})
        Click(next);
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    EXPECT_FALSE(Ctx().CalcInput.ThrottleValve_Series_ID.empty());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Get<QLineEdit>(valves[i])->text(), chosen[i]);
}

TEST_F(SelectAgainstWindow, TheRecordWrittenOpensThroughHistoryOnTheSameResult) {
    for (const char* example : {"ejector-valves-circuit3.SEL", "selection-row3-pump-line.SEL"}) {
        SCOPED_TRACE(example);
        const QString written = folder.File(QStringLiteral("europe-") + QLatin1String(example));
        const TSelectRun r =
            Select({"--region", "1", "--write", written, test::ExampleFile(example)});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        messages.clear();
        OpenFromHistory(written);
        ASSERT_TRUE(W);
        EXPECT_EQ(W->CurrentPage(), pgResult);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
        ExpectTheWindowsChoice(r);
    }
    // In Europe the valve page offers the large-flow series, which Asia does not list.
    EXPECT_NE(test::ReadFile(folder.File("europe-ejector-valves-circuit3.SEL")),
              test::ReadFile(test::ExampleFile("ejector-valves-circuit3.SEL")));
}

}  // namespace
