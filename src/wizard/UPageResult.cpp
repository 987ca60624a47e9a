#include "wizard/UPageResult.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UFileWrite.h"
#include "app/UHelpTopics.h"
#include "app/UNumberFormat.h"
#include "lang/ULanguageMessages.h"
#include "lang/UXMLLan.h"
#include "records/URecord.h"
#include "records/URecordFile.h"
#include "report/UFrmPrint.h"
#include "results/UFrmLoadCases.h"
#include "results/UFrmResultNote.h"
#include "results/UResultChart.h"
#include "shell/UApplyTexts.h"
#include "shell/UFrmHelp.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"
#include "shell/UUnitBinding.h"
#include "ui_UPageCircuit.h"
#include "ui_UPagePT.h"
#include "ui_UPageResult.h"
#include "units/UUnitManager.h"
#include "wizard/UFrmActuatorSelection.h"
#include "wizard/UFrmModelSel.h"
#include "wizard/UPageCircuit.h"
#include "wizard/UPageEJ.h"
#include "wizard/UPagePT.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace zelt {

namespace {

// The designed width of the model column's edits.
constexpr int kModelWidth = 90;

constexpr int kUseVacuumPara = 118;

QString Message(const QString& key) {
    const TXMLLan* lan = CurrentLan();
    return lan ? lan->GetMessageText(key) : QString();
}

}  // namespace

TPageResult::TPageResult(TFrmActuatorSelection& window, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::PageResult>()), W(window) {
    ui->setupUi(this);
    UseSkinnedButtons(this);
    ui->pageLayout->setColumnStretch(0, 9);
    ui->pageLayout->setColumnStretch(1, 6);
    ui->pageLayout->setColumnStretch(2, 6);
    // A label keeps a gap before its field in every language, however long its text.
    for (QGridLayout* grid : {ui->resultLayout, ui->inputLayout, ui->deviceLayout})
        for (int row = 0; row < grid->rowCount(); ++row)
            if (QLayoutItem* item = grid->itemAtPosition(row, 0))
                if (auto* label = qobject_cast<QLabel*>(item->widget()))
                    label->setContentsMargins(0, 0, 4, 0);
    ui->Chart->SetChart(&Ctx().CalcChart);
    ui->Chart->setFocusPolicy(
        Qt::NoFocus);  // nothing to do with keys: Tab starts at the use vacuum
    ui->BtnqichuResult->setChecked(true);
    ui->Btnzaijisuan->setEnabled(false);
    connect(ui->CBzhenkongyl_out, &QComboBox::currentTextChanged, this,
            &TPageResult::CBzhenkongyl_outChange);
    connect(ui->Btnzaijisuan, &QAbstractButton::clicked, this, &TPageResult::BtnzaijisuanClick);
    connect(ui->BtnqichuResult, &QAbstractButton::clicked, this, &TPageResult::BtnqichuResultClick);
    connect(ui->SkbCacl_Result, &QAbstractButton::clicked, this, &TPageResult::SkbCacl_ResultClick);
    connect(ui->SkbCancel_Result, &QAbstractButton::clicked, &W,
            &TFrmActuatorSelection::CancelClick);
    connect(ui->SkbSave_Result, &QAbstractButton::clicked, this, &TPageResult::SkbSave_ResultClick);
    connect(ui->SkbPrint_Result, &QAbstractButton::clicked, this,
            &TPageResult::SkbPrint_ResultClick);
    connect(ui->BtnCaclResultNote, &QAbstractButton::clicked, this,
            &TPageResult::BtnCaclResultNoteClick);
    connect(ui->BtnLoadCases, &QAbstractButton::clicked, this, &TPageResult::BtnLoadCasesClick);
}

TPageResult::~TPageResult() = default;

