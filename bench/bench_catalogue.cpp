// Catalogue reads: one row read the way the calculation reads it, against the floor of such a
// read (a statement prepared once, bound, stepped, every column read, reset), and every
// statement of the selection wizard on a catalogue of about 50 000 models, generated here from
// the development catalogue.
//
//   build/bench/bench_catalogue --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include "GrowCatalogue.h"
#include "catalogue/UCalcCatalogueDB.h"
#include "catalogue/UDMComm.h"
#include "selection/USelectionSql.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace zelt;

const QString kDevelopmentCatalogue = QStringLiteral(ZELT_DEVELOPMENT_CATALOGUE);
constexpr const char* kRegion = "ASIA";
constexpr int kSeriesCopies = 20;  // each series, and 19 renamed copies of it
constexpr int kModelCopies = 10;   // each model, and 9 versions of it a size apart

// About 50 000 models: every series 20 times, each model in ten sizes.
QString MakeLargeCatalogue(const QString& file) {
    return bench::GrowCatalogue(kDevelopmentCatalogue, file, kSeriesCopies, kModelCopies);
}

struct LargeCatalogue {
    QTemporaryDir dir;
    TDMComm dm;
    QString error;
    int models = 0;
    // Ejectors of circuit 1 in the region as the wizard wrote them before it used a list:
    // "ID=101 OR ID=102 …". The engine refuses an expression deeper than 1000, so that filter
    // failed beyond about 1000 feasible ejectors; the benchmark takes the first 900 of the 2 600.
    QString ejectorFilter;

    LargeCatalogue() {
        error = MakeLargeCatalogue(dir.filePath(QStringLiteral("ZELTDB.mdb")));
        if (error.isEmpty() && !dm.ConnectTo(dir.filePath(QStringLiteral("ZELTDB.mdb"))))
            error = dm.LastError;
        if (!error.isEmpty()) return;
        TDataPacket count;
        dm.FetchDataPacket(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM M_PT) + (SELECT COUNT(*) FROM M_Tube) "
                           "+ (SELECT COUNT(*) FROM M_EJ) + (SELECT COUNT(*) FROM M_VA) + "
                           "(SELECT COUNT(*) FROM M_SPECON)"),
            count);
        models = count.Fields(0).AsInteger();
        TDataPacket ejectors;
        dm.FetchDataPacket(
            sql::FeasibleEjectors(QStringLiteral("1"), QStringLiteral("(Valve_V2=1 or Valve_V2=2)"),
                                  QLatin1String(kRegion)),
            ejectors);
        int taken = 0;
        for (ejectors.First(); !ejectors.Eof() && taken < 900; ejectors.Next(), ++taken)
            ejectorFilter +=
                (ejectorFilter.isEmpty() ? QStringLiteral("ID=") : QStringLiteral(" OR ID=")) +
                ejectors.FieldByName(QStringLiteral("ID")).AsString();
    }
};

LargeCatalogue& Large() {
    static LargeCatalogue catalogue;
    return catalogue;
}

// The first ejector of the development catalogue, read as the calculation reads it.
void BM_CalcRowRead(benchmark::State& state) {
    TDMComm dm;
    if (!dm.ConnectTo(kDevelopmentCatalogue)) {
        state.SkipWithError("no development catalogue");
        return;
    }
    TCalcCatalogueDB catalogue(dm);
    CalcRecord row;
    for (auto _ : state) {
        if (catalogue.Row("M_EJ", "101", row) != CalcRowResult::Found) {
            state.SkipWithError("no ejector 101");
            return;
        }
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_CalcRowRead)->Unit(benchmark::kMicrosecond);

// The floor of that read: the statement prepared once, then bound, stepped, every column read
// as its type and the statement reset.
void BM_CalcRowFloor(benchmark::State& state) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(kDevelopmentCatalogue.toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK) {
        state.SkipWithError("no development catalogue");
        return;
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM M_EJ WHERE ID=?", -1, &stmt, nullptr);
    for (auto _ : state) {
        sqlite3_bind_int64(stmt, 1, 101);
        if (sqlite3_step(stmt) != SQLITE_ROW) {
            state.SkipWithError("no ejector 101");
            break;
        }
        double sum = 0;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                case SQLITE_FLOAT:
                    sum += sqlite3_column_double(stmt, c);
                    break;
                case SQLITE_TEXT:
                    sum += sqlite3_column_bytes(stmt, c);
                    break;
                default:
                    break;
            }
        }
        benchmark::DoNotOptimize(sum);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_CalcRowFloor)->Unit(benchmark::kMicrosecond);

