/*
 * Tests that ApplyFormTexts and ApplySelectionTexts copy texts from a loaded language file onto a
 * window's controls, matched by the window's object name and each control's object name. Before
 * each test the fixture writes kFile into a temporary folder and loads it with TXMLLan. Each test
 * builds a TestWindow whose designed texts show what a call left alone. Hints are read back with
 * HintOf and tags set with SetControlTag. The hint handler, passed as the third argument, is
 * observed by sending mouse moves through Move.
 */
#include "lang/UXMLLan.h"
#include "shell/UApplyTexts.h"
#include "shell/USkinControls.h"
#include "support/ZeltTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace zelt;

namespace {

// The FrmTest section holds entries keyed "control.property", and FrmMainShell serves only the
// series-hint test. Gaps are deliberate: cbList claims three items but index 1 is absent, and
// Memo1 and lblB have no entries at all. FontName on Forms is the face that the fonts switch to.
const QByteArray kFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<Language>
  <Forms FontName="DejaVu Serif" CharSet="0">
    <FrmTest>
      <I ItemName="lblA.Caption" value="Label text"/>
      <I ItemName="lblA.Hint" value="Label hint"/>
      <I ItemName="rbX.Caption" value="Radio"/>
      <I ItemName="rbX.Hint" value="Radio hint"/>
      <I ItemName="btnOk.Caption" value="OK"/>
      <I ItemName="pnlA.Hint" value="never for panels"/>
      <I ItemName="cbList.Items.Count" value="3"/>
      <I ItemName="cbList.Items.Strings[0]" value="zero"/>
      <I ItemName="cbList.Items.Strings[2]" value="two"/>
      <I ItemName="cbEmpty.Items.Count" value="0"/>
      <I ItemName="CbAnZhuangZiShi.Items.Count" value="2"/>
      <I ItemName="CbAnZhuangZiShi.Items.Strings[0]" value="Horizontal"/>
      <I ItemName="CbAnZhuangZiShi.Items.Strings[1]" value="Vertical"/>
      <I ItemName="memOther.Lines.Count" value="1"/>
      <I ItemName="memOther.Lines.Strings[0]" value="replaced"/>
      <I ItemName="sgGrid.Cells[0,0]" value="fixed"/>
      <I ItemName="sgGrid.Cells[1,1]" value="cell"/>
      <I ItemName="lvLang.Column[0].Caption" value="Language"/>
      <I ItemName="lvLang.Items.Item[1].SubItems[0]" value="on"/>
      <I ItemName="skbSeries.Hint" value="own hint"/>
      <I ItemName="skbSeries.Caption" value="Series"/>
      <I ItemName="SeriesButton.Hint" value="series hint"/>
    </FrmTest>
    <FrmMainShell>
      <I ItemName="skbSeries.Hint" value="own hint"/>
      <I ItemName="SeriesButton.Hint" value="series hint"/>
    </FrmMainShell>
  </Forms>
  <Messages/>
  <Named/>
</Language>
)";

// A window of every kind the texts reach, with designed texts.
struct TestWindow {
    // Each control is parented to the window and named after its key in kFile, so lookup by object
    // name finds it.
    TestWindow() {
        window.setObjectName("FrmTest");
        auto make = [this](auto* w, const char* name) {
            w->setParent(&window);
            w->setObjectName(name);
            return w;
        };
        lblA = make(new QLabel("designed"), "lblA");
        lblB = make(new QLabel("designed B"), "lblB");
        SetHint(lblB, "designed hint");
        rbX = make(new QRadioButton("designed"), "rbX");
        btnOk = make(new QPushButton("designed"), "btnOk");
        pnlA = make(new QFrame, "pnlA");
        SetHint(pnlA, "panel hint");
        cbList = make(new QComboBox, "cbList");
        cbList->addItems({"a", "b"});
        cbEmpty = make(new QComboBox, "cbEmpty");
        cbEmpty->addItems({"a"});
        // The designed items differ from the file's, so a replacement shows in the item texts.
        cbAttitude = make(new QComboBox, "CbAnZhuangZiShi");
        cbAttitude->addItems({"水平", "垂直"});
        // Memo1 has no entry in kFile, while memOther has one line.
        memo1 = make(new QPlainTextEdit("designed"), "Memo1");
        memOther = make(new QPlainTextEdit("designed"), "memOther");
        // The 2x2 table starts without items, so item() stays nullptr for every cell the file does
        // not write.
        grid = make(new QTableWidget(2, 2), "sgGrid");
        list = make(new QTreeWidget, "lvLang");
        list->setColumnCount(2);
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{"English", "off"}));
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{"Japanese", "off"}));
        // lblA gets a 17-point bold font so the tests can prove that only the face changes.
        QFont f = lblA->font();
        f.setPointSize(17);
        f.setBold(true);
        lblA->setFont(f);
    }
    QWidget window;
    QLabel *lblA, *lblB;
    QRadioButton* rbX;
    QPushButton* btnOk;
    QFrame* pnlA;
    QComboBox *cbList, *cbEmpty, *cbAttitude;
    QPlainTextEdit *memo1, *memOther;
    QTableWidget* grid;
    QTreeWidget* list;
};

