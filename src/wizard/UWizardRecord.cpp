// The working window and its record file: the controls collected into a record when the result
// is saved, and a record applied to the controls when the history reopens it.

#include "wizard/UFrmActuatorSelection.h"

#include "app/UAppContext.h"
#include "app/UNumberFormat.h"
#include "records/URecord.h"
#include "selection/UJobChecks.h"
#include "selection/URecordHead.h"
#include "shell/USkinControls.h"
#include "shell/UUnitBinding.h"
#include "ui_UPageCircuit.h"
#include "ui_UPageEJ.h"
#include "ui_UPagePT.h"
#include "units/UUnitManager.h"
#include "wizard/UFrmModelSel.h"
#include "wizard/UPageCircuit.h"
#include "wizard/UPageEJ.h"
#include "wizard/UPagePT.h"

#include <QComboBox>

#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <cmath>

namespace zelt {

namespace {

QString Key(const char* k) {
    return QString::fromLatin1(k);
}

}  // namespace

// Builds the record in two passes: PutRecordHead writes its keys first, then each layout key of
// the form "Name.Property" is read from the control called Name. For example, "BtnAnquanlv.CurNum"
// looks up BtnAnquanlv and stores its number. The control's type decides which properties can be
// written.
TRecord TFrmActuatorSelection::CollectRecord() const {
    TRecord r;
    r.SetSeparator(LocaleDecimalSeparator());
    PutRecordHead(r, SelectMode(), State, Ctx().CalcInput);

    // Everything else is a control of the window, named by the key.
    for (const TRecordKey& k : RecordLayout()) {
        // Keys the head already wrote are skipped, so the head's values win and a key listed twice
        // in the layout is written once.
        if (k.Key.isEmpty() || r.Has(k.Key)) continue;
        // section(0, 0) takes the text before the first dot. For "SgTubeSeries.RowCount" this
        // gives the control "SgTubeSeries", and section(1) gives "RowCount".
        const QString name = k.Key.section(QLatin1Char('.'), 0, 0);
        const QString what = k.Key.section(QLatin1Char('.'), 1);
        QWidget* w = findChild<QWidget*>(name);
        // A key whose control is not in the window is left out of the record.
        if (!w) continue;
        // A speed button can give three keys, one per property; a property other than these three
        // writes nothing.
        if (auto* b = qobject_cast<TSpeedButtonEx*>(w)) {
            if (what == QLatin1String("CurNum")) r.SetFloat(k.Key, b->Value()->CurNum);
            if (what == QLatin1String("ItemIndex")) r.SetInteger(k.Key, b->Value()->ItemIndex);
            if (what == QLatin1String("Caption")) r.Set(k.Key, b->text());
        } else if (auto* rb = qobject_cast<QRadioButton*>(w)) {
            // A radio button is stored by its name alone, whatever follows the dot.
            r.SetChecked(name, rb->isChecked());
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            if (what == QLatin1String("Text")) r.Set(k.Key, box->currentText());
            if (what == QLatin1String("ItemIndex")) r.SetInteger(k.Key, box->currentIndex());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            r.Set(k.Key, edit->text());
        } else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
            // A grid key stores the row count for "RowCount" and the current row for anything
            // else. qMax turns "no selection" (-1) into row 0.
            r.SetInteger(k.Key, what == QLatin1String("RowCount") ? grid->rowCount()
                                                                  : qMax(0, grid->currentRow()));
        } else if (auto* book = qobject_cast<QStackedWidget*>(w)) {
            r.SetInteger(k.Key, book->currentIndex());
        }
    }
    // A reopened record saved again is the same file.
    if (FReadRecord) r.CarryFrom(*FReadRecord, SelectMode());
    return r;
}

// Restores a unit button and its condition combo: the number, the unit index and the text, which
// is read from the combo's key and converted to the locale. The field is then shown.
void TFrmActuatorSelection::ApplyTriple(const TRecord& r, const QString& button,
                                        const QString& box) {
    TSpeedButtonEx* b = UnitButton(button);
    QComboBox* c = ConditionBox(box);
    // Without the button or the combo, nothing is changed.
    if (!b || !c) return;
    TFieldValue& v = *b->Value();
    v.CurNum = r.Float(button + QStringLiteral(".CurNum"));
    const int item = r.Integer(button + QStringLiteral(".ItemIndex"));
    // An index outside the parameter's options, or a button without Para, keeps the current unit.
    if (v.Para && item >= 0 && item < int(v.Para->Options.size())) v.ItemIndex = item;
    v.Text = RecordTextInLocale(r.Value(box + QStringLiteral(".Text")));
    // The blocker lasts until return, so the combo changes made by ShowFieldValue emit no signals
    // to its handlers.
    const QSignalBlocker quiet(c);
    ShowFieldValue(b);
}

void TFrmActuatorSelection::ApplyRadio(const TRecord& r, const QString& name) {
    if (auto* rb = findChild<QRadioButton*>(name)) {
        // The record's radio buttons are set one by one, as the file has them.
        rb->setAutoExclusive(false);
        rb->setChecked(r.Checked(name));
        rb->setAutoExclusive(true);
    }
}

