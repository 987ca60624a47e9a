#pragma once
// A selection job as a record file keeps it: the circuit, the conditions, the choices of the
// device pages and the series chosen. A run without windows starts from one.

#include "calc/UCalcVacuum.h"
#include "selection/USelectionContext.h"
#include "selection/USelectionState.h"

#include <QString>

namespace zelt {

class TRecord;
class TUnitManager;
class TXMLLan;

struct TSelectionJob {
    TCircuitChoice Circuit;   // the circuit page's grid row and option buttons
    int AttitudeIndex = 0;    // CbAnZhuangZiShi
    TConditions Conditions;   // CurNum, unit and text of every condition field the record has
    bool Buffer = true;       // Rbhuangchong_yes
    bool AutoSelect = true;   // Rbzidong
    TEjectorOptions Ejector;  // the type and pressure buttons as the record checked them
    CalcInput Input;          // the record's calculation input: the series it names
    // The figures of the pages as the record left them (a run recomputes those it visits).
    double Tube_QMax = 0;
    double SupplyValveRequirement = 0;
    double BreakValveRequirement = 0;
    double ThrottleValveRequirement = 0;
    TJobCheckSettings JobChecks;  // the figures of the load cases and the energy check
    TPhysicalSettings Physical;   // the physical model's inputs
};

// Reads the selection-mode entries of a record, with the decimal separator it was written
// with. False, with what is wrong in *error (in words a user who edits the file follows), for a
// file of another program, a calculation record, or a value that is no number.
bool SelectionJobFromRecord(const TRecord& record, TSelectionJob& job, QString* error);

// The condition texts the selection reads as they stand rather than through their unit
// button's CurNum: the safety factor and the pad page's pad count (a whole number).
// Min, Max and Confine are the range of the program's own catalogue, used where a catalogue
// has no such parameter.
struct TConditionTextField {
    const char* Button;
    const char* Box;
    int ParaId;
    bool Whole;
    double Min;
    double Max;
    int Confine;  // as ParaInfo.Confine: 2 (Min, Max], 3 [Min, Max]
};
inline constexpr TConditionTextField kConditionTextFields[] = {
    {"BtnAnquanlv", "CbAnquanlv", 1000, false, 0, 100, 2},
    {"Btnxipanshuliang", "Cbxipanshuliang", 105, true, 1, 100, 3},
};

// Whether such a text is a number the parameter's range allows (in its default unit; any
// number when the catalogue has no such parameter). Message: for a text that is no number the
// text with "MSGConvertError", else the range message ("MSG0017" … "MSG0014"); without a
// language the plain range, "(0~100]".
struct TConditionTextCheck {
    bool Valid = true;
    bool Number = true;  // the text reads as a number (a whole one where one is asked)
    QString Message;
};
TConditionTextCheck CheckConditionText(const QString& text, const TConditionTextField& field,
                                       const TUnitManager& units, const TXMLLan* lan);

// The job's condition texts checked as above. False, with what is wrong in *error (naming the
// record key, as SelectionJobFromRecord does), for the first that cannot be used.
bool CheckJobConditionTexts(const TSelectionJob& job, const TUnitManager& units, QString* error);

// Puts the job on a context as the circuit page's Next finds it: the state and conditions, the
// calculation input, the region, and the circuit's code, system kind and ejector filters.
void StartJob(TSelectionContext& x, const TSelectionJob& job, const QString& regionColumn);

// Empties the ejector's and the four valves' series, model and name: the choices a change of
// the circuit forgets.
void ClearEjectorAndValveChoices(CalcInput& input);
// Empties the series and model choices of every device, so that each page starts from nothing
// (a run that walks every choice must not fall back on a series it did not list).
void ForgetDeviceChoices(CalcInput& input);

}  // namespace zelt
