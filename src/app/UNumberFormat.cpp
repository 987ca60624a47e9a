#include "app/UNumberFormat.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zelt {

namespace {

QChar gSeparatorOverride;

// Decimal digits (without trailing zeros) and decimal exponent of v rounded to `digits`
// significant digits: v = 0.d1d2d3... x 10^(exp+1).
struct Decimal {
    QString digits;  // at least "0"
    int exponent = 0;
    bool negative = false;
};

// Rounds a string of decimal digits to `keep` digits, half away from zero, judging by the
// digits dropped (the printf family would round exact ties to even). True when the carry ran
// out of digits, i.e. 999 became 1000.
bool RoundDigits(std::string& digits, size_t keep) {
    if (digits.size() <= keep) return false;
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (!up) return false;
    for (size_t i = keep; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

Decimal ToDecimal(double value, int digits) {
    Decimal d;
    if (value == 0.0 || !std::isfinite(value)) {
        d.digits = QStringLiteral("0");
        return d;
    }
    d.negative = value < 0;
    // Exact enough: 20 digits beyond those kept decide the rounding.
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.*e", digits + 20, std::fabs(value));
    std::string s(buf);
    const size_t e = s.find('e');
    std::string mant = s.substr(0, e);
    mant.erase(1, 1);  // the decimal point
    d.exponent = std::atoi(s.c_str() + e + 1);
    if (RoundDigits(mant, size_t(digits))) {
        ++d.exponent;
        mant.pop_back();
    }
    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
    d.digits = QString::fromStdString(mant);
    return d;
}

QString Positional(const Decimal& d, QChar sep) {
    QString out;
    const int n = int(d.digits.size());
    if (d.exponent >= 0) {
        const int intDigits = d.exponent + 1;
        if (n <= intDigits) {
            out = d.digits + QString(intDigits - n, QLatin1Char('0'));
        } else {
            out = d.digits.left(intDigits) + sep + d.digits.mid(intDigits);
        }
    } else {
        out = QStringLiteral("0") + sep + QString(-d.exponent - 1, QLatin1Char('0')) + d.digits;
    }
    if (d.negative && d.digits != QLatin1String("0")) out.prepend(QLatin1Char('-'));
    return out;
}

QString Scientific(const Decimal& d, QChar sep) {
    QString out = d.digits.left(1);
    if (d.digits.size() > 1) out += sep + d.digits.mid(1);
    out += QLatin1Char('E') + QString::number(d.exponent);
    if (d.negative) out.prepend(QLatin1Char('-'));
    return out;
}

QString NonFinite(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

}  // namespace

QChar LocaleDecimalSeparator() {
    if (!gSeparatorOverride.isNull()) return gSeparatorOverride;
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

void SetLocaleDecimalSeparator(QChar separator) { gSeparatorOverride = separator; }

QString FormatShortest(double value, QChar separator) {
    if (!std::isfinite(value)) return NonFinite(value);
    const Decimal d = ToDecimal(value, 15);
    if (d.digits == QLatin1String("0")) return QStringLiteral("0");
    if (d.exponent >= 15 || d.exponent < -5) return Scientific(d, separator);
    return Positional(d, separator);
}

QString FormatFixed(double value, int decimals, QChar separator) {
    if (!std::isfinite(value)) return NonFinite(value);
    decimals = std::clamp(decimals, 0, 30);
    std::string s(512, '\0');
    s.resize(size_t(std::snprintf(s.data(), s.size(), "%.*f", decimals + 20, std::fabs(value))));
    const size_t dot = s.find('.');
    std::string digits = s.substr(0, dot) + s.substr(dot + 1);
    size_t intDigits = dot;
    if (RoundDigits(digits, intDigits + size_t(decimals))) ++intDigits;
    QString out = QString::fromStdString(digits.substr(0, intDigits));
    if (decimals > 0) out += separator + QString::fromStdString(digits.substr(intDigits));
    // A value that rounds to zero is written without a sign.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (value < 0 && !zero) out.prepend(QLatin1Char('-'));
    return out;
}

QString FormatGeneral4(double value, QChar separator) {
    if (!std::isfinite(value)) return NonFinite(value);
    const Decimal d = ToDecimal(value, 4);
    if (d.digits == QLatin1String("0")) return QStringLiteral("0");
    if (d.exponent >= 4 || d.exponent < -5) return Scientific(d, separator);
    return Positional(d, separator);
}

double RoundSignificant(double value, int digits) {
    if (!std::isfinite(value) || value == 0.0) return value;
    const Decimal d = ToDecimal(value, std::clamp(digits, 1, 17));
    QString text = (d.negative ? QStringLiteral("-") : QString()) + d.digits.left(1);
    if (d.digits.size() > 1) text += QLatin1Char('.') + d.digits.mid(1);
    text += QLatin1Char('e') + QString::number(d.exponent);
    return text.toDouble();
}

std::optional<double> ParseNumber(const QString& text, QChar separator) {
    QString s = text.trimmed();
    if (s.isEmpty()) return std::nullopt;
    if (separator != QLatin1Char('.')) {
        if (s.contains(separator) && s.contains(QLatin1Char('.'))) return std::nullopt;
        s.replace(separator, QLatin1Char('.'));
    }
    for (const QChar c : s) {
        // Only plain decimal notation with an optional exponent: no "inf", "nan" or hex.
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') ||
              c == QLatin1Char('+') || c == QLatin1Char('e') || c == QLatin1Char('E')))
            return std::nullopt;
    }
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> ParseNumber(const QString& text) {
    return ParseNumber(text, LocaleDecimalSeparator());
}

}  // namespace zelt
