// The INI reader: any bytes load; what was read is written back byte for byte; a written key
// reads back as written.

#include "FuzzSupport.h"
#include "app/UIniFile.h"

#include <cstddef>
#include <cstdint>

using namespace zelt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    TMemIniFile ini;
    ini.LoadBytes(content);
    fuzz::Require(ini.Bytes() == content, "an unchanged file is not written back as read");

    for (const QString& section : ini.Sections())
        for (const QString& key : ini.ReadSection(section)) {
            ini.ReadString(section, key, QString());
            ini.ReadInteger(section, key, 0);
        }
    ini.WriteString(QStringLiteral("System"), QStringLiteral("DefaultLanguage"),
                    QString::fromUtf8("日本語 x=y"));
    TMemIniFile again;
    again.LoadBytes(ini.Bytes());
    fuzz::Require(again.ReadString(QStringLiteral("System"), QStringLiteral("DefaultLanguage"),
                                   QString()) == QString::fromUtf8("日本語 x=y"),
                  "a written value does not read back");
    return 0;
}
