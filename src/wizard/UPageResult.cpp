/*
 * Runs the result page of the working window: the catalogue method's figures, a physical model's
 * figures in an added column, the inputs behind them and the chosen devices. The constructor
 * rebuilds the designed result grid into catalogue and physical columns, then adds the physical
 * inputs and the choice of model. A first result, or a recalculation at a typed use vacuum, runs
 * the calculation; ShowCalcOutput fills the catalogue figures and reruns the physical model at the
 * same vacuum, and ShowModelLayout shows only what the chosen model needs. Editing the use vacuum
 * clears every figure until the next recalculation, which ResultShown detects. Saving, printing,
 * load-case checks, alternatives and the switch to calculation mode all work on the window's
 * state.
 */
#include "wizard/UPageResult.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UFileWrite.h"
#include "app/UHelpTopics.h"
#include "app/UNumberFormat.h"
#include "catalogue/UDMComm.h"
#include "lang/ULanguageMessages.h"
#include "lang/UXMLLan.h"
#include "records/URecord.h"
#include "records/URecordFile.h"
#include "report/UFrmPrint.h"
#include "results/UFrmAlternatives.h"
#include "results/UFrmLoadCases.h"
#include "results/UFrmResultNote.h"
#include "results/UResultChart.h"
#include "selection/USelectionJob.h"
#include "selection/USelectionRun.h"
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

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>

