// Product drawings: the series photos of the device pages (240 x 180) and the circuit photos
// above the circuit grid (200 x 130). Each picture of the description names a kind of product
// and its options; the drawings are made of a few shaded solids (cylinders, blocks, nuts,
// fittings, coils) lit from the upper left, on a light ground with a soft shadow.

#include "DrawingKit.h"
#include "Drawings.h"

#include <QHash>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace drawings {

namespace {

// --- materials -----------------------------------------------------------------------------------

const QColor kAluminium(0xc6, 0xcf, 0xd8);
const QColor kNickel(0xb4, 0xbc, 0xc4);
const QColor kBodyLight(0xe2, 0xe7, 0xec);
const QColor kBodyBlue(0x5d, 0x8e, 0xbd);
const QColor kResin(0x3b, 0x44, 0x4f);
const QColor kCollet(0x2f, 0x7f, 0xc1);
const QColor kColletSupply(0xe0, 0x9a, 0x3a);
const QColor kNbr(0x34, 0x39, 0x40);
const QColor kSilicone(0xe4, 0xe0, 0xd4);
const QColor kFluoro(0x70, 0x42, 0x2c);

QColor RubberOf(const QString& material) {
    if (material == QLatin1String("silicone")) return kSilicone;
    if (material == QLatin1String("fluoro")) return kFluoro;
    return kNbr;
}

QPen Outline(const QColor& c) {
    return QPen(c.darker(150), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Shading of a rounded surface along an axis: dark at both ends, the light a quarter in.
QLinearGradient Shading(QPointF from, QPointF to, const QColor& c) {
    QLinearGradient g(from, to);
    g.setColorAt(0.0, c.darker(145));
    g.setColorAt(0.27, c.lighter(135));
    g.setColorAt(0.58, c);
    g.setColorAt(1.0, c.darker(172));
    return g;
}

// Across a vertical cylinder, lit from the left.
QLinearGradient Across(const QRectF& r, const QColor& c) {
    return Shading(QPointF(r.left(), 0), QPointF(r.right(), 0), c);
}

// Down a horizontal cylinder, lit from above.
QLinearGradient Down(const QRectF& r, const QColor& c) {
    return Shading(QPointF(0, r.top()), QPointF(0, r.bottom()), c);
}

void Shadow(QPainter& p, QPointF centre, double rx, double ry) {
    QRadialGradient g(centre, rx);
    g.setColorAt(0, QColor(20, 35, 50, 70));
    g.setColorAt(1, QColor(20, 35, 50, 0));
    p.save();
    p.translate(centre);
    p.scale(1, ry / rx);
    p.translate(-centre);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, rx, rx);
    p.restore();
}

// A vertical cylinder with its top face; the bottom edge is the front half of an ellipse.
void VCylinder(QPainter& p, const QRectF& r, const QColor& c, bool top = true) {
    const double ry = r.width() * 0.16;
    QPainterPath body;
    body.moveTo(r.left(), r.top());
    body.lineTo(r.left(), r.bottom());
    body.arcTo(QRectF(r.left(), r.bottom() - ry, r.width(), 2 * ry), 180, 180);
    body.lineTo(r.right(), r.top());
    body.closeSubpath();
    p.setPen(Outline(c));
    p.setBrush(Across(r, c));
    p.drawPath(body);
    if (top) {
        QLinearGradient g(r.left(), r.top() - ry, r.right(), r.top() + ry);
        g.setColorAt(0, c.lighter(140));
        g.setColorAt(1, c.lighter(105));
        p.setBrush(g);
        p.drawEllipse(QRectF(r.left(), r.top() - ry, r.width(), 2 * ry));
    }
}

// A horizontal cylinder seen from the front, its right end face showing.
void HCylinder(QPainter& p, const QRectF& r, const QColor& c, bool end = true) {
    const double rx = r.height() * 0.16;
    QPainterPath body;
    body.moveTo(r.right(), r.top());
    body.lineTo(r.left(), r.top());
    body.arcTo(QRectF(r.left() - rx, r.top(), 2 * rx, r.height()), 90, 180);
    body.lineTo(r.right(), r.bottom());
    body.closeSubpath();
    p.setPen(Outline(c));
    p.setBrush(Down(r, c));
    p.drawPath(body);
    if (end) {
        p.setBrush(c.lighter(115));
        p.drawEllipse(QRectF(r.right() - rx, r.top(), 2 * rx, r.height()));
    }
}

// A block seen from the front and a little from above and the right.
void Block(QPainter& p, const QRectF& front, double depth, const QColor& c, double radius = 2) {
    const QPointF d(depth * 0.75, -depth * 0.5);
    QPolygonF top, side;
    top << front.topLeft() << front.topLeft() + d << front.topRight() + d << front.topRight();
    side << front.topRight() << front.topRight() + d << front.bottomRight() + d
         << front.bottomRight();
    p.setPen(Outline(c));
    QLinearGradient gt(0, front.top() + d.y(), 0, front.top());
    gt.setColorAt(0, c.lighter(125));
    gt.setColorAt(1, c.lighter(112));
    p.setBrush(gt);
    p.drawPolygon(top);
    QLinearGradient gs(front.right(), 0, front.right() + d.x(), 0);
    gs.setColorAt(0, c.darker(122));
    gs.setColorAt(1, c.darker(140));
    p.setBrush(gs);
    p.drawPolygon(side);
    QLinearGradient gf(0, front.top(), 0, front.bottom());
    gf.setColorAt(0, c.lighter(108));
    gf.setColorAt(1, c.darker(112));
    p.setBrush(gf);
    p.drawRoundedRect(front, radius, radius);
}

// A hexagon nut or fitting body seen from the side: three faces, the middle one lit.
void Hex(QPainter& p, const QRectF& r, const QColor& c) {
    const double w = r.width();
    p.setPen(Outline(c));
    const QRectF faces[3] = {QRectF(r.left(), r.top(), w * 0.25, r.height()),
                             QRectF(r.left() + w * 0.25, r.top(), w * 0.5, r.height()),
                             QRectF(r.left() + w * 0.75, r.top(), w * 0.25, r.height())};
    const QColor shades[3] = {c.darker(125), c.lighter(128), c.darker(150)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(shades[i]);
        p.drawRect(faces[i]);
    }
}

// A threaded stud.
void Thread(QPainter& p, const QRectF& r, const QColor& c) {
    p.setPen(Outline(c));
    p.setBrush(Across(r, c));
    p.drawRect(r);
    p.setPen(QPen(c.darker(160), 0.6));
    for (double y = r.top() + 1.5; y < r.bottom() - 0.5; y += 2.2)
        p.drawLine(QPointF(r.left(), y + 0.8), QPointF(r.right(), y - 0.4));
}

// A push-in fitting for a tube: a nickel body and the coloured release ring; `dir` is where the
// tube leaves (0 right, 1 down, 2 left, 3 up). `size` is the tube's outer diameter.
void PushIn(QPainter& p, QPointF at, int dir, double size, const QColor& collet,
            double tubeLength = 0, const QColor& tube = QColor(0x3d, 0x8f, 0xd6)) {
    p.save();
    p.translate(at);
    p.rotate(dir * 90);
    // Drawn leaving to the right; rotated into place.
    const double h = size * 1.5;
    if (tubeLength > 0) {
        const QRectF t(size * 1.7, -size / 2, tubeLength, size);
        p.setPen(Outline(tube));
        p.setBrush(Down(t, tube));
        p.drawRect(t);
    }
    const QRectF body(0, -h / 2, size * 1.0, h);
    p.setPen(Outline(kNickel));
    p.setBrush(Down(body, kNickel));
    p.drawRect(body);
    const QRectF ring(size * 1.0, -h * 0.42, size * 0.7, h * 0.84);
    p.setPen(Outline(collet));
    p.setBrush(Down(ring, collet));
    p.drawRoundedRect(ring, 1.2, 1.2);
    p.restore();
}

// A solenoid operator: resin housing, a connector and its lamp.
void Solenoid(QPainter& p, const QRectF& r) {
    Block(p, r, r.width() * 0.35, kResin, 1.5);
    const QRectF plug(r.left() + r.width() * 0.2, r.top() - r.height() * 0.28, r.width() * 0.6,
                      r.height() * 0.28);
    p.setPen(Outline(QColor(0x25, 0x2b, 0x33)));
    p.setBrush(Down(plug, QColor(0x2a, 0x30, 0x38)));
    p.drawRoundedRect(plug, 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0x6b, 0x3a));
    p.drawEllipse(QPointF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.3), r.width() * 0.07,
                  r.width() * 0.07);
}

