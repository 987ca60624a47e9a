// zelt-alternatives-fill: the time from opening the alternatives window on a job to the end of
// its first repaint with the table and the chart filled, for each selection example:
//   zelt-alternatives-fill [ROUNDS] [--large] [EXAMPLE.SEL...]
// Runs the program in this process on a copy of the built program folder (terms agreed), then
// ROUNDS times (default 10) for each example record named (default: every examples/*.SEL): the
// window built, shown, the walk on its worker thread until the table and the chart are filled, and
// one repaint. Prints the median and the largest time of each, the first round (which fills the
// caches) left out. --large: on the development catalogue grown ten times (every series 10 times,
// each model in one size; a circuit with three valves then has hundreds of millions of
// combinations, hours of walking, of which the window keeps the best 20 000: name the examples to
// run). Run it on a display (xvfb-run), as a user sees the window.

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "app/UIniFile.h"
#include "catalogue/UDMComm.h"
#include "program/UFrmMainShell.h"
#include "program/UStartUp.h"
#include "records/URecord.h"
#include "records/URecordFile.h"
#include "results/UFrmAlternatives.h"
#include "selection/USelectionJob.h"
#include "shell/UMessageDialog.h"

#include "ProgramCopy.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zelt;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int rounds = 10;
    bool large = false;
    QStringList names;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--large")
            large = true;
        else if (arg.endsWith(".SEL"))
            names << QString::fromLocal8Bit(arg);
        else
            rounds = std::max(2, arg.toInt());
    }

    QTemporaryDir folder;
    const QString error = bench::CopyBuiltProgram(folder.path(), large ? 10 : 0, 1);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "zelt-alternatives-fill: %s\n", qPrintable(error));
        return 1;
    }
    TScopedAppContext context(folder.path());
    ReadCommonSettings();
    SetModalSeam([](QDialog& dialog) {
        std::fprintf(stderr, "zelt-alternatives-fill: a dialog came up: %s\n",
                     qPrintable(dialog.windowTitle()));
        dialog.reject();
    });
    const TStartUp start = StartUp();
    TFrmMainShell* shell = start.MainShell;
    if (!shell) return 1;
    shell->show();
    QCoreApplication::processEvents();
    QString region;
    RegionColumnName(Ctx().AreaProduct, region);
    const QString catalogue = Ctx().DMComm->DatabaseFile();

    const QDir examples(QStringLiteral(ZELT_SOURCE_DIR "examples"));
    std::printf("%-36s %8s %10s %10s %8s\n", "job", "rows", "median ms", "max ms", "rounds");
    if (names.isEmpty()) names = examples.entryList({QStringLiteral("*.SEL")}, QDir::Files);
    for (const QString& name : names) {
        QByteArray bytes;
        QString why;
        if (!ReadRecordBytes(examples.filePath(name), bytes, &why)) continue;
        const std::optional<TRecord> record = TRecord::FromBytes(ConvertRecordSeparators(bytes, 1));
        TSelectionJob job;
        if (!record || !SelectionJobFromRecord(*record, job, &why)) continue;
        std::vector<double> ms;
        std::size_t rows = 0;
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer clock;
            clock.start();
            TFrmAlternatives window(job, region, catalogue, false, shell);
            QEventLoop loop;
            QObject::connect(&window, &TFrmAlternatives::Filled, &loop, &QEventLoop::quit);
            window.show();
            if (window.Running()) loop.exec();
            window.repaint();
            const double elapsed = double(clock.nsecsElapsed()) / 1e6;
            rows = window.Rows().size();
            if (r > 0) ms.push_back(elapsed);
            window.hide();
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%-36s %8zu %10.1f %10.1f %8zu\n", qPrintable(name), rows, ms[ms.size() / 2],
                    ms.back(), ms.size());
        std::fflush(stdout);
    }
    shell->ExitConfirmed = true;
    delete shell;
    return 0;
}