namespace zelt {

namespace {

// The designed width of the model column's edits.
constexpr int kModelWidth = 90;

// The unit manager's parameter for the use vacuum, whose range each result sets anew.
constexpr int kUseVacuumPara = 118;

// Without a loaded language every message is empty.
QString Message(const QString& key) {
    const TXMLLan* lan = CurrentLan();
    return lan ? lan->GetMessageText(key) : QString();
}

}  // namespace

TPageResult::TPageResult(TFrmActuatorSelection& window, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::PageResult>()), W(window) {
    ui->setupUi(this);
    UseSkinnedButtons(this);
    // The figures' column gets 9 shares of the width, against 6 for each of the other two.
    ui->pageLayout->setColumnStretch(0, 9);
    ui->pageLayout->setColumnStretch(1, 6);
    ui->pageLayout->setColumnStretch(2, 6);
    // A label keeps a gap before its field in every language, however long its text.
    for (QGridLayout* grid : {ui->resultLayout, ui->inputLayout, ui->deviceLayout})
        for (int row = 0; row < grid->rowCount(); ++row)
            if (QLayoutItem* item = grid->itemAtPosition(row, 0))
                if (auto* label = qobject_cast<QLabel*>(item->widget()))
                    label->setContentsMargins(0, 0, 4, 0);
    // This runs before the model box's signal is connected below, because FModelBox is created
    // here.
    BuildPhysicalColumn();
    ui->Chart->SetChart(&Ctx().CalcChart);
    // Without focus the chart is left out of the Tab order.
    ui->Chart->setFocusPolicy(
        Qt::NoFocus);  // nothing to do with keys: Tab starts at the use vacuum
    ui->BtnqichuResult->setChecked(true);
    // Recalculation stays off until the use vacuum is edited.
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
    connect(ui->BtnAlternatives, &QAbstractButton::clicked, this,
            &TPageResult::BtnAlternativesClick);
    connect(FModelBox, &QComboBox::currentIndexChanged, this, &TPageResult::CbResultModelChange);
}

TPageResult::~TPageResult() = default;

// The physical column and its rows are added to the designed grid, with FPhysicalRows in a fixed
// order: the three shared rows, then SwitchTime and HoldTime. BindFields relies on that order.
void TPageResult::BuildPhysicalColumn() {
    QGridLayout* grid = ui->resultLayout;
    // The physical model's column stands between the catalogue method's figures and their units,
    // under a row of headings: every item one row down, the units one column to the right.
    struct TItem {
        QLayoutItem* Item;
        int Row, Column, RowSpan, ColumnSpan;
    };
    std::vector<TItem> items;
    // Each item's position is read before takeAt(0) removes it, because after the removal index 0
    // is the next item.
    while (grid->count() > 0) {
        TItem i{};
        grid->getItemPosition(0, &i.Row, &i.Column, &i.RowSpan, &i.ColumnSpan);
        i.Item = grid->takeAt(0);
        items.push_back(i);
    }
    // For example, a unit button at row 3, column 2 moves to row 4, column 3, which leaves column
    // 2 free for the physical figures and row 0 for the headings.
    for (const TItem& i : items)
        grid->addItem(i.Item, i.Row + 1, i.Column >= 2 ? i.Column + 1 : i.Column, i.RowSpan,
                      i.ColumnSpan);
    QWidget* group = ui->GbResult;
    auto heading = [group](const char* name) {
        auto* l = new QLabel(group);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        l->setContentsMargins(3, 0, 3, 0);  // the two headings never touch
        return l;
    };
    FCatalogueHead = heading("LblCatalogueColumn");
    FPhysicalHead = heading("LblPhysicalColumn");
    grid->addWidget(FCatalogueHead, 0, 1);
    grid->addWidget(FPhysicalHead, 0, 2);
    auto display = [group](const QString& name) {
        auto* d = new QTextEdit(group);
        d->setObjectName(name);
        d->setReadOnly(true);
        d->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        d->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        d->setLineWrapMode(QTextEdit::NoWrap);
        d->setFocusPolicy(Qt::NoFocus);
        d->setMinimumSize(56, 24);
        d->setMaximumHeight(24);
        return d;
    };
    auto unit = [group](const QString& name) {
        auto* b = new TSpeedButtonEx(group);
        b->setObjectName(name);
        b->setMinimumWidth(58);
        b->setMaximumHeight(24);
        return b;
    };
    // The rows both models fill: the physical figure's unit follows the row's button.
    const struct {
        QTextEdit* Catalogue;
        TSpeedButtonEx* Unit;
        const char* Name;
    } shared[] = {
        {ui->Edtzuidazhenkongyali_out, ui->Btnzuidazhenkongyali_out, "zuidazhenkongyali"},
        {ui->Edtxizhuoyingdashijian_out, ui->Btnxizhuoyingdashijian_out, "xizhuoyingdashijian"},
        {ui->Edtpohuaiyingdashijian_out, ui->Btnpohuaiyingdashijian_out, "pohuaiyingdashijian"},
    };
    for (const auto& s : shared) {
        int row = 0, column = 0, rows = 0, columns = 0;
        // The catalogue edit's row is read after the shift, so the physical figure lands on the
        // same row.
        grid->getItemPosition(grid->indexOf(s.Catalogue), &row, &column, &rows, &columns);
        QTextEdit* d = display(QStringLiteral("Edt%1_phys").arg(QLatin1String(s.Name)));
        grid->addWidget(d, row, 2);
        TSpeedButtonEx* twin = unit(QStringLiteral("Btn%1_phys").arg(QLatin1String(s.Name)));
        // The twin stays hidden: the catalogue button of the row shows the unit for both columns.
        twin->hide();
        // A shared row is found by its catalogue edit's object name and has no label of its own.
        FPhysicalRows.push_back({s.Catalogue->objectName(), d, twin, s.Unit, nullptr});
    }
    // The rows of the physical model alone: the time to a vacuum switch's set point and how long
    // a check valve keeps the workpiece.
    for (const char* name : {"SwitchTime", "HoldTime"}) {
        // Each row is appended below every row already in the grid.
        const int row = grid->rowCount();
        auto* label = new QLabel(group);
        label->setObjectName(QStringLiteral("Lbl%1_phys").arg(QLatin1String(name)));
        label->setContentsMargins(0, 0, 4, 0);
        QTextEdit* d = display(QStringLiteral("Edt%1_phys").arg(QLatin1String(name)));
        TSpeedButtonEx* b = unit(QStringLiteral("Btn%1_phys").arg(QLatin1String(name)));
        grid->addWidget(label, row, 0);
        grid->addWidget(d, row, 2);
        grid->addWidget(b, row, 3);
        FPhysicalRows.push_back({QLatin1String(name), d, b, nullptr, label});
    }
    FPhysicalNote = new QLabel(group);
    FPhysicalNote->setObjectName(QStringLiteral("LblPhysicalNote"));
    FPhysicalNote->setWordWrap(true);
    FPhysicalNote->hide();
    // The note spans all four columns under the figures and shows only when it has text.
    grid->addWidget(FPhysicalNote, grid->rowCount(), 0, 1, 4);

    // The choice of the model, under the recalculation.
    QGridLayout* use = ui->useVacuumRow;
    // The model label and box go on a new row at the bottom of the use-vacuum grid.
    const int row = use->rowCount();
    FModelLabel = new QLabel(this);
    FModelLabel->setObjectName(QStringLiteral("LblResultModel"));
    FModelBox = new QComboBox(this);
    FModelBox->setObjectName(QStringLiteral("CbResultModel"));
    // Design texts; the language file gives the ones shown.
    FModelBox->addItems(
        {QStringLiteral("カタログ法"), QStringLiteral("物理モデル"), QStringLiteral("両方")});
    use->addWidget(FModelLabel, row, 0);
    use->addWidget(FModelBox, row, 1, 1, 2);
    BuildPhysicalInputs();
    ShowModelLayout();
}

void TPageResult::BuildPhysicalInputs() {
    // Under the choice of the model, before the advice: the inputs of the physical model alone,
    // in two columns of a label, a figure and its unit.
    FPhysicalGroup = new QGroupBox(this);
    // This group takes the place of the circuit diagram while a physical model is shown.
    FPhysicalGroup->setObjectName(QStringLiteral("GbPhysical"));
    auto* grid = new QGridLayout(FPhysicalGroup);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    using P = TPhysicalSettings;
    const struct {
        const char* Name;
        // A null member pointer marks the altitude, which is held in an optional rather than a
        // double.
        double P::*Value;
        double Min, Max;
        // Empty means the field may be left blank; a blank field stores -1, or no altitude.
        bool Empty;
        const char* Unit;
    } fields[] = {
        {"PadVolume", &P::PadVolume, 0, kPhysicalVolumeMax, true, "cm³"},
        {"FittingVolume", &P::FittingVolume, 0, kPhysicalVolumeMax, false, "cm³"},
        {"Altitude", nullptr, kPhysicalAltitudeMin, kPhysicalAltitudeMax, true, "m"},
        {"Ambient", &P::Ambient, kPhysicalAmbientMin, kPhysicalAmbientMax, false, "kPa"},
        {"SwitchVacuum", &P::SwitchVacuum, 0, kPhysicalVacuumMax, false, "kPa"},
        {"ResidualVacuum", &P::ResidualVacuum, 0, kPhysicalVacuumMax, false, "kPa"},
        {"ValveOnTime", &P::ValveOnTime, 0, kPhysicalValveTimeMax, false, "s"},
        {"ValveOffTime", &P::ValveOffTime, 0, kPhysicalValveTimeMax, false, "s"},
    };
    int i = 0;
    for (const auto& f : fields) {
        const int row = i, column = 0;
        auto* label = new QLabel(FPhysicalGroup);
        label->setObjectName(QStringLiteral("Lbl%1_phys").arg(QLatin1String(f.Name)));
        auto* edit = new QLineEdit(FPhysicalGroup);
        edit->setObjectName(QStringLiteral("Edt%1_phys").arg(QLatin1String(f.Name)));
        edit->setMinimumWidth(56);
        edit->setMaximumWidth(80);
        // Only the altitude may be typed with a sign.
        FilterNumberKeys(edit, QLatin1String(f.Name) == QLatin1String("Altitude")
                                   ? TKeyClass::SignedDecimal
                                   : TKeyClass::Decimal);
        auto* unit = new QLabel(QString::fromUtf8(f.Unit), FPhysicalGroup);
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
        grid->addWidget(unit, row, column + 2);
        label->setBuddy(edit);
        // ShowPhysicalInputs relies on this order: FPhysicalFields[3] is the ambient pressure.
        FPhysicalFields.push_back({edit, f.Value, f.Min, f.Max, f.Empty});
        // Leaving an edit and pressing Return in it, which the event filter catches, both take the
        // input.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { TakePhysicalInput(edit); });
        edit->installEventFilter(this);
        ++i;
    }
    FCheckValve = new QCheckBox(FPhysicalGroup);
    FCheckValve->setObjectName(QStringLiteral("ChkCheckValve_phys"));
    grid->addWidget(FCheckValve, i, 0, 1, 3);
    // A toggle made by the user is stored at once and, while figures are shown, reruns the model
    // at the last use vacuum; ShowPhysicalInputs blocks this signal when it sets the box.
    connect(FCheckValve, &QCheckBox::toggled, this, [this](bool on) {
        W.State.Physical.CheckValve = on;
        Unsaved = true;
        if (ResultShown()) RunPhysicalModel(FPhysicalVacuum);
    });
    grid->setColumnStretch(0, 1);
    // In the right column under the devices, where the circuit diagram stands while only the
    // catalogue method is shown (its note stays, and the report still prints the diagram).
    const int at = ui->rightLayout->indexOf(ui->Lblhuilutu);
    // The group goes just before the circuit diagram, or last when the diagram is not in that
    // layout.
    ui->rightLayout->insertWidget(at < 0 ? ui->rightLayout->count() : at, FPhysicalGroup);
}

void TPageResult::ShowPhysicalInputs() {
    const TPhysicalSettings& s = W.State.Physical;
    const QChar separator = LocaleDecimalSeparator();
    for (const TPhysicalField& f : FPhysicalFields) {
        QString text;
        // The altitude field shows only when an altitude is given.
        if (!f.Value) {
            if (s.Altitude) text = FormatShortest(*s.Altitude, separator);
        } else if (!(f.Empty && s.*f.Value < 0)) {
            text = FormatShortest(s.*f.Value, separator);
        }
        f.Edit->setText(text);
        // The cursor goes to the start, so the beginning of a long figure stays in view.
        f.Edit->setCursorPosition(0);
    }
    // The ambient pressure follows an altitude: shown, not typed.
    if (!FPhysicalFields.empty()) {
        QLineEdit* ambient = FPhysicalFields[3].Edit;
        ambient->setEnabled(!s.Altitude);
        // The ambient field is disabled and shows the pressure worked out from the altitude.
        if (s.Altitude) ambient->setText(FormatGeneral4(PhysicalAmbient(s), separator));
    }
    const QSignalBlocker quiet(FCheckValve);
    FCheckValve->setChecked(s.CheckValve);
}

// Returns true when the text was stored, or when it is the ambient field while an altitude is
// given; returns false for invalid text or an edit that is no physical field. With tell, an
// invalid text is reported and the edit is refocused.
bool TPageResult::ReadPhysicalInput(QLineEdit* edit, bool tell) {
    for (const TPhysicalField& f : FPhysicalFields) {
        if (f.Edit != edit) continue;
        // The ambient pressure is shown, not read, while an altitude is given.
        if (f.Value == &TPhysicalSettings::Ambient && !edit->isEnabled()) return true;
        TPhysicalSettings& s = W.State.Physical;
        const QString text = edit->text().trimmed();
        // Blank text is allowed only in a field marked Empty; any other blank text is checked and
        // rejected by the range check.
        if (text.isEmpty() && f.Empty) {
            if (f.Value)
                s.*f.Value = -1;
            else
                s.Altitude.reset();
        } else {
            // The field's own minimum and maximum are checked against the text through the unit
            // manager.
            TConditionTextField range{"", "", -1, false, f.Min, f.Max, 3};
            const TConditionTextCheck check =
                CheckConditionText(text, range, *Ctx().BaseClass->UnitManager, CurrentLan());
            if (!check.Valid) {
                if (tell) {
                    ShowMessageDialog(check.Message, Message(QStringLiteral("MSGMESSAGE")),
                                      mtWarning, 1, Ctx().ButtonTexts, mbOK);
                    // Once the message has gone and its window given the focus back.
                    QTimer::singleShot(0, edit, [edit] {
                        edit->setFocus(Qt::OtherFocusReason);
                        edit->selectAll();
                    });
                }
                return false;
            }
            // The check has passed, so the value is a number and the fallback of 0 is not reached
            // for a valid text.
            const double v = ParseNumber(text).value_or(0.0);
            if (f.Value)
                s.*f.Value = v;
            else
                s.Altitude = v;
        }
        Unsaved = true;
        // Every field is shown again in the locale's format, and the ambient pressure follows a
        // new altitude.
        ShowPhysicalInputs();
        return true;
    }
    return false;
}

TResultModel TPageResult::Model() const {
    // Index 1 is the physical model and 2 both; any other index, even -1 for no item, is the
    // catalogue method.
    switch (FModelBox->currentIndex()) {
        case 1:
            return TResultModel::Physical;
        case 2:
            return TResultModel::Both;
        default:
            return TResultModel::Catalogue;
    }
}

void TPageResult::SetModel(TResultModel model) {
    // The signal blocker keeps CbResultModelChange from running while the model is set from a
    // record.
    const QSignalBlocker quiet(FModelBox);
    FModelBox->setCurrentIndex(model == TResultModel::Physical ? 1
                               : model == TResultModel::Both   ? 2
                                                               : 0);
    W.State.Physical.Model = ResultModelWord(model);
}

void TPageResult::CbResultModelChange() {
    W.State.Physical.Model = ResultModelWord(Model());
    ShowPhysicalInputs();
    // The physical figures are worked out when they are first asked for, at the use vacuum of
    // the figures shown.
    if (Model() != TResultModel::Catalogue && ResultShown()) RunPhysicalModel(FPhysicalVacuum);
    ShowModelLayout();
}

void TPageResult::TakePhysicalInput(QLineEdit* edit) {
    // While a new use vacuum waits for the recalculation, no figures are shown.
    if (ReadPhysicalInput(edit, true) && ResultShown()) RunPhysicalModel(FPhysicalVacuum);
}

bool TPageResult::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return or Enter in a physical field is taken as the input; returning true stops the key
        // there.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            for (const TPhysicalField& f : FPhysicalFields)
                if (f.Edit == watched) {
                    TakePhysicalInput(f.Edit);
                    return true;
                }
    }
    return QWidget::eventFilter(watched, event);
}

