// Photographs of the test workpieces of the leakage reference (640 x 480): a sample of each
// material lying on a light table, seen close from the front and above. The surfaces are textures
// computed per pixel from a deterministic noise (grain, pores, beads, veins) or drawn (a
// circuit board's tracks, a newspaper's columns), mapped onto the sample in perspective.

#include "DrawingKit.h"
#include "Drawings.h"

#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace drawings {

namespace {

// Every picture is this size; PaintWorkpiece fills all of it with the table, and PaintSample's
// shadow bands reach 10 pixels past it on each side.
constexpr QSize kSize(640, 480);
// Used only by the corrugated-board wave, to turn a fraction of a period into radians.
constexpr double kPi = 3.14159265358979;

// One "workpiece NAME MATERIAL" record from the description, kept whole in Rec so that options
// such as thickness, tone and flutes, and the rough and gloss flags, are read where they are used.
struct Workpiece {
    QString Name, Material;
    Record Rec;
    bool Rough() const { return Rec.Flag(QStringLiteral("rough")); }
    // A missing thickness falls back to 20, which PaintSample turns into a 32-pixel front edge;
    // text that is not a number reads as 0 and leaves no front edge at all.
    double Thickness() const { return Rec.Option(QStringLiteral("thickness"), "20").toDouble(); }
    // The name after its first two characters is read as a number and multiplied by 7919, so
    // "wp12" gives 12 × 7919 = 95028; a remainder that is not a number reads as 0, so all such
    // workpieces share seed 0 and look alike.
    unsigned Seed() const { return unsigned(Name.mid(2).toInt()) * 7919u; }
};

// The colour of a material's surface at (u, v), in pixels of the face's own texture.
QColor SurfaceAt(const Workpiece& w, double u, double v, bool edge) {
    // Each noise layer below is keyed by this seed plus its own small offset, so a workpiece
    // always looks the same and its layers draw from different streams.
    const unsigned seed = w.Seed();
    const bool rough = w.Rough();
    const QString& m = w.Material;
    if (m == QLatin1String("steel")) {
        // Dividing u by 260 but v by only 1.6 stretches the noise along u into the long streaks of
        // brushed metal; the blend weight is 0.35 plus 0.45 × streak plus 0.12 × fine.
        const double streak = Fractal(u / 260.0, v / 1.6, seed, 3);
        const double fine = Hash01(int(u * 0.7), int(v), seed) * 0.5;
        return Mix(QColor(0x8f, 0x9a, 0xa5), QColor(0xd2, 0xd9, 0xdf),
                   0.35 + 0.45 * streak + 0.12 * fine);
    }
    if (m == QLatin1String("wood")) {
        const double warp = Fractal(u / 180.0, v / 50.0, seed, 4);
        // The rings are a sine across v whose phase is shifted by 55 × warp, so they wave; the
        // divisor sets the spacing, one period every 2π × 4.5 ≈ 28 units on rough wood and 2π ×
        // 6.5 ≈ 41 on smooth.
        const double rings = 0.5 + 0.5 * std::sin((v + 55 * warp) / (rough ? 4.5 : 6.5));
        const double fibre = Fractal(u / 40.0, v / 1.2, seed + 3, 2);
        QColor light = rough ? QColor(0xc4, 0x9a, 0x6a) : QColor(0xe3, 0xc2, 0x95);
        QColor dark = rough ? QColor(0x8a, 0x62, 0x3c) : QColor(0xb8, 0x8a, 0x58);
        if (edge) {
            light = light.darker(112);
            dark = dark.darker(112);
        }
        // Raising rings to the power 2.5 keeps the dark bands narrow, and rough wood adds twice
        // the weight of fibre noise.
        double t = std::pow(rings, 2.5) * 0.75 + fibre * (rough ? 0.5 : 0.25);
        if (rough) {
            // Cells of 2 × 1.5 units whose hash exceeds 0.93 are darkened by a fixed step of 0.35.
            if (Hash01(int(u / 2), int(v / 1.5), seed + 9) > 0.93) t += 0.35;  // torn fibres
            // The saw's marks across the grain, a little wavy.
            const double wobble = Fractal(u / 60.0, v / 22.0, seed + 11, 3);
            const double marks = 0.5 + 0.5 * std::sin((u + 14 * wobble) / 5.5);
            // The twelfth power keeps only the crests of the sine, so the marks are thin lines
            // about every 2π × 5.5 ≈ 35 units along u, their strength varied by a further fractal.
            t += 0.16 * Fractal(u / 35.0, v / 18.0, seed + 12, 2) * std::pow(marks, 12);
        }
        return Mix(light, dark, t);
    }
    if (m == QLatin1String("concrete")) {
        const double n = Fractal(u / 60.0, v / 60.0, seed, 5);
        QColor c = Mix(QColor(0xa4, 0xa1, 0x9a), QColor(0xc9, 0xc6, 0xbe), n);
        // Pores: small dark pits, many on a rough surface.
        const double cell = rough ? 9 : 14;
        // Each cell holds one candidate pore at a hashed point inside it, and only the cell
        // containing (u, v) is tested.
        const int cx = int(std::floor(u / cell)), cy = int(std::floor(v / cell));
        const double px = (cx + Hash01(cx, cy, seed + 1)) * cell,
                     py = (cy + Hash01(cx, cy, seed + 2)) * cell;
        // The radius scales a hash by 2.6 on rough concrete and by 1.3 on smooth; the 0.8-wide
        // band just outside a pore is lightened to give it a lit rim.
        const double r = (rough ? 2.6 : 1.3) * Hash01(cx, cy, seed + 4);
        const double d = std::hypot(u - px, v - py);
        // A cell has a pore when its hash is under 0.7 on rough concrete and under 0.25 on smooth,
        // so rough surfaces are far more pitted.
        const bool pore = Hash01(cx, cy, seed + 5) < (rough ? 0.7 : 0.25);
        if (pore && d < r)
            c = c.darker(180);
        else if (pore && d < r + 0.8)
            c = c.lighter(108);
        if (rough)
            c = Mix(c, QColor(0x8d, 0x88, 0x7e), 0.4 * Fractal(u / 14.0, v / 14.0, seed + 6, 3));
        const double speck = Hash01(int(u), int(v), seed + 7);
        // Single-unit specks: hashes above 0.985 darken the pixel, those below 0.015 lighten it,
        // and the rest leave it as it is.
        return speck > 0.985 ? c.darker(130) : speck < 0.015 ? c.lighter(115) : c;
    }
    if (m == QLatin1String("board")) {  // corrugated and plain board: kraft or grey chipboard
        // Any tone other than "grey" gives the kraft colour.
        const QString tone = w.Rec.Option(QStringLiteral("tone"), QStringLiteral("kraft"));
        const QColor base =
            tone == QLatin1String("grey") ? QColor(0xb3, 0xa8, 0x95) : QColor(0xc8, 0x9c, 0x66);
        const double n = Fractal(u / 30.0, v / 30.0, seed, 4);
        const double fleck = Hash01(int(u / 1.5), int(v / 1.5), seed + 3);
        QColor c = Mix(base.darker(108), base.lighter(108), n);
        // The flutes under the liner show as faint ridges running back from the front edge.
        if (const int flutes = w.Rec.Option(QStringLiteral("flutes")).toInt();
            flutes > 0 && !edge) {
            // Two or more flute layers use a ridge period of 2π × 4.6 ≈ 29 units, a single layer
            // 2π × 3.2 ≈ 20; squaring the ridge narrows the dark bands.
            const double ridge = 0.5 + 0.5 * std::sin(u / (flutes > 1 ? 4.6 : 3.2));
            c = Mix(c, base.darker(118), 0.4 * ridge * ridge);
        }
        if (fleck > 0.97) c = c.darker(125);
        if (tone == QLatin1String("grey") && fleck < 0.04) c = c.lighter(120);
        // Edge colours, here and in several other branches, are darkened so the front face reads
        // as turned away from the light.
        return edge ? c.darker(118) : c;
    }
    if (m == QLatin1String("paper")) {
        // Paper and newsprint are only faint noise here; FaceTexture draws newsprint's type over
        // it.
        const double n = Fractal(u / 20.0, v / 20.0, seed, 3);
        return Mix(QColor(0xee, 0xee, 0xea), QColor(0xfc, 0xfc, 0xfa), n);
    }
    if (m == QLatin1String("newsprint")) {
        const double n = Fractal(u / 16.0, v / 16.0, seed, 3);
        return Mix(QColor(0xdc, 0xd8, 0xcc), QColor(0xec, 0xe9, 0xdf), n);
    }
    if (m == QLatin1String("styrofoam")) {
        // Expanded beads: cells with a slightly darker rim; big and open on a rough cut.
        const double cell = rough ? 11 : 6;
        // Cellular noise: the distances from (u, v) to the nearest and second-nearest bead centres
        // among the 3 × 3 surrounding cells, each centre placed by hash within its cell.
        double best = 1e9, second = 1e9;
        const int cx = int(std::floor(u / cell)), cy = int(std::floor(v / cell));
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) {
                const double px = (cx + i + Hash01(cx + i, cy + j, seed)) * cell;
                const double py = (cy + j + Hash01(cx + i, cy + j, seed + 1)) * cell;
                const double d = std::hypot(u - px, v - py);
                if (d < best) {
                    second = best;
                    best = d;
                } else if (d < second) {
                    second = d;
                }
            }
        // Where the two distances are close, (u, v) lies near the boundary between two beads, so
        // rim is low and the colour darker; with cell 6 the colour is fully light once the
        // difference reaches 6 × 0.22 = 1.32.
        const double rim = std::clamp((second - best) / (cell * 0.22), 0.0, 1.0);
        QColor c = Mix(QColor(0xcf, 0xd2, 0xd4), QColor(0xf7, 0xf8, 0xf8), 0.35 + 0.65 * rim);
        // On a rough cut each bead is greyed most at its centre, fading to nothing once best
        // reaches cell / 1.6, so the beads look hollow.
        if (rough)
            c = Mix(c, QColor(0xb8, 0xbc, 0xc0),
                    0.35 * (1 - std::clamp(best / cell * 1.6, 0.0, 1.0)));
        return edge ? c.darker(106) : c;
    }
    if (m == QLatin1String("marble")) {
        const double warp = Fractal(u / 150.0, v / 150.0, seed, 5);
        // |sin| is near 0 along lines where the warped phase crosses a multiple of π; raising 1 −
        // vein to the sixth power keeps only those lines as veins.
        const double vein = std::abs(std::sin((u * 0.8 + v * 0.5) / 70.0 + 5 * warp));
        const double fine = std::abs(
            std::sin((u * 0.3 - v * 0.6) / 30.0 + 7 * Fractal(u / 90.0, v / 90.0, seed + 2, 5)));
        QColor c = Mix(QColor(0xe8, 0xe6, 0xe1), QColor(0xf7, 0xf6, 0xf3),
                       Fractal(u / 80.0, v / 80.0, seed + 4, 3));
        c = Mix(c, QColor(0x8a, 0x8d, 0x93), std::pow(1 - vein, 6) * 0.55);
        c = Mix(c, QColor(0xb0, 0xb2, 0xb6), std::pow(1 - fine, 10) * 0.35);
        // Rough marble adds a small-scale grey haze and darker pixels where the hash passes 0.96.
        if (rough) {
            c = Mix(c, QColor(0xc6, 0xc3, 0xbc), 0.45 * Fractal(u / 6.0, v / 6.0, seed + 8, 2));
            if (Hash01(int(u), int(v), seed + 9) > 0.96) c = c.darker(112);
        }
        return edge ? c.darker(108) : c;
    }
    // Materials without a branch (pcb, vinyl, disc) get plain grey; FaceTexture covers pcb's top
    // face entirely with its solder mask.
    return QColor(0xcc, 0xcc, 0xcc);
}

