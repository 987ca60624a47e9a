#pragma once
// The report's preview, printer setup and printing need the printing library; the program
// loads them with it from its module zelt-print when first asked for (shell/ULazyParts.h). The
// rest of the report (its drawing, the PDF and HTML pages) is the program's own.

class QString;
class QWidget;

namespace zelt {

class TFrmPrintRes;

struct TReportPrintPart {
    void (*Preview)(TFrmPrintRes& report, QWidget* parent) = nullptr;
    bool (*PrinterSetup)(TFrmPrintRes& report, QWidget* parent) = nullptr;
    bool (*Print)(TFrmPrintRes& report, QWidget* parent, QString* error) = nullptr;
};

// The part as provided, else from the module, loaded on first use; nullptr when it cannot be
// loaded (the user has been told why).
const TReportPrintPart* ReportPrintPart();
void ProvideReportPrintPart(const TReportPrintPart* part);
// The part itself, for a program or test that links the printing (report/print/).
const TReportPrintPart& ReportPrintPartItself();

}  // namespace zelt
