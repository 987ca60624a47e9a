#include "settings/UFrmAllSetting.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UHelpTopics.h"
#include "app/UNumberFormat.h"
#include "catalogue/UDMComm.h"
#include "catalogue/USql.h"
#include "lang/UApplyTexts.h"
#include "lang/UXMLLan.h"
#include "settings/UCommonValueList.h"
#include "settings/UFrmUnitAdd.h"
#include "settings/USettingRules.h"
#include "settings/UUnitSchemeStore.h"
#include "shell/UComponentUnit.h"
#include "shell/UFrmHelp.h"
#include "shell/UFrmSplash.h"
#include "shell/UMessageDialog.h"
#include "ui_UFrmAllSetting.h"
#include "units/UUnitBinding.h"
#include "units/UUnitManager.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace zelt {

namespace {

const QColor kDisabledColour(212, 208, 200);
const QColor kOpenRowColour(255, 248, 214);
constexpr int kLanguageRole = Qt::UserRole;

// The languages in the order of the language files, with their own names.
struct TLanguageRow {
    const char* Name;
    const char* OwnName;
    const char* DesignName;
};
constexpr TLanguageRow kLanguageRows[] = {
    {"Japanese", "日本語", "日本語"},
    {"Chinese", "中文", "中国語"},
    {"Korean", "한국어", "韓国語"},
    {"English", "English", "英語"},
    {"Spanish", "Español", "スペイン語"},
    {"French", "Français", "フランス語"},
    {"German", "Deutsch", "ドイツ語"},
    {"Italian", "Italiano", "イタリア語"},
    {"Portuguese", "Português", "ポルトガル語"},
    {"Russian", "Русский", "ロシア語"},
};

TBaseClass* Base() {
    return Ctx().BaseClass.get();
}

QString Named(const QString& group, const QString& code, const QString& prefix) {
    const TXMLLan* lan = CurrentLan();
    return lan ? lan->GetNamedText(group, code, prefix) : QString();
}

QString UnitName(int category, int unit, const char* prefix = "UnitName") {
    return Named(QStringLiteral("UnitCategory"), QString::number(category) + QString::number(unit),
                 QLatin1String(prefix));
}

QString Cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void SetCell(QTableWidget* grid, int row, int column, const QString& text) {
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) grid->setItem(row, column, item = new QTableWidgetItem);
    item->setText(text);
}

// Row 0 of a grid holds its column titles (the language file gives them as cells); the
// table's own header shows them, so they stay in view while the rows scroll.
void ShowTitleRow(QTableWidget* grid) {
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setHorizontalHeaderItem(c, new QTableWidgetItem(Cell(grid, 0, c)));
    grid->setRowHidden(0, true);
}

void SetupGrid(QTableWidget* grid, int visibleColumns) {
    // Tab goes on to the next control (a Tab that moved the row would switch the item shown);
    // the arrow keys move between the rows.
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = visibleColumns; c < grid->columnCount(); ++c) grid->setColumnHidden(c, true);
    grid->setRowHidden(0, true);
}

}  // namespace

// The rows of the preset value list as the value grid shows and edits them.
class TFrmAllSetting::TValueGridModel : public QAbstractTableModel {
public:
    TValueGridModel(TCommonValueList& list, QObject* parent)
        : QAbstractTableModel(parent), FList(list) {}

    std::function<void(int row)> OnEdited;

    void Reload() {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : FList.RecordCount();
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }

    QVariant data(const QModelIndex& index, int role) const override {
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
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 2)
            return FTitles[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role) override {
        if (orientation != Qt::Horizontal || section < 0 || section >= 2 ||
            (role != Qt::DisplayRole && role != Qt::EditRole))
            return false;
        FTitles[section] = value.toString();
        emit headerDataChanged(orientation, section, section);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || !index.isValid()) return false;
        const QString text = value.toString();
        if (text == data(index, Qt::EditRole).toString()) return true;
        if (!FList.SetField(index.row(), TCommonValueList::TColumn(index.column()), text))
            return false;
        emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(1));
        if (OnEdited) OnEdited(index.row());
        return true;
    }

private:
    TCommonValueList& FList;
    QString FTitles[2] = {QStringLiteral("No."), QStringLiteral("Data")};
};

// The value grid's editors take numbers as the condition boxes do: a sort number is a count, a
// value a signed decimal.
class TValueGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (qobject_cast<QLineEdit*>(editor))
            FilterNumberKeys(editor,
                             index.column() == 0 ? TKeyClass::Count : TKeyClass::SignedDecimal);
        return editor;
    }
};

TFrmAllSetting::TFrmAllSetting(QWidget* parent) : TFrmShell(parent), ui(new Ui::TFrmAllSetting) {
    FormCreate();
}

TFrmAllSetting::~TFrmAllSetting() {
    // A dialog that goes without an answer leaves nothing behind.
    if (FTransaction && FTransaction->Open()) FormClose();
}

