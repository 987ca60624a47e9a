/*
 * Gathers helpers shared across windows: item lists, region column names, the version text built
 * into the executables and read back from them, picture lookup with double-size variants, file
 * time stamps and a content-keyed cache. The build's version macros are turned into a marker
 * string kept in the binary; CompiledVersion parses it from this program, and FileVersionText
 * searches any file's bytes for the same prefix. Picture lookup resolves names through ProgramFile
 * and FileInFolder, which match names without regard to case, and prefers an "@2x" sibling when
 * the screen's ratio is above 1. The cache digest names the files kept in the user's cache folder.
 */
#include "app/UCommon.h"

#include "app/UAppContext.h"
#include "app/UFileWrite.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtEndian>

#include <cctype>
#include <functional>
#include <string_view>

namespace zelt {

#ifndef ZELT_VERSION_MAJOR
#error "the build defines the program version"
#endif

// Two-level stringizing, so the macro's value rather than its name becomes text:
// ZELT_STR(ZELT_VERSION_MAJOR) gives "3" when the macro is defined as 3.
#define ZELT_STR2(x) #x
#define ZELT_STR(x) ZELT_STR2(x)

// Every executable of ours carries its version as text, found by FileVersionText.
[[gnu::used]] static const char kVersionMarker[] =
    "ZELT-FILEVERSION=" ZELT_STR(ZELT_VERSION_MAJOR) "." ZELT_STR(ZELT_VERSION_MINOR) "." ZELT_STR(
        ZELT_VERSION_PATCH) "." ZELT_STR(ZELT_VERSION_BUILD);

QString ProgramVersion() {
    return QStringLiteral(ZELT_VERSION_TEXT);
}

QString ProgramHomePage() {
    return QStringLiteral(ZELT_HOMEPAGE);
}

QString GetListItem(const QString& list, const QString& separator, int index) {
    // An empty separator would be found at position 0 every time and the scan would never advance,
    // so it is refused.
    if (index < 1 || separator.isEmpty()) return QString();
    // A separator is appended so that the last item ends like the others: ("a;b", ";", 2) scans
    // "a;b;", skips "a", then returns "b" from "b;"; index 3 finds no separator in "" and gives
    // empty. Items themselves are not trimmed.
    QString s = list.trimmed() + separator;
    int count = 0;
    while (true) {
        const int at = int(s.indexOf(separator));
        if (at < 0) return QString();
        ++count;
        if (count == index) return s.left(at);
        s = s.mid(at + separator.size());
    }
}

void RegionColumnName(int region, QString& name) {
    switch (region) {
        case 0:
            name = QStringLiteral("ASIA");
            break;
        case 1:
            name = QStringLiteral("EUROPE");
            break;
        case 2:
            name = QStringLiteral("SOUTHAMERICA");
            break;
        case 3:
            name = QStringLiteral("NORTHAMERICA");
            break;
        default:
            break;
    }
}

namespace {

// Exactly four dot-separated non-negative integers; anything else fails and leaves v unchanged, so
// "1..2.3" fails on its empty part.
bool ParseVersion(const QByteArray& text, TFileVersion& v) {
    const QList<QByteArray> parts = text.split('.');
    if (parts.size() != 4) return false;
    int n[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        n[i] = parts[i].toInt(&ok);
        if (!ok || n[i] < 0) return false;
    }
    v = TFileVersion{n[0], n[1], n[2], n[3]};
    return true;
}

}  // namespace

TFileVersion CompiledVersion() {
    TFileVersion v;
    const QByteArray marker(kVersionMarker);
    // The text after '=' in the marker; if it does not parse, v keeps its default fields.
    ParseVersion(marker.mid(marker.indexOf('=') + 1), v);
    return v;
}

QString FormatFileVersion(const TFileVersion& v, int form) {
    // Any form other than 2 takes the three-part shape; the release follows a literal 0, so 12
    // becomes "012", and the build number is never shown.
    if (form == 2) return QStringLiteral("%1.%2").arg(v.Major).arg(v.Minor);
    return QStringLiteral("%1.%2.0%3").arg(v.Major).arg(v.Minor).arg(v.Release);
}

QString FileVersionText(const QString& fileName, int form) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const qint64 size = f.size();
    if (size <= 0) return QString();
    // The file is mapped rather than read, and every path after a successful mapping reaches the
    // unmap below.
    const uchar* data = f.map(0, size);
    if (!data) return QString();
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), size);
    // Built at run time so that this function's own search text is not taken for a marker.
    const QByteArray key = QByteArray("ZELT-FILE") + QByteArray("VERSION=");
    QString result;
    // Only the first occurrence of the marker is used.
    const qsizetype at = bytes.indexOf(key);
    if (at >= 0) {
        qsizetype end = at + key.size();
        // Digits and dots are collected up to 64 bytes past the marker's start, so a stray run
        // cannot scan far; ParseVersion then rejects malformed text such as "1.2.3".
        while (end < size && end - at < 64 && (std::isdigit(bytes[end]) || bytes[end] == '.'))
            ++end;
        TFileVersion v;
        if (ParseVersion(bytes.sliced(at + key.size(), end - at - key.size()).toByteArray(), v))
            result = FormatFileVersion(v, form);
    }
    f.unmap(const_cast<uchar*>(data));
    return result;
}

