#include "app/UAppContext.h"

#include "app/UBaseClass.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>

#include <cstring>

namespace zelt {

namespace {

TAppContext& ProcessContext() {
    static TAppContext context;
    return context;
}

TAppContext* gCurrent = nullptr;

}  // namespace

TAppContext::TAppContext() = default;

TAppContext::~TAppContext() {
    // The settings object goes before the connection it may still use.
    BaseClass.reset();
    DMComm.reset();
}

TAppContext& Ctx() {
    return gCurrent ? *gCurrent : ProcessContext();
}

TScopedAppContext::TScopedAppContext(const QString& appPath)
    : FContext(std::make_unique<TAppContext>()), FPrevious(gCurrent) {
    gCurrent = FContext.get();
    SetAppPath(appPath);
}

TScopedAppContext::~TScopedAppContext() {
    gCurrent = FPrevious;
}

void SetAppPath(const QString& folder) {
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    Ctx().AppPath = path;
}

QString ProgramFile(const QString& relative) {
    const QString& appPath = Ctx().AppPath;
    return FileInFolder(appPath.isEmpty() ? QDir::currentPath() + QLatin1Char('/') : appPath,
                        relative);
}

namespace {

// The name in `folder` that matches `name` without regard to case, or empty. Read with the
// system's own directory calls: a picture folder holds hundreds of names, and Qt's directory
// iterator makes a file-information object for each of them.
QString MatchingEntry(const QString& folder, const QString& name) {
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir) return QString();
    QString found;
    while (const dirent* e = readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        const QString entry = QFile::decodeName(e->d_name);
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            found = entry;
            break;
        }
    }
    closedir(dir);
    return found;
}

}  // namespace

QString FileInFolder(const QString& folder, const QString& relative) {
    QString path = folder;
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList names = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        QString next = path + name;
        if (!QFileInfo::exists(next)) {
            const QString entry = MatchingEntry(path, name);
            if (!entry.isEmpty()) next = path + entry;
        }
        path = next;
        if (i + 1 < names.size()) path += QLatin1Char('/');
    }
    return path;
}

QString SystemIniPath() {
    return ProgramFile(QStringLiteral("System.ini"));
}

}  // namespace zelt
