// The sales-area mapping, the dialog's transaction and what the settings flow writes to
// System.ini.

#include "app/UCommon.h"
#include "app/UIniFile.h"
#include "settings/CatalogueCopy.h"
#include "settings/core/USettingRules.h"
#include "settings/core/UUnitSchemeStore.h"

#include <QDateTime>
#include <QFileInfo>

using namespace zelt;

namespace {

// Both directions of the mapping are checked for lists of one to four entries, and each round trip
// must give back the entry. For example, a three-entry list maps position 2 to region 3, and
// region 3 maps back to position 2.
TEST(SettingRules, AreaEntriesMapToRegionsAndBack) {
    struct Case {
        int Count;
        std::vector<int> Regions;  // region of each entry position
    };
    const Case cases[] = {{1, {1}}, {3, {0, 1, 3}}, {4, {0, 1, 2, 3}}, {2, {0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Count);
        for (int pos = 0; pos < c.Count; ++pos) {
            EXPECT_EQ(AreaRegionForEntry(c.Count, pos), c.Regions[pos]);
            // What is stored for the entry brings the same entry back after a restart.
            EXPECT_EQ(AreaEntryForRegion(c.Count, AreaRegionForEntry(c.Count, pos)), pos);
        }
    }
    // Region 2 is not in the three-entry mapping {0, 1, 3}, region 0 is not in the one-entry
    // mapping {1}, and region 7 is in none, so each lookup gives -1.
    EXPECT_EQ(AreaEntryForRegion(3, 2), -1);  // a three-entry list offers no South America
    EXPECT_EQ(AreaEntryForRegion(1, 0), -1);
    EXPECT_EQ(AreaEntryForRegion(4, 7), -1);
}

// The cases sit on both edges of each protected span: 104 and 109 are in, 103 and 110 are out, and
// likewise 652 and 657 against 651 and 658.
TEST(SettingRules, ProtectedRowsAreThePadCountsAndSafetyFactors) {
    for (qint64 r : {104, 105, 109, 652, 657}) EXPECT_TRUE(IsProtectedValueRow(r)) << r;
    for (qint64 r : {0, 103, 110, 651, 658}) EXPECT_FALSE(IsProtectedValueRow(r)) << r;
}

using DialogTransaction = zelt::test::CatalogueCopy;

TEST_F(DialogTransaction, EveryEndButASavedAnswerLeavesTheCatalogueAsItWas) {
    const QString before = Dump();
    // Each way of ending the dialog below runs this same mixture: a store insert, a store delete,
    // a raw delete and a nested transaction left open.
    auto change = [this] {
        TUnitSchemeStore store(dm);
        ASSERT_GT(store.AddScheme("new", "memo"), 1);
        ASSERT_TRUE(store.DeleteScheme(2));
        ASSERT_TRUE(dm.Execute("DELETE FROM CommonValue WHERE RecNumber=?", {1}));
        // A nested step left open is part of the dialog's transaction.
        ASSERT_TRUE(dm.BeginTrans());
        ASSERT_TRUE(dm.Execute("UPDATE CommonValue SET NumPopData=? WHERE RecNumber=?", {9, 2}));
    };
    {
        TDialogTransaction t(dm);
        ASSERT_TRUE(t.Open());
        change();
        EXPECT_NE(Dump(), before);
        // After an explicit rollback, Open reports false because the dialog's transaction has
        // ended.
        EXPECT_TRUE(t.Rollback());
        EXPECT_FALSE(t.Open());
    }
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(dm.TransactionLevel(), 0);
    {
        TDialogTransaction t(dm);  // no answer at all: undone when it goes
        change();
    }
    EXPECT_EQ(Dump(), before);
    {
        TDialogTransaction t(dm);
        change();
        EXPECT_TRUE(t.Commit());
    }
    // The level is back to 0 even though the change left two transactions open.
    EXPECT_EQ(dm.TransactionLevel(), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM UnitSchemeMaster WHERE SchemeName='new'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CommonValue WHERE RecNumber=1"), 0);
    // The step left open was given up, not committed.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CommonValue WHERE RecNumber=2 AND NumPopData=9"), 0);
}

TEST(SettingRules, SystemIniIsWrittenWholeAndGetsItsStartUpTimeBack) {
    zelt::test::TTempProgramFolder folder;
    // A comment line, a key the writer does not set (Foreign) and a second section are all
    // expected to come through unchanged.
    ASSERT_TRUE(folder.Write("System.ini",
                             "; kept\n[System]\nDefaultLanguage=English\nAreaProduct=0\n"
                             "Foreign=x\n\n[HTTPURL]\nUrl=http://h/\n"));
    const QString stamp = "2021-03-04 05:06";
    // An older time is set first, so the modification-time check below passes only if the write
    // applies the given stamp.
    ASSERT_TRUE(SetFileStamp(folder.File("System.ini"), "2020-01-01 00:00"));

    TSystemSettingsWrite keys;
    keys.AreaProduct = 3;
    keys.UnitFreedom = false;
    keys.DefaultSchemeID = 2;
    ASSERT_TRUE(WriteSystemSettings(keys, stamp));
    // Existing keys are changed in place, and missing keys are appended at the end of [System],
    // before its blank line. A false UnitFreedom is written as 0.
    EXPECT_EQ(QString::fromUtf8(zelt::test::ReadFile(folder.File("System.ini"))),
              "; kept\n[System]\nDefaultLanguage=English\nAreaProduct=3\nForeign=x\n"
              "UnitFreedom=0\nDefaultSchemeID=2\n\n[HTTPURL]\nUrl=http://h/\n");
    EXPECT_EQ(QFileInfo(folder.File("System.ini")).lastModified().toString("yyyy-MM-dd hh:mm"),
              stamp);

    // With only the language set, AreaProduct must still read 3, so fields left unset are not
    // written. An empty stamp is passed this time.
    keys = {};
    keys.DefaultLanguage = "Japanese";
    ASSERT_TRUE(WriteSystemSettings(keys, QString()));
    TMemIniFile ini(folder.File("System.ini"));
    EXPECT_EQ(ini.ReadString("System", "DefaultLanguage", ""), "Japanese");
    EXPECT_EQ(ini.ReadInteger("System", "AreaProduct", -1), 3);
}

}  // namespace
