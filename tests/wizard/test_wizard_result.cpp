// The result page: reached by a selection and by a calculation through the picker, with the
// figures of the calculation engine run on its own, recalculation and the switch of mode.

#include "WizardFixture.h"

#include "app/UIniFile.h"
#include "app/UNumberFormat.h"
#include "catalogue/UCalcCatalogueDB.h"
#include "catalogue/UDMComm.h"
#include "report/core/UReportLayout.h"
#include "results/UResultChart.h"
#include "selection/UWizardTables.h"
#include "shell/UApplyTexts.h"
#include "support/CliRun.h"
#include "wizard/UFrmModelSel.h"
#include "wizard/UPageResult.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <functional>

using namespace zelt;

namespace {

class ResultPage : public test::WizardFixture {
protected:
    double Shown(const char* edit) {
        return ParseNumber(Get<QTextEdit>(edit)->toPlainText()).value_or(-12345);
    }
    // The engine on the same input, as the command-line calculator runs it.
    CalcOutput Engine() {
        CalcInput in = Ctx().CalcInput;
        in.UseVacuum = -1;
        CalcOutput out;
        CalcChart chart;
        CalcTrace trace;
        TCalcCatalogueDB catalogue(*Ctx().DMComm);
        CalcRun run(in, out, catalogue, trace);
        EXPECT_EQ(CalcVacuumSystem(run, chart, false, true), CalcCodeOK);
        return out;
    }
};

TEST_F(ResultPage, EachCircuitRowShowsTheEnginesFigures) {
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(New(otSelect));
        Row("Sghuilu", row);
        RunToResult();
        ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
        const CalcOutput out = Engine();
        EXPECT_NEAR(Shown("Edtzuidazhenkongyali_out"), -out.MaxVacuum, 0.06);
        EXPECT_NEAR(Shown("Edtxizhuoyingdashijian_out"), out.ResponseTime, 0.0006);
        EXPECT_NEAR(Shown("Edtanquanlv_out"), out.SafetyFactor, 0.006);
        if (row < 2)
            EXPECT_NEAR(Shown("Edtkongqixiaofeiliang_out"), out.AirConsumption, 0.06);
        else
            EXPECT_NEAR(Shown("Edtbiyaozhenkongbengliuliang_out"), out.RequiredPumpFlow, 0.06);
        EXPECT_EQ(Get("Edtkongqixiaofeiliang_out")->isVisibleTo(W), row < 2);
        EXPECT_FALSE(Get<QLineEdit>("EdtSelectPT")->text().isEmpty());
        EXPECT_EQ(Get<QLineEdit>("EdtSelectET")->text().isEmpty(), row == 3);
        EXPECT_EQ(Ctx().BaseClass->HelpTopic, "9-2-7.htm");
        EXPECT_TRUE(Get("SkbSave_Result")->isEnabled());
        EXPECT_GT(Get<TResultChart>("Chart")->DrawnPoints(SeriesFullCurve), 10);
        EXPECT_FALSE(Get("EdtCaclResultMsg")->isVisibleTo(W));  // no advice on a first result
        messages.clear();
    }
}