// A knurled adjusting knob on a neck, pointing up.
void Knob(QPainter& p, const QRectF& r, const QColor& c) {
    VCylinder(p, r, c);
    p.setPen(QPen(c.darker(170), 0.6));
    for (double x = r.left() + 1.5; x < r.right() - 1; x += 1.8)
        p.drawLine(QPointF(x, r.top() + 2), QPointF(x, r.bottom()));
}

// A porous silencer, pointing right.
void Silencer(QPainter& p, const QRectF& r) {
    HCylinder(p, r, QColor(0xd8, 0xd4, 0xc8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    for (double x = r.left() + 1.5; x < r.right() - 1; x += 2.4)
        for (double y = r.top() + 2; y < r.bottom() - 1; y += 2.4)
            p.drawEllipse(QPointF(x + (int(y) % 2) * 1.2, y), 0.45, 0.45);
}

// --- pads --------------------------------------------------------------------------------------

// A rubber lobe: an ellipse band of a bellows, or the skirt of a flat pad.
void Lobe(QPainter& p, QPointF centre, double w, double h, const QColor& rubber) {
    const QRectF r(centre.x() - w / 2, centre.y() - h / 2, w, h);
    p.setPen(Outline(rubber));
    p.setBrush(Across(r, rubber));
    p.drawRoundedRect(r, h * 0.5, h * 0.5);
}

// A suction pad with its fitting, the lip at `lip` (its centre); d is the lip's diameter.
// Shapes: flat, bellows (one and a half folds), multistage (two and a half), ribbed (flat).
void Pad(QPainter& p, QPointF lip, double d, const QString& shape, const QColor& rubber,
         bool fitting = true) {
    const double cx = lip.x();
    const double ry = d * 0.13;
    double y = lip.y();
    // The skirt, widening from the neck to the lip.
    const double neckW = d * 0.38;
    double skirtH = d * 0.26;
    QPainterPath skirt;
    skirt.moveTo(cx - neckW / 2, y - skirtH);
    skirt.cubicTo(cx - neckW / 2, y - skirtH * 0.4, cx - d / 2, y - skirtH * 0.35, cx - d / 2, y);
    skirt.arcTo(QRectF(cx - d / 2, y - ry, d, 2 * ry), 180, 180);
    skirt.cubicTo(cx + d / 2, y - skirtH * 0.35, cx + neckW / 2, y - skirtH * 0.4, cx + neckW / 2,
                  y - skirtH);
    skirt.closeSubpath();
    const QRectF skirtBox(cx - d / 2, y - skirtH, d, skirtH + ry);
    p.setPen(Outline(rubber));
    p.setBrush(Across(skirtBox, rubber));
    p.drawPath(skirt);
    // The lip's edge catches the light.
    p.setPen(QPen(rubber.lighter(rubber.lightness() > 128 ? 105 : 190), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(cx - d / 2 + 1, y - ry + 0.5, d - 2, 2 * ry), 200 * 16, 140 * 16);
    y -= skirtH;
    if (shape == QLatin1String("ribbed")) {
        p.setPen(QPen(rubber.lighter(170), 0.7));
        for (double f : {0.62, 0.8})
            p.drawArc(QRectF(cx - d * f / 2, lip.y() - skirtH * 0.55 - ry * f, d * f, 2 * ry * f),
                      190 * 16, 160 * 16);
    }
    // Bellows folds above the skirt.
    const int folds = shape == QLatin1String("bellows")      ? 2
                      : shape == QLatin1String("multistage") ? 4
                                                             : 0;
    const double foldH = d * 0.17;
    for (int i = 0; i < folds; ++i) {
        const double w = (i % 2 == 0) ? d * 0.74 : d * 0.5;
        Lobe(p, QPointF(cx, y - foldH * 0.35), w, foldH, rubber);
        y -= foldH * 0.7;
    }
    // The rubber neck.
    const QRectF neck(cx - neckW / 2, y - d * 0.08, neckW, d * 0.1);
    p.setPen(Outline(rubber));
    p.setBrush(Across(neck, rubber));
    p.drawRect(neck);
    y = neck.top();
    if (!fitting) return;
    // Adapter, hexagon and threaded stud.
    const QRectF adapter(cx - d * 0.15, y - d * 0.1, d * 0.3, d * 0.1);
    VCylinder(p, adapter, kNickel, false);
    y = adapter.top();
    const QRectF hex(cx - d * 0.22, y - d * 0.13, d * 0.44, d * 0.13);
    Hex(p, hex, kNickel);
    y = hex.top();
    Thread(p, QRectF(cx - d * 0.1, y - d * 0.16, d * 0.2, d * 0.16), kNickel);
}

// The height a pad takes above its lip, for stacking it under a buffer.
double PadHeight(double d, const QString& shape) {
    const int folds = shape == QLatin1String("bellows")      ? 2
                      : shape == QLatin1String("multistage") ? 4
                                                             : 0;
    return d * 0.26 + folds * d * 0.17 * 0.7 + d * 0.08 + d * 0.1 + d * 0.13;
}

// A spring-loaded buffer holding the pad: rod and nuts on top, the body, the spring, the pad.
void BufferedPad(QPainter& p, QPointF lip, double d, const QString& shape, const QColor& rubber) {
    const double cx = lip.x();
    const double padTop = lip.y() - PadHeight(d, shape);
    // Spring between the body and the pad's seat, around the plunger.
    const double springTop = padTop - 34;
    const QRectF plunger(cx - 3, springTop, 6, padTop - springTop);
    p.setPen(Outline(kNickel));
    p.setBrush(Across(plunger, kNickel));
    p.drawRect(plunger);
    QPen coil(QColor(0x55, 0x60, 0x6b), 1.3);
    p.setPen(coil);
    for (int i = 0; i < 7; ++i) {
        const double yy = springTop + 3 + i * 4.2;
        p.drawArc(QRectF(cx - 9, yy, 18, 4), 180 * 16, 180 * 16);
    }
    Pad(p, lip, d, shape, rubber);
    // Body with its mounting nut, and the rod with two lock nuts above it.
    const QRectF body(cx - 11, springTop - 36, 22, 36);
    VCylinder(p, body, kAluminium);
    Hex(p, QRectF(cx - 14, body.top() + 4, 28, 8), kAluminium);
    const QRectF rod(cx - 4, body.top() - 26, 8, 26);
    Thread(p, rod, kNickel);
    Hex(p, QRectF(cx - 9, rod.top() + 3, 18, 6), kNickel);
    Hex(p, QRectF(cx - 9, rod.top() + 10, 18, 6), kNickel);
}

// --- tubes -------------------------------------------------------------------------------------

void TubeCoil(QPainter& p, QPointF centre, double r, const QColor& c, bool glossy) {
    const double t = 7;  // the tube's outer diameter
    Shadow(p, centre + QPointF(4, r * 0.42 + 6), r * 1.1, r * 0.2);
    // The turns, from the bottom of the coil to its top.
    for (int i = 0; i < 6; ++i) {
        const double rx = r - (i % 3) * t * 0.95;
        const double yy = centre.y() + 6 - i * 2.2;
        const QRectF ring(centre.x() - rx, yy - rx * 0.42, 2 * rx, 2 * rx * 0.42);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c.darker(150), t + 1.2));
        p.drawEllipse(ring);
        p.setPen(QPen(c, t - 0.6));
        p.drawEllipse(ring);
        p.setPen(QPen(glossy ? c.lighter(165) : c.lighter(125), 1.4));
        p.drawArc(ring.adjusted(0, -t * 0.25, 0, -t * 0.25), 20 * 16, 140 * 16);
    }
    // The free end, towards the front, cut square.
    QPainterPath end;
    const QPointF from(centre.x() + r * 0.55, centre.y() + r * 0.3);
    const QPointF to(centre.x() + r * 1.05, centre.y() + r * 0.62);
    end.moveTo(from);
    end.quadTo(QPointF(to.x() - 4, from.y() + 14), to);
    p.setPen(QPen(c.darker(150), t + 1.2, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(end);
    p.setPen(QPen(c, t - 0.6, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(end);
    p.setPen(Outline(c));
    p.setBrush(c.lighter(120));
    p.drawEllipse(to, t * 0.35, t * 0.62);
    p.setBrush(c.darker(200));
    p.drawEllipse(to, t * 0.18, t * 0.34);
}

// --- valves, ejectors, units ---------------------------------------------------------------------

// A solenoid valve on a body block with its ports: "2" port in line, "3" with an exhaust port
// underneath; `large` draws the large-flow size.
void SolenoidValve(QPainter& p, QPointF base, int ports, double scale, const QColor& body,
                   bool knob = false, const QColor& coilLamp = QColor()) {
    p.save();
    p.translate(base);
    p.scale(scale, scale);
    const QRectF block(-40, -22, 80, 30);
    // Ports: threaded bosses with fittings on the left and right (and below for 3 ports).
    PushIn(p, QPointF(-46, -8), 2, 10, kColletSupply, 18, QColor(0xe6, 0xa0, 0x40));
    PushIn(p, QPointF(52, -8), 0, 10, kCollet, 18);
    Block(p, block, 16, body, 2);
    Hex(p, QRectF(-48, -15, 8, 14), kNickel);
    Hex(p, QRectF(40, -15, 8, 14), kNickel);
    if (ports == 3) {
        Hex(p, QRectF(-6, 8, 12, 8), kNickel);
        PushIn(p, QPointF(0, 16), 1, 9, QColor(0x8a, 0x96, 0xa3));
    }
    // Pilot section and coil.
    Block(p, QRectF(-26, -32, 52, 10), 14, kBodyLight, 1);
    Solenoid(p, QRectF(-22, -64, 40, 32));
    if (coilLamp.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(coilLamp);
        p.drawRoundedRect(QRectF(-16, -44, 28, 5), 1.5, 1.5);
    }
    if (knob) Knob(p, QRectF(30, -40, 10, 16), QColor(0xd4, 0x8a, 0x2c));
    p.restore();
}

// An ejector body: a block with its nozzle section, a silencer, the supply and vacuum ports;
// `valves` solenoids on top (0, 1 or 2).
void Ejector(QPainter& p, QPointF base, double width, double height, const QColor& body, int valves,
             bool multistage = false) {
    const QRectF block(base.x() - width / 2, base.y() - height, width, height);
    PushIn(p, QPointF(block.left() - 2, block.bottom() - height * 0.35), 2, 9, kColletSupply, 16,
           QColor(0xe6, 0xa0, 0x40));
    Silencer(p, QRectF(block.right() + 8, block.top() + height * 0.25, 34, height * 0.42));
    Block(p, block, 18, body, 2);
    if (multistage) {
        // The stages' exhaust slots along the front.
        p.setPen(QPen(body.darker(160), 1.2));
        for (int i = 0; i < 4; ++i) {
            const double x = block.left() + width * (0.2 + i * 0.18);
            p.drawLine(QPointF(x, block.top() + height * 0.25),
                       QPointF(x, block.bottom() - height * 0.2));
        }
    }
    // Vacuum port at the front bottom, with its fitting towards the viewer.
    const QPointF vac(block.left() + width * 0.3, block.bottom());
    Hex(p, QRectF(vac.x() - 7, vac.y(), 14, 7), kNickel);
    PushIn(p, vac + QPointF(0, 7), 1, 10, kCollet, 14);
    // Label plate.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawRoundedRect(QRectF(block.left() + width * 0.52, block.top() + height * 0.2, width * 0.36,
                             height * 0.22),
                      1, 1);
    for (int i = 0; i < valves; ++i) {
        const double w = qMin(34.0, width / valves - 8);
        const double x =
            block.left() + 6 + i * (width - 12) / valves + ((width - 12) / valves - w) / 2;
        Solenoid(p, QRectF(x, block.top() - 30 - 4, w, 30));
    }
}

void InlineEjector(QPainter& p, QPointF centre, double length, const QColor& body) {
    const QRectF r(centre.x() - length / 2, centre.y() - 9, length, 18);
    PushIn(p, QPointF(r.left(), centre.y()), 2, 10, kColletSupply, 22, QColor(0xe6, 0xa0, 0x40));
    PushIn(p, QPointF(r.right(), centre.y()), 0, 10, QColor(0x8a, 0x96, 0xa3));
    HCylinder(p, r, body, false);
    // The vacuum port at the throat, pointing down to the pad line.
    const QPointF t(r.left() + length * 0.42, r.bottom());
    Hex(p, QRectF(t.x() - 7, t.y() - 1, 14, 8), kNickel);
    PushIn(p, t + QPointF(0, 7), 1, 10, kCollet, 26);
}

// A vacuum unit: a flat body on its base, the switching and break valves on top and the
// throttle knob at the front.
void VacuumUnit(QPainter& p, QPointF base, double scale, bool compact, bool supply = true) {
    p.save();
    p.translate(base);
    p.scale(scale, scale);
    const double w = compact ? 56 : 76;
    const QRectF body(-w / 2, -34, w, 34);
    if (supply)
        PushIn(p, QPointF(-w / 2 - 2, -12), 2, 9, kColletSupply, 14, QColor(0xe6, 0xa0, 0x40));
    Block(p, body, 22, kBodyBlue, 2);
    Knob(p, QRectF(w / 2 - 20, -50, 10, 14), QColor(0x2d, 0x3a, 0x46));
    const int n = compact ? 1 : 2;
    for (int i = 0; i < n; ++i) Solenoid(p, QRectF(-w / 2 + 6 + i * 30, -34 - 30, 24, 30));
    Hex(p, QRectF(-8, 0, 16, 7), kNickel);
    PushIn(p, QPointF(0, 7), 1, 10, kCollet, 16);
    p.restore();
}

// A manifold base for vacuum units, with the vacuum line along it.
void Manifold(QPainter& p, const QRectF& r) {
    Block(p, r, 20, kAluminium, 1.5);
    PushIn(p, QPointF(r.left(), r.center().y()), 2, 12, QColor(0x8a, 0x96, 0xa3), 20,
           QColor(0x55, 0x60, 0x6b));
    p.setPen(QPen(kAluminium.darker(150), 0.8));
    for (double x = r.left() + 8; x < r.right() - 4; x += 16)
        p.drawEllipse(QPointF(x, r.top() + 3), 1.4, 1.4);
}

// A speed controller in line: body with the needle and lock nut on top, fittings both sides.
void SpeedController(QPainter& p, QPointF centre) {
    const QRectF r(centre.x() - 34, centre.y() - 12, 68, 24);
    PushIn(p, QPointF(r.left(), centre.y()), 2, 10, kCollet, 30);
    PushIn(p, QPointF(r.right(), centre.y()), 0, 10, kCollet, 30);
    HCylinder(p, r, QColor(0xe4, 0xe6, 0xe8), false);
    Hex(p, QRectF(centre.x() - 10, r.top() - 8, 20, 8), kNickel);
    Thread(p, QRectF(centre.x() - 4, r.top() - 22, 8, 14), kNickel);
    Hex(p, QRectF(centre.x() - 8, r.top() - 16, 16, 5), kNickel);
    Knob(p, QRectF(centre.x() - 8, r.top() - 40, 16, 18), QColor(0x2d, 0x3a, 0x46));
}

void NeedleValve(QPainter& p, QPointF base) {
    const QRectF block(base.x() - 26, base.y() - 30, 52, 30);
    PushIn(p, QPointF(block.left(), block.center().y()), 2, 10, kCollet, 24);
    PushIn(p, QPointF(block.right() + 12, block.center().y() - 6), 0, 10, kCollet, 22);
    Block(p, block, 16, QColor(0xb8, 0x8a, 0x4a), 1.5);  // brass
    Thread(p, QRectF(base.x() - 4, block.top() - 24, 8, 18), kNickel);
    Hex(p, QRectF(base.x() - 9, block.top() - 14, 18, 6), kNickel);
    Knob(p, QRectF(base.x() - 7, block.top() - 42, 14, 20), QColor(0xc4, 0x3a, 0x2c));
}

// --- pictures ----------------------------------------------------------------------------------

struct Picture {
    QString Name, Kind, Caption;
    QSize Size;
    Record Rec;
};

void Ground(QPainter& p, QSize size) {
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0xfb, 0xfc, 0xfd));
    g.setColorAt(0.7, QColor(0xf0, 0xf3, 0xf6));
    g.setColorAt(1, QColor(0xe6, 0xeb, 0xf0));
    p.fillRect(QRect(QPoint(0, 0), size), g);
}

void CaptionText(QPainter& p, QSize size, const QString& caption) {
    if (caption.isEmpty()) return;
    p.setFont(PixelFont(QStringLiteral("Noto Sans"), 11, QFont::DemiBold));
    p.setPen(palette::CaptionInk);
    p.drawText(QRectF(0, size.height() - 20, size.width() - 10, 16),
               Qt::AlignRight | Qt::AlignVCenter, caption);
}

void PaintSeries(QPainter& p, const Picture& pic) {
    const Record& r = pic.Rec;
    const QString& k = pic.Kind;
    const QString material = r.Option(QStringLiteral("material"), QStringLiteral("nbr"));
    const QColor rubber = RubberOf(material);
    const double cx = pic.Size.width() / 2.0;
    const double floor = 150;
    if (k == QLatin1String("pads")) {
        // One or two pads side by side: "shapes=flat,bellows", "size=" the lip diameter.
        const QStringList shapes =
            r.Option(QStringLiteral("shapes"), QStringLiteral("flat")).split(QLatin1Char(','));
        const double d = r.Option(QStringLiteral("size"), QStringLiteral("60")).toDouble();
        const bool buffer = r.Flag(QStringLiteral("buffer"));
        const double spacing = d * 1.05 + 12;
        for (int i = 0; i < shapes.size(); ++i) {
            const QPointF lip(cx + (i - (shapes.size() - 1) / 2.0) * spacing, floor - 6);
            Shadow(p, lip + QPointF(3, 4), d * 0.62, d * 0.12);
            if (buffer)
                BufferedPad(p, lip, d, shapes[i], rubber);
            else
                Pad(p, lip, d, shapes[i], rubber);
        }
    } else if (k == QLatin1String("tube")) {
        const QColor c(r.Option(QStringLiteral("colour"), QStringLiteral("#3d8fd6")));
        TubeCoil(p, QPointF(cx - 10, 86), 62, c, r.Flag(QStringLiteral("glossy")));
    } else if (k == QLatin1String("ejector")) {
        const int valves = r.Option(QStringLiteral("valves"), QStringLiteral("0")).toInt();
        const double w = r.Option(QStringLiteral("width"), QStringLiteral("90")).toDouble();
        const double h = r.Option(QStringLiteral("height"), QStringLiteral("44")).toDouble();
        const QColor body(r.Option(QStringLiteral("colour"), kBodyLight.name()));
        Shadow(p, QPointF(cx + 4, floor - 2), w * 0.8, 9);
        Ejector(p, QPointF(cx - 14, floor - 30), w, h, body, valves,
                r.Flag(QStringLiteral("multistage")));
    } else if (k == QLatin1String("inline")) {
        const QColor body(r.Option(QStringLiteral("colour"), QStringLiteral("#c6cfd8")));
        const double len = r.Option(QStringLiteral("length"), QStringLiteral("80")).toDouble();
        Shadow(p, QPointF(cx, floor - 4), 100, 9);
        InlineEjector(p, QPointF(cx - 8, 80), len, body);
        if (r.Flag(QStringLiteral("gauge"))) {
            // A pressure gauge on the supply side.
            p.setPen(Outline(kNickel));
            p.setBrush(Across(QRectF(cx - 46, 40, 8, 22), kNickel));
            p.drawRect(QRectF(cx - 46, 52, 8, 20));
            p.setBrush(QColor(0xfa, 0xfa, 0xf7));
            p.setPen(QPen(kNickel.darker(140), 2.2));
            p.drawEllipse(QPointF(cx - 42, 38), 16, 16);
            p.setPen(QPen(palette::Ink, 0.8));
            for (int a = -120; a <= 120; a += 30) {
                const double rad = (a - 90) * 3.14159265358979 / 180;
                p.drawLine(QPointF(cx - 42 + 11 * std::cos(rad), 38 + 11 * std::sin(rad)),
                           QPointF(cx - 42 + 14 * std::cos(rad), 38 + 14 * std::sin(rad)));
            }
            p.setPen(QPen(QColor(0xc4, 0x3a, 0x2c), 1.4));
            p.drawLine(QPointF(cx - 42, 38), QPointF(cx - 50, 30));
        }
    } else if (k == QLatin1String("unit")) {
        const bool compact = r.Flag(QStringLiteral("compact"));
        if (r.Flag(QStringLiteral("manifold"))) {
            // Several stations on the vacuum line's manifold; the break air comes through the
            // manifold, so only the first station shows its supply fitting.
            Shadow(p, QPointF(cx + 6, floor - 2), 108, 10);
            const QRectF base(cx - 92, floor - 40, 172, 22);
            Manifold(p, base);
            const int n = compact ? 3 : 2;
            for (int i = 0; i < n; ++i)
                VacuumUnit(p, QPointF(base.left() + 34 + i * (compact ? 50 : 78), base.top() - 12),
                           compact ? 0.78 : 0.9, compact, i == 0);
        } else {
            Shadow(p, QPointF(cx + 6, floor - 2), 70, 9);
            VacuumUnit(p, QPointF(cx - 6, floor - 36), compact ? 1.25 : 1.15, compact);
        }
    } else if (k == QLatin1String("valve")) {
        const int ports = r.Option(QStringLiteral("ports"), QStringLiteral("2")).toInt();
        const double scale = r.Option(QStringLiteral("scale"), QStringLiteral("1")).toDouble();
        const QColor body(r.Option(QStringLiteral("colour"), QStringLiteral("#c6cfd8")));
        const QColor lamp = r.Option(QStringLiteral("band")).isEmpty()
                                ? QColor()
                                : QColor(r.Option(QStringLiteral("band")));
        // The shadow lies under the body, or under the exhaust port of a 3-port valve.
        const QPointF at(cx - 6, floor - 30 * scale - 16);
        Shadow(p, at + QPointF(12, (ports == 3 ? 30 : 16) * scale), 80 * scale, 9);
        SolenoidValve(p, at, ports, scale, body, r.Flag(QStringLiteral("knob")), lamp);
    } else if (k == QLatin1String("speedcontroller")) {
        Shadow(p, QPointF(cx, floor - 12), 90, 8);
        SpeedController(p, QPointF(cx - 6, 104));
    } else if (k == QLatin1String("needle")) {
        Shadow(p, QPointF(cx + 4, floor - 10), 70, 8);
        NeedleValve(p, QPointF(cx - 10, 122));
    } else {
        Fail(r.Where, "unknown product " + k);
    }
}

// The circuit photos: a small scene of each system, the vacuum source joined to a pad by a
// tube. The tube is drawn first, so that it passes behind the devices it crosses.
void PaintSystem(QPainter& p, const Picture& pic) {
    const int row = pic.Rec.Option(QStringLiteral("row")).toInt();
    auto tubeRun = [&](const QPainterPath& path, const QColor& tube) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(tube.darker(150), 5.2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawPath(path);
        p.setPen(QPen(tube, 3.6, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawPath(path);
        p.setPen(QPen(tube.lighter(160), 0.9));
        p.drawPath(path.translated(-0.8, -0.8));
    };
    const QColor vacuum(0x3d, 0x8f, 0xd6), supply(0xe6, 0xa0, 0x40);
    const QPointF padTop(153, 103 - PadHeight(30, QStringLiteral("bellows")) - 4.8);
    // From a device's vacuum fitting, low and to the right, up into the pad.
    auto toPad = [&](QPointF from) {
        QPainterPath line(from);
        line.cubicTo(from.x() + 30, from.y() + 10, padTop.x(), padTop.y() - 50, padTop.x(),
                     padTop.y());
        return line;
    };
    auto scaled = [&](QPointF at, double scale, const std::function<void()>& draw) {
        p.save();
        p.translate(at);
        p.scale(scale, scale);
        draw();
        p.restore();
    };
    const QColor valveBody(0xc6, 0xcf, 0xd8);
    switch (row) {
        case 0:  // ejector with built-in valves
            Shadow(p, QPointF(62, 112), 46, 6);
            tubeRun(toPad(QPointF(49, 110)), vacuum);
            scaled(QPointF(58, 92), 0.62,
                   [&] { Ejector(p, QPointF(0, 0), 70, 38, kBodyLight, 2); });
            break;
        case 1: {  // ejector with separate valves
            Shadow(p, QPointF(60, 114), 52, 6);
            tubeRun(toPad(QPointF(56, 72)), vacuum);
            QPainterPath feed(QPointF(44, 88));
            feed.cubicTo(52, 70, 14, 60, 28, 46);
            tubeRun(feed, supply);
            scaled(QPointF(60, 46), 0.55, [&] { InlineEjector(p, QPointF(0, 0), 70, valveBody); });
            scaled(QPointF(26, 98), 0.42,
                   [&] { SolenoidValve(p, QPointF(0, 0), 3, 1.0, valveBody); });
            scaled(QPointF(84, 98), 0.42,
                   [&] { SolenoidValve(p, QPointF(0, 0), 2, 1.0, valveBody); });
            break;
        }
        case 2:  // vacuum unit on the vacuum line
            Shadow(p, QPointF(58, 114), 52, 6);
            tubeRun(toPad(QPointF(56, 100)), vacuum);
            scaled(QPointF(14, 88), 0.6, [&] { Manifold(p, QRectF(0, 0, 110, 22)); });
            scaled(QPointF(56, 82), 0.58, [&] { VacuumUnit(p, QPointF(0, 0), 1.0, false); });
            break;
        default: {  // vacuum pump on its tank, and the switch valve
            Shadow(p, QPointF(50, 114), 46, 6);
            QPainterPath feed(QPointF(70, 76));
            feed.cubicTo(82, 76, 74, 64, 84, 64);
            tubeRun(feed, vacuum);
            tubeRun(toPad(QPointF(100, 80)), vacuum);
            const QRectF tank(10, 88, 72, 22);
            HCylinder(p, tank, QColor(0x5d, 0x8e, 0xbd));
            Block(p, QRectF(16, 62, 26, 24), 12, QColor(0x4a, 0x57, 0x64), 2);
            p.setPen(QPen(QColor(0x4a, 0x57, 0x64).darker(140), 0.7));
            for (double y = 66; y < 84; y += 3) p.drawLine(QPointF(18, y), QPointF(40, y));
            HCylinder(p, QRectF(44, 66, 26, 18), QColor(0x9a, 0xa6, 0xb2));
            scaled(QPointF(104, 70), 0.4,
                   [&] { SolenoidValve(p, QPointF(0, 0), 3, 1.0, valveBody); });
            break;
        }
    }
    // The workpiece and the pad at the right.
    const QRectF work(118, 104, 70, 8);
    p.setPen(Outline(QColor(0xa9, 0xb4, 0xbf)));
    p.setBrush(Down(work, QColor(0xc4, 0xcc, 0xd4)));
    p.drawRect(work);
    Pad(p, QPointF(153, 103), 30, QStringLiteral("bellows"), kNbr);
}

QVector<Picture> ReadPictures(const QString& description) {
    QVector<Picture> pictures;
    for (const Record& r : ReadDescription(description)) {
        if (r.Words[0] != QLatin1String("picture")) Fail(r.Where, "expected \"picture NAME KIND\"");
        Picture pic{r.Word(1), r.Word(2), r.Option(QStringLiteral("caption")), {}, r};
        pic.Size = pic.Kind == QLatin1String("system") ? QSize(200, 130) : QSize(240, 180);
        pictures << pic;
    }
    return pictures;
}

}  // namespace

QStringList ProductPictureNames(const QString& description) {
    QStringList names;
    for (const Picture& pic : ReadPictures(description)) names << pic.Name;
    return names;
}

void DrawProducts(const QString& description, const QString& folder) {
    for (const Picture& pic : ReadPictures(description)) {
        WritePicture(folder, pic.Name, pic.Size, [&](QPainter& p, double) {
            Ground(p, pic.Size);
            if (pic.Kind == QLatin1String("system"))
                PaintSystem(p, pic);
            else
                PaintSeries(p, pic);
            CaptionText(p, pic.Size, pic.Caption);
        });
    }
}

}  // namespace drawings
