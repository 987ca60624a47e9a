// The device pages of the selection, clicked through on the development catalogue.

#include "WizardFixture.h"

#include "selection/UWizardTables.h"
#include "wizard/UStepIndicator.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

using namespace zelt;

namespace {

class SelectionPages : public test::WizardFixture {};

// One selection per circuit row, with the design's start values.
TEST_F(SelectionPages, EachCircuitRowRunsToTheResult) {
    struct Case {
        int row;
        QVector<int> pages;  // the pages visited after the circuit page
        bool ejector, supply, breakValve, switchValve, throttle;
    } cases[] = {
        {0, {pgPT, pgTube, pgEJ, pgResult}, true, false, false, false, false},
        {1, {pgPT, pgTube, pgEJ, pgVa, pgResult}, true, true, true, false, true},
        {2, {pgPT, pgTube, pgEJ, pgResult}, true, false, false, false, false},
        {3, {pgPT, pgTube, pgVa, pgResult}, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(New(otSelect));
        Row("Sghuilu", c.row);
        QVector<int> visited;
        QObject::connect(W->Notebook1, &QStackedWidget::currentChanged, W,
                         [&visited](int page) { visited << page; });
        RunToResult();
        EXPECT_EQ(visited, c.pages) << messages.join('|').toStdString();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
        const CalcInput& in = Ctx().CalcInput;
        EXPECT_FALSE(in.PT_ID.empty());
        EXPECT_FALSE(in.Tube_ID.empty());
        EXPECT_EQ(!in.EJ_ID.empty(), c.ejector);
        EXPECT_EQ(!in.SupplyValve_ID.empty(), c.supply);
        EXPECT_EQ(!in.BreakValve_ID.empty(), c.breakValve);
        EXPECT_EQ(!in.SwitchingValve_ID.empty(), c.switchValve);
        EXPECT_EQ(!in.ThrottleValve_ID.empty(), c.throttle);
        EXPECT_GT(in.V, 0);
        EXPECT_GT(in.Se, 0);
        EXPECT_EQ(W->Nbsetup->HighlightedStep(), int(StepLayout(c.row).size()) - 1);
        messages.clear();
    }
}

TEST_F(SelectionPages, PadPageFollowsItsChoicesAndTheValvePageItsCircuit) {
    ASSERT_TRUE(New(otSelect));
    Click("SkbNext_huilu");
    ASSERT_EQ(W->CurrentPage(), pgPT);
    auto* models = Get<QTableWidget>("SgPThinban");
    EXPECT_EQ(models->rowCount(), 2);  // the heading and the smallest adequate pad
    EXPECT_FALSE(Get("CbZhenKongYaLi")->isEnabled() == false);
    EXPECT_FALSE(Get<QPlainTextEdit>("Memxipannote")->toPlainText().isEmpty());
    EXPECT_TRUE(Picture("ImgPTSeriesPIC").endsWith("_B.jpg"));
    Click("Rbzhiding");
    EXPECT_FALSE(Get("CbZhenKongYaLi")->isEnabled());
    EXPECT_GT(models->rowCount(), 2);
    Click("Rbhuangchong_no");
    EXPECT_FALSE(Picture("ImgPTSeriesPIC").endsWith("_B.jpg"));
    // A larger pad count refills the page; an empty one does not.
    Type("Cbxipanshuliang", "");
    Type("Cbxipanshuliang", "4");
    EXPECT_EQ(W->State.Restoring, false);

    // Back to the circuit page, the pump circuit with switch valve only: one switch panel.
    Click("SkbReturn_PT");
    Row("Sghuilu", 3);
    Click("Rbhuilu4_2");
    Click("Rbjeliu_bushiyoug2");
    Click("SkbNext_huilu");
    Click("SkbNext_PT");
    Click("SkbNext_Tube");
    ASSERT_EQ(W->CurrentPage(), pgVa) << messages.join('|').toStdString();
    EXPECT_FALSE(Get("PLGongyingfa")->isVisibleTo(W));
    EXPECT_FALSE(Get("PLPohuaifa")->isVisibleTo(W));
    EXPECT_TRUE(Get("PLQieHuanfa")->isVisibleTo(W));
    EXPECT_FALSE(Get("PLJieliufa")->isVisibleTo(W));
    EXPECT_EQ(Get<QTableWidget>("SGQieHuanfa")->currentRow(), 0);
    EXPECT_FALSE(Ctx().CalcInput.SwitchingValve_Series_ID.empty());
    EXPECT_EQ(W->Nbsetup->HighlightedStep(), 3);
    // Back from the valve page of a pump circuit is the tube page.
    Click("SkbReturn_VA");
    EXPECT_EQ(W->CurrentPage(), pgTube);
}

TEST_F(SelectionPages, WarningsStopThePageTheyAreOn) {
    ASSERT_TRUE(New(otSelect));
    // The pump cannot reach the vacuum the pads need.
    Row("Sghuilu", 3);
    Type("CbZhenKongPengYaLi", "-50");
    Click("SkbNext_huilu");
    Click("SkbNext_PT");
    EXPECT_EQ(W->CurrentPage(), pgPT);
    EXPECT_EQ(messages, QStringList{Message("MSG004")});
    messages.clear();
    // A tube too long for the response time.
    Click("SkbReturn_PT");
    Row("Sghuilu", 0);
    Click("SkbNext_huilu");
    Click("SkbNext_PT");
    ASSERT_EQ(W->CurrentPage(), pgTube);
    Type("CbTubeLength", "50");
    Click("SkbNext_Tube");
    EXPECT_EQ(W->CurrentPage(), pgTube);
    EXPECT_EQ(messages, QStringList{Message("MSG005")});
    messages.clear();
    // A flow no single ejector delivers: the two-choice dialog; reviewing stays.
    Type("CbTubeLength", "1");
    Click("SkbReturn_Tube");
    Click("SkbReturn_PT");
    Type("Cbyingdashijian", "0.05");
    Click("SkbNext_huilu");
    Click("SkbNext_PT");
    Click("SkbNext_Tube");
    ASSERT_EQ(W->CurrentPage(), pgEJ) << messages.join('|').toStdString();
    Click("SkbNext_EJ");
    EXPECT_EQ(dialogs, QStringList{"FrmInfoShow"});
    EXPECT_EQ(W->CurrentPage(), pgEJ);
    // Going on with several takes the largest ejector in the number needed.
    onDialog = [](QDialog& d) { d.findChild<QAbstractButton*>("RbContinue")->click(); };
    Click("SkbNext_EJ");
    EXPECT_EQ(W->CurrentPage(), pgResult);
    EXPECT_GT(Ctx().CalcInput.EJ_n, 1);
}

// A record whose safety factor or pad count is no number the selection can use opens on the
// circuit page with the message, not on a result of it; the pad page's Next stops on it too.
TEST_F(SelectionPages, ARecordWithAnUnreadableConditionTextOpensOnItsPage) {
    ASSERT_TRUE(New(otSelect));
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    const QString file = folder.File("job.SEL");
    AnswerFileDialogs();
    fileAnswer = file;
    Click("SkbSave_Result");
    const QByteArray saved = test::ReadFile(file);
    // The safety factor is shown (and so saved) at its field's two decimals.
    ASSERT_TRUE(saved.contains("\nCbAnquanlv.Text=4.00\r\n"));
    ASSERT_TRUE(saved.contains("\nCbxipanshuliang.Text=1\r\n"));
    auto open = [&](const char* from, const char* to) {
        QByteArray changed = saved;
        if (*from) changed.replace(from, to);
        const QString edited = folder.File("edited.SEL");
        EXPECT_TRUE(test::WriteFile(edited, changed));
        messages.clear();
        OpenFromHistory(edited);
    };

    open("\nCbAnquanlv.Text=4.00\r", "\nCbAnquanlv.Text=abc\r");
    ASSERT_TRUE(W);
    EXPECT_EQ(W->CurrentPage(), pgCircuit);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("abc")) << messages[0].toStdString();
    QWidget* focus = shell->focusWidget();
    EXPECT_TRUE(focus == Get<QComboBox>("CbAnquanlv") ||
                Get<QComboBox>("CbAnquanlv")->isAncestorOf(focus));

    for (const char* to : {"\nCbAnquanlv.Text=0\r", "\nCbAnquanlv.Text=\r"}) {
        open("\nCbAnquanlv.Text=4.00\r", to);
        EXPECT_EQ(W->CurrentPage(), pgCircuit) << to;
        ASSERT_EQ(messages.size(), 1) << to;
        EXPECT_TRUE(messages[0].contains("(0~100]")) << messages[0].toStdString();
    }

    // The pad count is on the pad page: its Next stops there with the message.
    open("\nCbxipanshuliang.Text=1\r", "\nCbxipanshuliang.Text=0\r");
    EXPECT_EQ(W->CurrentPage(), pgCircuit);
    EXPECT_EQ(messages.size(), 1);
    Click("SkbNext_huilu");
    ASSERT_EQ(W->CurrentPage(), pgPT);
    messages.clear();
    Click("SkbNext_PT");
    EXPECT_EQ(W->CurrentPage(), pgPT);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("[1~100]")) << messages[0].toStdString();

    // The record as saved opens on its result.
    open("", "");
    EXPECT_EQ(W->CurrentPage(), pgResult);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

}  // namespace
