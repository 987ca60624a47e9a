/*
 * Shows the model's input items in SgUnit, the units of the chosen item in cboUnitList and the
 * preset values of the chosen unit in dbgUnitItem. Control runs ShowModelItems, then
 * SgUnitSelectCell, then cboUnitListChange, which opens FValues for one parameter and unit, then
 * ReloadValues. The grid reads FValues live through TValueGridModel. An edit goes through setData
 * into the list's open row, and PostLater defers PostValueRow to the event loop. The loading flags
 * keep the handlers quiet while the item grid and the unit box are refilled. The host decides
 * whether editing is allowed and is told when the catalogue refuses a change.
 */
#include "settings/USettingsGeneralPage.h"

#include "app/UAppContext.h"
#include "app/UNumberFormat.h"
#include "catalogue/UDMComm.h"
#include "catalogue/USql.h"
#include "settings/USettingsPage.h"
#include "settings/core/UCommonValueList.h"
#include "shell/UMessageDialog.h"
#include "shell/UUnitBinding.h"
#include "ui_UFrmAllSetting.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <functional>

namespace zelt {

namespace {

const QColor kOpenRowColour(255, 248, 214);

// The value grid's editors take numbers as the condition boxes do: a sort number is a count, a
// value a signed decimal.
class TValueGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Only line edit editors get the key filter; any other editor the default delegate builds
        // is returned as it is.
        if (qobject_cast<QLineEdit*>(editor))
            FilterNumberKeys(editor,
                             index.column() == 0 ? TKeyClass::Count : TKeyClass::SignedDecimal);
        return editor;
    }
};

}  // namespace

// The rows of the preset value list as the value grid shows and edits them.
class TSettingsGeneralPage::TValueGridModel : public QAbstractTableModel {
public:
    // Only a reference is kept and every call reads the list live, so a change made straight to
    // the list shows only after Reload or dataChanged.
    explicit TValueGridModel(TCommonValueList& list) : FList(list) {}

    // Called only after SetField accepted a changed text, never for an unchanged one.
    std::function<void(int row)> OnEdited;

    // The reset pair holds no data of its own; it makes the view ask rowCount and data again after
    // Open, Close, Post, Cancel or Delete changed the list.
    void Reload() {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : FList.RecordCount();
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }

    QVariant data(const QModelIndex& index, int role) const override {
        // The row check matters because the list can shrink before the next Reload reaches the
        // view.
        if (!index.isValid() || index.row() >= FList.RecordCount()) return {};
        const TValueRow& row = FList.Row(index.row());
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                return index.column() == 0 ? row.SortNo : row.NumPopData;
            case Qt::TextAlignmentRole:
                return int(Qt::AlignRight | Qt::AlignVCenter);
            case Qt::BackgroundRole:
                // A row not stored yet (refused by a check) stands out.
                if (index.row() == FList.EditRow()) return kOpenRowColour;
                return {};
            default:
                return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Only the two horizontal sections have titles here; everything else, such as the vertical
        // header, falls back to the base class.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 2)
            return FTitles[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role) override {
        // Only DisplayRole or EditRole on the two horizontal sections is stored; any other request
        // returns false and changes nothing.
        if (orientation != Qt::Horizontal || section < 0 || section >= 2 ||
            (role != Qt::DisplayRole && role != Qt::EditRole))
            return false;
        FTitles[section] = value.toString();
        emit headerDataChanged(orientation, section, section);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        // Every valid cell opens an editor; whether the text sticks is decided by SetField in
        // setData.
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || !index.isValid()) return false;
        const QString text = value.toString();
        // Committing an editor with the text unchanged returns true without calling SetField or
        // OnEdited, so no post is scheduled.
        if (text == data(index, Qt::EditRole).toString()) return true;
        // When SetField refuses, nothing is signalled and the cell keeps showing what the list
        // holds.
        if (!FList.SetField(index.row(), TCommonValueList::TColumn(index.column()), text))
            return false;
        // Both cells are signalled because the row's tint, drawn in both columns, follows EditRow,
        // which an edit can change.
        emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(1));
        if (OnEdited) OnEdited(index.row());
        return true;
    }

private:
    TCommonValueList& FList;
    QString FTitles[2] = {QStringLiteral("No."), QStringLiteral("Data")};
};