void TPageResult::BindFields() {
    TBaseClass* base = Ctx().BaseClass.get();
    if (!base || !base->UnitManager) return;
    TUnitManager& m = *base->UnitManager;
    const struct {
        QTextEdit* edit;
        TSpeedButtonEx* button;
        int para;
    } outputs[] = {
        {ui->Edtyingdashijian_in, ui->Btnyingdashijian_in, 100},
        {ui->EdtGongYingYaLi_in, ui->BtnGongYingYaLi_in, 111},
        {ui->EdtZhenKongPengYaLi_in, ui->BtnZhenKongPengYaLi_in, 112},
        {ui->Edtgongjianzhiliang_in, ui->Btngongjianzhiliang_in, 113},
        {ui->Edtgongjianxielouliang_in, ui->Btngongjianxielouliang_in, 102},
        {ui->EdtTubeLength_in, ui->BtnTubeLength_in, 106},
        {ui->EdtTubeRongji_in, ui->BtnTubeRongji_in, 107},
        {ui->EdtTubeYinSu_in, ui->BtnTubeYinSu_in, 108},
        {ui->EdtZhenKongYaLi_in, ui->BtnZhenKongYaLi_in, 101},
        {ui->EdtjieliuVAKaidu_in, ui->BtnjieliuVAKaidu_in, 110},
        {ui->Edtzuidazhenkongyali_out, ui->Btnzuidazhenkongyali_out, 114},
        {ui->Edtxizhuoyingdashijian_out, ui->Btnxizhuoyingdashijian_out, 115},
        {ui->Edtanquanlv_out, ui->Btnanquanlv_out, 1000},
        {ui->Edtpohuaiyingdashijian_out, ui->Btnpohuaiyingdashijian_out, 116},
        {ui->Edtkongqixiaofeiliang_out, ui->Btnkongqixiaofeiliang_out, 117},
        {ui->EdtBiaoZhunYaLI_out, ui->BtnBiaoZhunYaLI_out, 121},
        {ui->Edtbiyaozhenkongbengliuliang_out, ui->Btnbiyaozhenkongbengliuliang_out, 123},
    };
    for (const auto& o : outputs) {
        BindOutputField(m, o.para, o.edit, o.button);
        o.edit->clear();
        connect(o.button, &QAbstractButton::clicked, this, [b = o.button] { NextUnit(b); });
    }
}

void TPageResult::ApplyModeLayout(bool select) {
    for (QWidget* w :
         {static_cast<QWidget*>(ui->Lblyingdashijian_in),
          static_cast<QWidget*>(ui->Edtyingdashijian_in),
          static_cast<QWidget*>(ui->Btnyingdashijian_in),
          static_cast<QWidget*>(ui->LblAnZhuangZiShi_in),
          static_cast<QWidget*>(ui->EdtAnZhuangZiShi_in), static_cast<QWidget*>(ui->LblAnquanlv_in),
          static_cast<QWidget*>(ui->EdtAnquanlv_in), static_cast<QWidget*>(ui->LblZhenKongYaLi_in),
          static_cast<QWidget*>(ui->EdtZhenKongYaLi_in),
          static_cast<QWidget*>(ui->BtnZhenKongYaLi_in), static_cast<QWidget*>(ui->LblXuanding_in),
          static_cast<QWidget*>(ui->EdtXuanding_in)})
        w->setVisible(select);
    for (QWidget* w :
         {static_cast<QWidget*>(ui->LblTubeRongji_in), static_cast<QWidget*>(ui->EdtTubeRongji_in),
          static_cast<QWidget*>(ui->BtnTubeRongji_in), static_cast<QWidget*>(ui->LblTubeYinSu_in),
          static_cast<QWidget*>(ui->EdtTubeYinSu_in), static_cast<QWidget*>(ui->BtnTubeYinSu_in),
          static_cast<QWidget*>(ui->LbljieliuVAKaidu_in),
          static_cast<QWidget*>(ui->EdtjieliuVAKaidu_in),
          static_cast<QWidget*>(ui->BtnjieliuVAKaidu_in)})
        w->setVisible(!select);
    ui->SkbCacl_Result->setVisible(select);
}

