#include "selection/UExplore.h"

#include "calc/UPhysicalModel.h"

#include "selection/UExploreCatalogue.h"
#include "selection/UJobChecks.h"
#include "selection/UPadSelection.h"
#include "selection/UPageWalk.h"
#include "selection/UTubeSelection.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace zelt {

namespace {

// What one part of the walk (a pad series against a tube series) found.
struct TPart {
    std::vector<TExploreRow> Rows;
    QMap<QPair<QString, QString>, qint64> Stops;
};

// A run's own records around the shared catalogue: one per thread.
struct TRunContext : TOwnSelection {
    TRunContext(TDMComm& dm, TExploreCatalogue& catalogue)
        : TOwnSelection(dm, &catalogue, &catalogue) {}

    // The job on the circuit page, with no device chosen yet.
    void Start(const TSelectionJob& job, const QString& region) {
        StartJob(X, job, region);
        ForgetDeviceChoices(Input);
    }
};

// Every choice of every page, for one pad series row and one tube series row.
class TExploreWalk : public TPageWalk {
public:
    TExploreWalk(TSelectionContext& x, int padRow, int tubeRow, qint64 orderBase, TPart& part,
                 bool physical)
        : TPageWalk(x),
          FPadRow(padRow),
          FTubeRow(tubeRow),
          FOrder(orderBase),
          FPart(part),
          FPhysical(physical) {}

protected:
    QVector<int> PadSeriesRows(const TGridFill& fill) override { return OneRow(fill, FPadRow); }
    QVector<int> PadModelRows(const TGridFill& fill) override {
        if (X.State.AutoSelect || fill.Keys.isEmpty()) return {1};
        QVector<int> rows;
        for (int i = 1; i <= fill.Keys.size(); ++i) rows << i;
        return rows;
    }
    QVector<int> TubeSeriesRows(const TGridFill& fill) override { return OneRow(fill, FTubeRow); }
    QVector<bool> EjectorListings() override { return {true, false}; }
    QVector<int> EjectorSeriesRows(const TGridFill& fill, const QStringList& taken) override {
        QVector<int> rows;
        for (int i = 0; i < fill.Keys.size(); ++i)
            if (!taken.contains(fill.Keys[i])) rows << i;
        return rows;
    }
    QVector<TEjectorChoice> EjectorChoices(const TEjectorOptions& offered) override {
        QVector<bool> flows;
        if (offered.StandardEnabled) flows << true;
        if (offered.LargeEnabled) flows << false;
        if (flows.isEmpty()) flows << offered.StandardFlow;
        QVector<int> pressures;
        for (int i = 0; i < 4; ++i)
            if (offered.PressureEnabled[i]) pressures << i;
        if (pressures.isEmpty()) pressures << -1;
        QVector<TEjectorChoice> choices;
        for (bool flow : flows)
            for (int pressure : pressures) choices.append({flow, pressure});
        return choices;
    }
    QVector<int> ValveSeriesRows(int, const TGridFill& fill) override { return AllRows(fill); }

    void Stopped(TWalkStep step, const QString& key) override {
        // The pad page is walked again for every tube series: its stops count once.
        if (step == TWalkStep::PT && FTubeRow > 0) return;
        ++FPart.Stops[{QLatin1String(WalkStepName(step)), key}];
    }

    void Finished(const TSelectionList& list, const TCalcResult& result) override {
        if (!result.Ok()) {
            Stopped(TWalkStep::Result, QLatin1String(CalcMessageKey(result.Code)));
            return;
        }
        const CalcInput& in = X.Input;
        TExploreRow row;
        const std::string* chosen[7][2] = {
            {&in.PT_Series_ID, &in.PT_ID},
            {&in.Tube_Series_ID, &in.Tube_ID},
            {&in.EJ_Series_ID, &in.EJ_ID},
            {&in.SupplyValve_Series_ID, &in.SupplyValve_ID},
            {&in.SwitchingValve_Series_ID, &in.SwitchingValve_ID},
            {&in.ThrottleValve_Series_ID, &in.ThrottleValve_ID},
            {&in.BreakValve_Series_ID, &in.BreakValve_ID},
        };
        for (std::size_t d = 0; d < 7; ++d)
            // A device the result list does not show was not chosen.
            if (!list.Model[d].isEmpty())
                row.Devices[d] = {Kept(*chosen[d][0]), Kept(*chosen[d][1]), list.Model[d]};
        row.Ejector = in.System_Cat == 1 || in.System_Cat == 2;
        row.StandardFlow = X.State.Ejector.StandardFlow;
        row.Pressure = StandardSupplyPressure(X.State.Ejector);
        row.EJ_n = in.EJ_n;
        row.Several = SeveralEjectors();
        row.Output = X.Output;
        if (row.Ejector) {
            const TJobChecks checks = JobChecksFor(in, X.Output, 0, X.State.JobChecks, 0);
            if (checks.Energy.Valid) row.EnergyPerYear = checks.Energy.EnergyPerYear;
        }
        if (FPhysical && X.Catalogue) {
            RunPhysicalModel(in, *X.Catalogue, PhysicalOptionsOf(X.State.Physical),
                             FPhysicalResult);
            const PhysicalResult& p = FPhysicalResult;
            row.Physical = p.Code == CalcCodeOK;
            if (row.Physical) {
                row.PhysicalMaxVacuum = p.MaxVacuum;
                row.PhysicalResponse = p.ResponseTime.Valid ? p.ResponseTime.Seconds : -1;
                row.PhysicalBreak = p.ReleaseTime.Valid ? p.ReleaseTime.Seconds : -1;
            }
        }
        row.Order = FOrder++;
        FPart.Rows.push_back(std::move(row));
    }

private:
    // The rows repeat the same few keys and names: each is held once.
    QString Kept(const std::string& text) {
        const auto it = FTexts.find(text);
        if (it != FTexts.end()) return it->second;
        return FTexts.emplace(text, QString::fromStdString(text)).first->second;
    }

