// The working window under a random user: a seeded sequence of actions — typing into the
// condition boxes (digits, letters, separators, nothing), choosing circuit rows, Next, Back,
// Tab, Recalculate, Save and History — with the window checked after each one.
//
// ZELT_RANDOM_SEEDS sets how many seeds run (each starts a new job in one of the two modes),
// ZELT_RANDOM_ACTIONS how many actions each seed does, ZELT_RANDOM_FIRST_SEED the first seed.
// The suite runs three seeds of 300 actions; scripts/random-input.sh runs a longer one.

#include "WizardFixture.h"

#include "app/UNumberFormat.h"
#include "records/URecord.h"
#include "selection/UWizardTables.h"
#include "wizard/UPageCircuit.h"
#include "wizard/UStepIndicator.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>

using namespace zelt;

namespace {

int Setting(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariable(name).toInt(&ok);
    return ok && v > 0 ? v : fallback;
}

bool Near(double a, double b) {
    return std::fabs(a - b) <= 1e-6 + 1e-6 * std::max(std::fabs(a), std::fabs(b));
}

class RandomUser : public test::WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        ASSERT_TRUE(files.isValid());
        // Pickers take their first series and model, file dialogs the file in `fileAnswer`.
        onDialog = [this](QDialog& d) {
            if (auto* f = qobject_cast<QFileDialog*>(&d)) {
                if (fileAnswer.isEmpty()) {
                    f->reject();
                } else {
                    f->selectFile(fileAnswer);
                    static_cast<QDialog*>(f)->accept();
                }
            } else if (auto* ok = d.findChild<QAbstractButton*>("btnOk")) {
                ok->click();
                if (d.isVisible()) d.reject();
            } else {
                d.reject();
            }
        };
    }

    // The condition boxes a user can type into on the page shown.
    QList<QComboBox*> Boxes() const {
        QList<QComboBox*> boxes;
        QWidget* page = W->Page(W->CurrentPage());
        for (const TConditionFieldDef& d : ConditionFieldDefs())
            if (auto* b = page->findChild<QComboBox*>(QLatin1String(d.Box));
                b && b->isEnabled() && b->isVisibleTo(page))
                boxes << b;
        return boxes;
    }
    QString Typed() {
        static const QString keys = QStringLiteral("0123456789012345.,-xe ");
        QString s;
        const int n = Pick(7);  // nothing at all one time in seven
        for (int i = 0; i < n; ++i) s += keys.at(Pick(int(keys.size())));
        return s;
    }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    void MouseOrClick(const QString& name) {
        auto* b = Get<QAbstractButton>(name);
        if (!b || !b->isVisible() || !b->isEnabled()) return;
        if (Pick(2))
            QTest::mouseClick(b, Qt::LeftButton);
        else
            b->click();
        QApplication::processEvents();
    }
    static QString Next(int page) {
        const char* names[] = {"SkbNext_huilu", "SkbNext_PT", "SkbNext_Tube", "SkbNext_EJ",
                               "SkbNext_VA"};
        return page >= 0 && page < 5 ? QLatin1String(names[page]) : QString();
    }
    static QString Back(int page) {
        const char* names[] = {"",
                               "SkbReturn_PT",
                               "SkbReturn_Tube",
                               "SkbReturn_EJ",
                               "SkbReturn_VA",
                               "SkbReturn_Result"};
        return page >= 1 && page <= 5 ? QLatin1String(names[page]) : QString();
    }

    // One action of the user; true when it ran a calculation that the result page shows.
    bool Act() {
        const int page = W->CurrentPage();
        // On the result page: typing (the use vacuum), Back, Recalculate, the first result,
        // Save with History, in about equal parts.
        const int what =
            page == pgResult ? std::array{0, 16, 17, 18, 19}[std::size_t(Pick(5))] : Pick(17);
        if (what < 9) {  // typing into a box, over its text or after it
            const QList<QComboBox*> boxes = Boxes();
            if (boxes.isEmpty()) return false;
            QComboBox* box = boxes.at(Pick(int(boxes.size())));
            box->setFocus(Qt::MouseFocusReason);  // clicked into
            if (Pick(3)) box->lineEdit()->clear();
            // Mostly one of the box's own values, else anything.
            const bool preset = box->count() > 0 && Pick(5) < 3;
            if (preset) box->lineEdit()->clear();
            QTest::keyClicks(box, preset ? box->itemText(Pick(box->count())) : Typed());
            if (Pick(2)) QTest::keyClick(box, Qt::Key_Tab);
            QApplication::processEvents();
            return false;
        }
        if (what < 10 && page == pgCircuit) {
            Row("Sghuilu", Pick(4));
            return false;
        }
        if (what < 11 && page == pgCircuit && !W->SelectMode()) {
            for (int kind = 1; kind <= 7; ++kind) {
                QToolButton* b = W->Circuit->DeviceButton(kind);
                if (b && b->isEnabled()) b->click();
            }
            QApplication::processEvents();
            return false;
        }
        if (what < 15 && page < pgResult) {
            MouseOrClick(Next(page));
            return W->CurrentPage() == pgResult;
        }
        if (what < 17 && page > pgCircuit) {
            MouseOrClick(Back(page));
            return false;
        }
        if (page != pgResult) return false;
        if (what == 17) {  // another vacuum to use, then Recalculate
            auto* box = Get<QComboBox>("CBzhenkongyl_out");
            box->setFocus(Qt::MouseFocusReason);
            box->lineEdit()->clear();
            QTest::keyClicks(box, Pick(2) ? QString::number(-10 - Pick(70)) : Typed());
            const bool enabled = Get("Btnzaijisuan")->isEnabled();
            MouseOrClick(QStringLiteral("Btnzaijisuan"));
            if (!enabled || !Get("SkbSave_Result")->isEnabled()) return false;
            // The vacuum used is the one in the box.
            const auto shown = ParseNumber(box->currentText(), LocaleDecimalSeparator());
            EXPECT_TRUE(shown && Near(std::fabs(*shown), Ctx().CalcInput.UseVacuum))
                << box->currentText().toStdString() << " used " << Ctx().CalcInput.UseVacuum;
            return true;
        }
        if (what == 18) {
            MouseOrClick(QStringLiteral("BtnqichuResult"));
            return Get("SkbSave_Result")->isEnabled();
        }
        SaveAndReopen();
        return false;
    }

    // What the result page shows is what the calculation took.
    // A result on the page shows its figures: nothing the user does on the way to Save
    // (leaving the use-vacuum box, a reformatted value) blanks them.
    void CheckFiguresShown(const char* when) {
        for (const char* name :
             {"Edtzuidazhenkongyali_out", "Edtxizhuoyingdashijian_out", "Edtanquanlv_out"}) {
            auto* edit = W->findChild<QTextEdit*>(QLatin1String(name));
            ASSERT_TRUE(edit) << name;
            EXPECT_FALSE(edit->toPlainText().trimmed().isEmpty())
                << when << ": " << name << " is empty";
        }
    }

    void CheckShownIsUsed(const char* when) {
        CheckFiguresShown(when);
        const CalcInput& in = Ctx().CalcInput;
        const QChar sep = LocaleDecimalSeparator();
        auto number = [&](const QString& name) {
            QString text;
            if (auto* e = W->findChild<QTextEdit*>(name)) text = e->toPlainText();
            if (auto* e = W->findChild<QLineEdit*>(name)) text = e->text();
            return ParseNumber(text, sep);
        };
        auto expect = [&](const QString& field, double used, double unitFactor = 1) {
            const auto shown = number(field);
            ASSERT_TRUE(shown.has_value()) << when << ": " << field.toStdString() << " is empty";
            // Shown with the unit's decimals: the last one may be rounded.
            EXPECT_NEAR(*shown * unitFactor, used, 0.0051 + 1e-6 * std::fabs(used))
                << when << ": " << field.toStdString();
        };
        const bool select = W->SelectMode();
        expect(QStringLiteral("Edtgongjianzhiliang_in"), in.WorkpieceMass);
        expect(QStringLiteral("Edtgongjianxielouliang_in"), in.LeakagePerPad);
        expect(QStringLiteral("EdtSelectPTCount"), in.n);
        if (select || W->State.TubeByLength)
            expect(QStringLiteral("EdtTubeLength_in"), in.TubeLength);
        // The boxes of the conditions hold the same values.
        const QString mass = Get<QComboBox>("Cbgongjianzhiliang")->currentText();
        const auto typed = ParseNumber(mass, sep);
        ASSERT_TRUE(typed.has_value()) << when << ": mass box '" << mass.toStdString() << "'";
        EXPECT_TRUE(Near(*typed, in.WorkpieceMass)) << when << ": " << mass.toStdString();
    }

    // Save, read the record, open it from History: the same result as the page shows.
    void SaveAndReopen() {
        if (!Get("SkbSave_Result")->isEnabled()) return;
        const bool first = Get<QAbstractButton>("BtnqichuResult")->isChecked();
        const CalcOutput before = Ctx().CalcOutput;
        const double mass = Ctx().CalcInput.WorkpieceMass;
        fileAnswer = files.filePath(QStringLiteral("job%1").arg(++saves)) +
                     (W->SelectMode() ? QStringLiteral(".SEL") : QStringLiteral(".CAL"));
        Click(QStringLiteral("SkbSave_Result"));
        CheckFiguresShown("saved");
        const auto record = TRecord::FromFile(fileAnswer);
        ASSERT_TRUE(record) << fileAnswer.toStdString();
        EXPECT_TRUE(Near(record->Float(QStringLiteral("CalcInput.gongjianzhiliang")), mass));
        const auto boxText = record->Number(QStringLiteral("Cbgongjianzhiliang.Text"));
        ASSERT_TRUE(boxText.has_value());
        EXPECT_TRUE(Near(*boxText, mass));
        if (!first) return;  // History shows the first result; a recalculated one differs
        OpenFromHistory(fileAnswer);
        fileAnswer.clear();
        ASSERT_TRUE(W);
        ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
        const CalcOutput& after = Ctx().CalcOutput;
        EXPECT_TRUE(Near(after.MaxVacuum, before.MaxVacuum));
        EXPECT_TRUE(Near(after.ResponseTime, before.ResponseTime));
        EXPECT_TRUE(Near(after.SafetyFactor, before.SafetyFactor));
        EXPECT_TRUE(Near(after.BreakTime, before.BreakTime));
        CheckShownIsUsed("reopened");
    }

    std::mt19937 random;
    QTemporaryDir files;
    int saves = 0;
};

