/*
 * Runs the print dialog. Each action button first calls FillReport, which copies the stored page
 * into the report form and lays this dialog's title, registrant, date, comment and second-page
 * choice over it. The report form is the program's when FrmPrintRes returns one; otherwise the
 * dialog creates its own and keeps it for as long as the dialog lives. Print, HTML save and PDF
 * export close the dialog with accept; Close and a cancelled folder choice reject it.
 */
#include "report/UFrmPrint.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "app/UFileWrite.h"
#include "app/UHelpTopics.h"
#include "app/UUserFiles.h"
#include "lang/ULanguageMessages.h"
#include "lang/UXMLLan.h"
#include "report/UFrmPrintRes.h"
#include "report/UFrmSelectDir.h"
#include "report/core/UReportHtml.h"
#include "shell/UApplyTexts.h"
#include "shell/UFrmHelp.h"
#include "shell/UImage.h"
#include "shell/ULoadPicture.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"
#include "ui_UFrmPrint.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

namespace zelt {

namespace {

// Gives an empty text when no language is loaded, so a warning still opens without one.
QString Message(const QString& key) {
    const TXMLLan* lan = CurrentLan();
    return lan ? lan->GetMessageText(key) : QString();
}

}  // namespace

void DressReportDialog(TFrmShell& window, const QSize& least) {
    if (const TXMLLan* lan = CurrentLan()) {
        ApplyFormTexts(*lan, &window, MainHintHandler());
        if (const auto title = lan->FindItemText(window.objectName(), QStringLiteral("Caption")))
            window.SetCaptionTitle(*title);
        window.SetCloseHint(
            lan->GetItemText(QStringLiteral("FrmMainShell"), QStringLiteral("sbClose.Hint")));
    }
    // Sized for the texts of the language in force, in the middle of the screen.
    const QSize content = window.panClient->sizeHint().expandedTo(least);
    window.SetClientSize(content.width(), content.height());
    const QWidget* parent = window.parentWidget();
    // The parent's screen when there is a parent, else the primary one; with no screen at all the
    // window stays where it is.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

QString ReportCaption(const QString& caption) {
    const QString c = CaptionWithoutMnemonic(caption).trimmed();
    // 0xff1a is the full-width colon. A caption already ending in either colon is kept: "Comment"
    // gives "Comment:", and "Comment:" stays as it is.
    if (c.endsWith(QLatin1Char(':')) || c.endsWith(QChar(0xff1a))) return c;
    return c + QLatin1Char(':');
}

QStringList ReportLines(const QString& text) {
    QString t = text;
    while (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

TFrmPrint::TFrmPrint(const TReportPage& page, QWidget* parent)
    : TFrmShell(parent), ui(std::make_unique<Ui::TFrmPrint>()), FPage(page) {
    FormCreate();
}

TFrmPrint::~TFrmPrint() = default;

void TFrmPrint::FormCreate() {
    // DressReportDialog looks the caption up under this name, so it must be set before the call at
    // the end.
    setObjectName(QStringLiteral("FrmPrint"));
    ui->setupUi(panClient);
    labPrintTitle = ui->labPrintTitle;
    ediTitle = ui->ediTitle;
    labReg = ui->labReg;
    ediReg = ui->ediReg;
    labDate = ui->labDate;
    dtpDate = ui->dtpDate;
    labComment = ui->labComment;
    memComment = ui->memComment;
    ChkLoadCases = ui->ChkLoadCases;
    btnPreview = ui->btnPreview;
    btnPrint = ui->btnPrint;
    btnPrintSet = ui->btnPrintSet;
    btnSave = ui->btnSave;
    btnSavePdf = ui->btnSavePdf;
    btnClose = ui->btnClose;
    // A fixed title that DressReportDialog replaces when the language has a Caption item for this
    // form.
    SetCaptionTitle(QStringLiteral("印刷"));

    connect(btnPreview, &QAbstractButton::clicked, this, &TFrmPrint::btnPreviewClick);
    connect(btnPrint, &QAbstractButton::clicked, this, &TFrmPrint::btnPrintClick);
    connect(btnPrintSet, &QAbstractButton::clicked, this, &TFrmPrint::btnPrintSetClick);
    connect(btnSave, &QAbstractButton::clicked, this, &TFrmPrint::btnSaveClick);
    connect(btnSavePdf, &QAbstractButton::clicked, this, &TFrmPrint::btnSavePdfClick);
    connect(btnClose, &QAbstractButton::clicked, this, &TFrmPrint::btnCloseClick);

    DressReportDialog(*this, QSize(560, 300));
    // The date starts at today each time the dialog is created.
    dtpDate->setDate(QDate::currentDate());
}

TFrmPrintRes& TFrmPrint::Report() {
    // The program's form is preferred. The dialog's own form is created once, on first need,
    // reused on later clicks, and destroyed with the dialog.
    if (TFrmPrintRes* form = FrmPrintRes()) return *form;
    if (!FOwnReport) FOwnReport = std::make_unique<TFrmPrintRes>();
    return *FOwnReport;
}

void TFrmPrint::FillReport() {
    TFrmPrintRes& report = Report();
    // Each fill starts again from the page as handed over, so nothing from an earlier preview's
    // fill carries over.
    report.Page = FPage;
    TReportPage& p = report.Page;
    if (const TXMLLan* lan = CurrentLan()) report.FontFamily = lan->FontName();
    if (const TBaseClass* base = Ctx().BaseClass.get()) report.Language = base->Language;
    report.Title = ediTitle->text().trimmed();

    // 1. The header's lines as this dialog has them, and the chart's title.
    auto line = [](const QLabel* label, const QString& value) {
        // Builds "caption : value" from the label's text, e.g. "Title : Pump A".
        return CaptionWithoutMnemonic(label->text()).trimmed() + QStringLiteral(" : ") + value;
    };
    p.QRLabelPrintTitle = line(labPrintTitle, ediTitle->text().trimmed());
    p.QRLabelReg = line(labReg, ediReg->text().trimmed());
    // The date goes in as year-month-day, whatever the locale.
    p.QRLabelDateTime = line(labDate, dtpDate->date().toString(QStringLiteral("yyyy-MM-dd")));
    p.Lbltexing = CurrentItemText("FrmPrintRes", "Lbltexing.Caption", "特性図");

    // 2. The pictures: the chart drawn afresh from the page's curves, the circuit at the
    // largest size there is.
    report.Pictures.Chart = p.Chart;
    // Cleared first, so a picture that is not named or not found leaves no image from an earlier
    // fill.
    report.Pictures.Circuit = QImage();
    if (!p.CircuitPicture.isEmpty()) {
        const QString file = FindPictureFile(QStringLiteral("Img"), p.CircuitPicture, nullptr, 2.0);
        if (!file.isEmpty()) report.Pictures.Circuit = ReadPictureImage(file);
    }

    // 3. The second page when asked for, the comment, and the version line of the language in
    // force.
    p.WithChecks = ChkLoadCases->isChecked();
    p.LblCommentTitle = ReportCaption(labComment->text());
    p.MemComment = ReportLines(memComment->toPlainText());
    p.labVersion = VersionLine();
}

void TFrmPrint::btnPreviewClick() {
    FillReport();
    Report().Preview(this);
}

void TFrmPrint::btnPrintClick() {
    FillReport();
    // The dialog closes before printing starts, so Print is parented on the dialog's parent. A
    // warning appears only when Print fails and reports a printer name.
    accept();
    QString printer;
    if (!Report().Print(parentWidget(), &printer) && !printer.isEmpty())
        ShowWarning(Message(QStringLiteral("MSGPRINTFAILED")).arg(printer));
}

void TFrmPrint::btnPrintSetClick() {
    Report().PrinterSetup(this);
}

void TFrmPrint::btnSaveClick() {
    // Hidden while the folder is chosen. A cancelled or unconfirmed choice rejects the dialog. A
    // failed export shows its warning, and the dialog is still accepted.
    hide();
    TFrmSelectDir folder(parentWidget());
    if (ExecModal(folder) != QDialog::Accepted || !folder.Confirmed) {
        reject();
        return;
    }
    FillReport();
    QString failed;
    if (!Report().ExportHtml(folder.PageFile(), &failed)) ShowWarning(WriteFailedMessage(failed));
    accept();
}

void TFrmPrint::btnSavePdfClick() {
    const QString file = AskExportFile(
        this, {QStringLiteral("PdfDialog"), CaptionWithoutMnemonic(btnSavePdf->text()),
               QStringLiteral("PDF (*.pdf)"), QStringLiteral("Pdf"),
               PlainFileName(ediTitle->text(), QStringLiteral("ZELT")) + QStringLiteral(".pdf"),
               QStringLiteral(".pdf")});
    // An empty name ends the click and leaves the dialog open, with nothing filled.
    if (file.isEmpty()) return;
    FillReport();
    QString error;
    if (!Report().ExportPdf(file, &error)) {
        // A page that could not be drawn gives the file alone, a failed write its reason.
        ShowWarning(WriteFailedMessage(file, error == file ? QString() : error));
        return;
    }
    // The folder is remembered only after a successful export, under the key "Pdf".
    RememberFolder(QStringLiteral("Pdf"), QFileInfo(file).absolutePath());
    accept();
}

void TFrmPrint::btnCloseClick() {
    reject();
}

void TFrmPrint::HelpActExecute() {
    // The report's help topic is set on the shared base, when there is one, before help is shown.
    if (TBaseClass* base = Ctx().BaseClass.get()) base->HelpTopic = QLatin1String(kHelpReport);
    ShowCurrentHelp();
}

void TFrmPrint::ShowWarning(const QString& text) {
    // Warnings use the MSGMESSAGE text as their title and have a single OK button.
    ShowMessageDialog(text, Message(QStringLiteral("MSGMESSAGE")), mtWarning, 1, Ctx().ButtonTexts,
                      mbOK);
}

}  // namespace zelt
