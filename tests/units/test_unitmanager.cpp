/*
 * Exercises TUnitManager on the fixture's catalogue: loading categories, parameters and presets,
 * conversion between base and other units, held and shown values, scheme lookups, range checks
 * with their messages, and spreading a parameter range over all its units.
 */
#include "lang/UXMLLan.h"
#include "units/UnitFixture.h"

using namespace zelt;

namespace {

using UnitManagerTest = zelt::test::UnitFixture;

TEST_F(UnitManagerTest, LoadsCategoriesParametersAndPresetsInOrder) {
    // Categories 3, 1 and 6; category 6 has four units: degC, K, degF and f.
    ASSERT_EQ(um->Categories().size(), 3u);
    EXPECT_EQ(um->FindCategory(6)->UnitCount, 4);
    EXPECT_EQ(um->FindUnit(3, 2)->Name, "t");
    EXPECT_EQ(um->FindUnit(3, 9), nullptr);
    const TSinglePara* mass = um->FindParameter(113);
    ASSERT_NE(mass, nullptr);
    EXPECT_EQ(mass->Category->ID, 3);
    ASSERT_EQ(mass->Options.size(), 3u);
    // The base-unit presets come back in SortNo order, the duplicate 1 kept.
    EXPECT_EQ(mass->Options[0].PopValues, (std::vector<double>{1, 1, 2}));
    EXPECT_EQ(mass->Options[0].PopCount, 3);
    EXPECT_EQ(mass->Options[0].Avail_DecPoint, 2);
    EXPECT_EQ(mass->Options[2].Unit->Name, "t");
    // Output parameters come without presets.
    const TSinglePara* vacuum = um->FindParameter(114);
    ASSERT_NE(vacuum, nullptr);
    EXPECT_EQ(vacuum->Options.size(), 2u);
    EXPECT_TRUE(vacuum->Options[0].PopValues.empty());
    EXPECT_EQ(um->FindParameter(999), nullptr);
}

TEST_F(UnitManagerTest, ALoadWithoutReloadLeavesTheFirstEntriesInForce) {
    const size_t before = um->Parameters().size();
    const TSinglePara* first = um->FindParameter(113);
    // A second load appends rather than replaces, doubling the list, while lookup still finds the
    // first entry; only ReloadParameters restores the count.
    um->LoadParameters();
    EXPECT_EQ(um->Parameters().size(), 2 * before);
    EXPECT_EQ(um->FindParameter(113), first);
    um->ReloadParameters();
    EXPECT_EQ(um->Parameters().size(), before);
}

TEST_F(UnitManagerTest, Conversion) {
    // Base 2 kg in tonnes.
    EXPECT_DOUBLE_EQ(TUnitManager::FromBase(2, Unit(113, 2)), 0.002);
    EXPECT_EQ(TUnitManager::FormatInUnit(2, Unit(113, 2), '.'), "0.0020");
    // ToBase multiplies: 500 g × 0.001 = 0.5 kg; Convert goes through the base, 0.4 MPa × 1000 =
    // 400 kPa.
    EXPECT_DOUBLE_EQ(TUnitManager::ToBase(500, Unit(113, 1)), 0.5);
    EXPECT_DOUBLE_EQ(TUnitManager::Convert(0.4, Unit(111, 1), Unit(111, 0)), 400);
    // Fahrenheit by name, whatever its factors; "f" follows the ordinary rule.
    EXPECT_DOUBLE_EQ(TUnitManager::FromBase(100, Unit(200, 2)), 212);
    // degF gives 100 × 9/5 + 32 = 212, where its factors would give (100 + 3) / 0.5 = 206; f gives
    // (100 + 0) / 2 = 50.
    EXPECT_DOUBLE_EQ(TUnitManager::FromBase(100, Unit(200, 3)), 50);
    // Kelvin is (20 + 273.15) / 1; ToBase for degF then gives 10 × 0.5 − 3 = 2.
    EXPECT_DOUBLE_EQ(TUnitManager::FromBase(20, Unit(200, 1)),
                     293.15);  // (v + AddNum) / MultiPlier
    // ToBase has no Fahrenheit exception.
    EXPECT_DOUBLE_EQ(TUnitManager::ToBase(10, Unit(200, 2)), 2);
}

TEST_F(UnitManagerTest, HeldAndShownValuesFollowTheDefaultUnit) {
    const TSinglePara& mass = *um->FindParameter(113);  // default unit is index 0 (base)
    // Held values are in the default unit: 500 g entered in option 1 is held as 0.5 kg.
    EXPECT_DOUBLE_EQ(HeldValue(mass, 1, 0, 500), 0.5);
    EXPECT_EQ(ShownText(mass, 2, 0, 2, '.'), "0.0020");
    const TSinglePara& pressure = *um->FindParameter(111);  // default unit MPa, index 1
    EXPECT_DOUBLE_EQ(HeldValue(pressure, 1, 1, 0.4), 0.4);
    // 400 kPa entered is 400 in the base and 400 / 1000 = 0.4 in the default MPa.
    EXPECT_DOUBLE_EQ(HeldValue(pressure, 0, 1, 400), 0.4);
    EXPECT_EQ(ShownText(pressure, 1, 1, 0.45678, ','), "0,4568");
    EXPECT_EQ(ShownText(pressure, 0, 1, 0.4, ','), "400");
    EXPECT_EQ(ResultText(pressure, 0, 1, 0.4, '.'), "400");
    // As a result, 0.4 MPa is padded to "0.40", while the kPa form shows no decimals.
    EXPECT_EQ(ResultText(pressure, 1, 1, 0.4, '.'), "0.40");
}

TEST_F(UnitManagerTest, SchemesGiveTheUnitOfAParameter) {
    // Scheme 2 names model item 4, which points at parameter 113, so category 3 and sub-unit 2
    // come back.
    TSchemeUnit s = um->LookupSchemeUnit(2, 113);
    EXPECT_TRUE(s.Found);
    EXPECT_EQ(s.UnitCategoryID, 3);
    EXPECT_EQ(s.SubUnitCategoryID, 2);
    s = um->LookupSchemeUnit(5, 113);  // the scheme lacks the item: found, no unit
    EXPECT_TRUE(s.Found);
    EXPECT_EQ(s.UnitCategoryID, 0);
    s = um->LookupSchemeUnit(2, 114);  // no model item for the parameter
    EXPECT_FALSE(s.Found);
    EXPECT_EQ(um->SchemeDetails().RecordCount(), 2);  // the filter is lifted again
}

TEST_F(UnitManagerTest, RangeChecks) {
    // A copy, so changing its bounds and Confine leaves the manager's option untouched.
    TSinglePop u = Unit(113, 0);
    u.InputMin = 0;
    u.InputMax = 10;
    struct Case {
        int confine;
        double v;
        bool valid;
    } cases[] = {
        {1, 0, true},       {1, 10, false},   {0, 0, false},  {0, 5, true},
        {2, 0, false},      {2, 10, true},    {3, 0, true},   {3, 10, true},
        {3, 10.004, false}, {3, 9.996, true}, {7, -99, true},
    };
    // As the cases show, Confine 1 admits [min, max), 0 refuses min, 2 admits (min, max], 3 admits
    // both ends and 7 admits anything; 10.004 fails at 3 though two decimals would read 10.00.
    for (const Case& c : cases) {
        u.Confine = c.confine;
        EXPECT_EQ(CheckRange(u, c.v, "kg", nullptr, '.').Valid, c.valid) << c.confine << " " << c.v;
    }
    u.Confine = 3;
    EXPECT_EQ(CheckRange(u, 2.345, "kg", nullptr, ',').Text, "2,35");
    // The value as entered counts; rounding that would leave the range leaves the text as typed.
    u.Confine = 2;
    EXPECT_TRUE(CheckRange(u, 0.001, "kg", nullptr, '.').Valid);
    // 0.001 lies in (0, 10], but at two decimals it would read the excluded 0.00, so no text is
    // offered.
    EXPECT_EQ(CheckRange(u, 0.001, "kg", nullptr, '.').Text, "");
    // The bounds are written at the unit's decimals, rounded into the range.
    u.Confine = 3;
    u.InputMin = -87.6863611668;
    u.InputMax = 10.0049;
    // -87.69 would fall below the minimum, so -87.68 is shown; 10.0049 shows as 10.
    EXPECT_EQ(CheckRange(u, 20, "kPa", nullptr, '.').Message, "[-87.68~10]kPa");
    u.InputMin = 0;
    u.InputMax = 10;

    QTemporaryDir langDir;
    zelt::test::WriteFile(langDir.filePath("English.xml"),
                          "<?xml version=\"1.0\"?><L><F/><M><MSG0017>Enter a value in </MSG0017>"
                          "<MSG0014>, please.</MSG0014></M><N/></L>");
    const TXMLLan lan(langDir.filePath("English.xml"));
    u.Confine = 1;
    const TRangeCheck refused = CheckRange(u, 10, "kg", &lan, '.');
    EXPECT_FALSE(refused.Valid);
    // MSG0017, the bracketed range with its unit, then MSG0014.
    EXPECT_EQ(refused.Message, "Enter a value in [0~10)kg, please.");
}

TEST_F(UnitManagerTest, PresetTextsAreDistinct) {
    EXPECT_EQ(DistinctPresetTexts(Unit(113, 0), '.'), (QStringList{"1", "2"}));
}

TEST_F(UnitManagerTest, ParameterRangesFollowTheDefaultUnit) {
    TSinglePara& pressure = *um->MutableParameter(111);  // default MPa at index 1
    // Bounds are given in the default MPa and written to every option: 0.1 and 0.9 MPa become 100
    // and 900 kPa.
    TUnitManager::SetParameterRange(pressure, true, true, 0.9, 0.1);
    EXPECT_DOUBLE_EQ(pressure.Options[1].InputMin, 0.1);
    EXPECT_DOUBLE_EQ(pressure.Options[1].InputMax, 0.9);
    EXPECT_DOUBLE_EQ(pressure.Options[0].InputMin, 100);
    EXPECT_DOUBLE_EQ(pressure.Options[0].InputMax, 900);
    TSinglePara& mass = *um->MutableParameter(113);  // default at index 0
    // Only the maximum is set: 50 kg becomes 50000 g and 0.05 t.
    TUnitManager::SetParameterRange(mass, false, true, 50, 0);
    EXPECT_DOUBLE_EQ(mass.Options[0].InputMax, 50);
    EXPECT_DOUBLE_EQ(mass.Options[1].InputMax, 50000);
    EXPECT_DOUBLE_EQ(mass.Options[2].InputMax, 0.05);
    EXPECT_DOUBLE_EQ(mass.Options[1].InputMin, 0);  // not asked for: unchanged
}

}  // namespace
