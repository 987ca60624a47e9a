/*
 * Writes and reads the program's numbers with a chosen decimal separator. The calc formatters
 * produce text with "." and that "." is then swapped for the separator; parsing does the reverse.
 * The separator comes from a process-wide override when one is set, else from the system locale's
 * decimal point. RoundSignificant reuses DecimalDigits and turns the digits back into a value
 * through scientific text, so its rounding is the rounding of those digits.
 */
#include "app/UNumberFormat.h"

#include "calc/UCalcNumber.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace zelt {

namespace {

// Null while no override is set; SetLocaleDecimalSeparator(QChar()) makes it null again and so
// hands the choice back to the system locale.
QChar gSeparatorOverride;

// The digits are written with "."; the user's separator replaces it (a separator outside
// Latin-1 cannot pass through the standard strings).
QString WithSeparator(const std::string& text, QChar separator) {
    QString s = QString::fromStdString(text);
    if (separator != QLatin1Char('.')) s.replace(QLatin1Char('.'), separator);
    return s;
}

}  // namespace

QChar LocaleDecimalSeparator() {
    if (!gSeparatorOverride.isNull()) return gSeparatorOverride;
    const QString point = QLocale::system().decimalPoint();
    // An empty locale decimal point falls back to "."; otherwise only its first character is used.
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

void SetLocaleDecimalSeparator(QChar separator) {
    gSeparatorOverride = separator;
}

QString FormatShortest(double value, QChar separator) {
    return WithSeparator(FormatCalcNumber(value, '.'), separator);
}

QString FormatFixed(double value, int decimals, QChar separator) {
    return WithSeparator(FormatFixedDigits(value, decimals, '.'), separator);
}

QString FormatGeneral4(double value, QChar separator) {
    return WithSeparator(FormatGeneral(value, 4, 4, -5, '.'), separator);
}

double RoundSignificant(double value, int digits) {
    // Zero, infinities and NaN come back unchanged; digits is clamped to 1..17, so 0 or a negative
    // count asks for one digit.
    if (!std::isfinite(value) || value == 0.0) return value;
    const TDecimalDigits d = DecimalDigits(value, std::clamp(digits, 1, 17));
    QString text = (d.negative ? QStringLiteral("-") : QString()) +
                   QString::fromStdString(d.digits.substr(0, 1));
    if (d.digits.size() > 1) text += QLatin1Char('.') + QString::fromStdString(d.digits.substr(1));
    text += QLatin1Char('e') + QString::number(d.exponent);
    return text.toDouble();
}

std::optional<double> ParseNumber(const QString& text, QChar separator) {
    QString s = text.trimmed();
    if (s.isEmpty()) return std::nullopt;
    if (separator != QLatin1Char('.')) {
        // Text holding both the separator and "." is ambiguous and gives no value: with ",", "1,5"
        // reads as 1.5 but "1.000,5" is refused.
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
