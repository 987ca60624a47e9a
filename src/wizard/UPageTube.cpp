/*
 * Runs the tube page of the wizard. The constructor sets up the series grid and wires the buttons.
 * Open fills the grid from the current selection and shows the chosen series' note and picture. A
 * row change stores that row's series ID in the calculation input. Next asks TubeNext which page
 * follows.
 */
#include "wizard/UPageTube.h"

#include "app/UAppContext.h"
#include "selection/UTubeSelection.h"
#include "shell/USkinControls.h"
#include "ui_UPageTube.h"
#include "wizard/UFrmActuatorSelection.h"
#include "wizard/UPageEJ.h"
#include "wizard/UPageVa.h"
#include "wizard/UWizardCommon.h"

namespace zelt {

TPageTube::TPageTube(TFrmActuatorSelection& window, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::PageTube>()), W(window) {
    ui->setupUi(this);
    UseSkinnedButtons(this);
    ui->pageLayout->setColumnStretch(0, 1);
    ui->pageLayout->setColumnStretch(1, 1);
    SetUpSeriesGrid(ui->SgTubeSeries);
    // Clearing the grid reports row -1, and a repeated report of the same row is ignored, so only
    // a real move to a row stores a series.
    connect(ui->SgTubeSeries, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                if (row >= 0 && row != previous) SgTubeSeriesSelectCell(row);
            });
    connect(ui->SkbReturn_Tube, &QAbstractButton::clicked, &W, [this] { W.ShowPage(pgPT); });
    connect(ui->SkbNext_Tube, &QAbstractButton::clicked, this, &TPageTube::SkbNext_TubeClick);
    connect(ui->SkbCancel_Tube, &QAbstractButton::clicked, &W, &TFrmActuatorSelection::CancelClick);
}

TPageTube::~TPageTube() = default;

void TPageTube::Open() {
    TSelectionContext x = W.Selection();
    // When the fill picks a different row, ApplyGridFill emits currentCellChanged itself, so
    // SgTubeSeriesSelectCell has already stored that series before the displays are refreshed.
    ApplyGridFill(ui->SgTubeSeries, FillTubeSeries(x));
    ShowCurrentSeries();
}

void TPageTube::ShowCurrentSeries() {
    TSelectionContext x = W.Selection();
    const QString series = QString::fromStdString(x.Input.Tube_Series_ID);
    ShowSeriesNote(x, series, ui->MemTubenote, false);
    ShowSeriesPicture(x, series, ui->ImgTubeSeriesPIC, false, false);
}

void TPageTube::SgTubeSeriesSelectCell(int row) {
    const QStringList& list = W.State.TubeSeriesList;
    // An empty list or a row outside it leaves the stored ID and the displays as they were.
    if (list.isEmpty() || row < 0 || row >= list.size()) return;
    Ctx().CalcInput.Tube_Series_ID = list[row].toStdString();
    ShowCurrentSeries();
}

void TPageTube::SkbNext_TubeClick() {
    if (!W.CheckConditions(pgTube)) return;
    TSelectionContext x = W.Selection();
    const TStepResult r = TubeNext(x);
    // A step that does not go on stays on this page, and warns only when it names a message key.
    if (!r.Go()) {
        if (!r.MessageKey.isEmpty()) ShowWarning(r.MessageKey);
        return;
    }
    if (r.Page == pgEJ) {
        W.EJ->Open();
        W.ShowPage(pgEJ);
    } else if (r.Page == pgVa) {
        // The panels are laid out for the circuit before Prepare fills the grids; the page is
        // shown only when Prepare succeeds, and Prepare has already warned when it fails.
        W.Va->LayoutValvePage();
        if (W.Va->Prepare()) W.ShowPage(pgVa);
    }
}

}  // namespace zelt
