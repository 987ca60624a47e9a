// The working window's frame and circuit page, driven as a user drives them.

#include "WizardFixture.h"

#include "app/UNumberFormat.h"
#include "selection/UWizardTables.h"
#include "wizard/UPageCircuit.h"
#include "wizard/UStepIndicator.h"

#include "shell/UApplyTexts.h"
#include "shell/UUnitBinding.h"
#include "units/UUnitManager.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>

using namespace zelt;

namespace {

class WorkingWindow : public test::WizardFixture {};

TEST_F(WorkingWindow, NewOpensTheWorkingWindowInEitherMode) {
    ASSERT_TRUE(New(otSelect));
    EXPECT_EQ(shell->nbMainShell->currentWidget(), shell->WorkPage);
    EXPECT_EQ(shell->Selection(), W.data());
    EXPECT_EQ(W->CurrentPage(), pgCircuit);
    EXPECT_TRUE(W->Nbsetup->isVisibleTo(W));
    EXPECT_EQ(W->Nbsetup->currentIndex(), 0);
    EXPECT_EQ(W->Nbsetup->HighlightedStep(), 0);
    EXPECT_FALSE(Get("panCalc")->isVisibleTo(W));
    EXPECT_TRUE(Get("Cbyingdashijian")->isVisibleTo(W));
    EXPECT_EQ(W->LblTitle->text(), Lan("LblTitle1.Caption"));
    EXPECT_EQ(Ctx().BaseClass->HelpTopic, "9-2-1.htm");
    EXPECT_TRUE(shell->labMainTitle->text().endsWith("-" + shell->LblSelect->text()));
    EXPECT_EQ(Ctx().CalcInput.CircuitNum, "1");
    EXPECT_EQ(Ctx().CalcInput.System_Cat, 1);
    EXPECT_EQ(Picture("ImgHuilu"), "00");
    EXPECT_EQ(Picture("ImgCircuitPhoto"), "C_0");
    // The texts of the language file, the design's start values.
    EXPECT_EQ(Get<QAbstractButton>("SkbNext_huilu")->text(), "&" + Lan("SkbNext_huilu.Caption"));
    EXPECT_EQ(Get<QComboBox>("CbAnquanlv")->currentText(), "4");
    EXPECT_EQ(Get<QComboBox>("Cbgongjianxielouliang_calc")->currentText(),
              QString("0") + LocaleDecimalSeparator() + "1");

    // A second New replaces the window; calculation mode shows the devices instead.
    QPointer<TFrmActuatorSelection> first = W;
    ASSERT_TRUE(New(otCalc));
    QApplication::processEvents();
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(W->Nbsetup->isVisibleTo(W));
    EXPECT_TRUE(Get("panCalc")->isVisibleTo(W));
    EXPECT_FALSE(Get("Cbyingdashijian")->isVisibleTo(W));
    EXPECT_FALSE(Get("CbAnquanlv")->isVisibleTo(W));
    EXPECT_TRUE(Get("Cbgongjianzhiliang")->isVisibleTo(W));
    EXPECT_EQ(Ctx().BaseClass->HelpTopic, "10-2-1.htm");
    EXPECT_EQ(HintOf(Get("SkbNext_huilu")), Lan("SkbNext_huilu2.Hint"));

    // Cancel goes back to the start page, which presses the mode's button again.
    Click("SkbCancel_huilu");
    EXPECT_EQ(shell->nbMainShell->currentWidget(), shell->MainPage);
    EXPECT_EQ(shell->labMainTitle->text(), shell->TitleBase);
    EXPECT_TRUE(shell->skbActuatorCalc->DownIn());
    EXPECT_EQ(Ctx().BaseClass->HelpTopic, "4.htm");
}

// The working window reaches the main window only through what it tells: its build's progress,
// the hint of a control under the pointer, and Cancel.
TEST_F(WorkingWindow, TellsTheMainWindowWhatHappened) {
    ASSERT_TRUE(New(otCalc));
    // The window reports its build up to 90; New started the gauge at 10.
    EXPECT_EQ(shell->Gue1->value(), 90);

    QSignalSpy hints(W.data(), &TFrmActuatorSelection::HintRequested);
    QSignalSpy closed(W.data(), &TFrmActuatorSelection::Closed);
    QWidget* device = Get("BtnGongyingVAsel");
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), device->mapToGlobal(QPointF(2, 2)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(device, &move);
    ASSERT_EQ(hints.count(), 1);
    EXPECT_EQ(hints.at(0).at(0).value<QWidget*>(), device);
    // Resting on the same part again tells nothing new.
    QApplication::sendEvent(device, &move);
    EXPECT_EQ(hints.count(), 1);
    EXPECT_EQ(closed.count(), 0);

    Click("SkbCancel_huilu");
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(shell->nbMainShell->currentWidget(), shell->MainPage);

    // A window the main window does not host tells the same, and nothing else moves.
    shell->ReleaseSelection();
    TFrmActuatorSelection alone(nullptr, [](int) {});
    QSignalSpy aloneClosed(&alone, &TFrmActuatorSelection::Closed);
    shell->nbMainShell->setCurrentWidget(shell->WorkPage);
    alone.CancelClick();
    EXPECT_EQ(aloneClosed.count(), 1);
    EXPECT_EQ(shell->nbMainShell->currentWidget(), shell->WorkPage);
    shell->nbMainShell->setCurrentWidget(shell->MainPage);
}

// Each circuit row and option: code, system kind, diagram, options page, indicator layout and
// the devices the calculation mode enables.
TEST_F(WorkingWindow, EveryCircuitChoiceShowsItsCodeDiagramAndDevices) {
    struct Case {
        int row;
        const char* radio;  // clicked after the row, may be empty
        const char* code;
        int systemCat;
        const char* picture;
        const char* enabledButtons;  // "…" buttons enabled, by device kind 1..7
    } cases[] = {
        {0, "", "1", 1, "00", "1110000"},
        {0, "Rbpohuai_bushiyoug1", "2", 1, "01", "1110000"},
        {1, "Rbpohuai_shiyoug1", "3", 2, "1000", "1111011"},  // row 1 starts as circuit 1
        {1, "Rbjeliu_bushiyoug1", "4", 2, "1001", "1111010"},
        {1, "Rbhuilu2_2", "4b", 2, "1011", "1111100"},
        {1, "Rbjeliu_shiyoug1", "3b", 2, "1010", "1111101"},
        {1, "Rbhuilu2_3", "9", 2, "1020", "1110101"},
        {1, "Rbjeliu_bushiyoug1", "9b", 2, "1021", "1110100"},
        {1, "Rbpohuai_bushiyoug2", "5", 2, "11", "1111000"},
        {2, "", "6", 3, "2", "1110000"},
        {3, "", "7", 4, "300", "1100111"},
        {3, "Rbjeliu_bushiyoug2", "8", 4, "301", "1100110"},
        {3, "Rbhuilu4_2", "8b", 4, "311", "1100100"},
        {3, "Rbjeliu_shiyoug2", "7b", 4, "310", "1100101"},
    };
    for (TOperateType mode : {otSelect, otCalc}) {
        ASSERT_TRUE(New(mode));
        auto* page = static_cast<TPageCircuit*>(W->Circuit);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.code) + (mode == otSelect ? " select" : " calc"));
            Row("Sghuilu", c.row);
            if (*c.radio) Click(c.radio);
            EXPECT_EQ(Ctx().CalcInput.CircuitNum, c.code);
            EXPECT_EQ(Ctx().CalcInput.System_Cat, c.systemCat);
            EXPECT_EQ(Picture("ImgHuilu"), c.picture);
            EXPECT_EQ(Get<QStackedWidget>("Notebook2")->currentIndex(), c.row);
            EXPECT_EQ(W->Nbsetup->currentIndex(), c.row);
            EXPECT_EQ(W->Nbsetup->HighlightedStep(), 0);
            EXPECT_EQ(Picture("ImgCircuitPhoto"), QString("C_%1").arg(c.row));
            QString enabled;
            for (int kind = 1; kind <= 7; ++kind)
                enabled += page->DeviceButton(kind)->isEnabled() ? '1' : '0';
            EXPECT_EQ(enabled, c.enabledButtons);
            const bool pressures = c.systemCat >= 3;
            EXPECT_EQ(Get("CbGongYingYaLi")->isEnabled(), pressures);
            EXPECT_EQ(Get("BtnZhenKongPengYaLi")->isEnabled(), pressures);
        }
    }
}

