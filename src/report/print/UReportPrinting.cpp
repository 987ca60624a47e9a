/*
 * Previews and prints a report with Qt's printing classes, and lets the user set up the printer.
 * It passes these three actions to the rest of the program as a table of function pointers, which
 * a C entry returns. The report creates one QPrinter on first use and keeps it, and all three
 * actions share it. So a printer or file chosen in setup is the one that Preview and Print use
 * afterwards. Preview and Print both draw with DrawReportPages over a rectangle the size of the
 * paper in device pixels, placed at the origin.
 */
#include "report/UFrmPrintRes.h"
#include "report/UReportPrintPart.h"

#include "lang/ULanguageMessages.h"
#include "shell/UMessageDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>

#include <cstdio>

namespace zelt {

// The report's printing, kept apart from the report with the printing library.
struct TReportPrinting {
    static void Preview(TFrmPrintRes& report, QWidget* parent);
    static bool PrinterSetup(TFrmPrintRes& report, QWidget* parent);
    static bool Print(TFrmPrintRes& report, QWidget* parent, QString* error);
};

// The A4, portrait and full-page defaults are set only when the printer is created, so later calls
// keep whatever the user chose in setup.
QPrinter& TFrmPrintRes::Printer() {
    if (!FPrinter) {
        FPrinter = std::make_shared<QPrinter>(QPrinter::HighResolution);
        FPrinter->setPageSize(QPageSize(QPageSize::A4));
        FPrinter->setPageOrientation(QPageLayout::Portrait);
        // The page keeps its own margins of 10 mm: it is drawn from the paper's corner.
        FPrinter->setFullPage(true);
    }
    return *FPrinter;
}

void TFrmPrintRes::PaintOn(QPrinter* printer) const {
    QPainter painter(printer);
    // Full-page mode puts the paper's corner at the origin, so the drawing rectangle is the
    // paper's size in device pixels starting at (0, 0).
    const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
    DrawReportPages(painter, *printer, QRectF(QPointF(0, 0), paper.size()), Pages(), Pictures,
                    FontFamily);
}

void TReportPrinting::Preview(TFrmPrintRes& report, QWidget* parent) {
    QPrinter& printer = report.Printer();
    printer.setDocName(report.DocumentTitle());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PreviewDialog"));
    dialog.setWindowTitle(TFrmPrintRes::FormText("Caption", QStringLiteral("印刷プレビュー")));
    // The preview asks for a fresh painting each time it refreshes; with the report as context
    // object, Qt drops the connection if the report is destroyed first.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &report,
                     [&report](QPrinter* p) { report.PaintOn(p); });
    // At 100 %: the preview's zoom box takes it as if the user chose it.
    if (auto* zoom = dialog.findChild<QComboBox*>()) {
        // findText returns -1 when no such entry exists, and then the zoom is left as the dialog
        // set it.
        const int full = zoom->findText(QStringLiteral("100%"));
        if (full >= 0) zoom->setCurrentIndex(full);
    }
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    ExecModal(dialog);
}

bool TReportPrinting::PrinterSetup(TFrmPrintRes& report, QWidget* parent) {
    QPrintDialog dialog(&report.Printer(), parent);
    dialog.setObjectName(QStringLiteral("PrintSetupDialog"));
    dialog.setWindowTitle(
        TFrmPrintRes::FormText("PrintSet.Caption", QStringLiteral("プリンタの設定")));
    // The report is one page: there is no range to choose, and the dialog only sets up.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    // Range 1 to 1 matches the single page, so the dialog offers no other pages.
    dialog.setMinMax(1, 1);
    // The OK button takes the language's caption only when one exists; otherwise Qt's own text
    // stays.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) {
            const QString caption = LanguageMessage(QStringLiteral("MSGOK"));
            if (!caption.isEmpty()) ok->setText(caption);
        }
    // Only acceptance counts, and Print relies on this to stop when the user cancels setup.
    return ExecModal(dialog) == QDialog::Accepted;
}

bool TReportPrinting::Print(TFrmPrintRes& report, QWidget* parent, QString* error) {
    QPrinter& printer = report.Printer();
    // The user is asked for a printer only when the current one is not valid and output goes to a
    // real printer; if setup is cancelled, nothing is printed and error is left untouched.
    if (!printer.isValid() && printer.outputFormat() == QPrinter::NativeFormat &&
        !PrinterSetup(report, parent))
        return false;
    printer.setDocName(report.DocumentTitle());
    QProgressDialog progress(parent);
    progress.setObjectName(QStringLiteral("PrintProgress"));
    progress.setWindowTitle(QStringLiteral("ZELT"));
    progress.setLabelText(
        TFrmPrintRes::FormText("labProgress.Caption", QStringLiteral("印刷しています…")));
    // No cancel button: the three steps are 0 before the pages are built, 1 after Pages(), and 2
    // once they are drawn.
    progress.setCancelButton(nullptr);
    progress.setRange(0, 2);
    progress.setMinimumDuration(0);
    progress.setWindowModality(Qt::WindowModal);
    progress.setValue(0);
    // With a minimum duration of 0 the dialog shows at once, and processing events lets it paint
    // before the blocking work begins.
    QCoreApplication::processEvents();
    const auto pages = report.Pages();
    progress.setValue(1);
    QPainter painter;
    if (!painter.begin(&printer)) {
        // The name reported is the printer's for native output and the file name for file output.
        const QString name = printer.outputFormat() == QPrinter::NativeFormat
                                 ? printer.printerName()
                                 : printer.outputFileName();
        std::fprintf(stderr, "ZELT: the printer %s refused the report\n", qPrintable(name));
        if (error) *error = name;
        return false;
    }
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const bool drawn = DrawReportPages(painter, printer, QRectF(QPointF(0, 0), paper.size()), pages,
                                       report.Pictures, report.FontFamily);
    // The painter is ended before the result is checked, so the job is closed on failure too.
    painter.end();
    if (!drawn) {
        std::fprintf(stderr, "ZELT: the printer refused the report's second page\n");
        if (error) *error = printer.printerName();
        return false;
    }
    progress.setValue(2);
    return true;
}

// A function-local static is built once, so the returned reference and its function pointers stay
// valid for the life of the program.
const TReportPrintPart& ReportPrintPartItself() {
    static const TReportPrintPart part{&TReportPrinting::Preview, &TReportPrinting::PrinterSetup,
                                       &TReportPrinting::Print};
    return part;
}

}  // namespace zelt

// The module's entry (shell/ULazyParts.h).
extern "C" Q_DECL_EXPORT const void* zelt_report_print_part() {
    // extern "C" keeps the name unmangled, so it can be looked up by that exact name when the
    // module is loaded.
    return &zelt::ReportPrintPartItself();
}