bool TPageResult::ResultShown() const {
    // The adsorption response figure is the sign of a result: CBzhenkongyl_outChange clears it
    // while a recalculation is pending.
    return !ui->Edtxizhuoyingdashijian_out->toPlainText().isEmpty();
}

QTextEdit* TPageResult::PhysicalDisplay(const QString& row) const {
    for (const TPhysicalRow& r : FPhysicalRows)
        if (r.Row == row) return r.Display;
    return nullptr;
}

void TPageResult::RunPhysicalModel(double useVacuum) {
    // The vacuum is kept, so an input change or a model change reruns at the same use vacuum.
    FPhysicalVacuum = useVacuum;
    TSelectionContext x = W.Selection();
    RunPhysical(x, useVacuum, FPhysicalIn, FPhysical);
    const bool ok = FPhysical.Code == CalcCodeOK;
    // A failed run removes the physical curves from the chart instead of keeping the old ones.
    ui->Chart->SetPhysicalCurves(ok ? &FPhysical.Adsorption : nullptr,
                                 ok ? &FPhysical.Release : nullptr);
    ShowPhysicalOutput();
}

void TPageResult::ShowPhysicalOutput() {
    const PhysicalResult& p = FPhysical;
    const bool ok = p.Code == CalcCodeOK;
    // For a shared row, the figure takes the unit of the row's catalogue button before SetValue
    // writes it into the display bound to the twin, so both columns share one unit.
    auto show = [this, ok](const QString& row, bool valid, double value) {
        for (TPhysicalRow& r : FPhysicalRows)
            if (r.Row == row) {
                if (r.RowUnit) {
                    r.Unit->Value()->ItemIndex = r.RowUnit->Value()->ItemIndex;
                    r.Unit->setText(r.RowUnit->text());
                }
                if (ok && valid)
                    SetValue(r.Unit, value);
                else
                    r.Display->clear();
            }
    };
    // Negated, in the same way as the catalogue method's maximum vacuum.
    show(QStringLiteral("Edtzuidazhenkongyali_out"), true, 0.0 - p.MaxVacuum);
    show(QStringLiteral("Edtxizhuoyingdashijian_out"), p.ResponseTime.Valid,
         p.ResponseTime.Seconds);
    show(QStringLiteral("Edtpohuaiyingdashijian_out"), p.ReleaseTime.Valid, p.ReleaseTime.Seconds);
    show(QStringLiteral("SwitchTime"), p.SwitchTime.Valid, p.SwitchTime.Seconds);
    show(QStringLiteral("HoldTime"), p.HoldTime.Valid, p.HoldTime.Seconds);
    // A check valve on a circuit without leakage keeps the workpiece for good.
    if (ok && p.HeldIndefinitely)
        if (QTextEdit* hold = PhysicalDisplay(QStringLiteral("HoldTime")))
            hold->setPlainText(QStringLiteral("∞"));
    QString note;
    switch (p.Code) {
        case CalcCodeOK:
            break;
        case CalcCodeLeakage:
        case CalcCodeNoVacuum:
            note = Message(QLatin1String(CalcMessageKey(p.Code)));
            break;
        default:
            // Any other code names the model's own problem after the general calculation message.
            note = Message(QStringLiteral("MSGCALC004")) + QLatin1Char(' ') +
                   QString::fromStdString(p.Problem);
    }
    FPhysicalNote->setText(note.trimmed());
    ShowModelLayout();
}

