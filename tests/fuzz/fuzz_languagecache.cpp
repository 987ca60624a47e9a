// The kept tables of a language file (the user's cache folder): any bytes are read or refused
// without a fault; tables that are read answer every lookup and are written back the same.

#include "FuzzSupport.h"
#include "lang/UXMLLan.h"

#include <cstddef>
#include <cstdint>

using namespace zelt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    static TXMLLan lan{QString()};
    if (!lan.LoadCachedTables(bytes)) {
        fuzz::Require(!lan.Loaded(), "refused tables are still answering");
        return 0;
    }
    // Lookups by the names the program asks for most, and by names taken from the input.
    const QString text = QString::fromUtf8(bytes.left(64));
    for (const QString& window : {QStringLiteral("FrmMainShell"), QStringLiteral("FrmX"), text}) {
        lan.GetItemText(window, QStringLiteral("Caption"));
        lan.GetItemText(window, QStringLiteral("skbNew.Caption"));
        lan.GetItemText(window, text);
    }
    for (const QString& key : {QStringLiteral("MSGYES"), QStringLiteral("MSGA"), text})
        lan.GetMessageText(key);
    QStringList list;
    lan.GetNamedText(QStringLiteral("Series"), QStringLiteral("1"), QStringLiteral("S_"));
    lan.GetNamedList(QStringLiteral("Series"), QStringLiteral("1"), list, QStringLiteral("S_"));
    lan.FontName();
    lan.CharSet();
    TXMLLan again{QString()};
    fuzz::Require(again.LoadCachedTables(lan.CachedTables()),
                  "tables that were read are refused when written back");
    return 0;
}
