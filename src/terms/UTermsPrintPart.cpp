#include "terms/UTermsPrintPart.h"

#include "shell/ULazyParts.h"

namespace zelt {

namespace {

const TTermsPrintPart*& Provided() {
    static const TTermsPrintPart* part = nullptr;
    return part;
}

}  // namespace

const TTermsPrintPart* TermsPrintPart() {
    if (!Provided())
        Provided() = static_cast<const TTermsPrintPart*>(
            LoadPartModuleOrSay(QStringLiteral("zelt-print"), "zelt_terms_print_part"));
    return Provided();
}

void ProvideTermsPrintPart(const TTermsPrintPart* part) {
    Provided() = part;
}

}  // namespace zelt