TEST_F(RandomUser, WhatTheWindowShowsIsWhatItUses) {
    const int seeds = Setting("ZELT_RANDOM_SEEDS", 3);
    const int actions = Setting("ZELT_RANDOM_ACTIONS", 300);
    const int firstSeed = Setting("ZELT_RANDOM_FIRST_SEED", 1);
    QElapsedTimer clock;
    clock.start();
    int results = 0;
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        random.seed(std::uint32_t(seed));
        ASSERT_TRUE(New(Pick(3) ? otSelect : otCalc));
        shell->activateWindow();
        for (int i = 0; i < actions && !HasFatalFailure(); ++i) {
            const std::string where =
                "seed " + std::to_string(seed) + " action " + std::to_string(i);
            messages.clear();
            const bool calculated = Act();
            ASSERT_TRUE(W) << where;
            // One action tells at most one thing: no message follows another.
            ASSERT_LE(messages.size(), 1) << where << ": " << messages.join('|').toStdString();
            // The step indicator never runs ahead of the page.
            if (W->SelectMode()) {
                EXPECT_EQ(W->Nbsetup->HighlightedStep(),
                          StepOfPage(W->State.CircuitRow, W->CurrentPage()))
                    << where;
            }
            if (calculated && W->CurrentPage() == pgResult) {
                ++results;
                CheckShownIsUsed(where.c_str());
            }
            if (HasFailure()) {
                std::fprintf(stderr, "%s failed\n", where.c_str());
                return;
            }
        }
    }
    std::fprintf(stderr,
                 "random user: %d seeds from %d, %d actions each, %d results, %d saves, "
                 "%lld ms\n",
                 seeds, firstSeed, actions, results, saves,
                 static_cast<long long>(clock.elapsed()));
}

}  // namespace
