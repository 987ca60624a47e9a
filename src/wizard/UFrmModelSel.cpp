/*
 * Keeps one picker for the whole run and fills its two grids. FormShow lists the series for the
 * requested device kind. Choosing a series row fills the model grid. For ejectors, the radio
 * buttons first follow the models found and then filter them. The controls are built on first use,
 * so the radio-button options can be read before the dialog was ever shown. OK hands back the
 * series, the model key and the model name only for a model row that is really selected.
 */
#include "wizard/UFrmModelSel.h"

#include "app/UAppContext.h"
#include "catalogue/UDMComm.h"
#include "lang/UXMLLan.h"
#include "selection/UEjectorSelection.h"
#include "shell/UApplyTexts.h"
#include "shell/UMessageDialog.h"
#include "ui_UFrmModelSel.h"
#include "wizard/UWizardCommon.h"

#include <QHeaderView>
#include <QPointer>

namespace zelt {

namespace {

// A QPointer turns to nullptr by itself when its picker is destroyed, so Instance() never returns
// a dangling pointer.
QPointer<TFrmModelSel> gInstance;

}  // namespace

TFrmModelSel* TFrmModelSel::Instance() {
    return gInstance;
}

void TFrmModelSel::SetInstance(TFrmModelSel* picker) {
    gInstance = picker;
}

TFrmModelSel::TFrmModelSel(QWidget* parent) : TFrmShell(parent) {
    setObjectName(QStringLiteral("FrmModelSel"));
    SetCaptionTitle(QStringLiteral("ZELT"));
    SetClientSize(640, 430);
}

Ui::TFrmModelSel& TFrmModelSel::Controls() const {
    // The radio buttons' state is the dialog's state, also before it was ever shown.
    if (!ui) const_cast<TFrmModelSel*>(this)->BuildControls();
    return *ui;
}

void TFrmModelSel::BuildControls() {
    ui = std::make_unique<Ui::TFrmModelSel>();
    ui->setupUi(panClient);
    sgSeries = ui->sgSeries;
    sgModelNo = ui->sgModelNo;
    SetUpSeriesGrid(sgSeries);
    SetUpSeriesGrid(sgModelNo);
    // The user cannot change the standard-pressure buttons. Their state comes only through
    // SetOptions.
    for (QRadioButton* b : EjectorOptionButtons(*ui).Pressure) b->setEnabled(false);
    connect(sgSeries, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                // Clicking the row that is already current does not fill the model grid again.
                if (row >= 0 && row != previous) SeriesSelectCell(row);
            });
    // The buffer choice is an input of PickerModels, so every toggle fills the model list again.
    connect(ui->Rbhuangchong_yes, &QAbstractButton::toggled, this, [this] { FillModels(); });
    for (QRadioButton* rb : {ui->RbBiaoZhun, ui->RbDaLiuLiang, ui->RbGyyldot35, ui->RbGyyldot4,
                             ui->RbGyyldot45, ui->RbGyyldot5})
        connect(rb, &QAbstractButton::toggled, this, [this](bool on) {
            // Toggling a choice also unchecks its sibling. Reacting only to the checked side fills
            // the list once, not twice.
            if (on) EjectorRadioClick();
        });
    connect(ui->btnOk, &QAbstractButton::clicked, this, &TFrmModelSel::btnOkClick);
    connect(ui->btnCancel, &QAbstractButton::clicked, this, &TFrmModelSel::btnCancelClick);
    if (const TXMLLan* lan = CurrentLan()) ApplyFormTexts(*lan, this, MainHintHandler());
}

TFrmModelSel::~TFrmModelSel() {
    if (gInstance == this) gInstance = nullptr;
}

bool TFrmModelSel::Buffer() const {
    return Controls().Rbhuangchong_yes->isChecked();
}

TEjectorOptions TFrmModelSel::Options() const {
    return ReadEjectorOptions(EjectorOptionButtons(Controls()));
}

void TFrmModelSel::SetOptions(const TEjectorOptions& o) {
    ShowEjectorOptions(EjectorOptionButtons(Controls()), o);
}

double TFrmModelSel::StandardSupplyPressure() const {
    return zelt::StandardSupplyPressure(Options());
}

bool TFrmModelSel::Pick() {
    FormShow();
    ExecModal(*this);
    return Accepted;
}

