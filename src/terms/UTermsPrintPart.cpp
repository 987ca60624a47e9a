/*
 * Keeps one static lazily loaded slot for the terms printing part, named by the zelt-print module
 * and its entry symbol, and passes lookups and provided parts to it.
 */
#include "terms/UTermsPrintPart.h"

#include "shell/ULazyParts.h"

namespace zelt {

namespace {

TLazyPart<TTermsPrintPart>& Slot() {
    static TLazyPart<TTermsPrintPart> slot("zelt-print", "zelt_terms_print_part");
    return slot;
}

}  // namespace

const TTermsPrintPart* TermsPrintPart() {
    return Slot().Get();
}

void ProvideTermsPrintPart(const TTermsPrintPart* part) {
    Slot().Provide(part);
}

}  // namespace zelt
