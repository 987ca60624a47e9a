#pragma once
// The design space of a selection job: every combination the pages could offer — each listed
// pad series (and in the specified form each model), tube series, ejector or vacuum unit series
// with each type and standard pressure offered, and each listed valve series — walked with the
// pages' own rules to a result. The catalogue is read once into memory, and the combinations
// run on several threads; the result is the same whatever their number.

#include "calc/ULoadCases.h"
#include "records/UJobCheckSettings.h"
#include "selection/UHandOff.h"
#include "selection/USelectionJob.h"

#include <QMap>
#include <QPair>
#include <QString>

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

namespace zelt {

class TDMComm;
class TXMLLan;

enum class TExploreSort {
    // The rows that meet the job first, then the rest; each by the least compressed-air energy
    // a year (ejector circuits) or the least vacuum pump flow (vacuum units, pump lines).
    Default,
    Time,          // shortest adsorption response time first
    Air,           // least air consumption first
    SafetyFactor,  // highest lifting safety factor first
    Flow,          // least vacuum pump flow first
    Energy,        // least compressed-air energy a year first (ejector circuits)
};
// "time", "air", "sf", "flow", "energy"; false for anything else.
bool ParseExploreSort(const QString& text, TExploreSort& sort);

struct TExploreDevice {
    QString Series;
    QString Id;
    QString Name;
};

// What the job wants of a combination: the response time at most, the lifting safety factor at
// least (the conditions of the circuit page), and the load cases with the job's figures.
struct TJobWants {
    double ResponseTime = 0;  // s
    double SafetyFactor = 0;
    TJobCheckSettings Checks;
};
// Read from a context the job was started on (StartJob).
TJobWants JobWantsOf(const TSelectionContext& x);

// One figure a combination misses the job by.
struct TJobMiss {
    enum TWhat { ResponseTime, NoResponse, SafetyFactor, LoadCase };
    TWhat What = ResponseTime;
    double Value = 0;   // the combination's figure (a load case: its ratio)
    double Wanted = 0;  // the job's (a load case: 1)
    int Case = 0;       // a load case: lcLifting, lcSideways, lcSideGrip
};

// One combination that ran to a result.
struct TExploreRow {
    // By the rows of the result list: pad, tube, ejector, supply, switch, throttle, break valve.
    std::array<TExploreDevice, 7> Devices;
    bool Ejector = false;  // an ejector: its type, pressure and count apply
    bool StandardFlow = true;
    double Pressure = 0;  // standard supply pressure, MPa
    int EJ_n = 0;
    bool Several = false;  // "use two or more" was taken
    CalcOutput Output;
    // The compressed air's energy a year with the job's figures, kWh; -1 where no ejector
    // blows (or the figures do not allow it).
    double EnergyPerYear = -1;
    qint64 Order = 0;  // its place in the walk: equal figures keep it
    // The physical model's figures, when the walk was asked for them and the model ran: maximum
    // vacuum (kPa), response and break time (s; -1 where not reached or not applicable).
    bool Physical = false;
    double PhysicalMaxVacuum = 0, PhysicalResponse = -1, PhysicalBreak = -1;
    // The ejector series list the walk took the series from (standard or large flow type).
    bool ListedStandard = true;
    int PressureButton = -1;  // the standard pressure button checked (-1: none)
    // The cost of that energy a year, in the currency of the job's price; -1 as the energy.
    double CostPerYear = -1;
    // Whether it meets the job (with the physical figures where the walk ran the model), and
    // the figures it misses it by; the load cases count where they can be checked.
    bool Meets = true;
    std::vector<TJobMiss> Misses;
};

// The job with a row's choices: a run of it (TSelectionRun, listing the ejector series as
// ListedStandard says) takes that row's devices as the pages would if a user clicked them.
TSelectionJob JobOfExploreRow(const TSelectionJob& job, const TExploreRow& row);

// Judges a row against the job: Meets and Misses. The load cases come with the row.
void JudgeExploreRow(TExploreRow& row, const TJobWants& wants, bool physical,
                     const LoadCaseReport& load);
// Why a row misses the job, each figure in the words of the alternatives window
// ("FrmAlternatives") of the language given (English built in without one), joined by "; ".
QString ExploreMissText(const TExploreRow& row, const TXMLLan* lan, QChar decimal);

struct TExploreResult {
    // Sorted: every row that reached a result, or the best as many as were to be kept.
    std::vector<TExploreRow> Rows;
    qint64 Reached = 0;  // the combinations that reached a result, kept or not
    qint64 Meeting = 0;  // of them, those that meet the job
    // The combinations that stopped, by page ("PT", "Tube", "EJ", "VA", "Result") and key.
    QMap<QPair<QString, QString>, qint64> Stops;
    int Threads = 1;
    int DatabaseReads = 0;   // statements and rows the catalogue was asked for
    bool Cancelled = false;  // the walk was stopped: its rows are not all there is
    qint64 MeetCount() const { return Meeting; }
    qint64 StoppedCount() const;
    qint64 Combinations() const { return Reached + StoppedCount(); }
    // Rows that reached a result were dropped: only the best are kept.
    bool Dropped() const { return Reached > qint64(Rows.size()); }
};

struct TExploreOptions {
    int Threads = 0;  // 0: one per core
    TExploreSort Sort = TExploreSort::Default;
    // Run the physical model on every result as well; the response time then ranks by its
    // figure.
    bool Physical = false;
    // Keep only the best this many rows in the order asked for (0: every row). The rows kept
    // are the first of the whole sorted list; every combination is still counted.
    std::size_t KeepRows = 0;
    // Told on the calling thread, now and then: parts of the walk done, and how many in all.
    std::function<void(int done, int parts)> Progress;
    // Set from any thread to stop the walk soon; the result then says Cancelled.
    const std::atomic<bool>* Cancel = nullptr;
};

TExploreResult Explore(TDMComm& dm, const TSelectionJob& job, const QString& regionColumn,
                       const TExploreOptions& options);

// Orders rows by the figure chosen, then by their place in the walk; with physical the response
// time is the physical model's (rows without it last). The default order needs to know whether
// compressed air drives the circuit (ejector circuits, system categories 1 and 2).
void SortExploreRows(std::vector<TExploreRow>& rows, TExploreSort sort, bool physical = false,
                     bool ejectorCircuit = true);

}  // namespace zelt
