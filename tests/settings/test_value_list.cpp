// The preset values of the settings page: the checks before a row is stored, adding, editing
// and deleting rows of CommonValue.

#include "app/UNumberFormat.h"
#include "settings/CatalogueCopy.h"
#include "settings/core/UCommonValueList.h"

using namespace zelt;

namespace {

TEST(ValueChecks, RunInTheirOrderAndNameTheirMessage) {
    SetLocaleDecimalSeparator('.');
    struct Case {
        const char* SortNo;
        const char* Value;
        std::optional<bool> Taken;  // the duplicate search: nothing means it failed
        const char* Key;
        const char* Before;
        const char* After;
    };
    const Case cases[] = {
        {"", "5", false, "MSG0020", "", ""},
        {"3", " ", false, "MSG0020", "", ""},
        {"", "999", true, "MSG0020", "", ""},  // the first check wins
        {"0", "999", true, "MSG0021", "", "1-10000"},
        {"10001", "5", false, "MSG0021", "", "1-10000"},
        {"x", "5", false, "MSGConvertError", "x", ""},
        {"2.5", "5", false, "MSGConvertError", "2.5", ""},
        {"7", "abc", false, "MSGConvertError", "abc", ""},
        {"7", "-0.5", true, "MSG0017", "", "-0.1 - 60"},
        {"7", "60.01", true, "MSG0017", "", "-0.1 - 60"},
        {"7", "5", true, "MSG0019", "", ""},
        {"7", "5", std::nullopt, "MSG0019", "", ""},
        {"10000", "60", false, "", "", ""},
        {"1", "-0.1", false, "", "", ""},
        {" 7.0 ", "3", false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.SortNo) + " / " + c.Value);
        const TValueMessage m = CheckValueRow(c.SortNo, c.Value, -0.1, 60, "-0.1 - 60", true,
                                              [&](int) { return c.Taken; });
        EXPECT_EQ(m.Key, c.Key);
        EXPECT_EQ(m.Before, c.Before);
        EXPECT_EQ(m.After, c.After);
    }
    // Without the duplicate search a taken sort number passes.
    EXPECT_TRUE(CheckValueRow("7", "5", 0, 60, "", false, [](int) { return true; }).IsEmpty());
    SetLocaleDecimalSeparator(QChar());
}

class ValueList : public zelt::test::CatalogueCopy {
protected:
    void SetUp() override {
        CatalogueCopy::SetUp();
        SetLocaleDecimalSeparator(',');
    }
    void TearDown() override { SetLocaleDecimalSeparator(QChar()); }

    QStringList Rows(const TCommonValueList& list) {
        QStringList rows;
        for (int i = 0; i < list.RecordCount(); ++i)
            rows << list.Row(i).SortNo + "=" + list.Row(i).NumPopData;
        return rows;
    }
};

TEST_F(ValueList, AddingAppendsTheNextSortNumberWithTheLowerBound) {
    TCommonValueList list(dm);
    // Required vacuum in MPa: six values from -0,06 down to -0,085.
    ASSERT_TRUE(list.Open(101, 1, 1, -0.1, 0, "-0,1 - 0"));
    ASSERT_EQ(list.RecordCount(), 6);
    EXPECT_EQ(list.Row(1).NumPopData, "-0,065");
    EXPECT_TRUE(list.Append().Ok);
    EXPECT_EQ(list.State(), TCommonValueList::dsBrowse);
    EXPECT_EQ(Rows(list).last(), "7=-0,1");
    EXPECT_EQ(list.IndexOfRecord(list.LastPosted()), 6);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CommonValue WHERE ParaID=101 AND UnitCategoryID=1 AND "
                    "SubUnitCategoryID=1 AND SortNo=7 AND NumPopData=-0.1 AND LanId=1033"),
              1);

    // An empty list starts at 1.
    ASSERT_TRUE(dm.Execute("DELETE FROM CommonValue WHERE ParaID=100 AND SubUnitCategoryID=0"));
    ASSERT_TRUE(list.Open(100, 5, 0, 0, 60, "0 - 60"));
    EXPECT_EQ(list.RecordCount(), 0);
    EXPECT_TRUE(list.Append().Ok);
    EXPECT_EQ(Rows(list), QStringList{"1=0"});
}