void TPageResult::ShowCalcOutput(bool first) {
    const CalcOutput& out = Ctx().CalcOutput;
    const int cat = Ctx().CalcInput.System_Cat;
    SetValue(ui->Btnzuidazhenkongyali_out, 0.0 - out.MaxVacuum);
    SetValue(ui->Btnxizhuoyingdashijian_out, out.ResponseTime);
    SetValue(ui->Btnanquanlv_out, out.SafetyFactor);
    // A break time of −1 means the circuit releases no vacuum: nothing to show.
    const bool breaks = out.BreakTime != -1;
    if (breaks)
        SetValue(ui->Btnpohuaiyingdashijian_out, out.BreakTime);
    else
        ui->Edtpohuaiyingdashijian_out->clear();
    ui->Btnpohuaiyingdashijian_out->setEnabled(breaks);
    TSelectionContext x = W.Selection();
    SetValue(ui->BtnBiaoZhunYaLI_out, EjectorStandardPressure(x));
    SetValue(ui->Btnkongqixiaofeiliang_out, out.AirConsumption);
    SetValue(ui->Btnbiyaozhenkongbengliuliang_out, out.RequiredPumpFlow);
    // The use vacuum lies between −0.99 · Pmax and 0.
    if (TBaseClass* base = Ctx().BaseClass.get(); base && base->UnitManager)
        if (TSinglePara* para = base->UnitManager->MutableParameter(kUseVacuumPara))
            TUnitManager::SetParameterRange(*para, true, true, 0,
                                            -CalcUseVacuumLimit(out.MaxVacuum));
    const bool ejector = cat == 1 || cat == 2;
    for (QWidget* w : {static_cast<QWidget*>(ui->LblBiaoZhunYaLI_out),
                       static_cast<QWidget*>(ui->EdtBiaoZhunYaLI_out),
                       static_cast<QWidget*>(ui->BtnBiaoZhunYaLI_out),
                       static_cast<QWidget*>(ui->Lblkongqixiaofeiliang_out),
                       static_cast<QWidget*>(ui->Edtkongqixiaofeiliang_out),
                       static_cast<QWidget*>(ui->Btnkongqixiaofeiliang_out)})
        w->setVisible(ejector);
    for (QWidget* w : {static_cast<QWidget*>(ui->Lblbiyaozhenkongbengliuliang_out),
                       static_cast<QWidget*>(ui->Edtbiyaozhenkongbengliuliang_out),
                       static_cast<QWidget*>(ui->Btnbiyaozhenkongbengliuliang_out)})
        w->setVisible(!ejector);
    if (first) {
        const QSignalBlocker quiet(ui->CBzhenkongyl_out);
        ui->CBzhenkongyl_out->setEditText(QString());
        FUseVacuumText.clear();
        ui->Btnzaijisuan->setEnabled(false);
    }
    ui->Chart->Refresh();
    ShowResultMessages();
}

void TPageResult::ShowResultMessages() {
    QTextEdit* box = ui->EdtCaclResultMsg;
    const bool select = W.SelectMode();
    const bool visible = !select || !ui->BtnqichuResult->isChecked();
    box->setVisible(visible);
    const int cat = Ctx().CalcInput.System_Cat;
    ui->LblCircuitNote->setVisible(cat == 1 || cat == 3);
    if (!visible) return;
    box->clear();
    const double SF = ParseNumber(ui->Edtanquanlv_out->toPlainText()).value_or(0.0);
    TSelectionContext x = W.Selection();
    QStringList lines;
    for (const CalcAdvice& a : ResultAdvice(x, select, W.State.AttitudeIndex, SF)) {
        const QString text = Message(QString::fromStdString(a.Key));
        lines << (a.HasNumber ? FormatMessageNumber(text, a.Number) : text);
    }
    box->setPlainText(lines.join(QLatin1Char('\n')));
    if (lines.isEmpty()) box->hide();
}

void TPageResult::EnableSaveAndPrint(bool on) {
    ui->SkbPrint_Result->setEnabled(on);
    ui->SkbSave_Result->setEnabled(on);
    ui->BtnLoadCases->setEnabled(on);  // the checks work on a result
    ui->SkbPrint_Result->update();
    ui->SkbSave_Result->update();
}

void TPageResult::SetOutputHints(bool first) {
    const char* suffix = first ? ".Hint" : "2.Hint";
    for (QWidget* w : {static_cast<QWidget*>(ui->Lblxizhuoyingdashijian_out),
                       static_cast<QWidget*>(ui->Lblanquanlv_out),
                       static_cast<QWidget*>(ui->Lblpohuaiyingdashijian_out)})
        SetHint(w, W.Text(w->objectName() + QLatin1String(suffix)));
}