TSettingsGeneralPage::TSettingsGeneralPage(Ui::TFrmAllSetting& form, TDMComm& db,
                                           TSettingsPageHost& host)
    : ui(form), FHost(host), FValues(std::make_unique<TCommonValueList>(db)) {
    SetupSettingsGrid(ui.SgUnit, 2);
    ui.SgUnit->setMinimumWidth(260);
    ui.SgUnit->setColumnWidth(0, 44);
    // Row 0 holds the titles and item rows start at 1, which is why SgUnitSelectCell ignores rows
    // below 1.
    SetGridCell(ui.SgUnit, 0, 0, QStringLiteral("No."));
    SetGridCell(ui.SgUnit, 0, 1, QStringLiteral("項目"));
    SetupValueGrid();
}

TSettingsGeneralPage::~TSettingsGeneralPage() = default;

void TSettingsGeneralPage::SetupValueGrid() {
    QTableView* grid = ui.dbgUnitItem;
    // Tab leaves the grid instead of walking its cells.
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // With AnyKeyPressed, typing on a selected cell starts an editor holding that key.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The filter sees the grid's key presses before the grid does; see eventFilter for Escape.
    grid->installEventFilter(this);

    // The value grid shows the preset values of the chosen item and unit; an edited row is
    // stored once the grid has closed its editor.
    FValueModel = std::make_unique<TValueGridModel>(*FValues);
    // The post is not run inside setData, which runs while the editor is still committing; it
    // waits for the event loop.
    FValueModel->OnEdited = [this](int) { PostLater(); };
    grid->setModel(FValueModel.get());
    grid->setItemDelegate(new TValueGridDelegate(grid));
}

void TSettingsGeneralPage::Connect() {
    // The lambda takes only the new row; a column change within the same row reaches
    // SgUnitSelectCell and stops there, since the row equals FItemRow.
    connect(ui.SgUnit, &QTableWidget::currentCellChanged, this,
            [this](int row) { SgUnitSelectCell(row); });
    connect(ui.cboUnitList, &QComboBox::currentIndexChanged, this,
            &TSettingsGeneralPage::cboUnitListChange);
    connect(ui.sbAdd, &QAbstractButton::clicked, this, &TSettingsGeneralPage::sbAddClick);
    connect(ui.sbDelete, &QAbstractButton::clicked, this, &TSettingsGeneralPage::sbDeleteClick);
    // Leaving a row that is not stored yet stores it first.
    connect(ui.dbgUnitItem->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                const int open = FValues->EditRow();
                // Moving within the open row, or to no row at all, stores nothing.
                if (open >= 0 && current.isValid() && current.row() != open) PostLater();
            });
}

void TSettingsGeneralPage::PostLater() {
    // Requests made in the same event-loop pass, such as an edit commit and a row change from one
    // click, collapse into one PostValueRow.
    if (FPostPending) return;
    FPostPending = true;
    // The zero delay runs the post after the current event is handled; with this as context, the
    // call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        FPostPending = false;
        PostValueRow();
    });
}

void TSettingsGeneralPage::ShowModelItems(int modelID) {
    FModelID = modelID;
    // Resizing and rewriting the grid can move the current cell; the flag keeps SgUnitSelectCell
    // from acting on a half-filled grid.
    FItemsLoading = true;
    TDataPacket rows;
    Ctx().DMComm->FetchDataPacket(QStringLiteral("SELECT ItemID, ParaID FROM ModelDetail WHERE "
                                                 "ModelID=%1 AND InputFlag=1 ORDER BY ItemID")
                                      .arg(FModelID),
                                  rows);
    QTableWidget* items = ui.SgUnit;
    // One row per item plus the title row, at least 2: 3 items give 4 rows, none gives 2 with an
    // empty row 1.
    items->setRowCount(std::max(2, rows.RecordCount() + 1));
    // Row 1 is blanked in all three columns so that a model without items leaves no texts of the
    // previous model there.
    for (int c = 0; c < 3; ++c) SetGridCell(items, 1, c, QString());
    int row = 1;
    for (rows.First(); !rows.Eof(); rows.Next(), ++row) {
        const QString item = rows.FieldByName(QStringLiteral("ItemID")).AsString();
        SetGridCell(items, row, 0, item);
        SetGridCell(items, row, 1,
                    NamedText(QStringLiteral("ModelDetail"), QString::number(FModelID) + item,
                              QStringLiteral("ItemName")));
        SetGridCell(items, row, 2, rows.FieldByName(QStringLiteral("ParaID")).AsString());
    }
    {
        // The move to row 1 is kept silent; SgUnitSelectCell is called explicitly below, once
        // FItemsLoading is false again.
        const QSignalBlocker quiet(items);
        items->setCurrentCell(1, 1);
    }
    FItemsLoading = false;
    ui.labDrop->setText(GridCell(items, items->currentRow(), 1));
    // Resetting FItemRow stops SgUnitSelectCell from skipping row 1 as already shown when the
    // previous model also ended on row 1.
    FItemRow = -1;
    SgUnitSelectCell(items->currentRow());
}

