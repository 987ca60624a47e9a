// ZELT: selection and calculation of vacuum pick-up systems.

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "app/UFileWrite.h"
#include "app/UUserFiles.h"
#include "program/UFontWarmUp.h"
#include "program/UStartUp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstring>

using namespace zelt;

namespace {

const char* const kDescription =
    "ZELT selects and calculates vacuum pick-up systems: suction pads, tube, ejector or vacuum "
    "unit, and valves.";

// --help and --version answer without a display; nothing else on the command line is read.
bool AnswersOnTheCommandLine(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    const QString version = ProgramVersion();
    if (AnswersOnTheCommandLine(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("ZELT"));
        QCoreApplication::setApplicationVersion(version);
        QCommandLineParser parser;
        parser.setApplicationDescription(QString::fromLatin1(kDescription));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.process(app);  // prints and exits
        return 0;
    }

    TFontWarmUp fonts;
    QApplication app(argc, argv);
    fonts.ApplicationMade();
    QCoreApplication::setApplicationName(QStringLiteral("ZELT"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZELT_APP_ID));  // its desktop entry
    QCoreApplication::setApplicationVersion(version);
    SetAppPath(QCoreApplication::applicationDirPath());
    // A write cut off between its temporary file and the rename leaves the temporary file.
    for (const char* file : {"System.ini", "Unit.ini"})
        RemoveInterruptedWrites(UserWritableFile(QString::fromLatin1(file)));
    ReadCommonSettings();
    const int code = RunProgram(app);
    fonts.Finish();
    return code;
}
