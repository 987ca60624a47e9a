// The load cases and energy dialog of the result page, and its figures in the job's record.

#include "WizardFixture.h"

#include "app/UNumberFormat.h"
#include "records/URecord.h"
#include "results/UFrmLoadCases.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>

using namespace zelt;

namespace {

class LoadCasesDialog : public test::WizardFixture {
protected:
    // Opens the dialog on the result page; `work` does what the user does in it.
    void Open(const std::function<void(TFrmLoadCases&)>& work) {
        onDialog = [work](QDialog& d) {
            if (auto* f = qobject_cast<TFrmLoadCases*>(&d)) work(*f);
            d.accept();
        };
        Click("BtnLoadCases");
        onDialog = nullptr;
    }
    static QString Cell(const QTableWidget* t, int row, int column) {
        return t->item(row, column)->text();
    }
};

TEST_F(LoadCasesDialog, WorksTheResultOutAndKeepsTheFiguresWithTheJob) {
    ASSERT_TRUE(New(otSelect));
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();

    QStringList verdicts, worst;
    bool energyShown = false;
    Open([&](TFrmLoadCases& f) {
        // The job's safety factor (4) stands in the dialog.
        EXPECT_EQ(f.Edit(jcSafetyFactor)->text(), "4");
        EXPECT_FALSE(f.LblHoldingForce->text().isEmpty());
        f.Edit(jcAcceleration)->setText("0");
        f.CbFriction->setEditText("0.2");
        f.Edit(jcPrice)->setText("0.3");
        f.EdtCurrency->setText("EUR");
        for (int i = 0; i < kLoadCaseCount; ++i) verdicts << Cell(f.SgLoadCases, i, 4);
        worst << f.LblWorst->text();
        energyShown = f.SgEnergy->isVisibleTo(&f);
        EXPECT_TRUE(Cell(f.SgEnergy, 3, 1).endsWith(" EUR"));
        // A figure that is no number is marked and changes nothing.
        f.Edit(jcHoursPerYear)->setText("lots");
        EXPECT_FALSE(f.Edit(jcHoursPerYear)->styleSheet().isEmpty());
    });
    ASSERT_EQ(verdicts.size(), 3);
    EXPECT_TRUE(energyShown);  // an ejector circuit
    EXPECT_TRUE(worst.first().contains("III")) << worst.first().toStdString();
    const TJobCheckSettings kept = W->State.JobChecks;
    EXPECT_EQ(kept.Acceleration, 0);
    EXPECT_DOUBLE_EQ(kept.Friction, 0.2);
    EXPECT_EQ(kept.SafetyFactor, 0);  // still the job's own
    EXPECT_EQ(kept.HoursPerYear, 4000);
    EXPECT_EQ(kept.Currency, "EUR");

    // Saved and reopened: the same figures.
    const QString file = folder.File("job.SEL");
    onDialog = [file](QDialog& d) {
        if (auto* files = qobject_cast<QFileDialog*>(&d)) {
            files->selectFile(file);
            static_cast<QDialog*>(files)->accept();
        } else {
            d.reject();
        }
    };
    Click("SkbSave_Result");
    const auto record = TRecord::FromFile(file);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Value("LoadCase.Friction"), "0.2");
    EXPECT_EQ(record->Value("Energy.Currency"), "EUR");
    shell->skbHistory->click();
    QApplication::processEvents();
    W = TFrmActuatorSelection::Current();
    ASSERT_TRUE(W);
    EXPECT_EQ(W->CurrentPage(), pgResult);
    EXPECT_TRUE(W->State.JobChecks == kept);
}

// A figure that takes a result beyond any number is marked and keeps the last good one, as one
// that is no number: the window never shows INF or NAN.
TEST_F(LoadCasesDialog, AFigureBeyondAnyNumberIsMarkedAndChangesNothing) {
    ASSERT_TRUE(New(otSelect));
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    Open([&](TFrmLoadCases& f) {
        auto shown = [&f] {
            QStringList texts{f.LblHoldingForce->text(), f.LblWorst->text()};
            for (const QTableWidget* t : {f.SgLoadCases, f.SgEnergy})
                for (int r = 0; r < t->rowCount(); ++r)
                    for (int c = 0; c < t->columnCount(); ++c)
                        if (t->item(r, c)) texts << t->item(r, c)->text();
            return texts;
        };
        const QStringList before = shown();
        // Pasted, as a figure copied from elsewhere arrives.
        const std::pair<TJobCheckField, const char*> figures[] = {{jcCyclesPerHour, "1e308"},
                                                                  {jcPrice, "1e308"},
                                                                  {jcAcceleration, "1e308"},
                                                                  {jcFriction, "1e-320"}};
        for (const auto& [field, text] : figures) {
            QLineEdit* edit = f.Edit(field);
            edit->setFocus();
            edit->selectAll();
            QApplication::clipboard()->setText(QString::fromLatin1(text));
            QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
            QApplication::sendEvent(edit, &paste);
            EXPECT_EQ(edit->text(), QString::fromLatin1(text));
            const QWidget* marked =
                field == jcFriction ? static_cast<QWidget*>(f.CbFriction) : edit;
            EXPECT_FALSE(marked->styleSheet().isEmpty()) << text;
        }
        EXPECT_EQ(shown(), before);
        const QRegularExpression notANumber(QStringLiteral("\\b(inf|nan)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
        for (const QString& text : shown())
            EXPECT_FALSE(text.contains(notANumber)) << text.toStdString();
    });
    const TJobCheckSettings kept = W->State.JobChecks;
    EXPECT_EQ(kept.CyclesPerHour, 600);
    EXPECT_EQ(kept.Price, 0);
    EXPECT_EQ(kept.Acceleration, 5);
    EXPECT_EQ(kept.Friction, 0.5);
}

TEST_F(LoadCasesDialog, APumpLineShowsItsPumpFlowInsteadOfAnEnergy) {
    ASSERT_TRUE(New(otSelect));
    Row("Sghuilu", 3);
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    Open([](TFrmLoadCases& f) {
        EXPECT_FALSE(f.SgEnergy->isVisibleTo(&f));
        EXPECT_TRUE(f.LblPumpNote->isVisibleTo(&f));
        EXPECT_FALSE(f.Edit(jcCycleTime)->isEnabled());
        EXPECT_FALSE(f.LblPumpNote->text().contains("%1"));
    });
}

}  // namespace
