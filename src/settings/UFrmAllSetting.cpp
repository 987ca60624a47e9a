#include "settings/UFrmAllSetting.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UHelpTopics.h"
#include "catalogue/UDMComm.h"
#include "lang/UXMLLan.h"
#include "settings/USettingsAboutPage.h"
#include "settings/USettingsGeneralPage.h"
#include "settings/USettingsLanguagePage.h"
#include "settings/USettingsUnitSchemePage.h"
#include "settings/core/UCommonValueList.h"
#include "settings/core/USettingRules.h"
#include "shell/UApplyTexts.h"
#include "shell/UFrmHelp.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"
#include "ui_UFrmAllSetting.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>

namespace zelt {

namespace {

TBaseClass* Base() {
    return Ctx().BaseClass.get();
}

// Row 0 of a grid holds its column titles (the language file gives them as cells); the
// table's own header shows them, so they stay in view while the rows scroll.
void ShowTitleRow(QTableWidget* grid) {
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setHorizontalHeaderItem(c, new QTableWidgetItem(GridCell(grid, 0, c)));
    grid->setRowHidden(0, true);
}

}  // namespace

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
    TSettingsPageHost& host = *this;

    // 1. The shell is set up; each page sets up its controls (the language list gets its ten
    // rows, the grids their layout, the About page the splash picture).
    SetCaptionTitle(labTitle->text());
    FLanguagePage = std::make_unique<TSettingsLanguagePage>(*ui);
    FGeneralPage = std::make_unique<TSettingsGeneralPage>(*ui, db, host);
    FUnitSchemePage = std::make_unique<TSettingsUnitSchemePage>(*ui, db, host);
    FAboutPage = std::make_unique<TSettingsAboutPage>(*ui);
    CmbCheck = FUnitSchemePage->UnitChoice();
    imgAbout = FAboutPage->imgAbout;
    LblVersion = FAboutPage->LblVersion;
    LblWebAddress = FAboutPage->LblWebAddress;
    LblRights = FAboutPage->LblRights;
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

    // 2. Texts, with the dialog's own hint bar; drop-down lists and the close button report
    // their hints to it as well.
    const THintHandler hint = [this](QWidget* control) { ShowHint(control); };
    if (const TXMLLan* lan = CurrentLan()) ApplyFormTexts(*lan, this, hint);
    for (QTableWidget* grid : {SgUnit, SgUnitGroup, SgUnitGroupDetail}) ShowTitleRow(grid);
    for (QComboBox* box : {cboUnitList, cboAreaProduct, CmbCheck}) WatchHint(box, hint);
    SetCloseHint(HintOf(ui->sbClose));

    // 3. The dialog's transaction.
    FTransaction = std::make_unique<TDialogTransaction>(db);

    // 4. The model of both pages; 5. the unit schemes.
    FUnitFreedomBefore = base ? base->UnitFreedom : true;
    FModelID = FUnitSchemePage->FirstModelID();
    FUnitSchemePage->Load(FModelID, QString::number(base ? base->DefaultSchemeID : 0));

    // 6. Flags cleared (the language page is filled when first shown).
    Renew = SchemesSaved = ValuesChanged = false;

    // 7. The version; 8. the first page.
    FAboutPage->ShowVersion();
    FTitleBase = labTitle->text();
    SetCaptionTitle(FTitleBase);
    ShowPage(0);

    // Showing: the items of the general page.
    FGeneralPage->ShowModelItems(FModelID);

    connect(BitBtnGenaral, &QAbstractButton::clicked, this, &TFrmAllSetting::BitBtnGenaralClick);
    connect(BitBtnLanguage, &QAbstractButton::clicked, this, &TFrmAllSetting::BitBtnLanguageClick);
    connect(BitBtnUnit, &QAbstractButton::clicked, this, &TFrmAllSetting::BitBtnUnitClick);
    connect(BitBtnAbout, &QAbstractButton::clicked, this, &TFrmAllSetting::BitBtnAboutClick);
    connect(BitBtnClose, &QAbstractButton::clicked, this, &TFrmAllSetting::BitBtnCloseClick);
    FGeneralPage->Connect();
    FLanguagePage->Connect();
    FUnitSchemePage->Connect();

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

QString TFrmAllSetting::SchemeID() const {
    return FUnitSchemePage->SchemeID();
}

int TFrmAllSetting::SchemeRow() const {
    return FUnitSchemePage->SchemeRow();
}

bool TFrmAllSetting::ValidationFailed() const {
    return FGeneralPage->ValidationFailed();
}

TCommonValueList& TFrmAllSetting::Values() {
    return FGeneralPage->Values();
}

void TFrmAllSetting::ShowHint(QWidget* control) {
    LabHint->setText(control ? HintOf(control) : QString());
}

void TFrmAllSetting::CloseButtonMouseMove(Qt::KeyboardModifiers, int, int) {
    LabHint->setText(HintOf(CloseButton));
}

// ---- The page book ----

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
    FLanguagePage->Enter();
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

// ---- The transaction: saving and closing ----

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

void TFrmAllSetting::BitBtnCloseClick() {
    TBaseClass* base = Base();
    if (ShowMessageKey(QStringLiteral("MSGSETSAVE"), mtWarning, mbYes | mbNo) == mrYes && base) {
        // A row still open is stored with the rest, or given up when a check refuses it. One
        // the catalogue refuses (a full disk) saves nothing at all.
        const bool stored = FGeneralPage->StoreOpenRow();
        // Without a transaction (the catalogue would not begin one) nothing was written. One
        // the engine gave up, or a commit that fails, leaves nothing saved: the catalogue, the
        // language, the area and the scheme all stay as they were.
        if (stored && !FTransaction->Lost() && (!FTransaction->Open() || FTransaction->Commit())) {
            ValuesChanged = true;
            FLanguagePage->Store(*base);
            Renew = true;
            base->DefaultSchemeID = FUnitSchemePage->SchemeID().toInt();
            base->UnitFreedom = FUnitSchemePage->SchemeRow() == 1;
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
    if (FLanguagePage->DefaultChosen()) {
        base->DefaultLanguage = base->Language;
        keys.DefaultLanguage = base->Language;
    }
    // The region number itself: the same area comes back after a restart.
    keys.AreaProduct = base->AreaProduct;
    WriteSystemSettings(keys, Ctx().SystemIniStamp);
}

}  // namespace zelt