void TFrmAllSetting::FormCreate() {
    setObjectName(QStringLiteral("FrmAllSetting"));
    ui->setupUi(panClient);
    BitBtnGenaral = ui->BitBtnGenaral;
    BitBtnLanguage = ui->BitBtnLanguage;
    BitBtnUnit = ui->BitBtnUnit;
    BitBtnAbout = ui->BitBtnAbout;
    BitBtnClose = ui->BitBtnClose;
    nbMain = ui->nbMain;
    labTitle = ui->labTitle;
    LabHint = ui->LabHint;
    SgUnit = ui->SgUnit;
    labDrop = ui->labDrop;
    cboUnitList = ui->cboUnitList;
    labUnitItem = ui->labUnitItem;
    labInputRange = ui->labInputRange;
    dbgUnitItem = ui->dbgUnitItem;
    sbAdd = ui->sbAdd;
    sbDelete = ui->sbDelete;
    lvLanguage = ui->lvLanguage;
    cbDefault = ui->cbDefault;
    cboAreaProduct = ui->cboAreaProduct;
    SgUnitGroup = ui->SgUnitGroup;
    SgUnitGroupDetail = ui->SgUnitGroupDetail;
    LabNewUnit = ui->LabNewUnit;
    BitBtnAdd = ui->BitBtnAdd;
    BitBtnMod = ui->BitBtnMod;
    BitBtnDel = ui->BitBtnDel;

    TAppContext& ctx = Ctx();
    TDMComm& db = *ctx.DMComm;
    TBaseClass* base = Base();

    // 1. The shell is set up; the language list gets its ten rows, the grids their layout.
    SetCaptionTitle(labTitle->text());
    SetupLanguageList();
    SetupGrids();
    SetupAbout();
    ui->sbClose->hide();
    QFont titleFont = labTitle->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    labTitle->setFont(titleFont);
    QFont boldFont = LabNewUnit->font();
    boldFont.setBold(true);
    LabNewUnit->setFont(boldFont);
    labDrop->setFont(boldFont);
    LabHint->setFrameShape(QFrame::StyledPanel);
    LabHint->setFrameShadow(QFrame::Sunken);
    LabHint->setMinimumWidth(0);
    LabHint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    BitBtnClose->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // The value grid shows the preset values of the chosen item and unit.
    FValues = std::make_unique<TCommonValueList>(db);
    FValueModel = new TValueGridModel(*FValues, this);
    FValueModel->OnEdited = [this](int) {
        // Stored once the grid has closed its editor.
        if (FPostPending) return;
        FPostPending = true;
        QTimer::singleShot(0, this, [this] {
            FPostPending = false;
            PostValueRow();
        });
    };
    dbgUnitItem->setModel(FValueModel);
    dbgUnitItem->setItemDelegate(new TValueGridDelegate(dbgUnitItem));

    // 2. Texts, with the dialog's own hint bar; drop-down lists and the close button report
    // their hints to it as well.
    const THintHandler hint = [this](QWidget* control) { ShowHint(control); };
    if (const TXMLLan* lan = CurrentLan()) ApplyFormTexts(*lan, this, hint);
    for (QTableWidget* grid : {SgUnit, SgUnitGroup, SgUnitGroupDetail}) ShowTitleRow(grid);
    for (QComboBox* box : {cboUnitList, cboAreaProduct, CmbCheck}) WatchHint(box, hint);
    SetCloseHint(HintOf(ui->sbClose));
    // The About page's texts are no translation: they keep their own face.
    for (QLabel* label : {LblVersion, LblWebAddress, LblRights}) {
        QFont f = label->font();
        f.setFamily(QStringLiteral("Noto Sans"));
        label->setFont(f);
    }

    // 3. The dialog's transaction.
    FTransaction = std::make_unique<TDialogTransaction>(db);
    FStore = std::make_unique<TUnitSchemeStore>(db);

    // 4. The model of both pages; 5. the unit schemes.
    FUnitFreedomBefore = base ? base->UnitFreedom : true;
    FModelID = FStore->FirstModelID();
    FSchemeID = QString::number(base ? base->DefaultSchemeID : 0);
    LoadSchemeList();

    // 6. Flags cleared, the language page not yet filled.
    Renew = SchemesSaved = ValuesChanged = false;
    FLanguageInitialised = false;

    // 7. The version; 8. the first page.
    LblVersion->setText(VersionLine());
    FTitleBase = labTitle->text();
    SetCaptionTitle(FTitleBase);
    ShowPage(0);

    // Showing: the items of the general page.
    cboModelChange();

    connect(BitBtnGenaral, &QAbstractButton::clicked, this, &TFrmAllSetting::BitBtnGenaralClick);
    connect(BitBtnLanguage, &QAbstractButton::clicked, this, &TFrmAllSetting::BitBtnLanguageClick);
    connect(BitBtnUnit, &QAbstractButton::clicked, this, &TFrmAllSetting::BitBtnUnitClick);
    connect(BitBtnAbout, &QAbstractButton::clicked, this, &TFrmAllSetting::BitBtnAboutClick);
    connect(BitBtnClose, &QAbstractButton::clicked, this, &TFrmAllSetting::BitBtnCloseClick);
    connect(SgUnit, &QTableWidget::currentCellChanged, this,
            [this](int row) { SgUnitSelectCell(row); });
    connect(cboUnitList, &QComboBox::currentIndexChanged, this, &TFrmAllSetting::cboUnitListChange);
    connect(sbAdd, &QAbstractButton::clicked, this, &TFrmAllSetting::sbAddClick);
    connect(sbDelete, &QAbstractButton::clicked, this, &TFrmAllSetting::sbDeleteClick);
    connect(dbgUnitItem->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Leaving a row that is not stored yet stores it first.
                const int open = FValues->EditRow();
                if (open >= 0 && current.isValid() && current.row() != open && !FPostPending) {
                    FPostPending = true;
                    QTimer::singleShot(0, this, [this] {
                        FPostPending = false;
                        PostValueRow();
                    });
                }
            });
    connect(lvLanguage, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { lvLanguageSelectItem(item); });
    connect(lvLanguage, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { lvLanguageSelectItem(item); });
    connect(SgUnitGroup, &QTableWidget::currentCellChanged, this,
            [this](int row) { SgUnitGroupSelectCell(row); });
    connect(SgUnitGroupDetail, &QTableWidget::currentCellChanged, this,
            [this](int row) { SgUnitGroupDetailSelectCell(row); });
    connect(SgUnitGroupDetail->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TFrmAllSetting::SgUnitGroupDetailTopLeftChanged);
    connect(CmbCheck, &QComboBox::activated, this, &TFrmAllSetting::CmbCheckExit);
    connect(BitBtnAdd, &QAbstractButton::clicked, this, &TFrmAllSetting::BitBtnAddClick);
    connect(BitBtnMod, &QAbstractButton::clicked, this, &TFrmAllSetting::BitBtnModClick);
    connect(BitBtnDel, &QAbstractButton::clicked, this, &TFrmAllSetting::BitBtnDelClick);

    // Sized for the longest texts of the language in force, centred on the main window.
    const QSize content = panClient->sizeHint().expandedTo(QSize(820, 560));
    SetClientSize(content.width(), content.height());
    if (const QScreen* screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(parentWidget() ? parentWidget()->geometry().center()
                                        : screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TFrmAllSetting::SetupGrids() {
    SetupGrid(SgUnit, 2);
    SgUnit->setMinimumWidth(260);
    SgUnit->setColumnWidth(0, 44);
    SetCell(SgUnit, 0, 0, QStringLiteral("No."));
    SetCell(SgUnit, 0, 1, QStringLiteral("項目"));

    SetupGrid(SgUnitGroup, 2);
    SgUnitGroup->setColumnWidth(0, 220);
    SgUnitGroup->setMaximumHeight(170);
    SetCell(SgUnitGroup, 0, 0, QStringLiteral("単位体系名"));
    SetCell(SgUnitGroup, 0, 1, QStringLiteral("メモ"));
    SetCell(SgUnitGroup, 1, 0, QStringLiteral("自由単位"));
    SetCell(SgUnitGroup, 2, 0, QStringLiteral("標準単位"));
    SgUnitGroup->viewport()->setMouseTracking(true);
    SgUnitGroup->viewport()->installEventFilter(this);

    SetupGrid(SgUnitGroupDetail, 2);
    SgUnitGroupDetail->setColumnWidth(0, 300);
    SetCell(SgUnitGroupDetail, 0, 0, QStringLiteral("項目"));
    SetCell(SgUnitGroupDetail, 0, 1, QStringLiteral("単位"));
    // The unit choice floats over the unit column of the current row.
    CmbCheck = new QComboBox(SgUnitGroupDetail->viewport());
    CmbCheck->setObjectName(QStringLiteral("CmbCheck"));
    CmbCheck->hide();
    CmbCheck->installEventFilter(this);
    SgUnitGroupDetail->verticalHeader()->setDefaultSectionSize(CmbCheck->sizeHint().height() + 2);
    SgUnitGroupDetail->viewport()->installEventFilter(this);

    dbgUnitItem->setTabKeyNavigation(false);
    dbgUnitItem->verticalHeader()->hide();
    dbgUnitItem->horizontalHeader()->setStretchLastSection(true);
    dbgUnitItem->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    dbgUnitItem->installEventFilter(this);
}

void TFrmAllSetting::SetupLanguageList() {
    lvLanguage->setHeaderLabels({QStringLiteral("言語"), QStringLiteral("名称")});
    lvLanguage->setColumnWidth(0, 200);
    lvLanguage->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const TLanguageRow& l : kLanguageRows) {
        auto* item = new QTreeWidgetItem(
            lvLanguage, {QString::fromUtf8(l.OwnName), QString::fromUtf8(l.DesignName)});
        const QString name = QString::fromLatin1(l.Name);
        item->setData(0, kLanguageRole, name);
        if (!LanguageEnabled(name)) {
            // Shown greyed; it cannot be chosen.
            item->setFlags(Qt::ItemIsEnabled);
            for (int c = 0; c < 2; ++c) item->setForeground(c, kDisabledColour);
        }
    }
}

void TFrmAllSetting::SetupAbout() {
    // The picture of the splash, with the version of the settings (FormCreate sets it).
    const TSplashPicture about = NewSplashPicture(ui->panAbout, QString());
    imgAbout = about.Picture;
    imgAbout->setObjectName(QStringLiteral("imgAbout"));
    LblVersion = about.LblVersion;
    LblWebAddress = about.LblWebAddress;
    LblRights = about.LblRights;
}

void TFrmAllSetting::ShowHint(QWidget* control) {
    LabHint->setText(control ? HintOf(control) : QString());
}

void TFrmAllSetting::CloseButtonMouseMove(Qt::KeyboardModifiers, int, int) {
    LabHint->setText(HintOf(CloseButton));
}

// ---- Pages ----

void TFrmAllSetting::ShowPage(int index) {
    FPage = index;
    nbMain->setCurrentIndex(index);
    TSkinButton* buttons[] = {BitBtnGenaral, BitBtnLanguage, BitBtnUnit, BitBtnAbout};
    for (int i = 0; i < 4; ++i) buttons[i]->SetDownIn(i == index);
    SetTitle();
}

void TFrmAllSetting::SetTitle() {
    const TSkinButton* buttons[] = {BitBtnGenaral, BitBtnLanguage, BitBtnUnit, BitBtnAbout};
    labTitle->setText(FTitleBase + QLatin1Char('-') + buttons[FPage]->text());
}

void TFrmAllSetting::BitBtnGenaralClick() {
    ShowPage(0);
}

void TFrmAllSetting::BitBtnLanguageClick() {
    ShowPage(1);
    if (!FLanguageInitialised) InitLanguagePage();
    lvLanguage->setFocus();
}

void TFrmAllSetting::BitBtnUnitClick() {
    ShowPage(2);
}

void TFrmAllSetting::BitBtnAboutClick() {
    ShowPage(3);
}

void TFrmAllSetting::HelpActExecute() {
    if (TBaseClass* base = Base()) base->HelpTopic = QLatin1String(kHelpSettingsPages[FPage]);
    ShowCurrentHelp();
}

// ---- General page: items, units and preset values ----

void TFrmAllSetting::cboModelChange() {
    FItemsLoading = true;
    TDataPacket rows;
    Ctx().DMComm->FetchDataPacket(QStringLiteral("SELECT ItemID, ParaID FROM ModelDetail WHERE "
                                                 "ModelID=%1 AND InputFlag=1 ORDER BY ItemID")
                                      .arg(FModelID),
                                  rows);
    SgUnit->setRowCount(std::max(2, rows.RecordCount() + 1));
    for (int c = 0; c < 3; ++c) SetCell(SgUnit, 1, c, QString());
    int row = 1;
    for (rows.First(); !rows.Eof(); rows.Next(), ++row) {
        const QString item = rows.FieldByName(QStringLiteral("ItemID")).AsString();
        SetCell(SgUnit, row, 0, item);
        SetCell(SgUnit, row, 1,
                Named(QStringLiteral("ModelDetail"), QString::number(FModelID) + item,
                      QStringLiteral("ItemName")));
        SetCell(SgUnit, row, 2, rows.FieldByName(QStringLiteral("ParaID")).AsString());
    }
    {
        const QSignalBlocker quiet(SgUnit);
        SgUnit->setCurrentCell(1, 1);
    }
    FItemsLoading = false;
    labDrop->setText(Cell(SgUnit, SgUnit->currentRow(), 1));
    FItemRow = -1;
    SgUnitSelectCell(SgUnit->currentRow());
}

void TFrmAllSetting::SgUnitSelectCell(int row) {
    if (FItemsLoading || row == FItemRow || row < 1) return;
    FItemRow = row;
    labDrop->setText(Cell(SgUnit, row, 1));
    FParaID = Cell(SgUnit, row, 2);
    if (FParaID.isEmpty()) FParaID = QStringLiteral("0");

    FUnitsLoading = true;
    FUnitCategoryIDs.clear();
    FSubUnitCategoryIDs.clear();
    FInputMins.clear();
    FInputMaxs.clear();
    FUnitNamesExt.clear();
    cboUnitList->clear();
    TDataPacket rows;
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
            FUnitNamesExt << UnitName(category, unit, "UnitNameExt");
            cboUnitList->addItem(UnitName(category, unit));
        }
    }
    if (cboUnitList->count() > 0) cboUnitList->setCurrentIndex(0);
    const bool any = !cboUnitList->currentText().trimmed().isEmpty();
    SetInputEnabled(cboUnitList, any, this, !any);
    FUnitsLoading = false;
    if (any) {
        cboUnitListChange(cboUnitList->currentIndex());
    } else {
        // No unit, no values.
        labUnitItem->clear();
        labInputRange->clear();
        FValues->Close();
        FValueModel->Reload();
    }
    sbAdd->setEnabled(any);
    sbDelete->setEnabled(any);
}