TEST_F(ResultPage, RecalculationAtAUseVacuumAndBack) {
    ASSERT_TRUE(New(otSelect));
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult);
    const double first = Shown("Edtxizhuoyingdashijian_out");
    const auto bottom = Ctx().CalcChart.BottomAxis;
    Type("CBzhenkongyl_out", "-40");
    // A changed use vacuum empties the results and stops saving until recalculated.
    EXPECT_TRUE(Get<QTextEdit>("Edtxizhuoyingdashijian_out")->toPlainText().isEmpty());
    EXPECT_FALSE(Get("SkbSave_Result")->isEnabled());
    EXPECT_TRUE(Get("Btnzaijisuan")->isEnabled());
    Click("Btnzaijisuan");
    EXPECT_LT(Shown("Edtxizhuoyingdashijian_out"), first);
    EXPECT_TRUE(Get("SkbSave_Result")->isEnabled());
    EXPECT_EQ(HintOf(Get("Lblanquanlv_out")), Lan("Lblanquanlv_out2.Hint"));
    EXPECT_EQ(Ctx().CalcChart.BottomAxis.Maximum, bottom.Maximum);  // the axes stay
    EXPECT_TRUE(Get("EdtCaclResultMsg")->isVisibleTo(W) ||
                Get<QTextEdit>("EdtCaclResultMsg")->toPlainText().isEmpty());
    Click("BtnqichuResult");
    EXPECT_DOUBLE_EQ(Shown("Edtxizhuoyingdashijian_out"), first);
    EXPECT_TRUE(Get<QComboBox>("CBzhenkongyl_out")->currentText().isEmpty());
    EXPECT_FALSE(Get("Btnzaijisuan")->isEnabled());
    EXPECT_FALSE(Get("EdtCaclResultMsg")->isVisibleTo(W));
}

// The repaints of the main window that a click brings about, until three passes of the event
// loop bring no more.
int RepaintsOf(const std::function<void()>& click) {
    struct TCounter : QObject {
        int Count = 0;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::UpdateRequest && watched->isWidgetType() &&
                static_cast<QWidget*>(watched)->isWindow())
                ++Count;
            return false;
        }
    } counter;
    qApp->installEventFilter(&counter);
    click();
    for (int quiet = 0; quiet < 3;) {
        const int before = counter.Count;
        QApplication::processEvents();
        quiet = counter.Count == before ? quiet + 1 : 0;
    }
    qApp->removeEventFilter(&counter);
    return counter.Count;
}

// The result page is painted once per click, and as it ends up: its layouts settled, its
// buttons enabled and its chart laid out. Shown a second time, the page's controls asked for a
// repaint of their own after the window was painted, and the buttons were enabled after it.
TEST_F(ResultPage, NextAndRecalculatePaintTheWindowOnce) {
    ASSERT_TRUE(New(otSelect));
    Row("Sghuilu", 1);  // a circuit with valves
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult);
    Click("SkbReturn_Result");
    const char* next[] = {"SkbNext_huilu", "SkbNext_PT", "SkbNext_Tube", "SkbNext_EJ"};
    for (int guard = 0; guard < 4 && W->CurrentPage() < pgVa; ++guard)
        Click(next[W->CurrentPage()]);
    ASSERT_EQ(W->CurrentPage(), pgVa);
    EXPECT_EQ(RepaintsOf([this] { Get<QAbstractButton>("SkbNext_VA")->click(); }), 1);
    ASSERT_EQ(W->CurrentPage(), pgResult);
    EXPECT_TRUE(Get("SkbSave_Result")->isEnabled());
    EXPECT_TRUE(Get("SkbPrint_Result")->isEnabled());
    Type("CBzhenkongyl_out", "-40");
    QApplication::processEvents();
    EXPECT_EQ(RepaintsOf([this] { Get<QAbstractButton>("Btnzaijisuan")->click(); }), 1);
    EXPECT_TRUE(Get("SkbSave_Result")->isEnabled());
}

