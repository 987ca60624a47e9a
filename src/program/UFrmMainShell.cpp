#include "program/UFrmMainShell.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "app/UHelpTopics.h"
#include "app/UNumberFormat.h"
#include "app/UUpdateScript.h"
#include "app/UUserFiles.h"
#include "catalogue/UDMComm.h"
#include "lang/ULanguageMessages.h"
#include "lang/UQtTranslations.h"
#include "lang/UXMLLan.h"
#include "records/URecord.h"
#include "records/URecordFile.h"
#include "settings/UFrmAllSetting.h"
#include "settings/core/USettingRules.h"
#include "shell/UApplyTexts.h"
#include "shell/UFrmHelp.h"
#include "shell/ULazyParts.h"
#include "shell/ULoadPicture.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"
#include "shell/USkinFrame.h"
#include "shell/UUnitBinding.h"
#include "ui_UFrmMainShell.h"
#include "units/UUnitManager.h"
#include "wizard/UFrmActuatorSelection.h"
#include "wizard/UStepIndicator.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdio>
#include <stdexcept>

namespace zelt {

namespace {

const QColor kPageColour(0xee, 0xf2, 0xf6);

// Paints a control's background, and a line down its left edge when `edge` is given, before the
// control paints itself. The colour stays with that control: a palette would pass it on to every
// control inside, and a style sheet would have every control of the window, the working window's
// among them, styled through it.
class TBackgroundPainter : public QObject {
public:
    TBackgroundPainter(QWidget* control, QColor fill, QColor edge)
        : QObject(control), FFill(fill), FEdge(edge) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* control = static_cast<QWidget*>(watched);
            QPainter painter(control);
            painter.fillRect(static_cast<QPaintEvent*>(event)->rect(), FFill);
            if (FEdge.isValid()) painter.fillRect(QRect(0, 0, 1, control->height()), FEdge);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QColor FFill, FEdge;
};

// A label's text colour in every state, through its palette: a style sheet would put the label
// under the style sheet style, which the start then builds for three labels.
void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void PaintBackground(QWidget* control, const QColor& fill, const QColor& edge = QColor()) {
    control->installEventFilter(new TBackgroundPainter(control, fill, edge));
}

constexpr int kBottomHeight = TSkinFrame::kBottomHeight;
constexpr int kSideWidth = TSkinFrame::kSideWidth;
constexpr QSize kMinimumSize(1015, 700);

// A window message carried as an event.
class TShellMessage : public QEvent {
public:
    static QEvent::Type Kind() {
        static const int kind = QEvent::registerEventType();
        return static_cast<QEvent::Type>(kind);
    }
    explicit TShellMessage(int message) : QEvent(Kind()), Message(message) {}
    const int Message;
};

// The icons of New and History, drawn so they are sharp at any scale.
QPixmap ButtonIcon(bool history, int size, qreal dpr) {
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 22.0, size / 22.0);  // drawn on a 22-unit grid
    const QColor ink(0x2b, 0x4a, 0x6b);
    p.setPen(QPen(ink, 1.6));
    if (!history) {
        // A sheet with a folded corner and a plus.
        QPainterPath sheet;
        sheet.moveTo(4.5, 2.5);
        sheet.lineTo(13.5, 2.5);
        sheet.lineTo(18.5, 7.5);
        sheet.lineTo(18.5, 19.5);
        sheet.lineTo(4.5, 19.5);
        sheet.closeSubpath();
        p.setBrush(QColor(0xf4, 0xf7, 0xfa));
        p.drawPath(sheet);
        p.drawLine(QPointF(13.5, 2.5), QPointF(13.5, 7.5));
        p.drawLine(QPointF(13.5, 7.5), QPointF(18.5, 7.5));
        p.setPen(QPen(QColor(0x2e, 0x8b, 0x57), 2.0));
        p.drawLine(QPointF(11.5, 10), QPointF(11.5, 17));
        p.drawLine(QPointF(8, 13.5), QPointF(15, 13.5));
    } else {
        // A clock face with a turning arrow.
        p.setBrush(QColor(0xf4, 0xf7, 0xfa));
        p.drawEllipse(QPointF(11, 11), 8.5, 8.5);
        p.drawLine(QPointF(11, 11), QPointF(11, 6));
        p.drawLine(QPointF(11, 11), QPointF(14.5, 13));
    }
    return pm;
}

// The title line names the program's version where the language file writes "%1".
QString TitleWithVersion(const QString& title) {
    return title.contains(QLatin1String("%1")) ? title.arg(ProgramVersion()) : title;
}

// The start picture leaves room under its name for the tagline, written in the user's language
// at the picture's own resolution.
TPictureOverlay StartSubtitle(const QLabel* image) {
    const QString text = LanguageMessage(QStringLiteral("MSGSTARTSUBTITLE"));
    if (text.isEmpty()) return {};
    QFont font = image->font();
    font.setPixelSize(15);
    const QColor colour(0x5d, 0x6f, 0x80);
    TPictureOverlay overlay;
    // The drawing's form is part of the key: a change to it is a new key.
    overlay.Key = QStringLiteral("tagline 52,138 right 24|%1|%2|%3")
                      .arg(font.toString(), colour.name(), text);
    overlay.Draw = [font, colour, text](QImage& picture) {
        QPainter painter(&picture);  // in the picture's logical pixels
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(colour);
        const QFontMetrics metrics(font);
        const int room = int(picture.deviceIndependentSize().width()) - 52 - 24;
        painter.drawText(QPointF(52, 138), metrics.elidedText(text, Qt::ElideRight, room));
    };
    return overlay;
}

// The message dialogs' button captions in the language of the file: Yes;No;OK;Cancel.
QString ButtonTextsOf(const TXMLLan& lan) {
    return lan.GetMessageText(QStringLiteral("MSGYES")) + QLatin1Char(';') +
           lan.GetMessageText(QStringLiteral("MSGNO")) + QLatin1Char(';') +
           lan.GetMessageText(QStringLiteral("MSGOK")) + QLatin1Char(';') +
           lan.GetMessageText(QStringLiteral("MSGCANCEL"));
}

}  // namespace

