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
#include <QWidget>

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

// The legend under the plot: one entry a series it shows (all but the point and the horizontal
// marker), a line sample and the whole title, in rows that wrap at the chart's width; a title
// is shortened only when it is wider than the chart itself.
struct TResultLegendEntry {
    int Series = 0;
    QRectF Sample;
    QRectF Title;
    QString Text;  // the title as drawn
};

// What the program asks of the drawn chart (results/chart/UResultChartView.h), which comes with
// the chart library in the module zelt-chart (shell/ULazyParts.h).
class TResultChartFace {
public:
    virtual ~TResultChartFace() = default;
    virtual QWidget* Widget() = 0;
    virtual void SetChart(const CalcChart* chart) = 0;
    virtual void Refresh() = 0;
    virtual void Settle() = 0;
    virtual void SetPhysicalCurves(const CalcSeries* adsorption, const CalcSeries* release) = 0;
    virtual void ShowModels(bool catalogue, bool physical) = 0;
    virtual bool ShowsCatalogue() const = 0;
    virtual bool ShowsPhysical() const = 0;
    virtual CalcAxis DrawnLeftAxis() const = 0;
    virtual CalcAxis DrawnBottomAxis() const = 0;
    virtual void SetSeriesTitle(int index, const QString& title) = 0;
    virtual QString SeriesTitle(int index) const = 0;
    virtual void SetAxisTitles(const QString& left, const QString& bottom) = 0;
    virtual QString AxisTitle(Qt::Orientation orientation) const = 0;
    virtual int DrawnPoints(int index) const = 0;
    virtual const QVector<TResultLegendEntry>& LegendEntries() const = 0;
    virtual int LegendRows() const = 0;
};

// The chart library's part: the charts, made for a window of the program.
class TAlternativesChartFace;

struct TChartPart {
    TResultChartFace* (*MakeResultChart)(QWidget* parent) = nullptr;
    // The alternatives window's chart (results/UAlternativesChart.h).
    TAlternativesChartFace* (*MakeAlternativesChart)(QWidget* parent) = nullptr;
};

// The part as provided, else from the module, loaded on first use; nullptr when it cannot be
// loaded (the user has been told why). A program or test that links the charts' objects
// (results/chart/) has the part provided as it starts.
const TChartPart* ChartPart();
void ProvideChartPart(const TChartPart* part);

// The result chart on the result page: a frame that holds the drawn chart, made with the frame
// (the chart library is loaded when the first working window is made, not at start). Without
// the chart library the frame stays empty and answers as an empty chart.
class TResultChart : public QWidget {
    Q_OBJECT

public:
    explicit TResultChart(QWidget* parent = nullptr);

    // Shows the calculation's chart (held by the caller, read again on every redraw): its axes
    // and its six series.
    void SetChart(const CalcChart* chart);
    // Draws the series again from the chart (after a run changed it).
    void Refresh();
    // The chart lays itself out and tells its view what changed in later passes of the event
    // loop: a window painted after the changes of a click shows the chart as it was, and is
    // painted again a few milliseconds later. Settled once the click's changes are made, the
    // chart is up to date for the window's one paint.
    void Settle();
    // The physical model's curves (held by the caller; nullptr: none), and which model's curves
    // are drawn. The axes take in the curves drawn.
    void SetPhysicalCurves(const CalcSeries* adsorption, const CalcSeries* release);
    void ShowModels(bool catalogue, bool physical);
    bool ShowsCatalogue() const;
    bool ShowsPhysical() const;
    // The axes as drawn: the calculation's, widened to the physical curves drawn.
    CalcAxis DrawnLeftAxis() const;
    CalcAxis DrawnBottomAxis() const;

    void SetSeriesTitle(int index, const QString& title);
    QString SeriesTitle(int index) const;
    void SetAxisTitles(const QString& left, const QString& bottom);
    QString AxisTitle(Qt::Orientation orientation) const;

    // The points drawn of a series (after the reduction to the plot's width).
    int DrawnPoints(int index) const;

    using TLegendEntry = TResultLegendEntry;
    const QVector<TLegendEntry>& LegendEntries() const;
    int LegendRows() const;

    // The drawn chart, or nullptr without the chart library.
    TResultChartFace* View() const { return FView; }

private:
    TResultChartFace* FView = nullptr;  // a child widget
};

}  // namespace zelt
