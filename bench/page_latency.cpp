// zelt-page-latency: the time from a click on Next or Back in the working window to the end of
// the window's last repaint, for each page change of a selection, many times over:
//   zelt-page-latency [ROUNDS] [--large]
// Runs the program in this process on a copy of the built program folder (as a user starts
// it, terms agreed), selection mode, New, circuit row 1; then ROUNDS times (default 30) Next
// through the pads, tube, ejector and valve pages, Back page by page, Next again to the result,
// Recalculate there and Back to the conditions; then ROUNDS
// times each example record of examples/ opened as History opens it. A change is over once the
// events it caused are handled and no further repaint follows in three passes of the event loop.
// Prints the median and the 95th percentile of each (the first round, which fills the caches,
// left out). --large: on the development catalogue grown to about 80 000 models (every series 20
// times, each model in 16 sizes). Run it on a display (bench/pages.sh
// starts a virtual screen), so that the repaints reach the window system as they do for a user.

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UIniFile.h"
#include "program/UFrmMainShell.h"
#include "program/UStartUp.h"
#include "settings/UFrmAllSetting.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"

#include "ProgramCopy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace zelt;

namespace {

// Counts the repaints of top-level windows (the backing store's update requests).
class TRepaintCounter : public QObject {
public:
    int Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            ++Count;
        return QObject::eventFilter(watched, event);
    }
};

// One clock for every time taken, so that a dialog's answer can mark where a change starts.
QElapsedTimer gClock;

QAbstractButton* Button(QWidget* shell, const char* name) {
    return shell->findChild<QAbstractButton*>(QLatin1String(name));
}