TFrmMainShell::TFrmMainShell(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FrmMainShell"));
    BuildControls();  // the window's design
    FormCreate();
}

TFrmMainShell::~TFrmMainShell() {
    // FormDestroy: the working window goes first, then a prepared update takes over.
    ReleaseSelection();
    StartPreparedUpdate();
    MainHintHandler() = nullptr;
}

void TFrmMainShell::BuildControls() {
    PaintBackground(this, kPageColour);

    // The skinned frame; its bottom edge carries white texts, so it is drawn like the caption.
    TSkinFrameStyle style;
    style.BottomPanelName = QStringLiteral("panDown");
    style.BottomLeft = style.BottomCentre = style.BottomRight = QStringLiteral("shellDownC");
    style.BottomLeftWidth = kSideWidth;
    style.BottomRightWidth = 18;
    Frame = new TSkinFrame(this, style);
    panTop = Frame->panTop;
    imaTopL = Frame->imaTopL;
    imaTopC = Frame->imaTopC;
    imaTopR = Frame->imaTopR;
    imaLeft = Frame->imaLeft;
    imaRight = Frame->imaRight;
    panDown = Frame->panBottom;
    imaDownL = Frame->imaDownL;
    imaDownC = Frame->imaDownC;
    imaDownR = Frame->imaDownR;

    labMainTitle = new QLabel(QStringLiteral("真空機器選定プログラムVer%1"), imaTopC);
    labMainTitle->setObjectName(QStringLiteral("labMainTitle"));
    QFont titleFont = labMainTitle->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    labMainTitle->setFont(titleFont);
    SetTextColour(labMainTitle, QColor(0xd8, 0xdd, 0xe3));
    labMainTitle->move(12, 9);
    Frame->AddCaptionWidget(labMainTitle);

    // The client area: the start page and the work page (the window's design).
    FUi = std::make_unique<Ui::FrmMainShellClient>();
    auto* client = new QWidget(Frame->panClient);
    FUi->setupUi(client);
    auto* clientLayout = new QVBoxLayout(Frame->panClient);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(client);
    scbMain = FUi->scbMain;
    nbMainShell = FUi->nbMainShell;
    MainPage = FUi->MainPage;
    WorkPage = FUi->WorkPage;
    ImgMain = FUi->ImgMain;
    skbNew = FUi->skbNew;
    skbHistory = FUi->skbHistory;
    Gue1 = FUi->Gue1;
    skbActuatorSelect = FUi->skbActuatorSelect;
    skbActuatorCalc = FUi->skbActuatorCalc;
    LblSelect = FUi->LblSelect;
    LblCalculat = FUi->LblCalculat;
    skbOtherSet = FUi->skbOtherSet;
    sbkHelp = FUi->sbkHelp;
    skbUpdate = FUi->skbUpdate;
    sbExit = FUi->sbExit;
    panWorkPage = FUi->panWorkPage;
    // Tab goes from button to button; the scroll box around them is no stop of its own.
    scbMain->setFocusPolicy(Qt::NoFocus);
    for (QWidget* page : {MainPage, static_cast<QWidget*>(nbMainShell), scbMain->viewport()})
        PaintBackground(page, kPageColour);
    // The start page's column of buttons, lighter, with a line to its left.
    PaintBackground(FUi->panButtons, QColor(0xf7, 0xf9, 0xfb), QColor(0xcf, 0xd7, 0xdf));
    UseSkinnedButtons(client);

    // The icon sits 4 pixels from the top, so a button 8 pixels taller than it centres it.
    constexpr int kIcon = 30;
    for (TSkinButton* b : {skbActuatorSelect, skbActuatorCalc, skbNew, skbHistory})
        b->setFixedSize(232, kIcon + 8);
    for (TSkinButton* b : {skbOtherSet, sbkHelp, skbUpdate, sbExit}) b->setFixedSize(232, 34);
    skbActuatorSelect->SetDownIn(true);
    const qreal dpr = devicePixelRatioF();
    skbNew->SetPicture(ButtonIcon(false, kIcon, dpr));
    skbNew->SetHavePicture(true);
    skbHistory->SetPicture(ButtonIcon(true, kIcon, dpr));
    skbHistory->SetHavePicture(true);

    // The bottom edge's hint bar and version.
    labHint = new QLabel(imaDownC);
    labHint->setObjectName(QStringLiteral("labHint"));
    SetTextColour(labHint, Qt::white);
    labHint->move(8, 3);
    labVersion = new QLabel(panDown);
    labVersion->setObjectName(QStringLiteral("labVersion"));
    labVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetTextColour(labVersion, Qt::white);

    HelpAct = new QAction(this);
    HelpAct->setObjectName(QStringLiteral("HelpAct"));
    HelpAct->setShortcut(QKeySequence(Qt::Key_F1));
    HelpAct->setShortcutContext(Qt::ApplicationShortcut);
    addAction(HelpAct);

    connect(Frame, &TSkinFrame::CaptionMouseDown, this, &TFrmMainShell::imaTopCMouseDown);
    imaDownR->setMouseTracking(true);
    connect(imaDownR, &TSkinImage::MouseDown, this, &TFrmMainShell::imaDownRMouseDown);
    connect(skbActuatorSelect, &QAbstractButton::clicked, this,
            &TFrmMainShell::skbActuatorSelectClick);
    connect(skbActuatorCalc, &QAbstractButton::clicked, this, &TFrmMainShell::skbActuatorCalcClick);
    connect(skbNew, &QAbstractButton::clicked, this, &TFrmMainShell::skbNewClick);
    connect(skbHistory, &QAbstractButton::clicked, this, &TFrmMainShell::skbHistoryClick);
    connect(skbOtherSet, &QAbstractButton::clicked, this, &TFrmMainShell::skbOtherSetClick);
    connect(skbUpdate, &QAbstractButton::clicked, this, &TFrmMainShell::skbUpdateClick);
    connect(sbkHelp, &QAbstractButton::clicked, this, &TFrmMainShell::sbkHelpClick);
    connect(sbExit, &QAbstractButton::clicked, this, &TFrmMainShell::sbExitClick);
    connect(HelpAct, &QAction::triggered, this, &TFrmMainShell::HelpActExecute);
    connect(nbMainShell, &QStackedWidget::currentChanged, this,
            &TFrmMainShell::nbMainShellPageChanged);
}

