/*
 * A wizard that leads through the steps welcome, folder, before copy, copy, and then finish or
 * cancel; each step is a page of the page book nbUpdate. GoToStep sets the page, the button states
 * and the Next caption, and Next and Back move between steps, with checks before the folder step
 * is left. Entering the copy step starts a TUpdateRun from a zero timer. The run's signals drive
 * the status text, both progress bars and the copy log, and its Finished signal leads to the
 * finish or cancel step. AskProxy opens the proxy dialog when the run asks for it, and FormClose
 * ends a run that is still going.
 */
#include "update/UFrmUpdate.h"

#include "app/UAppContext.h"
#include "app/UHelpTopics.h"
#include "lang/UXMLLan.h"
#include "shell/UApplyTexts.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"
#include "ui_UFrmUpdate.h"
#include "update/UFrmSetProxy.h"
#include "update/core/UUpdateFiles.h"
#include "update/core/UUpdateRun.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

namespace zelt {

namespace {

// Used both as the window's object name and as the language section of the Next captions and
// hints.
const QString kWindow = QStringLiteral("FrmUpdate");

// The page of the page book each step shows.
int PageOfStep(int step) {
    // An unlisted step gives -1. Page indexes 0, 1, 3 and 6 are not shown by any step here.
    switch (step) {
        case TFrmUpdate::stWelcome:
            return 2;
        case TFrmUpdate::stSelectPath:
            return 4;
        case TFrmUpdate::stBeforeCopy:
            return 5;
        case TFrmUpdate::stCopyFile:
            return 7;
        case TFrmUpdate::stFinish:
            return 8;
        case TFrmUpdate::stCancel:
            return 9;
        default:
            return -1;
    }
}

// The picture beside the pages: a download arrow falling into a tray.
QPixmap SidePicture(QSize size, qreal dpr) {
    // The pixmap is made in device pixels and tagged with the ratio, so it draws at the logical
    // size: 150x300 at a ratio of 2 is 300x600 pixels.
    QPixmap pm(size * dpr);
    pm.setDevicePixelRatio(dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0x2b, 0x4a, 0x6b));
    g.setColorAt(1, QColor(0x5d, 0x8f, 0xbf));
    p.fillRect(QRect(QPoint(0, 0), size), g);
    // Every shape is placed from the centre cx and a fixed top of 44, so the width only moves the
    // drawing sideways. The height only moves the text, which sits 52 pixels above the bottom.
    const qreal cx = size.width() / 2.0;
    const qreal top = 44;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(QPointF(cx, top + 34), 46, 46);
    // The shaft is 18 wide, from top+4 to top+30, and the head is 42 wide with its tip at top+52.
    // The tray rim starts at top+50, so the tip dips into the tray.
    QPainterPath arrow;
    arrow.moveTo(cx - 9, top + 4);
    arrow.lineTo(cx + 9, top + 4);
    arrow.lineTo(cx + 9, top + 30);
    arrow.lineTo(cx + 21, top + 30);
    arrow.lineTo(cx, top + 52);
    arrow.lineTo(cx - 21, top + 30);
    arrow.lineTo(cx - 9, top + 30);
    arrow.closeSubpath();
    p.setBrush(QColor(0xf4, 0xf7, 0xfa));
    p.drawPath(arrow);
    p.setPen(QPen(QColor(0xf4, 0xf7, 0xfa), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath tray;
    tray.moveTo(cx - 30, top + 50);
    tray.lineTo(cx - 30, top + 64);
    tray.lineTo(cx + 30, top + 64);
    tray.lineTo(cx + 30, top + 50);
    p.drawPath(tray);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(22);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 210));
    p.drawText(QRect(0, size.height() - 52, size.width(), 30), Qt::AlignCenter,
               QStringLiteral("ZELT"));
    return pm;
}

// The memos' lines are paragraphs: a blank line between them reads better.
void SpaceParagraphs(QPlainTextEdit* memo) {
    QString text = memo->toPlainText();
    // Every single newline becomes two; a second call would double them again, so FormCreate calls
    // this once per memo.
    memo->setPlainText(text.replace(QLatin1Char('\n'), QStringLiteral("\n\n")));
}

// The designed widths of the five log columns. In FillLog, columns 1 and 2 use them as their least
// width.
const int kLogWidths[] = {9, 89, 60, 10, 132};

void SetupLogGrid(QTableWidget* grid) {
    const int* widths = kLogWidths;
    grid->setColumnCount(5);
    // With a minimum section size of 0, the narrow widths of 9 and 10 hold instead of being raised
    // to the header's default minimum.
    grid->horizontalHeader()->setMinimumSectionSize(0);
    for (int c = 0; c < 5; ++c) grid->setColumnWidth(c, widths[c]);
    grid->horizontalHeader()->setStretchLastSection(true);
    // The row height is the font height plus 6 pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setTabKeyNavigation(false);  // Tab leaves the log, the arrows move in it
}

}  // namespace

