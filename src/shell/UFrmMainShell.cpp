/*
 * Builds and runs the program's frameless main window. It has a skinned caption bar with its own
 * buttons, and a scrolled page stack holding a start page of mode and program buttons and a work
 * page that hosts one working window. A bottom bar carries the hint and the version. The
 * constructor stores the window in a global pointer and builds the widgets; FormCreate then
 * connects the database, creates the base class with its language manager and applies texts, and a
 * failure there quits as soon as the event loop runs. Moving and resizing go through the window
 * system where possible, with a mouse-grab drag as fallback for moving. On destruction the working
 * window is deleted before a prepared update starts.
 */
#include "shell/UFrmMainShell.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "app/UUpdateScript.h"
#include "catalogue/UDMComm.h"
#include "lang/UApplyTexts.h"
#include "lang/UXMLLan.h"
#include "shell/UComponentUnit.h"
#include "shell/UFrmHelp.h"
#include "shell/ULoadPicture.h"
#include "shell/UMessageDialog.h"
#include "update/UFrmUpdate.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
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

// Set by the constructor. The QPointer becomes null once the window is destroyed, so MainShell
// then returns null.
QPointer<TFrmMainShell> gMainShell;

// Fixed bar and edge sizes. FormResize also uses kBottomHeight to size the version and hint
// labels.
constexpr int kCaptionHeight = 35;
constexpr int kBottomHeight = 22;
constexpr int kSideWidth = 6;
// The floor used by FormResize, which also applies it to the maximum so the maximum never falls
// below the minimum.
constexpr QSize kMinimumSize(1015, 700);

// A window message carried as an event.
class TShellMessage : public QEvent {
public:
    // The event type is registered once, on the first call, and shared by every message so that
    // event() can recognise them.
    static QEvent::Type Kind() {
        static const int kind = QEvent::registerEventType();
        return static_cast<QEvent::Type>(kind);
    }
    explicit TShellMessage(int message) : QEvent(Kind()), Message(message) {}
    const int Message;
};

// The icons of New and History, drawn so they are sharp at any scale.
QPixmap ButtonIcon(bool history, int size, qreal dpr) {
    // The pixmap is made in device pixels and tagged with the ratio. For example, a 30-unit icon
    // at ratio 2 is 60 by 60 pixels but is laid out as 30.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 30 the factor is 30/22, about 1.36, so the coordinates below fill the whole icon.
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

TSkinButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QSize size) {
    return NewSkinButton(parent, QLatin1String(name), caption, size);
}

}  // namespace

TFrmMainShell* MainShell() {
    return gMainShell;
}

TFrmMainShell::TFrmMainShell(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    // Assigned first, so MainShell already returns this window while the window is still being
    // built.
    gMainShell = this;
    setObjectName(QStringLiteral("FrmMainShell"));
    BuildControls();  // the window's design
    // FormCreate needs the finished controls, because the caption buttons it creates sit on panTop
    // and their texts are applied by object name.
    FormCreate();
}

TFrmMainShell::~TFrmMainShell() {
    // FormDestroy: the working window goes first, then a prepared update takes over.
    ReleaseSelection();
    StartPreparedUpdate();
    // Clears the hint handler installed in FormCreate, whose lambda captures this window.
    MainHintHandler() = nullptr;
}

