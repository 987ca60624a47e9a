/*
 * Shows the ejector page, or the vacuum-unit page when System_Cat is 3, and carries the user's
 * choices into the window's state and calculation input. Open fills the series grid for the system
 * kind, and for an ejector also the type and pressure options. Picking a series row writes
 * EJ_Series_ID and refreshes the note, the photo and, for an ejector, the options. Next reads the
 * options, picks a vacuum unit or an ejector, and moves on to the result, the valve page or the
 * circuit page; Return goes back to the tube page.
 */
#include "wizard/UPageEJ.h"

#include "app/UAppContext.h"
#include "selection/UEjectorSelection.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"
#include "ui_UPageEJ.h"
#include "wizard/UFrmActuatorSelection.h"
#include "wizard/UFrmInfoShow.h"
#include "wizard/UPageVa.h"
#include "wizard/UWizardCommon.h"

namespace zelt {

TPageEJ::TPageEJ(TFrmActuatorSelection& window, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::PageEJ>()), W(window) {
    ui->setupUi(this);
    UseSkinnedButtons(this);
    ui->pageLayout->setColumnStretch(0, 1);
    ui->pageLayout->setColumnStretch(1, 1);
    SetUpSeriesGrid(ui->SgEJSeries);
    for (QRadioButton* b : EjectorOptionButtons(*ui).Pressure) b->setEnabled(false);
    // Only a real move to another row selects; a row of -1 while the grid is cleared or refilled
    // selects nothing.
    connect(ui->SgEJSeries, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                if (row >= 0 && row != previous) SgEJSeriesSelectCell(row);
            });
    // Each of these buttons copies the shown flow and pressure into the state as soon as it is
    // clicked.
    for (QRadioButton* rb : {ui->RbBiaoZhun, ui->RbDaLiuLiang, ui->RbGyyldot35, ui->RbGyyldot4,
                             ui->RbGyyldot45, ui->RbGyyldot5})
        connect(rb, &QAbstractButton::clicked, this, &TPageEJ::ReadOptions);
    connect(ui->SkbReturn_EJ, &QAbstractButton::clicked, this, &TPageEJ::SkbReturn_EJClick);
    connect(ui->SkbNext_EJ, &QAbstractButton::clicked, this, &TPageEJ::SkbNext_EJClick);
    connect(ui->SkbCancel_EJ, &QAbstractButton::clicked, &W, &TFrmActuatorSelection::CancelClick);
}

TPageEJ::~TPageEJ() = default;

void TPageEJ::Open() {
    TSelectionContext x = W.Selection();
    // System_Cat 3 is the vacuum unit; every other kind is an ejector, which alone has the option
    // panel.
    const bool ejector = x.Input.System_Cat != 3;
    ui->LblEJxilie->setText(W.Text(ejector ? QStringLiteral("LblEJxilie1.Caption")
                                           : QStringLiteral("LblEJxilie2.Caption")));
    ui->PlEJInput->setVisible(ejector);
    // The buttons' current flow and pressure go into the state before the options are worked out
    // from it.
    ReadOptions();
    ApplyGridFill(ui->SgEJSeries, FillEjectorSeries(x));
    ShowCurrentSeries();
    if (ejector) {
        UpdateEjectorOptions(x, QString::fromStdString(x.Input.EJ_Series_ID));
        ShowOptions();
    }
}

void TPageEJ::ShowCurrentSeries() {
    TSelectionContext x = W.Selection();
    const QString series = QString::fromStdString(x.Input.EJ_Series_ID);
    const bool unit = x.Input.System_Cat == 3;
    ShowSeriesNote(x, series, ui->MemEJnote, unit);
    ShowSeriesPicture(x, series, ui->ImgEJSeriesPIC, unit, false);
}

void TPageEJ::ShowOptions() {
    ShowEjectorOptions(EjectorOptionButtons(*ui), W.State.Ejector);
}

void TPageEJ::ReadOptions() {
    // What the user can change: the pressure and the flow; what is enabled is the rules'.
    const TEjectorOptions shown = ReadEjectorOptions(EjectorOptionButtons(*ui));
    W.State.Ejector.StandardFlow = shown.StandardFlow;
    W.State.Ejector.Pressure = shown.Pressure;
}

void TPageEJ::SgEJSeriesSelectCell(int row) {
    const QStringList& list = W.State.EJSeriesList;
    // A row past the series list, or a blank cell, picks nothing, so the series ID is never set
    // from a row without a series.
    if (list.isEmpty() || row < 0 || row >= list.size()) return;
    const QTableWidgetItem* cell = ui->SgEJSeries->item(row, 0);
    if (!cell || cell->text().isEmpty()) return;
    Ctx().CalcInput.EJ_Series_ID = list[row].toStdString();
    ShowCurrentSeries();
    // isVisibleTo tests the panel's own visibility within the page, so this holds for an ejector
    // even while the page itself is hidden.
    if (ui->PlEJInput->isVisibleTo(this)) {
        TSelectionContext x = W.Selection();
        UpdateEjectorOptions(x, list[row]);
        ShowOptions();
    }
}

void TPageEJ::SkbNext_EJClick() {
    ReadOptions();
    TSelectionContext x = W.Selection();
    // For a vacuum unit: a chosen unit goes straight to the result; a leakage or no-vacuum warning
    // confirmed with OK returns to the circuit page; any other failure warns and the page stays.
    if (x.Input.System_Cat == 3) {
        const TUnitPick pick = PickVacuumUnit(x);
        if (pick.Chosen) {
            W.ShowResult();
        } else if (pick.Code == CalcCodeLeakage || pick.Code == CalcCodeNoVacuum) {
            if (ShowMessageKey(pick.MessageKey, mtWarning, mbOK) == mrOk) W.ShowPage(pgCircuit);
        } else {
            ShowWarning(pick.MessageKey);
        }
        return;
    }
    // NoFilter leaves the page as it is with no message here.
    switch (PickEjector(x)) {
        case TEjectorPick::NoFilter:
            return;
        case TEjectorPick::Chosen:
            break;
        case TEjectorPick::NeedsSeveral: {
            // The info window asks before several ejectors are picked; choosing to review keeps
            // the user on this page.
            TFrmInfoShow ask(this);
            ExecModal(ask);
            if (ask.Review) return;
            // Without a usable ejector the page stays, rather than go on with the last one.
            if (!PickSeveralEjectors(x)) {
                ShowWarning(QStringLiteral("MSGNOEJECTOR"));
                return;
            }
            break;
        }
    }
    GoOnWithEjector();
}

void TPageEJ::GoOnWithEjector() {
    // The system kind decides the next page: the result directly, or the valve page once it has
    // been prepared.
    if (PageAfterEjector(Ctx().CalcInput.System_Cat) == pgResult) {
        W.ShowResult();
        return;
    }
    // A valve page that cannot be prepared keeps the user on this page.
    if (!W.Va->Prepare()) return;
    W.Va->LayoutValvePage();
    W.ShowPage(pgVa);
}

void TPageEJ::SkbReturn_EJClick() {
    TSelectionContext x = W.Selection();
    // EjectorBack decides whether going back is allowed; otherwise the page stays.
    if (EjectorBack(x)) W.ShowPage(pgTube);
}

}  // namespace zelt