TFrmUpdate::TFrmUpdate(QWidget* parent) : TFrmShell(parent), ui(new Ui::TFrmUpdate) {
    FormCreate();
}

TFrmUpdate::~TFrmUpdate() {
    FormClose();
}

void TFrmUpdate::FormCreate() {
    setObjectName(kWindow);
    SetHelpTopic(QLatin1String(kHelpUpdate));
    ui->setupUi(panClient);
    nbUpdate = ui->nbUpdate;
    btnBack = ui->btnBack;
    btnNext = ui->btnNext;
    btnCancel = ui->btnCancel;
    btnChangeFolder = ui->btnChangeFolder;
    btnDetailed1 = ui->btnDetailed1;
    btnDetailed2 = ui->btnDetailed2;
    lbl4InstallFolder = ui->lbl4InstallFolder;
    mem8Install = ui->mem8Install;
    pbarSecondary = ui->pbarSecondary;
    pbarMain = ui->pbarMain;
    sgCopyLog = ui->sgCopyLog;
    sgLog = ui->sgLog;
    lblLog = ui->lblLog;
    ui->SelectInstallMode->setObjectName(QStringLiteral("Select Install Mode"));
    SetCaptionTitle(QStringLiteral("データ更新"));
    resize(564, 453);

    panClient->setStyleSheet(QStringLiteral(
        "QLabel[PageTitle=\"true\"] { font-weight: bold; font-size: 12pt; color: #2b4a6b; }"
        "QPlainTextEdit { background: transparent; }"
        "QTableWidget { background: white; border: 1px solid #b8c4d0; }"));
    ui->imgFromPath->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(32, 32));
    // The side picture is drawn for the size the layout gives it, never the other way round.
    ui->imgSide->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    SetupLogGrid(sgLog);
    SetupLogGrid(sgCopyLog);
    // The copy log starts hidden with only btnDetailed1 visible; the two Detailed buttons swap so
    // that one of them shows at a time.
    sgCopyLog->hide();
    btnDetailed2->hide();

    // While running, the timer ticks once a second to animate the status suffix. It is started by
    // the StatusChanged handler in StartRun and stopped on cancel, finish and close.
    Tm8Install = new QTimer(this);
    Tm8Install->setObjectName(QStringLiteral("Tm8Install"));
    Tm8Install->setInterval(1000);
    connect(Tm8Install, &QTimer::timeout, this, &TFrmUpdate::Tm8InstallTimer);
    connect(btnNext, &QAbstractButton::clicked, this, &TFrmUpdate::btnNextClick);
    connect(btnBack, &QAbstractButton::clicked, this, &TFrmUpdate::btnBackClick);
    connect(btnCancel, &QAbstractButton::clicked, this, &TFrmUpdate::btnCancelClick);
    connect(btnChangeFolder, &QAbstractButton::clicked, this, &TFrmUpdate::btnChangeFolderClick);
    connect(btnDetailed1, &QAbstractButton::clicked, this, &TFrmUpdate::btnDetailed1Click);
    connect(btnDetailed2, &QAbstractButton::clicked, this, &TFrmUpdate::btnDetailed2Click);

    ApplyUpdateWindowTexts(*this);
    const TXMLLan* lan = CurrentLan();
    // There are three Next captions and hints, read as "btnNext.Caption0" to "Caption2": index 0
    // for the ordinary steps, 1 for the step before copying, and 2 for finish and cancel.
    for (int i = 0; i < 3; ++i) {
        FNextCaptions[i] =
            lan ? lan->GetItemText(kWindow, QStringLiteral("btnNext.Caption%1").arg(i)) : QString();
        FNextHints[i] =
            lan ? lan->GetItemText(kWindow, QStringLiteral("btnNext.Hint%1").arg(i)) : QString();
    }
    // The memos are spaced after the language texts are applied, so the spacing holds for the
    // texts shown.
    for (const char* memo : {"mem2Welcome", "mem5Install", "mem7Ok", "mem7Cancel"})
        SpaceParagraphs(panClient->findChild<QPlainTextEdit*>(QLatin1String(memo)));
    // Empty captions fall back to fixed texts, with index 0 taking the designed button text; the
    // hints have no fallback.
    if (FNextCaptions[0].isEmpty()) FNextCaptions[0] = btnNext->text();
    if (FNextCaptions[1].isEmpty()) FNextCaptions[1] = QStringLiteral("インストール");
    if (FNextCaptions[2].isEmpty()) FNextCaptions[2] = QStringLiteral("完了");

    FCancelled = false;
    // The welcome step does not use FDestination, so it can be shown before the folder is set
    // below.
    GoToStep(stWelcome);
    QString folder = Ctx().AppPath;
    // A trailing slash is removed unless the path is the root: "/opt/zelt/" becomes "/opt/zelt",
    // but "/" stays.
    if (folder.endsWith(QLatin1Char('/')) && folder.size() > 1) folder.chop(1);
    FDestination = folder;
    TPasswordKeeping keeping = TPasswordKeeping::Stored;
    FSettings = ReadHttpSettings(ProgramFile(QStringLiteral("System.ini")), &keeping);
    // The message waits for a zero timer, so it shows once the event loop runs rather than while
    // the window is still being built.
    if (keeping == TPasswordKeeping::ThisRunOnly)
        QTimer::singleShot(
            0, this, [] { ShowMessageKey(QStringLiteral("MSGUPDPWDRUN"), mtInformation, mbOK); });
}

