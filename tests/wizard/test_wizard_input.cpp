// The condition boxes take input the way an engineer types it: keys filtered as they are typed,
// a wrong value told once and never used, Next kept on the page until its values are good.

#include "WizardFixture.h"

#include "app/UNumberFormat.h"
#include "records/URecord.h"
#include "results/UFrmLoadCases.h"
#include "selection/UWizardTables.h"
#include "wizard/UStepIndicator.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>

using namespace zelt;

namespace {

class ConditionInput : public test::WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        // A message shown while a mouse button is held swallows the click that caused it.
        SetModalSeam([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                messages << box->text();
                if (QApplication::mouseButtons() != Qt::NoButton) duringClick << box->text();
                if (QAbstractButton* b = box->buttons().value(0)) b->click();
                return;
            }
            if (onDialog)
                onDialog(d);
            else
                d.reject();
        });
    }
    void TearDown() override {
        SetLocaleDecimalSeparator(separator);
        WizardFixture::TearDown();
    }
    bool Start(TOperateType mode) {
        if (!New(mode)) return false;
        shell->activateWindow();
        return QTest::qWaitForWindowActive(shell);
    }
    // The keyboard: the focus into the box, its text cleared, the keys one by one into the box
    // as the application hands them over.
    void Keys(const QString& name, const QString& keys) {
        QComboBox* box = Get<QComboBox>(name);
        box->setFocus(Qt::TabFocusReason);
        box->lineEdit()->clear();
        QTest::keyClicks(box, keys);
    }
    void Tab() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    void Mouse(const QString& name) {
        QTest::mouseClick(Get(name), Qt::LeftButton);
        QApplication::processEvents();
    }
    QString Text(const QString& box) { return Get<QComboBox>(box)->currentText(); }
    QString Shown(const QString& edit) { return Get<QTextEdit>(edit)->toPlainText(); }

    QChar separator = LocaleDecimalSeparator();
    QStringList duringClick;
};