void TPageResult::ShowModelLayout() {
    const TResultModel m = Model();
    // With both models, both flags are true.
    const bool catalogue = m != TResultModel::Physical;
    const bool physical = m != TResultModel::Catalogue;
    FCatalogueHead->setVisible(m == TResultModel::Both);
    FPhysicalHead->setVisible(m == TResultModel::Both);
    for (QTextEdit* e : {ui->Edtzuidazhenkongyali_out, ui->Edtxizhuoyingdashijian_out,
                         ui->Edtpohuaiyingdashijian_out})
        e->setVisible(catalogue);
    // The rows only the catalogue method fills stand with it.
    const int cat = Ctx().CalcInput.System_Cat;
    // System kinds 1 and 2 have an ejector: supply pressure and air consumption; the others show
    // the pump flow they need.
    const bool ejector = cat == 1 || cat == 2;
    const struct {
        std::array<QWidget*, 3> Row;
        bool Shown;
    } rows[] = {
        {{ui->Lblanquanlv_out, ui->Edtanquanlv_out, ui->Btnanquanlv_out}, true},
        {{ui->LblBiaoZhunYaLI_out, ui->EdtBiaoZhunYaLI_out, ui->BtnBiaoZhunYaLI_out}, ejector},
        {{ui->Lblkongqixiaofeiliang_out, ui->Edtkongqixiaofeiliang_out,
          ui->Btnkongqixiaofeiliang_out},
         ejector},
        {{ui->Lblbiyaozhenkongbengliuliang_out, ui->Edtbiyaozhenkongbengliuliang_out,
          ui->Btnbiyaozhenkongbengliuliang_out},
         !ejector},
    };
    for (const auto& r : rows)
        for (QWidget* w : r.Row) w->setVisible(r.Shown && catalogue);
    for (const TPhysicalRow& r : FPhysicalRows) {
        bool shown = physical;
        // A row of the physical model alone when its input asks for it.
        if (r.Row == QLatin1String("SwitchTime")) shown = shown && FPhysicalIn.SwitchVacuum > 0;
        if (r.Row == QLatin1String("HoldTime")) shown = shown && FPhysicalIn.CheckValve;
        r.Display->setVisible(shown);
        if (r.Label) r.Label->setVisible(shown);
        // Only a row of the physical model alone shows its own unit button; the twins of shared
        // rows stay hidden.
        if (r.Label) r.Unit->setVisible(shown);
    }
    FPhysicalNote->setVisible(physical && !FPhysicalNote->text().isEmpty());
    FPhysicalGroup->setVisible(physical);
    // The physical inputs stand where the circuit diagram stands, so the diagram is hidden while a
    // physical model is shown.
    ui->Lblhuilutu->setVisible(!physical);
    ui->ImgHuilu_Result->setVisible(!physical);
    // Two columns of figures in the width of one: the catalogue method's narrower.
    for (QTextEdit* e :
         {ui->Edtzuidazhenkongyali_out, ui->Edtxizhuoyingdashijian_out, ui->Edtanquanlv_out,
          ui->Edtpohuaiyingdashijian_out, ui->EdtBiaoZhunYaLI_out, ui->Edtkongqixiaofeiliang_out,
          ui->Edtbiyaozhenkongbengliuliang_out})
        e->setMinimumWidth(m == TResultModel::Both ? 56 : 70);
    ui->Chart->ShowModels(catalogue, physical);
}
// Binds every summary and result display to its unit parameter and clears it, and makes a click on
// its button step to the next unit. Without a unit manager nothing is bound.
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
    // The physical model's figures: in the units of their rows.
    const int paras[] = {114, 115, 116, 115, 115};
    for (std::size_t i = 0; i < FPhysicalRows.size(); ++i) {
        const TPhysicalRow& r = FPhysicalRows[i];
        BindOutputField(m, paras[i], r.Display, r.Unit);
        r.Display->clear();
        // A shared row's unit is changed on the catalogue button, so a click only shows the
        // physical figure again in that unit.
        if (r.RowUnit)
            connect(r.RowUnit, &QAbstractButton::clicked, this, [this] { ShowPhysicalOutput(); });
        else
            connect(r.Unit, &QAbstractButton::clicked, this, [b = r.Unit] { NextUnit(b); });
    }
}

