/*
 * Turns a selection record into a TSelectionJob, checks the job's typed condition texts against
 * the catalogue's ranges, and lays the job on a selection context. SelectionJobFromRecord reads
 * and validates the record, CheckJobConditionTexts runs CheckConditionText over the safety factor
 * and pad count, and StartJob copies the job into the context's state, conditions and input. The
 * two clearing helpers empty device choices in CalcInput: the ejector's and valves' alone, or
 * together with the pad's and tube's.
 */
#include "selection/USelectionJob.h"

#include "app/UNumberFormat.h"
#include "lang/UXMLLan.h"
#include "records/URecord.h"
#include "selection/UJobChecks.h"
#include "selection/UWizardTables.h"
#include "units/UUnitManager.h"

#include <cmath>

namespace zelt {

namespace {

// The condition fields the selection pages read: page 0's and those of the pad and tube pages.
constexpr const char* kSelectionFields[][2] = {
    {"Btnyingdashijian", "Cbyingdashijian"},
    {"BtnAnquanlv", "CbAnquanlv"},
    {"Btngongjianzhiliang", "Cbgongjianzhiliang"},
    {"BtnZhenKongPengYaLi", "CbZhenKongPengYaLi"},
    {"BtnGongYingYaLi", "CbGongYingYaLi"},
    {"Btnxipanshuliang", "Cbxipanshuliang"},
    {"BtnZhenKongYaLi", "CbZhenKongYaLi"},
    {"Btngongjianxielouliang", "Cbgongjianxielouliang"},
    {"BtnTubeLength", "CbTubeLength"},
};

}  // namespace

bool SelectionJobFromRecord(const TRecord& r, TSelectionJob& job, QString* error) {
    // Stores the reason only when the caller asked for one, and yields false so each check can
    // return it directly.
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // The checks run in this order and stop at the first failure: program name, selection mode,
    // then the circuit row.
    if (r.SoftName() != QLatin1String(kRecordSoftName))
        return fail(QStringLiteral("it is not a ZELT record: SoftName is not ZELT1"));
    if (!r.SelectMode())
        return fail(QStringLiteral("it is a calculation record (OperateType=%1), not a selection: "
                                   "zelt-calc calculates it")
                        .arg(r.Value(RecordKeyOf(&TRecordValues::OperateType))));
    const QString row = QStringLiteral("Sghuilu.Row");
    const std::optional<double> circuitRow = r.Number(row);
    // The row must be a whole number from 0 to 3: "1.5", "-1", "4" or a value that does not read
    // as a number all fail.
    if (!circuitRow || *circuitRow != int(*circuitRow) || *circuitRow < 0 || *circuitRow > 3)
        return fail(QStringLiteral("the circuit row (%1) is not 0, 1, 2 or 3: \"%2\"")
                        .arg(row, r.Value(row)));

    TCircuitChoice& c = job.Circuit;
    c.Row = int(*circuitRow);
    c.BreakUsed1 = r.Checked(QStringLiteral("Rbpohuai_shiyoug1"));
    c.BreakUsed2 = r.Checked(QStringLiteral("Rbpohuai_shiyoug2"));
    // Rbhuilu2_3 wins over Rbhuilu2_2, and a record with neither checked reads as 1; Circuit4
    // likewise falls back to 1.
    c.Circuit2 = r.Checked(QStringLiteral("Rbhuilu2_3"))   ? 3
                 : r.Checked(QStringLiteral("Rbhuilu2_2")) ? 2
                                                           : 1;
    c.Throttle1 = r.Checked(QStringLiteral("Rbjeliu_shiyoug1"));
    c.Circuit4 = r.Checked(QStringLiteral("Rbhuilu4_2")) ? 2 : 1;
    c.Throttle2 = r.Checked(QStringLiteral("Rbjeliu_shiyoug2"));
    const int attitude = r.Integer(RecordKeyOf(&TRecordValues::Attitude));
    job.AttitudeIndex = attitude == 1 ? 1 : 0;

    for (const auto& [button, box] : kSelectionFields) {
        const QString b = QLatin1String(button);
        const QString curNum = b + QStringLiteral(".CurNum");
        // An empty CurNum is accepted and read through Float; only a text that is there but does
        // not parse is refused.
        if (!r.Value(curNum).trimmed().isEmpty() && !r.Number(curNum))
            return fail(QStringLiteral("%1 is not a number: \"%2\"").arg(curNum, r.Value(curNum)));
        TFieldValue& v = job.Conditions[b];
        v.CurNum = r.Float(curNum);
        v.ItemIndex = r.Integer(b + QStringLiteral(".ItemIndex"));
        v.Text = RecordTextInLocale(r.Value(QLatin1String(box) + QStringLiteral(".Text")));
    }

    job.Buffer = r.Checked(QStringLiteral("Rbhuangchong_yes"));
    job.AutoSelect = r.Checked(QStringLiteral("Rbzidong"));
    job.Ejector.StandardFlow = r.Checked(QStringLiteral("RbBiaoZhun"));
    // -1 stands for no pressure button; if several are checked, the loop keeps the last of them.
    job.Ejector.Pressure = -1;
    const char* pressures[] = {"RbGyyldot35", "RbGyyldot4", "RbGyyldot45", "RbGyyldot5"};
    for (int i = 0; i < 4; ++i)
        if (r.Checked(QLatin1String(pressures[i]))) job.Ejector.Pressure = i;

    const TRecordValues values = ReadRecordValues(r);
    job.Input = values.Input;
    job.Tube_QMax = values.Tube_QMax;
    job.SupplyValveRequirement = values.SupplyValveRequirement;
    job.BreakValveRequirement = values.BreakValveRequirement;
    job.ThrottleValveRequirement = values.ThrottleValveRequirement;
    job.JobChecks = values.JobChecks;
    job.Physical = values.Physical;
    return true;
}

TConditionTextCheck CheckConditionText(const QString& text, const TConditionTextField& field,
                                       const TUnitManager& units, const TXMLLan* lan) {
    TConditionTextCheck check;
    const QString typed = text.trimmed();
    // Composed only when a language is given; without one it stays empty.
    const QString notNumber =
        lan ? lan->ComposeMessage(QStringLiteral("MSGConvertError"), typed, QString()) : QString();
    double value = std::nan("");  // an empty text lies outside every range
    // An empty text skips parsing but still goes through CheckRange, so its message tells the
    // allowed range; Number stays true for it.
    if (!typed.isEmpty()) {
        const std::optional<double> v = ParseNumber(typed);
        const double read = v.value_or(std::nan(""));
        // NaN, infinite or unparsed text, and a fraction in a whole field, end here with Number
        // false: "2.5" as the pad count fails since 2.5 is not floor 2.
        if (!std::isfinite(read) || (field.Whole && read != std::floor(read))) {
            check.Valid = false;
            check.Number = false;
            check.Message = notNumber;
            return check;
        }
        value = read;
    }
    // The range of the unit the calculation takes the value in.
    const TSinglePop* unit = nullptr;
    if (const TSinglePara* para = units.FindParameter(field.ParaId))
        for (const TSinglePop& option : para->Options)
            if (!unit || (option.IsDefaultUnit == 1 && unit->IsDefaultUnit != 1)) unit = &option;
    TSinglePop own;
    // Without the parameter or its options, the field's own range is used, with 0 decimals for a
    // whole field and 2 otherwise.
    if (!unit) {
        own.InputMin = field.Min;
        own.InputMax = field.Max;
        own.Confine = field.Confine;
        own.Avail_DecPoint = field.Whole ? 0 : 2;
        unit = &own;
    }
    // The window's message names the unit; a plain range does without it.
    const QString unitName = lan && unit->Unit ? unit->Unit->Name : QString();
    const TRangeCheck range = CheckRange(*unit, value, unitName, lan, LocaleDecimalSeparator());
    // Validity needs both a range pass and a non-empty text, so an empty text is invalid here.
    if (range.Valid && !typed.isEmpty()) return check;
    check.Valid = false;
    // When the range gives no message, the conversion message is used instead.
    check.Message = range.Message.isEmpty() ? notNumber : range.Message;
    return check;
}

bool CheckJobConditionTexts(const TSelectionJob& job, const TUnitManager& units, QString* error) {
    for (const TConditionTextField& field : kConditionTextFields) {
        const QString text = job.Conditions[QLatin1String(field.Button)].Text;
        const TConditionTextCheck check = CheckConditionText(text, field, units, nullptr);
        if (check.Valid) continue;
        const QString key = QLatin1String(field.Box) + QStringLiteral(".Text");
        // The wording follows the check: not a number (with "whole" for a whole field), empty with
        // the range that is needed, or out of range, such as "150" for the safety factor against
        // (0~100].
        if (error)
            *error =
                !check.Number
                    ? QStringLiteral("%1 is not a %2number: \"%3\"")
                          .arg(key, field.Whole ? QStringLiteral("whole ") : QString(), text)
                : text.trimmed().isEmpty()
                    ? QStringLiteral("%1 is empty: a number in %2 is needed")
                          .arg(key, check.Message)
                    : QStringLiteral("%1 is out of range %2: \"%3\"").arg(key, check.Message, text);
        return false;
    }
    return true;
}

void StartJob(TSelectionContext& x, const TSelectionJob& job, const QString& regionColumn) {
    TSelectionState& s = x.State;
    // The state is reset first, so nothing an earlier job left in it survives; only what this job
    // brings is set.
    s = TSelectionState();
    s.RegionColumn = regionColumn;
    s.CircuitRow = job.Circuit.Row;
    s.Circuit = job.Circuit;
    s.AttitudeIndex = job.AttitudeIndex;
    s.Buffer = job.Buffer;
    s.AutoSelect = job.AutoSelect;
    s.JobChecks = job.JobChecks;
    s.Physical = job.Physical;
    s.Ejector = job.Ejector;
    s.Tube_QMax = job.Tube_QMax;
    s.SupplyValveRequirement = job.SupplyValveRequirement;
    s.BreakValveRequirement = job.BreakValveRequirement;
    s.ThrottleValveRequirement = job.ThrottleValveRequirement;
    x.Conditions = job.Conditions;
    x.Input = job.Input;
    // The circuit code is rebuilt from the circuit choice, overwriting any CircuitNum the record's
    // input carried.
    x.Input.CircuitNum = UpdateCircuitNum(job.Circuit).toStdString();
    TCircuitFilters f;
    // When the filters do not apply, System_Cat keeps the job input's value, and EJ_Type and
    // EJ_Valve_V2 stay empty from the reset.
    if (ApplyCircuitFilters(QString::fromStdString(x.Input.CircuitNum), f)) {
        x.Input.System_Cat = f.System_Cat;
        s.EJ_Type = f.EJ_Type;
        s.EJ_Valve_V2 = f.EJ_Valve_V2;
    }
}

// Fifteen fields: series, model and name for the ejector and for each of the four valves.
void ClearEjectorAndValveChoices(CalcInput& in) {
    for (std::string* field :
         {&in.EJ_Series_ID, &in.EJ_ID, &in.EJ_Name, &in.SupplyValve_Series_ID, &in.SupplyValve_ID,
          &in.SupplyValve_Name, &in.BreakValve_Series_ID, &in.BreakValve_ID, &in.BreakValve_Name,
          &in.SwitchingValve_Series_ID, &in.SwitchingValve_ID, &in.SwitchingValve_Name,
          &in.ThrottleValve_Series_ID, &in.ThrottleValve_ID, &in.ThrottleValve_Name})
        field->clear();
}

void ForgetDeviceChoices(CalcInput& in) {
    ClearEjectorAndValveChoices(in);
    for (std::string* field :
         {&in.PT_Series_ID, &in.PT_ID, &in.PT_Name, &in.Tube_Series_ID, &in.Tube_ID, &in.Tube_Name})
        field->clear();
}

}  // namespace zelt
