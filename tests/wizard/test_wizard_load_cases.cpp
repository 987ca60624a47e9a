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
#include <QTest>
#include <QTextEdit>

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
    static QString Figure(double v) { return FormatShortest(v, LocaleDecimalSeparator()); }
    QString Text(const char* item) const {
        return Ctx().BaseClass->Lan->GetItemText(QStringLiteral("FrmLoadCases"),
                                                 QLatin1String(item));
    }
    // An example record with some of its lines changed, opened from the history.
    void OpenExample(const char* name, const QList<std::pair<QByteArray, QByteArray>>& lines) {
        QByteArray bytes = test::ReadFile(test::ExampleFile(QLatin1String(name)));
        for (const auto& [key, value] : lines) {
            const qsizetype at = bytes.indexOf("\n" + key + "=") + 1;
            ASSERT_GT(at, 0) << key.toStdString();
            bytes.replace(at, bytes.indexOf('\r', at) - at, key + "=" + value);
        }
        const QString file = folder.File(QStringLiteral("job.SEL"));
        ASSERT_TRUE(test::WriteFile(file, bytes));
        AnswerFileDialogs();
        OpenFromHistory(file);
        onDialog = nullptr;
    }
};

// The load cases' S and the job's own, static safety factor, each with its verdict: a record
// that holds 0 keeps the job's own for the cases, as it was saved; the static line stands apart
// and does not follow the cases' S.
TEST_F(LoadCasesDialog, TheStaticSafetyFactorStandsApartFromTheCases) {
    struct Case {
        const char* Record;
        QByteArray Stored, Wanted;  // LoadCase.SafetyFactor, the job's safety factor
        const char* Shown;          // in the dialog's S field
        bool CaseIHolds, StaticHolds;
        double Kept;  // S kept with the job after the dialog
    };
    const Case cases[] = {
        // Case I of this record fails at the job's 4 and holds at 1.5.
        {"selection-panel-large-flow.SEL", "0", "4", "4", false, true, 0},
        {"selection-panel-large-flow.SEL", "1.5", "4", "1.5", true, true, 1.5},
        {"selection-panel-large-flow.SEL", "1.5", "100", "1.5", true, false, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Stored.constData() << " / " << c.Wanted.constData());
        OpenExample(c.Record, {{"LoadCase.SafetyFactor", c.Stored},
                               {"BtnAnquanlv.CurNum", c.Wanted},
                               {"CbAnquanlv.Text", c.Wanted}});
        ASSERT_TRUE(W);
        ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
        const QString resultSafety = Get<QTextEdit>("Edtanquanlv_out")->toPlainText();
        Open([&](TFrmLoadCases& f) {
            QLineEdit* s = f.Edit(jcSafetyFactor);
            EXPECT_EQ(s->text(), Figure(QString::fromLatin1(c.Shown).toDouble()));
            EXPECT_EQ(Cell(f.SgLoadCases, 0, 4),
                      Text(c.CaseIHolds ? "Pass.Caption" : "Fail.Caption"));
            const QString line = f.LblStatic->text();
            EXPECT_TRUE(line.endsWith(Text(c.StaticHolds ? "Pass.Caption" : "Fail.Caption")))
                << line.toStdString();
            EXPECT_TRUE(line.contains(resultSafety.left(3))) << line.toStdString();
            EXPECT_TRUE(line.contains(QString::fromLatin1(c.Wanted))) << line.toStdString();
            EXPECT_FALSE(f.LblStatic->styleSheet().isEmpty());
            // Typed into the field, a much larger S fails the cases but not the static line.
            s->setFocus();
            s->selectAll();
            QTest::keyClicks(s, "20");
            EXPECT_EQ(Cell(f.SgLoadCases, 0, 4), Text("Fail.Caption"));
            EXPECT_EQ(f.LblStatic->text(), line);
            // Back to what it showed: the job keeps what it had.
            s->selectAll();
            QTest::keyClicks(s, Figure(QString::fromLatin1(c.Shown).toDouble()));
        });
        EXPECT_EQ(W->State.JobChecks.SafetyFactor, c.Kept);
    }
}

TEST_F(LoadCasesDialog, WorksTheResultOutAndKeepsTheFiguresWithTheJob) {
    ASSERT_TRUE(New(otSelect));
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();

    QStringList verdicts, worst;
    bool energyShown = false;
    Open([&](TFrmLoadCases& f) {
        // A new job's load cases start with S = 1.5, not the job's 4.
        EXPECT_EQ(f.Edit(jcSafetyFactor)->text(), Figure(1.5));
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
    EXPECT_EQ(kept.SafetyFactor, 1.5);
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