TEST_F(ResultPage, LeavingTheUseVacuumForSaveKeepsTheRecalculatedResult) {
    ASSERT_TRUE(New(otSelect));
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult);
    shell->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell));
    auto* box = Get<QComboBox>("CBzhenkongyl_out");
    const QString first = Get<QTextEdit>("Edtxizhuoyingdashijian_out")->toPlainText();
    // Passing through the empty box is no edit: it stays empty, the result stays.
    box->setFocus();
    Get("SkbSave_Result")->setFocus();
    EXPECT_TRUE(box->currentText().isEmpty());
    EXPECT_EQ(Get<QTextEdit>("Edtxizhuoyingdashijian_out")->toPlainText(), first);
    EXPECT_TRUE(Get("SkbSave_Result")->isEnabled());
    box->setFocus();
    QTest::keyClicks(box, "-60");
    Click("Btnzaijisuan");  // a click leaves the focus in the box
    const QString atSixty = Get<QTextEdit>("Edtxizhuoyingdashijian_out")->toPlainText();
    ASSERT_FALSE(atSixty.isEmpty());
    EXPECT_EQ(box->currentText(), "-60.0");  // the value as the box shows it when left

    // Save with the mouse: the box loses the focus on the way, the click saves.
    QTemporaryDir out;
    AnswerFileDialogs();
    fileAnswer = out.filePath("job");
    QTest::mouseClick(Get("SkbSave_Result"), Qt::LeftButton);
    EXPECT_EQ(dialogs, QStringList{"SaveDialog"});
    EXPECT_TRUE(QFileInfo::exists(out.filePath("job.SEL")));
    EXPECT_EQ(Get<QTextEdit>("Edtxizhuoyingdashijian_out")->toPlainText(), atSixty);
    EXPECT_TRUE(Get("SkbSave_Result")->isEnabled());
    // Writing the same value anew is no edit either; a new value is.
    Type("CBzhenkongyl_out", "-60.00");
    EXPECT_EQ(Get<QTextEdit>("Edtxizhuoyingdashijian_out")->toPlainText(), atSixty);
    Type("CBzhenkongyl_out", "-50");
    EXPECT_TRUE(Get<QTextEdit>("Edtxizhuoyingdashijian_out")->toPlainText().isEmpty());
    EXPECT_FALSE(Get("SkbSave_Result")->isEnabled());

    // Out of its range the recalculation refuses, whatever has the focus.
    messages.clear();
    Type("CBzhenkongyl_out", "-150");
    Click("Btnzaijisuan");
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(Get<QTextEdit>("Edtxizhuoyingdashijian_out")->toPlainText().isEmpty());
}

TEST_F(ResultPage, AnUnsavedResultIsOnlyGivenUpWhenTheUserSaysSo) {
    ASSERT_TRUE(New(otSelect));
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult);
    const QString notSaved = Message("MSGRESULTNOTSAVED");
    ASSERT_FALSE(notSaved.isEmpty());

    // Cancel, on the result page or after going back: No keeps the job.
    answer = QMessageBox::No;
    Click("SkbCancel_Result");
    EXPECT_EQ(messages, QStringList{notSaved});
    ASSERT_TRUE(W);
    EXPECT_EQ(shell->nbMainShell->currentWidget(), shell->WorkPage);
    Click("SkbReturn_Result");
    messages.clear();
    Click("SkbCancel_huilu");
    EXPECT_EQ(messages, QStringList{notSaved});
    EXPECT_EQ(shell->nbMainShell->currentWidget(), shell->WorkPage);
    // Ending the program asks the same instead of the usual question.
    messages.clear();
    EXPECT_FALSE(shell->close());
    EXPECT_EQ(messages, QStringList{notSaved});

    // Saved, nothing is asked; nor for a record just opened, until it is recalculated.
    RunToResult();
    QTemporaryDir out;
    AnswerFileDialogs();
    fileAnswer = out.filePath("job");
    Click("SkbSave_Result");
    ASSERT_TRUE(QFileInfo::exists(out.filePath("job.SEL")));
    messages.clear();
    Click("SkbCancel_Result");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(shell->nbMainShell->currentWidget(), shell->MainPage);
    OpenFromHistory(out.filePath("job.SEL"));
    ASSERT_EQ(W->CurrentPage(), pgResult);
    EXPECT_FALSE(W->HasUnsavedResult());
    Click("BtnqichuResult");
    EXPECT_TRUE(W->HasUnsavedResult());
    answer = QMessageBox::Yes;
    messages.clear();
    Click("SkbCancel_Result");
    EXPECT_EQ(messages, QStringList{notSaved});
    EXPECT_EQ(shell->nbMainShell->currentWidget(), shell->MainPage);
}

