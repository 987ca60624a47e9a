/*
 * Shows the pad page and carries its choices into the calculation input and the window state. The
 * series grid lists pad series for the current buffer and selection form; picking a series writes
 * PT_Series_ID and refills the notes, the photo and the model grid, whose row 0 is a heading, so
 * model row r stands for list entry r - 1. The buffer and selection-form buttons, and a valid
 * change of pad count or required vacuum, refill everything in that same order. Next checks the
 * conditions, lets PadNext judge the model row and opens the tube page.
 */
#include "wizard/UPagePT.h"

#include "app/UAppContext.h"
#include "app/UNumberFormat.h"
#include "results/ULeakageReferenceDialog.h"
#include "selection/UPadSelection.h"
#include "shell/USkinControls.h"
#include "shell/UUnitBinding.h"
#include "ui_UPagePT.h"
#include "wizard/UFrmActuatorSelection.h"
#include "wizard/UPageTube.h"
#include "wizard/UWizardCommon.h"

namespace zelt {

TPagePT::TPagePT(TFrmActuatorSelection& window, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::PagePT>()), W(window) {
    ui->setupUi(this);
    UseSkinnedButtons(this);
    ui->pageLayout->setColumnStretch(0, 1);
    ui->pageLayout->setColumnStretch(1, 1);
    SetUpSeriesGrid(ui->SgPTSeries);
    SetUpSeriesGrid(ui->SgPThinban);
    // Row 0 of the model grid is its heading.
    for (int c = 0; c < 2; ++c)
        if (QTableWidgetItem* head = ui->SgPThinban->item(0, c)) {
            // Only enabled, not selectable or editable, so the heading cannot be picked as a
            // model.
            head->setFlags(Qt::ItemIsEnabled);
            QFont f = head->font();
            f.setBold(true);
            head->setFont(f);
            head->setBackground(palette().button());
        }
    connect(ui->SgPTSeries, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                if (row >= 0 && row != previous) SgPTSeriesSelectCell(row);
            });
    connect(ui->SgPThinban, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                // The heading cannot stay current: the selection goes back to the previous model
                // row, or to row 1 when the previous row was none or the heading. For example,
                // clicking the heading from row 3 returns to row 3.
                if (row == 0 && ui->SgPThinban->rowCount() > 1) {
                    ui->SgPThinban->setCurrentCell(previous > 0 ? previous : 1, 0);
                    return;
                }
                if (row > 0 && row != previous) SgPThinbanSelectCell(row);
            });
    for (QRadioButton* rb :
         {ui->Rbhuangchong_yes, ui->Rbhuangchong_no, ui->Rbzhiding, ui->Rbzidong})
        connect(rb, &QAbstractButton::clicked, this, &TPagePT::ChoiceClick);
    connect(ui->SkbNext_PT, &QAbstractButton::clicked, this, &TPagePT::SkbNext_PTClick);
    connect(ui->SkbCancel_PT, &QAbstractButton::clicked, &W, &TFrmActuatorSelection::CancelClick);
    connect(ui->BtnCanKao, &QAbstractButton::clicked, this,
            [this] { TLeakageReferenceDialog::BtnCanKaoClick(&W); });
}

TPagePT::~TPagePT() = default;

void TPagePT::Open() {
    // The order counts: the model grid is filled for the PT_Series_ID that the series fill and the
    // notes leave.
    FillPadSeries();
    ShowCurrentSeries();
    FillPadModels();
}

void TPagePT::FillPadSeries() {
    TSelectionContext x = W.Selection();
    ApplyGridFill(ui->SgPTSeries, zelt::FillPadSeries(x));
}

void TPagePT::FillPadModels() {
    TSelectionContext x = W.Selection();
    const TGridFill fill = zelt::FillPadModels(x, QString::fromStdString(x.Input.PT_Series_ID));
    // A failed fill leaves the model grid as it was.
    if (fill.Failed) return;
    // The automatic form shows one model row, blank when no pad is large enough.
    TGridFill rows = fill;
    if (W.State.AutoSelect && rows.Cells.isEmpty()) {
        rows.Cells << QString();
        rows.Cells2 << QString();
    }
    // The rows start at 1, under the heading.
    ApplyGridFill(ui->SgPThinban, rows, 1);
}

void TPagePT::ShowCurrentSeries() {
    TSelectionContext x = W.Selection();
    const QString series = QString::fromStdString(x.Input.PT_Series_ID);
    ShowSeriesNote(x, series, ui->Memxipannote, false);
    ShowSeriesPicture(x, series, ui->ImgPTSeriesPIC, false, W.State.Buffer);
}

void TPagePT::SgPTSeriesSelectCell(int row) {
    const QStringList& list = W.State.PTSeriesList;
    if (list.isEmpty() || row < 0 || row >= list.size()) return;
    Ctx().CalcInput.PT_Series_ID = list[row].toStdString();
    ShowCurrentSeries();
    FillPadModels();
    // A choice made by the user clears the Restoring flag, which UseAlternative sets after loading
    // a record.
    W.State.Restoring = false;
}

void TPagePT::SgPThinbanSelectCell(int row) {
    const QStringList& list = W.State.PTModelList;
    // Row 1 is the first model, list[0]; the heading row or a row past the list picks nothing.
    if (list.isEmpty() || row - 1 < 0 || row - 1 >= list.size()) return;
    Ctx().CalcInput.PT_ID = list[row - 1].toStdString();
}

void TPagePT::ChoiceClick() {
    // The buffer changes the series offered and the photo; the required-vacuum box is painted
    // enabled only for the automatic form.
    W.State.Buffer = ui->Rbhuangchong_yes->isChecked();
    W.State.AutoSelect = ui->Rbzidong->isChecked();
    PaintEnabled(ui->CbZhenKongYaLi, W.State.AutoSelect);
    FillPadSeries();
    ShowCurrentSeries();
    FillPadModels();
    W.State.Restoring = false;
}

void TPagePT::PadConditionChange(QWidget* box) {
    auto* combo = qobject_cast<QComboBox*>(box);
    if (!combo) return;
    // The unit button takes the typed text even when it is no number.
    if (TSpeedButtonEx* b = UnitButtonOf(combo)) b->Value()->Text = combo->currentText();
    const auto v = ParseNumber(combo->currentText());
    // Text that is no number, or zero, refills nothing; for example "0" keeps the page as it is.
    if (!v || *v == 0) return;
    ReadFieldValue(combo);
    W.State.Restoring = false;
    // A pad count or required vacuum changes the series and models offered, so the whole page is
    // refilled.
    Open();
}

void TPagePT::SkbNext_PTClick() {
    // The conditions this page owns are checked first, then every condition text; either failing
    // keeps the page.
    if (!W.CheckConditions(pgPT)) return;
    if (!W.ConditionTextsValid()) return;
    TSelectionContext x = W.Selection();
    // The current row is passed as the grid's row, heading included; an empty message key means
    // the page stays silently.
    const TStepResult r = PadNext(x, ui->SgPThinban->currentRow());
    if (!r.Go()) {
        if (!r.MessageKey.isEmpty()) ShowWarning(r.MessageKey);
        return;
    }
    W.ShowPage(pgTube);
    W.Tube->Open();
}

}  // namespace zelt
