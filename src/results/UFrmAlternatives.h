#pragma once
// "Alternatives": every combination the selection pages could offer for the job, walked in a
// worker thread, in a table beside a chart of response time against energy a year (or vacuum
// pump flow). The rows that meet the job come first; the one picked goes back to the working
// window as its result.

#include "selection/UExplore.h"
#include "selection/USelectionJob.h"
#include "shell/UFrmShell.h"

#include <QPoint>
#include <QString>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QSplitter;
class QTableView;
class QThread;

namespace zelt {

class TAlternativesModel;
class TAlternativesChartFace;

class TFrmAlternatives : public TFrmShell {
    Q_OBJECT

public:
    // The job to walk, the region's catalogue column and the catalogue file; `physical`: the
    // physical model's figures show and rank. The walk starts when the window is shown (or at
    // Start()).
    TFrmAlternatives(const TSelectionJob& job, const QString& regionColumn,
                     const QString& catalogueFile, bool physical, QWidget* parent = nullptr);
    // A window with nothing to walk: it says why (no job is known).
    explicit TFrmAlternatives(QWidget* parent = nullptr);
    ~TFrmAlternatives() override;

    // Called on the walk's thread as it starts, before it reads anything (tests hold it there).
    static std::function<void()> WalkStarts;
    // The window keeps the best this many rows of the walk: a large catalogue offers hundreds
    // of millions. Tests lower KeepRows.
    static constexpr std::size_t kKeptRows = 20000;
    static std::size_t KeepRows;

    // Starts the walk (once).
    void Start();
    bool Running() const;
    // The walk's result as the table holds it, in the default order.
    const std::vector<TExploreRow>& Rows() const;
    bool EjectorCircuit() const { return FEjectorCircuit; }
    bool Physical() const { return FPhysical; }
    // The row the user chose (Use this, a double-click or Return); empty when closed without.
    const std::optional<TExploreRow>& Chosen() const { return FChosen; }

    // The table's row of a source row, and back (-1: not shown).
    int ViewRow(int sourceRow) const;
    int SourceRow(int viewRow) const;
    // The chart: its points, where a row's point is drawn (in the chart view's viewport) and
    // the row its mark stands on (-1: none).
    int ChartPoints() const;
    std::optional<QPoint> ChartPointOf(int sourceRow) const;
    int ChartMarked() const;
    QWidget* ChartView() const;
    // Writes the table as shown (its rows in their order) to a CSV file; false with the reason.
    bool WriteCsv(const QString& file, QString* error) const;

    QLabel* LblWanted = nullptr;
    QLabel* LblProgress = nullptr;
    QProgressBar* PbProgress = nullptr;
    QPushButton* BtnCancel = nullptr;
    QCheckBox* ChkMeets = nullptr;
    QLabel* LblStatus = nullptr;
    QTableView* SgAlternatives = nullptr;
    TAlternativesChartFace* Chart = nullptr;  // nullptr without the chart library
    QPushButton* BtnExport = nullptr;
    QPushButton* BtnUse = nullptr;
    QPushButton* BtnClose = nullptr;

signals:
    // The walk ended (finished or cancelled) and the table shows what it found.
    void Filled();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    QString Text(const char* item) const;
    void ShowProgress(int done, int parts);
    void WalkEnded();
    void ShowStatus();
    void UseClick();
    void CancelClick();
    void ExportClick();
    void FilterClick();
    void TableSelectionChanged();
    void ChartPointClicked(int sourceRow);

    TSelectionJob FJob;
    QString FRegion;
    QString FCatalogueFile;
    bool FPhysical = false;
    bool FHasJob = false;
    TJobWants FWants;
    bool FEjectorCircuit = true;
    bool FStarted = false;
    std::atomic<bool> FCancel{false};
    QThread* FThread = nullptr;
    std::unique_ptr<TExploreResult> FResult;  // the worker's, taken over when it ends
    qint64 FReached = 0, FMeeting = 0;        // the walk's count, kept or not
    QString FWalkError;                       // the catalogue could not be opened
    QSplitter* FSplit = nullptr;
    TAlternativesModel* FModel = nullptr;
    QSortFilterProxyModel* FProxy = nullptr;
    std::optional<TExploreRow> FChosen;
};

}  // namespace zelt
