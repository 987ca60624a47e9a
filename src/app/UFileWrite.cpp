#include "app/UFileWrite.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UUserFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace zelt {

namespace {

// When this program started, as near as a library can tell: its static data is made before
// main() runs. Temporary files written before then belong to runs that are over.
const timespec kProgramStart = [] {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}();

bool BeforeProgramStart(const struct stat& st) {
    if (st.st_mtim.tv_sec != kProgramStart.tv_sec) return st.st_mtim.tv_sec < kProgramStart.tv_sec;
    return st.st_mtim.tv_nsec < kProgramStart.tv_nsec;
}

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file a write replaces: a link is followed to the file it names, as far as it goes.
QString FinalTarget(const QString& fileName) {
    QFileInfo info(fileName);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth) {
        const QString target = info.symLinkTarget();
        if (target.isEmpty()) break;
        info.setFile(target);
    }
    return info.filePath();
}

// Creates the temporary file beside `target`, readable as a new file would be (0666 less the
// umask) or with the permissions of the file it replaces. -1 with errno set when it cannot.
int CreateTemporary(const QString& target, QString& tempName) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QString prefix = TemporaryFilePrefix(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = prefix;
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
        const int fd = ::open(QFile::encodeName(name).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd >= 0) {
            struct stat old {};
            if (::stat(QFile::encodeName(target).constData(), &old) == 0 && S_ISREG(old.st_mode))
                ::fchmod(fd, old.st_mode & 07777);
            tempName = name;
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes everything; a write that takes nothing counts as a full disk. False with errno set.
bool WriteAll(int fd, const QByteArray& content) {
    const char* data = content.constData();
    qint64 left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// The write itself; false with the system's reason in `why`.
bool ReplaceFile(const QString& fileName, const QByteArray& content, QString& why) {
    const QString target = FinalTarget(fileName);
    if (QFileInfo(target).isDir()) {
        why = SystemReason(EISDIR);
        return false;
    }
    QString temp;
    const int fd = CreateTemporary(target, temp);
    if (fd < 0) {
        why = SystemReason(errno);
        return false;
    }
    const QByteArray tempPath = QFile::encodeName(temp);
    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(tempPath.constData());
        why = SystemReason(error);
        return false;
    };
    if (!WriteAll(fd, content)) return fail(errno);
    // Only what has reached the disk counts: a full disk can still refuse it here.
    if (::fsync(fd) != 0) return fail(errno);
    struct stat written {};
    if (::fstat(fd, &written) != 0) return fail(errno);
    if (written.st_size != content.size()) {
        ::close(fd);
        ::unlink(tempPath.constData());
        why = QStringLiteral("only %1 of %2 bytes were written")
                  .arg(qint64(written.st_size))
                  .arg(content.size());
        return false;
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tempPath.constData());
        why = SystemReason(error);
        return false;
    }
    if (::rename(tempPath.constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        ::unlink(tempPath.constData());
        why = SystemReason(error);
        return false;
    }
    RemoveInterruptedWrites(target);
    return true;
}

QString WriteError(const QString& fileName, const QString& why) {
    return QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(fileName), why);
}

}  // namespace

bool WriteFileAtomically(const QString& fileName, const QByteArray& content, QString* error) {
    QString why;
    if (ReplaceFile(fileName, content, why)) return true;
    const QString text = WriteError(fileName, why);
    std::fprintf(stderr, "ZELT: %s\n", qPrintable(text));
    if (error) *error = text;
    if (IsOwnSettingsFile(fileName)) ReportRefusedWrite(fileName);
    return false;
}

bool WriteFileQuietly(const QString& fileName, const QByteArray& content, QString* error) {
    QString why;
    if (ReplaceFile(fileName, content, why)) return true;
    if (error) *error = WriteError(fileName, why);
    return false;
}

QString TemporaryFilePrefix(const QString& fileName) {
    const QFileInfo target(fileName);
    return target.path() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".zelt-tmp-");
}

int RemoveInterruptedWrites(const QString& fileName) {
    return RemoveStaleFilesBeside(fileName, QStringLiteral("\\.zelt-tmp-[A-Za-z0-9]{6}"));
}

int RemoveStaleFilesBeside(const QString& fileName, const QString& suffixPattern) {
    const QFileInfo target(fileName);
    // Run at every start: only the names that start as the leftovers do are matched against
    // the pattern.
    const QString start = QLatin1Char('.') + target.fileName();
    QByteArrayList names;
    FolderEntryNames(target.path(), names);
    QStringList entries;
    for (const QByteArray& spelled : std::as_const(names))
        if (const QString name = QFile::decodeName(spelled); name.startsWith(start))
            entries << name;
    if (entries.isEmpty()) return 0;
    const QRegularExpression leftover(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(start) + suffixPattern));
    int removed = 0;
    for (const QString& name : std::as_const(entries)) {
        if (!leftover.match(name).hasMatch()) continue;
        const QByteArray path = QFile::encodeName(target.dir().filePath(name));
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (!BeforeProgramStart(st)) continue;  // perhaps another copy of the program writing
        if (::unlink(path.constData()) == 0) ++removed;
    }
    return removed;
}

}  // namespace zelt
