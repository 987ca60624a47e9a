// The basic vacuum formulas: the documented examples, the relations between them, and what
// happens outside their domain.

#include "calc/UCalcFormula.h"
#include "calc/UCalcNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zelt {
namespace {

struct FormulaCase {
    const char* name;
    double value;
    const char* expected;  // 15 significant digits, as the program prints
};

// The ejector rows fit a characteristic through (0, 90) and (40, 0): for N = 2 it bends at the
// knee (20, 60), so 10 gives 90 − 30·10/20 = 75; for N = 1 it is one straight line, so 10 gives 90
// − 2.25·10 = 67.5. SeriesEffectiveArea(10, 10) fits 10/√2.
TEST(CalcFormula, DocumentedExamples) {
    const FormulaCase cases[] = {
        {"CalcRequiredVacuum(2, 4, 314, 9.8, 1)", CalcRequiredVacuum(2, 4, 314, 9.8, 1),
         "62.4203821656051"},
        {"CalcRequiredPadArea(2, 4, 60, 9.8, 1)", CalcRequiredPadArea(2, 4, 60, 9.8, 1),
         "326.666666666667"},
        {"EjectorVacuumAtFlow(1, 10, ...)", EjectorVacuumAtFlow(1, 10, 20, 60, 40, 90), "67.5"},
        {"EjectorVacuumAtFlow(2, 10, ...)", EjectorVacuumAtFlow(2, 10, 20, 60, 40, 90), "75"},
        {"EjectorVacuumAtFlow(1, 30, ...)", EjectorVacuumAtFlow(1, 30, 20, 60, 40, 90), "22.5"},
        {"EjectorVacuumAtFlow(2, 30, ...)", EjectorVacuumAtFlow(2, 30, 20, 60, 40, 90), "30"},
        {"CalcRequiredFlow(0.5, 2, 1, 0.0126)", CalcRequiredFlow(0.5, 2, 1, 0.0126), "6.536"},
        {"CalcTubeEffectiveArea(4, 1)", CalcTubeEffectiveArea(4, 1), "6.12533"},
        {"CalcTubeVolume(4, 1)", CalcTubeVolume(4, 1), "0.01256"},
        {"SeriesEffectiveArea(10, 10)", SeriesEffectiveArea(10, 10), "7.07106781186548"},
    };
    // Each value is compared as printed text, so a formula change and a formatting change both
    // show here.
    for (const FormulaCase& c : cases) {
        const std::string text = FormatCalcNumber(c.value);
        // The tube area's documented figure is cut short; the others are complete.
        if (std::string(c.name).starts_with("CalcTubeEffectiveArea"))
            EXPECT_TRUE(text.starts_with(c.expected)) << c.name << " = " << text;
        else
            EXPECT_EQ(text, c.expected) << c.name;
    }
}

// Exact comparisons: the formula must round its result once, not after every step, or the first
// line gets the step-by-step value and fails.
TEST(CalcFormula, ExtendedPrecisionRoundedOnce) {
    // In double arithmetic, step by step, this is 279.99999999999994.
    EXPECT_EQ(CalcRequiredVacuum(1, 1.2, 12.6, 9.8, 0.3), 280.0);
    // The inverse formula must come back exactly to the area used in the line above.
    EXPECT_EQ(CalcRequiredPadArea(1, 1.2, 280, 9.8, 0.3), 12.6);
}

// The flow runs from 0 (full vacuum, 90) to the maximum flow 40 (no vacuum) for both
// characteristics.
TEST(CalcFormula, EjectorCharacteristicEnds) {
    for (int N : {1, 2}) {
        EXPECT_EQ(EjectorVacuumAtFlow(N, 0, 20, 60, 40, 90), 90) << "N=" << N;
        EXPECT_EQ(EjectorVacuumAtFlow(N, 40, 20, 60, 40, 90), 0) << "N=" << N;
    }
    // The knee belongs to the upper segment.
    EXPECT_EQ(EjectorVacuumAtFlow(2, 20, 20, 60, 40, 90), 60);
    // Not clamped: above the maximum flow the vacuum goes negative.
    EXPECT_LT(EjectorVacuumAtFlow(1, 50, 0, 0, 40, 90), 0);
}

// The pad-area formula undoes the vacuum formula, and the tube volume grows in proportion to the
// length.
TEST(CalcFormula, RelationsBetweenFormulas) {
    const double P = CalcRequiredVacuum(3, 2.5, 201, 9.8, 4.2);
    EXPECT_DOUBLE_EQ(CalcRequiredPadArea(3, 2.5, P, 9.8, 4.2), 201);
    EXPECT_DOUBLE_EQ(CalcTubeVolume(6, 2.4), 2 * CalcTubeVolume(6, 1.2));
    // A longer tube has less effective area, and as the length nears zero the area tends to
    // 0.785·d², here 0.785·36 = 28.26.
    EXPECT_LT(CalcTubeEffectiveArea(6, 2), CalcTubeEffectiveArea(6, 1));
    EXPECT_NEAR(CalcTubeEffectiveArea(6, 1e-12), 0.785 * 36, 1e-9);
    EXPECT_EQ(SeriesEffectiveArea(3, 7), SeriesEffectiveArea(7, 3));
    // A zero on either side gives zero, with no division by zero.
    EXPECT_EQ(SeriesEffectiveArea(0, 5), 0);
    EXPECT_EQ(SeriesEffectiveArea(5, 0), 0);
    EXPECT_EQ(SeriesEffectiveArea(0, 0), 0);  // two closed restrictions stay closed
}

// Each entry breaks one precondition: a zero count or area, an N other than 1 or 2, a knee at zero
// or at the maximum flow, a zero length, or a negative length.
TEST(CalcFormula, OutsideTheDomainIsNaN) {
    const double results[] = {
        CalcRequiredVacuum(0, 4, 314, 9.8, 1),
        CalcRequiredVacuum(2, 4, 0, 9.8, 1),
        CalcRequiredVacuum(2, 4, -3, 9.8, 1),
        CalcRequiredPadArea(0, 4, 60, 9.8, 1),
        CalcRequiredPadArea(2, 4, 0, 9.8, 1),
        EjectorVacuumAtFlow(0, 10, 20, 60, 40, 90),
        EjectorVacuumAtFlow(3, 10, 20, 60, 40, 90),
        EjectorVacuumAtFlow(1, 10, 0, 0, 0, 90),
        EjectorVacuumAtFlow(2, 10, 0, 60, 40, 90),
        EjectorVacuumAtFlow(2, 10, 40, 60, 40, 90),
        CalcRequiredFlow(0.5, 2, 0, 0.0126),
        CalcTubeEffectiveArea(0, 1),
        CalcTubeEffectiveArea(4, -1),
    };
    for (double r : results) EXPECT_TRUE(std::isnan(r)) << r;
    // NaN fails a feasibility comparison, so such an ejector is never taken as reaching a vacuum.
    EXPECT_FALSE(EjectorVacuumAtFlow(3, 10, 20, 60, 40, 90) >= 0);
}

// Up to 15 significant digits with trailing zeros dropped: plain notation from 1e-5 to below 1e15,
// E notation outside it with no plus sign or padded exponent, and −0 prints as 0.
TEST(CalcNumber, GeneralFormatWith15Digits) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {0.5, "0.5"},
        {-79.79186070740216, "-79.7918607074022"},
        {0.028000000000000018, "0.028"},
        {240, "240"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {2e20, "2E20"},
        {0.00001, "0.00001"},
        {1.5e-6, "1.5E-6"},
        {-1.25e-7, "-1.25E-7"},
        {123456789012345678.0, "1.23456789012346E17"},
        {0.1 + 0.2, "0.3"},
        {999999999999999.9, "1E15"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(FormatCalcNumber(value), expected) << value;
    // The optional second argument replaces the decimal separator, in E notation too.
    EXPECT_EQ(FormatCalcNumber(0.5, ','), "0,5");
    EXPECT_EQ(FormatCalcNumber(1.5e-6, ','), "1,5E-6");
}

}  // namespace
}  // namespace zelt
