#include "shell/ULoadPicture.h"

#include "app/UCommon.h"
#include "app/UFileRead.h"
#include "shell/UMessageDialog.h"

#include <QCache>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace zelt {

namespace {

double RatioFor(const QLabel* image, double devicePixelRatio) {
    if (devicePixelRatio > 0) return devicePixelRatio;
    return image ? image->devicePixelRatioF() : qApp->devicePixelRatio();
}

QPixmap ReadPicture(const QString& file, const TPictureOverlay& overlay);

// Shows the file in the image, or reports the path with " Load Image Error!".
bool Show(QLabel* image, const QString& file, const QString& lastTried, bool report,
          const TPictureOverlay& overlay = {}) {
    const QPixmap picture = file.isEmpty() ? QPixmap() : ReadPicture(file, overlay);
    if (picture.isNull()) {
        if (report)
            ShowMessageDialog(
                (file.isEmpty() ? lastTried : file) + QStringLiteral(" Load Image Error!"),
                QString(), mtCustom, 0, QString(), mbOK);
        return false;
    }
    if (image) image->setPixmap(picture);
    return true;
}

// The one picture read ahead, until it is read.
struct TPrepared {
    QString File;
    QString OverlayKey;
    QPixmap Picture;
};
TPrepared& Prepared() {
    static TPrepared prepared;
    return prepared;
}

QPixmap AsPicture(const QImage& picture, const QString& file) {
    // A JPEG becomes a plain bitmap here.
    QPixmap pixmap = QPixmap::fromImage(picture.convertToFormat(QImage::Format_RGB32));
    pixmap.setDevicePixelRatio(PictureFileRatio(file));
    return pixmap;
}

// The key of a picture file as it is now: a file replaced or rewritten gets another key, so the
// pixels kept for it are never shown for other content.
QString PictureKey(const QString& file) {
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QString();
    return QStringLiteral("zelt-picture:%1:%2:%3:%4.%5")
        .arg(file)
        .arg(quint64(st.st_ino))
        .arg(qint64(st.st_size))
        .arg(qint64(st.st_mtim.tv_sec))
        .arg(qint64(st.st_mtim.tv_nsec));
}

// The pictures decoded so far, up to 16 MB of pixels (a circuit picture is 0.6 MB, a series
// picture 0.2 MB); the longest unused go first. Used on the thread of the windows only.
QCache<QString, QPixmap>& DecodedPictures() {
    static QCache<QString, QPixmap> pictures(16 * 1024);  // cost in kilobytes
    return pictures;
}

// Decoded once per run: the circuit pictures are shown anew by every working window, and a JPEG
// costs more to decode than the rest of the window's pictures together.
QPixmap Decode(const QString& file) {
    const QString key = PictureKey(file);
    if (!key.isEmpty())
        if (const QPixmap* kept = DecodedPictures().object(key)) return *kept;
    const QImage image = ReadPictureImage(file);
    if (image.isNull()) return QPixmap();
    const QPixmap picture = AsPicture(image, file);
    if (!key.isEmpty()) {
        const qsizetype kilobytes = std::max<qsizetype>(1, image.sizeInBytes() / 1024);
        DecodedPictures().insert(key, new QPixmap(picture), kilobytes);
    }
    return picture;
}

// The start picture at every start: decoded from its file the first time, then taken from the
// cache of its pixels (the JPEG costs ten times as much to decode as its pixels to read, and its
// tagline's face as much again to load and draw). The pixels with an overlay on them are kept
// under the digest of the file's and the overlay's digests together.
QPixmap DecodeKept(const QString& file, const TPictureOverlay& overlay) {
    QByteArray content;
    if (!ReadWholeFile(file, kMaxPictureBytes, content)) return QPixmap();
    QByteArray digest = CacheDigest(content);
    if (overlay.Draw) digest = CacheDigest(digest + overlay.Key.toUtf8());
    const QString cache = CacheFile(QStringLiteral("picture"), digest);
    QByteArray kept;
    // Pixels beyond four times the largest picture file are decoded instead.
    if (!cache.isEmpty() && ReadWholeFile(cache, 4 * kMaxPictureBytes, kept)) {
        const QImage pixels = PixelImage(reinterpret_cast<const uchar*>(kept.constData()),
                                         kept.size(), "ZPIX", QImage::Format_RGB32);
        if (!pixels.isNull()) {
            // The picture keeps the bytes read as its pixels, without a copy.
            auto* owner = new QByteArray(std::move(kept));
            const QImage picture(
                pixels.constBits(), pixels.width(), pixels.height(), pixels.bytesPerLine(),
                QImage::Format_RGB32, [](void* bytes) { delete static_cast<QByteArray*>(bytes); },
                owner);
            return AsPicture(picture, file);
        }
    }
    const QImage decoded = QImage::fromData(content);
    if (decoded.isNull()) return QPixmap();
    QImage image = decoded.convertToFormat(QImage::Format_RGB32);
    if (overlay.Draw) {
        image.setDevicePixelRatio(PictureFileRatio(file));
        overlay.Draw(image);
    }
    WriteCacheFile(cache, PixelBytes(image, "ZPIX"));
    return AsPicture(image, file);
}

QPixmap ReadPicture(const QString& file, const TPictureOverlay& overlay) {
    TPrepared& prepared = Prepared();
    if (!prepared.File.isEmpty() && prepared.File == file &&
        prepared.OverlayKey == (overlay.Draw ? overlay.Key : QString())) {
        const QPixmap picture = prepared.Picture;
        prepared = {};
        if (!picture.isNull()) return picture;
    }
    return overlay.Draw ? DecodeKept(file, overlay) : Decode(file);
}

}  // namespace

