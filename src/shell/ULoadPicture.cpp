#include "shell/ULoadPicture.h"

#include "app/UCommon.h"
#include "shell/UMessageDialog.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace zelt {

bool LoadPicture(QLabel* image, const QString& folder, const QString& baseName, bool report) {
    QString lastTried;
    const QString file = FindPictureFile(folder, baseName, &lastTried);
    QImage picture;
    if (!file.isEmpty()) {
        lastTried = file;
        picture.load(file);  // a JPEG becomes a plain bitmap here
    }
    if (picture.isNull()) {
        if (report)
            ShowMessageDialog(lastTried + QStringLiteral(" Load Image Error!"), QString(), mtCustom,
                              0, QString(), mbOK);
        return false;
    }
    if (image) image->setPixmap(QPixmap::fromImage(picture.convertToFormat(QImage::Format_RGB32)));
    return true;
}

}  // namespace zelt
