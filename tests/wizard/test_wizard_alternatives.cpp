// The alternatives of the result page: every combination for the job in a table and a chart, as
// the exploration finds them; the filter, Cancel and Esc; a row picked with the keyboard, a
// double-click or the button becomes the window's result, which saves as zelt-calc computes it.

#include "WizardFixture.h"

#include "app/UCommon.h"
#include "app/UNumberFormat.h"
#include "catalogue/UDMComm.h"
#include "records/URecordFile.h"
#include "results/UFrmAlternatives.h"
#include "selection/UExplore.h"
#include "selection/USelectionJob.h"
#include "support/CliRun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace zelt;

namespace {

class Alternatives : public test::WizardFixture {
protected:
    // Opens the alternatives on the result page; `work` does what the user does while the
    // window is shown (the walk has ended when it starts, unless `wait` is false). File
    // dialogs choose `fileAnswer`.
    void Open(const std::function<void(TFrmAlternatives&)>& work, bool wait = true) {
        onDialog = [this, work, wait](QDialog& d) {
            auto* f = qobject_cast<TFrmAlternatives*>(&d);
            if (!f) {
                auto* files = qobject_cast<QFileDialog*>(&d);
                if (files && !fileAnswer.isNull()) {
                    files->selectFile(fileAnswer);
                    static_cast<QDialog*>(files)->accept();
                } else {
                    d.reject();
                }
                return;
            }
            QSignalSpy filled(f, &TFrmAlternatives::Filled);
            f->show();
            if (wait && filled.isEmpty()) {
                EXPECT_TRUE(filled.wait(30000));
            }
            QApplication::processEvents();
            work(*f);
            if (f->isVisible()) f->reject();
        };
        Click(QStringLiteral("BtnAlternatives"));
        AnswerFileDialogs();
    }
    // The record's job as zelt-select reads it, and the exploration of it.
    TExploreResult Explored(const QString& record, bool physical = false,
                            TExploreOptions options = {}) {
        QByteArray bytes;
        EXPECT_TRUE(ReadRecordBytes(record, bytes, nullptr));
        const std::optional<TRecord> r = TRecord::FromBytes(ConvertRecordSeparators(bytes, 1));
        EXPECT_TRUE(r);
        TSelectionJob job;
        EXPECT_TRUE(r && SelectionJobFromRecord(*r, job, nullptr));
        QString region;
        RegionColumnName(Ctx().AreaProduct, region);
        if (options.Threads == 0) options.Threads = 1;
        options.Physical = physical;
        return Explore(*Ctx().DMComm, job, region, options);
    }
    static QString Cell(TFrmAlternatives& f, int row, const QString& title) {
        const QAbstractItemModel* m = f.SgAlternatives->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString().startsWith(title))
                return m->index(row, c).data().toString();
        ADD_FAILURE() << "no column " << title.toStdString();
        return {};
    }
    QString Word(const char* item) const {
        return Ctx().BaseClass->Lan->GetItemText(QStringLiteral("FrmAlternatives"),
                                                 QLatin1String(item));
    }
    double Shown(const char* edit) {
        return ParseNumber(Get<QTextEdit>(edit)->toPlainText()).value_or(-12345);
    }
    // Saves the result through the page's Save, and runs zelt-calc on the file.
    test::TCliRun SaveAndCalculate(const QString& file) {
        fileAnswer = file;
        Click(QStringLiteral("SkbSave_Result"));
        EXPECT_TRUE(QFileInfo::exists(file)) << messages.join('|').toStdString();
        return test::RunCli(QStringLiteral("zelt-calc"), {QStringLiteral("--keys"), file});
    }
    // The result page against zelt-calc on its saved record, and the row it came from.
    void ExpectResultOf(const TExploreRow& row, const test::TCliRun& calc) {
        ASSERT_EQ(calc.exitCode, 0) << calc.err.toStdString();
        EXPECT_EQ(Get<QLineEdit>(QStringLiteral("EdtSelectPT"))->text(), row.Devices[srPad].Name);
        EXPECT_EQ(Get<QLineEdit>(QStringLiteral("EdtSelectTube"))->text(),
                  row.Devices[srTube].Name);
        EXPECT_EQ(Get<QLineEdit>(QStringLiteral("EdtSelectET"))->text(),
                  row.Devices[srEjector].Name);
        EXPECT_NEAR(Shown("Edtxizhuoyingdashijian_out"), row.Output.ResponseTime, 0.0006);
        EXPECT_NEAR(Shown("Edtxizhuoyingdashijian_out"),
                    calc.Value(QStringLiteral("xizhuoyingdashijian")).toDouble(), 0.0006);
        EXPECT_NEAR(Shown("Edtanquanlv_out"), calc.Value(QStringLiteral("anquanlv")).toDouble(),
                    0.006);
        EXPECT_NEAR(Shown("Edtzuidazhenkongyali_out"),
                    -calc.Value(QStringLiteral("zuidazhenkongyali")).toDouble(), 0.06);
        EXPECT_NEAR(calc.Value(QStringLiteral("anquanlv")).toDouble(), row.Output.SafetyFactor,
                    1e-9);
    }