namespace {

// "<folder>/<name>@2x.<ext>" beside a picture path, matched without regard to case; empty
// when there is no such file.
QString DoubleSizeSibling(const QString& path, const QString& extension) {
    const QFileInfo info(path);
    const QString name = info.completeBaseName() + QStringLiteral("@2x.") + extension;
    const QString sibling = FileInFolder(info.path() + QLatin1Char('/'), name);
    return QFileInfo(sibling).isFile() ? sibling : QString();
}

}  // namespace

QString FindPictureFile(const QString& folder, const QString& baseName, QString* lastTried,
                        double devicePixelRatio) {
    // Both candidates are resolved first: the .bmp is preferred, and the .JPG path doubles as
    // lastTried.
    const QString bmp = ProgramFile(folder + QLatin1Char('/') + baseName + QStringLiteral(".bmp"));
    const QString jpg = ProgramFile(folder + QLatin1Char('/') + baseName + QStringLiteral(".JPG"));
    QString found;
    if (QFileInfo(bmp).isFile())
        found = bmp;
    else if (QFileInfo(jpg).isFile())
        found = jpg;
    // A found picture's sibling keeps its suffix; with none found, the "@2x" siblings of both
    // candidates are still tried, so a double-size picture can be used with no ordinary one beside
    // it.
    if (devicePixelRatio > 1.0) {
        QString sharp;
        if (!found.isEmpty()) {
            sharp = DoubleSizeSibling(found, QFileInfo(found).suffix());
        } else {
            sharp = DoubleSizeSibling(bmp, QStringLiteral("bmp"));
            if (sharp.isEmpty()) sharp = DoubleSizeSibling(jpg, QStringLiteral("JPG"));
        }
        if (!sharp.isEmpty()) return sharp;
    }
    // lastTried is set only on failure, and only when nothing double-size was returned.
    if (found.isEmpty() && lastTried) *lastTried = jpg;
    return found;
}

QString FindPictureAt(const QString& path, QString* lastTried, double devicePixelRatio) {
    QString file = path;
    // Backslashes become slashes, so stored paths such as "Img\S_ZPS.jpg" resolve.
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString appPath = Ctx().AppPath;
    // Relative paths and paths under AppPath get every name matched without regard to case; any
    // other absolute path only its last name.
    if (QDir::isRelativePath(file))
        file = ProgramFile(file);
    else if (!appPath.isEmpty() && file.startsWith(appPath))
        file = ProgramFile(file.mid(appPath.size()));
    else
        file = FileInFolder(QFileInfo(file).path() + QLatin1Char('/'), QFileInfo(file).fileName());
    if (devicePixelRatio > 1.0) {
        const QString sharp = DoubleSizeSibling(file, QFileInfo(file).suffix());
        if (!sharp.isEmpty()) return sharp;
    }
    // Above a ratio of 1, a missing "@2x" sibling falls back to the file itself.
    if (QFileInfo(file).isFile()) return file;
    if (lastTried) *lastTried = file;
    return QString();
}