TEST_F(WorkingWindow, BreakValveNotUsedHidesTheOtherChoices) {
    ASSERT_TRUE(New(otSelect));
    Row("Sghuilu", 1);
    Click("Rbpohuai_bushiyoug2");
    EXPECT_FALSE(Get("GbHuilu2")->isVisibleTo(W));
    EXPECT_FALSE(Get("GbJieliu1")->isVisibleTo(W));
    Click("Rbhuilu2_3");  // hidden choices do not count
    EXPECT_EQ(Ctx().CalcInput.CircuitNum, "5");
    Click("Rbpohuai_shiyoug2");
    EXPECT_TRUE(Get("GbHuilu2")->isVisibleTo(W));
    EXPECT_EQ(Ctx().CalcInput.CircuitNum, "9");
    // The circuit group boxes carry the circuit label's caption.
    EXPECT_EQ(Get<QGroupBox>("GbHuilu2")->title(), Lan("Lblhuilu.Caption"));
    EXPECT_EQ(Get<QGroupBox>("GbHuilu4")->title(), Lan("Lblhuilu.Caption"));
}

TEST_F(WorkingWindow, CircuitChangesForgetTheEjectorAndValvesButKeepPadAndTube) {
    ASSERT_TRUE(New(otCalc));
    CalcInput& in = Ctx().CalcInput;
    in.PT_ID = "3";
    in.Tube_ID = "5";
    in.EJ_ID = "7";
    in.SwitchingValve_ID = "9";
    Get<QLineEdit>("EdtPTsel")->setText("pad");
    Get<QLineEdit>("EdtEJsel")->setText("ejector");
    Click("Rbpohuai_bushiyoug1");
    EXPECT_EQ(in.PT_ID, "3");
    EXPECT_EQ(in.Tube_ID, "5");
    EXPECT_EQ(in.EJ_ID, "");
    EXPECT_EQ(in.SwitchingValve_ID, "");
    EXPECT_EQ(Get<QLineEdit>("EdtPTsel")->text(), "pad");
    EXPECT_EQ(Get<QLineEdit>("EdtEJsel")->text(), "");
    // The tube by volume forgets the tube and swaps the enabled fields.
    Click("rbTubeRongji_calc");
    EXPECT_EQ(in.Tube_ID, "");
    EXPECT_FALSE(Get("BtnTubesel")->isEnabled());
    EXPECT_TRUE(Get("CbTubeRongji_calc")->isEnabled());
    EXPECT_FALSE(Get("CbTubeLength_calc")->isEnabled());
    Click("RbTubeLen_calc");
    EXPECT_TRUE(Get("BtnTubesel")->isEnabled());
    EXPECT_FALSE(Get("CbTubeYinSu_calc")->isEnabled());
}