    QTemporaryDir dir;
};

// The table is the exploration's, row for row; the filter keeps the rows that meet the job; the
// chart and the table select each other; Return takes the row chosen, which the result page
// shows and saves as zelt-calc computes it.
TEST_F(Alternatives, TheEjectorJobsTableIsTheExplorationsAndReturnTakesARow) {
    // The job as the program saved it before the dynamic cases had their own S (a stored 0: the
    // job's own safety factor), so that the weaker choices miss the job.
    QByteArray bytes = test::ReadFile(test::ExampleFile("ejector-valves-circuit3.SEL"));
    const qsizetype at = bytes.indexOf("\nLoadCase.SafetyFactor=") + 1;
    ASSERT_GT(at, 0);
    bytes.replace(at, bytes.indexOf('\r', at) - at, "LoadCase.SafetyFactor=0");
    const QString record = dir.filePath(QStringLiteral("circuit3.SEL"));
    ASSERT_TRUE(test::WriteFile(record, bytes));
    AnswerFileDialogs();
    OpenFromHistory(record);
    ASSERT_TRUE(W);
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    ASSERT_TRUE(Get<QAbstractButton>(QStringLiteral("BtnAlternatives"))->isEnabled());
    const TExploreResult explored = Explored(record);
    ASSERT_GT(explored.Rows.size(), 100u);
    const qint64 meeting = explored.MeetCount();
    ASSERT_GT(meeting, 0);
    ASSERT_LT(meeting, qint64(explored.Rows.size()));
    // zelt-select lists the same rows in the same order, with the same verdicts.
    const QString csv = dir.filePath(QStringLiteral("explore.csv"));
    const test::TCliRun select =
        test::RunCli(QStringLiteral("zelt-select"),
                     {QStringLiteral("--explore"), QStringLiteral("--region"),
                      QString::number(Ctx().AreaProduct), QStringLiteral("--csv"), csv, record});
    ASSERT_EQ(select.exitCode, 0) << select.err.toStdString();
    const QStringList lines =
        QString::fromUtf8(test::ReadFile(csv))
            .split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size() - 1, qsizetype(explored.Rows.size()));
    const QStringList head = lines[0].split(QLatin1Char(','));
    const qsizetype padId = head.indexOf(QStringLiteral("pad_id")),
                    tubeId = head.indexOf(QStringLiteral("tube_id")),
                    ejectorId = head.indexOf(QStringLiteral("ejector_id")),
                    response = head.indexOf(QStringLiteral("response_time_s")),
                    meets = head.indexOf(QStringLiteral("meets"));
    ASSERT_TRUE(padId >= 0 && tubeId >= 0 && ejectorId >= 0 && response >= 0 && meets >= 0);
    for (std::size_t i = 0; i < explored.Rows.size(); ++i) {
        const TExploreRow& row = explored.Rows[i];
        const QStringList cells = lines[qsizetype(i) + 1].split(QLatin1Char(','));
        ASSERT_EQ(cells[padId], row.Devices[srPad].Id) << i;
        ASSERT_EQ(cells[tubeId], row.Devices[srTube].Id) << i;
        ASSERT_EQ(cells[ejectorId], row.Devices[srEjector].Id) << i;
        ASSERT_NEAR(cells[response].toDouble(), row.Output.ResponseTime, 1e-12) << i;
        ASSERT_EQ(cells[meets], QLatin1String(row.Meets ? "yes" : "no")) << i;
    }
    std::optional<TExploreRow> taken;
    Open([&](TFrmAlternatives& f) {
        QTableView* table = f.SgAlternatives;
        ASSERT_EQ(table->model()->rowCount(), int(explored.Rows.size()));
        // Same rows, same order, same figures; the meeting ones first, the cheapest on top
        // (ZES05S at 11.7 L/min and about 112 kWh a year).
        for (int i = 0; i < int(explored.Rows.size()); ++i) {
            const TExploreRow& e = explored.Rows[std::size_t(i)];
            SCOPED_TRACE(i);
            EXPECT_EQ(Cell(f, i, Word("ColPad.Caption")), e.Devices[srPad].Name);
            EXPECT_EQ(Cell(f, i, Word("ColTube.Caption")), e.Devices[srTube].Name);
            EXPECT_TRUE(
                Cell(f, i, Word("ColEjector.Caption")).startsWith(e.Devices[srEjector].Name));
            EXPECT_EQ(Cell(f, i, Word("ColResponse.Caption")),
                      FormatFixed(e.Output.ResponseTime, 3, LocaleDecimalSeparator()));
            EXPECT_EQ(Cell(f, i, Word("ColEnergy.Caption")),
                      FormatFixed(e.EnergyPerYear, 1, LocaleDecimalSeparator()));
            EXPECT_EQ(Cell(f, i, Word("ColMeets.Caption")),
                      Word(e.Meets ? "Yes.Caption" : "No.Caption"));
            if (HasFailure()) break;
        }
        EXPECT_TRUE(Cell(f, 0, Word("ColEjector.Caption")).startsWith("ZES05S"));
        EXPECT_EQ(Cell(f, 0, Word("ColAir.Caption")),
                  FormatFixed(11.7, 1, LocaleDecimalSeparator()));
        EXPECT_EQ(f.LblStatus->text(),
                  Word("LblStatus.Caption").arg(explored.Rows.size()).arg(meeting));
        // A row that misses the job is grey, and says why.
        const int last = table->model()->rowCount() - 1;
        EXPECT_FALSE(table->model()->index(last, 0).data(Qt::ToolTipRole).toString().isEmpty());
        EXPECT_TRUE(table->model()->index(last, 0).data(Qt::ForegroundRole).isValid());

        // The filter, clicked as a user clicks it: only the meeting rows, in the same order.
        QTest::mouseClick(f.ChkMeets, Qt::LeftButton, {}, QPoint(4, f.ChkMeets->height() / 2));
        ASSERT_TRUE(f.ChkMeets->isChecked());
        EXPECT_EQ(table->model()->rowCount(), int(meeting));
        for (int i = 0; i < table->model()->rowCount(); ++i)
            EXPECT_EQ(Cell(f, i, Word("ColMeets.Caption")), Word("Yes.Caption"));
        // A point for each figure pair of the meeting rows.
        QSet<QPair<double, double>> points;
        for (const TExploreRow& r : f.Rows())
            if (r.Meets) points.insert({r.Output.ResponseTime, r.EnergyPerYear});
        EXPECT_EQ(f.ChartPoints(), int(points.size()));
        QTest::keyClick(f.ChkMeets, Qt::Key_Space);
        EXPECT_EQ(table->model()->rowCount(), int(explored.Rows.size()));

        // A heading sorts; the table's choice marks its point, a click on a point chooses its row.
        table->selectRow(5);
        const TExploreRow& fifth = f.Rows()[std::size_t(f.SourceRow(5))];
        const int marked = f.ChartMarked();
        ASSERT_GE(marked, 0);
        EXPECT_EQ(f.Rows()[std::size_t(marked)].Output.ResponseTime, fifth.Output.ResponseTime);
        EXPECT_EQ(f.Rows()[std::size_t(marked)].EnergyPerYear, fifth.EnergyPerYear);
        // The slowest meeting row's point.
        int slow = 0;
        for (int i = 0; i < int(f.Rows().size()); ++i)
            if (f.Rows()[std::size_t(i)].Meets &&
                f.Rows()[std::size_t(i)].Output.ResponseTime >
                    f.Rows()[std::size_t(slow)].Output.ResponseTime)
                slow = i;
        const std::optional<QPoint> at = f.ChartPointOf(slow);
        ASSERT_TRUE(at);
        auto* view = qobject_cast<QAbstractScrollArea*>(f.ChartView());
        ASSERT_TRUE(view);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, *at);
        const QModelIndexList chosen = table->selectionModel()->selectedRows();
        ASSERT_EQ(chosen.size(), 1);
        EXPECT_EQ(f.Rows()[std::size_t(f.SourceRow(chosen.first().row()))].Output.ResponseTime,
                  f.Rows()[std::size_t(slow)].Output.ResponseTime);

        // The keyboard: the table has the focus, Down twice from the top, Return.
        table->selectRow(0);
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Down);
        QTest::keyClick(table, Qt::Key_Down);
        // Tab leaves the table for "Use this" and Shift+Tab comes back, not cell by cell; the
        // buttons and the filter each answer to a mnemonic.
        QTest::keyClick(table, Qt::Key_Tab);
        EXPECT_EQ(f.focusWidget(), f.BtnUse);
        QTest::keyClick(f.BtnUse, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(f.focusWidget(), table);
        for (QAbstractButton* b :
             std::initializer_list<QAbstractButton*>{f.ChkMeets, f.BtnExport, f.BtnUse, f.BtnClose})
            EXPECT_TRUE(b->text().contains(QLatin1Char('&'))) << b->text().toStdString();
        taken = f.Rows()[std::size_t(f.SourceRow(2))];
        QTest::keyClick(table, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
        ASSERT_TRUE(f.Chosen());
        EXPECT_EQ(f.Chosen()->Order, taken->Order);
    });
    ASSERT_TRUE(taken);
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    EXPECT_TRUE(W->HasUnsavedResult());
    ExpectResultOf(*taken, SaveAndCalculate(dir.filePath(QStringLiteral("taken.SEL"))));
    EXPECT_FALSE(W->HasUnsavedResult());
}

