#include "calc/UCalcNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace zelt {

namespace {

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// Rounds a string of decimal digits to `keep` digits, half away from zero, judging by the
// digits dropped. True when the carry ran out of digits (999 became 1000).
bool RoundDigits(std::string& digits, std::size_t keep) {
    if (digits.size() <= keep) return false;
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (!up) return false;
    for (std::size_t i = keep; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

}  // namespace

TDecimalDigits DecimalDigits(double value, int significantDigits) {
    TDecimalDigits d;
    if (value == 0.0 || !std::isfinite(value)) {
        d.digits = "0";
        return d;
    }
    d.negative = value < 0;
    significantDigits = std::clamp(significantDigits, 1, 17);
    // Twenty digits beyond those kept decide the rounding.
    char buf[128];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                 std::chars_format::scientific, significantDigits + 20);
    std::string s(buf, r.ptr);
    const std::size_t e = s.find('e');
    std::string mant = s.substr(0, e);
    mant.erase(1, 1);  // the decimal point
    d.exponent = std::stoi(s.substr(e + 1));
    const std::string exact = mant;
    if (RoundDigits(mant, std::size_t(significantDigits))) {
        ++d.exponent;
        mant.pop_back();
    }
    // Within a rounding step of the largest double, rounding up gives a number beyond it, which
    // reads back as infinity: such a value is cut towards zero instead, so it prints as it reads.
    if (d.exponent >= 308) {
        const std::string text =
            mant.substr(0, 1) + "." + mant.substr(1) + "e" + std::to_string(d.exponent);
        double back = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), back);
        if (r.ec != std::errc() || !std::isfinite(back)) {
            mant = exact.substr(0, std::size_t(significantDigits));
            d.exponent = std::stoi(s.substr(e + 1));
        }
    }
    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
    d.digits = mant;
    return d;
}

std::string FormatGeneral(double value, int significantDigits, int expFrom, int expBelow,
                          char separator) {
    if (!std::isfinite(value)) return NonFinite(value);
    const TDecimalDigits d = DecimalDigits(value, significantDigits);
    if (d.digits == "0") return "0";
    std::string out = d.negative ? "-" : "";
    if (d.exponent >= expFrom || d.exponent < expBelow) {
        out += d.digits.substr(0, 1);
        if (d.digits.size() > 1) out += separator + d.digits.substr(1);
        out += 'E' + std::to_string(d.exponent);
        return out;
    }
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= 0) {
        const int intDigits = d.exponent + 1;
        if (n <= intDigits)
            out += d.digits + std::string(intDigits - n, '0');
        else
            out += d.digits.substr(0, intDigits) + separator + d.digits.substr(intDigits);
    } else {
        out += "0" + std::string(1, separator) + std::string(-d.exponent - 1, '0') + d.digits;
    }
    return out;
}

std::string FormatFixedDigits(double value, int decimals, char separator) {
    if (!std::isfinite(value)) return NonFinite(value);
    decimals = std::clamp(decimals, 0, 30);
    char buf[512];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed,
                                 decimals + 20);
    const std::string s(buf, r.ptr);
    const std::size_t dot = s.find('.');
    std::string digits = s.substr(0, dot) + s.substr(dot + 1);
    std::size_t intDigits = dot;
    if (RoundDigits(digits, intDigits + std::size_t(decimals))) ++intDigits;
    std::string out = digits.substr(0, intDigits);
    if (decimals > 0) out += separator + digits.substr(intDigits);
    // A value that rounds to zero is written without a sign.
    if (value < 0 && digits.find_first_not_of('0') != std::string::npos) out.insert(0, 1, '-');
    return out;
}

std::string FormatCalcNumber(double value, char separator) {
    return FormatGeneral(value, 15, 15, -5, separator);
}

TDominantFactor DominantFactor(const TFactor* first, const TFactor* last) {
    TDominantFactor found;
    double largest = -std::numeric_limits<double>::infinity();
    for (; first != last; ++first) {
        const TFactor& f = *first;
        if (!(f.Value != 0) || std::isnan(f.Value)) continue;
        // A huge factor that multiplies and a tiny one that divides both push the result up.
        const double orders = f.Power * std::log10(std::fabs(f.Value));
        if (orders > largest) {
            largest = orders;
            found = {f.Field, f.Power > 0, f.Value};
        }
    }
    return found;
}

}  // namespace zelt
