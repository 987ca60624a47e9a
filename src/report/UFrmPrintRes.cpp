/*
 * Keeps the report's pieces (page, pictures, title, font, language) and lays them out into pages
 * again on every call, so each output shows the pieces as they stand then. The pages are drawn on
 * a painter, into an image, a PDF, or an HTML page with JPEG pictures beside it. Preview, printer
 * setup and printing go to the printing part and do nothing, or return false, without it. One form
 * is registered through SetFrmPrintRes and read back through FrmPrintRes.
 */
#include "report/UFrmPrintRes.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "app/UFileWrite.h"
#include "lang/ULanguageMessages.h"
#include "lang/UXMLLan.h"
#include "report/UReportPrintPart.h"
#include "report/core/UReportHtml.h"
#include "shell/UApplyTexts.h"
#include "shell/UMessageDialog.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <cstdio>

namespace zelt {

namespace {

// A function-local static, returned by reference so that the setter and the destructor can both
// write the one registered form.
TFrmPrintRes*& Instance() {
    static TFrmPrintRes* form = nullptr;
    return form;
}

// Resolution of the chart JPEG written for the HTML page.
constexpr double kHtmlPictureDpi = 300;

QByteArray Jpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG holds no alpha, so the image is made opaque RGB first; quality is 92 of 100.
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", 92);
    return bytes;
}

}  // namespace

QString TFrmPrintRes::FormText(const char* key, const QString& fallback) {
    // Looks the key up under the FrmPrintRes element of the current language; the fallback comes
    // back when no language is loaded or the key is missing.
    if (const TXMLLan* lan = CurrentLan())
        if (const auto text = lan->FindItemText(QStringLiteral("FrmPrintRes"), QLatin1String(key)))
            return *text;
    return fallback;
}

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
    // Clears the registration only when it points to this form, so destroying some other form
    // leaves the registered one in place.
    if (Instance() == this) Instance() = nullptr;
}

QString TFrmPrintRes::DocumentTitle() const {
    // A title of only spaces counts as none, so "  " gives Page.qrTitle.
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
    // A page number out of range draws nothing.
    if (page < 0 || page >= int(pages.size())) return;
    DrawReportPage(painter, paper, pages[size_t(page)], Pictures, FontFamily);
}

bool DrawReportPages(QPainter& painter, QPagedPaintDevice& device, const QRectF& paper,
                     const std::vector<std::vector<TReportItem>>& pages,
                     const TReportPictures& pictures, const QString& fontFamily) {
    for (size_t i = 0; i < pages.size(); ++i) {
        // The device starts on its first page, so a new page is asked for only before the second
        // and later ones; a refusal stops there, with the earlier pages already drawn.
        if (i > 0 && !device.newPage()) return false;
        DrawReportPage(painter, paper, pages[i], pictures, fontFamily);
    }
    return true;
}

QImage TFrmPrintRes::PageImage(double dpi, int page) const {
    // Dots per millimetre: 300 dpi gives about 11.81, so a 210 mm width becomes 2480 pixels.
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

void TFrmPrintRes::Preview(QWidget* parent) {
    if (const TReportPrintPart* part = ReportPrintPart()) part->Preview(*this, parent);
}

bool TFrmPrintRes::PrinterSetup(QWidget* parent) {
    const TReportPrintPart* part = ReportPrintPart();
    return part && part->PrinterSetup(*this, parent);
}

bool TFrmPrintRes::Print(QWidget* parent, QString* error) {
    const TReportPrintPart* part = ReportPrintPart();
    return part && part->Print(*this, parent, error);
}

bool TFrmPrintRes::ExportPdf(const QString& fileName, QString* error) const {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        // No margins, so the painted rectangle is the whole sheet and DrawReportPage fits the page
        // into all of it.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(1200);
        writer.setTitle(DocumentTitle());
        writer.setCreator(QStringLiteral("ZELT ") + ProgramVersion());
        QPainter painter(&writer);
        if (!DrawReportPages(painter, writer, QRectF(0, 0, writer.width(), writer.height()),
                             Pages(), Pictures, FontFamily)) {
            // A refused page reports the file name and writes nothing to disk.
            if (error) *error = fileName;
            return false;
        }
    }
    return WriteFileAtomically(fileName, bytes, error);
}

bool TFrmPrintRes::ExportHtml(const QString& pageFileName, QString* failed) const {
    const QFileInfo page(pageFileName);
    const QString folder = page.absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        if (failed) *failed = folder;
        std::fprintf(stderr, "ZELT: cannot make the folder %s\n", qPrintable(folder));
        return false;
    }
    const auto pages = Pages();
    // The pictures first: the page never names a picture that is not there.
    for (const auto& items : pages) {
        for (const TReportItem& i : items) {
            // Every Picture item on every page gets its own file, named after the page file and
            // the item.
            if (i.Kind != TReportItemKind::Picture) continue;
            QImage image;
            // The chart is drawn afresh for the box's size in millimetres at 300 dpi; other
            // picture items take the circuit image as it is.
            if (i.Name == QLatin1String("QRImage1")) {
                image =
                    ReportChartImage(Pictures.Chart, i.Rect.size(), kHtmlPictureDpi, FontFamily);
            } else if (!Pictures.Circuit.isNull()) {
                image = Pictures.Circuit;
            } else {
                // Without a circuit picture a white placeholder of 4 pixels a millimetre is
                // written, so a 50 by 30 mm box gives 200 by 120 pixels.
                image =
                    QImage(int(i.Rect.width() * 4), int(i.Rect.height() * 4), QImage::Format_RGB32);
                image.fill(Qt::white);
            }
            const QString file =
                QDir(folder).filePath(ReportPictureFileName(page.fileName(), i.Name));
            // The first picture that cannot be written stops the export before the page is
            // written; pictures written earlier stay.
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
    // The page goes last, as UTF-8, and its failure names the page file.
    if (WriteFileAtomically(pageFileName, ReportHtml(pages, options).toUtf8())) return true;
    if (failed) *failed = pageFileName;
    return false;
}

}  // namespace zelt
