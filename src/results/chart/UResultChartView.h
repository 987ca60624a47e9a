#pragma once
// The result chart as drawn with the chart library (results/UResultChart.h for what the program
// asks of it): vacuum (left, negative downwards from 0) against time (bottom), with the six
// series the calculation describes. Each series is drawn from as many points as the plot has
// pixel columns can show; the calculation's full series stay where they are, for export. Beside
// them, the physical model's adsorption and release (series 6 and 7), when they are shown.
// With the chart library in the module zelt-chart, loaded when first used.

#include "results/UResultChart.h"

#include <QtCharts/QChartView>

#include <array>

class QAbstractSeries;
class QValueAxis;
class QXYSeries;

namespace zelt {

class TResultChartView : public QChartView, public TResultChartFace {
    Q_OBJECT

public:
    explicit TResultChartView(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }

    // Shows the calculation's chart (held by the caller, read again on every redraw): its axes
    // and its six series.
    void SetChart(const CalcChart* chart) override;
    // Draws the series again from the chart (after a run changed it).
    void Refresh() override;
    void Settle() override;
    // The physical model's curves (held by the caller; nullptr: none), and which model's curves
    // are drawn. The axes take in the curves drawn.
    void SetPhysicalCurves(const CalcSeries* adsorption, const CalcSeries* release) override;
    void ShowModels(bool catalogue, bool physical) override;
    bool ShowsCatalogue() const override { return FShowCatalogue; }
    bool ShowsPhysical() const override { return FShowPhysical && FPhysical[0]; }
    // The axes as drawn: the calculation's, widened to the physical curves drawn.
    CalcAxis DrawnLeftAxis() const override;
    CalcAxis DrawnBottomAxis() const override;

    void SetSeriesTitle(int index, const QString& title) override;
    QString SeriesTitle(int index) const override;
    void SetAxisTitles(const QString& left, const QString& bottom) override;
    QString AxisTitle(Qt::Orientation orientation) const override;

    // The points drawn of a series (after the reduction to the plot's width).
    int DrawnPoints(int index) const override;

    using TLegendEntry = TResultLegendEntry;
    const QVector<TLegendEntry>& LegendEntries() const override { return FLegend; }
    int LegendRows() const override { return FLegendRows; }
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

// The part itself (results/UResultChart.h's ChartPart).
const TChartPart& ChartPartItself();
// The alternatives window's chart (results/UAlternativesChart.h).
TAlternativesChartFace* MakeAlternativesChart(QWidget* parent);

}  // namespace zelt