// With select true the rows of the selection mode show and those of the calculation mode hide, and
// the reverse for false; only the selection mode offers the switch to calculation.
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
    // The model the job shows, and its physical figures at the same use vacuum.
    SetModel(ResultModelOf(W.State.Physical.Model));
    ShowPhysicalInputs();
    // The first result passes -1; a recalculation passes the magnitude of the use vacuum that was
    // typed, which is held as a negative number.
    FPhysicalVacuum = first ? -1 : std::fabs(ui->Btnzhenkongyl_out->Value()->CurNum);
    if (Model() != TResultModel::Catalogue) RunPhysicalModel(FPhysicalVacuum);
    const CalcOutput& out = Ctx().CalcOutput;
    const int cat = Ctx().CalcInput.System_Cat;
    // The maximum vacuum is shown negated.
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
    // A first result empties the use-vacuum box without triggering its change handler, and turns
    // recalculation off.
    if (first) {
        const QSignalBlocker quiet(ui->CBzhenkongyl_out);
        ui->CBzhenkongyl_out->setEditText(QString());
        FUseVacuumText.clear();
        ui->Btnzaijisuan->setEnabled(false);
    }
    ui->Chart->Refresh();
    ShowModelLayout();
    ShowResultMessages();
}

void TPageResult::ShowResultMessages() {
    QTextEdit* box = ui->EdtCaclResultMsg;
    const bool select = W.SelectMode();
    // In the selection mode the messages show only after a recalculation; the calculation mode
    // always shows them.
    const bool visible = !select || !ui->BtnqichuResult->isChecked();
    box->setVisible(visible);
    const int cat = Ctx().CalcInput.System_Cat;
    // The circuit note shows only for system kinds 1 and 3.
    ui->LblCircuitNote->setVisible(cat == 1 || cat == 3);
    if (!visible) return;
    box->clear();
    // The safety factor is read back from its shown text; text that is no number counts as 0.
    const double SF = ParseNumber(ui->Edtanquanlv_out->toPlainText()).value_or(0.0);
    TSelectionContext x = W.Selection();
    QStringList lines;
    for (const CalcAdvice& a : ResultAdvice(x, select, W.State.AttitudeIndex, SF)) {
        const QString text = Message(QString::fromStdString(a.Key));
        lines << (a.HasNumber ? FormatMessageNumber(text, a.Number) : text);
    }
    box->setPlainText(lines.join(QLatin1Char('\n')));
    // The box hides again when there is no advice to show.
    if (lines.isEmpty()) box->hide();
}

