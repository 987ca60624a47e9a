// Renders an SVG picture source into a picture of the program folder:
//   mkpicture INPUT.svg OUTPUT.(jpg|bmp|png|argb) WIDTH HEIGHT
// The drawing is scaled to the size given (keeping its proportions, centred) on a white
// ground, or a transparent one for PNG (icons) and ARGB; JPEG is written at quality 92. ARGB is
// the skin's form, compiled into the program and shown without decoding: the header "ZSKN",
// width and height (32 bits, little-endian each), then the premultiplied 32-bit pixels row by
// row as QImage holds them. The output is replaced only once it is complete.

#include <QByteArray>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

namespace {

constexpr int kMaxSide = 16384;

// A complaint of the SVG renderer (an unresolved gradient or link, a broken attribute) means
// part of the drawing is missing from the picture: such a drawing is refused rather than
// shipped half drawn. Elements it does not know at all (filters, masks) pass silently, so a
// new drawing still has to be looked at once rendered.
int svgComplaints = 0;
QtMessageHandler previousHandler = nullptr;

void CountSvgComplaints(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg && context.category &&
        QByteArray(context.category).startsWith("qt.svg"))
        ++svgComplaints;
    if (previousHandler) previousHandler(type, context, text);
}

// A side length in pixels, or 0 when the text is not a whole number in range.
int ReadSide(const char* text) {
    bool ok = false;
    const int value = QByteArray(text).trimmed().toInt(&ok);
    return ok && value > 0 && value <= kMaxSide ? value : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A build machine has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: mkpicture INPUT.svg OUTPUT.(jpg|bmp|png|argb) WIDTH HEIGHT\n");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    const int width = ReadSide(argv[3]);
    const int height = ReadSide(argv[4]);
    if (width == 0 || height == 0) {
        std::fprintf(stderr, "mkpicture: bad size %s x %s\n", argv[3], argv[4]);
        return 2;
    }
    const QString suffix = QFileInfo(output).suffix().toLower();
    const char* format = nullptr;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        format = "JPEG";
    else if (suffix == QLatin1String("bmp"))
        format = "BMP";
    else if (suffix == QLatin1String("png"))
        format = "PNG";
    else if (suffix == QLatin1String("argb"))
        format = "ARGB";
    if (!format) {
        std::fprintf(stderr, "mkpicture: %s: the output must end in .jpg, .bmp, .png or .argb\n",
                     argv[2]);
        return 2;
    }

    previousHandler = qInstallMessageHandler(CountSvgComplaints);
    QSvgRenderer renderer(input);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "mkpicture: cannot read the drawing %s\n", argv[1]);
        return 1;
    }
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);

    const bool transparent = qstrcmp(format, "PNG") == 0 || qstrcmp(format, "ARGB") == 0;
    QImage image(width, height,
                 transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(transparent ? Qt::transparent : Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    if (svgComplaints > 0) {
        std::fprintf(stderr, "mkpicture: %s: the renderer reported problems (see above)\n",
                     argv[1]);
        return 1;
    }

    QSaveFile out(output);
    const int quality = qstrcmp(format, "JPEG") == 0 ? 92 : -1;
    bool written = out.open(QIODevice::WriteOnly);
    if (written && transparent) {
        bool opaque = true;
        for (int y = 0; opaque && y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; opaque && x < width; ++x) opaque = qAlpha(row[x]) == 255;
        }
        QByteArray header(opaque ? "ZSKO" : "ZSKN");
        for (const int side : {width, height})
            for (int shift = 0; shift < 32; shift += 8) header += char((side >> shift) & 0xff);
        written = out.write(header) == header.size() &&
                  out.write(reinterpret_cast<const char*>(image.constBits()),
                            image.sizeInBytes()) == image.sizeInBytes();
    } else if (written) {
        written = image.save(&out, format, quality);
    }
    if (!written || !out.commit()) {
        std::fprintf(stderr, "mkpicture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
