/*
 * Exposes the update wizard as this module's part. The static TUpdatePart holds a function that
 * shows the wizard modally and returns its ProgramPrepared flag.
 */
#include "update/UUpdatePart.h"

#include "shell/UMessageDialog.h"
#include "update/UFrmUpdate.h"

namespace zelt {

namespace {

bool RunUpdateWizard(QWidget* parent) {
    TFrmUpdate wizard(parent);
    ExecModal(wizard);
    return wizard.ProgramPrepared();
}

}  // namespace

const TUpdatePart& UpdatePartItself() {
    static const TUpdatePart part{&RunUpdateWizard};
    return part;
}

}  // namespace zelt

// The module's entry (LoadPartModule).
extern "C" Q_DECL_EXPORT const void* zelt_update_part() {
    return &zelt::UpdatePartItself();
}
