#include "wizard/UPageVa.h"

#include "app/UAppContext.h"
#include "selection/UValveSelection.h"
#include "shell/USkinControls.h"
#include "ui_UPageVa.h"
#include "wizard/UFrmActuatorSelection.h"
#include "wizard/UWizardCommon.h"

namespace zelt {

TPageVa::TPageVa(TFrmActuatorSelection& window, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::PageVa>()), W(window) {
    ui->setupUi(this);
    UseSkinnedButtons(this);
    ui->pageLayout->setColumnStretch(0, 1);
    ui->pageLayout->setColumnStretch(1, 1);
    for (QTableWidget* grid : {ui->SGGongyingfa, ui->SGPohuaifa, ui->SGQieHuanfa, ui->SGJieliufa}) {
        SetUpSeriesGrid(grid);
        connect(grid, &QTableWidget::currentCellChanged, this,
                [this, grid](int row, int, int previous, int) {
                    if (row >= 0 && row != previous) SeriesSelectCell(grid, row);
                });
    }
    connect(ui->SkbNext_VA, &QAbstractButton::clicked, &W, &TFrmActuatorSelection::ShowResult);
    connect(ui->SkbCancel_VA, &QAbstractButton::clicked, &W, &TFrmActuatorSelection::CancelClick);
}

TPageVa::~TPageVa() = default;

bool TPageVa::Prepare() {
    TSelectionContext x = W.Selection();
    const TValveSeries v = SelectValveSeries(x);
    // The grids the circuit uses take their rows even when a later valve fails.
    ApplyGridFill(ui->SGGongyingfa, v.Supply);
    ApplyGridFill(ui->SGPohuaifa, v.Break);
    ApplyGridFill(ui->SGQieHuanfa, v.Switch);
    ApplyGridFill(ui->SGJieliufa, v.Throttle);
    if (!v.Ok) ShowWarning(v.MessageKey);
    return v.Ok;
}

void TPageVa::LayoutValvePage() {
    const TValvePageLayout l = ValvePageLayout(QString::fromStdString(Ctx().CalcInput.CircuitNum));
    QWidget* panels[] = {ui->PLGongyingfa, ui->PLPohuaifa, ui->PLQieHuanfa, ui->PLJieliufa};
    auto* column = ui->leftLayout;
    for (int i = 0; i < 4; ++i) {
        panels[i]->setVisible(l.Heights[i] > 0);
        // The panels share the page in proportion to their heights; the last one shown fills
        // what is left.
        column->setStretchFactor(panels[i], l.Heights[i] > 0 ? l.Heights[i] : 0);
    }
}

void TPageVa::Enter() {
    // Every grid the circuit shows takes its first row, the throttle valve's too: a reopened
    // record's series were cleared when the page was filled and no grid chose one then.
    for (QTableWidget* grid : {ui->SGGongyingfa, ui->SGPohuaifa, ui->SGQieHuanfa, ui->SGJieliufa}) {
        if (!grid->parentWidget()->isVisibleTo(this) || grid->rowCount() == 0) continue;
        {
            const QSignalBlocker quiet(grid);
            grid->setCurrentCell(0, 0);
        }
        SeriesSelectCell(grid, 0);
    }
}

void TPageVa::SeriesSelectCell(QTableWidget* grid, int row) {
    TSelectionState& s = W.State;
    CalcInput& in = Ctx().CalcInput;
    const QStringList* list = nullptr;
    std::string* field = nullptr;
    if (grid == ui->SGGongyingfa) {
        list = &s.SupplyValveSeriesList;
        field = &in.SupplyValve_Series_ID;
    } else if (grid == ui->SGPohuaifa) {
        list = &s.BreakValveSeriesList;
        field = &in.BreakValve_Series_ID;
    } else if (grid == ui->SGQieHuanfa) {
        list = &s.SwitchingValveSeriesList;
        field = &in.SwitchingValve_Series_ID;
    } else {
        list = &s.ThrottleValveSeriesList;
        field = &in.ThrottleValve_Series_ID;
    }
    if (list->isEmpty() || row < 0 || row >= list->size()) return;
    *field = (*list)[row].toStdString();
    if (grid == ui->SGJieliufa) return;  // the throttle grid shows no notes
    TSelectionContext x = W.Selection();
    ShowSeriesNote(x, (*list)[row], ui->MemVAnote, false);
    ShowSeriesPicture(x, (*list)[row], ui->ImgVASeriesPIC, false, false);
}

}  // namespace zelt
