/*
 * Decides for each file whether the program writes it inside its own folder or in the user's
 * standard locations, and keeps the small per-user state that goes with this.
 * ProgramFolderWritable is the switch that UserWritableFile and OpenSystemIni consult.
 * UserWritableFile cleans the name and picks the settings or the data location. LastUsedFolder and
 * RememberFolder keep the folders of file dialogs in Folders.ini through it. Refused-write
 * reporting keeps a process-wide set of names already reported and an optional handler, so each
 * file reaches the handler once until ForgetReportedWrites.
 */
#include "app/UUserFiles.h"

#include "app/UAppContext.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <unistd.h>

namespace zelt {

namespace {

// Files that hold settings go to the settings folder, everything else to the data folder.
bool IsSettingsName(const QString& name) {
    // The comparison ignores case, so "unit.INI" also counts as a settings file.
    for (const char* settings : {"System.ini", "Unit.ini", "Folders.ini"})
        if (name.compare(QLatin1String(settings), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString ProgramFolder() {
    const QString& appPath = Ctx().AppPath;
    // An empty AppPath falls back to the current directory, with the trailing "/" that callers
    // append names to.
    return appPath.isEmpty() ? QDir::currentPath() + QLatin1Char('/') : appPath;
}

// A name relative to the user's folder: "/" between names, nothing that climbs out of it.
QString CleanRelative(const QString& name) {
    QString rel = name;
    // Backslashes become separators and empty, "." and ".." parts are dropped, so "..\a/./b.ini"
    // becomes "a/b.ini".
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts;
    for (const QString& part : rel.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (part != QLatin1String(".") && part != QLatin1String("..")) parts << part;
    return parts.join(QLatin1Char('/'));
}

TRefusedWriteHandler& Handler() {
    // Function-local statics are built on first use, so reporting works before any setup has run.
    static TRefusedWriteHandler handler;
    return handler;
}

QSet<QString>& Reported() {
    static QSet<QString> reported;
    return reported;
}

}  // namespace

bool ProgramFolderWritable() {
    const QString folder = ProgramFolder();
    // The marker makes the folder count as not writable even for a user with write permission on
    // it.
    if (QFileInfo::exists(folder + QLatin1String(kInstalledMarker))) return false;
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

QString UserWritableFile(const QString& name) {
    if (ProgramFolderWritable()) return ProgramFile(name);
    const QString relative = CleanRelative(name);
    const QString base = QStandardPaths::writableLocation(
        IsSettingsName(QFileInfo(relative).fileName()) ? QStandardPaths::AppConfigLocation
                                                       : QStandardPaths::AppLocalDataLocation);
    const QString path = base + QLatin1Char('/') + relative;
    // Creates the parent folder, including the subfolders of a relative name, before the caller
    // opens the file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

namespace {

const QString kFoldersFile = QStringLiteral("Folders.ini");
const QString kFoldersSection = QStringLiteral("Folders");

}  // namespace

QString LastUsedFolder(const QString& kind) {
    const TMemIniFile ini(UserWritableFile(kFoldersFile));
    const QString last = ini.ReadString(kFoldersSection, kind, QString());
    // A remembered folder that no longer exists is passed over for the documents folder, and that
    // in turn for the home folder.
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void RememberFolder(const QString& kind, const QString& folder) {
    if (folder.isEmpty()) return;
    const QString path = QDir(folder).absolutePath();
    TMemIniFile ini(UserWritableFile(kFoldersFile));
    // Writes only when the value changed, so choosing the same folder again leaves Folders.ini
    // untouched.
    if (ini.ReadString(kFoldersSection, kind, QString()) == path) return;
    ini.WriteString(kFoldersSection, kind, path);
    ini.UpdateFile();
}

TMemIniFile OpenSystemIni() {
    const QString program = SystemIniPath();
    if (ProgramFolderWritable()) return TMemIniFile(program);
    TMemIniFile user(UserWritableFile(QStringLiteral("System.ini")));
    // The program folder's file is the lower layer: reads fall back to it, and writes stay in the
    // user's file.
    user.LayerOver(TMemIniFile(program));
    return user;
}

TMemIniFile OpenSettingsFile(const QString& iniPath) {
    // Both paths are compared in absolute form, so a relative path to the program's System.ini
    // also gets the layered file.
    if (QFileInfo(iniPath).absoluteFilePath() == QFileInfo(SystemIniPath()).absoluteFilePath())
        return OpenSystemIni();
    return TMemIniFile(iniPath);
}

bool IsOwnSettingsFile(const QString& fileName) {
    const QFileInfo file(fileName);
    if (!IsSettingsName(file.fileName())) return false;
    const QString folder = QDir::cleanPath(file.absolutePath());
    return folder == QDir::cleanPath(ProgramFolder()) ||
           folder ==
               QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

void ReportRefusedWrite(const QString& fileName) {
    // A name already reported returns at once; a new name is marked before the handler runs.
    if (Reported().contains(fileName)) return;
    Reported().insert(fileName);
    // An empty handler is skipped, but the name still counts as reported.
    if (Handler()) Handler()(fileName);
}

void SetRefusedWriteHandler(TRefusedWriteHandler handler) {
    Handler() = std::move(handler);
}

void ForgetReportedWrites() {
    Reported().clear();
}

}  // namespace zelt
