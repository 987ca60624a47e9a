/*
 * Turns a line-based text description into records of words, renders paint callbacks into white
 * images, and saves them as JPEG files, one at base size and one at double size. It also supplies
 * helpers the painting code can use: repeatable hash-based value noise, colour mixing and
 * pixel-sized fonts. Every failure throws DrawingError, and errors about the description name its
 * location as "file:line". Pictures flow through WritePicture, then Render, then SaveJpeg.
 */
#include "DrawingKit.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace drawings {

void Fail(const QString& where, const QString& what) {
    throw DrawingError((where + QStringLiteral(": ") + what).toStdString());
}

QString Record::Word(int i) const {
    if (i < 0 || i >= Words.size())
        throw DrawingError(Where.toStdString() + ": a word is missing after \"" +
                           Words.join(QLatin1Char(' ')).toStdString() + "\"");
    // Reached only when i is in range, so Number can index Words[i] directly after calling Word.
    return Words[i];
}

double Record::Number(int i) const {
    bool ok = false;
    const double value = Word(i).toDouble(&ok);
    if (!ok)
        throw DrawingError(Where.toStdString() + ": \"" + Words[i].toStdString() +
                           "\" is not a number");
    return value;
}

QString Record::Option(const QString& name, const QString& fallback) const {
    const QString prefix = name + QLatin1Char('=');
    for (const QString& w : Words)
        if (w.startsWith(prefix)) return w.mid(prefix.size());
    return fallback;
}

bool Record::Flag(const QString& name) const {
    // Only a whole word matches, so "width=3" does not set the flag "width".
    return Words.contains(name);
}

QVector<Record> ReadDescription(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw DrawingError("cannot read " + fileName.toStdString());
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QVector<Record> records;
    int number = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // The count goes up for blank and comment-only lines too, so Where always gives the real
        // line in the file.
        ++number;
        Record r;
        r.Where = fileName + QLatin1Char(':') + QString::number(number);
        QString word;
        bool quoted = false, inWord = false;
        for (const QChar c : line) {
            // Quote marks are dropped but still start a word, so a pair of quotes with nothing
            // between them gives an empty word.
            if (c == QLatin1Char('"')) {
                quoted = !quoted;
                inWord = true;
            } else if (!quoted && !inWord && c == QLatin1Char('#')) {
                break;  // a comment; inside a word "#" is a colour's mark
            } else if (!quoted && c.isSpace()) {
                if (inWord) r.Words << word;
                word.clear();
                inWord = false;
            } else {
                word += c;
                inWord = true;
            }
        }
        if (quoted) throw DrawingError(r.Where.toStdString() + ": unclosed quote");
        if (inWord) r.Words << word;
        if (!r.Words.isEmpty()) records << r;
    }
    return records;
}

QImage Render(QSize base, double scale, const Painting& paint) {
    // The size is rounded, so a base of 101 at scale 2.0 gives 202 pixels.
    const QSize size(qRound(base.width() * scale), qRound(base.height() * scale));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // With the painter scaled, paint draws in base coordinates. It also gets the scale, for sizes
    // that must not grow with it.
    p.scale(scale, scale);
    paint(p, scale);
    p.end();
    return image;
}

void SaveJpeg(const QImage& image, const QString& fileName) {
    // QSaveFile replaces the target only on commit, so a failed write leaves any earlier file in
    // place.
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "JPEG", 92) || !out.commit())
        throw DrawingError("cannot write " + fileName.toStdString());
}

void WritePicture(const QString& folder, const QString& name, QSize base, const Painting& paint) {
    SaveJpeg(Render(base, 1.0, paint), folder + QLatin1Char('/') + name + QStringLiteral(".JPG"));
    SaveJpeg(Render(base, 2.0, paint),
             folder + QLatin1Char('/') + name + QStringLiteral("@2x.JPG"));
}

double Hash01(int x, int y, unsigned seed) {
    // A small integer hash (no library generator, so that every machine draws the same).
    std::uint32_t h = std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u ^
                      (seed + 0x9e3779b9u) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Keeps the low 24 bits and divides by 2^24, so the result lies in [0, 1).
    return (h & 0xffffffu) / double(0x1000000);
}

double Noise(double x, double y, unsigned seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    double tx = x - fx, ty = y - fy;
    // Smoothstep easing. For example, x = 2.5 gives tx = 0.5, which stays 0.5 after easing.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    const double c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double Fractal(double x, double y, unsigned seed, int octaves) {
    double sum = 0, weight = 0.5, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave uses its own seed and doubles the frequency, while its weight halves.
        sum += weight * Noise(x, y, seed + unsigned(i) * 101u);
        total += weight;
        x *= 2.03;
        y *= 2.03;
        weight *= 0.5;
    }
    // Dividing by the total weight keeps the result in [0, 1). This needs at least one octave.
    return sum / total;
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    // Clamping means t = 1.5 gives b exactly.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QFont PixelFont(const QString& family, double pixels, int weight) {
    QFont font(family);
    // Never below 1 pixel: 0.4 rounds to 0 and becomes 1.
    font.setPixelSize(qMax(1, qRound(pixels)));
    font.setWeight(QFont::Weight(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace drawings
