#pragma once
// What is global by design lives in one process-wide context, so that a test can build a fresh
// one on a temporary program folder.

#include "calc/UCalcVacuum.h"

#include <QByteArrayList>
#include <QString>

#include <memory>

namespace zelt {

class TBaseClass;
class TDMComm;

enum TOperateType { otSelect, otCalc };

struct TAppContext {
    TAppContext();
    ~TAppContext();
    TAppContext(const TAppContext&) = delete;
    TAppContext& operator=(const TAppContext&) = delete;

    QString AppPath;  // the program folder, with a trailing "/"
    TOperateType OperateType = otSelect;

    // Common settings, refreshed by ReadCommonSettings().
    int AreaProduct = 0;
    QString DefaultLanguage = QStringLiteral("English");
    QString Version = QStringLiteral("0");
    bool Debug = false;

    std::shared_ptr<TDMComm> DMComm;  // shared: this floor does not know the catalogue's type
    std::unique_ptr<TBaseClass> BaseClass;

    // The one calculation input and its last results: they outlive the working window, so a
    // new job starts from the devices of the last one.
    zelt::CalcInput CalcInput;
    zelt::CalcOutput CalcOutput;
    zelt::CalcChart CalcChart;
    zelt::CalcTrace CalcTrace;

    QString ButtonTexts;     // Yes;No;OK;Cancel in the user's language
    QString SystemIniStamp;  // last-write time of System.ini at start-up, "yyyy-MM-dd hh:mm"
    bool UpdatePrepared = false;
};

// The context in force.
TAppContext& Ctx();

// Installs a fresh context for its lifetime (tests), then restores the previous one.
class TScopedAppContext {
public:
    explicit TScopedAppContext(const QString& appPath);
    ~TScopedAppContext();
    TAppContext& operator*() { return *FContext; }
    TAppContext* operator->() { return FContext.get(); }

private:
    std::unique_ptr<TAppContext> FContext;
    TAppContext* FPrevious;
};

// Sets AppPath to the folder (absolute, with a trailing "/").
void SetAppPath(const QString& folder);

// A file of the program folder, given relative to it with "/" or "\" between names. Each name
// is matched without regard to case, since the program's own files spell folders and
// extensions in more than one way. A name that matches nothing is kept as written.
QString ProgramFile(const QString& relative);
// The same under another folder (given with a trailing "/").
QString FileInFolder(const QString& folder, const QString& relative);

// The names in a folder as the system spells them and lists them, read with the system's own
// calls ("." and ".." left out): a picture folder holds hundreds of names, and Qt's directory
// listing makes a file-information object for each. False when the folder cannot be read.
bool FolderEntryNames(const QString& folder, QByteArrayList& names);

QString SystemIniPath();  // ProgramFile("System.ini")

}  // namespace zelt