void TFrmModelSel::FormShow() {
    Controls();
    if (const TXMLLan* lan = CurrentLan()) ApplyFormTexts(*lan, this, MainHintHandler());
    Accepted = false;
    const int kind = Request.DeviceKind;
    // Pads, and the kinds from dkSupplyValve on, show a second model column. Its title is
    // LblModelNoTitle2 for pads and LblModelNoTitle3 otherwise, when the language file has that
    // text.
    const bool twoColumns = kind == dkPad || kind >= dkSupplyValve;
    ui->LblModelNoTitle2->setVisible(twoColumns);
    sgModelNo->setColumnCount(twoColumns ? 2 : 1);
    if (twoColumns) {
        const TXMLLan* lan = CurrentLan();
        const QString key = kind == dkPad ? QStringLiteral("LblModelNoTitle2.Caption")
                                          : QStringLiteral("LblModelNoTitle3.Caption");
        if (lan)
            if (const auto t = lan->FindItemText(objectName(), key))
                ui->LblModelNoTitle2->setText(*t);
    }
    // The input notebook is shown for pads, and for ejectors unless System_Cat is 3.
    ui->NbInput->setVisible(kind == dkPad || (kind == dkEjector && Request.System_Cat != 3));
    if (kind == dkPad) ui->NbInput->setCurrentWidget(ui->PT);
    if (kind == dkEjector) ui->NbInput->setCurrentWidget(ui->EJ);

    // The series of the device: the current one selected (row 0 when it is not there).
    FSeries = PickerSeries(*Ctx().DMComm, Request, CurrentLan());
    {
        // Signals are blocked so that emptying the grid does not run SeriesSelectCell on rows that
        // are gone.
        const QSignalBlocker quiet(sgSeries);
        sgSeries->setRowCount(0);
        sgModelNo->setRowCount(0);
    }
    // The old models and series are cleared before a possible early return. After a failed or
    // empty lookup, OK therefore finds nothing to return.
    FModels = TPickerModels();
    FCurrentSeries.clear();
    if (FSeries.Failed || FSeries.Keys.isEmpty()) return;
    {
        const QSignalBlocker quiet(sgSeries);
        sgSeries->setRowCount(int(FSeries.Cells.size()));
        for (int i = 0; i < FSeries.Cells.size(); ++i)
            sgSeries->setItem(i, 0, new QTableWidgetItem(FSeries.Cells[i]));
        sgSeries->setCurrentCell(FSeries.Select, 0);
    }
    // The current cell was set while signals were blocked, so the model fill runs here, once, for
    // the selected series.
    SeriesSelectCell(FSeries.Select);
}

void TFrmModelSel::SeriesSelectCell(int row) {
    if (row < 0 || row >= FSeries.Keys.size()) return;
    FCurrentSeries = FSeries.Keys[row];
    Request.Series = FCurrentSeries;
    // Ejectors take two passes. The first, unfiltered fill gets every model of the series, and
    // UpdateEjectorOptions sets the radio buttons from those rows. The second fill is then
    // restricted by the options now shown.
    FFilters = false;
    FillModels();
    if (Request.DeviceKind == dkEjector) {
        UpdateEjectorOptions();
        FFilters = true;
        FillModels();
    }
}

void TFrmModelSel::UpdateEjectorOptions() {
    TEjectorOptions o = Options();
    // The options are worked out from the unfiltered rows just filled, starting from the buttons'
    // current state.
    EjectorOptionsFromRows(FModels.Rows, nullptr, o);
    // Each radio button the options check from here runs its handler, as a click would.
    const QSignalBlocker a(ui->RbBiaoZhun), b(ui->RbDaLiuLiang);
    SetOptions(o);
}

void TFrmModelSel::FillModels() {
    if (FCurrentSeries.isEmpty()) return;
    const TEjectorOptions options = Options();
    // The options are read every time, but they are passed only while FFilters is set.
    FModels = PickerModels(*Ctx().DMComm, Request, FCurrentSeries, Buffer(),
                           FFilters ? &options : nullptr);
    const QSignalBlocker quiet(sgModelNo);
    sgModelNo->setRowCount(0);
    // A failed lookup leaves the grid empty. Fill.Keys then decides whether OK can return a model.
    if (FModels.Fill.Failed) return;
    sgModelNo->setRowCount(int(FModels.Fill.Cells.size()));
    for (int i = 0; i < FModels.Fill.Cells.size(); ++i) {
        sgModelNo->setItem(i, 0, new QTableWidgetItem(FModels.Fill.Cells[i]));
        if (sgModelNo->columnCount() > 1)
            sgModelNo->setItem(i, 1, new QTableWidgetItem(FModels.Fill.Cells2.value(i)));
    }
    // With no preselected model (Select below 0), no row is current and OK does nothing until the
    // user picks one.
    if (FModels.Fill.Select >= 0) sgModelNo->setCurrentCell(FModels.Fill.Select, 0);
}

void TFrmModelSel::EjectorRadioClick() {
    // While a record is being applied, radio changes do not fill the list again. Kinds other than
    // ejectors ignore these buttons.
    if (LoadingRecord || Request.DeviceKind != dkEjector) return;
    FFilters = true;
    FillModels();
}

void TFrmModelSel::btnOkClick() {
    // Without a chosen model row there is nothing to return: the dialog stays open. A row
    // that only has the focus frame (Ctrl+click took its selection away) is not chosen.
    const int row = sgModelNo->currentRow();
    if (FModels.Fill.Keys.isEmpty() || row < 0 || row >= FModels.Fill.Keys.size()) return;
    if (!sgModelNo->selectionModel()->isRowSelected(row, QModelIndex())) return;
    Accepted = true;
    SeriesId = FCurrentSeries;
    // Keys and Cells share their indices, so one row gives both the model key and the name that
    // was shown.
    ModelId = FModels.Fill.Keys[row];
    ModelName = FModels.Fill.Cells[row];
    accept();
}

void TFrmModelSel::btnCancelClick() {
    Accepted = false;
    reject();
}

}  // namespace zelt
