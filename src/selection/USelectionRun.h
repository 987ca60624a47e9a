#pragma once
// One selection without a window, as a user clicks it through: on each page the series the job
// names when the page lists it, else the page's first row; the job's ejector type and standard
// pressure when the page offers them, else the page's own; and "use two or more" ejectors when
// one is not enough. It tells each step as it goes and writes the record of its result.

#include "records/URecord.h"
#include "selection/UPageWalk.h"
#include "selection/USelectionJob.h"

#include <QPair>
#include <QVector>

#include <array>
#include <optional>

namespace zelt {

// What a page chose: the series, the model and its name, and the step's figures.
struct TStepLine {
    TWalkStep Step = TWalkStep::PT;
    QString Valve;  // valve page: "supply", "break", "switch" or "throttle"
    QString Series;
    QString Id;
    QString Name;
    QVector<QPair<QString, QString>> Figures;  // name and value ("." as decimal point)
};

// A grid of a page as the run left it; RowCount -1 when the run did not fill it.
struct TGridRows {
    int RowCount = -1;
    int Row = 0;
};

class TSelectionRun : public TPageWalk {
public:
    // Starts the job on the context (StartJob) and walks the pages. The ejector series are
    // listed for the job's type, or for the type `listing` names (the list a series was
    // taken from may differ from the type then chosen).
    TSelectionRun(TSelectionContext& x, const TSelectionJob& job, const QString& regionColumn,
                  std::optional<bool> listing = std::nullopt);

    QVector<TStepLine> Steps;
    bool Stayed = false;  // a page stayed, with the warning StayKey
    TWalkStep StayStep = TWalkStep::PT;
    QString StayKey;
    bool Calculated = false;  // the calculation ran (whatever its code)
    TSelectionList List;
    TCalcResult Result;
    bool Several = false;  // the ejector page took "use two or more"

    // The series, model and valve grids: pad series, pad models, tube series, ejector series,
    // then supply, break, switch and throttle valves.
    std::array<TGridRows, 8> Grids;

    // The selection record of the result, written as the result page saves it: the job's
    // record with this run's choices, figures and grid rows (the pages the run did not visit
    // keep the record's).
    TRecord Record(const TRecord& read) const;

protected:
    QVector<int> PadSeriesRows(const TGridFill& fill) override;
    QVector<int> PadModelRows(const TGridFill& fill) override;
    QVector<int> TubeSeriesRows(const TGridFill& fill) override;
    QVector<bool> EjectorListings() override;
    QVector<int> EjectorSeriesRows(const TGridFill& fill, const QStringList& taken) override;
    QVector<TEjectorChoice> EjectorChoices(const TEjectorOptions& offered) override;
    QVector<int> ValveSeriesRows(int valve, const TGridFill& fill) override;
    void Step(TWalkStep step) override;
    void Stopped(TWalkStep step, const QString& key) override;
    void Finished(const TSelectionList& list, const TCalcResult& result) override;

private:
    // One row of a grid: the job's series when listed, else the first; noted in Grids.
    QVector<int> Take(int grid, const TGridFill& fill, const std::string& series, int firstRow);

    const TSelectionJob& FJob;
    const bool FListing;
    bool FValvePage = false;  // the valve page's Next led to the result
};

}  // namespace zelt
