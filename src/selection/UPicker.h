#pragma once
// The series and model picker of the calculation mode: the series that fit a device of the
// circuit, and their models, for pads, tubes, ejectors or vacuum units and the four valves.

#include "catalogue/UDataSet.h"
#include "selection/USelectionContext.h"

namespace zelt {

class TDMComm;
class TXMLLan;

// Device kinds, as the "…" buttons carry them.
enum TDeviceKind {
    dkPad = 1,
    dkTube = 2,
    dkEjector = 3,
    dkSupplyValve = 4,
    dkSwitchValve = 5,
    dkBreakValve = 6,
    dkThrottleValve = 7
};

// What the caller hands the picker.
struct TPickerRequest {
    int DeviceKind = dkPad;
    QString CircuitNum;
    int System_Cat = 0;
    QString EJ_Type;
    QString EJ_Valve_V2;
    QString Series;  // the device's current series
    QString Model;   // the device's current model ID
    QString R;       // the region column
};

// The series grid: Keys are SERIESID; Select is the row of the current series (the last such
// row), row 0 when none is.
TGridFill PickerSeries(TDMComm& dm, const TPickerRequest& request, const TXMLLan* lan);

// The model grid of a series: Cells the model names shown, Cells2 PAD_S or C1to2, Keys the
// IDs; Select is the row of the current model (the last such row), row 0 when none is. Rows
// keeps the statement's rows (the ejector options read them).
struct TPickerModels {
    TGridFill Fill;
    TDataSet Rows;
};
// The filters of the ejector models: flow type and standard pressure as the radio buttons say.
QString PickerFlowFilter(const TEjectorOptions& options);
QString PickerPressureFilter(const TEjectorOptions& options);
// `filters`: the ejector's type and pressure radio buttons, or none (no flow-type and pressure
// conditions, as right after a series was chosen).
TPickerModels PickerModels(TDMComm& dm, const TPickerRequest& request, const QString& series,
                           bool buffer, const TEjectorOptions* filters);
// The name a model is listed and returned by: M_Name1 for an ejector of circuit "2".
QString PickerNameColumn(const TPickerRequest& request);

}  // namespace zelt
