// Circuit diagrams in the pneumatic symbols of ISO 1219: the pads at the workpiece, the tube,
// the vacuum source, the valves and the supply, drawn from a description per circuit.
//
// Every device and line of a description belongs to one device part (PT pads, TU tube, EJ
// ejector, vacuum unit or pump, V1 supply valve, V2 break valve, V3 switch valve, V4 throttle)
// or to none ("-"). Each circuit gives the plain picture "<code>" and one picture per part,
// "<code>_<part>", with that part drawn in the accent colour on a soft halo; a part the circuit
// does not have gives the plain picture again.
//
// The generator checks what a person would notice: every line runs straight across or down,
// no device, label or line runs into another device, and the drawing fits the picture. It
// then centres the drawing.

#include "DrawingKit.h"
#include "Drawings.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>

#include <cmath>

namespace drawings {

namespace {

// Each circuit picture is 480 x 320; the drawing is later shifted so that its extent sits in the
// middle of this area.
constexpr QSize kSize(480, 320);
// Used only in the fit check of DrawCircuits: a drawing may be at most 460 wide and 300 high.
constexpr double kMargin = 10;
// The order of the per-part pictures, named "<code>_<part>". A part word in a description must be
// one of these or "-".
const QStringList kParts = {"PT", "TU", "EJ", "V1", "V2", "V3", "V4"};

constexpr double kLineWidth = 1.5;    // working lines
constexpr double kSymbolWidth = 1.3;  // symbol outlines
// With h = 14, a valve runs from x = -56 (solenoid) to x = 28 (spring end), measured from the
// centre of the rest square.
constexpr double kSquare = 28;        // a valve position

// ReadCircuits fills Kind, Id, Part, At, To, Mirror, Silencer and LabelPlace from a record. Place
// then derives Ports, Box, LabelRect and Exhaust in absolute coordinates. Checking and painting
// read only these results.
struct Device {
    // Where is the record's location, passed to Fail with every message about the device. Part is
    // "-" for a device that belongs to no part.
    QString Id, Kind, Part, ValveKind, LabelPlace, Where;
    QPointF At, To;  // To: the second corner of an enclosure, the end of a tube
    bool Mirror = false;
    bool Silencer = true;
    // Maps a port name to an absolute point. A line word "id.port" copies this point when the line
    // is read, so a device must come before any line that uses it.
    QHash<QString, QPointF> Ports;
    QRectF Box;        // what the symbol covers
    QRectF LabelRect;  // empty without a label
    QRectF Exhaust;    // the open exhaust below a valve, empty without one
};

// Points are absolute. Check requires every segment between neighbouring points to be exactly
// horizontal or vertical.
struct Line {
    QString Part, Where;
    QVector<QPointF> Points;
};

struct Circuit {
    QString Code;
    QVector<Device> Devices;
    QVector<Line> Lines;
    // True when any device or any line carries the part. DrawCircuits uses this to choose between
    // a highlighted picture and the plain picture again.
    bool Has(const QString& part) const {
        for (const Device& d : Devices)
            if (d.Part == part) return true;
        for (const Line& l : Lines)
            if (l.Part == part) return true;
        return false;
    }
};

// How one element is drawn: plain, highlighted, or as the halo behind a highlighted one.
struct Pen {
    // The defaults are the plain look. PaintCircuit builds the accent look by replacing both
    // colours.
    QColor Ink = palette::Ink;
    QColor Fill = Qt::white;
};

// Place measures labels with this font and PaintCircuit draws them with it. Changing one without
// the other would make LabelRect differ from the painted text, and the overlap checks would then
// test the wrong area.
QFont LabelFont() {
    return PixelFont(QStringLiteral("Noto Sans"), 12, QFont::DemiBold);
}

// --- symbols, each in its own coordinates -----------------------------------------------------

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& ink) {
    // The shaft is drawn with the caller's pen. A filled head 5.5 long and 2.6 to each side of the
    // shaft then ends at `to`.
    p.drawLine(from, to);
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    // For a zero-length arrow only the line is drawn. Returning here avoids dividing by zero when
    // computing the unit vector.
    if (len <= 0) return;
    // u is the unit direction and n its normal. The two back corners of the head lie at to - 5.5u
    // ± 2.6n.
    const QPointF u = d / len, n(-u.y(), u.x());
    const double head = 5.5, half = 2.6;
    QPolygonF tip;
    tip << to << to - u * head + n * half << to - u * head - n * half;
    // The save and restore keep the caller's pen and brush for the rest of the symbol.
    p.save();
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    p.drawPolygon(tip);
    p.restore();
}

// A blocked port: the "T" of ISO 1219, at a port on the top (dir -1) or bottom (dir 1) edge.
void Blocked(QPainter& p, double x, double edgeY, int dir) {
    // The stem points into the square. On the top edge (dir -1) at edgeY -14 it runs down to -8;
    // on the bottom edge (dir 1) at 14 it runs up to 8. The crossbar is 8 wide.
    const double y = edgeY - dir * 6;
    p.drawLine(QPointF(x, edgeY), QPointF(x, y));
    p.drawLine(QPointF(x - 4, y), QPointF(x + 4, y));
}

// Returns the absolute point of a named port, or NaN for a port this valve kind lacks; Place
// relies on that NaN to decide which ports exist. Mirror flips only x. Example: a 32nc at
// (100,50), port 3 has local (7,14) and gives (107,64), or (93,64) when mirrored.
QPointF ValvePort(const Device& d, const QString& port) {
    // Ports sit on the position at rest (the square beside the spring), centred on At.
    const double h = kSquare / 2, q = kSquare / 4;
    const double m = d.Mirror ? -1 : 1;
    QPointF local;
    const QString& k = d.ValveKind;
    // Both two-port kinds have their ports on the centre line of the rest square: 1 at the bottom,
    // 2 at the top.
    if (k == QLatin1String("22nc") || k == QLatin1String("22vac")) {
        if (port == QLatin1String("1"))
            local = QPointF(0, h);
        else if (port == QLatin1String("2"))
            local = QPointF(0, -h);
        else
            return QPointF(qQNaN(), qQNaN());
    } else if (k == QLatin1String("32sel")) {
        // A selector: the supply enters at the bottom and leaves at one of two top ports.
        if (port == QLatin1String("1"))
            local = QPointF(-q, h);
        else if (port == QLatin1String("2"))
            local = QPointF(-q, -h);
        else if (port == QLatin1String("4"))
            local = QPointF(q, -h);
        else
            return QPointF(qQNaN(), qQNaN());
    } else {
        // This branch covers 32nc and 32sw. Place rejects every other kind before it calls
        // ValvePort.
        if (port == QLatin1String("1"))
            local = QPointF(-q, h);
        else if (port == QLatin1String("2"))
            local = QPointF(-q, -h);
        else if (port == QLatin1String("3"))
            local = QPointF(q, h);
        else
            return QPointF(qQNaN(), qQNaN());
    }
    // The local port sits on the rest square, whose centre is At, so only the mirror sign is
    // applied before adding At.
    return d.At + QPointF(m * local.x(), local.y());
}

// Draws in local coordinates with the rest square centred on the origin. The actuated square lies
// to its left (-42 to -14), the solenoid further left (-56 to -42) and the spring to the right (14
// to 28). Mirroring flips all of this, as in ValvePort and Place.
void DrawValve(QPainter& p, const Device& d, const Pen& pen) {
    const double s = kSquare, h = s / 2, q = s / 4;
    p.save();
    p.translate(d.At);
    if (d.Mirror) p.scale(-1, 1);
    p.setPen(QPen(pen.Ink, kSymbolWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(pen.Fill);
    p.drawRect(QRectF(-h - s, -h, s, s));  // actuated position
    p.drawRect(QRectF(-h, -h, s, s));      // position at rest
    // Solenoid with spring return.
    p.drawRect(QRectF(-h - s - 14, -8, 14, 16));
    // The diagonal across the solenoid box.
    p.drawLine(QPointF(-h - s - 14, 8), QPointF(-h - s, -8));
    QPolygonF spring;
    spring << QPointF(h, 0) << QPointF(h + 2.5, -6);
    // The zigzag points lie at x = 19, 21.5, 24 and 26.5, alternating y 6 and -6, between the
    // start (14,0) and the end (28,0).
    for (int i = 0; i < 4; ++i) spring << QPointF(h + 5 + i * 2.5, i % 2 == 0 ? 6 : -6);
    spring << QPointF(h + 14, 0);
    // Without NoBrush the polyline would be filled with pen.Fill.
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(spring);

    const QString& k = d.ValveKind;
    // Adding a to an x coordinate moves it from the rest square into the actuated square; for
    // example -q = -7 becomes -35.
    const double a = -s;  // shift into the actuated square
    // In the two-port kinds, the rest square blocks both ports. The actuated square carries an
    // arrow upward from 1 to 2 (22nc) or downward from 2 to 1 (22vac).
    if (k == QLatin1String("22nc") || k == QLatin1String("22vac")) {
        Blocked(p, 0, -h, -1);
        Blocked(p, 0, h, 1);
        if (k == QLatin1String("22nc"))
            Arrow(p, QPointF(a, h), QPointF(a, -h), pen.Ink);
        else
            Arrow(p, QPointF(a, -h), QPointF(a, h), pen.Ink);
    } else if (k == QLatin1String("32nc")) {
        // At rest the outlet 2 exhausts to 3, the supply 1 is blocked; switched, 1 feeds 2.
        Arrow(p, QPointF(-q, -h), QPointF(q, h), pen.Ink);
        // A blocked supply at rest; in the actuated square the exhaust side a + q is blocked
        // instead.
        Blocked(p, -q, h, 1);
        Arrow(p, QPointF(a - q, h), QPointF(a - q, -h), pen.Ink);
        Blocked(p, a + q, h, 1);
    } else if (k == QLatin1String("32sw")) {
        // Vacuum switching: at rest the break port 1 feeds the pads at 2; switched, the pads at
        // 2 are drawn down by the vacuum at 3.
        Arrow(p, QPointF(-q, h), QPointF(-q, -h), pen.Ink);
        // At rest the vacuum port 3 is blocked; in the actuated square it is the break port that
        // is blocked.
        Blocked(p, q, h, 1);
        Arrow(p, QPointF(a - q, -h), QPointF(a + q, h), pen.Ink);
        Blocked(p, a - q, h, 1);
    } else if (k == QLatin1String("32sel")) {
        // At rest the supply 1 goes to the break port 4; switched, to the ejector at 2.
        Arrow(p, QPointF(-q, h), QPointF(q, -h), pen.Ink);
        // The blocked top ports sit on the top edge, so dir is -1 and the stem points down into
        // the square.
        Blocked(p, -q, -h, -1);
        Arrow(p, QPointF(a - q, h), QPointF(a - q, -h), pen.Ink);
        Blocked(p, a + q, -h, -1);
    }
    // Undoes the translation and any mirroring before the exhaust is drawn in absolute
    // coordinates.
    p.restore();
}

// Exhaust to atmosphere at the bottom of a port: an open triangle.
void DrawExhaust(QPainter& p, QPointF port, const Pen& pen) {
    // The stem is 4 long and the triangle ends 10 below the port. Place's Exhaust rectangle, 10
    // wide and 11 high starting at the port, encloses this for the overlap checks.
    p.save();
    p.setPen(QPen(pen.Ink, kSymbolWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawLine(port, port + QPointF(0, 4));
    QPolygonF t;
    t << port + QPointF(-4.5, 4) << port + QPointF(4.5, 4) << port + QPointF(0, 10);
    p.setBrush(pen.Fill);
    p.drawPolygon(t);
    p.restore();
}

// The body is 88 x 36, centred on At. Place puts port p at the left end (-44,0) and port v on top
// (0,-18). It adds port r at the right end only when there is no silencer, because the silencer
// occupies x 44 to 60.
void DrawEjector(QPainter& p, const Device& d, const Pen& pen) {
    p.save();
    p.translate(d.At);
    p.setPen(QPen(pen.Ink, kSymbolWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(pen.Fill);
    p.drawRect(QRectF(-44, -18, 88, 36));
    // Supply through the nozzle into the diffuser; the vacuum port opens at the throat.
    p.drawLine(QPointF(-44, 0), QPointF(-22, 0));
    QPolygonF nozzle;
    nozzle << QPointF(-22, -6) << QPointF(-6, -1.6) << QPointF(-6, 1.6) << QPointF(-22, 6);
    p.setBrush(pen.Ink);
    p.drawPolygon(nozzle);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(2, -2.5), QPointF(32, -8.5));
    p.drawLine(QPointF(2, 2.5), QPointF(32, 8.5));
    // The arrow through the diffuser shows the flow leaving on the right.
    Arrow(p, QPointF(10, 0), QPointF(28, 0), pen.Ink);
    p.drawLine(QPointF(32, 0), QPointF(44, 0));
    // The vacuum arrow runs from the v port down to the throat.
    Arrow(p, QPointF(0, -18), QPointF(0, -5), pen.Ink);
    // The silencer extends the symbol to x = 60, and Place widens the box to match.
    if (d.Silencer) {
        p.drawLine(QPointF(44, 0), QPointF(50, 0));
        p.setBrush(pen.Fill);
        p.drawRect(QRectF(50, -8, 10, 16));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(50, -3 + i * 5.5), QPointF(60, -8 + i * 5.5));
    }
    p.restore();
}

// The dashed enclosure spans x -14 to 28. The main line runs along x = 0 from -24 to 24, which are
// ports a and b. Place's box is 48 high so that it includes the line stubs above and below the
// enclosure.
void DrawThrottle(QPainter& p, const Device& d, const Pen& pen) {
    p.save();
    p.translate(d.At);
    QPen dashed(pen.Ink, 1.0, Qt::DashLine);
    dashed.setDashPattern({4, 3});
    p.setPen(dashed);
    p.setBrush(pen.Fill);
    p.drawRect(QRectF(-14, -18, 42, 36));
    p.setPen(QPen(pen.Ink, kSymbolWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // The adjustable throttle on the main line.
    p.drawLine(QPointF(0, -24), QPointF(0, 24));
    QPainterPath walls;
    walls.moveTo(-6, -8);
    walls.quadTo(-0.5, 0, -6, 8);
    walls.moveTo(6, -8);
    walls.quadTo(0.5, 0, 6, 8);
    p.drawPath(walls);
    // The diagonal arrow across the throttle marks it as adjustable.
    Arrow(p, QPointF(-9, 9), QPointF(9, -9), pen.Ink);
    // The check valve beside it: free flow downwards, so the break flow upwards is throttled.
    p.drawLine(QPointF(0, -12), QPointF(19, -12));
    p.drawLine(QPointF(0, 12), QPointF(19, 12));
    p.drawLine(QPointF(19, -12), QPointF(19, -6));
    p.drawLine(QPointF(14, 0), QPointF(19, -6));
    p.drawLine(QPointF(24, 0), QPointF(19, -6));
    p.drawEllipse(QPointF(19, 1.2), 3.6, 3.6);
    p.drawLine(QPointF(19, 4.8), QPointF(19, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(pen.Ink);
    // Dots where the bypass joins the main line. They use the ink as brush so that they are filled
    // in either look.
    p.drawEllipse(QPointF(0, -12), 2.2, 2.2);
    p.drawEllipse(QPointF(0, 12), 2.2, 2.2);
    p.restore();
}

// A circle of radius 10 with a triangle inside. Its single port p sits at the top of the circle.
void DrawSource(QPainter& p, const Device& d, const Pen& pen) {
    p.save();
    p.translate(d.At);
    p.setPen(QPen(pen.Ink, kSymbolWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(pen.Fill);
    p.drawEllipse(QPointF(0, 0), 10, 10);
    QPolygonF t;
    t << QPointF(0, -6) << QPointF(-5, 3.5) << QPointF(5, 3.5);
    p.drawPolygon(t);
    p.restore();
}

// The pump circle (radius 13) plus the motor circle at x = 36 (radius 10), so the box reaches x =
// 46. The single port v sits at the top of the pump circle.
void DrawPump(QPainter& p, const Device& d, const Pen& pen) {
    p.save();
    p.translate(d.At);
    p.setPen(QPen(pen.Ink, kSymbolWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(pen.Fill);
    p.drawEllipse(QPointF(0, 0), 13, 13);
    QPolygonF t;  // the inlet at the top: the pump draws the line down
    t << QPointF(-5.5, -11.5) << QPointF(5.5, -11.5) << QPointF(0, -4);
    p.drawPolygon(t);
    // Drive motor.
    p.drawLine(QPointF(13, -2), QPointF(26, -2));
    p.drawLine(QPointF(13, 2), QPointF(26, 2));
    p.drawEllipse(QPointF(36, 0), 10, 10);
    // The font change stays inside save and restore, so it does not leak into later text.
    p.setFont(PixelFont(QStringLiteral("Noto Sans"), 11, QFont::DemiBold));
    p.setPen(pen.Ink);
    p.drawText(QRectF(26, -10, 20, 20), Qt::AlignCenter, QStringLiteral("M"));
    p.restore();
}

// A rounded box 52 x 22. Place gives it ports t and b at the top and bottom centres.
void DrawTank(QPainter& p, const Device& d, const Pen& pen) {
    p.save();
    p.translate(d.At);
    p.setPen(QPen(pen.Ink, kSymbolWidth));
    p.setBrush(pen.Fill);
    p.drawRoundedRect(QRectF(-26, -11, 52, 22), 9, 9);
    p.restore();
}

// The origin and port v lie on the header under the two cups. The workpiece strip occupies y -36
// to -26 above the cups, so the box is -78..78 by -36..0.
void DrawPads(QPainter& p, const Device& d, const Pen& pen) {
    p.save();
    p.translate(d.At);
    // The workpiece: hatched, never highlighted.
    const QRectF work(-78, -36, 156, 10);
    // The workpiece uses fixed colours instead of pen, so it looks the same whether the pads are
    // lit or not.
    p.setPen(QPen(palette::Ink, kSymbolWidth));
    p.setBrush(Qt::white);
    p.drawRect(work);
    p.save();
    // The hatch lines start one strip height left of the strip so that the lower-left corner is
    // covered. The clip cuts every diagonal to the strip. The lines are spaced 6 apart and rise 10
    // over 10.
    p.setClipRect(work);
    p.setPen(QPen(QColor(0x7d, 0x8d, 0x9c), 0.9));
    for (double x = work.left() - work.height(); x < work.right(); x += 6)
        p.drawLine(QPointF(x, work.bottom()), QPointF(x + work.height(), work.top()));
    p.restore();
    p.setPen(QPen(pen.Ink, kSymbolWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    // Two cups at x = ±40. Each is a trapezoid 30 wide at its rim (y -25) and 10 wide at its base
    // (y -13), with a stem down to the header at y 0.
    for (const double x : {-40.0, 40.0}) {
        QPolygonF cup;
        cup << QPointF(x - 15, -25) << QPointF(x - 5, -13) << QPointF(x + 5, -13)
            << QPointF(x + 15, -25);
        p.setBrush(pen.Fill);
        p.drawPolygon(cup);
        p.drawLine(QPointF(x, -13), QPointF(x, 0));
    }
    // The header joins both stems. Its centre dot marks the port v where the incoming line ends.
    p.setPen(QPen(pen.Ink, kLineWidth, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(-40, 0), QPointF(40, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(pen.Ink);
    p.drawEllipse(QPointF(0, 0), 2.4, 2.4);
    p.restore();
}

// A flexible tube: straight ends and a bow between them.
QPainterPath TubePath(const Device& d) {
    // There are straight runs of 8 at each end, with a cubic bow between them bulging to the
    // right. Example: At (100,40) and To (100,120) give y1 48, y2 112 and third 21.3, with control
    // points (118,60.8) and (118,99.2).
    QPainterPath path(d.At);
    const double y1 = d.At.y() + 8, y2 = d.To.y() - 8, x = d.At.x();
    const double third = (y2 - y1) / 3;
    path.lineTo(x, y1);
    path.cubicTo(x + 18, y1 + third * 0.6, x + 18, y2 - third * 0.6, x, y2);
    path.lineTo(d.To);
    return path;
}

void DrawTube(QPainter& p, const Device& d, const Pen& pen) {
    p.save();
    // The pen is 0.4 wider than the working lines so that the tube stands out from them.
    p.setPen(QPen(pen.Ink, kLineWidth + 0.4, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(TubePath(d));
    p.restore();
}

// A dash-dot outline of Box, with no fill. Devices inside the unit remain visible, and
// PaintCircuit draws units before other symbols.
void DrawUnit(QPainter& p, const Device& d, const Pen& pen) {
    p.save();
    QPen border(pen.Ink, 1.1, Qt::CustomDashLine);
    border.setDashPattern({9, 3, 2, 3});
    p.setPen(border);
    p.setBrush(Qt::NoBrush);
    p.drawRect(d.Box);
    p.restore();
}

void DrawValveAndExhaust(QPainter& p, const Device& d, const Pen& pen) {
    DrawValve(p, d, pen);
    // Only the 32nc kind has an exhaust; this matches the Exhaust rectangle that Place sets.
    if (d.ValveKind == QLatin1String("32nc")) DrawExhaust(p, ValvePort(d, "3"), pen);
}

// Dispatches on Kind through a table built once. value() yields a null pointer for an unknown
// kind, in which case nothing is drawn.
void DrawDevice(QPainter& p, const Device& d, const Pen& pen) {
    using Drawer = void (*)(QPainter&, const Device&, const Pen&);
    static const QHash<QString, Drawer> drawers = {
        {"valve", DrawValveAndExhaust},
        {"ejector", DrawEjector},
        {"throttle", DrawThrottle},
        {"source", DrawSource},
        {"pump", DrawPump},
        {"tank", DrawTank},
        {"pads", DrawPads},
        {"tube", DrawTube},
        {"unit", DrawUnit},
    };
    if (const Drawer draw = drawers.value(d.Kind)) draw(p, d, pen);
}

// --- reading a description ---------------------------------------------------------------------

QPointF ReadPoint(const Record& r, int i) {
    // A point word is "x,y". Example: "120,40" gives (120,40). For "120", value(1) is empty, so
    // okY stays false and the word fails.
    const QStringList xy = r.Word(i).split(QLatin1Char(','));
    bool okX = false, okY = false;
    const QPointF pt(xy.value(0).toDouble(&okX), xy.value(1).toDouble(&okY));
    if (xy.size() != 2 || !okX || !okY) Fail(r.Where, "\"" + r.Words[i] + "\" is not x,y");
    return pt;
}

// Derives the geometry from Kind and At. The box lambda takes offsets from At as seen unmirrored;
// mirroring negates and swaps left and right. Example: a valve gets box(-56,-14,28,14), which
// becomes -28..56 when mirrored.
void Place(Device& d) {
    const QPointF c = d.At;
    auto box = [&](double l, double t, double r, double b) {
        if (d.Mirror) {
            const double nl = -r, nr = -l;
            l = nl;
            r = nr;
        }
        d.Box = QRectF(QPointF(c.x() + l, c.y() + t), QPointF(c.x() + r, c.y() + b));
    };
    if (d.Kind == QLatin1String("valve")) {
        static const QStringList kinds = {"22nc", "22vac", "32nc", "32sw", "32sel"};
        if (!kinds.contains(d.ValveKind)) Fail(d.Where, "unknown valve kind " + d.ValveKind);
        // The box covers the solenoid through the spring but not the exhaust. Exhaust is kept
        // separately and united with the box wherever overlaps are checked.
        box(-kSquare / 2 - kSquare - 14, -kSquare / 2, kSquare / 2 + 14, kSquare / 2);
        // Probes all four names and keeps those that ValvePort does not return as NaN: 1 and 2 for
        // the two-port kinds, 1, 2 and 4 for 32sel, and 1, 2 and 3 for the others.
        for (const char* port : {"1", "2", "3", "4"}) {
            const QPointF pt = ValvePort(d, port);
            if (!qIsNaN(pt.x())) d.Ports.insert(port, pt);
        }
        if (d.ValveKind == QLatin1String("32nc"))
            d.Exhaust = QRectF(ValvePort(d, "3") + QPointF(-5, 0), QSizeF(10, 11));
    } else if (d.Kind == QLatin1String("ejector")) {
        box(-44, -18, d.Silencer ? 60 : 44, 18);
        d.Ports = {{"p", c + QPointF(-44, 0)}, {"v", c + QPointF(0, -18)}};
        if (!d.Silencer) d.Ports.insert("r", c + QPointF(44, 0));
    } else if (d.Kind == QLatin1String("throttle")) {
        box(-14, -24, 28, 24);
        d.Ports = {{"a", c + QPointF(0, -24)}, {"b", c + QPointF(0, 24)}};
    } else if (d.Kind == QLatin1String("source")) {
        box(-10, -10, 10, 10);
        d.Ports = {{"p", c + QPointF(0, -10)}};
    } else if (d.Kind == QLatin1String("pump")) {
        box(-13, -13, 46, 13);
        d.Ports = {{"v", c + QPointF(0, -13)}};
    } else if (d.Kind == QLatin1String("tank")) {
        box(-26, -11, 26, 11);
        d.Ports = {{"t", c + QPointF(0, -11)}, {"b", c + QPointF(0, 11)}};
    } else if (d.Kind == QLatin1String("pads")) {
        box(-78, -36, 78, 0);
        d.Ports = {{"v", c}};
    } else if (d.Kind == QLatin1String("tube")) {
        // A tube must be vertical and at least 30 long, which leaves at least 14 for the bow
        // between the straight ends.
        if (d.At.x() != d.To.x() || d.To.y() - d.At.y() < 30)
            Fail(d.Where, "a tube runs straight down, at least 30 long");
        // The box is the path's bounds widened by 1 on each side. Its ports are the two ends.
        d.Box = TubePath(d).boundingRect().adjusted(-1, 0, 1, 0);
        d.Ports = {{"a", d.At}, {"b", d.To}};
    } else if (d.Kind == QLatin1String("unit")) {
        // A unit has no ports, so no line can attach to it. normalized() lets its two corners be
        // given in any order.
        d.Box = QRectF(d.At, d.To).normalized();
    } else {
        Fail(d.Where, "unknown device " + d.Kind);
    }
    // The label text is the part code, not the id. The rectangle is as tall as the cap height, so
    // its bottom is the baseline used by PaintCircuit. It sits 6 from the body: left and right
    // labels are centred on At.y, and labels above or below are aligned to the body's left edge.
    if (!d.LabelPlace.isEmpty()) {
        const QFontMetricsF fm(LabelFont());
        const QSizeF size(fm.horizontalAdvance(d.Part), fm.capHeight());
        QRectF body = d.Box;
        if (d.Kind == QLatin1String("valve"))  // beside the squares, not the exhaust
            body.setBottom(c.y() + kSquare / 2);
        QPointF at;
        if (d.LabelPlace == QLatin1String("left"))
            at = QPointF(body.left() - 6 - size.width(), c.y() - size.height() / 2);
        else if (d.LabelPlace == QLatin1String("right"))
            at = QPointF(body.right() + 6, c.y() - size.height() / 2);
        else if (d.LabelPlace == QLatin1String("above"))
            at = QPointF(body.left(), body.top() - 6 - size.height());
        else if (d.LabelPlace == QLatin1String("below"))
            at = QPointF(body.left(), body.bottom() + 6);
        else
            Fail(d.Where, "a label stands left, right, above or below");
        d.LabelRect = QRectF(at, size);
    }
}

// Records are read in order. "circuit CODE" starts a new circuit and every other record belongs to
// the latest one. A line record is "line PART point...", where each point is "id.port" or "x,y". A
// device record is "KIND ID PART", then the valve kind for valves, then its coordinates.
QVector<Circuit> ReadCircuits(const QString& fileName) {
    QVector<Circuit> circuits;
    for (const Record& r : ReadDescription(fileName)) {
        const QString& key = r.Words[0];
        if (key == QLatin1String("circuit")) {
            circuits.push_back({});
            circuits.back().Code = r.Word(1);
            continue;
        }
        if (circuits.isEmpty()) Fail(r.Where, "a device before the first circuit");
        Circuit& c = circuits.back();
        // On a line the part is the second word; on a device it is the third, after the id.
        const QString part = r.Word(key == QLatin1String("line") ? 1 : 2);
        if (part != QLatin1String("-") && !kParts.contains(part))
            Fail(r.Where, "unknown part " + part);
        if (key == QLatin1String("line")) {
            Line line{part, r.Where, {}};
            for (int i = 2; i < r.Words.size(); ++i) {
                const QString& w = r.Words[i];
                const int dot = w.indexOf(QLatin1Char('.'));
                // A word with a dot after its first character that does not start with a digit is
                // a port reference. For example, "V1.2" means device V1, port 2, while "12.5,40"
                // is read as a point.
                if (dot > 0 && !w.at(0).isDigit()) {
                    const QString id = w.left(dot), port = w.mid(dot + 1);
                    const Device* found = nullptr;
                    for (const Device& d : c.Devices)
                        if (d.Id == id) found = &d;
                    if (!found) Fail(r.Where, "no device " + id + " before this line");
                    if (!found->Ports.contains(port)) Fail(r.Where, id + " has no port " + port);
                    // The port's coordinates are copied into the line, so the line is fixed once
                    // read.
                    line.Points << found->Ports.value(port);
                } else {
                    line.Points << ReadPoint(r, i);
                }
            }
            if (line.Points.size() < 2) Fail(r.Where, "a line needs two points");
            c.Lines << line;
            continue;
        }
        Device d;
        d.Kind = key;
        d.Id = r.Word(1);
        d.Part = part;
        d.Where = r.Where;
        // Index 3 is the first word after kind, id and part. A valve takes its kind from there
        // first, so its coordinates start one word later.
        int next = 3;
        if (key == QLatin1String("valve")) d.ValveKind = r.Word(next++);
        if (key == QLatin1String("tube") || key == QLatin1String("unit")) {
            d.At = ReadPoint(r, next++);
            d.To = ReadPoint(r, next++);
        } else {
            // Other devices give x and y as two separate numbers, while tubes and units give two
            // "x,y" words.
            d.At = QPointF(r.Number(next), r.Number(next + 1));
        }
        d.Mirror = r.Flag(QStringLiteral("mirror"));
        d.Silencer = !r.Flag(QStringLiteral("nosilencer"));
        d.LabelPlace = r.Option(QStringLiteral("label"));
        // Ids must be unique within a circuit. The same id may appear again in another circuit.
        for (const Device& other : c.Devices)
            if (other.Id == d.Id) Fail(r.Where, "a second device " + d.Id);
        // Place runs before the device is stored, so its Ports already exist when a later line
        // refers to them.
        Place(d);
        c.Devices << d;
    }
    return circuits;
}

// --- checks ------------------------------------------------------------------------------------

// A line's segments, each from one point to the next.
QVector<QLineF> Segments(const Line& l) {
    QVector<QLineF> s;
    // n points give n - 1 segments; a line with a repeated point gives a zero-length segment.
    for (int i = 1; i < l.Points.size(); ++i) s << QLineF(l.Points[i - 1], l.Points[i]);
    return s;
}

// Meant for a segment that is horizontal or vertical. The rectangle is shrunk by 0.5 on each side
// and compared strictly. Example: for a box spanning x 100..200, a vertical line at x = 100 does
// not enter, so a line may end on a port at the edge or run along it.
bool SegmentEntersRect(const QLineF& s, const QRectF& r) {
    // Segments are straight across or down: clip against the open rectangle.
    const QRectF inner = r.adjusted(0.5, 0.5, -0.5, -0.5);
    // An empty rectangle, such as a missing Exhaust or label, becomes invalid when shrunk, so
    // nothing enters it.
    if (!inner.isValid()) return false;
    if (s.y1() == s.y2()) {
        const double y = s.y1();
        const double a = qMin(s.x1(), s.x2()), b = qMax(s.x1(), s.x2());
        return y > inner.top() && y < inner.bottom() && b > inner.left() && a < inner.right();
    }
    const double x = s.x1();
    const double a = qMin(s.y1(), s.y2()), b = qMax(s.y1(), s.y2());
    return x > inner.left() && x < inner.right() && b > inner.top() && a < inner.bottom();
}

// Tests straightness first, then device against device, labels against devices, and lines against
// devices and labels. Units are not solid: devices and lines may lie inside them, and only their
// outline is tested against labels.
void Check(const Circuit& c) {
    for (const Line& l : c.Lines)
        for (const QLineF& s : Segments(l))
            if (s.x1() != s.x2() && s.y1() != s.y2())
                Fail(l.Where, QStringLiteral("the segment (%1,%2)-(%3,%4) is not straight")
                                  .arg(s.x1())
                                  .arg(s.y1())
                                  .arg(s.x2())
                                  .arg(s.y2()));
    auto solid = [](const Device& d) { return d.Kind != QLatin1String("unit"); };
    for (int i = 0; i < c.Devices.size(); ++i) {
        const Device& a = c.Devices[i];
        if (!solid(a)) continue;
        for (int j = i + 1; j < c.Devices.size(); ++j) {
            const Device& b = c.Devices[j];
            // Each device's exhaust is united with its box, so an exhaust reaching into a
            // neighbour counts as an overlap either way round.
            if (solid(b) && (a.Box.united(a.Exhaust).intersects(b.Box) ||
                             b.Box.united(b.Exhaust).intersects(a.Box)))
                Fail(b.Where, "overlaps " + a.Id);
        }
        // Each label, grown by 2, is tested against every box, its own device's box included.
        // Touching a unit is allowed only when the label lies wholly inside that unit's box.
        for (const Device& b : c.Devices)
            if (!a.LabelRect.isEmpty() &&
                b.Box.united(b.Exhaust).intersects(a.LabelRect.adjusted(-2, -2, 2, 2)))
                if (solid(b) || !b.Box.contains(a.LabelRect))
                    Fail(a.Where, "the label of " + a.Id + " touches " + b.Id);
        for (const Line& l : c.Lines)
            for (const QLineF& s : Segments(l)) {
                // Tubes and units are not tested against lines. Every other symbol's box and
                // exhaust must stay free of line segments.
                if (solid(a) && a.Kind != QLatin1String("tube") &&
                    (SegmentEntersRect(s, a.Box) || SegmentEntersRect(s, a.Exhaust)))
                    Fail(l.Where, "a line runs through " + a.Id);
                // Any segment within 3 of any label fails, whatever kind of device the label
                // belongs to.
                if (!a.LabelRect.isEmpty() &&
                    SegmentEntersRect(s, a.LabelRect.adjusted(-3, -3, 3, 3)))
                    Fail(l.Where, "a line runs through the label of " + a.Id);
            }
    }
}

// Where a line ends on another line's run, or three line ends meet: a joint, drawn as a dot.
QVector<QPair<QPointF, QString>> Joints(const Circuit& c) {
    // A point already present is not added again, so the first part found decides the dot's
    // colour.
    QVector<QPair<QPointF, QString>> joints;
    auto add = [&](QPointF pt, const QString& part) {
        for (const auto& j : joints)
            if (j.first == pt) return;
        joints.push_back({pt, part});
    };
    QHash<QString, int> ends;
    // Ends are matched by the text of their exact coordinates. Both ends of every line are
    // counted, so a line whose two ends coincide counts twice at that point.
    auto keyOf = [](QPointF pt) { return QStringLiteral("%1,%2").arg(pt.x()).arg(pt.y()); };
    for (const Line& l : c.Lines) {
        ends[keyOf(l.Points.front())]++;
        ends[keyOf(l.Points.back())]++;
    }
    for (const Line& l : c.Lines)
        for (const QPointF& end : {l.Points.front(), l.Points.back()}) {
            for (const Line& other : c.Lines) {
                if (&other == &l) continue;
                for (int i = 0; i < other.Points.size(); ++i) {
                    // Only interior points of the other line are tested here; ends meeting ends
                    // are handled by the count at the bottom.
                    const bool inner = i > 0 && i + 1 < other.Points.size();
                    if (inner && other.Points[i] == end) add(end, other.Part);
                }
                for (const QLineF& s : Segments(other)) {
                    // The end must lie strictly between the segment's ends. Example: an end at
                    // (100,60) on the segment (100,40)-(100,90) makes a joint coloured as the
                    // other line.
                    const bool onX = s.x1() == s.x2() && end.x() == s.x1() &&
                                     end.y() > qMin(s.y1(), s.y2()) &&
                                     end.y() < qMax(s.y1(), s.y2());
                    const bool onY = s.y1() == s.y2() && end.y() == s.y1() &&
                                     end.x() > qMin(s.x1(), s.x2()) &&
                                     end.x() < qMax(s.x1(), s.x2());
                    if (onX || onY) add(end, other.Part);
                }
            }
            // Three or more ends at one point make a joint in this line's colour, unless an
            // earlier case already added the point.
            if (ends.value(keyOf(end)) >= 3) add(end, l.Part);
        }
    return joints;
}

QRectF Extent(const Circuit& c) {
    // Starts as a null rectangle; QRectF::united returns the other rectangle when one is null.
    QRectF all;
    for (const Device& d : c.Devices) {
        all = all.united(d.Box).united(d.Exhaust);
        if (!d.LabelRect.isEmpty()) all = all.united(d.LabelRect);
    }
    for (const Line& l : c.Lines)
        for (const QPointF& pt : l.Points) all = all.united(QRectF(pt, QSizeF(0.01, 0.01)));
    return all;
}

// --- painting ---------------------------------------------------------------------------------

void PaintCircuit(QPainter& p, const Circuit& c, const QString& highlight) {
    const QRectF extent = Extent(c);
    // Moves the extent's centre to the picture's centre, rounded to whole pixels. Example: left 40
    // and width 300 give (480 - 300) / 2 - 40 = 50.
    p.translate(std::round((kSize.width() - extent.width()) / 2 - extent.left()),
                std::round((kSize.height() - extent.height()) / 2 - extent.top()));
    const Pen plain;
    Pen accent;
    accent.Ink = palette::Accent;
    accent.Fill = QColor(0xff, 0xf1, 0xe8);
    // With an empty highlight every element gets the plain pen.
    auto penOf = [&](const QString& part) {
        return !highlight.isEmpty() && part == highlight ? accent : plain;
    };
    const bool lit = !highlight.isEmpty();

    // Halo behind the highlighted part.
    if (lit) {
        // The halos are drawn first, at 16 % opacity, so every line and symbol lies over them.
        QColor soft = palette::Accent;
        soft.setAlphaF(0.16f);
        p.save();
        for (const Device& d : c.Devices) {
            // A unit's outline is lit, not filled: its devices carry their own halos.
            if (d.Part != highlight || d.Kind == QLatin1String("unit")) continue;
            if (d.Kind == QLatin1String("tube")) {
                p.setPen(QPen(soft, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.setBrush(Qt::NoBrush);
                p.drawPath(TubePath(d));
            } else {
                p.setPen(Qt::NoPen);
                p.setBrush(soft);
                // Pads: around the cups, not the workpiece.
                const QRectF around =
                    d.Kind == QLatin1String("pads") ? d.Box.adjusted(0, 11, 0, 0) : d.Box;
                // The halo reaches 6 beyond the box, with corners of radius 7.
                p.drawRoundedRect(around.adjusted(-6, -6, 6, 6), 7, 7);
            }
        }
        // A 10-wide band along each highlighted line, with round ends.
        p.setPen(QPen(soft, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        for (const Line& l : c.Lines)
            if (l.Part == highlight) p.drawPolyline(l.Points.data(), int(l.Points.size()));
        p.restore();
    }

    // Lines first, the highlighted ones last; then the symbols over them.
    for (const bool top : {false, true})
        for (const Line& l : c.Lines) {
            // The first pass draws the plain lines and the second the lit ones, so where lines
            // cross the accent is not covered.
            if ((lit && l.Part == highlight) != top) continue;
            p.setPen(
                QPen(penOf(l.Part).Ink, kLineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(l.Points.data(), int(l.Points.size()));
        }
    // Units go first so that their dashed outlines lie beneath the other symbols.
    for (const Device& d : c.Devices)
        if (d.Kind == QLatin1String("unit")) DrawDevice(p, d, penOf(d.Part));
    // The symbols are drawn after the lines, so their white fills hide line ends that reach into
    // them.
    for (const Device& d : c.Devices)
        if (d.Kind != QLatin1String("unit")) DrawDevice(p, d, penOf(d.Part));
    for (const auto& [pt, part] : Joints(c)) {
        p.setPen(Qt::NoPen);
        p.setBrush(penOf(part).Ink);
        p.drawEllipse(pt, 2.4, 2.4);
    }
    p.setFont(LabelFont());
    for (const Device& d : c.Devices) {
        if (d.LabelRect.isEmpty()) continue;
        p.setPen(penOf(d.Part).Ink);
        // drawText takes a baseline point. The label rectangle is cap height tall, so its bottom
        // is the baseline.
        p.drawText(QPointF(d.LabelRect.left(), d.LabelRect.bottom()), d.Part);
    }
}

}  // namespace

// Lists names only: the description is read without Check or the fit test. It gives one plain name
// and one name per entry of kParts for each circuit, in the order DrawCircuits writes them.
QStringList CircuitPictureNames(const QString& description) {
    QStringList names;
    for (const Circuit& c : ReadCircuits(description)) {
        names << c.Code;
        for (const QString& part : kParts) names << c.Code + QLatin1Char('_') + part;
    }
    return names;
}

void DrawCircuits(const QString& description, const QString& folder) {
    // Every circuit is read before any is checked or any picture is written.
    const QVector<Circuit> circuits = ReadCircuits(description);
    for (const Circuit& c : circuits) {
        Check(c);
        const QRectF extent = Extent(c);
        // Example: an extent 470 wide exceeds 480 - 2 * 10 = 460 and fails.
        if (extent.width() > kSize.width() - 2 * kMargin ||
            extent.height() > kSize.height() - 2 * kMargin)
            Fail(description, QStringLiteral("circuit %1 is %2 x %3, more than fits")
                                  .arg(c.Code)
                                  .arg(extent.width())
                                  .arg(extent.height()));
        WritePicture(folder, c.Code, kSize, [&](QPainter& p, double) { PaintCircuit(p, c, {}); });
        for (const QString& part : kParts) {
            // A part the circuit lacks gets an empty highlight, which paints the same picture as
            // the plain one.
            const QString lit = c.Has(part) ? part : QString();
            WritePicture(folder, c.Code + QLatin1Char('_') + part, kSize,
                         [&](QPainter& p, double) { PaintCircuit(p, c, lit); });
        }
    }
}

}  // namespace drawings