TEST_F(ResultPage, RecordDialogsOpenWhereTheLastRecordWent) {
    ASSERT_TRUE(New(otSelect));
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult);
    QTemporaryDir out;
    QStringList opened;  // the folder of each file dialog, as it opened
    fileAnswer = out.filePath("job");
    onDialog = [&](QDialog& d) {
        auto* files = qobject_cast<QFileDialog*>(&d);
        if (!files) return d.reject();
        opened << files->directory().absolutePath();
        if (fileAnswer.isEmpty()) return d.reject();
        files->selectFile(fileAnswer);
        d.accept();
    };
    Click("SkbSave_Result");
    ASSERT_TRUE(QFileInfo::exists(out.filePath("job.SEL")));
    fileAnswer.clear();
    Click("SkbSave_Result");
    Click("SkbCancel_Result");
    shell->skbHistory->click();
    ASSERT_EQ(opened.size(), 3);
    EXPECT_NE(QDir(opened[0]), QDir(folder.Path()));  // the documents, not the program folder
    EXPECT_EQ(QDir(opened[1]), QDir(out.path()));
    EXPECT_EQ(QDir(opened[2]), QDir(out.path()));
    EXPECT_EQ(QDir(TMemIniFile(folder.File("Folders.ini")).ReadString("Folders", "Records", "")),
              QDir(out.path()));
}

TEST_F(ResultPage, PickerOkWithoutAChosenModelReturnsNothing) {
    ASSERT_TRUE(New(otCalc));
    bool accepted = true, stayed = false;
    onDialog = [&](QDialog& d) {
        auto* picker = qobject_cast<TFrmModelSel*>(&d);
        ASSERT_TRUE(picker);
        picker->show();
        QTableWidget* models = picker->sgModelNo;
        const int row = models->currentRow();
        ASSERT_GE(row, 0);
        // Ctrl+click takes the selection from the chosen row; the focus frame stays on it.
        const QRect cell = models->visualRect(models->model()->index(row, 0));
        QTest::mouseClick(models->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
        ASSERT_TRUE(models->selectionModel()->selectedRows().isEmpty());
        EXPECT_EQ(models->currentRow(), row);
        picker->findChild<QAbstractButton*>("btnOk")->click();
        stayed = picker->isVisible();
        accepted = picker->Accepted;
        picker->reject();
    };
    Click("BtnPTsel");
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(Ctx().CalcInput.PT_ID.empty());
    EXPECT_TRUE(Get<QLineEdit>("EdtPTsel")->text().isEmpty());
}

TEST_F(ResultPage, ACalculationThroughThePicker) {
    ASSERT_TRUE(New(otCalc));
    // Next without the devices named asks for them.
    Click("SkbNext_huilu");
    EXPECT_EQ(messages, QStringList{Message("MSGPLEASEINPUTMODELNO")});
    EXPECT_EQ(W->CurrentPage(), pgCircuit);
    PickFirst();
    for (const char* button : {"BtnPTsel", "BtnTubesel", "BtnEJsel"}) Click(button);
    EXPECT_EQ(dialogs.size(), 3);
    const CalcInput& in = Ctx().CalcInput;
    EXPECT_FALSE(in.PT_ID.empty());
    EXPECT_FALSE(in.Tube_ID.empty());
    EXPECT_FALSE(in.EJ_ID.empty());
    EXPECT_EQ(Get<QLineEdit>("EdtEJsel")->text().toStdString(), in.EJ_Name);
    messages.clear();
    Click("SkbNext_huilu");
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    const CalcOutput out = Engine();
    EXPECT_NEAR(Shown("Edtanquanlv_out"), out.SafetyFactor, 0.006);
    EXPECT_EQ(Get<QLineEdit>("EdtSelectET")->text().toStdString(), in.EJ_Name);
    EXPECT_EQ(Ctx().BaseClass->HelpTopic, "10-2-2.htm");
    EXPECT_FALSE(Get("SkbCacl_Result")->isVisibleTo(W));

    // A device the catalogue no longer has: a message, not a result of zeros.
    Click("SkbReturn_Result");
    Ctx().CalcInput.EJ_ID = "987654";
    messages.clear();
    Click("SkbNext_huilu");
    EXPECT_EQ(W->CurrentPage(), pgCircuit);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("987654")) << messages.first().toStdString();
}