QFileDialog& TFrmMainShell::OpenDialogFor(const QString& nameFilter) {
    if (!OpenDialog) {
        OpenDialog = new QFileDialog(this);
        OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
        OpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
        OpenDialog->setFileMode(QFileDialog::ExistingFile);
    }
    OpenDialog->setNameFilter(nameFilter);
    return *OpenDialog;
}

void TFrmMainShell::CreateCaptionButtons() {
    auto make = [this](const char* name, TSkinButton::TSkinButtonStyle style) {
        auto* b = new TSkinButton(panTop);
        b->setObjectName(QLatin1String(name));
        b->SetSkinButtonStyle(style);
        b->setProperty("ShowHint", true);
        connect(b, &QAbstractButton::clicked, this, &TFrmMainShell::CaptionButtonClick);
        return b;
    };
    sbClose = make("sbClose", TSkinButton::sbsClose);
    sbMax = make("sbMax", isMaximized() ? TSkinButton::sbsNormal : TSkinButton::sbsMax);
    sbMin = make("sbMin", TSkinButton::sbsMin);
    sbHelp = make("sbHelp", TSkinButton::sbsHelp);
    PlaceCaptionButtons();
}

void TFrmMainShell::PlaceCaptionButtons() {
    if (!sbClose) return;
    const int w = panTop->width();
    sbClose->move(w - 24 - sbClose->width() / 2 + 8, 9);
    sbMax->move(w - 41 - sbMax->width() / 2 + 8, 9);
    sbMin->move(w - 58 - sbMin->width() / 2 + 8, 9);
    sbHelp->move(w - 75 - sbHelp->width() / 2 + 8, 9);
    for (TSkinButton* b : {sbClose, sbMax, sbMin, sbHelp}) b->raise();
}

