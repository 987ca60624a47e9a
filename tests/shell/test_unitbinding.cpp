#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UNumberFormat.h"
#include "lang/ULanguageMessages.h"
#include "shell/UApplyTexts.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"
#include "shell/UUnitBinding.h"
#include "units/UUnitManager.h"
#include "units/UnitFixture.h"

#include <QComboBox>
#include <QMessageBox>
#include <QTextEdit>
#include <QWidget>

using namespace zelt;

namespace {

// A window with an entry field and an output field, each with its unit button.
class UnitBindingTest : public zelt::test::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        SetLocaleDecimalSeparator('.');
        window.setObjectName("FrmTest");
        box = new QComboBox(&window);
        box->setEditable(true);
        button = new TSpeedButtonEx(&window);
        out = new QTextEdit(&window);
        outButton = new TSpeedButtonEx(&window);
        // Every message box is answered with OK and remembered.
        SetModalSeam([this](QDialog& d) {
            if (auto* m = qobject_cast<QMessageBox*>(&d)) {
                messages << m->text();
                m->button(QMessageBox::Ok)->click();
            }
        });
    }
    void TearDown() override {
        SetModalSeam({});
        SetLocaleDecimalSeparator(QChar());
    }
    // Settings object for the unit freedom and scheme in force.
    void Settings(const QByteArray& systemIni) {
        folder.Write("System.ini", systemIni);
        TAppContext& ctx = folder.Context();
        ctx.BaseClass = std::make_unique<TBaseClass>();
        LoadLanguageFile(*ctx.BaseClass);
        if (ctx.DMComm) ctx.BaseClass->UnitManager = std::make_shared<TUnitManager>(*ctx.DMComm);
    }

    zelt::test::TTempProgramFolder folder;
    QWidget window;
    QComboBox* box = nullptr;
    TSpeedButtonEx* button = nullptr;
    QTextEdit* out = nullptr;
    TSpeedButtonEx* outButton = nullptr;
    QStringList messages;
};

TEST_F(UnitBindingTest, BindingShowsTheDefaultUnitItsPresetsAndDefault) {
    Settings("[System]\n");
    BindValueField(*um, 113, box, button);
    EXPECT_EQ(button->text(), "kg");
    EXPECT_EQ(button->Value()->ItemIndex, 0);
    EXPECT_EQ(button->Value()->DefaultItemIndex, 0);
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(button->Value()->ItemNums, (QStringList{"1", "2"}));
    EXPECT_EQ(box->currentText(), "1");
    EXPECT_DOUBLE_EQ(button->Value()->CurNum, 1);
    EXPECT_EQ(UnitButtonOf(box), button);
    // A field bound to nothing has no unit, whatever number its design gave it: a tag that
    // happens to count to a unit button among the window's controls is no binding.
    auto* words = new QComboBox(&window);
    SetControlTag(words, int(window.findChildren<QObject*>().indexOf(outButton)));
    EXPECT_EQ(UnitButtonOf(words), nullptr);
}

TEST_F(UnitBindingTest, TheUnitButtonCyclesOnlyWhileUnitsAreFree) {
    Settings("[System]\nUnitFreedom=1\n");
    BindValueField(*um, 113, box, button);
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
        NextUnit(button);
        seen << button->text() + "=" + box->currentText();
    }
    EXPECT_EQ(seen, (QStringList{"g=1000", "t=0.0010", "kg=1.00", "g=1000"}));
    EXPECT_DOUBLE_EQ(button->Value()->CurNum, 1);  // the value itself never changes

    Settings("[System]\nUnitFreedom=0\n");
    const QString before = button->text();
    NextUnit(button);
    EXPECT_EQ(button->text(), before);
}

TEST_F(UnitBindingTest, SchemesChooseTheStartingUnit) {
    Settings("[System]\nDefaultSchemeID=2\n");
    BindValueField(*um, 113, box, button);
    EXPECT_EQ(button->text(), "t");
    EXPECT_EQ(box->currentText(), "0.001");
    EXPECT_DOUBLE_EQ(button->Value()->CurNum, 1);  // 0.001 t held in kg

    // Scheme 2 has no row for the pressure item: index 0, not the default unit.
    TSpeedButtonEx pressure(&window);
    QComboBox pressureBox(&window);
    BindValueField(*um, 111, &pressureBox, &pressure);
    EXPECT_EQ(pressure.Value()->ItemIndex, 0);
    EXPECT_EQ(pressure.Value()->DefaultItemIndex, 1);
    EXPECT_DOUBLE_EQ(pressure.Value()->CurNum, 0.4);  // 400 kPa held in MPa
}

TEST_F(UnitBindingTest, TypedValuesReachCurNum) {
    Settings("[System]\n");
    BindValueField(*um, 113, box, button);
    NextUnit(button);  // grams
    box->setEditText("500");
    ReadFieldValue(box);
    EXPECT_DOUBLE_EQ(button->Value()->CurNum, 0.5);
    box->setEditText("-");
    ReadFieldValue(box);
    EXPECT_DOUBLE_EQ(button->Value()->CurNum, 0);
    EXPECT_TRUE(messages.isEmpty());
    // A text that is no number counts as 0 while it is typed; leaving the field tells it, once.
    box->setEditText("1,5");
    ReadFieldValue(box);
    EXPECT_DOUBLE_EQ(button->Value()->CurNum, 0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(CheckFieldRange(box));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("1,5"));
}

TEST_F(UnitBindingTest, RangeCheckRoundsOrRefusesKeepingTheText) {
    Settings("[System]\n");
    BindValueField(*um, 113, box, button);  // kg: [0, 1000), 2 decimals
    box->setEditText("2.345");
    EXPECT_TRUE(CheckFieldRange(box));
    EXPECT_EQ(box->currentText(), "2.35");
    box->setEditText("1000");
    EXPECT_FALSE(CheckFieldRange(box));
    EXPECT_EQ(box->currentText(), "1000");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("[0~1000)kg")) << messages[0].toStdString();
}

TEST_F(UnitBindingTest, ResultsShowInTheChosenUnit) {
    Settings("[System]\n");
    BindOutputField(*um, 114, out, outButton);
    EXPECT_EQ(outButton->text(), "kPa");
    SetValue(outButton, 80.456);
    EXPECT_EQ(out->toPlainText(), "80.5");
    NextUnit(outButton);
    EXPECT_EQ(outButton->text(), "MPa");
    EXPECT_EQ(out->toPlainText(), "0.080");
    SetValue(outButton, 80.456);
    EXPECT_EQ(out->toPlainText(), "0.080");
}

TEST_F(UnitBindingTest, SetInputEnabledGreysClearsAndRestores) {
    Settings("[System]\n");
    BindValueField(*um, 111, box, button);
    SetInputEnabled(box, false, &window, true);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(box->currentText(), "");
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(212, 208, 200));
    SetInputEnabled(box, true, &window, false);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(box->currentText(), "0.4");  // the default of the unit on the button

    QComboBox plain(&window);
    plain.addItems({"a", "b"});
    SetInputEnabled(&plain, false, &window, true);
    EXPECT_EQ(plain.currentIndex(), -1);
    SetInputEnabled(&plain, true, &window, false);
    EXPECT_EQ(plain.currentIndex(), 0);
}

}  // namespace