void TFrmAllSetting::cboUnitListChange(int index) {
    if (FUnitsLoading || index < 0 || index >= FUnitCategoryIDs.size()) return;
    const QChar sep = LocaleDecimalSeparator();
    labUnitItem->setText(FUnitNamesExt[index]);
    labInputRange->setText(FormatShortest(FInputMins[index], sep) + QStringLiteral(" - ") +
                           FormatShortest(FInputMaxs[index], sep));
    FValues->Open(FParaID.toInt(), FUnitCategoryIDs[index], FSubUnitCategoryIDs[index],
                  FInputMins[index], FInputMaxs[index], labInputRange->text());
    ReloadValues(0);
}

void TFrmAllSetting::ReloadValues(qint64 currentRecord) {
    FValueModel->Reload();
    int row = FValues->EditRow();
    if (row < 0 && currentRecord) row = FValues->IndexOfRecord(currentRecord);
    if (row < 0 && FValues->RecordCount() > 0) row = 0;
    if (row >= 0) {
        const QSignalBlocker quiet(dbgUnitItem->selectionModel());
        dbgUnitItem->setCurrentIndex(FValueModel->index(row, 0));
        dbgUnitItem->selectRow(row);
    }
}

void TFrmAllSetting::ShowValueMessage(const TValueMessage& message) {
    FValidationFailed = true;
    ShowMessageKey(message.Key, mtInformation, mbOK, message.Before, message.After);
}