void TFrmMainShell::FormCreate() {
    CreateCaptionButtons();

    // Client area 1024 by 738 at the top-left corner, start page shown.
    resize(1024, 738);
    move(0, 0);
    nbMainShell->setCurrentIndex(0);

    TAppContext& ctx = Ctx();
    if (!ctx.DMComm) ctx.DMComm = std::make_unique<TDMComm>();
    const bool connected = ctx.DMComm->ConnectDB();
    // A damaged catalogue is named, in the user's words, once the language file is read.
    const bool damaged = !connected && ctx.DMComm->LastError == QLatin1String(kDamagedCatalogue);
    if (!connected && !damaged)
        ShowMessageDialog(QStringLiteral("ConnectDB error!"), QString(), mtCustom, 0, QString(),
                          mbOK);

    // What follows must succeed, or the program ends as soon as its message loop starts.
    try {
        RemoveUpdateLeftovers();
        if (!ctx.BaseClass) {
            ctx.BaseClass = std::make_unique<TBaseClass>();
            LoadLanguageFile(*ctx.BaseClass);
            // The catalogue is open by now (the data module comes first at start-up).
            ctx.BaseClass->UnitManager = std::make_shared<TUnitManager>(*ctx.DMComm);
        }
        const TXMLLan* lan = ctx.BaseClass->Lan.get();
        if (!lan) throw std::runtime_error("no language text manager");
        InstallQtTranslations(ctx.BaseClass->Language);
        MainHintHandler() = [this](QWidget* control) { ShowHint(control); };
        ApplyFormTexts(*lan, this, MainHintHandler());
        ctx.ButtonTexts = ButtonTextsOf(*lan);
        SetCaptionHints();
        if (damaged) {
            QString text = lan->GetMessageText(QStringLiteral("MSGDBDAMAGED"));
            if (!text.contains(QLatin1String("%1")))
                text = QStringLiteral("ConnectDB error! The catalogue %1 is damaged.");
            ShowMessageDialog(text.arg(QDir::toNativeSeparators(ctx.DMComm->DatabaseFile())),
                              lan->GetMessageText(QStringLiteral("MSGMESSAGE")), mtError, 1,
                              ctx.ButtonTexts, mbOK);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ZELT: start-up failed: %s\n", e.what());
        FStartupFailed = true;
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    RecordSystemIniStamp(SystemIniPath());
    ApplyKeyboardAndVersion();
    TitleBase = labMainTitle->text();
    SetTitle(TitleBase);
    SetNewHint();
}

// What the language file's texts leave to the program: the version in the title and the
// version line, and the buttons' mnemonics.
void TFrmMainShell::ApplyKeyboardAndVersion() {
    labMainTitle->setText(TitleWithVersion(labMainTitle->text()));
    labVersion->setText(VersionLine());
    if (FLabelsSized) PlaceVersionLine();
    AssignMnemonics({skbActuatorSelect, skbActuatorCalc, skbNew, skbHistory, skbOtherSet, sbkHelp,
                     skbUpdate, sbExit});
}

// The version line as wide as its text, at the right of the bottom bar; the hint line takes
// what is left.
void TFrmMainShell::PlaceVersionLine() {
    labVersion->adjustSize();
    labVersion->setFixedHeight(kBottomHeight);
    labVersion->move(imaDownR->x() - 95 - labVersion->width() + imaDownR->width(), 0);
    labVersion->raise();
    labHint->resize(std::max(0, labVersion->x() - labHint->x() - 16), kBottomHeight - 6);
}

void TFrmMainShell::SetCaptionHints() {
    const TXMLLan* lan = CurrentLan();
    if (!lan) return;
    const QString window = objectName();
    SetHint(sbClose, lan->GetItemText(window, QStringLiteral("sbClose.Hint")));
    SetHint(sbMin, lan->GetItemText(window, QStringLiteral("sbMin.Hint")));
    SetHint(sbHelp, lan->GetItemText(window, QStringLiteral("sbHelp.Hint")));
    SetHint(sbMax, lan->GetItemText(window, sbMax->SkinButtonStyle() == TSkinButton::sbsMax
                                                ? QStringLiteral("sbMax.Hint")
                                                : QStringLiteral("sbNormal.Hint")));
}

void TFrmMainShell::SetNewHint() {
    const TXMLLan* lan = CurrentLan();
    if (!lan) return;
    SetHint(skbNew, lan->GetItemText(objectName(), Ctx().OperateType == otSelect
                                                       ? QStringLiteral("skbNew.Hint")
                                                       : QStringLiteral("skbNew2.Hint")));
}

void TFrmMainShell::SetTitle(const QString& title) {
    labMainTitle->setText(title);
    if (FLabelsSized) labMainTitle->adjustSize();
    setWindowTitle(title.isEmpty() ? QStringLiteral("ZELT") : title);
}

void TFrmMainShell::SizeLabels() {
    FLabelsSized = true;
    labMainTitle->adjustSize();
    PlaceVersionLine();
}

void TFrmMainShell::PrepareShow() {
    PrepareLoadPicture(QStringLiteral("img"), QStringLiteral("Main"), devicePixelRatioF(),
                       StartSubtitle(ImgMain));
    SizeLabels();
    winId();
    ensurePolished();
}

void TFrmMainShell::FormShow() {
    if (!FLabelsSized) SizeLabels();
    FormResize();
    LoadPicture(ImgMain, QStringLiteral("img"), QStringLiteral("Main"), true, 0,
                StartSubtitle(ImgMain));
    if (TBaseClass* base = Ctx().BaseClass.get()) base->HelpTopic = QLatin1String(kHelpMainWindow);
    sbkHelp->setEnabled(true);
    skbUpdate->setEnabled(true);
    skbHistory->setEnabled(true);
}

void TFrmMainShell::FormResize() {
    PlaceCaptionButtons();
    const QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 4096, 4096);
    setMinimumSize(kMinimumSize);
    setMaximumSize(std::max(work.width(), kMinimumSize.width()),
                   std::max(work.height(), kMinimumSize.height()));
    PlaceVersionLine();
    imaDownR->setCursor(isMaximized() ? Qt::ArrowCursor : Qt::SizeFDiagCursor);
}

bool TFrmMainShell::FormCloseQuery() {
    if (ExitConfirmed) return true;
    // A result not saved yet: that question stands for the usual one.
    auto* window = qobject_cast<TFrmActuatorSelection*>(FSelection);
    if (window && window->isVisible() && window->HasUnsavedResult()) {
        if (!window->ConfirmDiscardResult()) return false;
    } else if (ShowMessageKey(QStringLiteral("MSG006"), mtWarning, mbYes | mbNo) != mrYes) {
        return false;
    }
    ExitConfirmed = true;
    if (FSelection && FSelection->isVisible()) FSelection->close();
    return true;
}

void TFrmMainShell::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TFrmMainShell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TFrmMainShell::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

bool TFrmMainShell::event(QEvent* event) {
    if (event->type() == TShellMessage::Kind()) {
        if (static_cast<TShellMessage*>(event)->Message == kShowMainPageMessage)
            nbMainShell->setCurrentWidget(MainPage);
        return true;  // the other message is accepted and ignored
    }
    return QWidget::event(event);
}

void TFrmMainShell::PostShellMessage(int message) {
    QCoreApplication::postEvent(this, new TShellMessage(message));
}

void TFrmMainShell::imaTopCMouseDown(QMouseEvent* event) {
    // Only a window that is not maximised moves.
    if (sbMax->SkinButtonStyle() != TSkinButton::sbsMax) return;
    Frame->StartMove(event);
}

void TFrmMainShell::imaDownRMouseDown(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || isMaximized()) return;
    if (windowHandle()) windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
}