class ApplyTextsTest : public ::testing::Test {
protected:
    // The ASSERT ends the test at once if the file fails to load, so no test runs against a null
    // language.
    void SetUp() override {
        zelt::test::WriteFile(dir.filePath("English.xml"), kFile);
        lan = std::make_unique<TXMLLan>(dir.filePath("English.xml"));
        ASSERT_TRUE(lan->Loaded());
    }
    // Sends a move at (1,1) with no button held; a handler installed by the apply call should fire
    // for that widget.
    static void Move(QWidget* w) {
        QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    QTemporaryDir dir;
    std::unique_ptr<TXMLLan> lan;
};

TEST_F(ApplyTextsTest, FormTextsReplaceWhatTheFileHoldsAndKeepTheRest) {
    TestWindow t;
    ApplyFormTexts(*lan, &t.window, {});
    EXPECT_EQ(t.lblA->text(), "Label text");
    EXPECT_EQ(HintOf(t.lblA), "Label hint");
    EXPECT_EQ(t.lblB->text(), "designed B");
    EXPECT_EQ(HintOf(t.lblB), "designed hint");
    EXPECT_EQ(t.rbX->text(), "Radio");
    EXPECT_EQ(HintOf(t.rbX), "Radio hint");
    EXPECT_EQ(t.btnOk->text(), "OK");
    EXPECT_EQ(HintOf(t.pnlA), "panel hint");  // panels take no hint
    // Only face and character set change.
    EXPECT_EQ(t.lblA->font().family(), "DejaVu Serif");
    EXPECT_EQ(t.lblA->font().pointSize(), 17);
    EXPECT_TRUE(t.lblA->font().bold());
    EXPECT_EQ(t.window.font().family(), "DejaVu Serif");
}

TEST_F(ApplyTextsTest, ListsMemosGridsAndListViews) {
    TestWindow t;
    ApplyFormTexts(*lan, &t.window, {});
    // Count says 3 but Strings[1] is missing, so only "zero" and "two" remain and the designed "a"
    // and "b" are gone.
    ASSERT_EQ(t.cbList->count(), 2);  // entry 1 is missing and skipped
    EXPECT_EQ(t.cbList->itemText(0), "zero");
    EXPECT_EQ(t.cbList->itemText(1), "two");
    // A count of 0 empties the designed list.
    EXPECT_EQ(t.cbEmpty->count(), 0);
    EXPECT_EQ(t.memo1->toPlainText(), "");             // a named memo without lines ends up empty
    EXPECT_EQ(t.memOther->toPlainText(), "designed");  // other memos keep theirs
    EXPECT_EQ(t.grid->item(0, 0)->text(), "fixed");
    EXPECT_EQ(t.grid->item(1, 1)->text(), "cell");
    // Cell [0,1] is not in the file, so no item is created there.
    EXPECT_EQ(t.grid->item(0, 1), nullptr);
    EXPECT_EQ(t.list->headerItem()->text(0), "Language");
    EXPECT_EQ(t.list->topLevelItem(0)->text(1), "off");
    // Items.Item[1].SubItems[0] is the second row's column 1; the first row keeps "off".
    EXPECT_EQ(t.list->topLevelItem(1)->text(1), "on");
}

TEST_F(ApplyTextsTest, HintHandlerIsSetClearedOrLeftAlonePerKind) {
    TestWindow t;
    QStringList seen;
    ApplyFormTexts(*lan, &t.window, [&](QWidget* w) { seen << w->objectName(); });
    Move(t.lblA);
    Move(t.rbX);  // radio buttons keep their own handler
    Move(t.btnOk);
    // rbX fired nothing, and pnlA and lblB were never moved.
    EXPECT_EQ(seen, (QStringList{"lblA", "btnOk"}));

    // A window without handler: the treated controls lose it.
    seen.clear();
    // An empty function removes the handler that the previous call installed.
    ApplyFormTexts(*lan, &t.window, {});
    Move(t.lblA);
    Move(t.btnOk);
    EXPECT_TRUE(seen.isEmpty());

    // Applying again never doubles the handler.
    ApplyFormTexts(*lan, &t.window, [&](QWidget* w) { seen << w->objectName(); });
    ApplyFormTexts(*lan, &t.window, [&](QWidget* w) { seen << w->objectName(); });
    Move(t.lblA);
    // Two calls with a handler give one entry per move, not two.
    EXPECT_EQ(seen, QStringList{"lblA"});
}

TEST_F(ApplyTextsTest, SelectionTextsFollowTheirNarrowerRule) {
    TestWindow t;
    // With tag 0 the grid is left unfilled; the second window tags it 1 and gets the cell.
    SetControlTag(t.grid, 0);
    ApplySelectionTexts(*lan, &t.window, {});
    EXPECT_EQ(t.lblA->text(), "Label text");
    EXPECT_EQ(HintOf(t.lblA), "");           // tag 0: the designed (empty) hint stays
    // The designed "panel hint" is cleared here, whereas ApplyFormTexts keeps it.
    EXPECT_EQ(HintOf(t.pnlA), "");           // every panel's hint is emptied
    EXPECT_EQ(t.btnOk->text(), "designed");  // push buttons are not treated
    EXPECT_EQ(t.cbList->count(), 2);
    // cbList is left as designed, but CbAnZhuangZiShi's items are replaced.
    EXPECT_EQ(t.cbList->itemText(0), "a");
    ASSERT_EQ(t.cbAttitude->count(), 2);
    EXPECT_EQ(t.cbAttitude->itemText(1), "Vertical");
    EXPECT_EQ(t.grid->item(0, 0), nullptr);
    EXPECT_EQ(t.memo1->toPlainText(), "designed");

    TestWindow tagged;
    SetControlTag(tagged.lblA, 1);
    SetControlTag(tagged.grid, 1);
    ApplySelectionTexts(*lan, &tagged.window, {});
    EXPECT_EQ(HintOf(tagged.lblA), "Label hint");
    EXPECT_EQ(tagged.grid->item(1, 1)->text(), "cell");
}

TEST_F(ApplyTextsTest, OnlyTheMainWindowGivesTaggedSkinButtonsTheSeriesHint) {
    // The same tagged button (tag 5) takes SeriesButton.Hint only in FrmMainShell; in FrmTest it
    // gets skbSeries.Hint.
    for (const char* window : {"FrmTest", "FrmMainShell"}) {
        QWidget w;
        w.setObjectName(window);
        auto* button = new TSkinButton(&w);
        button->setObjectName("skbSeries");
        SetControlTag(button, 5);
        ApplyFormTexts(*lan, &w, {});
        EXPECT_EQ(HintOf(button), QString(window) == "FrmMainShell" ? "series hint" : "own hint")
            << window;
    }
    TestWindow t;
    auto* button = new TSkinButton(&t.window);
    button->setObjectName("skbSeries");
    // ApplySelectionTexts sets the caption of an untagged skin button too.
    ApplySelectionTexts(*lan, &t.window, {});
    EXPECT_EQ(button->text(), "Series");
}

TEST_F(ApplyTextsTest, AWindowTheFileLacksKeepsItsTexts) {
    TestWindow t;
    t.window.setObjectName("FrmUnknown");
    // The window's name is missing from the file, so no text changes, yet the font face from Forms
    // is still applied.
    ApplyFormTexts(*lan, &t.window, {});
    EXPECT_EQ(t.lblA->text(), "designed");
    EXPECT_EQ(t.cbList->count(), 2);
    EXPECT_EQ(t.lblA->font().family(), "DejaVu Serif");
}

}  // namespace
