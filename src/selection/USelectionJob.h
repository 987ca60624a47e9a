#pragma once
// A selection job as a record file keeps it: the circuit, the conditions, the choices of the
// device pages and the series chosen. A run without windows starts from one.

#include "calc/UCalcVacuum.h"
#include "selection/USelectionContext.h"
#include "selection/USelectionState.h"

#include <QString>

namespace zelt {

class TRecord;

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
    double VA_Gongying_BiJiaoVaule = 0;
    double VA_Pohuai_BiJiaoVaule = 0;
    double VA_Jieliu_BiJiaoVaule = 0;
    TJobCheckSettings JobChecks;  // the figures of the load cases and the energy check
};

// Reads the selection-mode entries of a record, with the decimal separator it was written
// with. False, with what is wrong in *error (in words a user who edits the file follows), for a
// file of another program, a calculation record, or a value that is no number.
bool SelectionJobFromRecord(const TRecord& record, TSelectionJob& job, QString* error);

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
