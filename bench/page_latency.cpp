// zelt-page-latency: the time from a click on Next or Back in the working window to the end of
// the window's last repaint, for each page change of a selection, many times over:
//   zelt-page-latency [ROUNDS]
// Runs the program in this process on a copy of the built program folder (as a user starts
// it, terms agreed), selection mode, New, circuit row 1; then ROUNDS times (default 30) Next
// through the pads, tube, ejector and valve pages and Back again. A change is over once the
// events it caused are handled and no further repaint follows in three passes of the event loop.
// Prints the median and the 95th percentile of each change. Run it on a display (bench/pages.sh
// starts a virtual screen), so that the repaints reach the window system as they do for a user.

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UIniFile.h"
#include "program/UFrmMainShell.h"
#include "program/UStartUp.h"
#include "shell/UComponentUnit.h"
#include "shell/UMessageDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace zelt;

namespace {

bool CopyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    bool ok = true;
    for (const QFileInfo& e :
         QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + e.fileName();
        ok = (e.isDir() ? CopyFolder(e.filePath(), target) : QFile::copy(e.filePath(), target)) &&
             ok;
    }
    return ok;
}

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

QAbstractButton* Button(QWidget* shell, const char* name) {
    return shell->findChild<QAbstractButton*>(QLatin1String(name));
}

// Milliseconds from the click to the end of the last repaint it caused; -1 when it caused none.
double TimedClick(QAbstractButton* button, const TRepaintCounter& repaints) {
    const int first = repaints.Count;
    QElapsedTimer timer;
    timer.start();
    button->click();
    qint64 last = timer.nsecsElapsed();
    for (int quiet = 0; quiet < 3;) {
        const int before = repaints.Count;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (repaints.Count != before) {
            last = timer.nsecsElapsed();
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return repaints.Count == first ? -1 : double(last) / 1e6;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 30;

    QTemporaryDir folder;
    const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/../ZELT");
    if (!CopyFolder(QDir(built).absolutePath(), folder.path())) {
        std::fprintf(stderr, "zelt-page-latency: cannot copy %s\n", qPrintable(built));
        return 1;
    }
    TScopedAppContext context(folder.path());
    TIniFile ini(folder.path() + QStringLiteral("/System.ini"));
    ini.WriteString(QStringLiteral("System"), QStringLiteral("DisplayAgree"), QStringLiteral("0"));
    ini.WriteString(QStringLiteral("System"), QStringLiteral("DefaultLanguage"),
                    QStringLiteral("English"));
    ReadCommonSettings();
    // A message box would stop the walk: say it and go on.
    SetModalSeam([](QDialog& dialog) {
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
        std::vector<double> Ms;
    };
    std::vector<TStep> steps = {
        {"Next conditions -> pad", "SkbNext_huilu", {}},
        {"Next pad -> tube", "SkbNext_PT", {}},
        {"Next tube -> ejector", "SkbNext_Tube", {}},
        {"Next ejector -> valves", "SkbNext_EJ", {}},
        {"Back valves -> ejector", "SkbReturn_VA", {}},
        {"Back ejector -> tube", "SkbReturn_EJ", {}},
        {"Back tube -> pad", "SkbReturn_Tube", {}},
        {"Back pad -> conditions", "SkbReturn_PT", {}},
    };
    for (int round = 0; round < rounds; ++round) {
        for (TStep& step : steps) {
            QAbstractButton* button = Button(shell, step.Button);
            if (!button || !button->isVisible() || !button->isEnabled()) {
                std::fprintf(stderr, "zelt-page-latency: %s is not there to click (%s)\n",
                             step.Button, step.Name);
                return 1;
            }
            const double ms = TimedClick(button, repaints);
            if (ms < 0) {
                std::fprintf(stderr, "zelt-page-latency: %s repainted nothing\n", step.Name);
                return 1;
            }
            if (round > 0) step.Ms.push_back(ms);  // the first round fills the caches
        }
    }
    std::printf("page change, click to last repaint, %d rounds    median      95th percentile\n",
                std::max(rounds - 1, 0));
    for (const TStep& step : steps) {
        if (step.Ms.empty()) continue;
        std::printf("  %-28s %12.1f ms %12.1f ms\n", step.Name, Percentile(step.Ms, 0.5),
                    Percentile(step.Ms, 0.95));
    }
    std::fflush(stdout);
    std::_Exit(0);  // the shutdown is no part of the measurement
}
