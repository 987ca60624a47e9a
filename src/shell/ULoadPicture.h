#pragma once
// Pictures of the program folder loaded by name or path into an image control.
//
// On a screen whose device pixel ratio is above 1 a picture's double-size file ("<name>@2x")
// is loaded where there is one, with the pixmap's ratio set so that it keeps the size of the
// picture itself on screen; without it the picture itself is loaded.

#include <QImage>
#include <QPixmap>
#include <QString>

#include <functional>

class QLabel;

namespace zelt {

// What is drawn over a picture once it is read (the start picture's tagline), in the picture's
// logical pixels. The key names everything the drawing depends on (its text, face and colour):
// the pixels kept with the drawing on them are found again only under the same key.
struct TPictureOverlay {
    QString Key;
    std::function<void(QImage&)> Draw;
};

// Loads AppPath + folder + baseName + ".bmp" (else ".JPG") into the image, held as a bitmap.
// When neither loads and `report` is set, a plain message box shows the last path tried
// followed by " Load Image Error!". True when a picture was loaded. The device pixel ratio is
// the image's own unless one is given (above 0).
// With an overlay, the picture is shown with the overlay drawn on it; its pixels are kept in the
// user's cache folder as PrepareLoadPicture keeps them.
bool LoadPicture(QLabel* image, const QString& folder, const QString& baseName, bool report,
                 double devicePixelRatio = 0, const TPictureOverlay& overlay = {});

// The same for a picture named by its path ("Img\\S_ZPS.jpg" under AppPath, or a full path),
// found as FindPictureAt finds it.
bool LoadPictureFile(QLabel* image, const QString& path, bool report, double devicePixelRatio = 0);

// The program's pictures are a few hundred kilobytes; a larger file is not read.
inline constexpr qint64 kMaxPictureBytes = 64 * 1024 * 1024;

// A picture file decoded (its form found from its content), when it is a regular file of at
// most kMaxPictureBytes; a null image otherwise.
QImage ReadPictureImage(const QString& file);

// A picture file as a pixmap whose device pixel ratio is the one the file is drawn for (2 for an
// "@2x" file); a null pixmap when the file cannot be read.
QPixmap ReadPicture(const QString& file);

// Reads a picture ahead of its showing, as LoadPicture would find it (the start picture while
// the full splash waits): the next read of that file takes it from memory instead. Its pixels
// are kept in the user's cache folder, under the digest of the file's content, so that the
// next start reads them rather than decoding the file again. With an overlay, the pixels read
// ahead and kept are those with the overlay drawn on them, for a LoadPicture with that overlay.
void PrepareLoadPicture(const QString& folder, const QString& baseName, double devicePixelRatio,
                        const TPictureOverlay& overlay = {});

// Pictures held as their pixels (the skin rendered at build time, the start picture's cache): a
// four-letter mark, width and height (32 bits, little-endian each), then the 32-bit pixels row
// by row as QImage holds them. The image on such bytes (it shares them: they must outlive it),
// or a null image for bytes of another form.
QImage PixelImage(const uchar* data, qint64 size, const char* mark, QImage::Format format);
QByteArray PixelBytes(const QImage& image, const char* mark);

}  // namespace zelt