void TFrmMainShell::CaptionButtonClick() {
    auto* b = qobject_cast<TSkinButton*>(sender());
    if (!b) return;
    switch (b->SkinButtonStyle()) {
        case TSkinButton::sbsMin:
            showMinimized();
            break;
        case TSkinButton::sbsMax:
            showMaximized();
            break;
        case TSkinButton::sbsNormal:
            showNormal();
            break;
        case TSkinButton::sbsClose:
            close();
            break;
        case TSkinButton::sbsHelp:
            ShowCurrentHelp();
            break;
        default:
            break;
    }
    // The restore/maximise button turns its glyph after the click; its hint follows.
    if (b == sbMax) QTimer::singleShot(0, this, [this] { SetCaptionHints(); });
}

void TFrmMainShell::ShowHint(QWidget* control) {
    if (!control) return;
    static const QStringList labels = {"LblPTsel",         "LblTubesel",     "LblEJsel",
                                       "LblGongyingVAsel", "lblPohuaiVAsel", "lblQiehuanVAsel",
                                       "lbljieliuVAsel"};
    static const QStringList buttons = {"BtnPTsel",         "BtnTubesel",     "BtnEJsel",
                                        "BtnGongyingVAsel", "BtnPohuaiVAsel", "BtnQiehuanVAsel",
                                        "BtnjieliuVAsel"};
    const int device = int(labels.indexOf(control->objectName()));
    if (FSelection && device >= 0) {
        auto* pair = FSelection->findChild<QWidget*>(buttons[device]);
        if (pair && !pair->isEnabled()) {
            labHint->clear();
            return;
        }
    }
    labHint->setText(HintOf(control));
}

