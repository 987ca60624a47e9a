// The working window with the keyboard alone: key events into the widget that has the focus, as
// a user types them, from the main window's start page to a saved result and back.

#include "WizardFixture.h"

#include "records/URecord.h"
#include "wizard/UFrmModelSel.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace zelt;

namespace {

class Keys : public test::WizardFixture {
protected:
    // The program on its start page, its window active as the user sees it.
    void Start() {
        ReadCommonSettings();
        shell = StartUp().MainShell;
        ASSERT_TRUE(shell);
        shell->resize(1024, 738);
        shell->show();
        shell->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shell));
    }
    QWidget* Focus() const {
        QWidget* w = QApplication::focusWidget();
        return w ? w : shell.data();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focus(), key, modifiers);
        Settle();
    }
    void Type(const QString& text) {
        QTest::keyClicks(Focus(), text);
        Settle();
    }
    // A button of the main window or the working window by its mnemonic (Alt and the letter).
    void Mnemonic(QAbstractButton* button) {
        ASSERT_TRUE(button);
        const QKeySequence keys = QKeySequence::mnemonic(button->text());
        ASSERT_FALSE(keys.isEmpty())
            << button->objectName().toStdString() << ": " << button->text().toStdString();
        QTest::keySequence(Focus(), keys);
        Wait();
    }
    void Mnemonic(const char* name) {
        auto* b = shell->findChild<QAbstractButton*>(QLatin1String(name));
        ASSERT_TRUE(b) << name;
        Mnemonic(b);
    }
    // Tab until the focus is on the control (a full round of the window at most).
    bool TabTo(const QString& name) {
        for (int i = 0; i < 200; ++i) {
            if (Focus()->objectName() == name) return true;
            Key(Qt::Key_Tab);
        }
        return false;
    }
    // Buttons click on their release a moment after a mnemonic or Return: let it happen.
    static void Settle() {
        QTest::qWait(0);
        QApplication::processEvents();
    }
    static void Wait() { QTest::qWait(250); }
    QString Shown(const char* edit) const { return Get<QTextEdit>(edit)->toPlainText(); }
    // The series picker, worked with the keyboard: the next model row, then Return (OK).
    void PickWithKeys() {
        onDialog = [this](QDialog& d) {
            d.show();
            auto* picker = qobject_cast<TFrmModelSel*>(&d);
            if (!picker) return d.reject();
            picker->sgModelNo->setFocus();
            QTest::keyClick(picker->sgModelNo, Qt::Key_Down);
            QTest::keyClick(picker->sgModelNo, Qt::Key_Return);
            if (d.isVisible()) d.reject();
            // The window system gives the main window the keyboard back.
            shell->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(shell));
        };
    }
    QTemporaryDir out;
};

TEST_F(Keys, ASelectionFromTheStartPageToASavedRecordWithKeysAlone) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Mnemonic("skbActuatorSelect");
    Mnemonic("skbNew");
    W = TFrmActuatorSelection::Current();
    ASSERT_TRUE(W);
    ASSERT_EQ(W->CurrentPage(), pgCircuit);

    // The arrows choose the circuit row; Tab leaves the grid and keeps the row.
    ASSERT_TRUE(TabTo("Sghuilu"));
    Key(Qt::Key_Down);
    EXPECT_EQ(W->State.CircuitRow, 1);
    Key(Qt::Key_Tab);
    EXPECT_NE(Focus()->objectName(), "Sghuilu");
    EXPECT_EQ(W->State.CircuitRow, 1);
    Key(Qt::Key_Tab);
    EXPECT_EQ(W->State.CircuitRow, 1);

    // Return is Next on every page, wherever the focus is, up to the result.
    for (const int page : {pgPT, pgTube, pgEJ, pgVa, pgResult}) {
        Key(Qt::Key_Return);
        Wait();
        ASSERT_EQ(W->CurrentPage(), page) << messages.join('|').toStdString();
        EXPECT_TRUE(W->isAncestorOf(Focus())) << Focus()->objectName().toStdString();
    }
    EXPECT_EQ(Ctx().CalcInput.System_Cat, 2);  // the circuit chosen with the arrows

    // A use vacuum typed and Return: the recalculation.
    ASSERT_TRUE(TabTo("CBzhenkongyl_out"));
    Type("-60");
    EXPECT_TRUE(Shown("Edtxizhuoyingdashijian_out").isEmpty());
    Key(Qt::Key_Return);
    Wait();
    const QString atSixty = Shown("Edtxizhuoyingdashijian_out");
    ASSERT_FALSE(atSixty.isEmpty());

    // Save by its mnemonic: the box is left on the way (and shows its value anew), the result
    // stays and the record is written.
    AnswerFileDialogs();
    fileAnswer = out.filePath("keys");
    Mnemonic(Get<QAbstractButton>("SkbSave_Result"));
    Wait();
    EXPECT_EQ(Shown("Edtxizhuoyingdashijian_out"), atSixty);
    EXPECT_TRUE(Get("SkbSave_Result")->isEnabled());
    ASSERT_TRUE(QFileInfo::exists(out.filePath("keys.SEL"))) << dialogs.join('|').toStdString();
    EXPECT_FALSE(W->HasUnsavedResult());

    // Cancel by its mnemonic: saved, so no question, and the start page comes back.
    messages.clear();
    Mnemonic(Get<QAbstractButton>("SkbCancel_Result"));
    Wait();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(shell->nbMainShell->currentWidget(), shell->MainPage);
}

TEST_F(Keys, ACalculationThroughThePickerWithKeysAlone) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Mnemonic("skbActuatorCalc");
    Mnemonic("skbNew");
    W = TFrmActuatorSelection::Current();
    ASSERT_TRUE(W);
    ASSERT_EQ(Ctx().OperateType, otCalc);

    // Each "…" button by Tab and Space; the picker by the arrows and Return.
    PickWithKeys();
    for (const char* button : {"BtnPTsel", "BtnTubesel", "BtnEJsel"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(TabTo(button));
        Key(Qt::Key_Space);
        Wait();
    }
    EXPECT_EQ(dialogs.size(), 3);
    EXPECT_FALSE(Get<QLineEdit>("EdtEJsel")->text().isEmpty());

    Key(Qt::Key_Return);
    Wait();
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    EXPECT_TRUE(W->HasUnsavedResult());

    // Back by its mnemonic, Next again by Return.
    Mnemonic(Get<QAbstractButton>("SkbReturn_Result"));
    Wait();
    EXPECT_EQ(W->CurrentPage(), pgCircuit);
    Key(Qt::Key_Return);
    Wait();
    ASSERT_EQ(W->CurrentPage(), pgResult);

    // Cancel on the unsaved result asks; No keeps it.
    answer = QMessageBox::No;
    Mnemonic(Get<QAbstractButton>("SkbCancel_Result"));
    Wait();
    EXPECT_EQ(messages, QStringList{Message("MSGRESULTNOTSAVED")});
    EXPECT_EQ(shell->nbMainShell->currentWidget(), shell->WorkPage);
    EXPECT_EQ(W->CurrentPage(), pgResult);

    AnswerFileDialogs();
    fileAnswer = out.filePath("keys");
    Mnemonic(Get<QAbstractButton>("SkbSave_Result"));
    Wait();
    EXPECT_TRUE(QFileInfo::exists(out.filePath("keys.CAL")));
}

}  // namespace
