#pragma once
// The terms of use in the print preview need the printing library; the program loads it with
// its module zelt-print when first asked for (shell/ULazyParts.h).

namespace zelt {

class TFrmPrintAgree;

struct TTermsPrintPart {
    void (*Preview)(const TFrmPrintAgree& report) = nullptr;
};

// The part as provided, else from the module, loaded on first use; nullptr when it cannot be
// loaded (the user has been told why).
const TTermsPrintPart* TermsPrintPart();
void ProvideTermsPrintPart(const TTermsPrintPart* part);
// The part itself, for a program or test that links the printing (terms/print/).
const TTermsPrintPart& TermsPrintPartItself();

}  // namespace zelt
