#pragma once
// Parts of the program that need libraries the rest of it does not: the data update (the
// network, the desktop's secret store, signatures), the printing of the report and of the terms
// of use (report/UReportPrintPart.h, terms/UTermsPrintPart.h, on the loader below). Each is a
// module in the program folder, loaded the first time the part is used, so that the start neither
// loads those libraries nor looks up their symbols. A program or a test that links a part's code
// itself provides the part instead, and no module is loaded for it.

#include <QString>

class QWidget;

namespace zelt {

// The data update (update/UUpdatePart.h).
struct TUpdatePart {
    // Shows the data update wizard modally over parent; true when the wizard put a new program
    // in place for the update script.
    bool (*RunWizard)(QWidget* parent) = nullptr;
};

// The part as provided, else from its module in the program folder, loaded on first use. When
// the module is missing or cannot be loaded, the user is told why and the answer is nullptr.
const TUpdatePart* UpdatePart();
void ProvideUpdatePart(const TUpdatePart* part);

// A part's module in the program folder ("zelt-update" → AppPath + "zelt-update.so"), and the
// part it exports through its entry (a function without arguments returning the part). Empty
// with the reason in error when it cannot be loaded; the module stays loaded for the run.
QString PartModuleFile(const QString& name);
const void* LoadPartModule(const QString& name, const char* entry, QString* error);
// The same, telling the user why when it cannot be loaded ("MSGPARTMISSING" and the reason).
// Once an update has put a new program in place (UpdatePrepared), no module is loaded: the
// modules in the folder are the new program's ("MSGPARTUPDATED").
const void* LoadPartModuleOrSay(const QString& name, const char* entry);

// Where a part is kept: as provided by a program or test that links the part's code, else
// loaded from its module on first use (LoadPartModuleOrSay). A module that cannot be loaded is
// tried again at the next use, and said again: the user may have put it back in the meantime.
template <class T>
class TLazyPart {
public:
    TLazyPart(const char* module, const char* entry) : FModule(module), FEntry(entry) {}
    const T* Get() {
        if (!FPart)
            FPart = static_cast<const T*>(LoadPartModuleOrSay(QLatin1String(FModule), FEntry));
        return FPart;
    }
    void Provide(const T* part) { FPart = part; }

private:
    const char* FModule;
    const char* FEntry;
    const T* FPart = nullptr;
};

}  // namespace zelt