void TFrmUpdate::showEvent(QShowEvent* event) {
    TFrmShell::showEvent(event);
    // FActivated makes FormActivate run on the first show only; resizeEvent and FitFinishText do
    // nothing until it is set.
    if (!FActivated) {
        FActivated = true;
        FormActivate();
    }
}

void TFrmUpdate::FormActivate() {
    // The bottom-right picture of this skin is the frame's own corner, so it stays.
    ui->lblFromPath->hide();
    ui->lblFromPathTitle->hide();
    // The side picture is drawn at the label's size once the layout is known, and redrawn on each
    // resize.
    ui->imgSide->setPixmap(SidePicture(ui->imgSide->size(), devicePixelRatioF()));
    FitFinishText();
}

// Runs from closeEvent, from reject and from the destructor, so it can run more than once for the
// same window.
void TFrmUpdate::FormClose() {
    // A run still going ends here; its downloads go with it.
    if (FRun && FRun->Running()) {
        // FCancelled is set first so that RunFinished, if it still arrives, returns at once.
        // Disconnecting stops any further signals reaching this window before the run is
        // destroyed.
        FCancelled = true;
        FRun->disconnect(this);
        FRun.reset();
    }
    if (Tm8Install) Tm8Install->stop();
    delete FProxyDialog.data();
}

void TFrmUpdate::resizeEvent(QResizeEvent* event) {
    TFrmShell::resizeEvent(event);
    if (!FActivated) return;  // laid out only once shown
    FitFinishText();
    ui->imgSide->setPixmap(SidePicture(ui->imgSide->size(), devicePixelRatioF()));
}

