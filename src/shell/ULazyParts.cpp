#include "shell/ULazyParts.h"

#include "app/UAppContext.h"
#include "shell/UMessageDialog.h"

#include <QLibrary>

namespace zelt {

namespace {

TLazyPart<TUpdatePart>& UpdateSlot() {
    static TLazyPart<TUpdatePart> slot("zelt-update", "zelt_update_part");
    return slot;
}

}  // namespace

QString PartModuleFile(const QString& name) {
    return Ctx().AppPath + name + QStringLiteral(".so");
}

const void* LoadPartModule(const QString& name, const char* entry, QString* error) {
    QLibrary library(PartModuleFile(name));
    // Every symbol is bound at once: a module that does not fit the program fails here, where
    // it can be said, not in the middle of the part's work.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        if (error) *error = library.errorString();
        return nullptr;
    }
    using TEntry = const void* (*)();
    const auto function = reinterpret_cast<TEntry>(library.resolve(entry));
    if (!function) {
        if (error) *error = library.errorString();
        return nullptr;
    }
    return function();
}

const void* LoadPartModuleOrSay(const QString& name, const char* entry) {
    // An update that put a new program in place replaced its modules too: one of them does not
    // go into the program still running, which was built with the modules it replaced.
    if (Ctx().UpdatePrepared) {
        ShowMessageKey(QStringLiteral("MSGPARTUPDATED"), mtInformation, mbOK);
        return nullptr;
    }
    QString error;
    const void* part = LoadPartModule(name, entry, &error);
    if (!part)
        ShowMessageKey(QStringLiteral("MSGPARTMISSING"), mtError, mbOK, QString(),
                       QStringLiteral("\n\n") + error);
    return part;
}

const TUpdatePart* UpdatePart() {
    return UpdateSlot().Get();
}

void ProvideUpdatePart(const TUpdatePart* part) {
    UpdateSlot().Provide(part);
}

}  // namespace zelt
