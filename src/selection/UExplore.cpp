#include "selection/UExplore.h"

#include "app/UNumberFormat.h"
#include "calc/UPhysicalModel.h"
#include "lang/UXMLLan.h"

#include "selection/UExploreCatalogue.h"
#include "selection/UJobChecks.h"
#include "selection/UPadSelection.h"
#include "selection/UPageWalk.h"
#include "selection/UTubeSelection.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace zelt {

namespace {

// The series and model fields of the calculation input, by the rows of the result list (as
// TExploreRow::Devices).
constexpr std::array<std::array<std::string CalcInput::*, 2>, 7> kDeviceFields = {{
    {&CalcInput::PT_Series_ID, &CalcInput::PT_ID},
    {&CalcInput::Tube_Series_ID, &CalcInput::Tube_ID},
    {&CalcInput::EJ_Series_ID, &CalcInput::EJ_ID},
    {&CalcInput::SupplyValve_Series_ID, &CalcInput::SupplyValve_ID},
    {&CalcInput::SwitchingValve_Series_ID, &CalcInput::SwitchingValve_ID},
    {&CalcInput::ThrottleValve_Series_ID, &CalcInput::ThrottleValve_ID},
    {&CalcInput::BreakValve_Series_ID, &CalcInput::BreakValve_ID},
}};

// The order of the rows: whether a goes before b. The walk's place comes last, and no two rows
// share one, so the order is the same however the rows are split and merged.
struct TExploreOrder {
    TExploreSort Sort = TExploreSort::Default;
    bool Physical = false;
    bool EjectorCircuit = true;

    bool operator()(const TExploreRow& a, const TExploreRow& b) const {
        if (Sort == TExploreSort::Default) {
            // Meeting rows first, then the least consumer.
            if (a.Meets != b.Meets) return a.Meets;
            const double fa = Consumer(a), fb = Consumer(b);
            if (fa != fb) return fa < fb;
            return a.Order < b.Order;
        }
        const double fa = Figure(a), fb = Figure(b);
        if (fa != fb) return fa < fb;
        if (a.Output.ResponseTime != b.Output.ResponseTime)
            return a.Output.ResponseTime < b.Output.ResponseTime;
        return a.Order < b.Order;
    }

private:
    double Consumer(const TExploreRow& r) const {
        if (EjectorCircuit)
            return r.EnergyPerYear < 0 ? std::numeric_limits<double>::infinity() : r.EnergyPerYear;
        return r.Output.RequiredPumpFlow;
    }
    double Figure(const TExploreRow& r) const {
        const CalcOutput& o = r.Output;
        switch (Sort) {
            case TExploreSort::Default:
                break;
            case TExploreSort::Time:
                if (Physical)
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
    }
};

// The rows of the whole walk, bounded: the threads hand theirs over in batches, and once twice
// as many as are kept have gathered, the worst are dropped. From then on a thread drops a row
// that would not go before the last one kept as soon as it is found.
class TKeptRows {
public:
    TKeptRows(const TExploreOrder& order, std::size_t keep) : FOrder(order), FKeep(keep) {}

    const TExploreOrder& Order() const { return FOrder; }

    // Takes the batch's rows; returns the bar rows must go before (null: none yet).
    std::shared_ptr<const TExploreRow> Add(std::vector<TExploreRow>& batch) {
        std::lock_guard<std::mutex> lock(FLock);
        if (FRows.empty())
            FRows.swap(batch);
        else
            std::move(batch.begin(), batch.end(), std::back_inserter(FRows));
        batch.clear();
        if (FKeep > 0 && FRows.size() >= 2 * FKeep) {
            const auto last = FRows.begin() + std::ptrdiff_t(FKeep - 1);
            std::nth_element(FRows.begin(), last, FRows.end(), FOrder);
            FRows.erase(last + 1, FRows.end());
            FBar = std::make_shared<const TExploreRow>(*last);
        }
        return FBar;
    }

    // The rows kept, sorted.
    std::vector<TExploreRow> Take() {
        std::lock_guard<std::mutex> lock(FLock);
        std::vector<TExploreRow> rows;
        rows.swap(FRows);
        if (FKeep > 0 && rows.size() > FKeep) {
            const auto end = rows.begin() + std::ptrdiff_t(FKeep);
            std::partial_sort(rows.begin(), end, rows.end(), FOrder);
            rows.erase(end, rows.end());
        } else {
            std::sort(rows.begin(), rows.end(), FOrder);
        }
        return rows;
    }

private:
    const TExploreOrder FOrder;
    const std::size_t FKeep;
    std::mutex FLock;
    std::vector<TExploreRow> FRows;
    std::shared_ptr<const TExploreRow> FBar;
};

// One thread's rows on their way to the kept ones, and its count of every row.
class TRowBatch {
public:
    // Batches of about as many rows as are kept: a small keep bars rows early.
    TRowBatch(TKeptRows& kept, std::size_t keep)
        : FKept(kept), FBatch(keep == 0 ? 4096 : std::clamp<std::size_t>(keep, 16, 4096)) {}

