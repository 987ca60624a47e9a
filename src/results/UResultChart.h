#pragma once
// The result chart: vacuum (left, negative downwards from 0) against time (bottom), with the six
// series the calculation describes. Each series is drawn from as many points as the plot has
// pixel columns can show; the calculation's full series stay where they are, for export.

#include "calc/UCalcVacuum.h"

#include <QString>
#include <QtCharts/QChartView>

#include <array>

class QAbstractSeries;
class QValueAxis;
class QXYSeries;

namespace zelt {

class TResultChart : public QChartView {
    Q_OBJECT

public:
    explicit TResultChart(QWidget* parent = nullptr);

    // Shows the calculation's chart (held by the caller, read again on every redraw): its axes
    // and its six series.
    void SetChart(const CalcChart* chart);
    // Draws the series again from the chart (after a run changed it).
    void Refresh();

    void SetSeriesTitle(int index, const QString& title);
    void SetAxisTitles(const QString& left, const QString& bottom);
    QString AxisTitle(Qt::Orientation orientation) const;

    // The points drawn of a series (after the reduction to the plot's width).
    int DrawnPoints(int index) const;
    QXYSeries* Series(int index) const { return FSeries[std::size_t(index)]; }
    QValueAxis* LeftAxis() const { return FLeft; }
    QValueAxis* BottomAxis() const { return FBottom; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();

    const CalcChart* FChart = nullptr;
    std::array<QXYSeries*, 6> FSeries{};
    QValueAxis* FLeft = nullptr;
    QValueAxis* FBottom = nullptr;
    int FColumns = 0;  // the plot's width the series were reduced for
};

}  // namespace zelt
