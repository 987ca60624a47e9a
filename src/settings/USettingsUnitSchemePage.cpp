/*
 * Shows the unit schemes in SgUnitGroup and, for the chosen scheme, each item's unit in
 * SgUnitGroupDetail, with a combo box floating over the current unit cell to change it. Load sets
 * the model and scheme and lists the schemes; choosing a scheme row loads its details, and
 * choosing a detail row places and fills the combo box. A unit choice and the add, rename and
 * delete buttons go straight to TUnitSchemeStore, each first asking the host whether editing is
 * still allowed and telling it when the store refused. Rows 1 and 2 are built in and read-only;
 * stored schemes start at row 3. Loading flags keep selection signals from acting while rows are
 * rewritten.
 */
#include "settings/USettingsUnitSchemePage.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "settings/UFrmUnitAdd.h"
#include "settings/USettingsPage.h"
#include "settings/core/UUnitSchemeStore.h"
#include "shell/UMessageDialog.h"
#include "ui_UFrmAllSetting.h"
#include "units/UUnitManager.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>

namespace zelt {

namespace {

// Null while the application context has no base object; each use in this file checks for that.
TBaseClass* Base() {
    return Ctx().BaseClass.get();
}

}  // namespace

TSettingsUnitSchemePage::TSettingsUnitSchemePage(Ui::TFrmAllSetting& form, TDMComm& db,
                                                 TSettingsPageHost& host)
    : ui(form), FHost(host), FStore(std::make_unique<TUnitSchemeStore>(db)) {
    // Column 2 of the scheme grid holds the scheme id and column 3 the hint text that
    // SgUnitGroupMouseMove shows for rows 1 and 2; only name and memo are visible.
    QTableWidget* schemes = ui.SgUnitGroup;
    SetupSettingsGrid(schemes, 2);
    schemes->setColumnWidth(0, 220);
    schemes->setMaximumHeight(170);
    SetGridCell(schemes, 0, 0, QStringLiteral("単位体系名"));
    SetGridCell(schemes, 0, 1, QStringLiteral("メモ"));
    SetGridCell(schemes, 1, 0, QStringLiteral("自由単位"));
    SetGridCell(schemes, 2, 0, QStringLiteral("標準単位"));
    // Mouse tracking delivers move events with no button held, which the event filter turns into
    // hints.
    schemes->viewport()->setMouseTracking(true);
    schemes->viewport()->installEventFilter(this);

    // Detail columns: 0 item name, 1 unit name, 2 category id, 3 sub-unit id, 4 item id; only the
    // first two are visible.
    QTableWidget* details = ui.SgUnitGroupDetail;
    SetupSettingsGrid(details, 2);
    details->setColumnWidth(0, 300);
    SetGridCell(details, 0, 0, QStringLiteral("項目"));
    SetGridCell(details, 0, 1, QStringLiteral("単位"));
    // The unit choice floats over the unit column of the current row.
    CmbCheck = new QComboBox(details->viewport());
    CmbCheck->setObjectName(QStringLiteral("CmbCheck"));
    CmbCheck->hide();
    CmbCheck->installEventFilter(this);
    // Rows are two pixels taller than the combo box, which SgUnitGroupDetailSelectCell insets by
    // one pixel on each side.
    details->verticalHeader()->setDefaultSectionSize(CmbCheck->sizeHint().height() + 2);
    // Viewport resize events re-place the combo box, as scrolling does.
    details->viewport()->installEventFilter(this);
}

TSettingsUnitSchemePage::~TSettingsUnitSchemePage() = default;

void TSettingsUnitSchemePage::Connect() {
    connect(ui.SgUnitGroup, &QTableWidget::currentCellChanged, this,
            [this](int row) { SgUnitGroupSelectCell(row); });
    connect(ui.SgUnitGroupDetail, &QTableWidget::currentCellChanged, this,
            [this](int row) { SgUnitGroupDetailSelectCell(row); });
    // Scrolling moves the cells but not the combo box, so it is placed again, or hidden when its
    // row left the view.
    connect(ui.SgUnitGroupDetail->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TSettingsUnitSchemePage::SgUnitGroupDetailTopLeftChanged);
    // activated comes only from a user choice, so filling the box in code does not store anything.
    connect(CmbCheck, &QComboBox::activated, this, &TSettingsUnitSchemePage::CmbCheckExit);
    connect(ui.BitBtnAdd, &QAbstractButton::clicked, this,
            &TSettingsUnitSchemePage::BitBtnAddClick);
    connect(ui.BitBtnMod, &QAbstractButton::clicked, this,
            &TSettingsUnitSchemePage::BitBtnModClick);
    connect(ui.BitBtnDel, &QAbstractButton::clicked, this,
            &TSettingsUnitSchemePage::BitBtnDelClick);
}

int TSettingsUnitSchemePage::FirstModelID() const {
    return FStore->FirstModelID();
}

void TSettingsUnitSchemePage::Load(int modelID, const QString& schemeID) {
    FModelID = modelID;
    FSchemeID = schemeID;
    LoadSchemeList();
}

void TSettingsUnitSchemePage::LoadSchemeList() {
    QTableWidget* grid = ui.SgUnitGroup;
    // Blocks SgUnitGroupSelectCell while setRowCount may move the current cell through
    // half-written rows.
    FSchemeLoading = true;
    // The built-in rows carry their ids as text in column 2, from which SgUnitGroupSelectCell
    // takes FSchemeID.
    SetGridCell(grid, 1, 2, QStringLiteral("0"));
    SetGridCell(grid, 2, 2, QStringLiteral("1"));
    const QVector<TSchemeRow> schemes = FStore->StoredSchemes();
    // Row 0 titles and the two built-in rows are kept; stored schemes follow from row 3, and rows
    // beyond the new count are dropped.
    grid->setRowCount(3 + int(schemes.size()));
    // rowIds lists the scheme ids in grid order starting at row 1.
    QVector<int> rowIds = {TUnitSchemeStore::kFreeUnitsScheme, TUnitSchemeStore::kStandardScheme};
    for (int i = 0; i < schemes.size(); ++i) {
        SetGridCell(grid, 3 + i, 0, schemes[i].SchemeName);
        SetGridCell(grid, 3 + i, 1, schemes[i].Memol);
        SetGridCell(grid, 3 + i, 2, QString::number(schemes[i].SchemeID));
        SetGridCell(grid, 3 + i, 3, QString());
        rowIds << schemes[i].SchemeID;
    }
    FSchemeLoading = false;
    FSchemeRow = -1;  // whatever the rows show now, the selection is made anew
    const TBaseClass* base = Base();
    // With no base object the default id asked for is 0; a result of 0 or less leaves the
    // selection as it is.
    const int row = SchemeRowFor(rowIds, base ? base->DefaultSchemeID : 0);
    if (row > 0) SelectSchemeRow(row);
    // With no current row, currentRow is -1, GridCell finds no item and the label goes empty.
    ui.LabNewUnit->setText(GridCell(grid, grid->currentRow(), 0));
}

void TSettingsUnitSchemePage::SelectSchemeRow(int row) {
    {
        // Blocking signals stops setCurrentCell from calling the handler too; calling it directly
        // below makes it run even when the current row did not change.
        const QSignalBlocker quiet(ui.SgUnitGroup);
        ui.SgUnitGroup->setCurrentCell(row, 0);
    }
    SgUnitGroupSelectCell(row);
}

void TSettingsUnitSchemePage::SgUnitGroupSelectCell(int row) {
    // The same row chosen again is not reloaded; row 0 (titles) and -1 are ignored.
    if (FSchemeLoading || row == FSchemeRow || row < 1) return;
    FSchemeRow = row;
    // Free units follow the chosen row at once (and go back unless the answer is Yes).
    if (TBaseClass* base = Base()) base->UnitFreedom = row == 1;
    // Rows 1 and 2 cannot be renamed or deleted, and their units cannot be changed.
    const bool builtIn = row <= 2;
    ui.BitBtnMod->setEnabled(!builtIn);
    ui.BitBtnDel->setEnabled(!builtIn);
    FDetailReadOnly = builtIn;
    // A style sheet, since the main window's style sheet governs the dialog's palettes.
    ui.SgUnitGroupDetail->setStyleSheet(
        builtIn
            ? QStringLiteral("QTableWidget { background-color: %1; }").arg(kDisabledColour.name())
            : QString());
    FSchemeID = GridCell(ui.SgUnitGroup, row, 2);
    ui.LabNewUnit->setText(GridCell(ui.SgUnitGroup, row, 0));
    LoadDetails();
}

void TSettingsUnitSchemePage::LoadDetails() {
    QTableWidget* grid = ui.SgUnitGroupDetail;
    FDetailLoading = true;
    CmbCheck->hide();
    const QVector<TSchemeDetailRow> details =
        FStore->Details(FSchemeID.toInt(), FModelID);  // an empty id counts as 0
    // An empty scheme gets one blank row; its empty column 2 keeps the combo box hidden.
    if (details.isEmpty()) {
        grid->setRowCount(2);
        for (int c = 0; c < 3; ++c) SetGridCell(grid, 1, c, QString());
    } else {
        grid->setRowCount(int(details.size()) + 1);
        for (int i = 0; i < details.size(); ++i) {
            const TSchemeDetailRow& d = details[i];
            // The item name is looked up by model id and item id run together, e.g. model 5 and
            // item 17 give "517".
            SetGridCell(grid, i + 1, 0,
                        NamedText(QStringLiteral("ModelDetail"),
                                  QString::number(FModelID) + QString::number(d.ItemID),
                                  QStringLiteral("ItemName")));
            SetGridCell(grid, i + 1, 1, UnitNameText(d.UnitCategoryID, d.SubUnitCategoryID));
            SetGridCell(grid, i + 1, 2, QString::number(d.UnitCategoryID));
            SetGridCell(grid, i + 1, 3, QString::number(d.SubUnitCategoryID));
            SetGridCell(grid, i + 1, 4, QString::number(d.ItemID));
        }
    }
    FDetailLoading = false;
    FDetailRow = -1;
    // The current row may stay where it was across the reload, so the combo box is placed for that
    // row again.
    if (grid->currentRow() >= 1) SgUnitGroupDetailSelectCell(grid->currentRow());
}

void TSettingsUnitSchemePage::SgUnitGroupDetailSelectCell(int row) {
    // Hidden while loading, for a built-in scheme, or on the title row.
    if (FDetailLoading || FDetailReadOnly || row < 1) {
        CmbCheck->hide();
        return;
    }
    QTableWidget* grid = ui.SgUnitGroupDetail;
    FDetailRow = row;
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    const QRect view = grid->viewport()->rect();
    // The box is shown only when the whole unit cell lies inside the viewport; a partly
    // scrolled-out row hides it.
    const bool inView =
        cell.isValid() && cell.top() >= view.top() && cell.bottom() <= view.bottom();
    // Rows with no category or no unit name, such as the blank row of an empty scheme, get no
    // choice.
    if (GridCell(grid, row, 2).isEmpty() || GridCell(grid, row, 1).isEmpty() || !inView) {
        CmbCheck->hide();
        return;
    }
    // One pixel inside the cell, and at least 40 pixels wide even for a narrow column.
    CmbCheck->setGeometry(cell.left() + 1, cell.top() + 1, std::max(40, cell.width() - 2),
                          cell.height() - 2);
    FillUnitChoices(row);
    CmbCheck->show();
    CmbCheck->raise();
}

void TSettingsUnitSchemePage::SgUnitGroupDetailTopLeftChanged() {
    if (FDetailRow >= 1) SgUnitGroupDetailSelectCell(FDetailRow);
}

void TSettingsUnitSchemePage::FillUnitChoices(int row) {
    const QTableWidget* grid = ui.SgUnitGroupDetail;
    // Clearing and refilling send no signals to the slots.
    const QSignalBlocker quiet(CmbCheck);
    CmbCheck->clear();
    FUnitChoiceIDs.clear();
    const int category = GridCell(grid, row, 2).toInt();
    // For this category the only entry is the row's own unit, shown with its current name.
    if (category != TUnitSchemeStore::kNoAlternativeCategory) {
        const TBaseClass* base = Base();
        const int para = FStore->ParameterOfItem(FModelID, GridCell(grid, row, 4).toInt());
        // Without a unit manager the choices fall back to the row's own sub-unit; FUnitChoiceIDs
        // stays parallel to the entries.
        const QVector<int> ids = base && base->UnitManager
                                     ? UnitChoices(*base->UnitManager, para, category)
                                     : QVector<int>{GridCell(grid, row, 3).toInt()};
        for (int id : ids) {
            FUnitChoiceIDs << id;
            CmbCheck->addItem(UnitNameText(category, id));
        }
    } else {
        FUnitChoiceIDs << GridCell(grid, row, 3).toInt();
        CmbCheck->addItem(GridCell(grid, row, 1));
    }
    // findText gives -1 when no entry matches the cell, which leaves no entry selected.
    CmbCheck->setCurrentIndex(CmbCheck->findText(GridCell(grid, row, 1)));
}

// Reached both from activated and from focus loss; the check that the text differs from the cell
// keeps a second call from storing again.
void TSettingsUnitSchemePage::CmbCheckExit() {
    QTableWidget* grid = ui.SgUnitGroupDetail;
    const int row = FDetailRow;
    const int index = CmbCheck->currentIndex();
    if (!FHost.Editable() || row < 1 || FDetailReadOnly || index < 0 ||
        index >= FUnitChoiceIDs.size() || CmbCheck->currentText() == GridCell(grid, row, 1))
        return;
    // The grid shows the new unit before storing; when the store refuses, LoadDetails rereads the
    // details so the grid matches the store again.
    SetGridCell(grid, row, 1, CmbCheck->currentText());
    SetGridCell(grid, row, 3, QString::number(FUnitChoiceIDs[index]));
    if (!FStore->SetDetailUnit(FSchemeID.toInt(), FModelID, GridCell(grid, row, 4).toInt(),
                               FUnitChoiceIDs[index])) {
        LoadDetails();
        FHost.CatalogueNotStored();
    }
}

void TSettingsUnitSchemePage::BitBtnAddClick() {
    if (!FHost.Editable()) return;
    // Without confirmation nothing is added.
    TFrmUnitAdd add(FHost.DialogWidget());
    ExecModal(add);
    if (!add.Confirmed) return;
    // The store answers 0 when it could not add the scheme.
    const bool added = FStore->AddScheme(add.SchemeName(), add.Memo()) != 0;
    // The list is reloaded whether or not the store took the scheme, and its last row is then
    // selected.
    LoadSchemeList();
    SelectSchemeRow(ui.SgUnitGroup->rowCount() - 1);
    if (!added) FHost.CatalogueNotStored();
}

void TSettingsUnitSchemePage::BitBtnModClick() {
    const int row = FSchemeRow;
    const int id = FSchemeID.toInt();
    // The row check and IsBuiltIn both keep rows 1 and 2 from being renamed.
    if (row < 3 || TUnitSchemeStore::IsBuiltIn(id) || !FHost.Editable()) return;
    const std::optional<TSchemeRow> scheme = FStore->Scheme(id);
    if (!scheme) return;
    TFrmUnitAdd mod(FHost.DialogWidget(), scheme->SchemeName, scheme->Memol);
    ExecModal(mod);
    // An unchanged name and memo store nothing.
    if (!mod.Confirmed || (mod.SchemeName() == scheme->SchemeName && mod.Memo() == scheme->Memol))
        return;
    const bool modified = FStore->ModifyScheme(id, mod.SchemeName(), mod.Memo());
    LoadSchemeList();
    // The renamed scheme stays the one chosen.
    for (int r = 3; r < ui.SgUnitGroup->rowCount(); ++r)
        if (GridCell(ui.SgUnitGroup, r, 2).toInt() == id) SelectSchemeRow(r);
    if (!modified) FHost.CatalogueNotStored();
}

void TSettingsUnitSchemePage::BitBtnDelClick() {
    const int id = FSchemeID.toInt();
    if (FSchemeRow < 3 || TUnitSchemeStore::IsBuiltIn(id) || !FHost.Editable()) return;
    // The deletion waits for the Yes of a confirmation.
    if (ShowMessageKey(QStringLiteral("MSG0018"), mtConfirmation, mbYes | mbNo) != mrYes) return;
    const bool deleted = FStore->DeleteScheme(id);
    LoadSchemeList();
    // With no stored scheme left, the last row is row 2, so the standard units become the choice.
    SelectSchemeRow(ui.SgUnitGroup->rowCount() - 1);
    if (!deleted) FHost.CatalogueNotStored();
}

void TSettingsUnitSchemePage::SgUnitGroupMouseMove(int y) {
    // The two built-in rows explain themselves on the dialog's hint bar.
    const int row = ui.SgUnitGroup->rowAt(y);
    // Other rows, and -1 below the last row, clear the hint.
    ui.LabHint->setText(row == 1 || row == 2 ? GridCell(ui.SgUnitGroup, row, 3) : QString());
}

bool TSettingsUnitSchemePage::eventFilter(QObject* watched, QEvent* event) {
    // Every event is passed on to the base filter; the page only watches.
    if (watched == ui.SgUnitGroup->viewport() && event->type() == QEvent::MouseMove) {
        SgUnitGroupMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    } else if (watched == ui.SgUnitGroupDetail->viewport() && event->type() == QEvent::Resize) {
        SgUnitGroupDetailTopLeftChanged();
    } else if (watched == CmbCheck && event->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        CmbCheckExit();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zelt
