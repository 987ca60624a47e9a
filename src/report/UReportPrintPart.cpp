/*
 * Keeps the report's print part in one function-local TLazyPart, built on first use; reading and
 * providing both go through that slot.
 */
#include "report/UReportPrintPart.h"

#include "shell/ULazyParts.h"

namespace zelt {

namespace {

TLazyPart<TReportPrintPart>& Slot() {
    static TLazyPart<TReportPrintPart> slot("zelt-print", "zelt_report_print_part");
    return slot;
}

}  // namespace

const TReportPrintPart* ReportPrintPart() {
    return Slot().Get();
}

void ProvideReportPrintPart(const TReportPrintPart* part) {
    Slot().Provide(part);
}

}  // namespace zelt
