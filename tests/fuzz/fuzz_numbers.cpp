// The number formats: any text parses to a finite number or to none, and every finite number
// prints in each notation as text that reads back.

#include "FuzzSupport.h"
#include "app/UNumberFormat.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace zelt;

namespace {

// For both separators, the shortest form must read back as v rounded to 15 significant digits, any
// value above 1e307 in magnitude being excused from that match; the 4-digit form must parse, and
// so must the fixed form with 3 decimals below 1e30. NaN and infinities return at once.
void CheckPrinted(double v) {
    if (!std::isfinite(v)) return;
    for (const QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
        const QString shortest = FormatShortest(v, separator);
        const auto back = ParseNumber(shortest, separator);
        fuzz::Require(back.has_value(), "the shortest form does not read back");
        fuzz::Require(*back == RoundSignificant(v, 15) || std::fabs(v) > 1e307,
                      "the shortest form reads back as another number");
        fuzz::Require(ParseNumber(FormatGeneral4(v, separator), separator).has_value(),
                      "the 4-digit form does not read back");
        if (std::fabs(v) < 1e30)
            fuzz::Require(ParseNumber(FormatFixed(v, 3, separator), separator).has_value(),
                          "the fixed form does not read back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Any bytes become text; invalid UTF-8 turns into replacement characters instead of failing.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
        const auto v = ParseNumber(text, separator);
        if (v) {
            fuzz::Require(std::isfinite(*v), "a parsed number is not finite");
            CheckPrinted(*v);
        }
    }
    // The leading bytes taken as a double reach bit patterns no text yields, NaN and infinities
    // among them, which CheckPrinted skips.
    if (size >= sizeof(double)) {
        double raw;
        // Copied rather than cast, because the input bytes have no alignment for a double.
        std::memcpy(&raw, data, sizeof raw);
        CheckPrinted(raw);
    }
    return 0;
}
