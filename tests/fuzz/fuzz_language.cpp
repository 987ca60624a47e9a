// Language files: any document loads or is refused, and every lookup answers.

#include "FuzzSupport.h"
#include "lang/UXMLLan.h"

#include <cstddef>
#include <cstdint>

using namespace zelt;

// Loads each fuzz input as a language document into one shared manager and calls each kind of
// lookup once, discarding the answers, so only a crash or abort counts as a failure. It then
// requires that a manager that is not loaded finds no child "W" in sections 0 to 2.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so each input is loaded over what the previous one left, and a refused input must
    // not keep answering from earlier tables.
    static TXMLLan lan(QString{});  // one manager, loaded again for each input
    lan.LoadContent(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    lan.GetItemText(QStringLiteral("FrmMainShell"), QStringLiteral("skbNew.Caption"));
    lan.GetMessageText(QStringLiteral("MSGMESSAGE"));
    lan.GetMessageText(QStringLiteral("QLError1"));
    lan.GetNamedText(QStringLiteral("SERIES"), QStringLiteral("1"), QStringLiteral("SERIES_Name"));
    QStringList list;
    lan.GetNamedList(QStringLiteral("SERIES"), QStringLiteral("1"), list,
                     QStringLiteral("SERIES_Note"));
    lan.FontName();
    lan.CharSet();
    // A loaded manager may find "W"; only an unloaded one is held to -1.
    for (int section = 0; section < 3; ++section)
        fuzz::Require(lan.Loaded() || lan.FindSectionChild(QStringLiteral("W"), section) == -1,
                      "an unloaded file answers");
    return 0;
}