// A face's texture at the picture's scale, with the drawn details of some materials on top.
QImage FaceTexture(const Workpiece& w, QSizeF size, double scale, bool edge) {
    // One image pixel per picture pixel at the given scale, rounded up, while size stays in face
    // units.
    QImage image(QSize(qCeil(size.width() * scale), qCeil(size.height() * scale)),
                 QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = SurfaceAt(w, (x + 0.5) / scale, (y + 0.5) / scale, edge).rgb();
    }
    // Edges get no drawn details; PaintSample adds the edge's own on top.
    if (edge) return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on everything is drawn in face units, as SurfaceAt works.
    p.scale(scale, scale);
    const unsigned seed = w.Seed();
    if (w.Material == QLatin1String("pcb")) {
        // Solder mask, copper tracks with pads, parts and their white print.
        QPainter& q = p;
        q.fillRect(QRectF(QPointF(0, 0), size), QColor(0x1f, 0x6b, 0x45));
        // 40 tracks at hashed positions: each runs flat for 40 % of its length, jogs at 45° by dy
        // = (hash − 0.5) × 60, then runs flat to x1, with a pad at each end and a hole in the
        // last.
        for (int i = 0; i < 40; ++i) {
            const double y0 = 10 + Hash01(i, 1, seed) * (size.height() - 20);
            const double x0 = 8 + Hash01(i, 2, seed) * size.width() * 0.6;
            const double x1 = x0 + 40 + Hash01(i, 3, seed) * 160;
            const double dy = (Hash01(i, 4, seed) - 0.5) * 60;
            QPainterPath track(QPointF(x0, y0));
            track.lineTo(x0 + (x1 - x0) * 0.4, y0);
            track.lineTo(x0 + (x1 - x0) * 0.4 + std::abs(dy), y0 + dy);
            track.lineTo(x1, y0 + dy);
            q.setPen(
                QPen(QColor(0x2f, 0x8a, 0x58), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            q.setBrush(Qt::NoBrush);
            q.drawPath(track);
            q.setPen(Qt::NoPen);
            q.setBrush(QColor(0xd8, 0xb8, 0x6a));
            q.drawEllipse(QPointF(x0, y0), 3.2, 3.2);
            q.drawEllipse(QPointF(x1, y0 + dy), 3.2, 3.2);
            q.setBrush(QColor(0x3a, 0x2e, 0x1a));
            q.drawEllipse(QPointF(x1, y0 + dy), 1.1, 1.1);
        }
        // Three chips at fixed places in face units, inside the 480 × 270 top face; each gets a
        // white outline 8 units outside it, pins every 7 units along top and bottom, a dark body
        // and a dot at one corner.
        const QRectF chips[] = {{150, 70, 90, 60}, {330, 150, 60, 40}, {70, 200, 40, 70}};
        for (const QRectF& c : chips) {
            q.setPen(QPen(QColor(0xee, 0xee, 0xe8), 1.2));
            q.setBrush(Qt::NoBrush);
            q.drawRect(c.adjusted(-8, -8, 8, 8));
            q.setPen(Qt::NoPen);
            q.setBrush(QColor(0xc9, 0xcb, 0xcc));
            for (double x = c.left() + 4; x < c.right() - 2; x += 7) {
                q.drawRect(QRectF(x, c.top() - 6, 3, 6));
                q.drawRect(QRectF(x, c.bottom(), 3, 6));
            }
            QLinearGradient g(c.topLeft(), c.bottomRight());
            g.setColorAt(0, QColor(0x33, 0x36, 0x3a));
            g.setColorAt(1, QColor(0x18, 0x1a, 0x1d));
            q.setBrush(g);
            q.drawRect(c);
            q.setBrush(QColor(0x4a, 0x4e, 0x53));
            q.drawEllipse(c.topLeft() + QPointF(7, 7), 2.5, 2.5);
        }
        for (int i = 0; i < 14; ++i) {  // small parts
            // Each part has two copper pads 10 units apart and a body overlapping both, its colour
            // alternating by parity, kept 30 units from the sides and 20 from top and bottom.
            const QPointF at(30 + Hash01(i, 7, seed) * (size.width() - 60),
                             20 + Hash01(i, 8, seed) * (size.height() - 40));
            q.setPen(Qt::NoPen);
            q.setBrush(QColor(0xd8, 0xb8, 0x6a));
            q.drawRect(QRectF(at, QSizeF(4, 6)));
            q.drawRect(QRectF(at + QPointF(10, 0), QSizeF(4, 6)));
            q.setBrush(i % 2 ? QColor(0x6b, 0x5a, 0x48) : QColor(0x2b, 0x2b, 0x2b));
            q.drawRect(QRectF(at + QPointF(3, 0), QSizeF(8, 6)));
        }
    } else if (w.Material == QLatin1String("newsprint")) {
        // Columns of type, headlines and a halftone picture.
        p.setPen(Qt::NoPen);
        const double gutter = 12;
        // Four columns and three gutters between 20-unit margins; on the 480-wide face each column
        // is (480 − 40 − 36) / 4 = 101 units.
        const double colW = (size.width() - 40 - 3 * gutter) / 4;
        for (int c = 0; c < 4; ++c) {
            const double x = 20 + c * (colW + gutter);
            double y = 18;
            // Column 0's headline spans two columns and the gutter between them, column 2's just
            // one; the text under either starts 20 units lower.
            if (c == 0 || c == 2) {
                p.setBrush(QColor(0x2a, 0x2a, 0x2a, 220));
                p.drawRect(QRectF(x, y, c == 0 ? 2 * colW + gutter : colW, 12));
                y += 20;
            }
            // Column 1 has no headline and carries a 24 × 16 halftone picture whose dot radii
            // follow a fractal, starting 40 units down; its text starts 8 units below the last
            // row, at y = 18 + 136 = 154.
            if (c == 1) {
                p.setBrush(QColor(0x6e, 0x6c, 0x66));
                for (int i = 0; i < 24; ++i)
                    for (int j = 0; j < 16; ++j) {
                        const double g = Fractal(i / 5.0, j / 5.0, seed, 3);
                        p.drawEllipse(QPointF(x + 3 + i * colW / 24, y + 40 + j * 5.5),
                                      1.6 * g + 0.3, 1.6 * g + 0.3);
                    }
                y += 40 + 16 * 5.5 + 8;
            }
            // Lines of type every 5.2 units down to 10 units from the bottom; word widths come
            // from a hash of the word's position, and the last word is cut at the column's edge.
            for (; y < size.height() - 10; y += 5.2) {
                double xx = x;
                while (xx < x + colW - 4) {
                    const double wordW = 4 + Hash01(int(xx), int(y), seed) * 14;
                    p.setBrush(QColor(0x55, 0x54, 0x50, 170));
                    p.drawRect(QRectF(xx, y, qMin(wordW, x + colW - xx), 2.2));
                    xx += wordW + 2.4;
                }
            }
        }
    }
    return image;
}

// The sample, seen close: its top face fills most of the picture, the back edge just below the
// picture's top, the sides running out of it towards the front; below, the front edge and the
// table with the sample's shadow. The texture is magnified about one and a half times over the
// face, so grain, pores and beads read as they do on a photograph taken close to the surface.
void PaintSample(QPainter& p, const Workpiece& w, double scale) {
    // The thickness is magnified 1.6 times and capped at 92, so the default 20 gives a 32-pixel
    // edge and 57.5 or more gives 92; the face's front corners rise by the same amount.
    const double t = std::min(w.Thickness() * 1.6, 92.0);  // the front edge, close up
    const double top = 24, front = 388 - t;
    // A trapezoid wider at the front than the picture, running from x = −66 to 706, so the sides
    // leave the picture as they come forward.
    const QPolygonF face(
        {QPointF(66, top), QPointF(574, top), QPointF(706, front), QPointF(-66, front)});
    const QRectF box = face.boundingRect();
    // The top texture is always 480 × 270 face units, whatever the thickness; the perspective
    // mapping below fits it to the face.
    const QSizeF texSize(480, 270);
    constexpr double kMagnified = 1.7;  // texture pixels drawn per picture pixel, at most
    // Shadow on the table in front of the sample: a few widening, fading bands.
    for (int i = 6; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 40, 50, 10 + 5 * (6 - i)));
        p.drawRect(QRectF(-10, front + t, kSize.width() + 20, 3 + i * 3.2));
    }
    // Front edge.
    if (t > 0) {
        // The edge spans exactly between the face's front corners, −66 to 706.
        const QRectF edgeRect(-66, front, 772, t);
        const QImage edge = FaceTexture(w, edgeRect.size(), scale, true);
        p.drawImage(edgeRect, edge);
        const QString& m = w.Material;
        if (m == QLatin1String("board") && w.Rec.Option(QStringLiteral("flutes")).toInt() > 0) {
            // Liners and flutes of corrugated board.
            const int layers = w.Rec.Option(QStringLiteral("flutes")).toInt();
            // With t = 32 and 2 flutes each layer is 16 high, the wave period 21.6 and its
            // amplitude 16 / 2 − 2.5 = 5.5.
            const double layerH = t / layers;
            p.save();
            // The clip keeps waves and liner lines inside the edge band.
            p.setClipRect(edgeRect);
            for (int l = 0; l < layers; ++l) {
                const double y0 = edgeRect.top() + l * layerH;
                p.setPen(QPen(QColor(0x9a, 0x73, 0x45), 2.0));
                p.drawLine(QPointF(edgeRect.left(), y0 + 1), QPointF(edgeRect.right(), y0 + 1));
                QPainterPath wave;
                const double period = layerH * 1.35;
                wave.moveTo(edgeRect.left(), y0 + layerH / 2);
                // Steps of an eighth of a period, continued one period past the right end so the
                // wave reaches the clip's edge.
                for (double x = edgeRect.left(); x <= edgeRect.right() + period; x += period / 8)
                    wave.lineTo(x, y0 + layerH / 2 +
                                       (layerH / 2 - 2.5) *
                                           std::sin((x - edgeRect.left()) / period * 2 * kPi));
                p.setPen(QPen(QColor(0x8a, 0x64, 0x38), 1.8));
                p.setBrush(Qt::NoBrush);
                p.drawPath(wave);
            }
            // The bottom liner, since each layer drew only its top one.
            p.setPen(QPen(QColor(0x9a, 0x73, 0x45), 2.0));
            p.drawLine(QPointF(edgeRect.left(), edgeRect.bottom() - 1),
                       QPointF(edgeRect.right(), edgeRect.bottom() - 1));
            p.restore();
        } else if (m == QLatin1String("paper")) {
            p.setPen(QPen(QColor(0xb4, 0xb4, 0xac), 0.6));
            // Lines every 2.2 pixels stand for the stacked sheets of a ream.
            for (double y = edgeRect.top() + 1; y < edgeRect.bottom(); y += 2.2)
                p.drawLine(QPointF(edgeRect.left(), y), QPointF(edgeRect.right(), y));
        } else if (m == QLatin1String("pcb")) {
            // The pcb edge is a flat laminate colour that covers the grey texture drawn above.
            p.fillRect(edgeRect, QColor(0xcf, 0xc8, 0x96));
        }
        // Shade towards the bottom.
        QLinearGradient shade(0, edgeRect.top(), 0, edgeRect.bottom());
        shade.setColorAt(0, QColor(0, 0, 0, 25));
        shade.setColorAt(1, QColor(0, 0, 0, 70));
        p.fillRect(edgeRect, shade);
    }
    // Top face.
    if (w.Material != QLatin1String("vinyl")) {
        // The texture is rendered at 1.7 times the picture's scale so it keeps its detail where
        // the perspective stretches it.
        const QImage texture = FaceTexture(w, texSize, scale * kMagnified, false);
        QTransform map;
        const QPolygonF flat({QPointF(0, 0), QPointF(texSize.width(), 0),
                              QPointF(texSize.width(), texSize.height()),
                              QPointF(0, texSize.height())});
        // quadToQuad returns false when no projective transform maps the flat rectangle onto the
        // face; Fail is then called with the workpiece name.
        if (!QTransform::quadToQuad(flat, face, map)) Fail(w.Name, "the top face cannot be mapped");
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Combining with the painter's existing transform keeps the scale the painter already
        // carries.
        p.setTransform(map, true);
        p.drawImage(QRectF(QPointF(0, 0), texSize), texture);
        p.restore();
    } else {
        // A clear film: the table shows through, tinted, with long reflections.
        p.setPen(Qt::NoPen);
        // Vinyl gets no texture; a translucent blue over the face lets the table gradient show
        // through.
        p.setBrush(QColor(0xb9, 0xd3, 0xe6, 120));
        p.drawPolygon(face);
    }
    // Light: brighter at the back, and a sheen on glossy surfaces.
    p.save();
    QPainterPath clip;
    clip.addPolygon(face);
    // Clipping to the face keeps the light and sheen on the top face although they fill its whole
    // bounding box.
    p.setClipPath(clip);
    QLinearGradient light(0, box.top(), 0, box.bottom());
    light.setColorAt(0, QColor(255, 255, 255, 45));
    light.setColorAt(1, QColor(0, 0, 0, 28));
    p.fillRect(box, light);
    // A diagonal band across the box, peaking at alpha 120 at 45 % of the gradient's length and
    // transparent before 30 % and after 70 %.
    if (w.Rec.Flag(QStringLiteral("gloss"))) {
        QLinearGradient sheen(QPointF(box.left() + 0.3 * box.width(), box.top()),
                              QPointF(box.left() + 0.62 * box.width(), box.bottom()));
        sheen.setColorAt(0.30, QColor(255, 255, 255, 0));
        sheen.setColorAt(0.45, QColor(255, 255, 255, 120));
        sheen.setColorAt(0.55, QColor(255, 255, 255, 30));
        sheen.setColorAt(0.70, QColor(255, 255, 255, 0));
        p.fillRect(box, sheen);
    }
    p.restore();
    // A thin white highlight along the back edge.
    p.setPen(QPen(QColor(255, 255, 255, 110), 1.0));
    p.drawLine(face[0], face[1]);
    if (w.Material == QLatin1String("paper")) {
        // A loose sheet on the ream, turned a little, casting a faint shadow.
        const QPointF middle = box.center();
        QTransform turn;
        turn.translate(middle.x(), middle.y());
        turn.rotate(-2.5);
        turn.translate(-middle.x() - 6, -middle.y() - 4);
        const QPolygonF sheet = turn.map(face);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 50, 60, 28));
        p.drawPolygon(sheet.translated(2, 3));
        p.setPen(QPen(QColor(0xcf, 0xcf, 0xc8), 0.8));
        p.setBrush(QColor(0xfb, 0xfb, 0xf9));
        p.drawPolygon(sheet);
    }
}

