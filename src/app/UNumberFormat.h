#pragma once
// The program's number notations, written and read in one place. The user sees the locale's
// decimal separator; SQL text, the command line and data files use ".".

#include <QChar>
#include <QString>
#include <optional>

namespace zelt {

// The decimal separator of the user's locale (overridable for tests).
QChar LocaleDecimalSeparator();
void SetLocaleDecimalSeparator(QChar separator);  // QChar() restores the system's

// Shortest form: general notation, at most 15 significant digits, no trailing zeros;
// exponent form ("1.5E-6", "2E20") below 0.00001 or from 1E15 on.
QString FormatShortest(double value, QChar separator);
// Fixed notation with exactly `decimals` digits after the separator, rounded.
QString FormatFixed(double value, int decimals, QChar separator);
// General notation with at most 4 significant digits, no trailing zeros; exponent form when
// the integer part has more than 4 digits or the value is below 0.00001.
QString FormatGeneral4(double value, QChar separator);

// The value rounded to `digits` significant digits (halves away from zero).
double RoundSignificant(double value, int digits);

// A number typed or stored as text: blanks around it are ignored; the given separator and "."
// are both accepted as the decimal point. Nothing, or anything else, gives no value.
std::optional<double> ParseNumber(const QString& text, QChar separator);
std::optional<double> ParseNumber(const QString& text);  // with the locale's separator

}  // namespace zelt
