// The response-time calculation: a full run whose response time is 10 s (about 11 000 points
// on each adsorption curve), the quick run the vacuum unit selection makes for every candidate,
// and the parts a full run is made of.
//
//   build/bench/bench_calc --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//
// BM_PhysicalRun10s: the physical model of the same circuit, 11 000 points as well.

#include "CalcBench.h"
#include "calc/UPhysicalModel.h"
#include "catalogue/UCalcCatalogueDB.h"
#include "catalogue/UDMComm.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace zelt;
using bench::TenSecondInput;

struct Fixture {
    TCalcMemoryCatalogue catalogue;
    CalcInput input;
    CalcOutput output;
    CalcTrace trace;
    CalcChart chart;
    explicit Fixture(CalcInput in) : input(std::move(in)) { testing::AddExampleRows(catalogue); }
};

void Check(benchmark::State& state, int code, const CalcOutput& out, double seconds) {
    if (code != CalcCodeOK || std::abs(out.ResponseTime - seconds) > 0.01)
        state.SkipWithError("unexpected result");
}

// Full run, the chart's point lists reused from run to run (the result page keeps its chart).
void BM_FullRun10s(benchmark::State& state) {
    Fixture f(TenSecondInput());
    CalcRun run(f.input, f.output, f.catalogue, f.trace);
    int code = 0;
    for (auto _ : state) {
        code = CalcVacuumSystem(run, f.chart, false, true);
        benchmark::DoNotOptimize(f.chart.SeriesPoints(SeriesFullCurve).data());
    }
    Check(state, code, f.output, 10.0);
    state.counters["points"] = double(f.chart.SeriesPoints(SeriesAdsorption).size());
    // Catalogue rows the run asks for (the ejector's and the pad's).
    state.counters["reads"] = double(f.catalogue.Reads()) / double(state.iterations());
}
BENCHMARK(BM_FullRun10s)->Unit(benchmark::kMicrosecond);

// The anchor of the full run: its two curves, the adsorption curve with the exponential
// advanced by one multiply per point.
void BM_CurveFloor10s(benchmark::State& state) {
    Fixture f(TenSecondInput());
    CalcRun run(f.input, f.output, f.catalogue, f.trace);
    if (CalcVacuumSystem(run, f.chart, false, true) != CalcCodeOK) {
        state.SkipWithError("unexpected result");
        return;
    }
    const bench::CurveShape shape = bench::ShapeOf(f.input, f.output, f.trace, f.chart);
    CalcSeries release, curve;
    for (auto _ : state) {
        bench::CurveFloor(shape, release, curve);
        benchmark::DoNotOptimize(curve.data());
    }
    state.counters["points"] = double(curve.size());
    state.counters["break"] = double(release.size());
}
BENCHMARK(BM_CurveFloor10s)->Unit(benchmark::kMicrosecond);

// Full run into a fresh chart each time: every series allocated anew.
void BM_FullRun10sFreshChart(benchmark::State& state) {
    Fixture f(TenSecondInput());
    CalcRun run(f.input, f.output, f.catalogue, f.trace);
    int code = 0;
    for (auto _ : state) {
        CalcChart chart;
        code = CalcVacuumSystem(run, chart, false, true);
        benchmark::DoNotOptimize(chart.SeriesPoints(SeriesFullCurve).data());
    }
    Check(state, code, f.output, 10.0);
}
BENCHMARK(BM_FullRun10sFreshChart)->Unit(benchmark::kMicrosecond);

// The recalculation at a chosen vacuum: series 5 and the axes stay, series 0 to 4 are redrawn.
void BM_Recalculation10s(benchmark::State& state) {
    Fixture f(TenSecondInput());
    CalcRun run(f.input, f.output, f.catalogue, f.trace);
    CalcVacuumSystem(run, f.chart, false, true);
    f.input.UseVacuum = 0.95 * f.output.MaxVacuum;
    int code = 0;
    for (auto _ : state) code = CalcVacuumSystem(run, f.chart, false, false);
    Check(state, code, f.output, 10.0);
}
BENCHMARK(BM_Recalculation10s)->Unit(benchmark::kMicrosecond);