void TSettingsGeneralPage::SgUnitSelectCell(int row) {
    if (FItemsLoading || row == FItemRow || row < 1) return;
    FItemRow = row;
    ui.labDrop->setText(GridCell(ui.SgUnit, row, 1));
    FParaID = GridCell(ui.SgUnit, row, 2);
    // An item without a parameter uses "0", so the key handed to ParseSqlKey is never empty.
    if (FParaID.isEmpty()) FParaID = QStringLiteral("0");

    QComboBox* units = ui.cboUnitList;
    // clear and addItem emit currentIndexChanged; FUnitsLoading makes cboUnitListChange ignore
    // those.
    FUnitsLoading = true;
    // These five lists run parallel to the combo entries: entry i reads the i-th category, unit,
    // minimum, maximum and extended name.
    FUnitCategoryIDs.clear();
    FSubUnitCategoryIDs.clear();
    FInputMins.clear();
    FInputMaxs.clear();
    FUnitNamesExt.clear();
    units->clear();
    TDataPacket rows;
    // When ParseSqlKey gives no key or the fetch fails, the box stays empty and the page goes the
    // no-unit way below.
    if (const auto para = ParseSqlKey(FParaID);
        para &&
        Ctx().DMComm->FetchDataPacket(
            QStringLiteral("SELECT P.UnitCategoryID AS UnitCategoryID, P.SubUnitCategoryID AS "
                           "SubUnitCategoryID, P.InputMin AS InputMin, P.InputMax AS InputMax "
                           "FROM ParaInfo AS P, UnitCategory AS U WHERE P.ParaID=%1 AND "
                           "P.UnitCategoryID=U.UnitCategoryId AND "
                           "P.SubUnitCategoryID=U.SubUnitCategoryId ORDER BY "
                           "P.UnitCategoryID, P.SubUnitCategoryID")
                .arg(*para),
            rows)) {
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const int category = rows.FieldByName(QStringLiteral("UnitCategoryID")).AsInteger();
            const int unit = rows.FieldByName(QStringLiteral("SubUnitCategoryID")).AsInteger();
            FUnitCategoryIDs << category;
            FSubUnitCategoryIDs << unit;
            FInputMins << rows.FieldByName(QStringLiteral("InputMin")).AsFloat();
            FInputMaxs << rows.FieldByName(QStringLiteral("InputMax")).AsFloat();
            // Two names per unit: the extended one for labUnitItem, the plain one for the box.
            FUnitNamesExt << UnitNameText(category, unit, "UnitNameExt");
            units->addItem(UnitNameText(category, unit));
        }
    }
    if (units->count() > 0) units->setCurrentIndex(0);
    // Judged by the text, not the count: a unit whose name is only blanks counts as none.
    const bool any = !units->currentText().trimmed().isEmpty();
    SetInputEnabled(units, any, FHost.DialogWidget(), !any);
    FUnitsLoading = false;
    if (any) {
        // Called directly because the index changes made while loading were ignored.
        cboUnitListChange(units->currentIndex());
    } else {
        // No unit, no values.
        ui.labUnitItem->clear();
        ui.labInputRange->clear();
        FValues->Close();
        FValueModel->Reload();
    }
    ui.sbAdd->setEnabled(any);
    ui.sbDelete->setEnabled(any);
}

void TSettingsGeneralPage::cboUnitListChange(int index) {
    // This skips changes made while loading, the -1 that clear sends, and any index beyond the
    // parallel lists.
    if (FUnitsLoading || index < 0 || index >= FUnitCategoryIDs.size()) return;
    const QChar sep = LocaleDecimalSeparator();
    ui.labUnitItem->setText(FUnitNamesExt[index]);
    // Minimum and maximum are joined by " - ", each written with the locale's decimal separator.
    ui.labInputRange->setText(FormatShortest(FInputMins[index], sep) + QStringLiteral(" - ") +
                              FormatShortest(FInputMaxs[index], sep));
    // The same range text that is shown is handed to the list; a parameter text that is not a
    // number reads as 0.
    FValues->Open(FParaID.toInt(), FUnitCategoryIDs[index], FSubUnitCategoryIDs[index],
                  FInputMins[index], FInputMaxs[index], ui.labInputRange->text());
    // 0 names no record, so ReloadValues selects the open row, or else the first.
    ReloadValues(0);
}

