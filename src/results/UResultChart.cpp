/*
 * Holds the result chart's helper functions and the frame that holds the drawn chart.
 * AxisLabelStep and AxisLabelDecimals pick the spacing and decimals of the axis labels, and
 * ResultSeriesPen picks each series' pen. The chart part lives in a lazily filled slot:
 * ProvideChartPart sets it, and ChartPart returns it or loads it from the module on first use.
 * TResultChart makes its view through the part once, in its constructor, and passes every call on
 * to it. Without a view, setters do nothing and getters return empty values.
 */
#include "results/UResultChart.h"

#include "shell/ULazyParts.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zelt {

// For example, range 100, increment 1 and 8 labels give least = 12.5 and power = 10. A step of 10
// is too small, so 20 is chosen. A least that is zero, negative, NaN or infinite returns the
// increment unchanged.
double AxisLabelStep(double range, double increment, int labels) {
    const double least = std::max(increment, range / labels);
    if (!(least > 0) || !std::isfinite(least)) return increment;
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= least * (1 - 1e-9)) return m * power;
    return 10 * power;
}

// For example, a step of 0.25 becomes 2.5, then 25, giving 2 decimals, and a step of 20 gives 0. A
// step that never comes out round, such as 1/3, stops at 4 decimals.
int AxisLabelDecimals(double step) {
    int decimals = 0;
    for (double i = step; decimals < 4 && std::fabs(i - std::round(i)) > 1e-9; i *= 10) ++decimals;
    return decimals;
}

QPen ResultSeriesPen(int index) {
    // Series 2, 3 and 4 share the same blue.
    static const QColor colours[kResultSeriesCount] = {
        QColor(0x2e, 0x8b, 0x57), QColor(0xc0, 0x39, 0x2b), QColor(0x1f, 0x5f, 0xbf),
        QColor(0x1f, 0x5f, 0xbf), QColor(0x1f, 0x5f, 0xbf), QColor(0xe7, 0x4c, 0x3c),
        QColor(0x6a, 0x1b, 0x9a), QColor(0xd3, 0x7a, 0x00)};
    // An index out of range takes the nearest colour, while the width and style checks below still
    // test the raw index.
    const QColor colour = colours[std::clamp(index, 0, kResultSeriesCount - 1)];
    QPen pen(colour, index == SeriesAdsorption || index == kPhysicalAdsorptionSeries ? 2.5 : 1.5);
    if (index == SeriesHLine || index == SeriesVLine) pen.setStyle(Qt::DashLine);
    // The physical model's curves dotted and dashed: told apart in grey print too.
    if (index >= kPhysicalAdsorptionSeries) pen.setStyle(Qt::DashDotLine);
    // Set last, so the full curve always keeps a width of 1.0.
    if (index == SeriesFullCurve) pen.setWidthF(1.0);
    return pen;
}

namespace {

TLazyPart<TChartPart>& Slot() {
    // A function-local static, made on first use and shared by ChartPart and ProvideChartPart.
    static TLazyPart<TChartPart> slot("zelt-chart", "zelt_chart_part");
    return slot;
}

}  // namespace

const TChartPart* ChartPart() {
    return Slot().Get();
}

void ProvideChartPart(const TChartPart* part) {
    Slot().Provide(part);
}

TResultChart::TResultChart(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The view is made only here. If the part cannot be had, FView stays null for the frame's
    // whole life.
    if (const TChartPart* part = ChartPart()) {
        FView = part->MakeResultChart(this);
        // The frame takes the focus, or not, as its page says; the drawing itself never.
        FView->Widget()->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(FView->Widget());
    }
}

void TResultChart::SetChart(const CalcChart* chart) {
    if (FView) FView->SetChart(chart);
}

void TResultChart::Refresh() {
    if (FView) FView->Refresh();
}

void TResultChart::Settle() {
    if (FView) FView->Settle();
}

void TResultChart::SetPhysicalCurves(const CalcSeries* adsorption, const CalcSeries* release) {
    if (FView) FView->SetPhysicalCurves(adsorption, release);
}

void TResultChart::ShowModels(bool catalogue, bool physical) {
    if (FView) FView->ShowModels(catalogue, physical);
}

bool TResultChart::ShowsCatalogue() const {
    return FView && FView->ShowsCatalogue();
}

bool TResultChart::ShowsPhysical() const {
    return FView && FView->ShowsPhysical();
}

CalcAxis TResultChart::DrawnLeftAxis() const {
    return FView ? FView->DrawnLeftAxis() : CalcAxis{};
}

CalcAxis TResultChart::DrawnBottomAxis() const {
    return FView ? FView->DrawnBottomAxis() : CalcAxis{};
}

void TResultChart::SetSeriesTitle(int index, const QString& title) {
    if (FView) FView->SetSeriesTitle(index, title);
}

QString TResultChart::SeriesTitle(int index) const {
    return FView ? FView->SeriesTitle(index) : QString();
}

void TResultChart::SetAxisTitles(const QString& left, const QString& bottom) {
    if (FView) FView->SetAxisTitles(left, bottom);
}

QString TResultChart::AxisTitle(Qt::Orientation orientation) const {
    return FView ? FView->AxisTitle(orientation) : QString();
}

int TResultChart::DrawnPoints(int index) const {
    return FView ? FView->DrawnPoints(index) : 0;
}

const QVector<TResultChart::TLegendEntry>& TResultChart::LegendEntries() const {
    // A static empty vector keeps the returned reference valid even when there is no view.
    static const QVector<TLegendEntry> none;
    return FView ? FView->LegendEntries() : none;
}

int TResultChart::LegendRows() const {
    return FView ? FView->LegendRows() : 0;
}

}  // namespace zelt