// A change the catalogue refused without a check of ours failing (a full disk, a write-protected
// file) is said in the user's words. When the engine gave up the dialog's whole transaction with
// it, nothing the dialog changed is left to save: the dialog says so and closes.
void TFrmAllSetting::CatalogueNotStored() {
    if (FTransaction && FTransaction->Lost()) {
        ShowMessageKey(QStringLiteral("MSGSETNOTSAVED"), mtError, mbOK);
        if (TBaseClass* base = Base()) base->UnitFreedom = FUnitFreedomBefore;
        close();
        return;
    }
    ShowMessageKey(QStringLiteral("MSGSETNOTSTORED"), mtError, mbOK);
}

void TFrmAllSetting::PostValueRow() {
    if (FValues->EditRow() < 0 || !Editable()) return;
    const TCommonValueList::TPostResult r = FValues->Post();
    if (r.Ok) {
        FValidationFailed = false;
        ReloadValues(FValues->LastPosted());
        return;
    }
    if (r.Message.IsEmpty()) {
        FValues->Cancel();  // refused by the catalogue: given up, and said so
        ReloadValues(0);
        CatalogueNotStored();
        return;
    }
    ReloadValues(0);
    ShowValueMessage(r.Message);
    dbgUnitItem->setFocus();
}

void TFrmAllSetting::sbAddClick() {
    if (FValues->State() == TCommonValueList::dsInactive || !Editable()) return;
    const TCommonValueList::TPostResult r = FValues->Append();
    if (r.Ok) {
        ReloadValues(FValues->LastPosted());
        ValuesChanged = true;
        return;
    }
    ValuesChanged = false;
    ReloadValues(0);
    if (!r.Message.IsEmpty())
        ShowValueMessage(r.Message);  // the row stays for correction
    else
        CatalogueNotStored();
}

