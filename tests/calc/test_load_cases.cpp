// The load cases and the compressed-air energy, on figures worked by hand.

#include "calc/ULoadCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace zelt;

namespace {

// Four pads of 201.1 mm² at 60 kPa hold 4 · 60 · 201.1 / 1000 = 48.264 N; 0.5 kg, S = 2.
TEST(LoadCases, TheThreeCasesWorkedByHand) {
    const struct {
        double a, mu;
        double required[3];
        int worst;
        bool pass[3];
    } cases[] = {
        // I: m(g+a)S; II: m(g+a/μ)S; III: (m/μ)(g+a)S.
        {5, 0.5, {14.81, 19.81, 29.62}, lcSideGrip, {true, true, true}},
        // Little friction: the sideways and side-grip cases fail, side grip the worst.
        {5, 0.1, {14.81, 59.81, 148.1}, lcSideGrip, {true, false, false}},
        // No acceleration and μ = 1: all equal, the first counts as the worst.
        {0, 1.0, {9.81, 9.81, 9.81}, lcLifting, {true, true, true}},
        // Friction above 1: lifting needs the most.
        {5, 1.25, {14.81, 13.81, 11.848}, lcLifting, {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "a=" << c.a << " mu=" << c.mu);
        LoadCaseInput in;
        in.PadCount = 4;
        in.PadArea = 201.1;
        in.UsedVacuum = -60;  // as the chart draws it: the magnitude counts
        in.Mass = 0.5;
        in.Acceleration = c.a;
        in.Friction = c.mu;
        in.SafetyFactor = 2;
        const LoadCaseReport r = CalcLoadCases(in);
        ASSERT_TRUE(r.Valid);
        EXPECT_NEAR(r.HoldingForce, 48.264, 1e-9);
        for (int i = 0; i < kLoadCaseCount; ++i) {
            EXPECT_NEAR(r.Cases[i].Required, c.required[i], 1e-9) << i;
            EXPECT_NEAR(r.Cases[i].Ratio, 48.264 / c.required[i], 1e-9) << i;
            EXPECT_EQ(r.Cases[i].Pass, c.pass[i]) << i;
        }
        EXPECT_EQ(r.Worst, c.worst);
    }
}

TEST(LoadCases, InputsThatCannotBeCheckedAreNamed) {
    LoadCaseInput good;
    good.PadCount = 1;
    good.PadArea = 78.5;
    good.UsedVacuum = 80;
    good.Mass = 0.1;
    EXPECT_STREQ(CheckLoadCaseInput(good), "");
    const struct {
        void (*spoil)(LoadCaseInput&);
        const char* word;
    } bad[] = {
        {[](LoadCaseInput& i) { i.PadCount = 0; }, "pads"},
        {[](LoadCaseInput& i) { i.PadArea = 0; }, "area"},
        {[](LoadCaseInput& i) { i.Mass = -1; }, "mass"},
        {[](LoadCaseInput& i) { i.Acceleration = -0.1; }, "acceleration"},
        {[](LoadCaseInput& i) { i.Friction = 0; }, "friction"},
        {[](LoadCaseInput& i) { i.SafetyFactor = 0; }, "safety"},
        {[](LoadCaseInput& i) { i.UsedVacuum = std::nan(""); }, "vacuum"},
    };
    for (const auto& b : bad) {
        LoadCaseInput in = good;
        b.spoil(in);
        EXPECT_NE(std::string(CheckLoadCaseInput(in)).find(b.word), std::string::npos) << b.word;
        EXPECT_FALSE(CalcLoadCases(in).Valid) << b.word;
    }
}

// 47 L/min per ejector, two ejectors, 2 s a cycle, 600 cycles an hour, 4000 h a year.
TEST(Energy, AYearOfCompressedAirWorkedByHand) {
    EnergyInput in;
    in.AirConsumption = 47;
    in.EjectorCount = 2;
    in.Price = 0.25;
    const EnergyReport r = CalcEnergy(in);
    ASSERT_TRUE(r.Valid);
    EXPECT_NEAR(r.AirPerCycle, 47.0 * 2 * 2 / 60, 1e-12);  // 3.133 L
    EXPECT_NEAR(r.AirPerYear, 7520, 1e-9);                 // m³
    EXPECT_NEAR(r.EnergyPerYear, 902.4, 1e-9);             // kWh at 0.12 kWh/m³
    EXPECT_NEAR(r.CostPerYear, 225.6, 1e-9);
    in.HoursPerYear = 9000;
    EXPECT_FALSE(CalcEnergy(in).Valid);
    in.HoursPerYear = 4000;
    in.EjectorCount = 0;
    EXPECT_FALSE(CalcEnergy(in).Valid);
}

// Finite figures whose results would come out beyond any double: no result is given, and the
// input that takes a result there is named, too large or too small.
TEST(LoadCasesAndEnergy, ResultsBeyondAnyNumberNameTheirInput) {
    LoadCaseInput good;
    good.PadCount = 2;
    good.PadArea = 314;
    good.UsedVacuum = -60;
    good.Mass = 1;
    ASSERT_TRUE(CalcLoadCases(good).Valid);
    const struct {
        void (*spoil)(LoadCaseInput&);
        LoadCaseField field;
        bool tooLarge;
        const char* result;
    } loads[] = {
        {[](LoadCaseInput& i) { i.Mass = 1e308; }, lfMass, true, "required force of case I"},
        {[](LoadCaseInput& i) { i.Acceleration = 1e308; }, lfAcceleration, true, "case I"},
        {[](LoadCaseInput& i) { i.SafetyFactor = 1e308; }, lfSafetyFactor, true, "case I"},
        {[](LoadCaseInput& i) { i.Friction = 1e-320; }, lfFriction, false, "force of case II"},
        {[](LoadCaseInput& i) { i.Mass = 1e-320; }, lfMass, false, "ratio of case I"},
        {[](LoadCaseInput& i) {
             i.PadArea = 1e308;
             i.PadCount = 1000;
         },
         lfPadArea, true, "holding force"},
    };
    for (const auto& b : loads) {
        LoadCaseInput in = good;
        b.spoil(in);
        const LoadCaseReport r = CalcLoadCases(in);
        SCOPED_TRACE(b.result);
        EXPECT_FALSE(r.Valid);
        EXPECT_EQ(r.OutOfRange.Field, b.field);
        EXPECT_EQ(r.OutOfRange.TooLarge, b.tooLarge);
        EXPECT_NE(std::string(r.OutOfRange.Result).find(b.result), std::string::npos);
    }
    const LoadCaseReport mass = [&] {
        LoadCaseInput in = good;
        in.Mass = 1e308;
        return CalcLoadCases(in);
    }();
    EXPECT_EQ(OutOfRangeText(mass.OutOfRange, LoadCaseFieldWords(lfMass), 1e308),
              "the workpiece mass of 1E308 is too large: the required force of case I comes out "
              "beyond any number");

    EnergyInput base;
    base.AirConsumption = 47;
    const struct {
        void (*spoil)(EnergyInput&);
        EnergyField field;
        const char* result;
    } energies[] = {
        {[](EnergyInput& e) { e.SuctionTime = 1e308; }, efSuctionTime, "the air per cycle"},
        // No cost of 0 × infinity (no number): the air per year is refused first.
        {[](EnergyInput& e) { e.CyclesPerHour = 1e308; }, efCyclesPerHour, "the air per year"},
        {[](EnergyInput& e) { e.EnergyPerVolume = 1e308; }, efEnergyPerVolume,
         "the energy per year"},
        {[](EnergyInput& e) { e.Price = 1e308; }, efPrice, "the cost per year"},
    };
    for (const auto& b : energies) {
        EnergyInput in = base;
        b.spoil(in);
        const EnergyReport r = CalcEnergy(in);
        SCOPED_TRACE(b.result);
        EXPECT_FALSE(r.Valid);
        EXPECT_EQ(r.OutOfRange.Field, b.field);
        EXPECT_TRUE(r.OutOfRange.TooLarge);
        EXPECT_EQ(std::string(r.OutOfRange.Result), b.result);
    }
}

}  // namespace
