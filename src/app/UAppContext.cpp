#include "app/UAppContext.h"

#include "app/UBaseClass.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QHash>

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <mutex>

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

bool FolderEntryNames(const QString& folder, QByteArrayList& names) {
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir) return false;
    names.clear();
    while (const dirent* e = readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        names << QByteArray(e->d_name);
    }
    closedir(dir);
    return true;
}

namespace {

// A folder's names as last read, with what identified the folder then.
struct TListing {
    dev_t Device = 0;
    ino_t Inode = 0;
    timespec Modified{};
    timespec Changed{};
    QByteArrayList Names;  // as the system spells them
};

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The names in a folder, in the order the system lists them (FolderEntryNames). A folder's names
// are kept until the folder is replaced or an entry is added, removed or renamed (its
// modification or change time moves); the names of a folder modified within the last seconds
// are not kept, since a change within the clock's resolution would not move its time.
bool FolderNames(const QString& folder, QByteArrayList& names) {
    static std::mutex guard;
    static QHash<QString, TListing> kept;
    const QByteArray path = QFile::encodeName(folder);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return false;
    {
        const std::lock_guard<std::mutex> lock(guard);
        const auto it = kept.constFind(folder);
        if (it != kept.cend() && it->Device == st.st_dev && it->Inode == st.st_ino &&
            SameTime(it->Modified, st.st_mtim) && SameTime(it->Changed, st.st_ctim)) {
            names = it->Names;
            return true;
        }
    }
    if (!FolderEntryNames(folder, names)) return false;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec - st.st_mtim.tv_sec >= 2) {
        const std::lock_guard<std::mutex> lock(guard);
        kept.insert(folder, {st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, names});
    }
    return true;
}

bool Ascii(const QByteArray& bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The name in `folder` that matches `name` without regard to case, or empty. Names of plain
// ASCII are compared as they are spelled; only others are decoded (a picture folder holds
// hundreds of names).
QString MatchingEntry(const QString& folder, const QString& name) {
    QByteArrayList names;
    if (!FolderNames(folder, names)) return QString();
    const QByteArray spelled = QFile::encodeName(name);
    const bool ascii = Ascii(spelled);
    for (const QByteArray& entry : std::as_const(names)) {
        if (ascii && Ascii(entry)) {
            if (entry.size() == spelled.size() &&
                qstricmp(entry.constData(), spelled.constData()) == 0)
                return QFile::decodeName(entry);
        } else if (const QString decoded = QFile::decodeName(entry);
                   decoded.compare(name, Qt::CaseInsensitive) == 0) {
            return decoded;
        }
    }
    return QString();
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