TEST_F(ResultPage, SwitchingToCalculationCarriesTheDevicesOver) {
    ASSERT_TRUE(New(otSelect));
    Row("Sghuilu", 1);
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult);
    const QString pad = Get<QLineEdit>("EdtSelectPT")->text();
    const QString supply = Get<QLineEdit>("EdtSelectVAGongYing")->text();
    ASSERT_FALSE(supply.isEmpty());
    Click("SkbCacl_Result");  // answered Yes
    EXPECT_EQ(Ctx().OperateType, otCalc);
    EXPECT_EQ(W->CurrentPage(), pgCircuit);
    EXPECT_TRUE(Get("panCalc")->isVisibleTo(W));
    EXPECT_EQ(Get<QLineEdit>("EdtPTsel")->text(), pad);
    EXPECT_EQ(Get<QLineEdit>("EdtGongyingVAsel")->text(), supply);
    EXPECT_EQ(Get<QComboBox>("cbjieliuVAKaidu")->currentText(), "100");
    EXPECT_TRUE(shell->labMainTitle->text().endsWith(shell->LblCalculat->text()));
    // The calculation runs at once on the devices carried over.
    Click("SkbNext_huilu");
    EXPECT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
}

// German at 1024×768, the widest texts: the longest model name is shown whole, every label of
// the page's three grids ends before its field, and the chart's legend wraps instead of
// shortening its titles.
TEST_F(ResultPage, GermanFitsTheLongestModelLabelsAndLegend) {
    Settings("DefaultLanguage=German");
    ASSERT_TRUE(New(otSelect));
    shell->resize(1024, 768);
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    TSelectionList list;
    list.Model = {"ZPH-10F-FK-K10", "ZTU0318", "ZEC05S-SB", "ZVS-M5", "", "ZSC-01", "ZVS-M5"};
    list.Count = {"2", "1", "1", "1", "", "1", "1"};
    W->Result->ShowSelectionList(list);
    QApplication::processEvents();

    QLineEdit* pad = Get<QLineEdit>("EdtSelectPT");
    // Frame and margins of an edit take 8 pixels of its width.
    EXPECT_GE(pad->width(), pad->fontMetrics().horizontalAdvance(pad->text()) + 8) << pad->width();

    for (const char* name : {"resultLayout", "inputLayout", "deviceLayout"}) {
        auto* grid = W->Result->findChild<QGridLayout*>(name);
        ASSERT_TRUE(grid) << name;
        for (int row = 0; row < grid->rowCount(); ++row) {
            auto* label = grid->itemAtPosition(row, 0)
                              ? qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget())
                              : nullptr;
            QLayoutItem* next = grid->itemAtPosition(row, 1);
            if (!label || !next || !next->widget() || !next->widget()->isVisible() ||
                label->text().isEmpty())
                continue;
            const int textEnd = label->x() + label->contentsMargins().left() +
                                label->fontMetrics().horizontalAdvance(label->text());
            EXPECT_LE(textEnd + 4, next->widget()->x()) << label->text().toStdString();
        }
    }

    auto* chart = Get<TResultChart>("Chart");
    EXPECT_GT(chart->LegendRows(), 1);
    for (const TResultChart::TLegendEntry& e : chart->LegendEntries()) {
        EXPECT_EQ(e.Text, chart->SeriesTitle(e.Series));
        EXPECT_LE(e.Title.right(), chart->width());
    }
    EXPECT_EQ(chart->LegendEntries().size(), 4);
}

}  // namespace