// A vacuum unit: the pump flow stands where the energy would; a double-click takes a row that is
// not the first, the button another; each is the result as zelt-calc computes it.
TEST_F(Alternatives, AVacuumUnitJobRanksByPumpFlowAndADoubleClickOrTheButtonTakesARow) {
    const QString record = test::ExampleFile("selection-row2-vacuum-unit.SEL");
    AnswerFileDialogs();
    OpenFromHistory(record);
    ASSERT_TRUE(W);
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    const TExploreResult explored = Explored(record);
    ASSERT_GT(explored.Rows.size(), 3u);
    for (const bool button : {false, true}) {
        SCOPED_TRACE(button ? "button" : "double-click");
        std::optional<TExploreRow> taken;
        Open([&](TFrmAlternatives& f) {
            QTableView* table = f.SgAlternatives;
            ASSERT_EQ(table->model()->rowCount(), int(explored.Rows.size()));
            for (int i = 0; i < int(explored.Rows.size()); ++i) {
                const TExploreRow& e = explored.Rows[std::size_t(i)];
                EXPECT_EQ(Cell(f, i, Word("ColVacuumUnit.Caption")), e.Devices[srEjector].Name);
                EXPECT_EQ(Cell(f, i, Word("ColPumpFlow.Caption")),
                          FormatFixed(e.Output.RequiredPumpFlow, 1, LocaleDecimalSeparator()));
            }
            const int row = button ? 1 : 3;
            taken = f.Rows()[std::size_t(f.SourceRow(row))];
            if (button) {
                table->selectRow(row);
                QTest::mouseClick(f.BtnUse, Qt::LeftButton);
            } else {
                const QRect cell = table->visualRect(table->model()->index(row, 0));
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            }
            EXPECT_FALSE(f.isVisible());
        });
        ASSERT_TRUE(taken);
        ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
        ExpectResultOf(
            *taken,
            SaveAndCalculate(dir.filePath(QLatin1String(button ? "button.SEL" : "double.SEL"))));
        EXPECT_NEAR(Shown("Edtbiyaozhenkongbengliuliang_out"), taken->Output.RequiredPumpFlow,
                    0.06);
    }
}