void TPageResult::ShowSelectionList(const TSelectionList& list) {
    QLineEdit* models[] = {ui->EdtSelectPT,         ui->EdtSelectTube,      ui->EdtSelectET,
                           ui->EdtSelectVAGongYing, ui->EdtSelectVAQieHuan, ui->EdtSelectVAJieLiu,
                           ui->EdtSelectVAPoHuai};
    QLineEdit* counts[] = {ui->EdtSelectPTCount,        ui->EdtSelectTubeCount,
                           ui->EdtSelectETCount,        ui->EdtSelectVAGongYingCount,
                           ui->EdtSelectVAQieHuanCount, ui->EdtSelectVAJieLiuCount,
                           ui->EdtSelectVAPoHuaiCount};
    int widest = 0;
    for (int i = 0; i < 7; ++i) {
        models[i]->setText(list.Model[std::size_t(i)]);
        models[i]->setCursorPosition(0);
        counts[i]->setText(list.Count[std::size_t(i)]);
        widest = std::max(widest, models[i]->fontMetrics().horizontalAdvance(models[i]->text()));
    }
    // The model column as wide as its longest name, never narrower than designed. What an
    // edit adds to its text (frame, margins) is what its size hint adds to its 17 "x".
    const int frame = models[0]->sizeHint().width() -
                      models[0]->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 17;
    for (QLineEdit* m : models)
        m->setMinimumWidth(std::max(kModelWidth, widest + std::max(frame, 8)));
}

void TPageResult::CopyToDisplay(const QString& source, QTextEdit* display, TSpeedButtonEx* button,
                                bool enabled) {
    TSpeedButtonEx* from = W.UnitButton(source);
    auto* box = from ? from->ValueBox : nullptr;
    if (!from || !box) return;
    TFieldValue& v = *button->Value();
    v.ItemIndex = from->Value()->ItemIndex;
    v.CurNum = from->Value()->CurNum;
    v.Text = enabled ? box->currentText() : QString();
    button->setText(from->text());
    display->setPlainText(v.Text);
    button->setEnabled(enabled);
}

void TPageResult::ShowInputValues() {
    Ui::PageCircuit& h = *W.Circuit->ui;
    const bool select = W.SelectMode();
    CopyToDisplay(QStringLiteral("Btnyingdashijian"), ui->Edtyingdashijian_in,
                  ui->Btnyingdashijian_in, true);
    CopyToDisplay(QStringLiteral("BtnGongYingYaLi"), ui->EdtGongYingYaLi_in, ui->BtnGongYingYaLi_in,
                  h.CbGongYingYaLi->isEnabled());
    CopyToDisplay(QStringLiteral("BtnZhenKongPengYaLi"), ui->EdtZhenKongPengYaLi_in,
                  ui->BtnZhenKongPengYaLi_in, h.CbZhenKongPengYaLi->isEnabled());
    CopyToDisplay(QStringLiteral("Btngongjianzhiliang"), ui->Edtgongjianzhiliang_in,
                  ui->Btngongjianzhiliang_in, true);
    CopyToDisplay(QStringLiteral("BtnZhenKongYaLi"), ui->EdtZhenKongYaLi_in, ui->BtnZhenKongYaLi_in,
                  W.State.AutoSelect);
    ui->EdtAnZhuangZiShi_in->setText(h.CbAnZhuangZiShi->currentText());
    ui->EdtAnquanlv_in->setText(h.CbAnquanlv->currentText());
    const bool opening = h.cbjieliuVAKaidu->isEnabled();
    CopyToDisplay(QStringLiteral("btnjieliuVAKaidu"), ui->EdtjieliuVAKaidu_in,
                  ui->BtnjieliuVAKaidu_in, opening);
    ui->EdtjieliuVAKaidu_in->setEnabled(opening);
    const QAbstractButton* method = W.State.AutoSelect
                                        ? static_cast<QAbstractButton*>(W.PT->ui->Rbzidong)
                                        : static_cast<QAbstractButton*>(W.PT->ui->Rbzhiding);
    ui->EdtXuanding_in->setText(method->text());
    if (select) {
        CopyToDisplay(QStringLiteral("BtnTubeLength"), ui->EdtTubeLength_in, ui->BtnTubeLength_in,
                      true);
        CopyToDisplay(QStringLiteral("Btngongjianxielouliang"), ui->Edtgongjianxielouliang_in,
                      ui->Btngongjianxielouliang_in, true);
        return;
    }
    const bool byLength = W.State.TubeByLength;
    for (QWidget* w :
         {static_cast<QWidget*>(ui->LblTubeLength_in), static_cast<QWidget*>(ui->EdtTubeLength_in),
          static_cast<QWidget*>(ui->BtnTubeLength_in)})
        w->setVisible(byLength);
    for (QWidget* w :
         {static_cast<QWidget*>(ui->LblTubeRongji_in), static_cast<QWidget*>(ui->EdtTubeRongji_in),
          static_cast<QWidget*>(ui->BtnTubeRongji_in), static_cast<QWidget*>(ui->LblTubeYinSu_in),
          static_cast<QWidget*>(ui->EdtTubeYinSu_in), static_cast<QWidget*>(ui->BtnTubeYinSu_in)})
        w->setVisible(!byLength);
    CopyToDisplay(QStringLiteral("btnTubeLength_calc"), ui->EdtTubeLength_in, ui->BtnTubeLength_in,
                  true);
    CopyToDisplay(QStringLiteral("btnTubeRongji_calc"), ui->EdtTubeRongji_in, ui->BtnTubeRongji_in,
                  true);
    CopyToDisplay(QStringLiteral("btnTubeYinSu_calc"), ui->EdtTubeYinSu_in, ui->BtnTubeYinSu_in,
                  true);
    CopyToDisplay(QStringLiteral("btngongjianxielouliang_calc"), ui->Edtgongjianxielouliang_in,
                  ui->Btngongjianxielouliang_in, true);
}

