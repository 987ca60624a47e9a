// The picture of the result notes, one per language (560 x 320): a chart of vacuum against
// time with the adsorption and the release curve, the adsorption response time in a red solid
// frame (from switching until 95 % of the maximum vacuum), the break time in a blue solid frame
// (from switching until the pressure is back at atmospheric), and the same two for a chosen
// vacuum in dashed frames, as the notes' text describes them.
//
// The axis titles are the language file's chart titles where it has them; otherwise the
// description's wording with the language file's unit names. The font is the language file's.

#include "DrawingKit.h"
#include "Drawings.h"

#include <QFile>
#include <QPainterPath>
#include <QXmlStreamReader>

#include <cmath>

namespace drawings {

namespace {

constexpr QSize kSize(560, 320);

struct LanguageTexts {
    QString Font = QStringLiteral("Noto Sans");
    QString VacuumTitle, TimeTitle;  // the chart's own titles, when the file has them
    QString Kpa = QStringLiteral("kPa"), Seconds = QStringLiteral("s");
};

LanguageTexts ReadLanguage(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) Fail(fileName, "cannot read the language file");
    LanguageTexts t;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("Windows") && xml.attributes().hasAttribute("FontName")) {
            t.Font = xml.attributes().value("FontName").toString();
        } else if (name == QLatin1String("Item")) {
            const QStringView item = xml.attributes().value("ItemName");
            if (item == QLatin1String("Chart.LeftAxis.Title.Caption"))
                t.VacuumTitle = xml.attributes().value("value").toString();
            else if (item == QLatin1String("Chart.BottomAxis.Title.Caption"))
                t.TimeTitle = xml.attributes().value("value").toString();
        } else if (name == QLatin1String("UnitName10")) {
            t.Kpa = xml.readElementText();
        } else if (name == QLatin1String("UnitName50")) {
            t.Seconds = xml.readElementText();
        }
    }
    if (xml.hasError()) Fail(fileName, xml.errorString());
    return t;
}

struct Note {
    QString Language, Vacuum, Time;  // the description's titles, %1 the unit
    Record Rec;
};

// The curves, in seconds and kPa (vacuum negative).
constexpr double kMax = 85, kOn = 0.05, kOff = 0.55, kTauIn = 0.08, kTauOut = 0.05, kUse = 60;
double Adsorption(double t) {
    return t < kOn ? 0 : -kMax * (1 - std::exp(-(t - kOn) / kTauIn));
}
// The release from the vacuum held at the switching moment.
double Release(double t, double held) {
    return held * std::exp(-(t - kOff) / kTauOut);
}

