#pragma once
// The result chart: vacuum (left, negative downwards from 0) against time (bottom), with the six
// series the calculation describes. Each series is drawn from as many points as the plot has
// pixel columns can show; the calculation's full series stay where they are, for export. Beside
// them, the physical model's adsorption and release (series 6 and 7), when they are shown.

#include "calc/UCalcVacuum.h"

#include <QPen>
#include <QRectF>
#include <QString>
#include <QVector>
#include <QtCharts/QChartView>

#include <array>

class QAbstractSeries;
class QValueAxis;
class QXYSeries;

namespace zelt {

// The axes' labels: the axis' desired increment is the smallest step between labels; the step
// drawn is the first of 1, 2 and 5 times a power of ten at least that large that leaves at most
// `labels` labels. Labels show the step's decimals (up to 4).
double AxisLabelStep(double range, double increment, int labels);
int AxisLabelDecimals(double step);
// The physical model's curves, after the calculation's six.
inline constexpr int kPhysicalAdsorptionSeries = 6;
inline constexpr int kPhysicalReleaseSeries = 7;
inline constexpr int kResultSeriesCount = 8;
// The pen of each series (of the point series: its colour) and the point's size.
QPen ResultSeriesPen(int index);
inline constexpr int kResultDotSize = 8;
// At most this many labels on the left and on the bottom axis.
inline constexpr int kResultLeftLabels = 10;
inline constexpr int kResultBottomLabels = 8;

class TResultChart : public QChartView {
    Q_OBJECT

public:
    explicit TResultChart(QWidget* parent = nullptr);

    // Shows the calculation's chart (held by the caller, read again on every redraw): its axes
    // and its six series.
    void SetChart(const CalcChart* chart);
    // Draws the series again from the chart (after a run changed it).
    void Refresh();
    // The physical model's curves (held by the caller; nullptr: none), and which model's curves
    // are drawn. The axes take in the curves drawn.
    void SetPhysicalCurves(const CalcSeries* adsorption, const CalcSeries* release);
    void ShowModels(bool catalogue, bool physical);
    bool ShowsCatalogue() const { return FShowCatalogue; }
    bool ShowsPhysical() const { return FShowPhysical && FPhysical[0]; }
    // The axes as drawn: the calculation's, widened to the physical curves drawn.
    CalcAxis DrawnLeftAxis() const;
    CalcAxis DrawnBottomAxis() const;

    void SetSeriesTitle(int index, const QString& title);
    void SetAxisTitles(const QString& left, const QString& bottom);
    QString AxisTitle(Qt::Orientation orientation) const;

    // The points drawn of a series (after the reduction to the plot's width).
    int DrawnPoints(int index) const;

    // The legend under the plot: one entry a series it shows (all but the point and the
    // horizontal marker), a line sample and the whole title, in rows that wrap at the chart's
    // width; a title is shortened only when it is wider than the chart itself.
    struct TLegendEntry {
        int Series = 0;
        QRectF Sample;
        QRectF Title;
        QString Text;  // the title as drawn
    };
    const QVector<TLegendEntry>& LegendEntries() const { return FLegend; }
    int LegendRows() const { return FLegendRows; }
    QXYSeries* Series(int index) const { return FSeries[std::size_t(index)]; }
    QValueAxis* LeftAxis() const { return FLeft; }
    QValueAxis* BottomAxis() const { return FBottom; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void Redraw();
    void LayoutLegend();

    const CalcChart* FChart = nullptr;
    std::array<QXYSeries*, kResultSeriesCount> FSeries{};
    std::array<const CalcSeries*, 2> FPhysical{};
    bool FShowCatalogue = true, FShowPhysical = false;
    QValueAxis* FLeft = nullptr;
    QValueAxis* FBottom = nullptr;
    int FColumns = 0;  // the plot's width the series were reduced for
    QVector<TLegendEntry> FLegend;
    int FLegendRows = 0;
};

}  // namespace zelt
