/*
 * Draws the calculation's result chart in one QChart. The constructor builds both value axes and
 * one series per result index: scatter for the dot series and lines for the others. Redraw reads
 * the caller-held CalcChart and the optional physical curves again each time, widens the axes to
 * the physical curves drawn, and reduces every series to the plot's pixel columns before replacing
 * its points. The chart's own legend stays hidden: LayoutLegend lays out wrapped entries at the
 * foot of the view and reserves a margin for them, and drawForeground paints them. Loading the
 * module hands the pair of chart factories to ProvideChartPart.
 */
#include "results/chart/UResultChartView.h"

#include "calc/UChartDecimate.h"
#include "shell/UPostedWork.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QtCharts/QChart>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

namespace zelt {

namespace {

// Design titles of the series; the language file gives the ones the legend shows.
const char* const kDesignTitles[kResultSeriesCount] = {"破壊",
                                                       "吸着",
                                                       "圆点",
                                                       "横向蓝线",
                                                       "竖向蓝线",
                                                       "红色完整吸着曲线",
                                                       "吸着 (物理モデル)",
                                                       "破壊 (物理モデル)"};

QList<QPointF> Points(const CalcSeries& s) {
    QList<QPointF> points;
    points.reserve(qsizetype(s.size()));
    for (const CalcPoint& p : s) points.append(QPointF(p.x, p.y));
    return points;
}

// The last time and the deepest vacuum (most negative) of a curve.
void Extent(const CalcSeries& s, double& end, double& bottom) {
    // Only widens what the caller passed in: both callers start end and bottom at 0, so an empty
    // curve leaves them at 0 and 0.
    for (const CalcPoint& p : s) {
        end = std::max(end, p.x);
        bottom = std::min(bottom, p.y);
    }
}

void SetAxis(QValueAxis* axis, const CalcAxis& a, int labels) {
    // Written as !(max > min) so that an empty, reversed or NaN range also leaves the axis as it
    // was.
    if (!(a.Maximum > a.Minimum)) return;
    axis->setRange(a.Minimum, a.Maximum);
    const double step = AxisLabelStep(a.Maximum - a.Minimum, a.Increment, labels);
    // Without a positive step the range is still set, but the ticks and label format stay as they
    // were before.
    if (!(step > 0)) return;
    axis->setTickType(QValueAxis::TicksDynamic);
    // Anchored at 0, so the ticks fall on whole multiples of the step, including 0 itself.
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setLabelFormat(QStringLiteral("%.") + QString::number(AxisLabelDecimals(step)) +
                         QStringLiteral("f"));
}

}  // namespace

TResultChartView::TResultChartView(QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("ChartView"));
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
    auto* chart = new QChart;
    chart->setMargins(QMargins(4, 4, 4, 4));
    // The chart's own legend keeps one row and cuts long titles: this view draws its own.
    chart->legend()->setVisible(false);
    chart->setAnimationOptions(QChart::NoAnimation);
    FLeft = new QValueAxis;
    FBottom = new QValueAxis;
    FLeft->setTitleText(QStringLiteral("真空圧力(kPa)"));
    FBottom->setTitleText(QStringLiteral("時間(s)"));
    chart->addAxis(FLeft, Qt::AlignLeft);
    chart->addAxis(FBottom, Qt::AlignBottom);
    for (int i = 0; i < kResultSeriesCount; ++i) {
        const QPen pen = ResultSeriesPen(i);
        QXYSeries* s = nullptr;
        // Only the dot series is a scatter with its points shown; each other series is a plain
        // line in its pen.
        if (i == SeriesDot) {
            auto* dot = new QScatterSeries;
            dot->setMarkerSize(kResultDotSize);
            dot->setBorderColor(pen.color());
            s = dot;
        } else {
            s = new QLineSeries;
            s->setPen(pen);
        }
        s->setColor(pen.color());
        s->setName(QString::fromUtf8(kDesignTitles[i]));
        s->setPointsVisible(i == SeriesDot);
        chart->addSeries(s);
        s->attachAxis(FLeft);
        s->attachAxis(FBottom);
        FSeries[std::size_t(i)] = s;
    }
    // The view came with a chart of its own and gives it up here: it is ours to delete.
    QChart* previous = this->chart();
    setChart(chart);
    delete previous;
    // The view may not have its final size yet; resizeEvent runs the layout again.
    LayoutLegend();
}