double PictureFileRatio(const QString& file) {
    // The suffix is compared without regard to case, so "@2X" also counts.
    return QFileInfo(file).completeBaseName().endsWith(QLatin1String("@2x"), Qt::CaseInsensitive)
               ? 2.0
               : 1.0;
}

void RecordSystemIniStamp(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.exists()) return;
    // A missing file returns early and leaves the previous stamp as it was.
    Ctx().SystemIniStamp = info.lastModified().toLocalTime().toString(QLatin1String(kStampFormat));
}

bool SetFileStamp(const QString& fileName, const QString& dateTimeText, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // Seconds are optional, and month, day and hour may have one digit.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*$"));
    const QRegularExpressionMatch m = re.match(dateTimeText);
    if (!m.hasMatch()) return fail(QStringLiteral("not a date and time: ") + dateTimeText);
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const int seconds = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    // Seconds are rounded down to even: 37 becomes 36, at the 2-second resolution of file dates.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), seconds - seconds % 2);
    const QDateTime when(date, time, Qt::LocalTime);
    // An impossible date or time, such as month 13 or hour 25, gives an invalid value and a
    // failure.
    if (!when.isValid()) return fail(QStringLiteral("not a date and time: ") + dateTimeText);
    QFile f(fileName);
    if (!f.exists()) return fail(QStringLiteral("no such file: ") + fileName);
    // The file is opened because setFileTime works only on an open file.
    if (!f.open(QIODevice::ReadWrite)) return fail(f.errorString());
    // The file system keeps no settable creation time here; access and write times carry it.
    if (!f.setFileTime(when, QFileDevice::FileModificationTime) ||
        !f.setFileTime(when, QFileDevice::FileAccessTime))
        return fail(f.errorString());
    return true;
}

QByteArray CacheDigest(const QByteArray& content) {
    // The content's length and a 64-bit hash of it: the standard library's string hash, which
    // is the same in every run (Qt's hashes are seeded anew in each process). It costs a seventh
    // of a cryptographic digest at every start, and the chance that two contents of one length
    // meet is still nil for a cache, which nobody gains by deceiving.
    const quint64 hash = std::hash<std::string_view>{}(
        std::string_view(content.constData(), std::size_t(content.size())));
    // 16 bytes, the length and then the hash, each little-endian, so the byte layout does not
    // depend on the machine's byte order.
    QByteArray digest(16, Qt::Uninitialized);
    qToLittleEndian<quint64>(quint64(content.size()), digest.data());
    qToLittleEndian<quint64>(hash, digest.data() + 8);
    return digest;
}

QString CacheFile(const QString& kind, const QByteArray& digest) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // With no cache folder or an empty digest the name is empty, which WriteCacheFile refuses.
    if (folder.isEmpty() || digest.isEmpty()) return QString();
    // For example, kind "language" gives "<cache folder>/language-<32 hex digits>.bin", two digits
    // for each byte of the 16-byte digest.
    return folder + QLatin1Char('/') + kind + QLatin1Char('-') +
           QString::fromLatin1(digest.toHex()) + QStringLiteral(".bin");
}

bool WriteCacheFile(const QString& file, const QByteArray& bytes) {
    // An empty name, or a folder that cannot be created, returns false before anything is written.
    if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).absolutePath())) return false;
    return WriteFileQuietly(file, bytes);
}

}  // namespace zelt