void TFrmMainShell::BuildControls() {
    setAttribute(Qt::WA_StyledBackground, true);
    // Selected by object name, so the window, both pages, the stack and the scroll area share one
    // background.
    setStyleSheet(QStringLiteral(
        "#FrmMainShell, #MainPage, #nbMainShell, #scbMain { background: #eef2f6; }"));

    // Caption bar.
    panTop = new QFrame(this);
    panTop->setObjectName(QStringLiteral("panTop"));
    panTop->setFixedHeight(kCaptionHeight);
    imaTopL = new TSkinImage(QStringLiteral("shellTopL"), panTop);
    imaTopL->setObjectName(QStringLiteral("imaTopL"));
    // The corner pieces keep the width of their pictures, while the centre piece stretches.
    imaTopL->setFixedWidth(imaTopL->sizeHint().width());
    imaTopC = new TSkinImage(QStringLiteral("shellTopC"), panTop);
    imaTopC->setObjectName(QStringLiteral("imaTopC"));
    imaTopR = new TSkinImage(QStringLiteral("shellTopR"), panTop);
    imaTopR->setObjectName(QStringLiteral("imaTopR"));
    imaTopR->setFixedWidth(imaTopR->sizeHint().width());
    auto* top = new QHBoxLayout(panTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(imaTopL);
    top->addWidget(imaTopC, 1);
    top->addWidget(imaTopR);
    // Placed on the centre image by a fixed move rather than a layout, so SetTitle sizes it with
    // adjustSize. FormCreate keeps its translated text as TitleBase.
    labMainTitle = new QLabel(QStringLiteral("真空機器選定プログラムVer1.0"), imaTopC);
    labMainTitle->setObjectName(QStringLiteral("labMainTitle"));
    QFont titleFont = labMainTitle->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    labMainTitle->setFont(titleFont);
    labMainTitle->setStyleSheet(QStringLiteral("color: #d8dde3; background: transparent;"));
    labMainTitle->move(12, 9);

    // Side edges and the scrolled page book between them.
    imaLeft = new TSkinImage(QStringLiteral("shellLeft"), this);
    imaLeft->setObjectName(QStringLiteral("imaLeft"));
    imaLeft->setFixedWidth(kSideWidth);
    imaRight = new TSkinImage(QStringLiteral("shellRight"), this);
    imaRight->setObjectName(QStringLiteral("imaRight"));
    imaRight->setFixedWidth(kSideWidth);
    scbMain = new QScrollArea(this);
    scbMain->setObjectName(QStringLiteral("scbMain"));
    scbMain->setFrameShape(QFrame::NoFrame);
    scbMain->setWidgetResizable(true);
    nbMainShell = new QStackedWidget;
    nbMainShell->setObjectName(QStringLiteral("nbMainShell"));
    scbMain->setWidget(nbMainShell);

    // Start page: the picture, the modes, the job buttons and the program buttons.
    MainPage = new QWidget;
    MainPage->setObjectName(QStringLiteral("MainPage"));
    MainPage->setAttribute(Qt::WA_StyledBackground, true);
    ImgMain = new QLabel(MainPage);
    ImgMain->setObjectName(QStringLiteral("ImgMain"));
    ImgMain->setAlignment(Qt::AlignCenter);
    auto* column = new QFrame(MainPage);
    column->setObjectName(QStringLiteral("panButtons"));
    column->setStyleSheet(
        QStringLiteral("#panButtons { background: #f7f9fb; border-left: 1px solid #cfd7df; }"));
    column->setFixedWidth(272);
    // The icon sits 4 pixels from the top, so a button 8 pixels taller than it centres it.
    constexpr int kIcon = 30;
    // 30 + 8 = 38 pixels, which leaves 4 pixels above and below the icon.
    const QSize big(232, kIcon + 8);
    const QSize small(232, 34);
    skbActuatorSelect =
        MakeButton(column, "skbActuatorSelect", QStringLiteral("真空機器機器選定"), big);
    // Selection is shown pressed at start. Later, nbMainShellPageChanged sets both buttons from
    // the context's OperateType.
    skbActuatorSelect->SetDownIn(true);
    skbActuatorCalc =
        MakeButton(column, "skbActuatorCalc", QStringLiteral("真空機器特性計算"), big);
    skbNew = MakeButton(column, "skbNew", QStringLiteral("新規"), big);
    skbHistory = MakeButton(column, "skbHistory", QStringLiteral("履歴"), big);
    const qreal dpr = devicePixelRatioF();
    skbNew->SetPicture(ButtonIcon(false, kIcon, dpr));
    skbNew->SetHavePicture(true);
    skbHistory->SetPicture(ButtonIcon(true, kIcon, dpr));
    skbHistory->SetHavePicture(true);
    // The progress bar and both mode labels start hidden. ShowProgress clamps values into the 0 to
    // 100 range set here.
    Gue1 = new QProgressBar(column);
    Gue1->setObjectName(QStringLiteral("Gue1"));
    Gue1->setTextVisible(false);
    Gue1->setRange(0, 100);
    Gue1->hide();
    LblSelect = new QLabel(QStringLiteral("機器選定"), column);
    LblSelect->setObjectName(QStringLiteral("LblSelect"));
    LblSelect->hide();
    LblCalculat = new QLabel(QStringLiteral("特性計算"), column);
    LblCalculat->setObjectName(QStringLiteral("LblCalculat"));
    LblCalculat->hide();
    skbOtherSet = MakeButton(column, "skbOtherSet", QStringLiteral("各種設定"), small);
    sbkHelp = MakeButton(column, "sbkHelp", QStringLiteral("ヘルプ"), small);
    skbUpdate = MakeButton(column, "skbUpdate", QStringLiteral("データ更新"), small);
    sbExit = MakeButton(column, "sbExit", QStringLiteral("終了"), small);

    auto* buttons = new QVBoxLayout(column);
    buttons->setContentsMargins(20, 28, 20, 24);
    buttons->setSpacing(10);
    buttons->addWidget(skbActuatorSelect);
    buttons->addWidget(skbActuatorCalc);
    buttons->addSpacing(26);
    buttons->addWidget(skbNew);
    buttons->addWidget(skbHistory);
    buttons->addStretch(1);
    buttons->addWidget(skbOtherSet);
    buttons->addWidget(sbkHelp);
    buttons->addWidget(skbUpdate);
    buttons->addSpacing(8);
    buttons->addWidget(sbExit);
    auto* mainLayout = new QHBoxLayout(MainPage);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->addWidget(ImgMain, 1);
    mainLayout->addWidget(column);

    // Work page: the working window lives on panWorkPage.
    WorkPage = new QWidget;
    WorkPage->setObjectName(QStringLiteral("WorkPage"));
    panWorkPage = new QFrame(WorkPage);
    panWorkPage->setObjectName(QStringLiteral("panWorkPage"));
    auto* workLayout = new QVBoxLayout(WorkPage);
    workLayout->setContentsMargins(0, 0, 0, 0);
    workLayout->addWidget(panWorkPage);
    auto* hostLayout = new QVBoxLayout(panWorkPage);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    // Index 0 is the start page and index 1 the work page. FormCreate and nbMainShellPageChanged
    // depend on that order.
    nbMainShell->addWidget(MainPage);
    nbMainShell->addWidget(WorkPage);

    // Bottom edge with the hint bar, the version and the size grip.
    panDown = new QFrame(this);
    panDown->setObjectName(QStringLiteral("panDown"));
    panDown->setFixedHeight(kBottomHeight);
    // The bottom edge carries white texts: it is drawn like the caption bar.
    imaDownL = new TSkinImage(QStringLiteral("shellTopC"), panDown);
    imaDownL->setObjectName(QStringLiteral("imaDownL"));
    imaDownL->setFixedWidth(kSideWidth);
    imaDownC = new TSkinImage(QStringLiteral("shellTopC"), panDown);
    imaDownC->setObjectName(QStringLiteral("imaDownC"));
    imaDownR = new TSkinImage(QStringLiteral("shellTopC"), panDown);
    imaDownR->setObjectName(QStringLiteral("imaDownR"));
    // The right piece is the size grip, and FormResize places the version label relative to its
    // right edge.
    imaDownR->setFixedWidth(18);
    auto* down = new QHBoxLayout(panDown);
    down->setContentsMargins(0, 0, 0, 0);
    down->setSpacing(0);
    down->addWidget(imaDownL);
    down->addWidget(imaDownC, 1);
    down->addWidget(imaDownR);
    labHint = new QLabel(imaDownC);
    labHint->setObjectName(QStringLiteral("labHint"));
    labHint->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    labHint->move(8, 3);
    // Sits directly on panDown outside the layout, so FormResize places it by hand.
    labVersion = new QLabel(panDown);
    labVersion->setObjectName(QStringLiteral("labVersion"));
    labVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labVersion->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(imaLeft);
    middle->addWidget(scbMain, 1);
    middle->addWidget(imaRight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panTop);
    layout->addLayout(middle, 1);
    layout->addWidget(panDown);

    OpenDialog = new QFileDialog(this);
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    HelpAct = new QAction(this);
    HelpAct->setObjectName(QStringLiteral("HelpAct"));
    HelpAct->setShortcut(QKeySequence(Qt::Key_F1));
    // ApplicationShortcut makes F1 work while any window of the program is active.
    HelpAct->setShortcutContext(Qt::ApplicationShortcut);
    addAction(HelpAct);

    // A press on any caption piece may start a move. The title label covers part of imaTopC, so
    // its presses are routed through eventFilter.
    for (TSkinImage* picture : {imaTopL, imaTopC, imaTopR})
        connect(picture, &TSkinImage::MouseDown, this, &TFrmMainShell::imaTopCMouseDown);
    labMainTitle->installEventFilter(this);
    imaDownR->installEventFilter(this);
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

void TFrmMainShell::CreateCaptionButtons() {
    // Each button's behaviour comes from its style. CaptionButtonClick acts on the style, not on
    // which button sent the click.
    auto make = [this](const char* name, TSkinButton::TSkinButtonStyle style) {
        auto* b = new TSkinButton(panTop);
        b->setObjectName(QLatin1String(name));
        b->SetSkinButtonStyle(style);
        b->setProperty("ShowHint", true);
        connect(b, &QAbstractButton::clicked, this, &TFrmMainShell::CaptionButtonClick);
        return b;
    };
    sbClose = make("sbClose", TSkinButton::sbsClose);
    // Reflects the state at creation: a maximised window shows the restore glyph.
    sbMax = make("sbMax", isMaximized() ? TSkinButton::sbsNormal : TSkinButton::sbsMax);
    sbMin = make("sbMin", TSkinButton::sbsMin);
    sbHelp = make("sbHelp", TSkinButton::sbsHelp);
    PlaceCaptionButtons();
}

void TFrmMainShell::PlaceCaptionButtons() {
    // Guards calls from FormResize made before CreateCaptionButtons has run.
    if (!sbClose) return;
    const int w = panTop->width();
    // Buttons sit 17 pixels apart from the right, each offset by half its width. For example, on a
    // 1024-wide bar with a button 16 pixels wide, sbClose lands at x = 1024 - 24 - 8 + 8 = 1000.
    sbClose->move(w - 24 - sbClose->width() / 2 + 8, 9);
    sbMax->move(w - 41 - sbMax->width() / 2 + 8, 9);
    sbMin->move(w - 58 - sbMin->width() / 2 + 8, 9);
    sbHelp->move(w - 75 - sbHelp->width() / 2 + 8, 9);
    // Kept above the caption images that share panTop.
    for (TSkinButton* b : {sbClose, sbMax, sbMin, sbHelp}) b->raise();
}

void TFrmMainShell::FormCreate() {
    CreateCaptionButtons();

    // Client area 1024 by 738 at the top-left corner, start page shown.
    resize(1024, 738);
    move(0, 0);
    nbMainShell->setCurrentIndex(0);

    TAppContext& ctx = Ctx();
    // The database module is created only when absent. A failed connection is reported, but
    // start-up goes on.
    if (!ctx.DMComm) ctx.DMComm = std::make_unique<TDMComm>();
    if (!ctx.DMComm->ConnectDB())
        ShowMessageDialog(QStringLiteral("ConnectDB error!"), QString(), mtCustom, 0, QString(),
                          mbOK);

    // What follows must succeed, or the program ends as soon as its message loop starts.
    try {
        RemoveUpdateLeftovers();
        if (!ctx.BaseClass) ctx.BaseClass = std::make_unique<TBaseClass>();
        const TXMLLan* lan = ctx.BaseClass->Lan.get();
        // Thrown so that a missing language manager takes the same path as other start-up errors.
        if (!lan) throw std::runtime_error("no language text manager");
        // Installed before ApplyFormTexts, which receives the handler along with the texts.
        MainHintHandler() = [this](QWidget* control) { ShowHint(control); };
        ApplyFormTexts(*lan, this, MainHintHandler());
        // One text made of four parts in the order Yes;No;OK;Cancel, separated by semicolons.
        ctx.ButtonTexts = lan->GetMessageText(QStringLiteral("MSGYES")) + QLatin1Char(';') +
                          lan->GetMessageText(QStringLiteral("MSGNO")) + QLatin1Char(';') +
                          lan->GetMessageText(QStringLiteral("MSGOK")) + QLatin1Char(';') +
                          lan->GetMessageText(QStringLiteral("MSGCANCEL"));
        SetCaptionHints();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ZELT: start-up failed: %s\n", e.what());
        // The quit is queued. singleShot with 0 fires only once the event loop runs, so the
        // constructor still finishes and the lines below still run.
        FStartupFailed = true;
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    labVersion->setText(QStringLiteral("Version: ") + ctx.Version);
    RecordSystemIniStamp(SystemIniPath());
    // The title as set by the language texts becomes the base that nbMainShellPageChanged
    // restores.
    TitleBase = labMainTitle->text();
    SetTitle(TitleBase);
    SetNewHint();
}

void TFrmMainShell::SetCaptionHints() {
    const TXMLLan* lan = CurrentLan();
    if (!lan) return;
    const QString window = objectName();
    SetHint(sbClose, lan->GetItemText(window, QStringLiteral("sbClose.Hint")));
    SetHint(sbMin, lan->GetItemText(window, QStringLiteral("sbMin.Hint")));
    SetHint(sbHelp, lan->GetItemText(window, QStringLiteral("sbHelp.Hint")));
    // The maximise button's hint follows its current glyph: sbMax.Hint while it maximises,
    // sbNormal.Hint while it restores.
    SetHint(sbMax, lan->GetItemText(window, sbMax->SkinButtonStyle() == TSkinButton::sbsMax
                                                ? QStringLiteral("sbMax.Hint")
                                                : QStringLiteral("sbNormal.Hint")));
}

void TFrmMainShell::SetNewHint() {
    const TXMLLan* lan = CurrentLan();
    if (!lan) return;
    // New's hint depends on the mode in force, so both mode buttons call this after changing
    // OperateType.
    SetHint(skbNew, lan->GetItemText(objectName(), Ctx().OperateType == otSelect
                                                       ? QStringLiteral("skbNew.Hint")
                                                       : QStringLiteral("skbNew2.Hint")));
}

void TFrmMainShell::SetTitle(const QString& title) {
    labMainTitle->setText(title);
    labMainTitle->adjustSize();
    // The window title falls back to a fixed name when the label text is blank.
    setWindowTitle(title.isEmpty() ? QStringLiteral("ZELT") : title);
}

void TFrmMainShell::FormShow() {
    FormResize();
    LoadPicture(ImgMain, QStringLiteral("img"), QStringLiteral("Main"), true);
    // Each show resets the help topic to the start page's topic.
    if (TBaseClass* base = Ctx().BaseClass.get()) base->HelpTopic = QStringLiteral("4.htm");
    sbkHelp->setEnabled(true);
    skbUpdate->setEnabled(true);
    skbHistory->setEnabled(true);
}

void TFrmMainShell::FormResize() {
    // Rounded corners where no compositor draws a translucent window.
    setMask(RoundedWindowRegion(size()));
    PlaceCaptionButtons();
    // Without a screen, a large fallback area keeps the maximum from being limited.
    const QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 4096, 4096);
    setMinimumSize(kMinimumSize);
    // On a 1366 by 728 work area the maximum is 1366 by 728. On 1000 by 680 it becomes 1015 by
    // 700, never below the minimum.
    setMaximumSize(std::max(work.width(), kMinimumSize.width()),
                   std::max(work.height(), kMinimumSize.height()));
    labVersion->adjustSize();
    labVersion->setFixedHeight(kBottomHeight);
    // The label's right edge ends 95 pixels left of the grip's right edge. For example, with the
    // grip at x 1000, 18 wide, and a label 100 wide, x = 1000 - 95 - 100 + 18 = 823.
    labVersion->move(imaDownR->x() - 95 - labVersion->width() + imaDownR->width(), 0);
    labVersion->raise();
    // The hint fills the space up to 16 pixels before the version, clamped at zero. Its height of
    // 16 at y 3 leaves 3 pixels above and below in the 22-pixel bar.
    labHint->resize(std::max(0, labVersion->x() - labHint->x() - 16), kBottomHeight - 6);
    // A maximised window shows no resize cursor, matching imaDownRMouseDown, which ignores presses
    // then.
    imaDownR->setCursor(isMaximized() ? Qt::ArrowCursor : Qt::SizeFDiagCursor);
}

bool TFrmMainShell::FormCloseQuery() {
    // Once confirmed, the question is not asked again for later close events.
    if (ExitConfirmed) return true;
    if (ShowMessageKey(QStringLiteral("MSG006"), mtWarning, mbYes | mbNo) != mrYes) return false;
    ExitConfirmed = true;
    // The working window is closed before the shell accepts its own close.
    if (FSelection && FSelection->isVisible()) FSelection->close();
    return true;
}

void TFrmMainShell::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only shows made by the program run FormShow. Spontaneous shows from the window system, such
    // as restoring from minimised, do not.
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
        // Only kShowMainPageMessage switches the page, back to the start page.
        if (static_cast<TShellMessage*>(event)->Message == kShowMainPageMessage)
            nbMainShell->setCurrentWidget(MainPage);
        return true;  // the other message is accepted and ignored
    }
    return QWidget::event(event);
}