TEST_F(WorkingWindow, HoveringADeviceShowsItsPartOfTheDiagram) {
    ASSERT_TRUE(New(otCalc));
    Row("Sghuilu", 1);  // circuit "3", diagram "1000"
    auto hover = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    hover(Get("BtnTubesel"));
    EXPECT_EQ(Picture("ImgHuilu"), "1000_TU");
    hover(Get("BtnGongyingVAsel"));
    EXPECT_EQ(Picture("ImgHuilu"), "1000_V1");
    EXPECT_EQ(shell->labHint->text(), HintOf(Get("BtnGongyingVAsel")));
    hover(Get("rbTubeRongji_calc"));
    EXPECT_EQ(Picture("ImgHuilu"), "1000_TU");
    hover(Get("Cbgongjianzhiliang"));
    EXPECT_EQ(Picture("ImgHuilu"), "1000");
}

TEST_F(WorkingWindow, AttitudeSetsTheSafetyFactorAndKeysAreFiltered) {
    ASSERT_TRUE(New(otSelect));
    Type("CbAnquanlv", "5");
    Get<QComboBox>("CbAnZhuangZiShi")->setCurrentIndex(1);
    EXPECT_EQ(Get<QComboBox>("CbAnquanlv")->currentText(), "8");
    EXPECT_DOUBLE_EQ(W->Conditions["BtnAnquanlv"].CurNum, 8);
    Get<QComboBox>("CbAnZhuangZiShi")->setCurrentIndex(0);
    EXPECT_EQ(Get<QComboBox>("CbAnquanlv")->currentText(), "4");

    // A typed text reaches CurNum; "-" inside the vacuum pump pressure is refused.
    Row("Sghuilu", 3);
    QLineEdit* edit = Get<QComboBox>("CbZhenKongPengYaLi")->lineEdit();
    edit->setText("70");
    edit->setCursorPosition(1);
    QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, "-");
    QApplication::sendEvent(edit, &minus);
    EXPECT_EQ(edit->text(), "70");
    edit->setCursorPosition(0);
    QApplication::sendEvent(edit, &minus);
    EXPECT_EQ(edit->text(), "-70");
    EXPECT_DOUBLE_EQ(W->Conditions["BtnZhenKongPengYaLi"].CurNum, -70);
}

