/*
 * Provides the print preview for the terms: PreviewTerms shows a modal preview of a report on a
 * high-resolution printer, and the exported entry returns the static part that holds it.
 */
#include "terms/UFrmPrintAgree.h"
#include "terms/UTermsPrintPart.h"

#include "shell/UMessageDialog.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace zelt {

namespace {

void PreviewTerms(const TFrmPrintAgree& report) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer);
    preview.setObjectName(QStringLiteral("FrmPrintAgree"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&report](QPrinter* target) { report.Print(target); });
    ExecModal(preview);
}

}  // namespace

const TTermsPrintPart& TermsPrintPartItself() {
    static const TTermsPrintPart part{&PreviewTerms};
    return part;
}

}  // namespace zelt

// The module's entry (shell/ULazyParts.h).
extern "C" Q_DECL_EXPORT const void* zelt_terms_print_part() {
    return &zelt::TermsPrintPartItself();
}