void TPageResult::EnableSaveAndPrint(bool on) {
    ui->SkbPrint_Result->setEnabled(on);
    ui->SkbSave_Result->setEnabled(on);
    ui->BtnLoadCases->setEnabled(on);  // the checks work on a result
    // The alternatives need a job to walk: a selection's; a calculation names no job.
    const bool job = on && W.SelectMode();
    ui->BtnAlternatives->setEnabled(job);
    const QString hint = W.Text(W.SelectMode() ? QStringLiteral("BtnAlternatives.Hint")
                                               : QStringLiteral("BtnAlternativesNoJob.Hint"));
    SetHint(ui->BtnAlternatives, hint);
    // A button that is off tells why on the pointer, where its status line is silent.
    ui->BtnAlternatives->setToolTip(W.SelectMode() ? QString() : hint);
    ui->SkbPrint_Result->update();
    ui->SkbSave_Result->update();
}

void TPageResult::SetOutputHints(bool first) {
    // The first result uses the "<label>.Hint" texts, a recalculation the "<label>2.Hint" texts.
    const char* suffix = first ? ".Hint" : "2.Hint";
    for (QWidget* w : {static_cast<QWidget*>(ui->Lblxizhuoyingdashijian_out),
                       static_cast<QWidget*>(ui->Lblanquanlv_out),
                       static_cast<QWidget*>(ui->Lblpohuaiyingdashijian_out)})
        SetHint(w, W.Text(w->objectName() + QLatin1String(suffix)));
}