TEST_F(WorkingWindow, UnitChoicesAreRememberedOnlyWhileUnitsAreFree) {
    Settings("UnitFreedom=1");
    ASSERT_TRUE(New(otSelect));
    TSpeedButtonEx* mass = Get<TSpeedButtonEx>("Btngongjianzhiliang");
    const QString first = mass->text();
    mass->click();  // the next unit
    ASSERT_NE(mass->text(), first);
    const QString chosen = mass->text();
    Click("SkbCancel_huilu");
    ASSERT_TRUE(QFile::exists(folder.File("Unit.ini")));
    ASSERT_TRUE(New(otSelect));
    EXPECT_EQ(Get<TSpeedButtonEx>("Btngongjianzhiliang")->text(), chosen);
    // The other mode has its own section.
    ASSERT_TRUE(New(otCalc));
    EXPECT_EQ(Get<TSpeedButtonEx>("Btngongjianzhiliang")->text(), first);

    // With units fixed the file is neither read nor written.
    Ctx().BaseClass->UnitFreedom = false;
    QFile::remove(folder.File("Unit.ini"));
    ASSERT_TRUE(New(otSelect));
    Click("SkbCancel_huilu");
    EXPECT_FALSE(QFile::exists(folder.File("Unit.ini")));
}

}  // namespace

namespace {

// The settings dialog may reload the parameters while a working window is open: its fields
// take the new ones and go on working.
TEST_F(WorkingWindow, ReloadedParametersReachTheOpenWindow) {
    ASSERT_TRUE(New(otSelect));
    TUnitManager& units = *Ctx().BaseClass->UnitManager;
    units.ReloadParameters();
    W->ParametersReloaded();
    TSpeedButtonEx* mass = Get<TSpeedButtonEx>("Btngongjianzhiliang");
    EXPECT_EQ(mass->Value()->Para, units.FindParameter(113));
    Type("Cbgongjianzhiliang", "2");
    EXPECT_DOUBLE_EQ(mass->Value()->CurNum, 2);
    mass->click();
    EXPECT_FALSE(Get<QComboBox>("Cbgongjianzhiliang")->currentText().isEmpty());
}

}  // namespace

// Every page of the window, in either mode and every language, fits the smallest screen the
// program is made for: nothing is cut off, no scroll bar appears.
class WindowInLanguage : public test::WizardFixture,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(WindowInLanguage, FitsTheSmallestScreen) {
    Settings(QStringLiteral("DefaultLanguage=") + QLatin1String(GetParam()));
    for (TOperateType mode : {otSelect, otCalc}) {
        ASSERT_TRUE(New(mode));
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        EXPECT_EQ(shell->scbMain->horizontalScrollBar()->maximum(), 0) << int(mode);
        EXPECT_EQ(shell->scbMain->verticalScrollBar()->maximum(), 0) << int(mode);
        EXPECT_LE(W->minimumSizeHint().width(), shell->scbMain->viewport()->width()) << int(mode);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowInLanguage,
                         ::testing::Values("English", "Japanese", "German", "French", "Italian",
                                           "Spanish", "Portuguese", "Russian", "Chinese",
                                           "Korean"));
