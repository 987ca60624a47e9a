#pragma once
// The working window: the selection wizard (equipment selection) or the device form of the
// characteristic calculation, on six pages in a fixed order, with a step indicator above them.
// The window shows and edits the selection state and condition values of src/selection; the
// rules that decide live there.

#include "records/URecord.h"
#include "selection/UHandOff.h"
#include "selection/USelectionContext.h"
#include "selection/USelectionState.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QStackedWidget;

namespace zelt {

class TPageCircuit;
class TPagePT;
class TPageTube;
class TPageEJ;
class TPageVa;
class TPageResult;
class TSpeedButtonEx;
class TStepIndicator;
struct TAppContext;

class TFrmActuatorSelection : public QWidget {
    Q_OBJECT

public:
    // `buildProgress`, when given, hears how far the window has built itself (percent): the
    // window builds in its constructor, before anyone could connect to a signal of it.
    explicit TFrmActuatorSelection(QWidget* parent = nullptr,
                                   std::function<void(int)> buildProgress = {});
    ~TFrmActuatorSelection() override;

    // The window in force (the one the main window hosts), or nullptr.
    static TFrmActuatorSelection* Current();

    bool SelectMode() const;

    // Shows a page: resets the indicator, highlights the page's step, sets the title and the
    // help topic (the result page's topic is set when the result is shown).
    void ShowPage(int page);
    int CurrentPage() const;
    QWidget* Page(int page) const;
    // Shows the step indicator layout of a circuit row.
    void ShowStepLayout(int layout);
    // The button Return presses on a page: Next, on the result page the recalculation while
    // one waits, else Save.
    QAbstractButton* DefaultButton(int page) const;
    // Closes the window and brings the main window's start page back; a result not saved yet is
    // only given up when the user says so.
    void CancelClick();
    // A result of this window that no record holds yet (shown or recalculated since the last save
    // or since the record it was opened from).
    bool HasUnsavedResult() const;
    void MarkResultSaved();
    // Asks whether the unsaved result may go; true when there is none or the user agrees.
    bool ConfirmDiscardResult();

    // The condition fields' values and the window state.
    TSelectionState State;
    TConditions Conditions;
    // The unit buttons bound to the condition values, by name.
    TSpeedButtonEx* UnitButton(const QString& name) const;
    QComboBox* ConditionBox(const QString& name) const;

    // Per condition box: the shared change and exit handlers (the exit tells a wrong value
    // when `tell`, else only rounds a good one).
    void ConditionChange(QComboBox* box);
    void ConditionExit(QComboBox* box, bool tell = true);
    // Before leaving a page forward: every enabled condition box shown on it holds a number in
    // its range. The first that does not is told, takes the focus, and the answer is false.
    bool CheckConditions(int page);

    // Circuit rules applied to the window (circuit page).
    void UpdateCircuitNum();
    void ApplyCircuitFilters();
    void ClearDeviceChoices();
    void UpdateCircuitPicture();
    void SetNavigationHints();
    // The mode layout: rows, panels and buttons of selection or calculation mode.
    void ApplyModeLayout();
    // Remembered unit choices (Unit.ini), only while units are free.
    bool LoadUnitChoices();
    // The unit manager reloaded its parameters (the settings dialog changed values).
    void ParametersReloaded();
    void SaveUnitChoices();

    // The selection rules' view of this window: its state and values, the shared calculation
    // input and results, the catalogue and the language.
    TSelectionContext Selection();
    // The safety factor and the pad count as the selection reads them: when one is no number
    // in its range, its message is shown, the focus goes to the box when its page is shown,
    // and the answer is false. `page`, when given, is shown before the message.
    bool ConditionTextsValid(int page = -1);
    // The end of a selection or calculation: the input, the calculation and the result page.
    void ShowResult();
    // The circuit page's Next in calculation mode: every device named, then the calculation.
    void CalculateClick();
    // After a full calculation: its trace to the trace window, which comes up when the Debug
    // setting is on and the run went through.
    void CalculationTrace(const TCalcResult& r);
    // A "…" button of the device area: the picker for that device kind.
    void PickDevice(int kind);

    // The window as a record file keeps it, and a record put back on the window (the mode, the
    // circuit, the conditions, the pages and the calculation input; nothing is calculated).
    TRecord CollectRecord() const;
    void LoadRecord(const TRecord& record);

    QStackedWidget* Notebook1 = nullptr;  // the six pages
    TStepIndicator* Nbsetup = nullptr;
    QLabel* LblTitle = nullptr;
    TPageCircuit* Circuit = nullptr;
    TPagePT* PT = nullptr;
    TPageTube* Tube = nullptr;
    TPageEJ* EJ = nullptr;
    TPageVa* Va = nullptr;
    TPageResult* Result = nullptr;

    // The texts of this window's element of the language file.
    QString Text(const QString& key) const;

    void FormClose();

signals:
    // A control the pointer rests on whose hint the window's owner shows.
    void HintRequested(QWidget* control);
    // A long step (the first calculation) starts or ends.
    void BusyChanged(bool busy);
    // The result was taken over into the characteristic calculation: the title names it now.
    void SwitchedToCalculation();
    // Cancel closed the window: its owner brings its start page back.
    void Closed();

protected:
    void FormCreate();
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyTriple(const TRecord& r, const QString& button, const QString& box);
    void ApplyRadio(const TRecord& r, const QString& name);
    void ApplyGridRow(const TRecord& r, const QString& grid, bool rowCount);
    void BindUnitFields();
    void Progress(int value);
    void WireConditionBoxes();
    void AssignPageMnemonics();
    // A page shown while the keyboard works in this window: its first control takes the focus.
    void FocusPage(int page);

    std::function<void(int)> FBuildProgress;
    bool FClosed = false;
    bool FUnitsOfSelectMode = true;      // the Unit.ini section this window's units belong to
    std::optional<TRecord> FReadRecord;  // the record the window was loaded from, if any
};

}  // namespace zelt