void TResultChartView::LayoutLegend() {
    constexpr qreal kEdge = 8, kSample = 20, kSampleGap = 5, kEntryGap = 16;
    const QFontMetricsF metrics(font());
    const qreal rowHeight = std::ceil(metrics.height()) + 4;
    // Keeps room for one sample and at least 20 px of text, even when the view is narrower than
    // that.
    const qreal right = std::max(kEdge + kSample + kSampleGap + 20, qreal(width()) - kEdge);
    QVector<TLegendEntry> entries;
    qreal x = kEdge;
    int row = 0;
    QVector<int> shown;
    // Only these four catalogue series and the two physical ones get entries; the remaining series
    // are drawn without a label.
    if (FShowCatalogue)
        shown << int(SeriesRelease) << int(SeriesAdsorption) << int(SeriesVLine)
              << int(SeriesFullCurve);
    if (ShowsPhysical()) shown << kPhysicalAdsorptionSeries << kPhysicalReleaseSeries;
    for (int i : shown) {
        TLegendEntry e;
        e.Series = i;
        const QString title = FSeries[std::size_t(i)]->name();
        qreal textWidth = std::ceil(metrics.horizontalAdvance(title));
        // An entry that overflows starts a new row, unless it is already first on its row. With
        // right = 300, x = 200 and a 100 px title, 200 + 20 + 5 + 100 = 325 > 300, so it wraps.
        if (x > kEdge && x + kSample + kSampleGap + textWidth > right) {
            ++row;
            x = kEdge;
        }
        // A title still too wide for a row of its own is cut to the room left and elided.
        textWidth = std::min(textWidth, right - x - kSample - kSampleGap);
        e.Text = metrics.elidedText(title, Qt::ElideRight, textWidth + 0.5);
        e.Sample = QRectF(x, row * rowHeight, kSample, rowHeight);
        e.Title = QRectF(x + kSample + kSampleGap, row * rowHeight, textWidth, rowHeight);
        x += kSample + kSampleGap + textWidth + kEntryGap;
        entries << e;
    }
    // Even with no entries one row is counted, so the bottom margin never falls below one row.
    FLegendRows = row + 1;
    const qreal height = FLegendRows * rowHeight;
    const qreal top = qreal(this->height()) - height - 4;
    for (TLegendEntry& e : entries) {
        e.Sample.translate(0, top);
        e.Title.translate(0, top);
    }
    FLegend = entries;
    // The plot leaves the legend its rows.
    chart()->setMargins(QMargins(4, 4, 4, int(height) + 8));
    viewport()->update();
}