void TSettingsGeneralPage::ReloadValues(qint64 currentRecord) {
    FValueModel->Reload();
    int row = FValues->EditRow();
    // The row chosen is the open row, else the row of the given record number, else the first row,
    // else none: with no open row and record 57 at index 3, row 3 is selected; with 57 gone, row
    // 0.
    if (row < 0 && currentRecord) row = FValues->IndexOfRecord(currentRecord);
    if (row < 0 && FValues->RecordCount() > 0) row = 0;
    if (row >= 0) {
        // The selection signals are blocked so the move does not reach the row-change handler and
        // schedule another post.
        const QSignalBlocker quiet(ui.dbgUnitItem->selectionModel());
        ui.dbgUnitItem->setCurrentIndex(FValueModel->index(row, 0));
        ui.dbgUnitItem->selectRow(row);
    }
}

void TSettingsGeneralPage::ShowValueMessage(const TValueMessage& message) {
    // The flag stays set until the next successful post clears it.
    FValidationFailed = true;
    ShowMessageKey(message.Key, mtInformation, mbOK, message.Before, message.After);
}

void TSettingsGeneralPage::PostValueRow() {
    // With no open row, or with editing not allowed, the row simply stays open.
    if (FValues->EditRow() < 0 || !FHost.Editable()) return;
    const TCommonValueList::TPostResult r = FValues->Post();
    if (r.Ok) {
        FValidationFailed = false;
        ReloadValues(FValues->LastPosted());
        return;
    }
    // An empty message means the catalogue refused; a non-empty one means a check refused, and
    // then the row stays open below.
    if (r.Message.IsEmpty()) {
        FValues->Cancel();  // refused by the catalogue: given up, and said so
        ReloadValues(0);
        FHost.CatalogueNotStored();
        return;
    }
    // The reload keeps the refused row selected and tinted, the message explains it, and focus
    // returns to the grid for the correction.
    ReloadValues(0);
    ShowValueMessage(r.Message);
    ui.dbgUnitItem->setFocus();
}

bool TSettingsGeneralPage::StoreOpenRow() {
    if (FValues->EditRow() < 0) return true;
    // The result comes out as: no open row, true; stored, true; refused by a check, message, row
    // given up, true; refused by the catalogue, row given up, false.
    const TCommonValueList::TPostResult r = FValues->Post();
    if (r.Ok) return true;
    if (!r.Message.IsEmpty()) ShowValueMessage(r.Message);
    FValues->Cancel();
    return !r.Message.IsEmpty();
}

void TSettingsGeneralPage::sbAddClick() {
    // Adding needs a unit opened by cboUnitListChange and editing allowed by the host.
    if (FValues->State() == TCommonValueList::dsInactive || !FHost.Editable()) return;
    const TCommonValueList::TPostResult r = FValues->Append();
    if (r.Ok) {
        ReloadValues(FValues->LastPosted());
        FHost.SetValuesChanged(true);
        return;
    }
    // A failed append sets ValuesChanged to false, whatever earlier appends had set.
    FHost.SetValuesChanged(false);
    ReloadValues(0);
    if (!r.Message.IsEmpty())
        ShowValueMessage(r.Message);  // the row stays for correction
    else
        FHost.CatalogueNotStored();
}

void TSettingsGeneralPage::sbDeleteClick() {
    // The grid's current row, -1 when it has none.
    const int row = ui.dbgUnitItem->currentIndex().row();
    if (row < 0 || !FHost.Editable()) return;
    switch (FValues->Delete(row)) {
        case TCommonValueList::TDeleteResult::LastRow:
            ShowMessageKey(QStringLiteral("MSG0068"), mtInformation, mbOK);
            break;
        case TCommonValueList::TDeleteResult::Deleted: {
            // The next row keeps the deleted row's index, or takes the last one: deleting row 4 of
            // 5 leaves 4 rows and selects row 3; an emptied list gives -1, so 0 is passed.
            const int next = std::min(row, FValues->RecordCount() - 1);
            ReloadValues(next >= 0 ? FValues->Row(next).RecNumber : 0);
            break;
        }
        case TCommonValueList::TDeleteResult::Failed:
            // The row is still there after a failure, so the selection stays on it.
            ReloadValues(FValues->Row(row).RecNumber);
            FHost.CatalogueNotStored();
            break;
        default:
            break;  // protected rows stay without a word
    }
}

bool TSettingsGeneralPage::eventFilter(QObject* watched, QEvent* event) {
    // Escape is only taken while a row is open; otherwise it goes on to the grid and the dialog.
    if (watched == ui.dbgUnitItem && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && FValues->EditRow() >= 0) {
        // Escape gives up the row not stored yet (an open editor takes its own Escape); only
        // a second one closes the dialog.
        FValues->Cancel();
        ReloadValues(0);
        // Returning true consumes the key, so this Escape does not also close the dialog.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zelt