void TFrmAllSetting::sbDeleteClick() {
    const int row = dbgUnitItem->currentIndex().row();
    if (row < 0 || !Editable()) return;
    switch (FValues->Delete(row)) {
        case TCommonValueList::TDeleteResult::LastRow:
            ShowMessageKey(QStringLiteral("MSG0068"), mtInformation, mbOK);
            break;
        case TCommonValueList::TDeleteResult::Deleted: {
            const int next = std::min(row, FValues->RecordCount() - 1);
            ReloadValues(next >= 0 ? FValues->Row(next).RecNumber : 0);
            break;
        }
        case TCommonValueList::TDeleteResult::Failed:
            ReloadValues(FValues->Row(row).RecNumber);
            CatalogueNotStored();
            break;
        default:
            break;  // protected rows stay without a word
    }
}

// ---- Language page ----

bool TFrmAllSetting::LanguageEnabled(const QString& language) const {
    const TBaseClass* base = Base();
    return !base || base->IsLanguageEnabled(language);
}

void TFrmAllSetting::InitLanguagePage() {
    FLanguageInitialised = true;
    const TBaseClass* base = Base();
    if (!base) return;
    const int entry = AreaEntryForRegion(cboAreaProduct->count(), base->AreaProduct);
    cboAreaProduct->setCurrentIndex(entry >= 0 ? entry : (cboAreaProduct->count() > 0 ? 0 : -1));
    cbDefault->setChecked(base->DefaultLanguage == base->Language);
    cbDefault->setEnabled(base->DefaultLanguage != base->Language);
    for (int i = 0; i < lvLanguage->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvLanguage->topLevelItem(i);
        if (item->data(0, kLanguageRole).toString() == base->Language) {
            lvLanguage->setCurrentItem(item);
            item->setSelected(true);
            lvLanguageSelectItem(item);
        }
    }
}