void TResultChartView::drawForeground(QPainter* painter, const QRectF& rect) {
    // The base class paints first, so the legend lies on top of the chart.
    QChartView::drawForeground(painter, rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(font());
    for (const TLegendEntry& e : FLegend) {
        const qreal y = e.Sample.center().y();
        painter->setPen(ResultSeriesPen(e.Series));
        painter->drawLine(QPointF(e.Sample.left(), y), QPointF(e.Sample.right(), y));
        painter->setPen(palette().color(QPalette::WindowText));
        painter->drawText(e.Title, Qt::AlignLeft | Qt::AlignVCenter, e.Text);
    }
    painter->restore();
}

void TResultChartView::SetChart(const CalcChart* chart) {
    FChart = chart;
    Refresh();
}

void TResultChartView::Refresh() {
    // Zeroed so that, with no chart set, no stale width remains; Redraw sets it again whenever it
    // draws.
    FColumns = 0;
    Redraw();
}

CalcAxis TResultChartView::DrawnLeftAxis() const {
    CalcAxis a = FChart ? FChart->LeftAxis : CalcAxis{};
    if (!ShowsPhysical()) return a;
    double end = 0, bottom = 0;
    for (const CalcSeries* s : FPhysical)
        if (s) Extent(*s, end, bottom);
    // The deepest vacuum drawn with a tenth to spare, in whole steps of ten.
    if (bottom * 1.1 < a.Minimum) a.Minimum = std::floor(bottom * 1.1 / 10) * 10;
    return a;
}

CalcAxis TResultChartView::DrawnBottomAxis() const {
    CalcAxis a = FChart ? FChart->BottomAxis : CalcAxis{};
    if (!ShowsPhysical()) return a;
    double end = 0, bottom = 0;
    for (const CalcSeries* s : FPhysical)
        if (s) Extent(*s, end, bottom);
    // The physical model alone: its own time span; both: the longer of the two.
    if (!FShowCatalogue) {
        a.Maximum = end;
        a.Increment = 0;  // the labels' step follows the span
    }
    a.Maximum = std::max(a.Maximum, end);
    // With empty physical curves and the catalogue hidden, end is 0: a span of 1 keeps SetAxis
    // from ignoring the range.
    if (!(a.Maximum > a.Minimum)) a.Maximum = a.Minimum + 1;
    return a;
}

void TResultChartView::SetPhysicalCurves(const CalcSeries* adsorption, const CalcSeries* release) {
    // Without an adsorption curve ShowsPhysical is false, so a release curve on its own is neither
    // drawn nor listed.
    FPhysical = {adsorption, release};
    // The legend goes first because its entries depend on which models are shown.
    LayoutLegend();
    Refresh();
}

void TResultChartView::ShowModels(bool catalogue, bool physical) {
    FShowCatalogue = catalogue;
    FShowPhysical = physical;
    LayoutLegend();
    Refresh();
}

void TResultChartView::Redraw() {
    if (!FChart) return;
    const CalcAxis left = DrawnLeftAxis(), bottom = DrawnBottomAxis();
    SetAxis(FLeft, left, kResultLeftLabels);
    SetAxis(FBottom, bottom, kResultBottomLabels);
    // Counted in device pixels, at least 1, and stored so that resizes can tell whether the
    // reduction is out of date.
    const int columns = qMax(1, int(chart()->plotArea().width() * devicePixelRatioF()));
    FColumns = columns;
    // Series that are not shown are fed this empty series, which clears their points.
    static const CalcSeries none;
    for (int i = 0; i < kResultSeriesCount; ++i) {
        // Indices from kPhysicalAdsorptionSeries upwards map onto FPhysical by offset: adsorption
        // first, then release.
        const bool physical = i >= kPhysicalAdsorptionSeries;
        const CalcSeries* full = &none;
        if (physical && ShowsPhysical() && FPhysical[std::size_t(i - kPhysicalAdsorptionSeries)])
            full = FPhysical[std::size_t(i - kPhysicalAdsorptionSeries)];
        else if (!physical && FShowCatalogue)
            full = &FChart->SeriesPoints(i);
        // Each series is reduced over the bottom axis actually drawn, which may be wider than the
        // calculation's.
        const CalcSeries drawn = DecimateForDrawing(*full, bottom.Minimum, bottom.Maximum, columns);
        FSeries[std::size_t(i)]->replace(Points(drawn));
    }
}

void TResultChartView::Settle() {
    // The chart's layout, the window's layouts it moved and the repaints the shown controls
    // asked for, then the scene's changes, which paint the window at once.
    QCoreApplication::sendPostedEvents(chart(), QEvent::LayoutRequest);
    DeliverPostedLayoutsAndRepaints();
    if (scene()) QCoreApplication::sendPostedEvents(scene(), QEvent::MetaCall);
}

void TResultChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    LayoutLegend();
    const int columns = qMax(1, int(chart()->plotArea().width() * devicePixelRatioF()));
    // Points are reduced again only when the plot's column count has changed; with no chart set,
    // nothing is drawn.
    if (FChart && columns != FColumns) Redraw();
}

void TResultChartView::SetSeriesTitle(int index, const QString& title) {
    // An empty title keeps the current one.
    if (index < 0 || index >= kResultSeriesCount || title.isEmpty()) return;
    FSeries[std::size_t(index)]->setName(title);
    LayoutLegend();
}

void TResultChartView::SetAxisTitles(const QString& left, const QString& bottom) {
    if (!left.isEmpty()) FLeft->setTitleText(left);
    if (!bottom.isEmpty()) FBottom->setTitleText(bottom);
}

QString TResultChartView::AxisTitle(Qt::Orientation orientation) const {
    // Any orientation other than vertical reads the bottom axis.
    return orientation == Qt::Vertical ? FLeft->titleText() : FBottom->titleText();
}

QString TResultChartView::SeriesTitle(int index) const {
    return index >= 0 && index < kResultSeriesCount ? FSeries[std::size_t(index)]->name()
                                                    : QString();
}

int TResultChartView::DrawnPoints(int index) const {
    // An index out of range counts as 0 points.
    return index >= 0 && index < kResultSeriesCount ? int(FSeries[std::size_t(index)]->count()) : 0;
}

namespace {

TResultChartFace* MakeResultChart(QWidget* parent) {
    return new TResultChartView(parent);
}

// A program or test that links the charts has them at once; the module provides them as it is
// loaded.
const bool kProvided = (ProvideChartPart(&ChartPartItself()), true);

}  // namespace

const TChartPart& ChartPartItself() {
    // Built once on first call; both the static initializer and the exported entry return this
    // same object.
    static const TChartPart part{&MakeResultChart, &MakeAlternativesChart};
    return part;
}

}  // namespace zelt

// The module's entry (shell/ULazyParts.h).
extern "C" Q_DECL_EXPORT const void* zelt_chart_part() {
    // The extern "C" name stays unmangled, so the loader can look this entry up by its plain name.
    return &zelt::ChartPartItself();
}
