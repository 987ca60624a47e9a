#include "report/UFrmPrintRes.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "app/UFileWrite.h"
#include "lang/ULanguageMessages.h"
#include "lang/UXMLLan.h"
#include "report/core/UReportHtml.h"
#include "shell/UApplyTexts.h"
#include "shell/UMessageDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>

#include <cmath>
#include <cstdio>

namespace zelt {

namespace {

TFrmPrintRes*& Instance() {
    static TFrmPrintRes* form = nullptr;
    return form;
}

// An item of the report form's own element of the language file.
QString FormText(const char* key, const QString& fallback) {
    if (const TXMLLan* lan = CurrentLan())
        if (const auto text = lan->FindItemText(QStringLiteral("FrmPrintRes"), QLatin1String(key)))
            return *text;
    return fallback;
}

constexpr double kHtmlPictureDpi = 300;

QByteArray Jpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", 92);
    return bytes;
}

}  // namespace

TFrmPrintRes* FrmPrintRes() {
    return Instance();
}

void SetFrmPrintRes(TFrmPrintRes* form) {
    Instance() = form;
}

TFrmPrintRes::TFrmPrintRes(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("FrmPrintRes"));
    // The report takes the window font of the language, as every window does.
    if (const TXMLLan* lan = CurrentLan()) FontFamily = lan->FontName();
    if (const TBaseClass* base = Ctx().BaseClass.get()) Language = base->Language;
    Page.labVersion = VersionLine();
}

TFrmPrintRes::~TFrmPrintRes() {
    if (Instance() == this) Instance() = nullptr;
}

QString TFrmPrintRes::DocumentTitle() const {
    return Title.trimmed().isEmpty() ? Page.qrTitle : Title.trimmed();
}

std::vector<TReportItem> TFrmPrintRes::Items() const {
    return ReportLayout(Page);
}

std::vector<std::vector<TReportItem>> TFrmPrintRes::Pages() const {
    return ReportPages(Page);
}

int TFrmPrintRes::PageCount() const {
    return int(Pages().size());
}

void TFrmPrintRes::Paint(QPainter& painter, const QRectF& paper, int page) const {
    const auto pages = Pages();
    if (page < 0 || page >= int(pages.size())) return;
    DrawReportPage(painter, paper, pages[size_t(page)], Pictures, FontFamily);
}

namespace {

// Draws the pages one after the other on a painter whose device breaks pages on `newPage`.
template <class Device>
bool DrawPages(QPainter& painter, Device& device, const QRectF& paper,
               const std::vector<std::vector<TReportItem>>& pages, const TReportPictures& pictures,
               const QString& fontFamily) {
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage()) return false;
        DrawReportPage(painter, paper, pages[i], pictures, fontFamily);
    }
    return true;
}

}  // namespace

QImage TFrmPrintRes::PageImage(double dpi, int page) const {
    const double dots = dpi / 25.4;
    QImage image(int(std::lround(kReportPaperWidth * dots)),
                 int(std::lround(kReportPaperHeight * dots)), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dots * 1000)));
    image.setDotsPerMeterY(int(std::lround(dots * 1000)));
    image.fill(Qt::white);
    QPainter painter(&image);
    Paint(painter, QRectF(QPointF(0, 0), image.size()), page);
    return image;
}

QPrinter& TFrmPrintRes::Printer() {
    if (!FPrinter) {
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        FPrinter->setPageSize(QPageSize(QPageSize::A4));
        FPrinter->setPageOrientation(QPageLayout::Portrait);
        // The page keeps its own margins of 10 mm: it is drawn from the paper's corner.
        FPrinter->setFullPage(true);
    }
    return *FPrinter;
}

void TFrmPrintRes::PaintOn(QPrinter* printer) const {
    QPainter painter(printer);
    const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
    DrawPages(painter, *printer, QRectF(QPointF(0, 0), paper.size()), Pages(), Pictures,
              FontFamily);
}

void TFrmPrintRes::Preview(QWidget* parent) {
    QPrinter& printer = Printer();
    printer.setDocName(DocumentTitle());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PreviewDialog"));
    dialog.setWindowTitle(FormText("Caption", QStringLiteral("印刷プレビュー")));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { PaintOn(p); });
    // At 100 %: the preview's zoom box takes it as if the user chose it.
    if (auto* zoom = dialog.findChild<QComboBox*>()) {
        const int full = zoom->findText(QStringLiteral("100%"));
        if (full >= 0) zoom->setCurrentIndex(full);
    }
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    ExecModal(dialog);
}