    void Add(TExploreRow&& row) {
        ++Reached;
        if (row.Meets) ++Meeting;
        if (FBar && !FKept.Order()(row, *FBar)) return;  // it can no longer be kept
        FRows.push_back(std::move(row));
        if (FRows.size() >= FBatch) Flush();
    }
    void Flush() {
        if (!FRows.empty()) FBar = FKept.Add(FRows);
    }

    qint64 Reached = 0, Meeting = 0;

private:
    TKeptRows& FKept;
    const std::size_t FBatch;
    std::vector<TExploreRow> FRows;
    std::shared_ptr<const TExploreRow> FBar;
};

// What one part of the walk (a pad series against a tube series) found: its rows go to the
// thread's batch.
struct TPart {
    TRowBatch* Rows = nullptr;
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
                 bool physical, const std::atomic<bool>* cancel)
        : TPageWalk(x),
          FPadRow(padRow),
          FTubeRow(tubeRow),
          FOrder(orderBase),
          FPart(part),
          FPhysical(physical),
          FCancel(cancel) {}

protected:
    QVector<int> PadSeriesRows(const TGridFill& fill) override { return OneRow(fill, FPadRow); }
    QVector<int> PadModelRows(const TGridFill& fill) override {
        if (Cancelled()) return {};
        if (X.State.AutoSelect || fill.Keys.isEmpty()) return {1};
        QVector<int> rows;
        for (int i = 1; i <= fill.Keys.size(); ++i) rows << i;
        return rows;
    }
    QVector<int> TubeSeriesRows(const TGridFill& fill) override { return OneRow(fill, FTubeRow); }
    QVector<bool> EjectorListings() override { return {true, false}; }
    QVector<int> EjectorSeriesRows(const TGridFill& fill, const QStringList& taken) override {
        // The walk sets the listing's type before it asks.
        FListedStandard = X.State.Ejector.StandardFlow;
        if (Cancelled()) return {};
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
    QVector<int> ValveSeriesRows(int, const TGridFill& fill) override {
        if (Cancelled()) return {};
        return AllRows(fill);
    }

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
        for (std::size_t d = 0; d < kDeviceFields.size(); ++d)
            // A device the result list does not show was not chosen.
            if (!list.Model[d].isEmpty())
                row.Devices[d] = {Kept(in.*kDeviceFields[d][0]), Kept(in.*kDeviceFields[d][1]),
                                  list.Model[d]};
        row.Ejector = in.System_Cat == 1 || in.System_Cat == 2;
        row.StandardFlow = X.State.Ejector.StandardFlow;
        row.Pressure = StandardSupplyPressure(X.State.Ejector);
        row.EJ_n = in.EJ_n;
        row.Several = SeveralEjectors();
        row.Output = X.Output;
        const TJobWants wants = JobWantsOf(X);
        const double padArea =
            X.Catalogue && !in.PT_ID.empty() ? X.Catalogue->PadArea(in.PT_ID) : 0.0;
        const TJobChecks checks =
            JobChecksFor(in, X.Output, padArea, wants.Checks, wants.SafetyFactor);
        if (row.Ejector && checks.Energy.Valid) {
            row.EnergyPerYear = checks.Energy.EnergyPerYear;
            row.CostPerYear = checks.Energy.CostPerYear;
        }
        row.ListedStandard = FListedStandard;
        row.PressureButton = X.State.Ejector.Pressure;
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
        JudgeExploreRow(row, wants, FPhysical, checks.Load);
        row.Order = FOrder++;
        FPart.Rows->Add(std::move(row));
    }

private:
    bool Cancelled() const { return FCancel && FCancel->load(std::memory_order_relaxed); }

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
    const std::atomic<bool>* FCancel;
    bool FListedStandard = true;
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

TJobWants JobWantsOf(const TSelectionContext& x) {
    TJobWants w;
    w.ResponseTime = x.CurNum(QStringLiteral("Btnyingdashijian"));
    w.SafetyFactor = JobSafetyFactor(x);
    w.Checks = x.State.JobChecks;
    return w;
}

TSelectionJob JobOfExploreRow(const TSelectionJob& job, const TExploreRow& row) {
    TSelectionJob picked = job;
    CalcInput& in = picked.Input;
    for (std::size_t d = 0; d < kDeviceFields.size(); ++d) {
        in.*kDeviceFields[d][0] = row.Devices[d].Series.toStdString();
        in.*kDeviceFields[d][1] = row.Devices[d].Id.toStdString();
    }
    if (row.Ejector) {
        picked.Ejector.StandardFlow = row.StandardFlow;
        picked.Ejector.Pressure = row.PressureButton;
    }
    return picked;
}

void JudgeExploreRow(TExploreRow& row, const TJobWants& wants, bool physical,
                     const LoadCaseReport& load) {
    row.Misses.clear();
    const double response =
        physical ? (row.Physical ? row.PhysicalResponse : -1) : row.Output.ResponseTime;
    if (response < 0)
        row.Misses.push_back({TJobMiss::NoResponse, response, wants.ResponseTime, 0});
    else if (response > wants.ResponseTime)
        row.Misses.push_back({TJobMiss::ResponseTime, response, wants.ResponseTime, 0});
    if (row.Output.SafetyFactor < wants.SafetyFactor)
        row.Misses.push_back(
            {TJobMiss::SafetyFactor, row.Output.SafetyFactor, wants.SafetyFactor, 0});
    // Load cases that cannot be checked (no pad area, no mass) do not count against a row.
    if (load.Valid)
        for (int c = 0; c < kLoadCaseCount; ++c)
            if (const LoadCaseResult& r = load.Cases[std::size_t(c)]; !r.Pass)
                row.Misses.push_back({TJobMiss::LoadCase, r.Ratio, 1, c});
    row.Meets = row.Misses.empty();
}

QString ExploreMissText(const TExploreRow& row, const TXMLLan* lan, QChar decimal) {
    auto text = [lan](const char* item, const char* english) {
        const QString t =
            lan ? lan->GetItemText(QStringLiteral("FrmAlternatives"), QLatin1String(item))
                : QString();
        return t.isEmpty() ? QString::fromUtf8(english) : t;
    };
    auto number = [decimal](double v, int decimals) { return FormatFixed(v, decimals, decimal); };
    static const char* const kCases[kLoadCaseCount] = {"I", "II", "III"};
    QStringList parts;
    for (const TJobMiss& m : row.Misses) switch (m.What) {
            case TJobMiss::ResponseTime:
                parts << text("ReasonResponse.Caption",
                              "Response time %1 s is longer than the wanted %2 s")
                             .arg(number(m.Value, 3), FormatShortest(m.Wanted, decimal));
                break;
            case TJobMiss::NoResponse:
                parts << text("ReasonNoResponse.Caption", "The response time is not reached");
                break;
            case TJobMiss::SafetyFactor:
                parts << text("ReasonSafetyFactor.Caption",
                              "Safety factor %1 is below the wanted %2")
                             .arg(number(m.Value, 2), FormatShortest(m.Wanted, decimal));
                break;
            case TJobMiss::LoadCase:
                parts << text("ReasonLoadCase.Caption", "Load case %1 does not hold (ratio %2)")
                             .arg(QLatin1String(kCases[m.Case]), number(m.Value, 3));
                break;
        }
    return parts.join(QStringLiteral("; "));
}

void SortExploreRows(std::vector<TExploreRow>& rows, TExploreSort sort, bool physical,
                     bool ejectorCircuit) {
    std::stable_sort(rows.begin(), rows.end(), TExploreOrder{sort, physical, ejectorCircuit});
}

TExploreResult Explore(TDMComm& dm, const TSelectionJob& job, const QString& regionColumn,
                       const TExploreOptions& options) {
    TExploreCatalogue catalogue(dm);
    TExploreResult result;

    // The parts: every pad series row against every tube series row (one, when a list is
    // empty: the pages then stop with their own warning).
    int padRows = 1, tubeRows = 1, systemCat = 0;
    {
        TRunContext first(dm, catalogue);
        first.Start(job, regionColumn);
        systemCat = first.Input.System_Cat;
        padRows = std::max(1, int(FillPadSeries(first.X).Keys.size()));
        tubeRows = std::max(1, int(FillTubeSeries(first.X).Keys.size()));
    }
    const int parts = padRows * tubeRows;
    std::vector<TPart> found(static_cast<std::size_t>(parts));

    int threads = options.Threads > 0 ? options.Threads
                                      : int(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, parts);
    result.Threads = threads;

    TKeptRows kept({options.Sort, options.Physical, systemCat == 1 || systemCat == 2},
                   options.KeepRows);
    std::atomic<int> next{0}, done{0};
    std::atomic<qint64> reached{0}, meeting{0};
    std::mutex finishing;
    std::condition_variable finished;
    auto work = [&] {
        TRunContext run(dm, catalogue);
        TRowBatch batch(kept, options.KeepRows);
        for (int p = next++; p < parts; p = next++) {
            run.Start(job, regionColumn);
            // Orders are unique across parts: a part never walks 2^40 combinations.
            if (options.Cancel && options.Cancel->load()) {
                ++done;
                finished.notify_all();
                continue;
            }
            found[std::size_t(p)].Rows = &batch;
            TExploreWalk walk(run.X, p / tubeRows, p % tubeRows, qint64(p) << 40,
                              found[std::size_t(p)], options.Physical, options.Cancel);
            walk.Run();
            ++done;
            finished.notify_all();
        }
        batch.Flush();
        reached += batch.Reached;
        meeting += batch.Meeting;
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

    for (const TPart& part : found)
        for (auto it = part.Stops.cbegin(); it != part.Stops.cend(); ++it)
            result.Stops[it.key()] += it.value();
    result.Rows = kept.Take();
    result.Reached = reached;
    result.Meeting = meeting;
    result.Cancelled = options.Cancel && options.Cancel->load();
    result.DatabaseReads = catalogue.DatabaseReads();
    return result;
}

}  // namespace zelt