// A compact disc lying on the table, seen close: the hub in the picture, the rim running out
// of it.
void PaintDisc(QPainter& p) {
    // The disc is a circle of radius rx squashed vertically by ry / rx ≈ 0.70, so its 860 × 600
    // outline is larger than the picture.
    const QPointF c(300, 236);
    const double rx = 430, ry = 300;
    p.setPen(Qt::NoPen);
    // Shadow ellipses drawn widest first, lowered 9 to 14 pixels, each darker than the one
    // beneath.
    for (int i = 6; i >= 1; --i) {
        p.setBrush(QColor(30, 40, 50, 10 + 3 * (6 - i)));
        p.drawEllipse(c + QPointF(0, 8 + i), rx + i * 2, ry + i * 1.5);
    }
    p.save();
    p.translate(c);
    p.scale(1, ry / rx);
    // A conical gradient starting at 30°; the first and last stops are the same colour so the seam
    // where it wraps does not show.
    QConicalGradient g(QPointF(0, 0), 30);
    const QColor stops[] = {QColor(0xd8, 0xdc, 0xe0), QColor(0xf2, 0xc6, 0xd8),
                            QColor(0xc8, 0xd8, 0xf4), QColor(0xc6, 0xf0, 0xd8),
                            QColor(0xf4, 0xee, 0xc0), QColor(0xdc, 0xe0, 0xe4),
                            QColor(0xb8, 0xbe, 0xc6), QColor(0xe8, 0xd0, 0xf0),
                            QColor(0xc8, 0xe6, 0xf4), QColor(0xd8, 0xdc, 0xe0)};
    for (int i = 0; i < 10; ++i) g.setColorAt(i / 9.0, stops[i]);
    p.setBrush(g);
    p.setPen(QPen(QColor(0x9a, 0xa4, 0xae), 1.2));
    p.drawEllipse(QPointF(0, 0), rx, rx);
    // Data area rings, the clear hub and the hole.
    p.setBrush(Qt::NoBrush);
    // Faint rings every 9 units from 0.38 rx ≈ 163 to below 0.97 rx ≈ 417.
    for (double r = rx * 0.38; r < rx * 0.97; r += 9) {
        p.setPen(QPen(QColor(255, 255, 255, 28), 1.0));
        p.drawEllipse(QPointF(0, 0), r, r);
    }
    p.setPen(QPen(QColor(0xb4, 0xbb, 0xc2), 1.0));
    p.setBrush(QColor(0xe4, 0xe8, 0xec));
    // The clear hub at 0.33 rx, an inner ring at 0.2 rx and the hole at 0.065 rx ≈ 28, each drawn
    // over the last.
    p.drawEllipse(QPointF(0, 0), rx * 0.33, rx * 0.33);
    p.setBrush(QColor(0xcf, 0xd6, 0xdc));
    p.drawEllipse(QPointF(0, 0), rx * 0.2, rx * 0.2);
    p.setBrush(QColor(0xe2, 0xe6, 0xea));
    p.setPen(QPen(QColor(0x9a, 0xa4, 0xae), 1.0));
    p.drawEllipse(QPointF(0, 0), rx * 0.065, rx * 0.065);
    p.restore();
}

