#pragma once
// The series and model picker of the calculation mode: a skinned dialog listing the series that
// fit a device of the circuit and the models of the series chosen. One lives for the whole run
// and keeps its radio buttons from one showing to the next, so the standard supply pressure
// last chosen stays in force for the calculations. It is made at start-up as an empty frame; its
// controls are built when it is first shown or asked for its options.

#include "selection/UPicker.h"
#include "shell/UFrmShell.h"

#include <memory>

class QTableWidget;

namespace Ui {
class TFrmModelSel;
}

namespace zelt {

class TFrmModelSel : public TFrmShell {
    Q_OBJECT

public:
    explicit TFrmModelSel(QWidget* parent = nullptr);
    ~TFrmModelSel() override;

    // The one of the program run (made at start-up), or nullptr.
    static TFrmModelSel* Instance();
    static void SetInstance(TFrmModelSel* picker);

    // Inputs, set by the caller before showing.
    TPickerRequest Request;
    bool LoadingRecord = false;  // the working window is applying a record

    // Outputs.
    bool Accepted = false;
    QString SeriesId, ModelId, ModelName;

    // The radio buttons' state: buffer, ejector type and standard supply pressure.
    bool Buffer() const;
    TEjectorOptions Options() const;
    void SetOptions(const TEjectorOptions& options);
    double StandardSupplyPressure() const;

    // Runs the dialog (through the modal seam); true when a model was accepted.
    bool Pick();

    // Set once the controls are built (by Pick, or by FormShow).
    QTableWidget* sgSeries = nullptr;
    QTableWidget* sgModelNo = nullptr;

    void FormShow();
    void SeriesSelectCell(int row);
    void FillModels();
    void EjectorRadioClick();
    void btnOkClick();
    void btnCancelClick();

private:
    // The controls, built on first use.
    Ui::TFrmModelSel& Controls() const;
    void BuildControls();
    void UpdateEjectorOptions();
    std::unique_ptr<Ui::TFrmModelSel> ui;
    TGridFill FSeries;
    TPickerModels FModels;
    QString FCurrentSeries;
    bool FFilters = false;  // the ejector models are filtered by type and pressure
};

}  // namespace zelt