TEST_F(ConditionInput, BoxesDropTheKeysTheirClassRefuses) {
    ASSERT_TRUE(Start(otSelect));
    const struct {
        QChar separator;
        const char* box;
        const char* keys;
        const char* shown;
    } cases[] = {
        {'.', "Cbyingdashijian", "0.50x", "0.50"},     // a letter after a number
        {'.', "Cbgongjianzhiliang", "a", ""},          // a letter alone
        {'.', "Cbgongjianzhiliang", "1.2.5", "1.25"},  // a second separator
        {'.', "Cbgongjianzhiliang", "1,5", "1.5"},     // the other separator is the locale's
        {'.', "CbAnquanlv", "-4e", "4"},               // no sign in a decimal box
        {',', "Cbgongjianzhiliang", "2.5", "2,5"},
        {',', "Cbyingdashijian", "0,2,5", "0,25"},
    };
    for (const auto& c : cases) {
        SetLocaleDecimalSeparator(c.separator);
        Keys(c.box, c.keys);
        EXPECT_EQ(Text(c.box), c.shown) << c.box << " " << c.keys;
    }
    EXPECT_DOUBLE_EQ(W->Conditions["Btnyingdashijian"].CurNum, 0.25);
    EXPECT_DOUBLE_EQ(W->Conditions["Btngongjianzhiliang"].CurNum, 2.5);
    // The line edit of a box filters as the box does.
    SetLocaleDecimalSeparator('.');
    QLineEdit* edit = Get<QComboBox>("Cbgongjianzhiliang")->lineEdit();
    edit->clear();
    QTest::keyClicks(edit, "3x");
    EXPECT_EQ(edit->text(), "3");
    // An Alt+letter no mnemonic takes (its button disabled) types nothing either.
    QTest::keyClick(edit, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(edit->text(), "3");
    // Typing is never interrupted by a message.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

    // Calculation mode: counts take digits only, the pump pressure a sign at its start.
    ASSERT_TRUE(Start(otCalc));
    Keys("cbPTCount", "2.x-");
    EXPECT_EQ(Text("cbPTCount"), "2");
    Row("Sghuilu", 3);
    Keys("CbZhenKongPengYaLi", "-7-0");
    EXPECT_EQ(Text("CbZhenKongPengYaLi"), "-70");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(ConditionInput, TheLoadCasesFiguresTakeNumbersOnly) {
    ASSERT_TRUE(Start(otSelect));
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    QString acceleration, friction;
    onDialog = [&](QDialog& d) {
        if (auto* f = qobject_cast<TFrmLoadCases*>(&d)) {
            f->Edit(jcAcceleration)->clear();
            QTest::keyClicks(f->Edit(jcAcceleration), "2.5.x");
            acceleration = f->Edit(jcAcceleration)->text();
            f->CbFriction->lineEdit()->clear();
            QTest::keyClicks(f->CbFriction, "0,3a");
            friction = f->CbFriction->currentText();
        }
        d.reject();
    };
    Click("BtnLoadCases");
    EXPECT_EQ(acceleration, "2.5");
    EXPECT_EQ(friction, "0.3");
}

TEST_F(ConditionInput, AWrongValueIsToldOnceAndTheClickGoesThrough) {
    ASSERT_TRUE(Start(otSelect));
    // The lifting attitude is a list of words: leaving it says nothing, and the click that
    // left it presses Next.
    Get("CbAnZhuangZiShi")->setFocus(Qt::TabFocusReason);
    Mouse("SkbNext_huilu");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(W->CurrentPage(), pgPT);
    Click("SkbReturn_PT");

    // A mass out of range, left with a click on Next: one message, from Next, not during the
    // click; the page stays and the focus is back in the box.
    Keys("Cbgongjianzhiliang", "0");
    Mouse("SkbNext_huilu");
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[0].contains("(0~500]kg")) << messages[0].toStdString();
    EXPECT_TRUE(duringClick.isEmpty());
    EXPECT_EQ(W->CurrentPage(), pgCircuit);
    EXPECT_TRUE(Get("Cbgongjianzhiliang")->hasFocus());

    // Left with Tab: told once, the focus back.
    messages.clear();
    Keys("Cbgongjianzhiliang", "600");
    Tab();
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    EXPECT_TRUE(Get("Cbgongjianzhiliang")->hasFocus());

    // Next by its letter (Alt and the underlined letter): one message, from Next.
    auto* next = Get<QAbstractButton>("SkbNext_huilu");
    if (!next->text().contains('&')) next->setText('&' + next->text());
    const QString caption = next->text();
    const QChar letter = caption.at(caption.indexOf('&') + 1).toLower();
    messages.clear();
    QTest::keyClick(Get("Cbgongjianzhiliang"), letter.toLatin1(), Qt::AltModifier);
    QTest::qWait(300);  // the button presses itself after a moment
    EXPECT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    EXPECT_EQ(W->CurrentPage(), pgCircuit);

    // A text that is no number (pasted), left with Tab: one message.
    messages.clear();
    Get<QComboBox>("Cbgongjianzhiliang")->setEditText("2kg");
    Tab();
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[0].startsWith("\u201C2kg\u201D") || messages[0].startsWith("2kg"))
        << messages[0].toStdString();
}

TEST_F(ConditionInput, RangesHoldTheValueAsEntered) {
    ASSERT_TRUE(Start(otSelect));
    // 0.001 s lies in (0~60] s although the field shows two decimals: kept as typed, and used.
    Keys("Cbyingdashijian", "0.001");
    Tab();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(Text("Cbyingdashijian"), "0.001");
    EXPECT_DOUBLE_EQ(W->Conditions["Btnyingdashijian"].CurNum, 0.001);
    // A value in range is written with the field's decimals.
    Keys("Cbyingdashijian", "1.234");
    Tab();
    EXPECT_EQ(Text("Cbyingdashijian"), "1.23");
    EXPECT_DOUBLE_EQ(W->Conditions["Btnyingdashijian"].CurNum, 1.23);
    // Above the top, even where the rounding would bring it down to it.
    Keys("Cbgongjianzhiliang", "500.0004");
    Tab();
    EXPECT_EQ(messages.size(), 1) << messages.join('|').toStdString();

    // The use vacuum's range comes from the result: its bounds at the field's one decimal.
    messages.clear();
    Keys("Cbgongjianzhiliang", "2");
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    Keys("CBzhenkongyl_out", "-99");
    Tab();
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    const QRegularExpression range(R"(\[-\d+(\.\d)?~0\]kPa)");
    EXPECT_TRUE(range.match(messages[0]).hasMatch()) << messages[0].toStdString();
}

