// The condition fields without a window: keys they accept, their start values, and the units
// remembered in Unit.ini.

#include "app/UNumberFormat.h"
#include "catalogue/UDMComm.h"
#include "records/URecord.h"
#include "selection/UKeyFilter.h"
#include "selection/USelectionState.h"
#include "selection/UUnitMemory.h"
#include "support/ZeltTestSupport.h"
#include "units/UUnitManager.h"

#include <gtest/gtest.h>

using namespace zelt;

namespace {

// A record keeps the unit of every condition field: its list of unit buttons starts with the
// fields' buttons in the order the window binds them, so a field added to one list and not the
// other shows here.
TEST(ConditionFields, RecordKeepsTheUnitOfEachOne) {
    const QStringList& buttons = RecordUnitButtons();
    const auto& defs = ConditionFieldDefs();
    ASSERT_GE(buttons.size(), qsizetype(defs.size()));
    for (std::size_t i = 0; i < defs.size(); ++i)
        EXPECT_EQ(buttons[qsizetype(i)], QLatin1String(defs[i].Button)) << i;
}

TEST(KeyFilter, EachClassTakesItsKeys) {
    using K = TKeyClass;
    struct Case {
        K keys;
        const char* text;
        int selStart, selLength, caret;
        QChar key;
        QChar separator;
        bool accepted;
    } cases[] = {
        {K::Count, "12", 0, 0, 2, '3', '.', true},
        {K::Count, "12", 0, 0, 2, '.', '.', false},
        {K::Count, "12", 0, 0, 2, '-', '.', false},
        {K::Count, "12", 0, 0, 2, kBackspaceKey, '.', true},
        {K::Decimal, "", 0, 0, 0, '.', '.', true},  // a separator into an empty box
        {K::Decimal, "1.5", 0, 0, 3, '.', '.', false},
        {K::Decimal, "1", 0, 0, 1, ',', ',', true},
        {K::Decimal, "1", 0, 0, 1, '.', ',', false},  // not the locale's separator
        {K::Decimal, "1", 0, 0, 1, '-', '.', false},
        {K::Decimal, "1", 0, 0, 1, 'a', '.', false},
        {K::SignedDecimal, "", 0, 0, 0, '-', '.', true},
        {K::SignedDecimal, "80", 0, 0, 0, '-', '.', true},   // caret at the start
        {K::SignedDecimal, "80", 0, 0, 1, '-', '.', false},  // caret inside, nothing selected
        {K::SignedDecimal, "80", 0, 2, 2, '-', '.', true},   // all selected
        {K::SignedDecimal, "80", 0, 1, 1, '-', '.', false},  // part selected
        {K::SignedDecimal, "-", 0, 0, 1, '.', '.', false},   // right after a lone "-"
        {K::SignedDecimal, "", 0, 0, 0, '.', '.', false},
        {K::SignedDecimal, "-8", 0, 0, 2, '.', '.', true},
        {K::SignedDecimal, "-8.5", 0, 0, 4, '.', '.', false},
    };
    for (const Case& c : cases) {
        TKeyContext f{QString::fromLatin1(c.text), c.selStart, c.selLength, c.caret};
        EXPECT_EQ(FilterKey(c.keys, f, c.key, c.separator), c.accepted)
            << int(c.keys) << " '" << c.text << "' key " << QString(c.key).toStdString();
    }
}

class ConditionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dm.ConnectTo(test::BuiltCatalogue())) << dm.LastError.toStdString();
        um = std::make_unique<TUnitManager>(dm);
        SetLocaleDecimalSeparator(QLatin1Char('.'));
        conditions.BindAll(*um, 0, nullptr, QLatin1Char('.'));
    }
    void TearDown() override { SetLocaleDecimalSeparator(QChar()); }

    QVector<TRememberedField> Remembered() {
        QVector<TRememberedField> fields;
        for (const QString& name : conditions.RememberedButtons())
            fields.append({name, conditions.Find(name), QStringLiteral("unit")});
        return fields;
    }

    test::TTempProgramFolder folder;
    TDMComm dm;
    std::unique_ptr<TUnitManager> um;
    TConditions conditions;
};

