#include "shell/ULoadPicture.h"

#include "app/UCommon.h"
#include "shell/UMessageDialog.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>

namespace zelt {

namespace {

double RatioFor(const QLabel* image, double devicePixelRatio) {
    if (devicePixelRatio > 0) return devicePixelRatio;
    return image ? image->devicePixelRatioF() : qApp->devicePixelRatio();
}

// Shows the file in the image, or reports the path with " Load Image Error!".
bool Show(QLabel* image, const QString& file, const QString& lastTried, bool report) {
    const QPixmap picture = file.isEmpty() ? QPixmap() : ReadPicture(file);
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
    QPixmap Picture;
};
TPrepared& Prepared() {
    static TPrepared prepared;
    return prepared;
}

QPixmap Decode(const QString& file) {
    QImage picture;
    if (!picture.load(file)) return QPixmap();
    // A JPEG becomes a plain bitmap here.
    QPixmap pixmap = QPixmap::fromImage(picture.convertToFormat(QImage::Format_RGB32));
    pixmap.setDevicePixelRatio(PictureFileRatio(file));
    return pixmap;
}

}  // namespace

void PrepareLoadPicture(const QString& folder, const QString& baseName, double devicePixelRatio) {
    const QString file = FindPictureFile(folder, baseName, nullptr, devicePixelRatio);
    if (file.isEmpty()) return;
    Prepared() = {file, Decode(file)};
}

QPixmap ReadPicture(const QString& file) {
    TPrepared& prepared = Prepared();
    if (!prepared.File.isEmpty() && prepared.File == file) {
        const QPixmap picture = prepared.Picture;
        prepared = {};
        if (!picture.isNull()) return picture;
    }
    return Decode(file);
}

bool LoadPicture(QLabel* image, const QString& folder, const QString& baseName, bool report,
                 double devicePixelRatio) {
    QString lastTried;
    const QString file =
        FindPictureFile(folder, baseName, &lastTried, RatioFor(image, devicePixelRatio));
    return Show(image, file, lastTried, report);
}

bool LoadPictureFile(QLabel* image, const QString& path, bool report, double devicePixelRatio) {
    QString lastTried;
    const QString file = FindPictureAt(path, &lastTried, RatioFor(image, devicePixelRatio));
    return Show(image, file, lastTried, report);
}

}  // namespace zelt
