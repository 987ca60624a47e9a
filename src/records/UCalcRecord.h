#pragma once
// The calculation input kept in a selection (.SEL) or calculation (.CAL) record file: the
// "CalcInput." keys of section History, with "." or "," as decimal separator, read through the
// record module.

#include "calc/UCalcVacuum.h"
#include "records/UJobCheckSettings.h"
#include "records/UPhysicalSettings.h"

#include <QByteArray>
#include <QString>

namespace zelt {

struct TCalcRecord {
    CalcInput Input;
    QString OperateType;          // "otSelect" or "otCalc"
    double Tube_QMax = 0;         // the flow found at the tube step
    double RequiredVacuum = 0;    // the required vacuum of the pad page (BtnZhenKongYaLi.CurNum)
    int Attitude = 0;             // mounting attitude (CbAnZhuangZiShi.ItemIndex): 0 horizontal
    double SafetyFactor = 0;      // the job's safety factor condition (CbAnquanlv.Text)
    TJobCheckSettings JobChecks;  // the load cases' and the energy check's figures
    TPhysicalSettings Physical;   // the physical model's inputs
};

// Reads a record file. Missing keys take the record format's defaults (texts empty, numbers 0);
// a number that does not read as one is an error. Empty on success, else what is wrong, in
// words a user who edits the file understands.
QString ReadCalcRecord(const QString& fileName, TCalcRecord& record);
// The same on the file's content; `name` names it in messages. Every reader of record content
// (the calculator, the fuzzing harness) comes through here.
QString ParseCalcRecord(const QByteArray& content, const QString& name, TCalcRecord& record);
// The same from a record already read.
QString CalcRecordFrom(const class TRecord& source, const QString& name, TCalcRecord& record);

// What a record key means, for messages: "the volume to evacuate" for "CalcInput.V". Empty for
// a key that is not read by the calculation.
QString CalcRecordKeyMeaning(const QString& key);

}  // namespace zelt