// The same circuit with the worked example's 1 s response time: what does not scale with it.
void BM_FullRun1s(benchmark::State& state) {
    Fixture f(testing::ExampleEjectorInput());
    CalcRun run(f.input, f.output, f.catalogue, f.trace);
    int code = 0;
    for (auto _ : state) code = CalcVacuumSystem(run, f.chart, false, true);
    Check(state, code, f.output, 0.998577424517997);
}
BENCHMARK(BM_FullRun1s)->Unit(benchmark::kMicrosecond);

// The quick run of the vacuum unit selection: up to the response time, no trace, no chart.
void BM_OnlyResponseTime(benchmark::State& state) {
    Fixture f(TenSecondInput());
    CalcRun run(f.input, f.output, f.catalogue, f.trace);
    int code = 0;
    for (auto _ : state) code = CalcVacuumSystem(run, f.chart, true, true);
    Check(state, code, f.output, 10.0);
}
BENCHMARK(BM_OnlyResponseTime)->Unit(benchmark::kMicrosecond);

// The physical model of the same circuit with the volume that makes its response time 10 s (an
// adsorption curve of 11 s, 11 000 points, as the catalogue method's above): the model's input
// from the record's input and the catalogue rows, the steady vacuum, the evacuation, the release
// and both curves.
CalcInput PhysicalTenSecondInput() {
    CalcInput in = testing::ExampleEjectorInput();
    in.V = 0.05 * 10 / 0.378572;
    return in;
}

void BM_PhysicalRun10s(benchmark::State& state) {
    Fixture f(PhysicalTenSecondInput());
    PhysicalResult result;
    for (auto _ : state) {
        RunPhysicalModel(f.input, f.catalogue, PhysicalOptions{}, result);
        benchmark::DoNotOptimize(result.Adsorption.data());
    }
    if (result.Code != CalcCodeOK || std::abs(result.ResponseTime.Seconds - 10) > 0.01)
        state.SkipWithError("unexpected result");
    state.counters["points"] = double(result.Adsorption.size());
    state.counters["steps"] = double(result.Steps);
}
BENCHMARK(BM_PhysicalRun10s)->Unit(benchmark::kMicrosecond);

// The same with a check valve: the holding phase as well.
void BM_PhysicalRun10sCheckValve(benchmark::State& state) {
    Fixture f(PhysicalTenSecondInput());
    PhysicalOptions options;
    options.CheckValve = true;
    PhysicalResult result;
    for (auto _ : state) {
        RunPhysicalModel(f.input, f.catalogue, options, result);
        benchmark::DoNotOptimize(result.Adsorption.data());
    }
    if (result.Code != CalcCodeOK || !result.HoldTime.Valid)
        state.SkipWithError("unexpected result");
    state.counters["steps"] = double(result.Steps);
}
BENCHMARK(BM_PhysicalRun10sCheckValve)->Unit(benchmark::kMicrosecond);

// Both runs with the rows read through the data module from an SQLite catalogue.
void RunOnCatalogue(benchmark::State& state, bool onlyResponseTime) {
    TDMComm dm;
    if (!dm.ConnectTo(QString::fromUtf8(ZELT_WORKED_CATALOGUE))) {
        state.SkipWithError("no worked examples' catalogue");
        return;
    }
    TCalcCatalogueDB catalogue(dm);
    CalcInput input = TenSecondInput();
    CalcOutput output;
    CalcTrace trace;
    CalcChart chart;
    CalcRun run(input, output, catalogue, trace);
    int code = 0;
    for (auto _ : state) code = CalcVacuumSystem(run, chart, onlyResponseTime, true);
    Check(state, code, output, 10.0);
}
void BM_FullRun10sSQLite(benchmark::State& state) {
    RunOnCatalogue(state, false);
}
void BM_OnlyResponseTimeSQLite(benchmark::State& state) {
    RunOnCatalogue(state, true);
}
BENCHMARK(BM_FullRun10sSQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnlyResponseTimeSQLite)->Unit(benchmark::kMicrosecond);

}  // namespace