bool TFrmMainShell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == labMainTitle && event->type() == QEvent::MouseButtonPress) {
        imaTopCMouseDown(static_cast<QMouseEvent*>(event));
        return true;
    }
    if (FDragging && event->type() == QEvent::MouseMove) {
        // The window moves to the pointer's global position minus the offset taken at the press,
        // so the grabbed point stays under the pointer.
        move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - FDragOffset);
        return true;
    }
    // Ends the drag on release but still passes the event on.
    if (FDragging && event->type() == QEvent::MouseButtonRelease) FDragging = false;
    return QWidget::eventFilter(watched, event);
}

void TFrmMainShell::PostShellMessage(int message) {
    // Posted rather than sent, so event() handles the message after the caller returns. Qt owns
    // and deletes the posted event.
    QCoreApplication::postEvent(this, new TShellMessage(message));
}

void TFrmMainShell::imaTopCMouseDown(QMouseEvent* event) {
    // Only a window that is not maximised moves.
    if (event->button() != Qt::LeftButton || sbMax->SkinButtonStyle() != TSkinButton::sbsMax)
        return;
    // The window system's own move is tried first; the manual drag below runs only when it
    // refuses.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    FDragging = true;
    FDragOffset = event->globalPosition().toPoint() - pos();
    // When the call comes from a MouseDown signal, the sending image is filtered and grabs the
    // mouse, so its moves and release reach eventFilter.
    if (auto* w = qobject_cast<QWidget*>(sender())) {
        w->installEventFilter(this);
        w->grabMouse();
        // The press may already be over when the queue runs. If no left button is down then, the
        // grab is dropped so the mouse is not held.
        QTimer::singleShot(0, w, [w] {
            if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) w->releaseMouse();
        });
    }
}

