#include "report/UReportPrintPart.h"

#include "shell/ULazyParts.h"

namespace zelt {

namespace {

const TReportPrintPart*& Provided() {
    static const TReportPrintPart* part = nullptr;
    return part;
}

}  // namespace

const TReportPrintPart* ReportPrintPart() {
    if (!Provided())
        Provided() = static_cast<const TReportPrintPart*>(
            LoadPartModuleOrSay(QStringLiteral("zelt-print"), "zelt_report_print_part"));
    return Provided();
}

void ProvideReportPrintPart(const TReportPrintPart* part) {
    Provided() = part;
}

}  // namespace zelt