void TFrmAllSetting::lvLanguageSelectItem(QTreeWidgetItem* item) {
    const TBaseClass* base = Base();
    if (!item || !base) return;
    const QString language = item->data(0, kLanguageRole).toString();
    if (!LanguageEnabled(language)) {
        // Nothing is chosen; what depends on the choice waits.
        lvLanguage->clearSelection();
        cbDefault->setEnabled(false);
        cboAreaProduct->setEnabled(false);
        return;
    }
    cboAreaProduct->setEnabled(true);
    cbDefault->setChecked(language == base->DefaultLanguage);
    cbDefault->setEnabled(language != base->DefaultLanguage);
}

// ---- Unit scheme page ----

void TFrmAllSetting::LoadSchemeList() {
    FSchemeLoading = true;
    SetCell(SgUnitGroup, 1, 2, QStringLiteral("0"));
    SetCell(SgUnitGroup, 2, 2, QStringLiteral("1"));
    const QVector<TSchemeRow> schemes = FStore->StoredSchemes();
    SgUnitGroup->setRowCount(3 + int(schemes.size()));
    QVector<int> rowIds = {TUnitSchemeStore::kFreeUnitsScheme, TUnitSchemeStore::kStandardScheme};
    for (int i = 0; i < schemes.size(); ++i) {
        SetCell(SgUnitGroup, 3 + i, 0, schemes[i].SchemeName);
        SetCell(SgUnitGroup, 3 + i, 1, schemes[i].Memol);
        SetCell(SgUnitGroup, 3 + i, 2, QString::number(schemes[i].SchemeID));
        SetCell(SgUnitGroup, 3 + i, 3, QString());
        rowIds << schemes[i].SchemeID;
    }
    FSchemeLoading = false;
    FSchemeRow = -1;  // whatever the rows show now, the selection is made anew
    const TBaseClass* base = Base();
    const int row = SchemeRowFor(rowIds, base ? base->DefaultSchemeID : 0);
    if (row > 0) SelectSchemeRow(row);
    LabNewUnit->setText(Cell(SgUnitGroup, SgUnitGroup->currentRow(), 0));
}

void TFrmAllSetting::SelectSchemeRow(int row) {
    {
        const QSignalBlocker quiet(SgUnitGroup);
        SgUnitGroup->setCurrentCell(row, 0);
    }
    SgUnitGroupSelectCell(row);
}

void TFrmAllSetting::SgUnitGroupSelectCell(int row) {
    if (FSchemeLoading || row == FSchemeRow || row < 1) return;
    FSchemeRow = row;
    // Free units follow the chosen row at once (and go back unless the answer is Yes).
    if (TBaseClass* base = Base()) base->UnitFreedom = row == 1;
    const bool builtIn = row <= 2;
    BitBtnMod->setEnabled(!builtIn);
    BitBtnDel->setEnabled(!builtIn);
    FDetailReadOnly = builtIn;
    // A style sheet, since the main window's style sheet governs the dialog's palettes.
    SgUnitGroupDetail->setStyleSheet(
        builtIn
            ? QStringLiteral("QTableWidget { background-color: %1; }").arg(kDisabledColour.name())
            : QString());
    FSchemeID = Cell(SgUnitGroup, row, 2);
    LabNewUnit->setText(Cell(SgUnitGroup, row, 0));
    LoadDetails();
}

void TFrmAllSetting::LoadDetails() {
    FDetailLoading = true;
    CmbCheck->hide();
    const QVector<TSchemeDetailRow> details =
        FStore->Details(FSchemeID.toInt(), FModelID);  // an empty id counts as 0
    if (details.isEmpty()) {
        SgUnitGroupDetail->setRowCount(2);
        for (int c = 0; c < 3; ++c) SetCell(SgUnitGroupDetail, 1, c, QString());
    } else {
        SgUnitGroupDetail->setRowCount(int(details.size()) + 1);
        for (int i = 0; i < details.size(); ++i) {
            const TSchemeDetailRow& d = details[i];
            SetCell(SgUnitGroupDetail, i + 1, 0,
                    Named(QStringLiteral("ModelDetail"),
                          QString::number(FModelID) + QString::number(d.ItemID),
                          QStringLiteral("ItemName")));
            SetCell(SgUnitGroupDetail, i + 1, 1, UnitName(d.UnitCategoryID, d.SubUnitCategoryID));
            SetCell(SgUnitGroupDetail, i + 1, 2, QString::number(d.UnitCategoryID));
            SetCell(SgUnitGroupDetail, i + 1, 3, QString::number(d.SubUnitCategoryID));
            SetCell(SgUnitGroupDetail, i + 1, 4, QString::number(d.ItemID));
        }
    }
    FDetailLoading = false;
    FDetailRow = -1;
    if (SgUnitGroupDetail->currentRow() >= 1)
        SgUnitGroupDetailSelectCell(SgUnitGroupDetail->currentRow());
}

