#pragma once
// Helpers shared by the test folders: a throw-away program folder and small file utilities.

#include "app/UAppContext.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>
#include <memory>
#include <ostream>

// Test failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace zelt::test {

inline QString BuiltProgramDir() {
    return QString::fromUtf8(ZELT_TEST_PROGRAM_DIR);
}
inline QString SourceDir() {
    return QString::fromUtf8(ZELT_SOURCE_DIR);
}
// A record of the repository's examples folder.
inline QString ExampleFile(const QString& name) {
    return SourceDir() + QStringLiteral("examples/") + name;
}
inline QString ExampleFile(const char* name) {
    return ExampleFile(QString::fromUtf8(name));
}
inline QString BuiltCatalogue() {
    return BuiltProgramDir() + QStringLiteral("Data/ZELTDB.mdb");
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A copy for a test's folder: the bytes only, without the disk sync QFile::copy waits for (a
// test's files need not survive a power cut). False when the source cannot be read or the
// target exists.
inline bool CopyFile(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly) || QFileInfo::exists(to)) return false;
    return WriteFile(to, source.readAll());
}

// While it lives, files of this process may not grow beyond `bytes`: writes then fail as on a
// full disk (SIGXFSZ is ignored meanwhile), without root.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(qint64 bytes) {
        FHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limit = FOld;
        limit.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FOld{};
    void (*FHandler)(int) = nullptr;
};

// A temporary program folder installed as the context's AppPath for the fixture's lifetime.
class TTempProgramFolder {
public:
    TTempProgramFolder() : FContext(FDir.path()) {}
    QString Path() const { return FDir.path() + QLatin1Char('/'); }
    QString File(const QString& relative) const { return Path() + relative; }
    bool Write(const QString& relative, const QByteArray& bytes) const {
        return WriteFile(File(relative), bytes);
    }
    // Copies the built catalogue into Data/ZELTDB.mdb, so a test may change it.
    bool CopyCatalogue() const {
        QDir().mkpath(File(QStringLiteral("Data")));
        return CopyFile(BuiltCatalogue(), File(QStringLiteral("Data/ZELTDB.mdb")));
    }
    // Copies a file or folder of the built program folder into this one.
    bool CopyFromBuilt(const QString& relative) const {
        const QString from = BuiltProgramDir() + relative;
        if (QFileInfo(from).isFile()) {
            QDir().mkpath(QFileInfo(File(relative)).absolutePath());
            return CopyFile(from, File(relative));
        }
        QDir source(from);
        if (!source.exists()) return false;
        bool ok = true;
        for (const QString& entry :
             source.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            ok = CopyFromBuilt(relative + QLatin1Char('/') + entry) && ok;
        return ok;
    }
    // The settings, language files, help pages and a copy of the catalogue of the built
    // program folder: enough for the main window and its dialogs.
    bool CopyBuiltProgram() const {
        return CopyFromBuilt(QStringLiteral("System.ini")) &&
               CopyFromBuilt(QStringLiteral("Language")) && CopyFromBuilt(QStringLiteral("HELP")) &&
               CopyCatalogue();
    }
    TAppContext& Context() { return *FContext; }

private:
    QTemporaryDir FDir;
    TScopedAppContext FContext;
};

}  // namespace zelt::test