bool TFrmPrintRes::PrinterSetup(QWidget* parent) {
    QPrintDialog dialog(&Printer(), parent);
    dialog.setObjectName(QStringLiteral("PrintSetupDialog"));
    dialog.setWindowTitle(FormText("PrintSet.Caption", QStringLiteral("プリンタの設定")));
    // The report is one page: there is no range to choose, and the dialog only sets up.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    dialog.setMinMax(1, 1);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) {
            const QString caption = LanguageMessage(QStringLiteral("MSGOK"));
            if (!caption.isEmpty()) ok->setText(caption);
        }
    return ExecModal(dialog) == QDialog::Accepted;
}

bool TFrmPrintRes::Print(QWidget* parent, QString* error) {
    QPrinter& printer = Printer();
    if (!printer.isValid() && printer.outputFormat() == QPrinter::NativeFormat &&
        !PrinterSetup(parent))
        return false;
    printer.setDocName(DocumentTitle());
    QProgressDialog progress(parent);
    progress.setObjectName(QStringLiteral("PrintProgress"));
    progress.setWindowTitle(QStringLiteral("ZELT"));
    progress.setLabelText(FormText("labProgress.Caption", QStringLiteral("印刷しています…")));
    progress.setCancelButton(nullptr);
    progress.setRange(0, 2);
    progress.setMinimumDuration(0);
    progress.setWindowModality(Qt::WindowModal);
    progress.setValue(0);
    QCoreApplication::processEvents();
    const auto pages = Pages();
    progress.setValue(1);
    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString name = printer.outputFormat() == QPrinter::NativeFormat
                                 ? printer.printerName()
                                 : printer.outputFileName();
        std::fprintf(stderr, "ZELT: the printer %s refused the report\n", qPrintable(name));
        if (error) *error = name;
        return false;
    }
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const bool drawn = DrawPages(painter, printer, QRectF(QPointF(0, 0), paper.size()), pages,
                                 Pictures, FontFamily);
    painter.end();
    if (!drawn) {
        std::fprintf(stderr, "ZELT: the printer refused the report's second page\n");
        if (error) *error = printer.printerName();
        return false;
    }
    progress.setValue(2);
    return true;
}

bool TFrmPrintRes::ExportPdf(const QString& fileName, QString* error) const {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(1200);
        writer.setTitle(DocumentTitle());
        writer.setCreator(QStringLiteral("ZELT ") + ProgramVersion());
        QPainter painter(&writer);
        if (!DrawPages(painter, writer, QRectF(0, 0, writer.width(), writer.height()), Pages(),
                       Pictures, FontFamily)) {
            if (error) *error = fileName;
            return false;
        }
    }
    return WriteFileAtomically(fileName, bytes, error);
}

bool TFrmPrintRes::ExportHtml(const QString& pageFileName, QString* failed) const {
    const QFileInfo page(pageFileName);
    const QString folder = page.absolutePath();
    if (!QDir().mkpath(folder)) {
        if (failed) *failed = folder;
        std::fprintf(stderr, "ZELT: cannot make the folder %s\n", qPrintable(folder));
        return false;
    }
    const auto pages = Pages();
    // The pictures first: the page never names a picture that is not there.
    for (const auto& items : pages) {
        for (const TReportItem& i : items) {
            if (i.Kind != TReportItemKind::Picture) continue;
            QImage image;
            if (i.Name == QLatin1String("QRImage1")) {
                image =
                    ReportChartImage(Pictures.Chart, i.Rect.size(), kHtmlPictureDpi, FontFamily);
            } else if (!Pictures.Circuit.isNull()) {
                image = Pictures.Circuit;
            } else {
                image =
                    QImage(int(i.Rect.width() * 4), int(i.Rect.height() * 4), QImage::Format_RGB32);
                image.fill(Qt::white);
            }
            const QString file =
                QDir(folder).filePath(ReportPictureFileName(page.fileName(), i.Name));
            if (!WriteFileAtomically(file, Jpeg(image))) {
                if (failed) *failed = file;
                return false;
            }
        }
    }
    TReportHtmlOptions options;
    options.Title = DocumentTitle();
    options.Language = Language;
    options.FontFamily = FontFamily;
    options.Generator = QStringLiteral("ZELT ") + ProgramVersion();
    options.PageFileName = page.fileName();
    if (WriteFileAtomically(pageFileName, ReportHtml(pages, options).toUtf8())) return true;
    if (failed) *failed = pageFileName;
    return false;
}

}  // namespace zelt