void TFrmAllSetting::SgUnitGroupDetailSelectCell(int row) {
    if (FDetailLoading || FDetailReadOnly || row < 1) {
        CmbCheck->hide();
        return;
    }
    FDetailRow = row;
    const QRect cell = SgUnitGroupDetail->visualRect(SgUnitGroupDetail->model()->index(row, 1));
    const QRect view = SgUnitGroupDetail->viewport()->rect();
    const bool inView =
        cell.isValid() && cell.top() >= view.top() && cell.bottom() <= view.bottom();
    if (Cell(SgUnitGroupDetail, row, 2).isEmpty() || Cell(SgUnitGroupDetail, row, 1).isEmpty() ||
        !inView) {
        CmbCheck->hide();
        return;
    }
    CmbCheck->setGeometry(cell.left() + 1, cell.top() + 1, std::max(40, cell.width() - 2),
                          cell.height() - 2);
    FillUnitChoices(row);
    CmbCheck->show();
    CmbCheck->raise();
}

void TFrmAllSetting::SgUnitGroupDetailTopLeftChanged() {
    if (FDetailRow >= 1) SgUnitGroupDetailSelectCell(FDetailRow);
}

void TFrmAllSetting::FillUnitChoices(int row) {
    const QSignalBlocker quiet(CmbCheck);
    CmbCheck->clear();
    FUnitChoiceIDs.clear();
    const int category = Cell(SgUnitGroupDetail, row, 2).toInt();
    if (category != TUnitSchemeStore::kNoAlternativeCategory) {
        const TBaseClass* base = Base();
        const int para = FStore->ParameterOfItem(FModelID, Cell(SgUnitGroupDetail, row, 4).toInt());
        const QVector<int> ids = base && base->UnitManager
                                     ? UnitChoices(*base->UnitManager, para, category)
                                     : QVector<int>{Cell(SgUnitGroupDetail, row, 3).toInt()};
        for (int id : ids) {
            FUnitChoiceIDs << id;
            CmbCheck->addItem(UnitName(category, id));
        }
    } else {
        FUnitChoiceIDs << Cell(SgUnitGroupDetail, row, 3).toInt();
        CmbCheck->addItem(Cell(SgUnitGroupDetail, row, 1));
    }
    CmbCheck->setCurrentIndex(CmbCheck->findText(Cell(SgUnitGroupDetail, row, 1)));
}

void TFrmAllSetting::CmbCheckExit() {
    const int row = FDetailRow;
    const int index = CmbCheck->currentIndex();
    if (!Editable() || row < 1 || FDetailReadOnly || index < 0 || index >= FUnitChoiceIDs.size() ||
        CmbCheck->currentText() == Cell(SgUnitGroupDetail, row, 1))
        return;
    SetCell(SgUnitGroupDetail, row, 1, CmbCheck->currentText());
    SetCell(SgUnitGroupDetail, row, 3, QString::number(FUnitChoiceIDs[index]));
    if (!FStore->SetDetailUnit(FSchemeID.toInt(), FModelID, Cell(SgUnitGroupDetail, row, 4).toInt(),
                               FUnitChoiceIDs[index])) {
        LoadDetails();
        CatalogueNotStored();
    }
}

void TFrmAllSetting::BitBtnAddClick() {
    if (!Editable()) return;
    TFrmUnitAdd add(this);
    ExecModal(add);
    if (!add.Confirmed) return;
    const bool added = FStore->AddScheme(add.SchemeName(), add.Memo()) != 0;
    LoadSchemeList();
    SelectSchemeRow(SgUnitGroup->rowCount() - 1);
    if (!added) CatalogueNotStored();
}

void TFrmAllSetting::BitBtnModClick() {
    const int row = FSchemeRow;
    const int id = FSchemeID.toInt();
    if (row < 3 || TUnitSchemeStore::IsBuiltIn(id) || !Editable()) return;
    const std::optional<TSchemeRow> scheme = FStore->Scheme(id);
    if (!scheme) return;
    TFrmUnitAdd mod(this, scheme->SchemeName, scheme->Memol);
    ExecModal(mod);
    if (!mod.Confirmed || (mod.SchemeName() == scheme->SchemeName && mod.Memo() == scheme->Memol))
        return;
    const bool modified = FStore->ModifyScheme(id, mod.SchemeName(), mod.Memo());
    LoadSchemeList();
    // The renamed scheme stays the one chosen.
    for (int r = 3; r < SgUnitGroup->rowCount(); ++r)
        if (Cell(SgUnitGroup, r, 2).toInt() == id) SelectSchemeRow(r);
    if (!modified) CatalogueNotStored();
}