namespace {

// The model the page shows, chosen with its real control: the keyboard on the drop-down list.
void ChooseModel(QComboBox* box, int index) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
    QApplication::processEvents();
}

// The physical model through the page's choice: its figures are zelt-calc's on the saved record,
// both models stand in two columns and the chart draws both curves, the report prints what the
// page shows, and the choice and the model's inputs go through Save and History.
TEST_F(ResultPage, ThePhysicalModelBesideTheCatalogueMethod) {
    QTemporaryDir dir;
    // A record with inputs of the physical model: a switch point and a check valve.
    QByteArray bytes = test::ReadFile(test::ExampleFile(QStringLiteral("ejector-circuit1.CAL")));
    bytes += "\r\nPhysical.SwitchVacuum=40\r\nPhysical.CheckValve=1\r\n";
    const QString given = dir.filePath(QStringLiteral("given.CAL"));
    ASSERT_TRUE(test::WriteFile(given, bytes));
    AnswerFileDialogs();
    OpenFromHistory(given);
    ASSERT_TRUE(W);
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    auto* box = Get<QComboBox>(QStringLiteral("CbResultModel"));
    auto* chart = Get<TResultChart>(QStringLiteral("Chart"));
    // The catalogue method by default: no physical column, no physical curve.
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_FALSE(Get(QStringLiteral("Edtxizhuoyingdashijian_phys"))->isVisibleTo(W));
    EXPECT_EQ(chart->DrawnPoints(kPhysicalAdsorptionSeries), 0);
    const double catalogueResponse = Shown("Edtxizhuoyingdashijian_out");

    // The physical model alone.
    ChooseModel(box, 1);
    ASSERT_EQ(box->currentIndex(), 1);
    EXPECT_FALSE(Get(QStringLiteral("Edtxizhuoyingdashijian_out"))->isVisibleTo(W));
    EXPECT_FALSE(Get(QStringLiteral("Edtanquanlv_out"))->isVisibleTo(W));
    EXPECT_TRUE(Get(QStringLiteral("Edtxizhuoyingdashijian_phys"))->isVisibleTo(W));
    EXPECT_TRUE(Get(QStringLiteral("EdtSwitchTime_phys"))->isVisibleTo(W));
    EXPECT_TRUE(Get(QStringLiteral("EdtHoldTime_phys"))->isVisibleTo(W));
    EXPECT_EQ(chart->DrawnPoints(SeriesAdsorption), 0);
    EXPECT_GT(chart->DrawnPoints(kPhysicalAdsorptionSeries), 10);
    EXPECT_GT(chart->DrawnPoints(kPhysicalReleaseSeries), 10);

    // Saved, its figures are those of zelt-calc --model physical on the record.
    fileAnswer = dir.filePath(QStringLiteral("saved.CAL"));
    Click(QStringLiteral("SkbSave_Result"));
    const QByteArray saved = test::ReadFile(fileAnswer);
    EXPECT_TRUE(saved.contains("\r\nPhysical.Model=physical\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\r\nPhysical.SwitchVacuum=40\r\n"));
    EXPECT_TRUE(saved.contains("\r\nPhysical.CheckValve=1\r\n"));
    const test::TCliRun calc = test::RunCli(QStringLiteral("zelt-calc"),
                                            {QStringLiteral("--keys"), QStringLiteral("--model"),
                                             QStringLiteral("physical"), fileAnswer});
    ASSERT_EQ(calc.exitCode, 0) << calc.err.toStdString();
    const struct {
        const char* Display;
        const char* Key;
        double Sign, Tolerance;
    } figures[] = {
        {"Edtzuidazhenkongyali_phys", "physical.max_vacuum", -1, 0.06},
        {"Edtxizhuoyingdashijian_phys", "physical.response_time", 1, 0.0006},
        {"Edtpohuaiyingdashijian_phys", "physical.break_time", 1, 0.0006},
        {"EdtSwitchTime_phys", "physical.switch_time", 1, 0.0006},
        {"EdtHoldTime_phys", "physical.hold_time", 1, 0.006},
    };
    for (const auto& f : figures) {
        SCOPED_TRACE(f.Key);
        const double cli = calc.Value(QLatin1String(f.Key)).toDouble();
        EXPECT_GT(cli, 0);
        EXPECT_NEAR(Shown(f.Display), f.Sign * cli, f.Tolerance);
    }
    EXPECT_LT(Shown("Edtxizhuoyingdashijian_phys"), catalogueResponse);

    // Both: two columns under their headings, two curves; the report prints both columns.
    ChooseModel(box, 2);
    EXPECT_TRUE(Get(QStringLiteral("LblCatalogueColumn"))->isVisibleTo(W));
    EXPECT_TRUE(Get(QStringLiteral("LblPhysicalColumn"))->isVisibleTo(W));
    EXPECT_DOUBLE_EQ(Shown("Edtxizhuoyingdashijian_out"), catalogueResponse);
    EXPECT_NEAR(Shown("Edtxizhuoyingdashijian_phys"),
                calc.Value(QStringLiteral("physical.response_time")).toDouble(), 0.0006);
    EXPECT_GT(chart->DrawnPoints(SeriesAdsorption), 10);
    EXPECT_GT(chart->DrawnPoints(kPhysicalAdsorptionSeries), 10);
    EXPECT_EQ(chart->LegendEntries().size(), 6);
    const TReportPage report = W->Result->ReportPage();
    EXPECT_TRUE(report.PhysicalColumn);
    EXPECT_EQ(report.Results[rrResponseTime].Value,
              Get<QTextEdit>(QStringLiteral("Edtxizhuoyingdashijian_out"))->toPlainText() +
                  QStringLiteral(" s"));
    EXPECT_EQ(report.PhysicalValues[rrResponseTime],
              Get<QTextEdit>(QStringLiteral("Edtxizhuoyingdashijian_phys"))->toPlainText() +
                  QStringLiteral(" s"));
    EXPECT_EQ(report.PhysicalRows.size(), 2u);
    EXPECT_TRUE(report.PhysicalInputs.contains(QStringLiteral(" 40 kPa")))
        << report.PhysicalInputs.toStdString();
    EXPECT_TRUE(report.Chart.ShowCatalogue && report.Chart.ShowPhysical);
    EXPECT_FALSE(report.Chart.Physical[0].empty());
    const std::vector<TReportItem> items = ReportLayout(report);
    EXPECT_TRUE(FindReportItem(items, QStringLiteral("Lblxizhuoyingdashijian_out_phys")));

    // Back to the catalogue method: the page as it always was.
    ChooseModel(box, 0);
    EXPECT_FALSE(Get(QStringLiteral("LblCatalogueColumn"))->isVisibleTo(W));
    EXPECT_EQ(chart->DrawnPoints(kPhysicalAdsorptionSeries), 0);
    EXPECT_FALSE(W->Result->ReportPage().PhysicalColumn);

    // The saved record reopens on the physical model with its inputs.
    W->Result->Unsaved = false;
    OpenFromHistory(fileAnswer);
    ASSERT_EQ(W->CurrentPage(), pgResult);
    EXPECT_EQ(Get<QComboBox>(QStringLiteral("CbResultModel"))->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(W->State.Physical.SwitchVacuum, 40);
    EXPECT_TRUE(W->State.Physical.CheckValve);
    EXPECT_NEAR(Shown("Edtxizhuoyingdashijian_phys"),
                calc.Value(QStringLiteral("physical.response_time")).toDouble(), 0.0006);
}

}  // namespace

