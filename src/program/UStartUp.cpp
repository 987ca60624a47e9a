#include "program/UStartUp.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UFileWrite.h"
#include "app/UIniFile.h"
#include "app/UUserFiles.h"
#include "catalogue/UDMComm.h"
#include "catalogue/UStartupReport.h"
#include "lang/ULanguageMessages.h"
#include "lang/UQtTranslations.h"
#include "program/UFrmMainShell.h"
#include "report/UFrmPrintRes.h"
#include "results/UFrmDebugInfo.h"
#include "shell/UFirstPaint.h"
#include "shell/UFrmSplash.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"
#include "terms/UFrmAgreement.h"
#include "wizard/UFrmModelSel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace zelt {

TStartUp StartUp() {
    TStartUp result;
    // Qt's own dialogs (the terms' printing already) speak the language of the settings.
    InstallQtTranslations(Ctx().DefaultLanguage);
    const bool displayAgree =
        OpenSystemIni().ReadBool(QStringLiteral("System"), QStringLiteral("DisplayAgree"), true);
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
    SetFrmPrintRes(new TFrmPrintRes(result.MainShell));
    TFrmSplash::Advance(20);
    // The trace window is made when a calculation first shows it.
    SetFrmDebugInfoParent(result.MainShell);
    TFrmSplash::Advance(20);
    TFrmModelSel::SetInstance(new TFrmModelSel(result.MainShell));
    QCoreApplication::processEvents();
    TFrmSplash::Advance(20);
    if (TFrmSplash::Current()) result.SplashProgress = TFrmSplash::Current()->gueLogin->value();
    // The full gauge stays up for 10 ms. That time goes to what showing the main window needs
    // and nothing else would do sooner, unseen until it is shown: the start picture, the sizes
    // of the caption's and the version's labels, the window system's window (its icon
    // converted) and the style's polish of the controls. Drawing the window once offscreen in
    // this time as well readied its glyphs and skin pictures, but drew the rest of it twice:
    // 2.1 M instructions more for about 2 ms less to the first paint.
    QElapsedTimer waiting;
    waiting.start();
    result.MainShell->PrepareShow();
    QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, 10 - waiting.elapsed())));
    splash->close();
    return result;
}

int RunProgram(QApplication& app) {
    UseProgramStyle();
    // A settings file that cannot be written is said once, from the terms of use on.
    SetRefusedWriteHandler([](const QString& file) {
        auto text = [](const char* key) { return LanguageMessage(QLatin1String(key)); };
        const QString buttons = text("MSGYES") + QLatin1Char(';') + text("MSGNO") +
                                QLatin1Char(';') + text("MSGOK") + QLatin1Char(';') +
                                text("MSGCANCEL");
        ShowMessageDialog(WriteFailedMessage(file), text("MSGMESSAGE"), mtWarning, 1, buttons,
                          mbOK);
    });
    const TStartUp started = StartUp();
    if (!started.Agreed) return 0;
    TFrmMainShell* shell = started.MainShell;
    std::printf("%s\n", qPrintable(StartupReport()));
    std::fflush(stdout);
    // The main window is the program: when it goes, the program ends whatever else is open.
    QObject::connect(shell, &QObject::destroyed, &app, &QCoreApplication::quit);
    ExitAtFirstPaintIfAsked(shell);
    shell->show();
    // Windows without their texts show the captions they were designed with: say why.
    if (const TBaseClass* base = Ctx().BaseClass.get(); base && base->Lan)
        if (const QString problem = LanguageFileProblem(*base->Lan); !problem.isEmpty())
            QTimer::singleShot(0, shell, [problem] {
                ShowMessageDialog(problem, QStringLiteral("ZELT"), mtWarning, 0, QString(), mbOK);
            });
    return app.exec();
}

}  // namespace zelt