void PaintNote(QPainter& p, const LanguageTexts& lang, const Note& note) {
    p.fillRect(QRect(QPoint(0, 0), kSize), Qt::white);
    const QRectF plot(78, 18, kSize.width() - 78 - 22, kSize.height() - 18 - 58);
    auto X = [&](double t) { return plot.left() + t / 1.0 * plot.width(); };
    auto Y = [&](double kpa) { return plot.top() + (-kpa) / 100.0 * plot.height(); };
    const QFont small = PixelFont(lang.Font, 11);
    const QFont title = PixelFont(lang.Font, 13, QFont::DemiBold);

    // Grid and axes.
    p.setFont(small);
    for (int i = 0; i <= 5; ++i) {
        const double kpa = -20.0 * i, y = Y(kpa);
        p.setPen(QPen(QColor(0xe3, 0xe8, 0xed), 1));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(palette::Ink);
        p.drawText(QRectF(plot.left() - 46, y - 8, 40, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(int(kpa)));
    }
    for (int i = 0; i <= 5; ++i) {
        const double t = 0.2 * i, x = X(t);
        p.setPen(QPen(QColor(0xe3, 0xe8, 0xed), 1));
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        p.setPen(palette::Ink);
        p.drawText(QRectF(x - 20, plot.bottom() + 5, 40, 16), Qt::AlignCenter,
                   QString::number(t, 'f', 1));
    }
    p.setPen(QPen(palette::Ink, 1.2));
    p.drawRect(plot);

    // Titles.
    const QString vacuum =
        !lang.VacuumTitle.isEmpty() ? lang.VacuumTitle : note.Vacuum.arg(lang.Kpa);
    const QString time = !lang.TimeTitle.isEmpty() ? lang.TimeTitle : note.Time.arg(lang.Seconds);
    p.setFont(title);
    p.drawText(QRectF(plot.left(), plot.bottom() + 24, plot.width(), 22), Qt::AlignCenter, time);
    p.save();
    p.translate(22, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2 - 30, -11, plot.height() + 60, 22), Qt::AlignCenter,
               vacuum);
    p.restore();

    // The curves: adsorption until the valve switches off, then the release.
    QPainterPath curve(QPointF(X(0), Y(0)));
    for (double t = 0; t <= kOff; t += 0.002) curve.lineTo(X(t), Y(Adsorption(t)));
    const double held = Adsorption(kOff);
    for (double t = kOff; t <= 1.0; t += 0.002) curve.lineTo(X(t), Y(Release(t, held)));
    p.setPen(QPen(QColor(0x2f, 0x7f, 0xc1), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);

    // The frames. 95 % of the maximum vacuum, and the chosen vacuum of the recalculation.
    const double t95 = kOn + kTauIn * std::log(20.0);
    const double tUse = kOn + kTauIn * std::log(1 / (1 - kUse / kMax));
    const double tEnd = kOff + kTauOut * std::log(50.0);
    const double tReleaseUse = kOff + kTauOut * std::log(kMax / kUse);
    const QColor red(0xd6, 0x2a, 0x2a), blue(0x1f, 0x5f, 0xd0);
    auto frame = [&](double t0, double t1, double kpa, const QColor& c, bool dashed, double pad) {
        QPen pen(c, 1.8, dashed ? Qt::DashLine : Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        if (dashed) pen.setDashPattern({4, 3});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(QPointF(X(t0) - pad, Y(0) + 3), QPointF(X(t1) + pad, Y(kpa) + pad)));
    };
    frame(kOn, t95, -0.95 * kMax, red, false, 5);
    frame(kOn, tUse, -kUse, red, true, 2);
    frame(kOff, tEnd, -kMax, blue, false, 5);
    frame(tReleaseUse, tEnd, -kUse, blue, true, 2);
    // The chosen vacuum.
    QPen level(QColor(0x6b, 0x7b, 0x8b), 1, Qt::DotLine);
    p.setPen(level);
    p.drawLine(QPointF(plot.left(), Y(-kUse)), QPointF(plot.right(), Y(-kUse)));
    // Switching moments.
    p.setPen(QPen(QColor(0x6b, 0x7b, 0x8b), 1));
    for (const double t : {kOn, kOff}) {
        QPolygonF tick;
        tick << QPointF(X(t), plot.bottom() - 1) << QPointF(X(t) - 4, plot.bottom() - 8)
             << QPointF(X(t) + 4, plot.bottom() - 8);
        p.setBrush(QColor(0x6b, 0x7b, 0x8b));
        p.drawPolygon(tick);
    }
}

QVector<Note> ReadNotes(const QString& description) {
    QVector<Note> notes;
    for (const Record& r : ReadDescription(description)) {
        if (r.Words[0] != QLatin1String("language")) Fail(r.Where, "expected \"language NAME\"");
        Note n{r.Word(1), r.Option(QStringLiteral("vacuum")), r.Option(QStringLiteral("time")), r};
        if (!n.Vacuum.contains(QLatin1String("%1")) || !n.Time.contains(QLatin1String("%1")))
            Fail(r.Where, "the titles need %1 for the unit");
        notes << n;
    }
    return notes;
}

}  // namespace

QStringList ResultNotePictureNames(const QString& description) {
    QStringList names;
    for (const Note& n : ReadNotes(description))
        names << QStringLiteral("ResultNotePic_") + n.Language;
    return names;
}

void DrawResultNotes(const QString& description, const QString& languageFolder,
                     const QString& folder) {
    for (const Note& n : ReadNotes(description)) {
        const LanguageTexts lang =
            ReadLanguage(languageFolder + QLatin1Char('/') + n.Language + QStringLiteral(".xml"));
        WritePicture(folder, QStringLiteral("ResultNotePic_") + n.Language, kSize,
                     [&](QPainter& p, double) { PaintNote(p, lang, n); });
    }
}

}  // namespace drawings