// The finish text takes the height it needs at the page's width; the log below takes the rest.
void TFrmUpdate::FitFinishText() {
    if (!FActivated) return;
    QPlainTextEdit* memo = ui->mem7Ok;
    const QMargins page = ui->Finish->layout()->contentsMargins();
    const int margin = int(memo->document()->documentMargin());
    // The usable width is the page book's width minus the page layout's side margins and twice the
    // document margin; below 80 it is taken as 80. For example, 400 wide with margins of 9 and 9
    // and a document margin of 4 gives 374.
    const int width = nbUpdate->width() - page.left() - page.right() - 2 * margin;
    const QRect text = memo->fontMetrics().boundingRect(QRect(0, 0, qMax(width, 80), 100000),
                                                        Qt::TextWordWrap, memo->toPlainText());
    // Text height plus twice the document margin plus twice the frame, plus half a line as slack:
    // text 60, margin 4, frame 1 and line spacing 16 give 60+8+2+8 = 78.
    memo->setFixedHeight(text.height() + 2 * margin + 2 * memo->frameWidth() +
                         memo->fontMetrics().lineSpacing() / 2);
}

void TFrmUpdate::closeEvent(QCloseEvent* event) {
    FormClose();
    TFrmShell::closeEvent(event);
}

void TFrmUpdate::reject() {
    // Escape reaches here too, so a running update ends before the window closes.
    FormClose();
    TFrmShell::reject();
}

TFrmSetProxy* TFrmUpdate::ProxyDialog() const {
    return FProxyDialog;
}

QString TFrmUpdate::Text(const QString& key) const {
    const TXMLLan* lan = CurrentLan();
    // With no language, the key itself is returned as the text.
    return lan ? lan->GetMessageText(key) : key;
}

void TFrmUpdate::SetNextTexts(int index) {
    btnNext->setText(FNextCaptions[index]);
    SetHint(btnNext, FNextHints[index]);
}

void TFrmUpdate::SetDestination(const QString& folder) {
    // cleanPath removes "..", doubled and trailing separators, so "C:/a/b/../c/" becomes "C:/a/c".
    // An empty folder disables Next.
    FDestination = QDir::cleanPath(folder);
    lbl4InstallFolder->setText(QDir::toNativeSeparators(FDestination));
    btnNext->setEnabled(!FDestination.isEmpty());
}

// Every step first gets the defaults: Back enabled from stSelectPath on, Next enabled and caption
// 0. The cases below then override these. The steps stSelectPath, stBeforeCopy and stCopyFile are
// consecutive, as btnNextClick relies on.
void TFrmUpdate::GoToStep(int step) {
    FStep = step;
    btnBack->setEnabled(step >= stSelectPath);
    btnNext->setEnabled(true);
    nbUpdate->setCurrentIndex(PageOfStep(step));
    SetNextTexts(0);
    switch (step) {
        case stSelectPath:
            // Run again on each entry to refresh the folder label and Next's enabled state.
            SetDestination(FDestination);
            break;
        case stBeforeCopy:
            SetNextTexts(1);
            break;
        case stCopyFile:
            btnBack->setEnabled(false);
            btnNext->setEnabled(false);
            btnCancel->setEnabled(true);
            // The page shows before the run starts.
            QTimer::singleShot(0, this, &TFrmUpdate::StartRun);
            break;
        case stFinish:
            // The finish page is showing now, so its text is refitted to the page's current width.
            FitFinishText();
            [[fallthrough]];
        case stCancel:
            // Finish and cancel share these settings: Back and Cancel are off, and Next, with
            // caption 2, is the only way out.
            btnBack->setEnabled(false);
            btnCancel->setEnabled(false);
            SetNextTexts(2);
            break;
        default:
            break;
    }
}

// The checks run in order (destination on a local disk, a URL set, a network present) and only the
// first failure is shown. A check whose hook is not set is skipped. With an empty URL and no
// network, only MSG0063 shows.
bool TFrmUpdate::CheckBeforeDownload() {
    const TUpdateEnvironment& env = UpdateEnvironment();
    const char* failed = nullptr;
    if (env.LocalDisk && !env.LocalDisk(FDestination))
        failed = "MSG0064";
    else if (FSettings.Url.trimmed().isEmpty())
        failed = "MSG0063";
    else if (env.NetworkPresent && !env.NetworkPresent())
        failed = "MSG0065";
    if (!failed) return true;
    ShowMessageKey(QLatin1String(failed), mtInformation, mbOK);
    return false;
}

