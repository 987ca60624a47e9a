#pragma once
// The report form: the one-page result report, made once at start-up and kept for the whole
// run with the printer the user set it up for. The print dialog fills its pieces; it then shows
// the page in the preview, prints it, or writes it as a PDF or an HTML page with its pictures,
// every one of them drawn from the same placed items.

#include "report/UReportDraw.h"
#include "report/core/UReportLayout.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace zelt {

class TFrmPrintRes : public QObject {
    Q_OBJECT

public:
    explicit TFrmPrintRes(QObject* parent = nullptr);
    ~TFrmPrintRes() override;

    TReportPage Page;
    TReportPictures Pictures;
    QString Title;       // the title the user entered: names the document
    QString FontFamily;  // the language's font
    QString Language;    // the language's name, for the HTML page

    // The first page's placed items as the pieces now stand.
    std::vector<TReportItem> Items() const;
    // Every page's placed items: the result, then the load cases and energy when asked for.
    std::vector<std::vector<TReportItem>> Pages() const;
    int PageCount() const;
    // Draws a page on the paper rectangle of the painter's device.
    void Paint(QPainter& painter, const QRectF& paper, int page = 0) const;
    // A page as an image of `dpi` dots per inch (white A4).
    QImage PageImage(double dpi, int page = 0) const;

    // The printer of the report: A4 portrait, the system's default printer until the user
    // chooses another in the printer setup. With the printing (report/print/), which the
    // program loads when first asked for (report/UReportPrintPart.h).
    QPrinter& Printer();

    // The preview window, maximised, at 100 %.
    void Preview(QWidget* parent);
    // The printer setup; true when the user confirmed it.
    bool PrinterSetup(QWidget* parent);
    // Prints the page with a progress display. Without a printer the setup comes first. False
    // when nothing was printed (setup cancelled, the printer refused: *error says so, the
    // printing could not be loaded: the user was told and *error is empty).
    bool Print(QWidget* parent, QString* error = nullptr);

    // Writes the pages as an A4 PDF. False, with the reason, when the file could not be
    // written; an existing file then stays as it was.
    bool ExportPdf(const QString& fileName, QString* error = nullptr) const;
    // Writes the page as an HTML file (its folder is made when missing) with its pictures
    // beside it, named after the page. False, with the file or folder that could not be
    // written, when one could not.
    bool ExportHtml(const QString& pageFileName, QString* failed = nullptr) const;

    // An item of the report form's own element of the language file.
    static QString FormText(const char* key, const QString& fallback);

private:
    friend struct TReportPrinting;
    QString DocumentTitle() const;  // the title entered, else the program's title
    void PaintOn(QPrinter* printer) const;
    std::shared_ptr<QPrinter> FPrinter;  // made and released by the printing
};

// Draws the pages one after the other on a painter whose device breaks pages on `newPage`
// (a printer, a PDF writer); false when the device refused a page.
bool DrawReportPages(QPainter& painter, QPagedPaintDevice& device, const QRectF& paper,
                     const std::vector<std::vector<TReportItem>>& pages,
                     const TReportPictures& pictures, const QString& fontFamily);

// The report form of the running program (made at start-up), or nullptr.
TFrmPrintRes* FrmPrintRes();
void SetFrmPrintRes(TFrmPrintRes* form);

}  // namespace zelt