QImage ReadPictureImage(const QString& file) {
    QByteArray content;
    if (!ReadWholeFile(file, kMaxPictureBytes, content)) return QImage();
    return QImage::fromData(content);
}

void PrepareLoadPicture(const QString& folder, const QString& baseName, double devicePixelRatio,
                        const TPictureOverlay& overlay) {
    const QString file = FindPictureFile(folder, baseName, nullptr, devicePixelRatio);
    if (file.isEmpty()) return;
    Prepared() = {file, overlay.Draw ? overlay.Key : QString(), DecodeKept(file, overlay)};
}

QPixmap ReadPicture(const QString& file) {
    return ReadPicture(file, {});
}

bool LoadPicture(QLabel* image, const QString& folder, const QString& baseName, bool report,
                 double devicePixelRatio, const TPictureOverlay& overlay) {
    QString lastTried;
    const QString file =
        FindPictureFile(folder, baseName, &lastTried, RatioFor(image, devicePixelRatio));
    return Show(image, file, lastTried, report, overlay);
}

bool LoadPictureFile(QLabel* image, const QString& path, bool report, double devicePixelRatio) {
    QString lastTried;
    const QString file = FindPictureAt(path, &lastTried, RatioFor(image, devicePixelRatio));
    return Show(image, file, lastTried, report);
}

QImage PixelImage(const uchar* data, qint64 size, const char* mark, QImage::Format format) {
    if (!data || size < 12 || std::memcmp(data, mark, 4) != 0) return QImage();
    auto side = [data](int at) {
        return quint32(data[at]) | quint32(data[at + 1]) << 8 | quint32(data[at + 2]) << 16 |
               quint32(data[at + 3]) << 24;
    };
    const quint32 width = side(4), height = side(8);
    if (width == 0 || height == 0 || width > 16384 || height > 16384 ||
        qint64(width) * height * 4 != size - 12)
        return QImage();
    return QImage(data + 12, int(width), int(height), int(width) * 4, format);
}

QByteArray PixelBytes(const QImage& image, const char* mark) {
    QByteArray bytes(mark, 4);
    for (const int side : {image.width(), image.height()})
        for (int shift = 0; shift < 32; shift += 8) bytes += char((side >> shift) & 0xff);
    bytes.append(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    return bytes;
}

}  // namespace zelt
