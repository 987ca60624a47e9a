#include "shell/UStartUp.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UIniFile.h"
#include "catalogue/UDMComm.h"
#include "results/UFrmDebugInfo.h"
#include "shell/UFirstPaint.h"
#include "shell/UFrmMainShell.h"
#include "shell/UFrmSplash.h"
#include "shell/UMessageDialog.h"
#include "terms/UFrmAgreement.h"

#include <QApplication>
#include <QProgressBar>
#include <QThread>

#include <cstdio>

namespace zelt {

TStartUp StartUp() {
    TStartUp result;
    const bool displayAgree =
        TIniFile(SystemIniPath())
            .ReadBool(QStringLiteral("System"), QStringLiteral("DisplayAgree"), true);
    if (displayAgree) {
        bool agreed = false;
        {
            TFrmAgreement agreement;
            ExecModal(agreement);
            agreed = agreement.Agreed();
        }
        if (!agreed) {
            result.Agreed = false;
            return result;
        }
    }
    QApplication::setApplicationDisplayName(QStringLiteral("ZELT"));

    auto* splash = new TFrmSplash;
    QCoreApplication::processEvents();
    Ctx().DMComm = std::make_unique<TDMComm>();
    TFrmSplash::Advance(20);
    result.MainShell = new TFrmMainShell;
    result.MainShell->setAttribute(Qt::WA_DeleteOnClose);
    TFrmSplash::Advance(20);
    // The report layout joins here with the result report.
    TFrmSplash::Advance(20);
    // The trace window is made when a calculation first shows it.
    SetFrmDebugInfoParent(result.MainShell);
    TFrmSplash::Advance(20);
    // The series picker joins here with the calculation mode.
    QCoreApplication::processEvents();
    TFrmSplash::Advance(20);
    if (TFrmSplash::Current()) result.SplashProgress = TFrmSplash::Current()->gueLogin->value();
    QThread::msleep(10);
    splash->close();
    return result;
}

int RunProgram(QApplication& app) {
    const TStartUp started = StartUp();
    if (!started.Agreed) return 0;
    TFrmMainShell* shell = started.MainShell;
    std::printf("%s\n", qPrintable(StartupReport()));
    std::fflush(stdout);
    // The main window is the program: when it goes, the program ends whatever else is open.
    QObject::connect(shell, &QObject::destroyed, &app, &QCoreApplication::quit);
    ExitAtFirstPaintIfAsked(shell);
    shell->show();
    return app.exec();
}

}  // namespace zelt
