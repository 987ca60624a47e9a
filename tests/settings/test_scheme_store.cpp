// The unit scheme statements: adding, renaming and deleting schemes with names that carry
// quotes, all-or-nothing steps, the row to select and the units offered for an item.

#include "settings/CatalogueCopy.h"
#include "settings/core/UUnitSchemeStore.h"
#include "units/UUnitManager.h"

using namespace zelt;

namespace {

using SchemeStore = zelt::test::CatalogueCopy;

TEST_F(SchemeStore, ASchemeNamedWithQuotesIsAddedRenamedAndDeleted) {
    TUnitSchemeStore store(dm);
    EXPECT_EQ(store.FirstModelID(), 1);
    const QVector<TSchemeRow> before = store.StoredSchemes();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(before.first().SchemeID, 2);

    const QString name = R"(O'Brien's "mm")";
    const int id = store.AddScheme(name, "  memo with 'quotes'");
    ASSERT_GT(id, 2);
    EXPECT_EQ(store.StoredSchemes().last().SchemeID, id);
    EXPECT_EQ(store.Scheme(id)->SchemeName, name);
    EXPECT_EQ(store.Scheme(id)->Memol, "  memo with 'quotes'");  // blanks kept
    // One detail row for every item of every model, in the item's default unit.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM UnitSchemeDetail WHERE SchemeID=" + QString::number(id)),
              Count("SELECT COUNT(*) FROM ModelDetail"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM UnitSchemeDetail AS S, ModelDetail AS M WHERE "
                    "S.SchemeID=" +
                    QString::number(id) +
                    " AND S.ModelID=M.ModelID AND S.ItemID=M.ItemID AND "
                    "S.UnitCategoryID=M.DefUnitCategoryID AND "
                    "S.SubUnitCategoryID=M.DefSubUnitCategoryID"),
              Count("SELECT COUNT(*) FROM ModelDetail"));

    const QVector<TSchemeDetailRow> details = store.Details(id, 1);
    ASSERT_FALSE(details.isEmpty());
    EXPECT_EQ(details.first().ItemID, 1);
    ASSERT_TRUE(store.SetDetailUnit(id, 1, 1, 1));
    EXPECT_EQ(store.Details(id, 1).first().SubUnitCategoryID, 1);
    EXPECT_EQ(store.Details(id, 1).first().UnitCategoryID, details.first().UnitCategoryID);
    EXPECT_EQ(store.ParameterOfItem(1, 1), 100);

    ASSERT_TRUE(store.ModifyScheme(id, "Bob's", R"("memo")"));
    EXPECT_EQ(store.Scheme(id)->SchemeName, "Bob's");
    EXPECT_EQ(store.Scheme(id)->Memol, R"("memo")");

    ASSERT_TRUE(store.DeleteScheme(id));
    EXPECT_FALSE(store.Scheme(id));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM UnitSchemeDetail WHERE SchemeID=" + QString::number(id)),
              0);
    EXPECT_EQ(store.StoredSchemes().size(), before.size());

    // The built-in schemes are not the editor's to change.
    EXPECT_FALSE(store.ModifyScheme(1, "x", "y"));
    EXPECT_FALSE(store.DeleteScheme(0));
    EXPECT_FALSE(store.SetDetailUnit(1, 1, 1, 1));
}

TEST_F(SchemeStore, AStepThatFailsHalfWayIsUndoneWhole) {
    TUnitSchemeStore store(dm);
    // The next scheme's details would collide with a stray row: the whole step goes back.
    const int next = Count("SELECT seq FROM sqlite_sequence WHERE name='UnitSchemeMaster'") + 1;
    ASSERT_TRUE(dm.Execute("INSERT INTO UnitSchemeDetail VALUES (?, 1, 1, 5, 0)", {next}));
    const QString before = Dump();
    ASSERT_TRUE(dm.BeginTrans());  // the dialog's transaction
    EXPECT_EQ(store.AddScheme("half", "way"), 0);
    EXPECT_EQ(dm.TransactionLevel(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM UnitSchemeMaster WHERE SchemeName='half'"), 0);
    ASSERT_TRUE(dm.RollbackTrans());
    EXPECT_EQ(Dump(), before);
}

TEST(SchemeRows, TheDefaultSchemesRowOrTheRowAfterItsId) {
    const QVector<int> rows = {0, 1, 2, 5, 7};  // rows 1 to 5
    EXPECT_EQ(SchemeRowFor(rows, 0), 1);
    EXPECT_EQ(SchemeRowFor(rows, 1), 2);
    EXPECT_EQ(SchemeRowFor(rows, 5), 4);
    EXPECT_EQ(SchemeRowFor(rows, 3), 4);   // deleted: row id + 1
    EXPECT_EQ(SchemeRowFor(rows, 6), -1);  // no row 7: the selection stays
}

TEST_F(SchemeStore, AnItemIsOfferedTheUnitsItsParameterAllows) {
    const TUnitManager units(dm);
    // Required response time: seconds and milliseconds, not the category's minutes.
    EXPECT_EQ(UnitChoices(units, 100, 5), (QVector<int>{0, 1}));
    // Unknown parameter, or one of another category: every unit of the category.
    EXPECT_EQ(UnitChoices(units, 0, 5), (QVector<int>{0, 1, 2}));
    EXPECT_EQ(UnitChoices(units, 100, 4), (QVector<int>{0, 1, 2}));
}

}  // namespace