// Fills the whole picture with the table's gradient, lighter at the back, then draws the disc or a
// sample over it; PaintDisc takes no scale because it draws no textures.
void PaintWorkpiece(QPainter& p, const Workpiece& w, double scale) {
    QLinearGradient table(0, 0, 0, kSize.height());
    table.setColorAt(0, QColor(0xf4, 0xf6, 0xf8));
    table.setColorAt(0.45, QColor(0xe9, 0xed, 0xf1));
    table.setColorAt(1, QColor(0xd4, 0xdb, 0xe2));
    p.fillRect(QRect(QPoint(0, 0), kSize), table);
    if (w.Material == QLatin1String("disc"))
        PaintDisc(p);
    else
        PaintSample(p, w, scale);
}

QVector<Workpiece> ReadWorkpieces(const QString& description) {
    QVector<Workpiece> list;
    // Every material here is handled by the painting code; any other is passed to Fail as it is
    // read.
    static const QStringList materials = {"steel",     "wood",  "concrete",  "pcb",
                                          "board",     "paper", "newsprint", "vinyl",
                                          "styrofoam", "disc",  "marble"};
    for (const Record& r : ReadDescription(description)) {
        // Every record must begin with "workpiece"; word 1 becomes the picture name and seed
        // source, word 2 the material.
        if (r.Words[0] != QLatin1String("workpiece"))
            Fail(r.Where, "expected \"workpiece NAME MATERIAL\"");
        Workpiece w{r.Word(1), r.Word(2), r};
        if (!materials.contains(w.Material)) Fail(r.Where, "unknown material " + w.Material);
        list << w;
    }
    return list;
}

}  // namespace

// Names come in description order; the description is parsed again, not kept.
QStringList WorkpiecePictureNames(const QString& description) {
    QStringList names;
    for (const Workpiece& w : ReadWorkpieces(description)) names << w.Name;
    return names;
}

// One picture per workpiece, named after it and of kSize; WritePicture supplies the painter and
// the scale passed on to the texture code.
void DrawWorkpieces(const QString& description, const QString& folder) {
    for (const Workpiece& w : ReadWorkpieces(description))
        WritePicture(folder, w.Name, kSize,
                     [&](QPainter& p, double scale) { PaintWorkpiece(p, w, scale); });
}

}  // namespace drawings
