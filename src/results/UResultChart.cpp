#include "results/UResultChart.h"

#include "calc/UChartDecimate.h"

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
const char* const kDesignTitles[6] = {"破壊",     "吸着",     "圆点",
                                      "横向蓝线", "竖向蓝线", "红色完整吸着曲线"};

QList<QPointF> Points(const CalcSeries& s) {
    QList<QPointF> points;
    points.reserve(qsizetype(s.size()));
    for (const CalcPoint& p : s) points.append(QPointF(p.x, p.y));
    return points;
}

void SetAxis(QValueAxis* axis, const CalcAxis& a, int labels) {
    if (!(a.Maximum > a.Minimum)) return;
    axis->setRange(a.Minimum, a.Maximum);
    const double step = AxisLabelStep(a.Maximum - a.Minimum, a.Increment, labels);
    if (!(step > 0)) return;
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setLabelFormat(QStringLiteral("%.") + QString::number(AxisLabelDecimals(step)) +
                         QStringLiteral("f"));
}

}  // namespace

double AxisLabelStep(double range, double increment, int labels) {
    const double least = std::max(increment, range / labels);
    if (!(least > 0) || !std::isfinite(least)) return increment;
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= least * (1 - 1e-9)) return m * power;
    return 10 * power;
}

int AxisLabelDecimals(double step) {
    int decimals = 0;
    for (double i = step; decimals < 4 && std::fabs(i - std::round(i)) > 1e-9; i *= 10) ++decimals;
    return decimals;
}

QPen ResultSeriesPen(int index) {
    static const QColor colours[6] = {QColor(0x2e, 0x8b, 0x57), QColor(0xc0, 0x39, 0x2b),
                                      QColor(0x1f, 0x5f, 0xbf), QColor(0x1f, 0x5f, 0xbf),
                                      QColor(0x1f, 0x5f, 0xbf), QColor(0xe7, 0x4c, 0x3c)};
    const QColor colour = colours[std::clamp(index, 0, 5)];
    QPen pen(colour, index == SeriesAdsorption ? 2.5 : 1.5);
    if (index == SeriesHLine || index == SeriesVLine) pen.setStyle(Qt::DashLine);
    if (index == SeriesFullCurve) pen.setWidthF(1.0);
    return pen;
}

TResultChart::TResultChart(QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("Chart"));
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
    auto* chart = new QChart;
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setShowToolTips(true);  // the whole title of a shortened entry
    chart->setAnimationOptions(QChart::NoAnimation);
    FLeft = new QValueAxis;
    FBottom = new QValueAxis;
    FLeft->setTitleText(QStringLiteral("真空圧力(kPa)"));
    FBottom->setTitleText(QStringLiteral("時間(s)"));
    chart->addAxis(FLeft, Qt::AlignLeft);
    chart->addAxis(FBottom, Qt::AlignBottom);
    for (int i = 0; i < 6; ++i) {
        const QPen pen = ResultSeriesPen(i);
        QXYSeries* s = nullptr;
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
    // The point and the horizontal marker are not in the legend.
    for (int i : {int(SeriesDot), int(SeriesHLine)})
        for (QLegendMarker* m : chart->legend()->markers(FSeries[std::size_t(i)]))
            m->setVisible(false);
    // The view came with a chart of its own and gives it up here: it is ours to delete.
    QChart* previous = this->chart();
    setChart(chart);
    delete previous;
}

void TResultChart::SetChart(const CalcChart* chart) {
    FChart = chart;
    Refresh();
}

void TResultChart::Refresh() {
    FColumns = 0;
    Redraw();
}

void TResultChart::Redraw() {
    if (!FChart) return;
    SetAxis(FLeft, FChart->LeftAxis, kResultLeftLabels);
    SetAxis(FBottom, FChart->BottomAxis, kResultBottomLabels);
    const int columns = qMax(1, int(chart()->plotArea().width() * devicePixelRatioF()));
    FColumns = columns;
    for (int i = 0; i < 6; ++i) {
        const CalcSeries& full = FChart->SeriesPoints(i);
        const CalcSeries drawn = DecimateForDrawing(full, FChart->BottomAxis.Minimum,
                                                    FChart->BottomAxis.Maximum, columns);
        FSeries[std::size_t(i)]->replace(Points(drawn));
    }
}

void TResultChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    const int columns = qMax(1, int(chart()->plotArea().width() * devicePixelRatioF()));
    if (FChart && columns != FColumns) Redraw();
}

void TResultChart::SetSeriesTitle(int index, const QString& title) {
    if (index >= 0 && index < 6 && !title.isEmpty()) FSeries[std::size_t(index)]->setName(title);
}

void TResultChart::SetAxisTitles(const QString& left, const QString& bottom) {
    if (!left.isEmpty()) FLeft->setTitleText(left);
    if (!bottom.isEmpty()) FBottom->setTitleText(bottom);
}

QString TResultChart::AxisTitle(Qt::Orientation orientation) const {
    return orientation == Qt::Vertical ? FLeft->titleText() : FBottom->titleText();
}

int TResultChart::DrawnPoints(int index) const {
    return index >= 0 && index < 6 ? int(FSeries[std::size_t(index)]->count()) : 0;
}

}  // namespace zelt