bool TPageResult::ShowCalcError(const TCalcResult& r) {
    switch (r.Code) {
        case CalcCodeLeakage:
        case CalcCodeNoVacuum:
            return ShowMessageKey(QLatin1String(CalcMessageKey(r.Code)), mtWarning, mbOK) == mrOk;
        case CalcCodeRejected:
            ShowMessageKey(QStringLiteral("MSGCALC004"), mtWarning, mbOK, QString(),
                           r.Problem.isEmpty() ? QString() : QStringLiteral("\n") + r.Problem);
            return false;
        case CalcCodeMissingRow: {
            // Which table and key are missing, in the user's words: no result of zeros.
            const QString text =
                Message(QStringLiteral("MSGCALC006"))
                    .arg(QString::fromLatin1(CalcTableDescription(r.MissingRow.Table)),
                         QString::fromStdString(r.MissingRow.Key));
            ShowMessageDialog(text, Message(QStringLiteral("MSGMESSAGE")), mtWarning, 1,
                              Ctx().ButtonTexts, mbOK);
            return false;
        }
        default:
            return false;
    }
}

void TPageResult::CBzhenkongyl_outChange() {
    QComboBox* box = ui->CBzhenkongyl_out;
    const QString text = box->currentText();
    const QString before = FUseVacuumText;
    FUseVacuumText = text;
    TFieldValue& value = *ui->Btnzhenkongyl_out->Value();
    const double held = value.CurNum;
    if (!text.trimmed().isEmpty()) ReadFieldValue(box);
    // Only a new value is an edit: the same value written anew ("-60" shown as "-60.0" when the
    // box is left, another unit) keeps the result and what may be done with it.
    if (before.trimmed().isEmpty() == text.trimmed().isEmpty() && !text.trimmed().isEmpty() &&
        value.CurNum == held)
        return;
    for (QTextEdit* e :
         {ui->Edtzuidazhenkongyali_out, ui->Edtxizhuoyingdashijian_out, ui->Edtanquanlv_out,
          ui->Edtpohuaiyingdashijian_out, ui->EdtBiaoZhunYaLI_out, ui->Edtkongqixiaofeiliang_out,
          ui->Edtbiyaozhenkongbengliuliang_out})
        e->clear();
    ui->Btnzaijisuan->setEnabled(true);
    EnableSaveAndPrint(false);
}