// With the physical model chosen on the result page, the table shows and judges its figures.
TEST_F(Alternatives, ThePhysicalModelsFiguresWhenThePageShowsThem) {
    const QString record = test::ExampleFile("selection-row2-vacuum-unit.SEL");
    AnswerFileDialogs();
    OpenFromHistory(record);
    ASSERT_TRUE(W);
    ASSERT_EQ(W->CurrentPage(), pgResult);
    auto* box = Get<QComboBox>(QStringLiteral("CbResultModel"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentIndex(), 1);
    const TExploreResult explored = Explored(record, true);
    Open([&](TFrmAlternatives& f) {
        EXPECT_TRUE(f.Physical());
        ASSERT_EQ(f.SgAlternatives->model()->rowCount(), int(explored.Rows.size()));
        for (int i = 0; i < int(explored.Rows.size()); ++i) {
            const TExploreRow& e = explored.Rows[std::size_t(i)];
            ASSERT_TRUE(e.Physical);
            EXPECT_EQ(Cell(f, i, Word("ColResponse.Caption")),
                      FormatFixed(e.PhysicalResponse, 3, LocaleDecimalSeparator()));
            EXPECT_EQ(Cell(f, i, Word("ColMeets.Caption")),
                      Word(e.Meets ? "Yes.Caption" : "No.Caption"));
        }
    });
}

// A walk that keeps only the best rows keeps exactly the first of the whole sorted list, in
// every order and whatever the number of threads, and still counts every combination.
TEST_F(Alternatives, TheRowsKeptAreTheFirstOfTheWholeWalk) {
    const QString record = test::ExampleFile("ejector-valves-circuit3.SEL");
    AnswerFileDialogs();
    OpenFromHistory(record);  // the catalogue the walk reads
    ASSERT_TRUE(W);
    for (const TExploreSort sort :
         {TExploreSort::Default, TExploreSort::Time, TExploreSort::SafetyFactor}) {
        TExploreOptions every;
        every.Sort = sort;
        const TExploreResult all = Explored(record, false, every);
        ASSERT_GT(all.Rows.size(), 200u);
        ASSERT_FALSE(all.Dropped());
        for (const std::size_t keep : {std::size_t(1), std::size_t(37), std::size_t(150),
                                       all.Rows.size() - 1, all.Rows.size()})
            for (const int threads : {1, 3}) {
                SCOPED_TRACE(testing::Message()
                             << "sort " << int(sort) << " keep " << keep << " threads " << threads);
                TExploreOptions options = every;
                options.Threads = threads;
                options.KeepRows = keep;
                const TExploreResult kept = Explored(record, false, options);
                ASSERT_EQ(kept.Rows.size(), keep);
                for (std::size_t i = 0; i < keep; ++i)
                    ASSERT_EQ(kept.Rows[i].Order, all.Rows[i].Order) << i;
                EXPECT_EQ(kept.Dropped(), keep < all.Rows.size());
                EXPECT_EQ(kept.Combinations(), all.Combinations());
                EXPECT_EQ(kept.Reached, qint64(all.Rows.size()));
                EXPECT_EQ(kept.MeetCount(), all.MeetCount());
                EXPECT_EQ(kept.Stops, all.Stops);
            }
    }
}

// The window keeps the best rows of the walk: the table and the chart hold them, the status
// line counts every combination and says how many are shown.
TEST_F(Alternatives, TheWindowSaysWhenItKeptFewerRowsThanTheWalkFound) {
    const QString record = test::ExampleFile("ejector-valves-circuit3.SEL");
    AnswerFileDialogs();
    OpenFromHistory(record);
    ASSERT_TRUE(W);
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    const TExploreResult explored = Explored(record);
    ASSERT_GT(explored.Rows.size(), 100u);
    TFrmAlternatives::KeepRows = 100;
    Open([&](TFrmAlternatives& f) {
        ASSERT_EQ(f.Rows().size(), 100u);
        for (std::size_t i = 0; i < f.Rows().size(); ++i)
            EXPECT_EQ(f.Rows()[i].Order, explored.Rows[i].Order) << i;
        EXPECT_EQ(f.SgAlternatives->model()->rowCount(), 100);
        EXPECT_EQ(
            f.LblStatus->text(),
            Word("LblKept.Caption").arg(explored.Rows.size()).arg(explored.MeetCount()).arg(100));
        EXPECT_FALSE(f.LblStatus->text().contains(QLatin1Char('%')));
    });
    TFrmAlternatives::KeepRows = TFrmAlternatives::kKeptRows;
}

// Cancel stops the walk and closes nothing; Esc then closes the window, and Close too; the
// working window stays on its result.
TEST_F(Alternatives, CancelStopsTheWalkAndEscClosesTheWindow) {
    AnswerFileDialogs();
    OpenFromHistory(test::ExampleFile("ejector-valves-circuit3.SEL"));
    ASSERT_TRUE(W);
    ASSERT_EQ(W->CurrentPage(), pgResult);
    // The walk waits at its start until Cancel was pressed.
    QSemaphore gate;
    TFrmAlternatives::WalkStarts = [&gate] { gate.acquire(); };
    Open(
        [&](TFrmAlternatives& f) {
            EXPECT_TRUE(f.BtnCancel->isVisible());
            EXPECT_TRUE(f.Running());
            QSignalSpy filled(&f, &TFrmAlternatives::Filled);
            QTest::mouseClick(f.BtnCancel, Qt::LeftButton);
            gate.release();
            if (filled.isEmpty()) {
                EXPECT_TRUE(filled.wait(30000));
            }
            EXPECT_TRUE(f.isVisible());
            EXPECT_FALSE(f.Running());
            EXPECT_FALSE(f.BtnCancel->isVisible());
            // Cancelled before its first part: nothing found, and the window says so.
            EXPECT_TRUE(f.Rows().empty());
            EXPECT_TRUE(f.LblStatus->text().startsWith(Word("LblCancelled.Caption")))
                << f.LblStatus->text().toStdString();
            QTest::keyClick(&f, Qt::Key_Escape);
            EXPECT_FALSE(f.isVisible());
            EXPECT_FALSE(f.Chosen());
        },
        false);
    TFrmAlternatives::WalkStarts = nullptr;
    EXPECT_EQ(W->CurrentPage(), pgResult);
    Open([&](TFrmAlternatives& f) {
        EXPECT_GT(f.Rows().size(), 100u);
        // Esc while nothing runs closes at once.
        QTest::mouseClick(f.BtnClose, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(W->CurrentPage(), pgResult);
}

// The table as CSV, in the order shown, with the unit of each figure in its heading.
TEST_F(Alternatives, ExportWritesTheTableAsShown) {
    AnswerFileDialogs();
    OpenFromHistory(test::ExampleFile("ejector-valves-circuit3.SEL"));
    ASSERT_TRUE(W);
    const QString csv = dir.filePath(QStringLiteral("table.csv"));
    int meeting = 0;
    Open([&](TFrmAlternatives& f) {
        QTest::keyClick(f.ChkMeets, Qt::Key_Space);
        meeting = f.SgAlternatives->model()->rowCount();
        fileAnswer = csv;
        QTest::mouseClick(f.BtnExport, Qt::LeftButton);
    });
    const QStringList lines =
        QString::fromUtf8(test::ReadFile(csv)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + meeting);
    EXPECT_TRUE(lines[0].contains(Word("ColResponse.Caption") + " (s)")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(",\"ZES05S (S, 0.45 MPa)\",")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(",11.7,")) << lines[1].toStdString();
}

// A calculation names no job: the button is off, its hint says why.
TEST_F(Alternatives, ACalculationHasNoAlternatives) {
    AnswerFileDialogs();
    OpenFromHistory(test::ExampleFile("ejector-circuit1.CAL"));
    ASSERT_TRUE(W);
    ASSERT_EQ(W->CurrentPage(), pgResult);
    auto* button = Get<QAbstractButton>(QStringLiteral("BtnAlternatives"));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->toolTip(), Lan(QStringLiteral("BtnAlternativesNoJob.Hint")));
}

}  // namespace
