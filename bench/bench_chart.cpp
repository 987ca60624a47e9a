// The result chart redrawn from curves of 11 000 and 1 100 000 points (a 10 s and a 1000 s
// response time at 1 ms), as the result page draws it: the series reduced to the plot's width,
// then the chart painted. Run on Qt's offscreen platform.

#include "calc/UChartDecimate.h"
#include "results/UResultChart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

zelt::CalcChart MakeChart(int points) {
    zelt::CalcChart c;
    const double T = points / 1100.0;  // the curve spans 1.1 times the response time
    for (int i = 0; i < points; ++i) {
        const double t = i * 0.001;
        const double y = -88 * (1 - std::exp(-3 * t / T));
        c.MutableSeries(zelt::SeriesAdsorption).push_back({t, y});
        c.MutableSeries(zelt::SeriesFullCurve).push_back({t, y});
    }
    for (int i = 0; i < 30; ++i)
        c.MutableSeries(zelt::SeriesRelease).push_back({i * 0.001, -84 + 2.8 * i});
    c.MutableSeries(zelt::SeriesDot) = {{T, -84}};
    c.MutableSeries(zelt::SeriesHLine) = {{0, -84}, {T, -84}};
    c.MutableSeries(zelt::SeriesVLine) = {{T, -84}, {T, -96.8}};
    c.LeftAxis = {-96.8, 0, 0.1};
    c.BottomAxis = {0, points * 0.001, zelt::CalcTimeAxisIncrement(points * 0.001)};
    return c;
}

// One redraw: the chart takes the new series and is painted into an image of its size.
void BM_ChartRedraw(benchmark::State& state) {
    const zelt::CalcChart data = MakeChart(int(state.range(0)));
    zelt::TResultChart chart;
    chart.resize(460, 360);
    chart.SetChart(&data);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        chart.Refresh();
        QPainter p(&image);
        chart.render(&p);
    }
    state.counters["drawn"] = chart.DrawnPoints(zelt::SeriesFullCurve);
}
BENCHMARK(BM_ChartRedraw)->Arg(11000)->Arg(1100000)->Unit(benchmark::kMillisecond);

// The reduction alone.
void BM_Decimate(benchmark::State& state) {
    const zelt::CalcChart data = MakeChart(int(state.range(0)));
    for (auto _ : state) {
        auto drawn = zelt::DecimateForDrawing(data.SeriesPoints(zelt::SeriesFullCurve), 0,
                                              data.BottomAxis.Maximum, 400);
        benchmark::DoNotOptimize(drawn);
    }
}
BENCHMARK(BM_Decimate)->Arg(11000)->Arg(1100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