// Opening a catalogue as the program does, with the check that refuses a damaged file, against
// the check alone (PRAGMA quick_check on a connection already open): the cost the check adds
// to every start, on the development catalogue (arg 0) and on the large one (arg 1). The file
// is in the system's cache after the first round, as it is at a start soon after another.
QString CatalogueFile(int which) {
    if (which == 0) return kDevelopmentCatalogue;
    LargeCatalogue& large = Large();
    return large.error.isEmpty() ? large.dm.DatabaseFile() : QString();
}

void BM_OpenCatalogue(benchmark::State& state) {
    const QString file = CatalogueFile(int(state.range(0)));
    if (file.isEmpty()) {
        state.SkipWithError("no catalogue");
        return;
    }
    TDMComm dm;
    for (auto _ : state) {
        if (!dm.ConnectTo(file)) {
            state.SkipWithError("the catalogue does not open");
            return;
        }
        dm.Close();
    }
    state.counters["bytes"] = double(QFileInfo(file).size());
}
BENCHMARK(BM_OpenCatalogue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_QuickCheck(benchmark::State& state) {
    const QString file = CatalogueFile(int(state.range(0)));
    sqlite3* db = nullptr;
    if (file.isEmpty() || sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                                          nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        state.SkipWithError("no catalogue");
        return;
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    for (auto _ : state) {
        if (sqlite3_step(stmt) != SQLITE_ROW ||
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) != "ok") {
            state.SkipWithError("the check finds faults");
            break;
        }
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_QuickCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One statement of the wizard on the large catalogue, through the data module as the wizard
// runs it.
void WizardQuery(benchmark::State& state, QString (*statement)()) {
    LargeCatalogue& large = Large();
    if (!large.error.isEmpty()) {
        state.SkipWithError(qPrintable(large.error));
        return;
    }
    const QString sql = statement();
    TDataPacket rows;
    for (auto _ : state) {
        if (!large.dm.FetchDataPacket(sql, rows)) {
            state.SkipWithError("statement failed");
            return;
        }
    }
    state.counters["rows"] = rows.RecordCount();
    state.counters["models"] = large.models;
}

const QString R = QLatin1String(kRegion);
const struct {
    const char* name;
    QString (*statement)();
} kWizardStatements[] = {
    {"SeriesNote", [] { return sql::SeriesNote(QStringLiteral("ZPM-7")); }},
    {"SeriesPicture", [] { return sql::SeriesPicture(QStringLiteral("ZPM-7")); }},
    {"SeriesName", [] { return sql::SeriesName(QStringLiteral("ZPM-7"), R); }},
    {"PadSeries/auto", [] { return sql::PadSeries(R, true, 200); }},
    {"PadSeries/specified", [] { return sql::PadSeries(R, false, 0); }},
    {"PadModels/auto", [] { return sql::PadModels(QStringLiteral("ZPM-7"), false, R, true, 200); }},
    {"PadModels/buffer", [] { return sql::PadModels(QStringLiteral("ZPM-7"), true, R, false, 0); }},
    {"PadArea", [] { return sql::PadArea(QStringLiteral("30001")); }},
    {"PadName", [] { return sql::PadName(QStringLiteral("30001")); }},
    {"TubeSeries", [] { return sql::TubeSeries(R); }},
    {"TubeModels", [] { return sql::TubeModels(QStringLiteral("ZTU-7"), R); }},
    {"TubeName", [] { return sql::TubeName(QStringLiteral("3001")); }},
    {"TubeById", [] { return sql::TubeById(QStringLiteral("3001")); }},
    {"FeasibleEjectors",
     [] {
         return sql::FeasibleEjectors(QStringLiteral("1"),
                                      QStringLiteral("(Valve_V2=1 or Valve_V2=2)"), R);
     }},
    {"EjectorSet", [] { return sql::EjectorSet(Large().ejectorFilter); }},
    {"EjectorSeries", [] { return sql::EjectorSeries(R, Large().ejectorFilter, true); }},
    {"VacuumUnitSeries", [] { return sql::VacuumUnitSeries(R); }},
    {"EjectorChoice",
     [] {
         return sql::EjectorChoice(Large().ejectorFilter, QStringLiteral("ZEC-7"), true, 0.45, 20,
                                   R);
     }},
    {"EjectorLargest",
     [] {
         return sql::EjectorLargest(Large().ejectorFilter, QStringLiteral("ZEC-7"), true, 0.45, R);
     }},
    {"VacuumUnits", [] { return sql::VacuumUnits(QStringLiteral("ZVU-7"), R); }},
    {"EjectorName", [] { return sql::EjectorName(QStringLiteral("3001")); }},
    {"GeneralValveSeries", [] { return sql::GeneralValveSeries(0.5, R); }},
    {"ThrottleSeries", [] { return sql::ThrottleSeries(0.5, R); }},
    {"AllValves", [] { return sql::AllValves(R); }},
    {"SupplyValveModel", [] { return sql::SupplyValveModel(0.5, QStringLiteral("ZVS-7"), R); }},
    {"BreakValveModel", [] { return sql::BreakValveModel(0.5, QStringLiteral("ZVS-7"), R); }},
    {"SwitchValveModels", [] { return sql::SwitchValveModels(QStringLiteral("ZVR-7"), R); }},
    {"ThrottleModel", [] { return sql::ThrottleModel(0.3, QStringLiteral("ZSC-7"), R); }},
};

// The ejector filter written as "ID IN (101,102,…)": what the four statements above would cost
// with it. The engine then looks the IDs up in one list instead of planning a chain of 900
// comparisons (and takes any number of them).
QString InForm(const QString& filter) {
    QString ids = filter;
    ids.remove(QStringLiteral("ID="));
    ids.replace(QStringLiteral(" OR "), QStringLiteral(","));
    return QStringLiteral("ID IN (") + ids + QLatin1Char(')');
}

const struct {
    const char* name;
    QString (*statement)();
} kInFormStatements[] = {
    {"EjectorSet", [] { return sql::EjectorSet(InForm(Large().ejectorFilter)); }},
    {"EjectorSeries", [] { return sql::EjectorSeries(R, InForm(Large().ejectorFilter), true); }},
    {"EjectorChoice",
     [] {
         return sql::EjectorChoice(InForm(Large().ejectorFilter), QStringLiteral("ZEC-7"), true,
                                   0.45, 20, R);
     }},
    {"EjectorLargest",
     [] {
         return sql::EjectorLargest(InForm(Large().ejectorFilter), QStringLiteral("ZEC-7"), true,
                                    0.45, R);
     }},
};

const bool kRegistered = [] {
    for (const auto& s : kWizardStatements)
        benchmark::RegisterBenchmark((std::string("BM_Wizard/") + s.name).c_str(), WizardQuery,
                                     s.statement)
            ->Unit(benchmark::kMillisecond);
    for (const auto& s : kInFormStatements)
        benchmark::RegisterBenchmark((std::string("BM_WizardWithIdList/") + s.name).c_str(),
                                     WizardQuery, s.statement)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
