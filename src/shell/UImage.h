#pragma once
// A picture control: shows its picture scaled down to fit, keeping its proportions, centred.

#include <QLabel>

namespace zelt {

class TImage : public QLabel {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);

    // The name of the picture shown (the base name given to the loader), for tests and hover
    // logic; empty when none.
    QString PictureName() const { return FPictureName; }
    // Loads a picture of the Img folder by base name (".bmp", else ".JPG"); a missing picture
    // is reported when `report` is set, and the control is then emptied.
    bool ShowPicture(const QString& baseName, bool report = true);
    // Loads a picture file by path; a missing file empties the control without a message.
    bool ShowPictureFile(const QString& path);
    void ClearPicture();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FPictureName;
};

}  // namespace zelt
