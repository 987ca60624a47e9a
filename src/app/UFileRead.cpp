#include "app/UFileRead.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace zelt {

namespace {

QString Refusal(const QString& fileName, const QString& why) {
    return QStringLiteral("cannot read %1: %2").arg(QDir::toNativeSeparators(fileName), why);
}

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// An open descriptor on the file when it is a regular one; -1 with the reason otherwise.
// Opened without blocking, so that a FIFO with no writer does not stop the program, and set to
// blocking again for the read.
int OpenRegular(const QString& fileName, QString& why, bool& missing) {
    missing = false;
    const int fd = ::open(QFile::encodeName(fileName).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        missing = errno == ENOENT;
        why = SystemReason(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = SystemReason(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? SystemReason(EISDIR) : QStringLiteral("not a regular file");
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

}  // namespace

TFileReadResult ReadFileBounded(const QString& fileName, qint64 limit, QByteArray& bytes,
                                QString* error) {
    bytes.clear();
    if (fileName.startsWith(QLatin1Char(':'))) {
        // Built into the program (":/results/ResultNotePic.jpg"): in memory, size known.
        QFile resource(fileName);
        if (!resource.exists()) {
            if (error) *error = Refusal(fileName, SystemReason(ENOENT));
            return TFileReadResult::Missing;
        }
        if (resource.size() > limit || !resource.open(QIODevice::ReadOnly)) {
            if (error) *error = Refusal(fileName, QStringLiteral("not readable"));
            return TFileReadResult::Refused;
        }
        bytes = resource.readAll();
        return TFileReadResult::Read;
    }
    QString why;
    bool missing = false;
    const int fd = OpenRegular(fileName, why, missing);
    if (fd < 0) {
        if (error) *error = Refusal(fileName, why);
        return missing ? TFileReadResult::Missing : TFileReadResult::Refused;
    }
    struct stat st {};
    ::fstat(fd, &st);
    // The size the file claims is only a first guess (files of /proc claim none, a file may
    // grow): the read stops one byte past the limit whatever it says.
    QByteArray content;
    content.resize(qsizetype(qBound<qint64>(0, qint64(st.st_size), limit) + 1));
    qint64 have = 0;
    for (;;) {
        if (have == content.size()) {
            if (have > limit) break;
            content.resize(
                qsizetype(std::min<qint64>(limit + 1, std::max<qint64>(have * 2, 4096))));
        }
        const ssize_t n = ::read(fd, content.data() + have, size_t(content.size() - have));
        if (n < 0) {
            if (errno == EINTR) continue;
            why = SystemReason(errno);
            ::close(fd);
            if (error) *error = Refusal(fileName, why);
            return TFileReadResult::Refused;
        }
        if (n == 0) break;
        have += n;
    }
    ::close(fd);
    if (have > limit) {
        if (error)
            *error =
                Refusal(fileName,
                        QStringLiteral("larger than the %1 bytes such a file may have").arg(limit));
        return TFileReadResult::Refused;
    }
    content.truncate(qsizetype(have));
    bytes = std::move(content);
    return TFileReadResult::Read;
}

bool ReadWholeFile(const QString& fileName, qint64 limit, QByteArray& bytes, QString* error) {
    return ReadFileBounded(fileName, limit, bytes, error) == TFileReadResult::Read;
}

bool OpenRegularFile(QFile& file, const QString& fileName, QString* error) {
    QString why;
    bool missing = false;
    const int fd = OpenRegular(fileName, why, missing);
    if (fd < 0) {
        if (error) *error = Refusal(fileName, why);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error) *error = Refusal(fileName, file.errorString());
        return false;
    }
    return true;
}

}  // namespace zelt
