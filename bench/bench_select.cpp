// The design-space exploration of zelt-select on a catalogue ten times the development one:
// each series and each model of the development catalogue nine times more, under new keys and
// with their figures scaled a little, made in the set-up. A job of the example records is
// explored with one thread (the figure per core) and with one per core.
//
//   build/bench/bench_select --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "catalogue/UDMComm.h"
#include "records/URecord.h"
#include "selection/UExplore.h"
#include "selection/USelectionJob.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <thread>

namespace {

using namespace zelt;

// Copies k = 1 … 9 of every series and model: "ZPM" gives "ZPM1" … "ZPM9", model IDs move by
// k · 10000, series IDs by k · 100, and sizes, flows and conductances grow by 2 % a copy (pad
// volumes by 3 %, as the cube of a diameter whose square grows by 2 %).
const char* const kScaleUp = R"(
INSERT INTO SERIES (ID,SERIESID,SERIES_NAME,SERIES_Note,SERIES_PIC,ASIA,EUROPE,SOUTHAMERICA,
                    NORTHAMERICA)
  SELECT ID+K*100, SERIESID||K, SERIES_NAME||' '||K, SERIES_Note, SERIES_PIC, ASIA, EUROPE,
         SOUTHAMERICA, NORTHAMERICA FROM SERIES, Copies WHERE ID<100;
INSERT INTO M_PT (ID,SERIESID,M_NAME,PAD_S,PAD_V,BUFFER,ASIA,EUROPE,SOUTHAMERICA,NORTHAMERICA)
  SELECT ID+K*10000, SERIESID||K, M_NAME||'/'||K, PAD_S*(1+0.02*K), PAD_V*(1+0.03*K), BUFFER,
         ASIA, EUROPE, SOUTHAMERICA, NORTHAMERICA FROM M_PT, Copies WHERE ID<10000;
INSERT INTO M_Tube (ID,SERIESID,M_Name,DIAMETER_IN,ASIA,EUROPE,SOUTHAMERICA,NORTHAMERICA)
  SELECT ID+K*10000, SERIESID||K, M_Name||'/'||K, DIAMETER_IN*(1+0.02*K), ASIA, EUROPE,
         SOUTHAMERICA, NORTHAMERICA FROM M_Tube, Copies WHERE ID<10000;
INSERT INTO M_EJ (ID,SERIESID,M_Name,M_Name1,System_Cat,Type,Valve_V2,Flow_Type,Max_pressure,
                  Max_flow,Stand_Pressure,Air_Comsuption,N,P1,Q1,Nozzle_Diameter,Sup_C,Sup_b,
                  Hakai_C,Hakai_b,Diu_Diameter,ASIA,EUROPE,SOUTHAMERICA,NORTHAMERICA)
  SELECT ID+K*10000, SERIESID||K, M_Name||'/'||K, M_Name1||'/'||K, System_Cat, Type, Valve_V2,
         Flow_Type, Max_pressure, Max_flow*(1+0.02*K), Stand_Pressure,
         Air_Comsuption*(1+0.02*K), N, P1, Q1*(1+0.02*K), Nozzle_Diameter*(1+0.01*K),
         Sup_C*(1+0.02*K), Sup_b, Hakai_C*(1+0.02*K), Hakai_b, Diu_Diameter*(1+0.02*K), ASIA,
         EUROPE, SOUTHAMERICA, NORTHAMERICA FROM M_EJ, Copies WHERE ID<10000 AND SERIESID<>'';
INSERT INTO M_VA (ID,SERIESID,M_Name,Port,USE,C1to2,C2to3,ASIA,EUROPE,SOUTHAMERICA,NORTHAMERICA)
  SELECT ID+K*10000, SERIESID||K, M_Name||'/'||K, Port, USE, C1to2*(1+0.02*K),
         C2to3*(1+0.02*K), ASIA, EUROPE, SOUTHAMERICA, NORTHAMERICA FROM M_VA, Copies
  WHERE ID<10000;
INSERT INTO M_SPECON (ID,SERIESID,M_Name,C1to2,ASIA,EUROPE,SOUTHAMERICA,NORTHAMERICA)
  SELECT ID+K*10000, SERIESID||K, M_Name||'/'||K, C1to2*(1+0.02*K), ASIA, EUROPE, SOUTHAMERICA,
         NORTHAMERICA FROM M_SPECON, Copies WHERE ID<10000;
)";

// The development catalogue scaled up in a folder of its own; empty when it cannot be made.
QString TenTimesCatalogue(const QTemporaryDir& dir) {
    const QString file = dir.filePath(QStringLiteral("ZELTDB10.mdb"));
    if (!QFile::copy(QString::fromUtf8(ZELT_CATALOGUE), file)) return {};
    sqlite3* db = nullptr;
    const QByteArray sql = QByteArray("BEGIN; CREATE TEMP TABLE Copies (K INTEGER);") +
                           "INSERT INTO Copies VALUES (1),(2),(3),(4),(5),(6),(7),(8),(9);" +
                           kScaleUp + "COMMIT;";
    char* message = nullptr;
    const bool ok = sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok) std::fprintf(stderr, "bench_select: %s\n", message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    sqlite3_close(db);
    return ok ? file : QString();
}

struct Setup {
    QTemporaryDir dir;
    QString catalogue = TenTimesCatalogue(dir);
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

// The job of an example record, explored in Asia on the scaled catalogue.
void BM_Explore(benchmark::State& state, const char* example, int threads) {
    const QString catalogue = Shared().catalogue;
    const std::optional<TRecord> record = TRecord::FromFile(
        QString::fromUtf8(ZELT_SOURCE_DIR) + QStringLiteral("examples/") + QLatin1String(example));
    TSelectionJob job;
    TDMComm dm;
    if (catalogue.isEmpty() || !record || !SelectionJobFromRecord(*record, job, nullptr) ||
        !dm.ConnectTo(catalogue)) {
        state.SkipWithError("no catalogue or record");
        return;
    }
    TExploreOptions options;
    options.Threads =
        threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()));
    qint64 combinations = 0, feasible = 0;
    for (auto _ : state) {
        const TExploreResult r = Explore(dm, job, QStringLiteral("ASIA"), options);
        combinations += r.Combinations();
        feasible = r.Reached;
    }
    state.counters["combinations"] =
        benchmark::Counter(double(combinations) / double(state.iterations()));
    state.counters["feasible"] = benchmark::Counter(double(feasible));
    state.counters["per_second"] =
        benchmark::Counter(double(combinations), benchmark::Counter::kIsRate);
    state.counters["threads"] = benchmark::Counter(options.Threads);
}

// Circuit "1": every pad, tube and ejector series with each type and pressure offered.
BENCHMARK_CAPTURE(BM_Explore, ejector_1_thread, "selection-row0-ejector.SEL", 1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Explore, ejector_all_cores, "selection-row0-ejector.SEL", 0)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
// Circuit "6": each vacuum unit series tried unit by unit with the quick calculation.
BENCHMARK_CAPTURE(BM_Explore, vacuum_unit_1_thread, "selection-row2-vacuum-unit.SEL", 1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
