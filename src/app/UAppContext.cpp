#include "app/UAppContext.h"

#include "app/UBaseClass.h"
#include "catalogue/UDMComm.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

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

QString FileInFolder(const QString& folder, const QString& relative) {
    QString path = folder;
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList names = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        QString next = path + name;
        if (!QFileInfo::exists(next)) {
            // The folder's names in the order the file system gives them, up to the first that
            // matches: a picture folder holds hundreds, and sorting them is wasted.
            QDirIterator entries(
                path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            while (entries.hasNext()) {
                entries.next();
                const QString e = entries.fileName();
                if (e.compare(name, Qt::CaseInsensitive) == 0) {
                    next = path + e;
                    break;
                }
            }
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