// Milliseconds from the action to the end of the last repaint it caused; -1 when it caused none.
// When the action sets *from (on gClock), the time runs from there instead.
double Timed(const std::function<void()>& action, const TRepaintCounter& repaints,
             qint64* from = nullptr) {
    const int first = repaints.Count;
    const qint64 start = gClock.nsecsElapsed();
    if (from) *from = -1;
    action();
    qint64 last = gClock.nsecsElapsed();
    for (int quiet = 0; quiet < 3;) {
        const int before = repaints.Count;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (repaints.Count != before) {
            last = gClock.nsecsElapsed();
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    if (repaints.Count == first) return -1;
    return double(last - (from && *from >= 0 ? *from : start)) / 1e6;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    gClock.start();
    int rounds = 30;
    bool large = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--large")
            large = true;
        else
            rounds = std::max(1, QByteArray(argv[i]).toInt());
    }

    QTemporaryDir folder;
    const QString error = bench::CopyBuiltProgram(folder.path(), large ? 20 : 0, 16);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "zelt-page-latency: %s\n", qPrintable(error));
        return 1;
    }
    TScopedAppContext context(folder.path());
    ReadCommonSettings();
    // A message box would stop the walk: say it and go on. The language switch answers the
    // settings dialog and its question itself.
    std::function<void(QDialog&)> answer;
    SetModalSeam([&answer](QDialog& dialog) {
        if (answer) {
            answer(dialog);
            return;
        }
        std::fprintf(stderr, "zelt-page-latency: a dialog came up: %s\n",
                     qPrintable(dialog.windowTitle()));
        dialog.reject();
    });

    const TStartUp start = StartUp();
    TFrmMainShell* shell = start.MainShell;
    if (!shell) return 1;
    shell->show();
    TRepaintCounter repaints;
    app.installEventFilter(&repaints);
    QCoreApplication::processEvents();
    shell->skbActuatorSelect->click();
    shell->skbNew->click();
    QCoreApplication::processEvents();
    if (auto* grid = shell->findChild<QTableWidget*>(QStringLiteral("Sghuilu")))
        grid->setCurrentCell(1, 0);
    QCoreApplication::processEvents();

    struct TStep {
        const char* Name;
        const char* Button;
    };
    // Back from the result goes to the conditions; the way back page by page is walked before.
    const TStep round[] = {
        {"Next conditions -> pad", "SkbNext_huilu"},
        {"Next pad -> tube", "SkbNext_PT"},
        {"Next tube -> ejector", "SkbNext_Tube"},
        {"Next ejector -> valves", "SkbNext_EJ"},
        {"Back valves -> ejector", "SkbReturn_VA"},
        {"Back ejector -> tube", "SkbReturn_EJ"},
        {"Back tube -> pad", "SkbReturn_Tube"},
        {"Back pad -> conditions", "SkbReturn_PT"},
        {"Next conditions -> pad", "SkbNext_huilu"},
        {"Next pad -> tube", "SkbNext_PT"},
        {"Next tube -> ejector", "SkbNext_Tube"},
        {"Next ejector -> valves", "SkbNext_EJ"},
        {"Next valves -> result", "SkbNext_VA"},
        {"Recalculate on the result", "Btnzaijisuan"},
        {"Back result -> conditions", "SkbReturn_Result"},
    };
    std::vector<std::pair<QString, std::vector<double>>> times;  // in the order first met
    auto timesOf = [&times](const QString& name) -> std::vector<double>& {
        for (auto& [n, ms] : times)
            if (n == name) return ms;
        times.push_back({name, {}});
        return times.back().second;
    };
    for (int r = 0; r < rounds; ++r) {
        for (const TStep& step : round) {
            if (QByteArray(step.Button) == "Btnzaijisuan") {
                // Recalculate is offered once the vacuum to use is changed, as a user types it.
                auto* vacuum = shell->findChild<QComboBox*>(QStringLiteral("CBzhenkongyl_out"));
                if (vacuum)
                    vacuum->setCurrentText(r % 2 ? QStringLiteral("-50") : QStringLiteral("-55"));
                QCoreApplication::processEvents();
            }
            QAbstractButton* button = Button(shell, step.Button);
            if (!button || !button->isVisible() || !button->isEnabled()) {
                std::fprintf(stderr, "zelt-page-latency: %s is not there to click (%s)\n",
                             step.Button, step.Name);
                return 1;
            }
            const double ms = Timed([button] { button->click(); }, repaints);
            if (ms < 0) {
                std::fprintf(stderr, "zelt-page-latency: %s repainted nothing\n", step.Name);
                return 1;
            }
            std::vector<double>& list = timesOf(QLatin1String(step.Name));
            if (r > 0) list.push_back(ms);  // the first round fills the caches
        }
    }

    // Each example record opened as History opens it once the file is chosen.
    struct TRecordRun {
        QString File;
        std::vector<double> Ms;
    };
    std::vector<TRecordRun> records;
    const QDir examples(QStringLiteral(ZELT_SOURCE_DIR "examples"));
    for (const QFileInfo& f : examples.entryInfoList(
             {QStringLiteral("*.SEL"), QStringLiteral("*.CAL")}, QDir::Files, QDir::Name))
        records.push_back({f.absoluteFilePath(), {}});
    for (int r = 0; r < rounds; ++r) {
        for (TRecordRun& record : records) {
            bool opened = false;
            const double ms = Timed([&] { opened = shell->OpenRecord(record.File); }, repaints);
            if (!opened || ms < 0) {
                std::fprintf(stderr, "zelt-page-latency: %s did not open\n",
                             qPrintable(record.File));
                return 1;
            }
            if (r > 0) record.Ms.push_back(ms);
        }
    }

    // The language switch as a user makes it: Settings, the language page, another language,
    // Close, Yes to saving. Timed from the click on Yes to the main window's last repaint
    // (the working window goes with the old language); English and Japanese in turn.
    std::vector<double> switches;
    qint64 yesAt = -1;
    for (int r = 0; r < rounds; ++r) {
        const QString language = r % 2 ? QStringLiteral("English") : QStringLiteral("Japanese");
        bool chosen = false;
        answer = [&](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                yesAt = gClock.nsecsElapsed();
                (yes ? yes : box->buttons().value(0))->click();
            } else if (auto* settings = qobject_cast<TFrmAllSetting*>(&dialog)) {
                settings->show();
                QCoreApplication::processEvents();
                settings->BitBtnLanguage->click();
                for (int i = 0; i < settings->lvLanguage->topLevelItemCount(); ++i) {
                    QTreeWidgetItem* item = settings->lvLanguage->topLevelItem(i);
                    if (item->data(0, Qt::UserRole).toString() == language) {
                        settings->lvLanguage->setCurrentItem(item);
                        chosen = true;
                    }
                }
                QCoreApplication::processEvents();
                settings->BitBtnClose->click();
            } else {
                dialog.reject();
            }
        };
        const double ms = Timed([shell] { shell->skbOtherSet->click(); }, repaints, &yesAt);
        answer = nullptr;
        if (!chosen || ms < 0 || yesAt < 0) {
            std::fprintf(stderr, "zelt-page-latency: the language did not switch to %s\n",
                         qPrintable(language));
            return 1;
        }
        if (r > 0) switches.push_back(ms);
    }

    std::printf("click or record to the last repaint, %d rounds     median      95th percentile\n",
                std::max(rounds - 1, 0));
    for (const auto& [name, ms] : times) {
        if (ms.empty()) continue;
        std::printf("  %-42s %8.1f ms %12.1f ms\n", qPrintable(name), Percentile(ms, 0.5),
                    Percentile(ms, 0.95));
    }
    for (const TRecordRun& r : records) {
        if (r.Ms.empty()) continue;
        const QString name = QStringLiteral("open ") + QFileInfo(r.File).fileName();
        std::printf("  %-42s %8.1f ms %12.1f ms\n", qPrintable(name), Percentile(r.Ms, 0.5),
                    Percentile(r.Ms, 0.95));
    }
    if (!switches.empty())
        std::printf("  %-42s %8.1f ms %12.1f ms\n", "language switch (Yes to the last repaint)",
                    Percentile(switches, 0.5), Percentile(switches, 0.95));
    std::fflush(stdout);
    std::_Exit(0);  // the shutdown is no part of the measurement
}