namespace {

// The physical model's inputs on the page, typed as a user types them: a figure read when the
// field is left moves the physical figures at once and goes into the job; a key that makes no
// number is dropped; a figure out of range is told and the focus goes back; an empty pad volume
// is the catalogue's.
TEST_F(ResultPage, ThePhysicalModelsInputsTypedOnThePage) {
    ASSERT_TRUE(New(otSelect));
    shell->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell));
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    auto* box = Get<QComboBox>(QStringLiteral("CbResultModel"));
    EXPECT_FALSE(Get(QStringLiteral("GbPhysical"))->isVisibleTo(W));
    ChooseModel(box, 2);
    ASSERT_TRUE(Get(QStringLiteral("GbPhysical"))->isVisibleTo(W));
    EXPECT_FALSE(Get(QStringLiteral("ImgHuilu_Result"))->isVisibleTo(W));
    const double before = Shown("Edtxizhuoyingdashijian_phys");
    const double catalogue = Shown("Edtxizhuoyingdashijian_out");

    // Fittings of 20 cm³: a longer evacuation; the catalogue method's figure stays.
    auto* fittings = Get<QLineEdit>(QStringLiteral("EdtFittingVolume_phys"));
    fittings->setFocus();
    fittings->selectAll();
    QTest::keyClicks(fittings, QStringLiteral("2x0"));  // the x is no part of a number
    EXPECT_EQ(fittings->text(), QStringLiteral("20"));
    QTest::keyClick(fittings, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(W->State.Physical.FittingVolume, 20);
    EXPECT_GT(Shown("Edtxizhuoyingdashijian_phys"), before);
    EXPECT_DOUBLE_EQ(Shown("Edtxizhuoyingdashijian_out"), catalogue);
    EXPECT_TRUE(W->Result->Unsaved);

    // A switch point shows its row; a check valve its holding time.
    auto* point = Get<QLineEdit>(QStringLiteral("EdtSwitchVacuum_phys"));
    point->setFocus();
    point->selectAll();
    QTest::keyClicks(point, QStringLiteral("30"));
    QTest::keyClick(point, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(Get(QStringLiteral("EdtSwitchTime_phys"))->isVisibleTo(W));
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join('|').toStdString();  // Return is not Save
    EXPECT_GT(Shown("EdtSwitchTime_phys"), 0);
    EXPECT_LT(Shown("EdtSwitchTime_phys"), Shown("Edtxizhuoyingdashijian_phys"));
    Click(QStringLiteral("ChkCheckValve_phys"));
    EXPECT_TRUE(W->State.Physical.CheckValve);
    EXPECT_TRUE(Get(QStringLiteral("EdtHoldTime_phys"))->isVisibleTo(W));

    // Out of range: told, the figure kept as it was, the focus back with the text selected.
    auto* valve = Get<QLineEdit>(QStringLiteral("EdtValveOnTime_phys"));
    valve->setFocus();
    valve->selectAll();
    QTest::keyClicks(valve, QStringLiteral("5000"));
    messages.clear();
    QTest::keyClick(valve, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_DOUBLE_EQ(W->State.Physical.ValveOnTime, 0);
    EXPECT_TRUE(valve->hasFocus());
    EXPECT_EQ(valve->selectedText(), QStringLiteral("5000"));  // selected for typing over

    // An altitude sets the ambient pressure, which is then shown, not typed.
    auto* altitude = Get<QLineEdit>(QStringLiteral("EdtAltitude_phys"));
    altitude->setFocus();
    QTest::keyClicks(altitude, QStringLiteral("2000"));
    QTest::keyClick(altitude, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(W->State.Physical.Altitude);
    EXPECT_DOUBLE_EQ(*W->State.Physical.Altitude, 2000);
    EXPECT_FALSE(Get(QStringLiteral("EdtAmbient_phys"))->isEnabled());
    EXPECT_LT(-Shown("Edtzuidazhenkongyali_phys"), -Shown("Edtzuidazhenkongyali_out"));
}

}  // namespace
