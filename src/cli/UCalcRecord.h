#pragma once
// The calculation input kept in a selection (.SEL) or calculation (.CAL) record file: the
// "CalcInput." keys of section History, with "." or "," as decimal separator.

#include "calc/UCalcVacuum.h"

#include <QString>

namespace zelt {

struct TCalcRecord {
    CalcInput Input;
    QString OperateType;        // "otSelect" or "otCalc"
    double Tube_QMax = 0;       // the flow found at the tube step
    double RequiredVacuum = 0;  // the required vacuum of the pad page (BtnZhenKongYaLi.CurNum)
};

// Reads a record file. Missing keys take the record format's defaults (texts empty, numbers 0);
// a number that does not read as one is an error. Empty on success, else what is wrong.
QString ReadCalcRecord(const QString& fileName, TCalcRecord& record);

}  // namespace zelt