TEST_F(ValueList, AFailedCheckLeavesTheRowOpenForCorrection) {
    TCommonValueList list(dm);
    ASSERT_TRUE(list.Open(101, 1, 0, -100, 0, "-100 - 0"));
    const QStringList before = Rows(list);

    // Another row's sort number: refused, the typed texts stay.
    ASSERT_TRUE(list.SetField(2, TCommonValueList::colSortNo, "4"));
    EXPECT_FALSE(list.SetField(3, TCommonValueList::colNumPopData, "1"));  // one row at a time
    TCommonValueList::TPostResult r = list.Post();
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message.Key, "MSG0019");
    EXPECT_EQ(list.State(), TCommonValueList::dsEdit);
    EXPECT_EQ(list.EditRow(), 2);
    EXPECT_EQ(list.Row(2).SortNo, "4");

    // Corrected: stored, and the list follows the sort numbers.
    ASSERT_TRUE(list.SetField(2, TCommonValueList::colSortNo, "9"));
    ASSERT_TRUE(list.SetField(2, TCommonValueList::colNumPopData, "-72,5"));
    ASSERT_TRUE(list.Post().Ok);
    EXPECT_EQ(Rows(list).last(), "9=-72,5");

    // Keeping the sort number runs no duplicate search; a value out of range is refused.
    ASSERT_TRUE(list.SetField(0, TCommonValueList::colNumPopData, "-100"));
    EXPECT_TRUE(list.Post().Ok);
    ASSERT_TRUE(list.SetField(0, TCommonValueList::colNumPopData, "1"));
    r = list.Post();
    EXPECT_EQ(r.Message.Key, "MSG0017");
    EXPECT_EQ(r.Message.After, "-100 - 0");
    list.Cancel();
    EXPECT_EQ(Rows(list).first(), "1=-100");

    // Adding after the sort number 10000 is refused and the new row stays open.
    ASSERT_TRUE(list.SetField(5, TCommonValueList::colSortNo, "10000"));
    ASSERT_TRUE(list.Post().Ok);
    r = list.Append();
    EXPECT_EQ(r.Message.Key, "MSG0021");
    EXPECT_EQ(list.State(), TCommonValueList::dsInsert);
    EXPECT_EQ(list.Row(list.EditRow()).SortNo, "10001");
    list.Cancel();
    EXPECT_EQ(list.RecordCount(), before.size());
}

TEST_F(ValueList, ProtectedRowsAndTheLastRowStay) {
    TCommonValueList list(dm);
    // Pad counts: RecNumber 104 to 109, all protected.
    ASSERT_TRUE(list.Open(105, 10, 0, 1, 100, "1 - 100"));
    ASSERT_EQ(list.RecordCount(), 6);
    EXPECT_EQ(list.Row(0).RecNumber, 104);
    EXPECT_EQ(list.Delete(0), TCommonValueList::TDeleteResult::Protected);
    EXPECT_EQ(list.Delete(5), TCommonValueList::TDeleteResult::Protected);
    ASSERT_TRUE(list.Append().Ok);
    EXPECT_EQ(list.Row(6).RecNumber, list.LastPosted());
    EXPECT_EQ(list.Delete(6), TCommonValueList::TDeleteResult::Deleted);
    EXPECT_EQ(list.RecordCount(), 6);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CommonValue WHERE ParaID=105"), 6);

    // A list of ordinary rows goes down to one row, never to none.
    ASSERT_TRUE(list.Open(100, 5, 1, 0, 60000, "0 - 60000"));
    const int n = list.RecordCount();
    ASSERT_GT(n, 1);
    for (int i = 1; i < n; ++i)
        ASSERT_EQ(list.Delete(0), TCommonValueList::TDeleteResult::Deleted) << i;
    EXPECT_EQ(list.Delete(0), TCommonValueList::TDeleteResult::LastRow);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CommonValue WHERE ParaID=100 AND SubUnitCategoryID=1"),
              1);
}

}  // namespace