void TPageResult::BtnzaijisuanClick() {
    // The vacuum used is the vacuum shown: an empty box or a value out of range is told.
    if (!CheckFieldValue(ui->CBzhenkongyl_out)) return;
    ui->BtnqichuResult->setChecked(false);
    TSelectionContext x = W.Selection();
    const TCalcResult r = RunAtUseVacuum(x, std::fabs(ui->Btnzhenkongyl_out->Value()->CurNum));
    W.CalculationTrace(r);
    if (!r.Ok()) {
        ShowCalcError(r);
        return;
    }
    ShowCalcOutput(false);
    EnableSaveAndPrint(true);
    SetOutputHints(false);
    Unsaved = true;
}

void TPageResult::BtnqichuResultClick() {
    ui->BtnqichuResult->setChecked(true);
    TSelectionContext x = W.Selection();
    const TCalcResult r = RunFirstResult(x);
    W.CalculationTrace(r);
    if (!r.Ok()) {
        ShowCalcError(r);
        return;
    }
    ShowCalcOutput(true);
    EnableSaveAndPrint(true);
    SetOutputHints(true);
    Unsaved = true;
}

void TPageResult::SkbSave_ResultClick() {
    const bool select = W.SelectMode();
    const QString ext = RecordExtension(select);
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    AddHelpKey(&dialog, QLatin1String(kHelpHistory));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(QLatin1Char('*') + ext);
    dialog.setDirectory(RecordFolder());
    dialog.selectFile(QString());
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString chosen = dialog.selectedFiles().first();
    if (chosen.trimmed().isEmpty()) return;
    bool ask = false;
    const QString file = RecordSaveName(chosen, select, &ask);
    if (ask && ShowMessageKey(QStringLiteral("MSG0033"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    QString error;
    if (!SaveRecordFile(file, W.CollectRecord(), &error))
        ShowMessageDialog(WriteFailedMessage(file, error), Message(QStringLiteral("MSGMESSAGE")),
                          mtWarning, 1, Ctx().ButtonTexts, mbOK);
    else {
        SetRecordFolder(QFileInfo(file).absolutePath());
        Unsaved = false;
    }
}

QAbstractButton* TPageResult::DefaultButton() const {
    if (ui->Btnzaijisuan->isEnabled()) return ui->Btnzaijisuan;
    return ui->SkbSave_Result;
}

void TPageResult::BtnCaclResultNoteClick() {
    TFrmResultNote notes(&W);
    notes.SetTitle(CaptionWithoutMnemonic(ui->BtnCaclResultNote->text()));
    notes.FormShow();
    ExecModal(notes);
}

void TPageResult::BtnLoadCasesClick() {
    TSelectionContext x = W.Selection();
    TFrmLoadCases dialog(
        W.State.JobChecks, JobSafetyFactor(x),
        [this](const TJobCheckSettings& s) { return JobChecks(s); }, &W);
    ExecModal(dialog);
    W.State.JobChecks = dialog.Settings();
}

TJobChecks TPageResult::JobChecks(const TJobCheckSettings& settings) {
    TSelectionContext job = W.Selection();
    return RunJobChecks(job, settings);
}

const TJobCheckSettings& TPageResult::JobCheckSettings() const {
    return W.State.JobChecks;
}

void TPageResult::SkbPrint_ResultClick() {
    // The print dialog belongs to the working window; F1 there shows the report's help, and
    // the page's own topic comes back when it closes.
    TBaseClass* base = Ctx().BaseClass.get();
    const QString topic = base ? base->HelpTopic : QString();
    {
        TFrmPrint dialog(ReportPage(), &W);
        ExecModal(dialog);
    }
    if (base) base->HelpTopic = topic;
}

void TPageResult::SkbCacl_ResultClick() {
    if (ShowMessageKey(QStringLiteral("MSGGOTOCACLINFO"), mtConfirmation, mbYes | mbNo) == mrYes)
        SwitchToCalcMode();
}

void TPageResult::SwitchToCalcMode() {
    Ctx().OperateType = otCalc;
    W.ApplyModeLayout();
    Ui::PageCircuit& h = *W.Circuit->ui;
    CalcInput& in = Ctx().CalcInput;
    // The conditions take the values (not the units) shown in the summary.
    auto carry = [this](TSpeedButtonEx* summary, QTextEdit* text, const QString& target) {
        TSpeedButtonEx* to = W.UnitButton(target);
        if (!to || !to->ValueBox) return;
        to->Value()->CurNum = summary->Value()->CurNum;
        if (!text->toPlainText().isEmpty()) {
            const QSignalBlocker quiet(to->ValueBox);
            to->ValueBox->setEditText(text->toPlainText());
            to->Value()->Text = text->toPlainText();
        }
    };
    carry(ui->BtnGongYingYaLi_in, ui->EdtGongYingYaLi_in, QStringLiteral("BtnGongYingYaLi"));
    carry(ui->BtnZhenKongPengYaLi_in, ui->EdtZhenKongPengYaLi_in,
          QStringLiteral("BtnZhenKongPengYaLi"));
    carry(ui->Btngongjianzhiliang_in, ui->Edtgongjianzhiliang_in,
          QStringLiteral("Btngongjianzhiliang"));
    // Leakage and tube length also take the summary's unit.
    auto carryWithUnit = [this, &carry](TSpeedButtonEx* summary, QTextEdit* text,
                                        const QString& target) {
        if (TSpeedButtonEx* to = W.UnitButton(target)) {
            to->Value()->ItemIndex = summary->Value()->ItemIndex;
            to->setText(summary->text());
            FillPresetList(to);
        }
        carry(summary, text, target);
    };
    carryWithUnit(ui->Btngongjianxielouliang_in, ui->Edtgongjianxielouliang_in,
                  QStringLiteral("btngongjianxielouliang_calc"));
    carryWithUnit(ui->BtnTubeLength_in, ui->EdtTubeLength_in, QStringLiteral("btnTubeLength_calc"));
    // The devices by name, with their counts.
    auto count = [](const QString& text) {
        bool ok = false;
        const int n = text.toInt(&ok);
        return ok ? n : 1;
    };
    in.PT_Name = ui->EdtSelectPT->text().toStdString();
    h.EdtPTsel->setText(ui->EdtSelectPT->text());
    W.Conditions[QStringLiteral("btnPTCount")].CurNum = count(ui->EdtSelectPTCount->text());
    h.cbPTCount->setEditText(ui->EdtSelectPTCount->text().isEmpty() ? QStringLiteral("1")
                                                                    : ui->EdtSelectPTCount->text());
    in.Tube_Name = ui->EdtSelectTube->text().toStdString();
    h.EdtTubesel->setText(ui->EdtSelectTube->text());
    in.EJ_Name = ui->EdtSelectET->text().toStdString();
    h.EdtEJsel->setText(ui->EdtSelectET->text());
    W.Conditions[QStringLiteral("btnEJCount")].CurNum = count(ui->EdtSelectETCount->text());
    if (!ui->EdtSelectETCount->text().isEmpty())
        h.cbEJCount->setEditText(ui->EdtSelectETCount->text());
    in.SupplyValve_Name = ui->EdtSelectVAGongYing->text().toStdString();
    in.SwitchingValve_Name = ui->EdtSelectVAQieHuan->text().toStdString();
    in.BreakValve_Name = ui->EdtSelectVAPoHuai->text().toStdString();
    in.ThrottleValve_Name = ui->EdtSelectVAJieLiu->text().toStdString();
    h.EdtGongyingVAsel->setText(ui->EdtSelectVAGongYing->text());
    h.EdtQiehuanVAsel->setText(ui->EdtSelectVAQieHuan->text());
    h.EdtPohuaiVAsel->setText(ui->EdtSelectVAPoHuai->text());
    h.EdtjieliuVAsel->setText(ui->EdtSelectVAJieLiu->text());
    // The throttle wide open.
    W.Conditions[QStringLiteral("btnjieliuVAKaidu")].CurNum = 100;
    h.cbjieliuVAKaidu->setEditText(QStringLiteral("100"));
    // The picker keeps the ejector's type and standard supply pressure.
    if (TFrmModelSel* picker = TFrmModelSel::Instance()) {
        W.EJ->ReadOptions();
        picker->SetOptions(W.State.Ejector);
    }
    W.ShowPage(pgCircuit);
    emit W.SwitchedToCalculation();
}

}  // namespace zelt
