#pragma once
// What every drawing of mkdrawings shares: the description files, writing a picture at its
// base size and at double size, a deterministic noise for textures, and small painting helpers.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <stdexcept>

namespace drawings {

// A fault in a description or a drawing: the build stops with its text.
struct DrawingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Stops the build: "<where>: <what>".
[[noreturn]] void Fail(const QString& where, const QString& what);

// One record of a description file: its words (double quotes keep blanks inside a word) and
// where it stands, for messages.
struct Record {
    QStringList Words;
    QString Where;              // "file:line"
    QString Word(int i) const;  // throws when missing
    double Number(int i) const;
    // The value of a "name=value" word, or the fallback when there is none.
    QString Option(const QString& name, const QString& fallback = QString()) const;
    bool Flag(const QString& name) const;  // a plain word among the options
};

// Reads a description: '#' at the start of a word begins a comment; empty lines are skipped.
QVector<Record> ReadDescription(const QString& fileName);

// Draws the picture into an image of its base size times the scale, the painter scaled so that
// the drawing works in base pixels on a white ground.
using Painting = std::function<void(QPainter&, double scale)>;
QImage Render(QSize base, double scale, const Painting& paint);

// Writes "<folder>/<name>.JPG" at the base size and "<folder>/<name>@2x.JPG" at double size.
// Each file is replaced only once it is complete.
void WritePicture(const QString& folder, const QString& name, QSize base, const Painting& paint);

// Writes an image as JPEG (quality 92) through a temporary file.
void SaveJpeg(const QImage& image, const QString& fileName);

// Value noise in [0, 1], smooth, the same on every machine for the same seed.
double Noise(double x, double y, unsigned seed);
// Fractal noise: octaves of Noise, each twice as fine and half as strong.
double Fractal(double x, double y, unsigned seed, int octaves);
// A pseudo-random number in [0, 1) for an integer pair.
double Hash01(int x, int y, unsigned seed);

// A colour between two, t in [0, 1].
QColor Mix(const QColor& a, const QColor& b, double t);

// The program's palette (the same as the skin pictures and the start picture).
namespace palette {
inline const QColor Ink(0x22, 0x31, 0x3f);         // lines and text
inline const QColor Slate(0x3f, 0x56, 0x6c);       // dark parts
inline const QColor Steel(0x9a, 0xab, 0xbb);       // edges
inline const QColor Blue(0x2f, 0x7f, 0xc1);        // the program's blue
inline const QColor Accent(0xe8, 0x59, 0x0c);      // highlighted device
inline const QColor CaptionInk(0x5a, 0x6b, 0x7b);  // small captions
}  // namespace palette

// A font of the given family at a size in pixels.
QFont PixelFont(const QString& family, double pixels, int weight = QFont::Normal);

}  // namespace drawings