void TFrmAllSetting::BitBtnDelClick() {
    const int id = FSchemeID.toInt();
    if (FSchemeRow < 3 || TUnitSchemeStore::IsBuiltIn(id) || !Editable()) return;
    if (ShowMessageKey(QStringLiteral("MSG0018"), mtConfirmation, mbYes | mbNo) != mrYes) return;
    const bool deleted = FStore->DeleteScheme(id);
    LoadSchemeList();
    SelectSchemeRow(SgUnitGroup->rowCount() - 1);
    if (!deleted) CatalogueNotStored();
}

void TFrmAllSetting::SgUnitGroupMouseMove(int y) {
    const int row = SgUnitGroup->rowAt(y);
    LabHint->setText(row == 1 || row == 2 ? Cell(SgUnitGroup, row, 3) : QString());
}

bool TFrmAllSetting::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SgUnitGroup->viewport() && event->type() == QEvent::MouseMove) {
        SgUnitGroupMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    } else if (watched == SgUnitGroupDetail->viewport() && event->type() == QEvent::Resize) {
        SgUnitGroupDetailTopLeftChanged();
    } else if (watched == CmbCheck && event->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        CmbCheckExit();
    } else if (watched == dbgUnitItem && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && FValues->EditRow() >= 0) {
        // Escape gives up the row not stored yet (an open editor takes its own Escape); only
        // a second one closes the dialog.
        FValues->Cancel();
        ReloadValues(0);
        return true;
    }
    return TFrmShell::eventFilter(watched, event);
}

// ---- Saving and closing ----

void TFrmAllSetting::BitBtnCloseClick() {
    TBaseClass* base = Base();
    if (ShowMessageKey(QStringLiteral("MSGSETSAVE"), mtWarning, mbYes | mbNo) == mrYes && base) {
        // A row still open is stored with the rest, or given up when a check refuses it. One
        // the catalogue refuses (a full disk) saves nothing at all.
        bool stored = true;
        if (FValues->EditRow() >= 0) {
            const TCommonValueList::TPostResult r = FValues->Post();
            if (!r.Ok) {
                if (!r.Message.IsEmpty()) ShowValueMessage(r.Message);
                stored = !r.Message.IsEmpty();
                FValues->Cancel();
            }
        }
        // Without a transaction (the catalogue would not begin one) nothing was written. One
        // the engine gave up, or a commit that fails, leaves nothing saved: the catalogue, the
        // language, the area and the scheme all stay as they were.
        if (stored && !FTransaction->Lost() && (!FTransaction->Open() || FTransaction->Commit())) {
            ValuesChanged = true;
            if (!FLanguageInitialised) InitLanguagePage();
            if (cboAreaProduct->count() > 0 && cboAreaProduct->currentIndex() >= 0)
                base->AreaProduct =
                    AreaRegionForEntry(cboAreaProduct->count(), cboAreaProduct->currentIndex());
            const QList<QTreeWidgetItem*> chosen = lvLanguage->selectedItems();
            if (!chosen.isEmpty())
                base->Language = chosen.first()->data(0, kLanguageRole).toString();
            Renew = true;
            base->DefaultSchemeID = FSchemeID.toInt();
            base->UnitFreedom = FSchemeRow == 1;
            SchemesSaved = true;
        } else {
            if (FTransaction->Open()) FTransaction->Rollback();
            base->UnitFreedom = FUnitFreedomBefore;  // nothing was saved
            ShowMessageKey(QStringLiteral("MSGSETNOTSAVED"), mtError, mbOK);
        }
    } else if (FTransaction->Open()) {
        FTransaction->Rollback();
        if (base) base->UnitFreedom = FUnitFreedomBefore;
    }
    close();
}

bool TFrmAllSetting::Editable() const {
    // Nothing is stored outside the dialog's transaction, not even while it closes.
    return !FClosed && FTransaction && FTransaction->Open();
}

void TFrmAllSetting::done(int result) {
    FormClose();
    TFrmShell::done(result);
}

void TFrmAllSetting::FormClose() {
    if (FClosed) return;
    FClosed = true;
    TBaseClass* base = Base();
    // Closed without the save answer (close button, window manager, Escape): nothing stays.
    if (FTransaction && FTransaction->Open()) {
        FTransaction->Rollback();
        if (base) base->UnitFreedom = FUnitFreedomBefore;
    }
    if (!Renew || !base) return;
    TSystemSettingsWrite keys;
    if (cbDefault->isChecked()) {
        base->DefaultLanguage = base->Language;
        keys.DefaultLanguage = base->Language;
    }
    // The region number itself: the same area comes back after a restart.
    keys.AreaProduct = base->AreaProduct;
    WriteSystemSettings(keys, Ctx().SystemIniStamp);
}

}  // namespace zelt