void TFrmMainShell::imaDownRMouseDown(QMouseEvent* event) {
    // Resizing from the grip goes only through the window system.
    if (event->button() != Qt::LeftButton || isMaximized()) return;
    if (windowHandle()) windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
}

void TFrmMainShell::CaptionButtonClick() {
    // The style decides the action, so sbMax maximises or restores according to the glyph it shows
    // at that moment.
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
    // The label at each index pairs with the button at the same index in buttons, so the two lists
    // must stay in step.
    static const QStringList labels = {"LblPTsel",         "LblTubesel",     "LblEJsel",
                                       "LblGongyingVAsel", "lblPohuaiVAsel", "lblQiehuanVAsel",
                                       "lbljieliuVAsel"};
    static const QStringList buttons = {"BtnPTsel",         "BtnTubesel",     "BtnEJsel",
                                        "BtnGongyingVAsel", "BtnPohuaiVAsel", "BtnQiehuanVAsel",
                                        "BtnjieliuVAsel"};
    // indexOf gives -1 for any control not listed, which skips the check.
    const int device = int(labels.indexOf(control->objectName()));
    if (FSelection && device >= 0) {
        auto* pair = FSelection->findChild<QWidget*>(buttons[device]);
        // A label whose button is disabled in the working window clears the hint instead of
        // showing it.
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
    // A different window replaces the current one, which is deleted.
    if (FSelection && FSelection != window) ReleaseSelection();
    FSelection = window;
    if (window) {
        // The window becomes a child of panWorkPage and fills it through the layout made in
        // BuildControls. The page shown does not change here.
        window->setParent(panWorkPage);
        panWorkPage->layout()->addWidget(window);
    }
}

void TFrmMainShell::ReleaseSelection() {
    if (!FSelection) return;
    QWidget* old = FSelection;
    // The pointer is cleared before the delete, so nothing reached during destruction sees the
    // window as current.
    FSelection = nullptr;
    old->hide();
    delete old;
}

void TFrmMainShell::skbActuatorSelectClick() {
    skbActuatorSelect->SetDownIn(true);
    // The mode is stored in the shared context, where SetNewHint and nbMainShellPageChanged read
    // it.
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

void TFrmMainShell::ShowNotAvailable() {
    ShowMessageKey(QStringLiteral("MSGNOTAVAILABLE"), mtInformation, mbOK);
}

// The working window, the settings dialog and the update wizard join with their own windows.
void TFrmMainShell::skbNewClick() {
    ShowNotAvailable();
}
void TFrmMainShell::skbHistoryClick() {
    ShowNotAvailable();
}
void TFrmMainShell::skbOtherSetClick() {
    ShowNotAvailable();
    // Settings are read again after the message, and the help topic goes back to the start page's
    // topic.
    ReadCommonSettings();
    if (TBaseClass* base = Ctx().BaseClass.get()) base->HelpTopic = QStringLiteral("4.htm");
}
void TFrmMainShell::skbUpdateClick() {
    // The working window is discarded before the wizard runs.
    ReleaseSelection();
    bool programReady = false;
    {
        // The wizard lives in this block, so it is destroyed before the restart question is asked.
        TFrmUpdate wizard(this);
        ExecModal(wizard);
        programReady = wizard.ProgramPrepared();
    }
    // The new program goes in place when ZELT ends; the user may restart at once.
    if (!programReady || !Ctx().UpdatePrepared) return;
    // On Yes, the ending is recorded with true and the window closes, and its destructor calls
    // StartPreparedUpdate. On No, the ending is recorded with false and the program keeps running.
    if (ShowMessageKey(QStringLiteral("MSG0075"), mtInformation, mbYes | mbNo) == mrYes) {
        AppendUpdateEnding(true);
        close();
    } else {
        AppendUpdateEnding(false);
    }
}

void TFrmMainShell::sbkHelpClick() {
    ShowHelp(QStringLiteral("1.htm"));
}

void TFrmMainShell::sbExitClick() {
    close();
}

void TFrmMainShell::HelpActExecute() {
    ShowCurrentHelp();
}

void TFrmMainShell::nbMainShellPageChanged(int index) {
    // Only a return to the start page is handled: the title goes back to TitleBase and the mode
    // buttons again show the mode in force.
    if (index != 0) return;
    SetTitle(TitleBase);
    skbActuatorSelect->SetDownIn(Ctx().OperateType == otSelect);
    skbActuatorCalc->SetDownIn(Ctx().OperateType == otCalc);
}

}  // namespace zelt