void TFrmUpdate::btnNextClick() {
    if (FStep == stFinish || FStep == stCancel) {
        // Finish accepts. Cancel ends the dialog with done(Rejected), which does not pass through
        // the reject override.
        FStep == stFinish ? accept() : done(Rejected);
        return;
    }
    if (FStep == stSelectPath && !CheckBeforeDownload()) return;
    if (FStep == stWelcome)
        GoToStep(stSelectPath);
    else if (FStep == stSelectPath || FStep == stBeforeCopy)
        GoToStep(FStep + 1);
}

void TFrmUpdate::btnBackClick() {
    if (FStep == stSelectPath)
        GoToStep(stWelcome);
    else if (FStep == stBeforeCopy)
        GoToStep(stSelectPath);
}

void TFrmUpdate::btnCancelClick() {
    if (ShowMessageKey(QStringLiteral("MSG0061"), mtInformation, mbYes | mbNo) != mrYes) return;
    // FCancelled is set before the run is cancelled, so the Finished signal that may follow
    // returns in RunFinished without changing the step again.
    FCancelled = true;
    if (FRun) FRun->Cancel();
    Tm8Install->stop();
    unsetCursor();
    GoToStep(stCancel);
}

void TFrmUpdate::btnChangeFolderClick() {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("FolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setDirectory(FDestination);
    // A cancelled dialog or an empty choice leaves the folder as it was; a chosen folder goes
    // through SetDestination, which also enables Next.
    if (ExecModal(dialog) != QDialog::Accepted) return;
    const QString chosen = dialog.selectedFiles().value(0);
    if (!chosen.isEmpty()) SetDestination(chosen);
}

void TFrmUpdate::btnDetailed1Click() {
    FCopyLogShown = true;
    sgCopyLog->show();
    btnDetailed1->hide();
    btnDetailed2->show();
}

void TFrmUpdate::btnDetailed2Click() {
    FCopyLogShown = false;
    sgCopyLog->hide();
    btnDetailed2->hide();
    btnDetailed1->show();
}

void TFrmUpdate::Tm8InstallTimer() {
    // The suffix grows by " >" on each tick and is cleared when it reaches 8 characters, so it
    // cycles through one, two and three arrows and then none.
    FSuffix += QStringLiteral(" >");
    if (FSuffix.size() >= 8) FSuffix.clear();
    mem8Install->setPlainText(FStatusText + FSuffix);
}

void TFrmUpdate::SetStatus(const QString& text) {
    FStatusText = text;
    // The suffix is added only while the timer runs, so once it stops the status shows without
    // arrows.
    mem8Install->setPlainText(FStatusText + (Tm8Install->isActive() ? FSuffix : QString()));
}

void TFrmUpdate::FillLog(QTableWidget* grid, int count) {
    // Without a run the grid is emptied. Otherwise the first count rows are taken from the run's
    // files.
    const QVector<TLogRow> rows = FRun ? UpdateLogRows(FRun->Files(), count) : QVector<TLogRow>();
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        // Columns 0 and 3 stay empty; 1 holds the name, 2 the note and 4 the stamp. Column 0 gets
        // a white background.
        const QString cells[5] = {QString(), rows[r].Name, rows[r].Note, QString(), rows[r].Stamp};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 0) item->setBackground(Qt::white);
            if (!cells[c].isEmpty()) item->setToolTip(cells[c]);
            grid->setItem(r, c, item);
        }
    }
    // The designed widths are the least; names and notes take the room they need.
    for (int c : {1, 2}) {
        grid->resizeColumnToContents(c);
        grid->setColumnWidth(c, qMax(grid->columnWidth(c), kLogWidths[c]));
    }
    // The label reads the MSG0072 text, four spaces, and the row count.
    lblLog->setText(Text(QStringLiteral("MSG0072")) + QStringLiteral("    ") +
                    QString::number(rows.size()));
}