    const int FPadRow;
    const int FTubeRow;
    qint64 FOrder;
    TPart& FPart;
    const bool FPhysical;
    PhysicalResult FPhysicalResult;  // its curves' storage serves every row of the part
    std::unordered_map<std::string, QString> FTexts;
};

}  // namespace

bool ParseExploreSort(const QString& text, TExploreSort& sort) {
    const struct {
        const char* name;
        TExploreSort sort;
    } sorts[] = {{"time", TExploreSort::Time},
                 {"air", TExploreSort::Air},
                 {"sf", TExploreSort::SafetyFactor},
                 {"flow", TExploreSort::Flow},
                 {"energy", TExploreSort::Energy}};
    for (const auto& s : sorts)
        if (text == QLatin1String(s.name)) {
            sort = s.sort;
            return true;
        }
    return false;
}

qint64 TExploreResult::StoppedCount() const {
    qint64 n = 0;
    for (qint64 count : Stops) n += count;
    return n;
}

void SortExploreRows(std::vector<TExploreRow>& rows, TExploreSort sort, bool physical) {
    auto figure = [sort, physical](const TExploreRow& r) {
        const CalcOutput& o = r.Output;
        switch (sort) {
            case TExploreSort::Time:
                if (physical)
                    return r.Physical && r.PhysicalResponse >= 0
                               ? r.PhysicalResponse
                               : std::numeric_limits<double>::infinity();
                return o.ResponseTime;
            case TExploreSort::Air:
                return o.AirConsumption;
            case TExploreSort::SafetyFactor:
                return -o.SafetyFactor;
            case TExploreSort::Flow:
                return o.RequiredPumpFlow;
            case TExploreSort::Energy:
                return r.EnergyPerYear < 0 ? std::numeric_limits<double>::infinity()
                                           : r.EnergyPerYear;
        }
        return 0.0;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const TExploreRow& a, const TExploreRow& b) {
        const double fa = figure(a), fb = figure(b);
        if (fa != fb) return fa < fb;
        if (a.Output.ResponseTime != b.Output.ResponseTime)
            return a.Output.ResponseTime < b.Output.ResponseTime;
        return a.Order < b.Order;
    });
}

TExploreResult Explore(TDMComm& dm, const TSelectionJob& job, const QString& regionColumn,
                       const TExploreOptions& options) {
    TExploreCatalogue catalogue(dm);
    TExploreResult result;

    // The parts: every pad series row against every tube series row (one, when a list is
    // empty: the pages then stop with their own warning).
    int padRows = 1, tubeRows = 1;
    {
        TRunContext first(dm, catalogue);
        first.Start(job, regionColumn);
        padRows = std::max(1, int(FillPadSeries(first.X).Keys.size()));
        tubeRows = std::max(1, int(FillTubeSeries(first.X).Keys.size()));
    }
    const int parts = padRows * tubeRows;
    std::vector<TPart> found(static_cast<std::size_t>(parts));

    int threads = options.Threads > 0 ? options.Threads
                                      : int(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, parts);
    result.Threads = threads;

    std::atomic<int> next{0}, done{0};
    std::mutex finishing;
    std::condition_variable finished;
    auto work = [&] {
        TRunContext run(dm, catalogue);
        for (int p = next++; p < parts; p = next++) {
            run.Start(job, regionColumn);
            // Orders are unique across parts: a part never walks 2^40 combinations.
            TExploreWalk walk(run.X, p / tubeRows, p % tubeRows, qint64(p) << 40,
                              found[std::size_t(p)], options.Physical);
            walk.Run();
            ++done;
            finished.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(work);
    {
        // The calling thread tells the progress while the others walk.
        std::unique_lock<std::mutex> lock(finishing);
        while (done < parts) {
            if (options.Progress) options.Progress(done, parts);
            finished.wait_for(lock, std::chrono::milliseconds(100));
        }
    }
    for (std::thread& t : pool) t.join();
    if (options.Progress) options.Progress(parts, parts);

    std::size_t rows = 0;
    for (const TPart& part : found) rows += part.Rows.size();
    result.Rows.reserve(rows);
    for (TPart& part : found) {
        for (TExploreRow& row : part.Rows) result.Rows.push_back(std::move(row));
        part.Rows = {};
        for (auto it = part.Stops.cbegin(); it != part.Stops.cend(); ++it)
            result.Stops[it.key()] += it.value();
    }
    SortExploreRows(result.Rows, options.Sort, options.Physical);
    result.DatabaseReads = catalogue.DatabaseReads();
    return result;
}

}  // namespace zelt
