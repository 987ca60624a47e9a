/*
 * Provides a QLabel-based picture control. Pictures come through the shared loader, which sets the
 * label's pixmap, and paintEvent then draws that pixmap itself, shrinking only pictures too large
 * for the contents and centring them. PictureName records the name last asked for, even when
 * loading failed.
 */
#include "shell/UImage.h"

#include "app/UAppContext.h"
#include "shell/ULoadPicture.h"

#include <QImage>
#include <QPainter>

namespace zelt {

TImage::TImage(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

bool TImage::ShowPicture(const QString& baseName, bool report) {
    FPictureName = baseName;
    if (LoadPicture(this, QStringLiteral("Img"), baseName, report)) {
        update();
        return true;
    }
    // ClearPicture empties the name, so it is set again afterwards: a failed load leaves the
    // control empty but still names the picture asked for.
    ClearPicture();
    FPictureName = baseName;
    return false;
}

bool TImage::ShowPictureFile(const QString& path) {
    // An empty path skips the loader and goes straight to clearing.
    if (!path.isEmpty() && LoadPictureFile(this, path, false)) {
        FPictureName = path;
        update();
        return true;
    }
    ClearPicture();
    FPictureName = path;
    return false;
}

void TImage::ClearPicture() {
    FPictureName.clear();
    setPixmap(QPixmap());
    update();
}

QSize TImage::sizeHint() const {
    // A picture shrinks to fit: its own size is no claim on the window's room.
    return QSize(160, 120);
}

QSize TImage::minimumSizeHint() const {
    return QSize(32, 24);
}

void TImage::paintEvent(QPaintEvent*) {
    const QPixmap pm = pixmap();
    if (pm.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSizeF size = pm.deviceIndependentSize();
    const QSizeF room = contentsRect().size();
    // Only shrinks. For example, a 400 by 300 picture in a 200 by 200 room becomes 200 by 150 and
    // is drawn 25 pixels down. Smaller pictures keep their size.
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    const QRectF target(contentsRect().x() + (room.width() - size.width()) / 2,
                        contentsRect().y() + (room.height() - size.height()) / 2, size.width(),
                        size.height());
    p.drawPixmap(target, pm, QRectF(pm.rect()));
}

}  // namespace zelt