void TFrmMainShell::SetBusyCursor(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void TFrmMainShell::ShowProgress(int value) {
    Gue1->setValue(std::clamp(value, 0, 100));
}

void TFrmMainShell::SetSelection(QWidget* window) {
    if (FSelection && FSelection != window) ReleaseSelection();
    FSelection = window;
    if (window) {
        window->setParent(panWorkPage);
        panWorkPage->layout()->addWidget(window);
    }
    if (auto* selection = qobject_cast<TFrmActuatorSelection*>(window)) {
        connect(selection, &TFrmActuatorSelection::HintRequested, this, &TFrmMainShell::ShowHint,
                Qt::UniqueConnection);
        connect(selection, &TFrmActuatorSelection::BusyChanged, this, &TFrmMainShell::SetBusyCursor,
                Qt::UniqueConnection);
        connect(selection, &TFrmActuatorSelection::SwitchedToCalculation, this,
                &TFrmMainShell::ShowCalculationTitle, Qt::UniqueConnection);
        connect(selection, &TFrmActuatorSelection::Closed, this, &TFrmMainShell::ShowStartPage,
                Qt::UniqueConnection);
    }
}

void TFrmMainShell::ShowStartPage() {
    nbMainShell->setCurrentWidget(MainPage);
}

void TFrmMainShell::ShowCalculationTitle() {
    SetTitle(TitleBase + QLatin1Char('-') + LblCalculat->text());
}

void TFrmMainShell::ReleaseSelection() {
    if (!FSelection) return;
    QWidget* old = FSelection;
    FSelection = nullptr;
    old->hide();
    delete old;
}

void TFrmMainShell::skbActuatorSelectClick() {
    skbActuatorSelect->SetDownIn(true);
    Ctx().OperateType = otSelect;
    skbActuatorCalc->SetDownIn(false);
    SetNewHint();
}

void TFrmMainShell::skbActuatorCalcClick() {
    skbActuatorCalc->SetDownIn(true);
    Ctx().OperateType = otCalc;
    skbActuatorSelect->SetDownIn(false);
    SetNewHint();
}

void TFrmMainShell::skbNewClick() {
    SetBusyCursor(true);
    ShowProgress(10);
    ReleaseSelection();
    auto* window =
        new TFrmActuatorSelection(panWorkPage, [this](int value) { ShowProgress(value); });
    window->State.Restoring = false;
    SetSelection(window);
    window->show();
    nbMainShell->setCurrentWidget(WorkPage);
    window->ShowPage(pgCircuit);
    const bool select = Ctx().OperateType == otSelect;
    SetTitle(TitleBase + QLatin1Char('-') + (select ? LblSelect : LblCalculat)->text());
    window->Nbsetup->setVisible(select);
    window->State.LoadingRecord = false;
    if (TBaseClass* base = Ctx().BaseClass.get())
        base->HelpTopic = PageHelpTopic(pgCircuit, select, Ctx().CalcInput.System_Cat);
    SetBusyCursor(false);
}

void TFrmMainShell::skbHistoryClick() {
    const bool select = Ctx().OperateType == otSelect;
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    AddHelpKey(&dialog, QLatin1String(kHelpHistory));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QLatin1Char('*') + RecordExtension(select));
    dialog.setDirectory(RecordFolder());
    if (ExecModal(dialog) != QDialog::Accepted) return;
    QCoreApplication::processEvents();
    const QString file = dialog.selectedFiles().value(0).trimmed();
    if (file.isEmpty()) {
        ShowMessageKey(QStringLiteral("MSG0031"), mtWarning, mbOK);
        return;
    }
    // A record of this program, or nothing is touched.
    QString why;
    const std::optional<TRecord> head = TRecord::FromFile(file, &why);
    if (!head || head->SoftName() != QLatin1String(kRecordSoftName)) {
        ShowMessageKey(QStringLiteral("MSG0032"), mtWarning, mbOK);
        return;
    }
    SetRecordFolder(QFileInfo(file).absolutePath());
    OpenRecord(file);
}