// Runs with the grid's signals blocked. The row count only grows, and never beyond 10000, so a
// saved row past the filled rows can still be selected. For example, a saved count of 5 on a 3-row
// grid gives 5 rows, and then a saved row of 4 is in range.
void TFrmActuatorSelection::ApplyGridRow(const TRecord& r, const QString& grid, bool rowCount) {
    auto* g = findChild<QTableWidget*>(grid);
    if (!g) return;
    const QSignalBlocker quiet(g);
    if (rowCount) {
        const int rows = r.Integer(grid + QStringLiteral(".RowCount"));
        if (rows >= 0 && rows <= 10000 && rows > g->rowCount()) g->setRowCount(rows);
    }
    const int row = r.Integer(grid + QStringLiteral(".Row"));
    if (row >= 0 && row < g->rowCount()) g->setCurrentCell(row, 0);
}

// The order matters because later steps rely on earlier ones: mode layout, state, circuit,
// conditions, then the controls of the mode's branch. The calculation input is replaced last, then
// the units. FReadRecord is kept so that CollectRecord can carry its values into the next save.
void TFrmActuatorSelection::LoadRecord(const TRecord& r) {
    State.LoadingRecord = true;
    FReadRecord = r;
    CalcInput& in = Ctx().CalcInput;
    // 1. The mode is the record's.
    Ctx().OperateType = r.SelectMode() ? otSelect : otCalc;
    ApplyModeLayout();
    // 2. The ejector filters and the requirements of the valve step.
    const TRecordValues values = ReadRecordValues(r);
    State.EJ_Type = values.EJ_Type;
    State.EJ_Valve_V2 = values.EJ_Valve_V2;
    State.Tube_QMax = values.Tube_QMax;
    State.SupplyValveRequirement = values.SupplyValveRequirement;
    State.BreakValveRequirement = values.BreakValveRequirement;
    State.ThrottleValveRequirement = values.ThrottleValveRequirement;
    // 3. The circuit: the row with its effects, then the radio buttons.
    const int row = qBound(0, r.Integer(QStringLiteral("Sghuilu.Row")), 3);
    // The cell is set with signals blocked and SghuiluSelectCell is called directly, so the
    // circuit's effects run exactly once whether or not the row changed.
    if (row != Circuit->ui->Sghuilu->currentRow()) {
        const QSignalBlocker quiet(Circuit->ui->Sghuilu);
        Circuit->ui->Sghuilu->setCurrentCell(row, 0);
    }
    Circuit->SghuiluSelectCell(row);
    for (const char* rb :
         {"Rbpohuai_shiyoug1", "Rbpohuai_bushiyoug1", "Rbpohuai_shiyoug2", "Rbpohuai_bushiyoug2",
          "Rbhuilu2_1", "Rbhuilu2_2", "Rbhuilu2_3", "Rbjeliu_shiyoug1", "Rbjeliu_bushiyoug1",
          "Rbhuilu4_1", "Rbhuilu4_2", "Rbjeliu_shiyoug2", "Rbjeliu_bushiyoug2"})
        ApplyRadio(r, Key(rb));
    // The click handler runs once, after all thirteen buttons hold the record's states.
    Circuit->CircuitRadioClick();
    // 4. The conditions of the circuit page, the attitude between them as the file has it.
    ApplyTriple(r, QStringLiteral("Btnyingdashijian"), QStringLiteral("Cbyingdashijian"));
    {
        const int attitude = r.Integer(RecordKeyOf(&TRecordValues::Attitude));
        QComboBox* box = Circuit->ui->CbAnZhuangZiShi;
        // A stored attitude outside the combo's items leaves the combo as it is, and State takes
        // whatever the combo shows, at least 0.
        if (attitude >= 0 && attitude < box->count()) box->setCurrentIndex(attitude);
        State.AttitudeIndex = qMax(0, box->currentIndex());
    }
    ApplyTriple(r, QStringLiteral("BtnAnquanlv"), QStringLiteral("CbAnquanlv"));
    ApplyTriple(r, QStringLiteral("Btngongjianzhiliang"), QStringLiteral("Cbgongjianzhiliang"));
    ApplyTriple(r, QStringLiteral("BtnZhenKongPengYaLi"), QStringLiteral("CbZhenKongPengYaLi"));
    ApplyTriple(r, QStringLiteral("BtnGongYingYaLi"), QStringLiteral("CbGongYingYaLi"));
    if (!SelectMode()) {
        // 5. The devices by name and the device area's quantities.
        for (const char* e : {"EdtPTsel", "EdtTubesel", "EdtEJsel", "EdtGongyingVAsel",
                              "EdtPohuaiVAsel", "EdtQiehuanVAsel", "EdtjieliuVAsel"})
            if (auto* edit = findChild<QLineEdit*>(Key(e)))
                edit->setText(r.Value(Key(e) + QStringLiteral(".Text")));
        ApplyTriple(r, QStringLiteral("btnPTCount"), QStringLiteral("cbPTCount"));
        ApplyTriple(r, QStringLiteral("btngongjianxielouliang_calc"),
                    QStringLiteral("Cbgongjianxielouliang_calc"));
        // The volume option is taken only when the record checks it and not the length option. Its
        // handler runs so the volume fields apply before their values are set.
        if (r.Checked(QStringLiteral("rbTubeRongji_calc")) &&
            !r.Checked(QStringLiteral("RbTubeLen_calc"))) {
            Circuit->ui->rbTubeRongji_calc->setChecked(true);
            Circuit->rbTubeRongji_calcClick();
        }
        ApplyTriple(r, QStringLiteral("btnTubeLength_calc"), QStringLiteral("CbTubeLength_calc"));
        ApplyTriple(r, QStringLiteral("btnTubeRongji_calc"), QStringLiteral("CbTubeRongji_calc"));
        ApplyTriple(r, QStringLiteral("btnTubeYinSu_calc"), QStringLiteral("CbTubeYinSu_calc"));
        ApplyTriple(r, QStringLiteral("btnEJCount"), QStringLiteral("cbEJCount"));
        ApplyTriple(r, QStringLiteral("btnjieliuVAKaidu"), QStringLiteral("cbjieliuVAKaidu"));
        // The picker's standard supply pressure is the record's, so the calculation is the one
        // that was saved.
        if (TFrmModelSel* picker = TFrmModelSel::Instance()) {
            const double pressure = r.Float(RecordKeyOf(&CalcInput::StandardSupplyPressure));
            // The saved pressure is compared with each of the four standard pressures within 1e-9.
            // A match enables and selects that pressure in the picker, and no match leaves the
            // picker's options unchanged.
            for (int i = 0; i < 4; ++i)
                if (std::fabs(kStandardPressures[i] - pressure) < 1e-9) {
                    TEjectorOptions o = picker->Options();
                    o.PressureEnabled[i] = true;
                    o.Pressure = i;
                    picker->SetOptions(o);
                }
        }
    } else {
        // 6. The device pages.
        ApplyTriple(r, QStringLiteral("Btnxipanshuliang"), QStringLiteral("Cbxipanshuliang"));
        for (const char* rb : {"Rbhuangchong_yes", "Rbhuangchong_no", "Rbzidong", "Rbzhiding"})
            ApplyRadio(r, Key(rb));
        // The series, ID and name go into the input before ChoiceClick, so the page picks the
        // saved device.
        in.PT_Series_ID = r.Value(RecordKeyOf(&CalcInput::PT_Series_ID)).toStdString();
        in.PT_ID = r.Value(RecordKeyOf(&CalcInput::PT_ID)).toStdString();
        in.PT_Name = r.Value(RecordKeyOf(&CalcInput::PT_Name)).toStdString();
        PT->ChoiceClick();
        ApplyTriple(r, QStringLiteral("BtnZhenKongYaLi"), QStringLiteral("CbZhenKongYaLi"));
        ApplyGridRow(r, QStringLiteral("SgPTSeries"), false);
        ApplyGridRow(r, QStringLiteral("SgPThinban"), false);
        ApplyTriple(r, QStringLiteral("Btngongjianxielouliang"),
                    QStringLiteral("Cbgongjianxielouliang"));
        ApplyGridRow(r, QStringLiteral("SgTubeSeries"), true);
        ApplyTriple(r, QStringLiteral("BtnTubeLength"), QStringLiteral("CbTubeLength"));
        ApplyGridRow(r, QStringLiteral("SgEJSeries"), true);
        for (const char* rb : {"RbGyyldot35", "RbGyyldot4", "RbGyyldot45", "RbGyyldot5",
                               "RbBiaoZhun", "RbDaLiuLiang"})
            ApplyRadio(r, Key(rb));
        // Runs after all six ejector buttons are set, so the options are read from the record's
        // states.
        EJ->ReadOptions();
        for (const char* g : {"SGGongyingfa", "SGPohuaifa", "SGQieHuanfa", "SGJieliufa"})
            ApplyGridRow(r, Key(g), true);
    }
    // 7. The calculation input.
    in = values.Input;
    State.JobChecks = values.JobChecks;
    State.Physical = values.Physical;
    // 8. The units of the buttons with more than one.
    for (const QString& name : RecordUnitButtons()) {
        TSpeedButtonEx* b = UnitButton(name);
        // Only buttons with at least two units are restored, and an index outside their options is
        // passed by.
        if (!b || !b->Value()->Para || b->Value()->Para->Options.size() < 2) continue;
        const int item = r.Integer(name + QStringLiteral(".ItemIndex"));
        if (item < 0 || item >= int(b->Value()->Para->Options.size())) continue;
        if (b->Value()->ItemIndex != item) {
            b->Value()->ItemIndex = item;
            // The text is rebuilt in the new unit only when there is no ValueBox to hold it.
            if (!b->ValueBox) b->Value()->Text = b->Value()->ShownText(LocaleDecimalSeparator());
        }
        const QSignalBlocker quiet(b->ValueBox);
        ShowFieldValue(b);
    }
}

}  // namespace zelt
