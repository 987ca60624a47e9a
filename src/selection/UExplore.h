#pragma once
// The design space of a selection job: every combination the pages could offer — each listed
// pad series (and in the specified form each model), tube series, ejector or vacuum unit series
// with each type and standard pressure offered, and each listed valve series — walked with the
// pages' own rules to a result. The catalogue is read once into memory, and the combinations
// run on several threads; the result is the same whatever their number.

#include "selection/UHandOff.h"
#include "selection/USelectionJob.h"

#include <QMap>
#include <QPair>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace zelt {

class TDMComm;

enum class TExploreSort {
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
};

struct TExploreResult {
    std::vector<TExploreRow> Rows;  // sorted
    // The combinations that stopped, by page ("PT", "Tube", "EJ", "VA", "Result") and key.
    QMap<QPair<QString, QString>, qint64> Stops;
    int Threads = 1;
    int DatabaseReads = 0;  // statements and rows the catalogue was asked for
    qint64 StoppedCount() const;
    qint64 Combinations() const { return qint64(Rows.size()) + StoppedCount(); }
};

struct TExploreOptions {
    int Threads = 0;  // 0: one per core
    TExploreSort Sort = TExploreSort::Time;
    // Run the physical model on every result as well; the response time then ranks by its
    // figure.
    bool Physical = false;
    // Told on the calling thread, now and then: parts of the walk done, and how many in all.
    std::function<void(int done, int parts)> Progress;
};

TExploreResult Explore(TDMComm& dm, const TSelectionJob& job, const QString& regionColumn,
                       const TExploreOptions& options);

// Orders rows by the figure chosen, then by their place in the walk; with physical the response
// time is the physical model's (rows without it last).
void SortExploreRows(std::vector<TExploreRow>& rows, TExploreSort sort, bool physical = false);

}  // namespace zelt