bool TFrmMainShell::OpenRecord(const QString& file) {
    QCoreApplication::processEvents();
    SetBusyCursor(true);
    // The gauge in the History button's place while the record opens.
    Gue1->setGeometry(skbHistory->geometry());
    Gue1->show();
    Gue1->raise();
    skbHistory->hide();
    ShowProgress(10);
    auto finish = [this] {
        ShowProgress(100);
        Gue1->hide();
        skbHistory->show();
        SetBusyCursor(false);
    };

    ReleaseSelection();
    auto* window =
        new TFrmActuatorSelection(panWorkPage, [this](int value) { ShowProgress(value); });
    SetSelection(window);
    // Read in the user's decimal separator, in memory: opening a record writes nothing.
    QString error;
    const std::optional<TRecord> record =
        ReadConvertedRecord(file, LocaleDecimalSeparator() == QLatin1Char(',') ? 0 : 1, &error);
    if (!record) {
        finish();
        ReleaseSelection();
        nbMainShell->setCurrentWidget(MainPage);
        ShowMessageDialog(error,
                          Ctx().BaseClass
                              ? Ctx().BaseClass->Lan->GetMessageText(QStringLiteral("MSGMESSAGE"))
                              : QString(),
                          mtWarning, 1, Ctx().ButtonTexts, mbOK);
        return false;
    }
    window->LoadRecord(*record);
    window->State.Restoring = true;
    ShowProgress(95);
    const bool select = Ctx().OperateType == otSelect;
    SetTitle(TitleBase + QLatin1Char('-') + (select ? LblSelect : LblCalculat)->text());
    window->Nbsetup->setVisible(select);
    window->State.LoadingRecord = false;
    nbMainShell->setCurrentWidget(WorkPage);
    window->show();
    if (select) {
        // A record whose safety factor or pad count cannot be read opens on the circuit page
        // with the message, rather than on a result of a condition it does not have.
        if (window->ConditionTextsValid(pgCircuit)) window->ShowResult();
        ShowProgress(98);
    } else {
        window->CalculateClick();
        ShowProgress(99);
    }
    // The result is the record's own: nothing to lose until it changes.
    window->MarkResultSaved();
    // F1 explains the page the record opened on: its result, or the circuit page when the
    // result could not be worked out.
    if (TBaseClass* base = Ctx().BaseClass.get())
        if (window->CurrentPage() != pgResult)
            base->HelpTopic = PageHelpTopic(pgCircuit, select, Ctx().CalcInput.System_Cat);
    finish();
    return true;
}

