#pragma once
// The program's number notations, in standard C++ so the calculation stays standalone; the
// Qt side (app/UNumberFormat) writes the user's numbers through these as well. Digits never
// depend on the process locale, and halves round away from zero.

#include <initializer_list>
#include <string>

namespace zelt {

// A value's decimal digits rounded to a number of significant digits:
// |value| = 0.d1d2d3... x 10^(exponent + 1); digits "0" for zero.
struct TDecimalDigits {
    std::string digits;  // without trailing zeros
    int exponent = 0;
    bool negative = false;
};
TDecimalDigits DecimalDigits(double value, int significantDigits);

// General notation with at most `significantDigits` digits and no trailing zeros; exponent
// form ("1.5E-6", "2E20") from 10^expFrom on and below 10^expBelow.
std::string FormatGeneral(double value, int significantDigits, int expFrom, int expBelow,
                          char separator);
// Fixed notation with exactly `decimals` digits after the separator; no sign on a zero.
std::string FormatFixedDigits(double value, int decimals, char separator);

// The trace's (and the record files') shortest form: 15 significant digits, exponent form
// below 0.00001 and from 1E15 on.
std::string FormatCalcNumber(double value, char separator = '.');

// One factor of a product or quotient: which input it is, its value, and whether it multiplies
// (Power 1) or divides (Power -1).
struct TFactor {
    int Field = -1;
    double Value = 0;
    int Power = 1;
};
// When a product of factors comes out beyond any double (or at 0 where it divides), the input
// that takes it there: the factor that moves its magnitude furthest from 1 in the direction of
// the overflow, as decimal orders of magnitude. Factors of 0 or of no number are passed over;
// -1 when there is none.
struct TDominantFactor {
    int Field = -1;
    bool TooLarge = true;  // the factor is too large (it multiplies) or too small (it divides)
    double Value = 0;      // the factor's input value
};
TDominantFactor DominantFactor(const TFactor* first, const TFactor* last);
inline TDominantFactor DominantFactor(std::initializer_list<TFactor> factors) {
    return DominantFactor(factors.begin(), factors.end());
}

}  // namespace zelt
