/*
 * Tests the text forms of doubles. FormatShortest prints up to 15 significant digits with the
 * given decimal separator and switches to an E exponent for large or tiny values, for example 1E15
 * and 1,5E-6. FormatFixed rounds to a set number of decimals. FormatGeneral4 keeps four
 * significant digits. ParseNumber reads text back into an optional double. The last test checks
 * that text made from values next to the largest double never parses back to infinity.
 */
#include "app/UNumberFormat.h"
#include "support/ZeltTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zelt;

namespace {

TEST(NumberFormat, Shortest) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-80.5, "-80,5"},
        {0.1 + 0.2, "0,3"},
        {101.13, "101,13"},
        {1.0 / 3, "0,333333333333333"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {0.00001, "0,00001"},
        {0.0000015, "1,5E-6"},
        {-2.5e20, "-2,5E20"},
        {0.028, "0,028"},
    };
    // The separator is an argument: the same value gives "-80,5" here and "-80.5" on the next
    // line.
    for (const Case& c : cases) EXPECT_EQ(FormatShortest(c.v, ','), c.text) << c.v;
    EXPECT_EQ(FormatShortest(-80.5, '.'), "-80.5");
}

TEST(NumberFormat, FixedAndGeneral4) {
    EXPECT_EQ(FormatFixed(1.005, 2, '.'), "1.00");  // the binary value lies below 1.005
    EXPECT_EQ(FormatFixed(2.675, 1, ','), "2,7");
    // A value that rounds to zero prints without a minus sign, the same as -0.0 does in the
    // shortest form.
    EXPECT_EQ(FormatFixed(-0.004, 2, '.'), "0.00");
    EXPECT_EQ(FormatFixed(-80, 1, '.'), "-80.0");
    EXPECT_EQ(FormatFixed(3.7, 0, '.'), "4");
    // Exact halves round away from zero, as a reader expects.
    EXPECT_EQ(FormatFixed(2.5, 0, '.'), "3");
    EXPECT_EQ(FormatFixed(-0.125, 2, '.'), "-0.13");
    // Rounding can carry into a new digit: 9.96 at one decimal becomes 10.0, and 999.5 at none
    // becomes 1000.
    EXPECT_EQ(FormatFixed(9.96, 1, '.'), "10.0");
    EXPECT_EQ(FormatFixed(999.5, 0, '.'), "1000");
    // Four significant digits: 1234 fits and stays plain, 12345 rounds to 1,235E4, and 9999.6
    // rounds to 10000, which prints as 1E4 with its zeros dropped.
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {1234, "1234"},        {12345, "1,235E4"}, {0.12345, "0,1235"},       {-9.9996, "-10"},
        {0.1234567, "0,1235"}, {1.5, "1,5"},       {0.000001234, "1,234E-6"}, {99.99, "99,99"},
        {9999.6, "1E4"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatGeneral4(c.v, ','), c.text) << c.v;
}

TEST(NumberFormat, Parse) {
    EXPECT_EQ(ParseNumber(" -80,5 ", ','), -80.5);
    EXPECT_EQ(ParseNumber("-80.5", ','), -80.5);  // "." is always a decimal point
    EXPECT_EQ(ParseNumber("1e3", '.'), 1000);
    // Empty text, blanks, a comma when '.' is the separator, two points, inf, nan, hex and grouped
    // digits all give an empty optional.
    for (const char* bad : {"", "  ", "1,5", "abc", "1.2.3", "inf", "nan", "0x10", "1 000"})
        EXPECT_FALSE(ParseNumber(bad, '.').has_value()) << bad;
    // With ',' as the separator a '.' still counts as a decimal point, so this text has two
    // separators and is refused.
    EXPECT_FALSE(ParseNumber("1.000,5", ',').has_value());
}

// Next to the largest double, rounding to 15 (or 4) digits would go past it: such numbers are
// cut towards zero, so every printed number reads back.
TEST(NumberFormat, TheLargestNumbersReadBack) {
    const double max = std::numeric_limits<double>::max();
    EXPECT_EQ(FormatShortest(max, QLatin1Char('.')), "1.79769313486231E308");
    EXPECT_EQ(FormatShortest(-max, QLatin1Char('.')), "-1.79769313486231E308");
    EXPECT_EQ(FormatGeneral4(max, QLatin1Char('.')), "1.797E308");
    EXPECT_EQ(FormatShortest(1.7976931348623e308, QLatin1Char('.')), "1.7976931348623E308");
    // The two middle values lie just below the maximum. Each value is printed both ways, and every
    // text must parse to a finite number.
    for (double v : {max, -max, max - 5e292, std::nextafter(max, 0.0), 1.7976931348623e308}) {
        for (const QString& text :
             {FormatShortest(v, QLatin1Char('.')), FormatGeneral4(v, QLatin1Char('.'))}) {
            const std::optional<double> back = ParseNumber(text, QLatin1Char('.'));
            ASSERT_TRUE(back.has_value()) << text.toStdString();
            EXPECT_TRUE(std::isfinite(*back)) << text.toStdString();
        }
    }
    // RoundSignificant with 15 digits must also stay finite at the maximum.
    EXPECT_TRUE(std::isfinite(RoundSignificant(max, 15)));
}

}  // namespace