void TFrmMainShell::skbOtherSetClick() {
    TAppContext& ctx = Ctx();
    TBaseClass* base = ctx.BaseClass.get();
    if (base && ctx.DMComm && ctx.DMComm->Connected()) {
        bool renew = false, schemesSaved = false, valuesChanged = false;
        {
            TFrmAllSetting dialog(this);
            ExecModal(dialog);
            renew = dialog.Renew;
            schemesSaved = dialog.SchemesSaved;
            valuesChanged = dialog.ValuesChanged;
        }
        if (renew) {
            // A new language: the working window goes, this window takes the new texts.
            ReleaseSelection();
            base->Lan->SwitchFile(TBaseClass::LanguageFile(base->Language));
            InstallQtTranslations(base->Language);
            SetCaptionHints();
            ctx.ButtonTexts = ButtonTextsOf(*base->Lan);
            ApplyFormTexts(*base->Lan, this, MainHintHandler());
            ApplyKeyboardAndVersion();
            TitleBase = labMainTitle->text();
            SetTitle(TitleBase);
            SetNewHint();
            HelpLanguageChanged();
        }
        if (schemesSaved) {
            if (base->UnitManager) base->UnitManager->LoadSchemeDetails();
            TSystemSettingsWrite keys;
            keys.UnitFreedom = base->UnitFreedom;
            keys.DefaultSchemeID = base->DefaultSchemeID;
            WriteSystemSettings(keys, ctx.SystemIniStamp);
        }
        if (valuesChanged && base->UnitManager) {
            base->UnitManager->ReloadParameters();
            // The working window's fields held the parameters just replaced.
            if (auto* window = qobject_cast<TFrmActuatorSelection*>(FSelection))
                window->ParametersReloaded();
        }
    }
    ReadCommonSettings();
    if (base) base->HelpTopic = QLatin1String(kHelpMainWindow);
}
void TFrmMainShell::skbUpdateClick() {
    // An installed copy is updated with the system's software, not over its own files.
    if (!ProgramFolderWritable()) {
        ShowMessageKey(QStringLiteral("MSGUPDINSTALLED"), mtInformation, mbOK);
        return;
    }
    // The wizard is a module of its own, loaded now: the start does not load the network.
    const TUpdatePart* update = UpdatePart();
    if (!update) return;
    ReleaseSelection();
    const bool programReady = update->RunWizard(this);
    // The new program goes in place when ZELT ends; the user may restart at once.
    if (!programReady || !Ctx().UpdatePrepared) return;
    if (ShowMessageKey(QStringLiteral("MSG0075"), mtInformation, mbYes | mbNo) == mrYes) {
        AppendUpdateEnding(true);
        // Restarting now is the answer to quitting: ZELT does not ask a second time.
        ExitConfirmed = true;
        close();
    } else {
        AppendUpdateEnding(false);
    }
}

void TFrmMainShell::sbkHelpClick() {
    ShowHelp(QLatin1String(kHelpContents));
}

void TFrmMainShell::sbExitClick() {
    close();
}

void TFrmMainShell::HelpActExecute() {
    ShowCurrentHelp();
}

void TFrmMainShell::nbMainShellPageChanged(int index) {
    if (index != 0) return;
    SetTitle(TitleBase);
    skbActuatorSelect->SetDownIn(Ctx().OperateType == otSelect);
    skbActuatorCalc->SetDownIn(Ctx().OperateType == otCalc);
}

}  // namespace zelt