void TPageResult::ShowSelectionList(const TSelectionList& list) {
    // The seven devices in one order: pad, tube, ejector, then the supply, switching, throttle and
    // break valves, matching list.Model and list.Count.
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

// Copies the unit, number and text of the named condition's unit button into a summary display. A
// disabled field shows no text and its unit button is disabled; a condition without a button or
// value box leaves the display as it was.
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
    // The summary names the selection form with the pad page's own button text.
    const QAbstractButton* method = W.State.AutoSelect
                                        ? static_cast<QAbstractButton*>(W.PT->ui->Rbzidong)
                                        : static_cast<QAbstractButton*>(W.PT->ui->Rbzhiding);
    ui->EdtXuanding_in->setText(method->text());
    // The selection mode shows the selection's tube length and leakage; the calculation mode shows
    // the calculation fields, with a tube given by its length or by its volume and conductance.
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

// Returns true only when a leakage or no-vacuum warning is confirmed with OK; every other code,
// after its message, returns false.
bool TPageResult::ShowCalcError(const TCalcResult& r) {
    switch (r.Code) {
        case CalcCodeLeakage:
        case CalcCodeNoVacuum:
            return ShowMessageKey(QLatin1String(CalcMessageKey(r.Code)), mtWarning, mbOK) == mrOk;
        case CalcCodeRejected:
            // The problem goes on its own line after the message, or nothing is added when there
            // is none.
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
    // An empty box is not read, so the value keeps its last number.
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
    // The physical figures go with the catalogue ones, so ResultShown is false until the
    // recalculation.
    for (const TPhysicalRow& r : FPhysicalRows) r.Display->clear();
    ui->Btnzaijisuan->setEnabled(true);
    EnableSaveAndPrint(false);
}

void TPageResult::BtnzaijisuanClick() {
    // The vacuum used is the vacuum shown: an empty box or a value out of range is told.
    if (!CheckFieldValue(ui->CBzhenkongyl_out)) return;
    // Unchecking the first-result button lets the result messages show after a recalculation.
    ui->BtnqichuResult->setChecked(false);
    TSelectionContext x = W.Selection();
    // The calculation takes the magnitude of the negative use vacuum.
    const TCalcResult r = RunAtUseVacuum(x, std::fabs(ui->Btnzhenkongyl_out->Value()->CurNum));
    // Each run is traced, whether it fails or not; a failure leaves the cleared figures and
    // recalculation still on.
    W.CalculationTrace(r);
    if (!r.Ok()) {
        ShowCalcError(r);
        return;
    }
    ShowCalcOutput(false);
    EnableSaveAndPrint(true);
    SetOutputHints(false);
    Unsaved = true;
    ui->Chart->Settle();
}

void TPageResult::BtnqichuResultClick() {
    ui->BtnqichuResult->setChecked(true);
    TSelectionContext x = W.Selection();
    // The first result is the calculation with no use vacuum given; its figures show on success.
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
    ui->Chart->Settle();
}

void TPageResult::SkbSave_ResultClick() {
    const bool select = W.SelectMode();
    const QString ext = RecordExtension(select);
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    AddHelpKey(&dialog, QLatin1String(kHelpHistory));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog does not ask about overwriting; RecordSaveName decides whether to ask, and
    // MSG0033 asks.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(QLatin1Char('*') + ext);
    dialog.setDirectory(RecordFolder());
    dialog.selectFile(QString());
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString chosen = dialog.selectedFiles().first();
    if (chosen.trimmed().isEmpty()) return;
    bool ask = false;
    // The chosen name may change here, for example to take the record's extension.
    const QString file = RecordSaveName(chosen, select, &ask);
    if (ask && ShowMessageKey(QStringLiteral("MSG0033"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    QString error;
    if (!SaveRecordFile(file, W.CollectRecord(), &error))
        ShowMessageDialog(WriteFailedMessage(file, error), Message(QStringLiteral("MSGMESSAGE")),
                          mtWarning, 1, Ctx().ButtonTexts, mbOK);
    else {
        // The folder is remembered, and the record marked saved, only when the write succeeds.
        SetRecordFolder(QFileInfo(file).absolutePath());
        Unsaved = false;
    }
}

QAbstractButton* TPageResult::DefaultButton() const {
    // While a recalculation is pending it is the default; otherwise saving is.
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

std::optional<TSelectionJob> TPageResult::AlternativesJob() const {
    // Only a selection has a job; in the calculation mode, or when the record yields no job, there
    // is none.
    if (!W.SelectMode()) return std::nullopt;
    TSelectionJob job;
    if (!SelectionJobFromRecord(W.CollectRecord(), job, nullptr)) return std::nullopt;
    return job;
}

void TPageResult::BtnAlternativesClick() {
    const std::optional<TSelectionJob> job = AlternativesJob();
    TDMComm* dm = Ctx().DMComm.get();
    std::unique_ptr<TFrmAlternatives> window;
    // The full window needs a job and a connected database; otherwise the window is opened without
    // one.
    if (job && dm && dm->Connected())
        window = std::make_unique<TFrmAlternatives>(*job, W.State.RegionColumn, dm->DatabaseFile(),
                                                    Model() != TResultModel::Catalogue, &W);
    else
        window = std::make_unique<TFrmAlternatives>(&W);
    // F1 in the window shows its own topic; the page's comes back when it closes.
    TBaseClass* base = Ctx().BaseClass.get();
    const QString topic = base ? base->HelpTopic : QString();
    ExecModal(*window);
    if (base) base->HelpTopic = topic;
    const std::optional<TExploreRow> chosen = window->Chosen();
    // The window is destroyed before its choice is used, which may reload the whole working
    // window.
    window.reset();
    if (chosen && !UseAlternative(*chosen)) {
        const TXMLLan* lan = CurrentLan();
        ShowMessageDialog(lan ? lan->GetItemText(QStringLiteral("FrmAlternatives"),
                                                 QStringLiteral("MsgNotReached.Caption"))
                              : QString(),
                          Message(QStringLiteral("MSGMESSAGE")), mtWarning, 1, Ctx().ButtonTexts,
                          mbOK);
    }
}

// Returns false, leaving the window as it was, when the selection stops on a page, does not
// calculate or fails, or when any device the row names differs from the device the run chose.
bool TPageResult::UseAlternative(const TExploreRow& row) {
    const std::optional<TSelectionJob> job = AlternativesJob();
    if (!job) return false;
    // The pages walked once more with exactly the row's choices: the record they leave is the
    // one the window opens, as History opens a record.
    const TSelectionJob picked = JobOfExploreRow(*job, row);
    const TRecord read = W.CollectRecord();
    // The run works on its own selection context, so the window's state stays untouched until the
    // record is loaded.
    TOwnSelection own(*Ctx().DMComm);
    const TSelectionRun run(own.X, picked, W.State.RegionColumn, row.ListedStandard);
    if (run.Stayed || !run.Calculated || !run.Result.Ok()) return false;
    const CalcInput& in = own.Input;
    const std::string* ids[7] = {&in.PT_ID,          &in.Tube_ID,           &in.EJ_ID,
                                 &in.SupplyValve_ID, &in.SwitchingValve_ID, &in.ThrottleValve_ID,
                                 &in.BreakValve_ID};
    for (std::size_t d = 0; d < 7; ++d)
        if (!row.Devices[d].Id.isEmpty() && row.Devices[d].Id.toStdString() != *ids[d])
            return false;
    W.LoadRecord(run.Record(read));
    // The loaded record counts as a restoring state, not as a record still loading.
    W.State.Restoring = true;
    W.State.LoadingRecord = false;
    W.ShowResult();
    return true;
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
    // The operate type is set first, so the window's layout is laid out for the calculation mode.
    Ctx().OperateType = otCalc;
    W.ApplyModeLayout();
    Ui::PageCircuit& h = *W.Circuit->ui;
    CalcInput& in = Ctx().CalcInput;
    // The conditions take the values (not the units) shown in the summary.
    auto carry = [this](TSpeedButtonEx* summary, QTextEdit* text, const QString& target) {
        TSpeedButtonEx* to = W.UnitButton(target);
        if (!to || !to->ValueBox) return;
        to->Value()->CurNum = summary->Value()->CurNum;
        // An empty summary text still carries the number, but leaves the condition's text as it
        // was.
        if (!text->toPlainText().isEmpty()) {
            // Writing the text does not run the box's change handler.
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
            // The preset list is filled again for the new unit.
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
        // A count that is not a whole number counts as 1; for example an empty text gives 1.
        return ok ? n : 1;
    };
    in.PT_Name = ui->EdtSelectPT->text().toStdString();
    h.EdtPTsel->setText(ui->EdtSelectPT->text());
    W.Conditions[QStringLiteral("btnPTCount")].CurNum = count(ui->EdtSelectPTCount->text());
    // An empty pad count shows as "1", matching the number stored.
    h.cbPTCount->setEditText(ui->EdtSelectPTCount->text().isEmpty() ? QStringLiteral("1")
                                                                    : ui->EdtSelectPTCount->text());
    in.Tube_Name = ui->EdtSelectTube->text().toStdString();
    h.EdtTubesel->setText(ui->EdtSelectTube->text());
    in.EJ_Name = ui->EdtSelectET->text().toStdString();
    h.EdtEJsel->setText(ui->EdtSelectET->text());
    W.Conditions[QStringLiteral("btnEJCount")].CurNum = count(ui->EdtSelectETCount->text());
    // An empty ejector count leaves the box's text as it was, while the number stored is 1.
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
