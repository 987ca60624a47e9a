#pragma once
// Page 5 of the working window: the result chart, the values with their units, the advice, the
// chosen devices and the input values; recalculation at a use vacuum and back.

#include "selection/UHandOff.h"
#include "selection/UJobChecks.h"

#include <QWidget>

#include <memory>

class QAbstractButton;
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

private:
    void CopyToDisplay(const QString& source, QTextEdit* display, TSpeedButtonEx* button,
                       bool enabled);
    TFrmActuatorSelection& W;
    // The use vacuum as the page last took it: a new text is an edit only when its value is new.
    QString FUseVacuumText;
};

}  // namespace zelt
