// The update server's version list: any bytes read without a fault; a list that is used names
// only files inside the destination folder; what is written reads back the same.

#include "FuzzSupport.h"
#include "update/UVersionList.h"

#include <cstddef>
#include <cstdint>

using namespace zelt;

namespace {

bool Inside(const TFileInfo& f) {
    const QString path = f.RelativePath();
    if (path.isEmpty() || path.startsWith(QLatin1Char('/'))) return false;
    for (const QString& part : path.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TVersionList list = ParseVersionList(bytes);
    fuzz::Require(list.Files.size() <= kMaxVersionListEntries + 2, "more entries than allowed");
    if (!list.Refused.isEmpty()) return 0;  // a list with a refused entry is not used at all
    for (const TFileInfo& f : list.Files) {
        fuzz::Require(Inside(f), "an accepted entry leaves the destination folder");
        fuzz::Require(f.Sha256.isEmpty() || f.Sha256.size() == 64, "a hash of the wrong length");
    }
    const TVersionList again = ParseVersionList(FormatVersionList(list));
    fuzz::Require(again.Refused.isEmpty(), "a written list is refused when read back");
    fuzz::Require(again.Files.size() == list.Files.size(), "a written list loses entries");
    for (qsizetype i = 0; i < list.Files.size(); ++i) {
        fuzz::Require(again.Files[i].RelativePath() == list.Files[i].RelativePath(),
                      "an entry's path changes when written and read back");
        fuzz::Require(again.Files[i].Sha256 == list.Files[i].Sha256,
                      "an entry's hash changes when written and read back");
    }
    fuzz::Require(again.KeptSettings.size() == list.KeptSettings.size(),
                  "a written list loses settings to keep");
    return 0;
}