TEST_F(ConditionsTest, EveryFieldIsBoundAndTakesItsStart) {
    for (const TConditionFieldDef& d : ConditionFieldDefs()) {
        const TFieldValue& v = conditions[QLatin1String(d.Button)];
        EXPECT_TRUE(v.Bound()) << d.Button;
        EXPECT_EQ(v.ParaId, d.ParaId) << d.Button;
        if (d.StartItem >= 0) {
            const QStringList presets = v.Presets(QLatin1Char('.'));
            ASSERT_GT(presets.size(), d.StartItem) << d.Button;
            EXPECT_EQ(v.Text, presets[d.StartItem]) << d.Button;
        }
    }
    EXPECT_EQ(conditions["Btngongjianxielouliang"].Text, "0.1");
    EXPECT_DOUBLE_EQ(conditions["Btngongjianxielouliang"].CurNum, 0.1);
    EXPECT_NE(FindConditionField(QStringLiteral("CbTubeLength")), nullptr);
    EXPECT_EQ(FindConditionField(QStringLiteral("CbAnZhuangZiShi")), nullptr);
}

TEST_F(ConditionsTest, UnitChoicesComeBackFromUnitIni) {
    const QVector<TRememberedField> fields = Remembered();
    ASSERT_FALSE(fields.isEmpty());
    // The workpiece mass shown in another unit, with another value.
    TFieldValue& mass = conditions["Btngongjianzhiliang"];
    ASSERT_GT(mass.Para->Options.size(), 1u);
    mass.NextUnit(QLatin1Char('.'));
    mass.CurNum = 2.5;
    const int item = mass.ItemIndex;
    const QString file = folder.File(QStringLiteral("Unit.ini"));
    ASSERT_TRUE(SaveUnitMemory(file, UnitMemorySection(true), fields));

    TConditions fresh;
    fresh.BindAll(*um, 0, nullptr, QLatin1Char('.'));
    QVector<TRememberedField> back;
    for (const TRememberedField& f : fields) back.append({f.Name, fresh.Find(f.Name), QString()});
    // The other mode's section is not there yet.
    EXPECT_FALSE(LoadUnitMemory(file, UnitMemorySection(false), back));
    EXPECT_NE(fresh["Btngongjianzhiliang"].ItemIndex, item);
    ASSERT_TRUE(LoadUnitMemory(file, UnitMemorySection(true), back));
    EXPECT_EQ(fresh["Btngongjianzhiliang"].ItemIndex, item);
    EXPECT_DOUBLE_EQ(fresh["Btngongjianzhiliang"].CurNum, 2.5);
    EXPECT_EQ(fresh["Btngongjianzhiliang"].Text, mass.ShownText(QLatin1Char('.')));

    // Written with "," as decimal point it reads the same; a unit index out of range is ignored.
    QByteArray text = test::ReadFile(file);
    text.replace("Btngongjianzhiliang.CurNum=2.5", "Btngongjianzhiliang.CurNum=2,5");
    text.replace("Btnyingdashijian.ItemIndex=", "Btnyingdashijian.ItemIndex=9");
    ASSERT_TRUE(test::WriteFile(file, text));
    TConditions third;
    third.BindAll(*um, 0, nullptr, QLatin1Char('.'));
    for (TRememberedField& f : back) f.Value = third.Find(f.Name);
    ASSERT_TRUE(LoadUnitMemory(file, UnitMemorySection(true), back));
    EXPECT_DOUBLE_EQ(third["Btngongjianzhiliang"].CurNum, 2.5);
    EXPECT_EQ(third["Btnyingdashijian"].ItemIndex, conditions["Btnyingdashijian"].ItemIndex);
}

TEST_F(ConditionsTest, AnUnreadableUnitIniLeavesTheStartValues) {
    const QString file = folder.File(QStringLiteral("Unit.ini"));
    QVector<TRememberedField> fields = Remembered();
    const double before = conditions["Btngongjianzhiliang"].CurNum;
    EXPECT_FALSE(LoadUnitMemory(file, UnitMemorySection(true), fields));  // missing
    QDir().mkpath(file);  // a folder where the file should be
    EXPECT_FALSE(LoadUnitMemory(file, UnitMemorySection(true), fields));
    EXPECT_FALSE(SaveUnitMemory(file, UnitMemorySection(true), fields));
    EXPECT_DOUBLE_EQ(conditions["Btngongjianzhiliang"].CurNum, before);
}

}  // namespace