bool TFrmUpdate::AskProxy(TProxySettings& proxy) {
    // The dialog is made once and kept, and each ask fills it again from the settings and the
    // run's proxy.
    if (!FProxyDialog) FProxyDialog = new TFrmSetProxy(this);
    FProxyDialog->IniFileName = ProgramFile(QStringLiteral("System.ini"));
    FProxyDialog->ServerAddress = FSettings.Url;
    FProxyDialog->Proxy = proxy;
    FProxyDialog->Accepted = false;
    // The cursor is plain while the dialog is open and becomes busy again only when the dialog is
    // accepted.
    unsetCursor();
    ExecModal(*FProxyDialog);
    // FProxyDialog is checked again because FormClose deletes it, and that can happen while the
    // modal dialog is open.
    if (!FProxyDialog || !FProxyDialog->Accepted) return false;
    setCursor(Qt::BusyCursor);
    proxy = FProxyDialog->Proxy;
    // FSettings takes the new proxy too, so a later run in this window starts with it.
    FSettings.Proxy = proxy;
    return true;
}

void TFrmUpdate::StartRun() {
    // Arrives from a zero timer, so a cancel or a step change made in between stops the run from
    // starting.
    if (FCancelled || FStep != stCopyFile) return;
    setCursor(Qt::BusyCursor);
    // Both bars are reset to a range of 0..1 at 0, so they show empty until the first progress
    // arrives.
    pbarSecondary->setRange(0, 1);
    pbarSecondary->setValue(0);
    pbarMain->setRange(0, 1);
    pbarMain->setValue(0);
    FRun = std::make_unique<TUpdateRun>(FDestination, FSettings);
    FRun->AskProxy = [this](TProxySettings& proxy) { return AskProxy(proxy); };
    FRun->AskDownloadAll = [] {
        return ShowMessageKey(QStringLiteral("MSG0066"), mtInformation, mbYes | mbNo) == mrYes;
    };
    FRun->Inform = [](const QString& key, const QString& detail) {
        // MSG0065 (no network, as in CheckBeforeDownload) shows as information, and every other
        // key as a warning.
        const bool plain = key == QLatin1String("MSG0065");
        ShowMessageKey(key, plain ? mtInformation : mtWarning, mbOK, QString(), detail);
    };
    connect(FRun.get(), &TUpdateRun::StatusChanged, this,
            [this](const QString& key, const QString& detail) {
                // Only these two keys clear and start the arrow animation; the other keys just set
                // the text.
                if (key == QLatin1String("UpdateDrtv01") || key == QLatin1String("UpdateDrtv04")) {
                    FSuffix.clear();
                    Tm8Install->start();
                }
                SetStatus(Text(key) + detail);
            });
    connect(FRun.get(), &TUpdateRun::FileProgress, this, [this](qint64 received, qint64 total) {
        // Large files in KiB, so that the bar's whole numbers hold them.
        const int shift = total > std::numeric_limits<int>::max() ? 10 : 0;
        pbarSecondary->setRange(0, int(qMax<qint64>(total >> shift, 1)));
        pbarSecondary->setValue(int(received >> shift));
    });
    connect(FRun.get(), &TUpdateRun::OverallProgress, this, [this](int done, int total) {
        pbarMain->setRange(0, qMax(total, 1));
        pbarMain->setValue(done);
    });
    connect(FRun.get(), &TUpdateRun::EntryDone, this,
            [this](int index) { FillLog(sgCopyLog, index + 1); });
    connect(FRun.get(), &TUpdateRun::Finished, this, &TFrmUpdate::RunFinished);
    FRun->Start();
    // When Start ends without leaving the run going, the busy cursor is removed here.
    if (FRun && !FRun->Running()) unsetCursor();
}

void TFrmUpdate::RunFinished(bool ok) {
    unsetCursor();
    Tm8Install->stop();
    // After a cancel, the window stays on the step btnCancelClick chose.
    if (FCancelled) return;
    if (ok) {
        // On success the finish page shows the full log of all the run's files in sgLog.
        FProgramPrepared = FRun->ProgramPrepared();
        GoToStep(stFinish);
        FillLog(sgLog, int(FRun->Files().size()));
    } else {
        GoToStep(stCancel);
    }
}

}  // namespace zelt
