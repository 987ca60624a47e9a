#pragma once
// Page 5 of the working window: the result chart, the values with their units, the advice, the
// chosen devices and the input values; recalculation at a use vacuum and back.

#include "calc/UPhysicalModel.h"
#include "records/UPhysicalSettings.h"
#include "selection/UExplore.h"
#include "selection/UHandOff.h"
#include "selection/UJobChecks.h"
#include "selection/USelectionJob.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTextEdit;

namespace Ui {
class PageResult;
}

namespace zelt {

class TFrmActuatorSelection;
struct TReportPage;
class TSpeedButtonEx;

class TPageResult : public QWidget {
    Q_OBJECT

public:
    TPageResult(TFrmActuatorSelection& window, QWidget* parent);
    ~TPageResult() override;

    std::unique_ptr<Ui::PageResult> ui;

    // The result displays and the input summary bound to their parameters; the use-vacuum box.
    void BindFields();
    // The result page's rows of the mode (selection or calculation).
    void ApplyModeLayout(bool selectMode);

    void ShowCalcOutput(bool first);
    void ShowResultMessages();
    void EnableSaveAndPrint(bool on);
    void SetOutputHints(bool first);
    void ShowSelectionList(const TSelectionList& list);
    void ShowInputValues();
    // A failed run: its message (QLError1, QLError2, MSGCALC004 with the reason, MSGCALC006 with
    // the row). True when the user answered OK to one of the first two.
    bool ShowCalcError(const TCalcResult& r);

    // Event handlers, named as in the window's design.
    void CBzhenkongyl_outChange();
    void BtnzaijisuanClick();
    void BtnqichuResultClick();
    void BtnCaclResultNoteClick();
    // The load cases and the energy of the result, with the job's figures for them.
    void BtnLoadCasesClick();
    // Every catalogue choice for the job, compared; the one picked becomes this page's result.
    void BtnAlternativesClick();
    // The selection job of the window's record, when one can be formed (selection mode).
    std::optional<TSelectionJob> AlternativesJob() const;
    // Opens a row of the alternatives as the result, as if the pages had chosen it. False (the
    // page unchanged) when the pages do not reach that row's devices today.
    bool UseAlternative(const TExploreRow& row);
    // The result's load cases and energy with the figures given (the dialog's while it is open,
    // JobCheckSettings() for the report's second page).
    TJobChecks JobChecks(const TJobCheckSettings& settings);
    const TJobCheckSettings& JobCheckSettings() const;
    void SkbCacl_ResultClick();
    void SkbSave_ResultClick();
    // A result is on the page that no record holds yet (shown, recalculated, not saved).
    bool Unsaved = false;
    // The button Return presses on this page: the recalculation while one waits, else Save.
    QAbstractButton* DefaultButton() const;
    // The report's pieces as the page shows them: every figure as text in the units the user
    // chose, the chart's curves and titles, the circuit's picture, the load cases and energy.
    TReportPage ReportPage();
    void SkbPrint_ResultClick();
    void SwitchToCalcMode();

    // The model whose figures the page shows (CbResultModel): the catalogue method (the
    // default), the physical model, or both side by side. The job keeps the choice.
    TResultModel Model() const;
    void SetModel(TResultModel model);
    void CbResultModelChange();
    // The physical model at the use vacuum of the catalogue method's last run (its magnitude;
    // negative: its own first result), its figures into the physical column and its curves into
    // the chart.
    void RunPhysicalModel(double useVacuum);
    const PhysicalResult& Physical() const { return FPhysical; }
    // The physical model's figure displays, by the row they stand in (the catalogue method's
    // display of that row, or the physical model's own rows).
    QTextEdit* PhysicalDisplay(const QString& row) const;

    // The physical model's inputs (GbPhysical), shown with its figures: the job's settings into
    // the fields, and a field's text into the settings when it is left (a figure out of range is
    // told and the focus goes back). True when every field holds a figure the model can use.
    void ShowPhysicalInputs();
    bool ReadPhysicalInput(QLineEdit* field, bool tell);

protected:
    // Return in a field of the physical model's inputs takes its figure, not the page's Save.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The figures of a run are on the page (no new use vacuum waits for its recalculation).
    bool ResultShown() const;
    void TakePhysicalInput(QLineEdit* field);
    void BuildPhysicalColumn();
    void BuildPhysicalInputs();
    void ShowModelLayout();
    void ShowPhysicalOutput();
    void CopyToDisplay(const QString& source, QTextEdit* display, TSpeedButtonEx* button,
                       bool enabled);
    TFrmActuatorSelection& W;
    // The use vacuum as the page last took it: a new text is an edit only when its value is new.
    QString FUseVacuumText;
    // The physical model's last run and the controls that show it.
    PhysicalResult FPhysical;
    PhysicalInput FPhysicalIn;
    double FPhysicalVacuum = -1;
    QLabel* FModelLabel = nullptr;
    QComboBox* FModelBox = nullptr;
    QLabel* FCatalogueHead = nullptr;
    QLabel* FPhysicalHead = nullptr;
    struct TPhysicalRow {
        QString Row;           // the catalogue method's display of the row, or the row's name
        QTextEdit* Display;    // the physical model's figure
        TSpeedButtonEx* Unit;  // its unit: follows the row's button
        TSpeedButtonEx* RowUnit;
        QWidget* Label;  // the row's label, for the rows of the physical model alone
    };
    std::vector<TPhysicalRow> FPhysicalRows;
    QLabel* FPhysicalNote = nullptr;  // why the physical model has no figures
    // The inputs: each field with the figure of the settings it edits and its range.
    QGroupBox* FPhysicalGroup = nullptr;
    struct TPhysicalField {
        QLineEdit* Edit;
        double TPhysicalSettings::*Value;  // nullptr: the altitude
        double Min, Max;
        bool Empty;  // may be empty: its default (the pad's PAD_V, no altitude)
    };
    std::vector<TPhysicalField> FPhysicalFields;
    QCheckBox* FCheckValve = nullptr;
};

}  // namespace zelt
