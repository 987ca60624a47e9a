/*
 * Draws a page's placed items with a QPainter in hundredths of a millimetre, after one transform
 * maps the A4 sheet onto the paper rectangle; the chart item is drawn straight from the
 * calculation's axes and curves. DrawReportPage walks the items in list order, so later items
 * paint over earlier ones; texts go to DrawText, pictures to DrawPicture, which hands the chart to
 * DrawReportChart. DrawReportChart lays out its legend, tick labels and plot box, then draws the
 * clipped curves, and ReportChartImage runs it into a white image.
 */
#include "report/UReportDraw.h"

#include "app/UNumberFormat.h"
#include "calc/UChartDecimate.h"
#include "results/UResultChart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace zelt {

namespace {

// The page is drawn in hundredths of a millimetre: fonts then get whole pixel sizes that are
// exact to a hundredth of a millimetre on every device.
constexpr double kUnit = 100.0;
// Millimetres per typographic point of 1/72 inch: 10 pt is about 3.53 mm, or 353 units.
constexpr double kPointMm = 25.4 / 72.0;
constexpr double kSmallestMemoPoints = 5.0;

// Millimetres to drawing units: 12.5 mm becomes 1250.
QRectF Units(const QRectF& mm) {
    return QRectF(mm.left() * kUnit, mm.top() * kUnit, mm.width() * kUnit, mm.height() * kUnit);
}

QFont ReportFont(const QString& family, double points, bool bold) {
    QFont f(family.isEmpty() ? QStringLiteral("Noto Sans") : family);
    // An empty family falls back to Noto Sans. The size is in pixels of the unit grid: 8 pt is 8 ×
    // 0.3528 × 100 = 282.2, rounded to 282, and never below 1.
    f.setPixelSize(std::max(1, int(std::lround(points * kPointMm * kUnit))));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void DrawText(QPainter& p, const TReportItem& i, const QString& family) {
    if (i.Text.isEmpty()) return;
    const QRectF r = Units(i.Rect);
    // An item's own colour wins; otherwise muted items take the muted colour and all others the
    // ink.
    p.setPen(!i.Colour.isEmpty()
                 ? QColor::fromString(i.Colour)
                 : QColor::fromString(QLatin1String(i.Muted ? kReportMutedColour : kReportInk)));
    if (!i.Memo) {
        const QFont f = ReportFont(family, i.Points, i.Bold);
        p.setFont(f);
        // A single-line text longer than its box is cut with an ellipsis at the box's width.
        const QString shown = QFontMetricsF(f).elidedText(i.Text, Qt::ElideRight, r.width());
        p.drawText(r, int(i.Align) | Qt::TextSingleLine, shown);
        return;
    }
    // A memo wraps its lines and is set smaller, down to a limit, until it fits its box.
    const int flags = int(i.Align) | Qt::TextWordWrap;
    // Steps down half a point and stops when the text fits or the next step would fall below 5 pt:
    // from 7 pt it tries 7, 6.5, 6, 5.5 and 5, stopping at 5 even if the text still overflows. A
    // memo that starts below 5 pt keeps its own size.
    for (double points = i.Points;; points -= 0.5) {
        p.setFont(ReportFont(family, points, i.Bold));
        const QRectF needed = p.boundingRect(r, flags, i.Text);
        if (needed.height() <= r.height() || points - 0.5 < kSmallestMemoPoints) break;
    }
    // Drawn with the last font tried, so a memo that never fit overflows its box.
    p.drawText(r, flags, i.Text);
}

void DrawPicture(QPainter& p, const TReportItem& i, const TReportPictures& pictures,
                 const QString& family) {
    const QRectF r = Units(i.Rect);
    // QRImage1 is the chart: it gets the box in units and its size in millimetres, which
    // DrawReportChart lays itself out in.
    if (i.Name == QLatin1String("QRImage1")) {
        DrawReportChart(p, r, i.Rect.size(), pictures.Chart, family);
        return;
    }
    const QImage& image = pictures.Circuit;
    // Without a circuit picture the box stays empty.
    if (image.isNull()) return;
    // The picture keeps its proportions, centred in its box.
    QSizeF size = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
    const QRectF target(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2,
                        size.width(), size.height());
    p.drawImage(target, image);
}

}  // namespace

void DrawReportPage(QPainter& p, const QRectF& paper, const std::vector<TReportItem>& items,
                    const TReportPictures& pictures, const QString& fontFamily) {
    // The smaller ratio keeps the whole sheet on the paper, centred in the other direction: a 2480
    // by 3508 rectangle for a 210 by 297 mm sheet gives about 11.81 either way.
    const double scale = std::min(paper.width() / kReportPaperWidth,
                                  paper.height() / kReportPaperHeight);  // device units a mm
    // Saved and restored so DrawReportPages can draw the next page with the painter as it came.
    p.save();
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
    p.translate(paper.center().x() - kReportPaperWidth * scale / 2,
                paper.center().y() - kReportPaperHeight * scale / 2);
    // From here on a coordinate of 100 is one millimetre on the sheet.
    p.scale(scale / kUnit, scale / kUnit);
    p.fillRect(QRectF(0, 0, kReportPaperWidth * kUnit, kReportPaperHeight * kUnit), Qt::white);
    const QColor line = QColor::fromString(QLatin1String(kReportLineColour));
    for (const TReportItem& i : items) {
        switch (i.Kind) {
            case TReportItemKind::Band:
                p.fillRect(Units(i.Rect), QColor::fromString(QLatin1String(kReportBandColour)));
                break;
            case TReportItemKind::Rule:
                // A rule runs from its rectangle's top-left to its bottom-right corner, so a
                // zero-height rectangle gives a horizontal line; flat caps end it exactly there.
                p.setPen(QPen(line, kReportRuleWidth * kUnit, Qt::SolidLine, Qt::FlatCap));
                p.drawLine(Units(i.Rect).topLeft(), Units(i.Rect).bottomRight());
                break;
            case TReportItemKind::Frame:
                // Square caps and mitred joins keep the frame's corners closed.
                p.setPen(QPen(line, kReportFrameWidth * kUnit, Qt::SolidLine, Qt::SquareCap,
                              Qt::MiterJoin));
                p.setBrush(Qt::NoBrush);
                p.drawRect(Units(i.Rect));
                break;
            case TReportItemKind::Picture:
                DrawPicture(p, i, pictures, fontFamily);
                break;
            case TReportItemKind::Text:
                DrawText(p, i, fontFamily);
                break;
        }
    }
    p.restore();
}

void DrawReportChart(QPainter& p, const QRectF& target, const QSizeF& mm, const TReportChart& c,
                     const QString& family) {
    const CalcAxis& ax = c.Chart.BottomAxis;
    const CalcAxis& ay = c.Chart.LeftAxis;
    // An empty or inverted range on either axis draws nothing; the negated comparisons also catch
    // NaN.
    if (!(ax.Maximum > ax.Minimum) || !(ay.Maximum > ay.Minimum)) return;
    // Drawn in hundredths of a millimetre of the box, whatever the device.
    p.save();
    p.translate(target.topLeft());
    // Maps the box's units onto the target in whatever coordinates it has: a 100 by 60 mm chart in
    // a 1181 by 709 pixel image gets about 0.118 pixels per unit.
    p.scale(target.width() / (mm.width() * kUnit), target.height() / (mm.height() * kUnit));
    const double width = mm.width() * kUnit;
    const double height = mm.height() * kUnit;
    const QFont labels = ReportFont(family, 6, false);
    const QFont titles = ReportFont(family, 6.5, false);
    const QFontMetricsF lm(labels);
    const QFontMetricsF tm(titles);
    const QColor ink = QColor::fromString(QLatin1String(kReportInk));

    // The legend, as the result page shows it, in as many rows as its entries need.
    constexpr double kSample = 500, kSampleGap = 120, kEntryGap = 350;
    std::vector<std::vector<int>> rows(1);
    double used = 0;
    std::vector<int> legend;
    if (c.ShowCatalogue)
        legend = {int(SeriesRelease), int(SeriesAdsorption), int(SeriesVLine),
                  int(SeriesFullCurve)};
    if (c.ShowPhysical)
        legend.insert(legend.end(), {kPhysicalAdsorptionSeries, kPhysicalReleaseSeries});
    for (int s : legend) {
        const QString& title = c.SeriesTitles[std::size_t(s)];
        if (title.isEmpty()) continue;
        const double entry = kSample + kSampleGap + lm.horizontalAdvance(title);
        // An entry opens a new row only when the row already holds one and the entry would pass
        // the width, so an entry wider than the chart sits alone on its row.
        if (!rows.back().empty() && used + kEntryGap + entry > width) {
            rows.emplace_back();
            used = 0;
        }
        used += (rows.back().empty() ? 0 : kEntryGap) + entry;
        rows.back().push_back(s);
    }
    const double legendRow = lm.height() * 1.25;
    // rows.front() is empty only when no entry has a title, and then no room is kept for a legend.
    const double legendHeight = rows.front().empty() ? 0 : rows.size() * legendRow;

    // The axes' labels at the steps the result page uses.
    struct Tick {
        double Value;
        QString Text;
    };
    auto ticks = [](const CalcAxis& a, int most) {
        std::vector<Tick> list;
        const double step = AxisLabelStep(a.Maximum - a.Minimum, a.Increment, most);
        // A step that is not positive, NaN included, gives no labels.
        if (!(step > 0)) return list;
        const int decimals = AxisLabelDecimals(step);
        // Starts at the first multiple of the step at or above the minimum, with a small tolerance
        // for rounding: minimum 0.3 and step 0.5 start at 0.5. A value within rounding of zero
        // prints as exactly zero.
        for (double v = std::ceil(a.Minimum / step - 1e-9) * step; v <= a.Maximum + step * 1e-9;
             v += step)
            list.push_back({v, FormatFixed(std::fabs(v) < step * 1e-9 ? 0.0 : v, decimals,
                                           LocaleDecimalSeparator())});
        return list;
    };
    const std::vector<Tick> xTicks = ticks(ax, kResultBottomLabels);
    const std::vector<Tick> yTicks = ticks(ay, kResultLeftLabels);
    double yLabelWidth = 0;
    for (const Tick& t : yTicks) yLabelWidth = std::max(yLabelWidth, lm.horizontalAdvance(t.Text));
    // Half the last bottom label may stand past the plot's right edge, so that much margin is
    // kept, at least 1.5 mm.
    const double lastHalf = xTicks.empty() ? 0 : lm.horizontalAdvance(xTicks.back().Text) / 2;
    constexpr double kGap = 100;
    QRectF plot;
    // Left margin: the rotated left title, a gap, the widest left label and another gap.
    plot.setLeft(tm.height() + kGap + yLabelWidth + kGap);
    plot.setRight(width - std::max(150.0, lastHalf));
    plot.setTop(lm.height() / 2);
    plot.setBottom(height - legendHeight - kGap - tm.height() - kGap / 2 - lm.height() - kGap);
    auto X = [&](double x) {
        return plot.left() + (x - ax.Minimum) / (ax.Maximum - ax.Minimum) * plot.width();
    };
    auto Y = [&](double y) {
        return plot.bottom() - (y - ay.Minimum) / (ay.Maximum - ay.Minimum) * plot.height();
    };

    // Grid, frame and labels.
    p.setPen(QPen(QColor(0xdd, 0xe2, 0xe8), 10));
    for (const Tick& t : xTicks)
        p.drawLine(QPointF(X(t.Value), plot.top()), QPointF(X(t.Value), plot.bottom()));
    for (const Tick& t : yTicks)
        p.drawLine(QPointF(plot.left(), Y(t.Value)), QPointF(plot.right(), Y(t.Value)));
    p.setPen(QPen(QColor::fromString(QLatin1String(kReportLineColour)), 15));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
    p.setFont(labels);
    p.setPen(ink);
    for (const Tick& t : yTicks)
        p.drawText(QRectF(plot.left() - kGap - yLabelWidth, Y(t.Value) - lm.height() / 2,
                          yLabelWidth, lm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, t.Text);
    for (const Tick& t : xTicks) {
        const double w = lm.horizontalAdvance(t.Text) + 2;
        p.drawText(QRectF(X(t.Value) - w / 2, plot.bottom() + kGap / 2, w, lm.height()),
                   Qt::AlignCenter, t.Text);
    }
    p.setFont(titles);
    p.drawText(QRectF(plot.left(), plot.bottom() + kGap / 2 + lm.height() + kGap / 2, plot.width(),
                      tm.height()),
               Qt::AlignCenter, c.BottomTitle);
    p.save();
    p.translate(0, plot.center().y());
    // Turned about the left edge at the plot's middle height, so the left title reads bottom to
    // top in a margin strip one title line tall.
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), tm.height()), Qt::AlignCenter,
               c.LeftTitle);
    p.restore();

    // The curves, in the result page's order and pens (a screen pixel is 0.2 mm here).
    constexpr double kPixel = 20;
    p.save();
    p.setClipRect(plot);
    // One column per 0.1 mm of plot width for the decimation, at least one.
    const int columns = std::max(1, int(plot.width() / 10));
    for (int s = 0; s < kResultSeriesCount; ++s) {
        // Series from kPhysicalAdsorptionSeries on come from c.Physical, indexed from that series;
        // the ones before come from the chart.
        const bool physical = s >= kPhysicalAdsorptionSeries;
        if (physical ? !c.ShowPhysical : !c.ShowCatalogue) continue;
        const CalcSeries& full = physical ? c.Physical[std::size_t(s - kPhysicalAdsorptionSeries)]
                                          : c.Chart.SeriesPoints(s);
        const CalcSeries drawn = DecimateForDrawing(full, ax.Minimum, ax.Maximum, columns);
        if (drawn.empty()) continue;
        QPen pen = ResultSeriesPen(s);
        if (s == SeriesDot) {
            // The point is drawn whole, also on the plot's edge.
            const double r = kResultDotSize * kPixel / 2;
            p.save();
            // Clipping is off so a dot near the edge is drawn whole, but only dots whose centre
            // lies in the plot are drawn.
            p.setClipping(false);
            p.setPen(Qt::NoPen);
            p.setBrush(pen.color());
            for (const CalcPoint& pt : drawn)
                if (plot.contains(QPointF(X(pt.x), Y(pt.y))))
                    p.drawEllipse(QPointF(X(pt.x), Y(pt.y)), r, r);
            p.restore();
            continue;
        }
        pen.setWidthF(pen.widthF() * kPixel);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        QPolygonF line;
        line.reserve(qsizetype(drawn.size()));
        for (const CalcPoint& pt : drawn) line << QPointF(X(pt.x), Y(pt.y));
        p.drawPolyline(line);
    }
    p.restore();

    // The legend below, each row centred.
    p.setFont(labels);
    double y = height - legendHeight;
    for (const std::vector<int>& row : rows) {
        double rowWidth = 0;
        // Summed as when the rows were filled, so each row centres on the width it was packed to.
        for (int s : row)
            rowWidth += (rowWidth > 0 ? kEntryGap : 0) + kSample + kSampleGap +
                        lm.horizontalAdvance(c.SeriesTitles[std::size_t(s)]);
        double x = (width - rowWidth) / 2;
        for (int s : row) {
            QPen pen = ResultSeriesPen(s);
            // Legend samples are at least 1.5 pixels wide, so thin curves still show.
            pen.setWidthF(std::max(pen.widthF(), 1.5) * kPixel);
            p.setPen(pen);
            p.drawLine(QPointF(x, y + legendRow / 2), QPointF(x + kSample, y + legendRow / 2));
            x += kSample + kSampleGap;
            const QString& title = c.SeriesTitles[std::size_t(s)];
            p.setPen(ink);
            p.drawText(QRectF(x, y, lm.horizontalAdvance(title) + 2, legendRow),
                       Qt::AlignLeft | Qt::AlignVCenter, title);
            x += lm.horizontalAdvance(title) + kEntryGap;
        }
        y += legendRow;
    }
    p.restore();
}

QImage ReportChartImage(const TReportChart& chart, const QSizeF& mm, double dpi,
                        const QString& fontFamily) {
    const double dots = dpi / 25.4;
    // Pixels from millimetres and dpi: a 100 by 60 mm box at 300 dpi gives 1181 by 709.
    QImage image(int(std::lround(mm.width() * dots)), int(std::lround(mm.height() * dots)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    DrawReportChart(p, QRectF(QPointF(0, 0), image.size()), mm, chart, fontFamily);
    return image;
}

}  // namespace zelt