TEST_F(ConditionInput, NextGoesOnOnlyWithTheValuesShown) {
    ASSERT_TRUE(Start(otSelect));
    const struct {
        int page;
        const char* box;
        const char* keys;
        const char* message;  // the key, or empty for the range message
    } cases[] = {
        {pgCircuit, "Cbgongjianzhiliang", "", "MSGInputEmpty"},
        {pgCircuit, "Cbgongjianzhiliang", "1000000000", ""},
        {pgCircuit, "Cbyingdashijian", "0", ""},
        {pgPT, "Cbxipanshuliang", "0", ""},
        {pgPT, "Cbxipanshuliang", "1000", ""},
        {pgPT, "Cbgongjianxielouliang", "", "MSGInputEmpty"},
        {pgTube, "CbTubeLength", "", "MSGInputEmpty"},
    };
    const char* next[] = {"SkbNext_huilu", "SkbNext_PT", "SkbNext_Tube"};
    for (const auto& c : cases) {
        W->ShowPage(pgCircuit);
        for (int page = pgCircuit; page < c.page; ++page) Click(next[page]);
        ASSERT_EQ(W->CurrentPage(), c.page) << messages.join('|').toStdString();
        const QString before = Text(c.box);
        messages.clear();
        Keys(c.box, c.keys);
        Tab();  // an empty box passes on leaving; out of range is told here already
        messages.clear();
        Mouse(next[c.page]);
        ASSERT_EQ(messages.size(), 1) << c.box << " " << messages.join('|').toStdString();
        if (*c.message)
            EXPECT_EQ(messages[0], Message(c.message)) << c.box;
        else
            EXPECT_TRUE(messages[0].startsWith(Message("MSG0017"))) << messages[0].toStdString();
        EXPECT_EQ(W->CurrentPage(), c.page) << c.box;
        EXPECT_EQ(W->Nbsetup->HighlightedStep(), StepOfPage(W->State.CircuitRow, c.page));
        EXPECT_TRUE(Get(c.box)->hasFocus()) << c.box;
        Keys(c.box, before);
    }

    // The mass cleared after a first result, then typed again: the result uses what it shows,
    // and the record keeps the same.
    Keys("Cbgongjianzhiliang", "2");
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    W->ShowPage(pgCircuit);
    Keys("Cbgongjianzhiliang", "");
    messages.clear();
    Mouse("SkbNext_huilu");
    EXPECT_EQ(messages, QStringList{Message("MSGInputEmpty")});
    EXPECT_EQ(W->CurrentPage(), pgCircuit);
    Keys("Cbgongjianzhiliang", "3");
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    EXPECT_EQ(Shown("Edtgongjianzhiliang_in"), "3.000");  // the field's three decimals
    EXPECT_DOUBLE_EQ(Ctx().CalcInput.WorkpieceMass, 3);
    const TRecord record = W->CollectRecord();
    EXPECT_EQ(record.Number("CalcInput.gongjianzhiliang"), 3.0);
    EXPECT_EQ(record.Value("Cbgongjianzhiliang.Text"), "3.000");

    // Recalculate with the use vacuum cleared says so and keeps the result page as it was.
    Keys("CBzhenkongyl_out", "-50");
    Keys("CBzhenkongyl_out", "");
    messages.clear();
    Mouse("Btnzaijisuan");
    EXPECT_EQ(messages, QStringList{Message("MSGInputEmpty")});
    EXPECT_TRUE(Get("CBzhenkongyl_out")->hasFocus());
}

}  // namespace
