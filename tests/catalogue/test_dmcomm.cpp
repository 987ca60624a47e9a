/*
 * Tests for TDMComm, the catalogue connection. Each fixture test writes a small catalogue into a
 * temporary program folder with MakeCatalogue and then opens it with ConnectDB. The tests cover
 * connecting, reading through the QComm cursor, in-memory data packets, nested transactions, bound
 * values and kept statements. OpenQuery leaves its rows in dm.QComm, which stays open until it is
 * closed or the next query replaces it, so Count closes it after reading. Writes go only through
 * Execute, and several tests check that every query path refuses a writing statement. The damage
 * test reads a copy of the real catalogue both through TDMComm and directly through sqlite3.
 */
#include "catalogue/UDMComm.h"
#include "catalogue/USql.h"
#include "support/FixtureCatalogue.h"
#include "support/ZeltTestSupport.h"

#include <QFile>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cmath>

#include <gtest/gtest.h>

using namespace zelt;
using zelt::test::ReadFile;
using zelt::test::TTempProgramFolder;

namespace {

// A small catalogue: the real schema and a handful of rows.
class DMCommTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("Data/.keep", "");
        // The rows give three pads with PAD_S 78.5, 314.2 and 706.9. Pad 30 has the lower-case
        // series code 'zpf' and ASIA=0, which the case and filter tests depend on.
        // UnitSchemeDetail gets three rows for the data packet filters, and UnitSchemeMaster
        // starts empty.
        const QString error = zelt::test::MakeCatalogue(folder.File("Data/ZELTDB.mdb"), R"(
            INSERT INTO DBVersion VALUES ('2026.12');
            INSERT INTO SERIES (ID,SERIESID,SERIES_NAME,ASIA,EUROPE) VALUES (1,'ZPF','Flat pad',1,0);
            INSERT INTO M_PT (ID,SERIESID,M_NAME,PAD_S,BUFFER,ASIA) VALUES
              (10,'ZPF','ZPF-10',78.5,0,1), (20,'ZPF','ZPF-20',314.2,1,1), (30,'zpf','ZPF-30',706.9,0,0);
            INSERT INTO UnitSchemeDetail VALUES (3,1,5,1,2),(3,1,6,1,0),(4,1,5,1,1);
        )");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // catalogue that was never made.
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // Returns -1 when OpenQuery refuses the statement, a value no COUNT(*) can give, so a refused
    // statement fails the comparison instead of reading as zero. It reads field 0 of the current
    // row and then closes QComm, so the next query starts from a closed cursor.
    int Count(const QString& sql) {
        if (!dm.OpenQuery(sql)) return -1;
        const int n = dm.QComm.Fields(0).AsInteger();
        dm.QComm.Close();
        return n;
    }

    // Members are destroyed in reverse order of declaration, so dm is destroyed before the folder
    // that holds its catalogue.
    TTempProgramFolder folder;
    TDMComm dm;
};

TEST_F(DMCommTest, ConnectsOnlyToACatalogueAndNeverCreatesOne) {
    // ConnectDB needs no path: it finds Data/ZELTDB.mdb under the program folder, as the
    // connection string "Data Source=<full path>" shows.
    EXPECT_TRUE(dm.ConnectDB());
    EXPECT_TRUE(dm.Connected());
    EXPECT_EQ(dm.ConnectionString(), "Data Source=" + folder.File("Data/ZELTDB.mdb"));

    TDMComm other;
    // A missing file is refused without being created. A text file is refused and left byte for
    // byte as it was. An empty file is refused too.
    EXPECT_FALSE(other.ConnectTo(folder.File("Data/none.mdb")));
    EXPECT_FALSE(QFile::exists(folder.File("Data/none.mdb")));
    folder.Write("Data/text.mdb", "this is not a database");
    EXPECT_FALSE(other.ConnectTo(folder.File("Data/text.mdb")));
    EXPECT_EQ(ReadFile(folder.File("Data/text.mdb")), "this is not a database");
    folder.Write("Data/empty.mdb", "");
    EXPECT_FALSE(other.ConnectTo(folder.File("Data/empty.mdb")));
    // After every refused ConnectTo the object stays disconnected, and OpenQuery on it fails
    // instead of running.
    EXPECT_FALSE(other.Connected());
    EXPECT_FALSE(other.OpenQuery("SELECT * FROM M_PT"));
}

// A catalogue with flipped bytes still opens and answers, with rows missing: it is checked
// when it is opened and refused as damaged, and the check's finding is kept.
TEST(DMCommDamage, ADamagedCatalogueIsRefusedNotHalfUsed) {
    TTempProgramFolder folder;
    // Works on a copy of the real catalogue. The pads are counted before the damage, so all is the
    // full row count.
    ASSERT_TRUE(folder.CopyCatalogue());
    const QString file = folder.File("Data/ZELTDB.mdb");
    TDMComm dm;
    ASSERT_TRUE(dm.ConnectTo(file));
    TDataPacket pads;
    ASSERT_TRUE(dm.FetchDataPacket("SELECT * FROM M_PT", pads));
    const int all = pads.RecordCount();
    dm.Close();

    // DropRowsOfTable returns an empty string on success; on failure its text is printed by the
    // assertion.
    const QString error = zelt::test::DropRowsOfTable(file, "M_PT", 5);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // What the engine makes of it without the check: five pads fewer, and no error.
    sqlite3* raw = nullptr;
    // Opening the file read-only with sqlite3 bypasses TDMComm's check. The loop ends with
    // SQLITE_DONE, so the engine reports a normal end while read comes out five short of all.
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    int read = 0;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, "SELECT * FROM M_PT", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) ++read;
    EXPECT_EQ(sqlite3_errcode(raw), SQLITE_DONE);
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    EXPECT_EQ(read, all - 5);

    // The same object that connected before the damage now refuses the file. LastError holds
    // kDamagedCatalogue, and the regular expression requires the report to be one line, with no
    // newline or asterisk, ending in "page" and a number.
    EXPECT_FALSE(dm.ConnectTo(file));
    EXPECT_FALSE(dm.Connected());
    EXPECT_EQ(dm.LastError, kDamagedCatalogue);
    // The check's finding on one line ("Fragmentation of 185 bytes reported as 0 on page 43").
    EXPECT_TRUE(dm.DamageReport().contains(QRegularExpression("^[^\\n*]+ page \\d+$")))
        << dm.DamageReport().toStdString();
    // A refused connection leaves nothing open, so queries still fail afterwards.
    EXPECT_FALSE(dm.OpenQuery("SELECT ID FROM M_PT"));
}

TEST_F(DMCommTest, ConnectDBFindsTheFileWithoutRegardToCase) {
    // Both the folder and the file name change case, and ConnectDB still finds the catalogue.
    QFile::rename(folder.File("Data"), folder.File("data"));
    QFile::rename(folder.File("data/ZELTDB.mdb"), folder.File("data/zeltdb.MDB"));
    EXPECT_TRUE(dm.ConnectDB());
}

TEST_F(DMCommTest, OpenQueryWalksByFieldNameAndClosesAfterAFailure) {
    ASSERT_TRUE(dm.ConnectDB());
    ASSERT_TRUE(dm.OpenQuery("SELECT * FROM M_PT ORDER BY PAD_S"));
    QStringList names;
    // FieldByName ignores case ("m_name" finds M_NAME), and ORDER BY PAD_S gives 78.5, 314.2,
    // 706.9 in that order.
    for (dm.QComm.First(); !dm.QComm.Eof(); dm.QComm.Next())
        names << dm.QComm.FieldByName("m_name").AsString() + "=" +
                     dm.QComm.FieldByName("PAD_S").AsString();
    EXPECT_EQ(names, (QStringList{"ZPF-10=78.5", "ZPF-20=314.2", "ZPF-30=706.9"}));

    // After a failed query QComm is inactive and empty, so the rows of the previous query cannot
    // be read by mistake.
    EXPECT_FALSE(dm.OpenQuery("SELECT NoSuchColumn FROM M_PT"));
    EXPECT_FALSE(dm.QComm.Active());
    EXPECT_TRUE(dm.QComm.IsEmpty());
    EXPECT_FALSE(dm.OpenQuery("SELEC nonsense"));
    EXPECT_TRUE(dm.OpenQuery("SELECT ID FROM M_PT WHERE ID=20"));
    EXPECT_EQ(dm.QComm.FieldByName("ID").AsInteger(), 20);
    // A field that does not exist reads as null rather than failing.
    EXPECT_TRUE(dm.QComm.FieldByName("Nope").IsNull());
    // The missing field is null and reads as 0 through AsInteger.
    EXPECT_EQ(dm.QComm.FieldByName("Nope").AsInteger(), 0);
}

TEST_F(DMCommTest, TextKeysCompareWithoutRegardToCase) {
    ASSERT_TRUE(dm.ConnectDB());
    // 'zPf' matches all three pads, including pad 30 stored as 'zpf'. The join of SERIES 'ZPF' to
    // M_PT also finds all three.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM M_PT WHERE SERIESID ='zPf'"), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM SERIES AS S,M_PT AS P WHERE S.SERIESID = P.SERIESID"), 3);
    // Only ASIA=0 on pad 30 brings this count to 2; the case of the series code plays no part
    // here.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM M_PT WHERE SERIESID ='ZPF' AND ASIA<>0"), 2);
}

TEST_F(DMCommTest, GetPadArea) {
    ASSERT_TRUE(dm.ConnectDB());
    // GetPadArea looks up PAD_S by a pad ID key and closes QComm afterwards, whether the key is
    // found or not. An unknown or empty key gives 0.0 rather than an error.
    EXPECT_DOUBLE_EQ(dm.GetPadArea("20"), 314.2);
    EXPECT_FALSE(dm.QComm.Active());
    EXPECT_EQ(dm.GetPadArea("999"), 0.0);
    EXPECT_FALSE(dm.QComm.Active());
    EXPECT_EQ(dm.GetPadArea(""), 0.0);
}

TEST_F(DMCommTest, DataPacketsAreFilteredAndWalkedInMemory) {
    ASSERT_TRUE(dm.ConnectDB());
    TDataPacket details;
    // FetchDataPacket copies the rows into the packet, and SetFilter then selects among them in
    // memory, without another query.
    ASSERT_TRUE(dm.FetchDataPacket("Select * from UnitSchemeDetail", details));
    EXPECT_EQ(details.RecordCount(), 3);
    // This filter leaves only the row whose SubUnitCategoryID is 2. The next filter, with or, not
    // and parentheses, keeps the other two rows.
    ASSERT_TRUE(details.SetFilter("SchemeID= 3 and ItemID= 5 and ModelID=1"));
    ASSERT_EQ(details.RecordCount(), 1);
    EXPECT_EQ(details.FieldByName("SubUnitCategoryID").AsInteger(), 2);
    ASSERT_TRUE(details.SetFilter("(SchemeID=4 or ItemID<>5) and not UnitCategoryID>1"));
    EXPECT_EQ(details.RecordCount(), 2);
    // A malformed filter returns false and drops any filter, so all three rows show. A filter on
    // an unknown field is refused as well.
    EXPECT_FALSE(details.SetFilter("SchemeID= and"));
    EXPECT_EQ(details.RecordCount(), 3);  // a malformed filter shows every row
    EXPECT_FALSE(details.SetFilter("NoField=1"));

    // A failed fetch clears the packet; a failed XML fetch leaves it alone.
    EXPECT_FALSE(dm.FetchDataPacket("Select * from NoTable", details));
    EXPECT_FALSE(details.Active());
    EXPECT_EQ(details.RecordCount(), 0);
    TDataPacket xml;
    // FetchXml gives no result, so only RecordCount shows what it did. On failure it keeps the
    // three rows from before.
    dm.FetchXml("Select * from UnitSchemeDetail", xml);
    EXPECT_EQ(xml.RecordCount(), 3);
    dm.FetchXml("Select * from NoTable", xml);
    EXPECT_EQ(xml.RecordCount(), 3);
}

TEST_F(DMCommTest, TransactionsNestAndSurviveReopening) {
    ASSERT_TRUE(dm.ConnectDB());
    // BeginTrans nests. The inner rollback at level 2 undoes only 'undone'. A fresh inner level
    // then commits 'inner' into the outer level, and the outer commit writes both 'kept' and
    // 'inner'.
    ASSERT_TRUE(dm.BeginTrans());
    ASSERT_TRUE(dm.Execute("INSERT INTO UnitSchemeMaster (SchemeName,Memol) VALUES ('kept','')"));
    ASSERT_TRUE(dm.BeginTrans());
    EXPECT_EQ(dm.TransactionLevel(), 2);
    ASSERT_TRUE(dm.Execute("INSERT INTO UnitSchemeMaster (SchemeName,Memol) VALUES ('undone','')"));
    ASSERT_TRUE(dm.RollbackTrans());
    ASSERT_TRUE(dm.BeginTrans());
    ASSERT_TRUE(dm.Execute("INSERT INTO UnitSchemeMaster (SchemeName,Memol) VALUES ('inner','')"));
    ASSERT_TRUE(dm.CommitTrans());
    ASSERT_TRUE(dm.CommitTrans());
    // At level 0 CommitTrans fails rather than doing nothing.
    EXPECT_FALSE(dm.CommitTrans());  // nothing left to commit
    dm.Close();
    ASSERT_TRUE(dm.ConnectDB());
    ASSERT_TRUE(dm.OpenQuery("SELECT SchemeName FROM UnitSchemeMaster ORDER BY SchemeID"));
    QStringList names;
    for (; !dm.QComm.Eof(); dm.QComm.Next()) names << dm.QComm.FieldByName("SchemeName").AsString();
    // Reading after Close and reconnecting shows what reached the file: 'kept' and 'inner' in
    // SchemeID order.
    EXPECT_EQ(names, (QStringList{"kept", "inner"}));

    // Closing in the middle of a transaction loses it, never half of it.
    ASSERT_TRUE(dm.BeginTrans());
    ASSERT_TRUE(dm.Execute("DELETE FROM UnitSchemeMaster"));
    // Close runs at level 1, so the DELETE is discarded. After reconnecting both rows remain and
    // the level is back at 0.
    dm.Close();
    ASSERT_TRUE(dm.ConnectDB());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM UnitSchemeMaster"), 2);
    EXPECT_EQ(dm.TransactionLevel(), 0);
}

// Keys and series codes reach statements from record files that anyone can edit.
TEST_F(DMCommTest, OutsideValuesCannotChangeWhatAStatementDoes) {
    ASSERT_TRUE(dm.ConnectDB());
    const QStringList keys = {
        "1 OR 1=1", "10 OR 1=1", "10; DROP TABLE M_PT", "'; DROP TABLE M_PT;--", "10)", "0x0A",
        "1e1",      ""};
    for (const QString& key : keys) {
        // SqlInt turns every key that is not a plain integer into NULL, including number-like
        // forms and the empty key. ID=NULL then matches no row.
        EXPECT_EQ(SqlInt(key), "NULL") << qPrintable(key);
        EXPECT_EQ(dm.GetPadArea(key), 0.0) << qPrintable(key);
        // The statement built with NULL is still valid, so OpenQuery succeeds and finds nothing.
        ASSERT_TRUE(dm.OpenQuery("SELECT M_Name FROM M_PT WHERE ID=" + SqlInt(key)));
        EXPECT_TRUE(dm.QComm.IsEmpty()) << qPrintable(key);
    }
    // Spaces around an integer are trimmed, so " 20 " gives 20 and GetPadArea still finds pad 20.
    EXPECT_EQ(SqlInt(" 20 "), "20");
    EXPECT_DOUBLE_EQ(dm.GetPadArea(" 20 "), 314.2);

    const QStringList series = {"'; DROP TABLE M_PT;--", "ZPF' OR '1'='1",
                                "x' UNION SELECT 1,2,3 --"};
    for (const QString& s : series) {
        // SqlStr keeps each value inside its quoted literal, so none of these series texts matches
        // a row or adds a clause.
        ASSERT_TRUE(dm.OpenQuery("SELECT ID,M_NAME,PAD_S FROM M_PT WHERE SERIESID ='" + SqlStr(s) +
                                 "' ORDER BY PAD_S ASC"))
            << qPrintable(s);
        EXPECT_TRUE(dm.QComm.IsEmpty()) << qPrintable(s);
    }
    // A name with an apostrophe still gives a statement that runs.
    ASSERT_TRUE(dm.OpenQuery("SELECT ID FROM M_PT WHERE SERIESID ='" + SqlStr("O'Brien") + "'"));

    // A size worked out from empty fields is no number: the statement runs and finds nothing.
    for (double v : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        ASSERT_TRUE(dm.OpenQuery("SELECT ID FROM M_PT WHERE PAD_S>=" + SqlNumber(v)));
        EXPECT_TRUE(dm.QComm.IsEmpty());
    }

    // A second statement is refused, not run.
    EXPECT_FALSE(dm.OpenQuery("SELECT 1; DROP TABLE M_PT"));
    EXPECT_FALSE(dm.Execute("DELETE FROM UnitSchemeMaster; DROP TABLE M_PT"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM M_PT"), 3);
}

// Only Execute writes: every query operation refuses a statement that would change the
// catalogue, whatever its spelling, and the settings dialog's writes still go through.
TEST_F(DMCommTest, QueriesOnlyRead) {
    ASSERT_TRUE(dm.ConnectDB());
    for (const char* sql :
         {"DELETE FROM M_PT", "delete from M_PT where 1", "UPDATE M_PT SET PAD_S = 0",
          "INSERT INTO M_PT (ID,SERIESID,M_NAME,PAD_S) VALUES (99,'X','X',1)", "DROP TABLE M_PT",
          "CREATE TABLE Evil (x)", "WITH d AS (SELECT 1) DELETE FROM M_PT",
          "PRAGMA user_version = 7", "ATTACH DATABASE ':memory:' AS other", "VACUUM"}) {
        EXPECT_FALSE(dm.OpenQuery(QString::fromLatin1(sql))) << sql;
        EXPECT_FALSE(dm.OpenEJ(QString::fromLatin1(sql))) << sql;
        TDataPacket packet;
        EXPECT_FALSE(dm.FetchDataPacket(QString::fromLatin1(sql), packet)) << sql;
        // FetchXml gives no result, so LastError is checked after it instead.
        dm.FetchXml(QString::fromLatin1(sql), packet);
        EXPECT_FALSE(dm.LastError.isEmpty()) << sql;
    }
    // The catalogue is unchanged, plain reads still work, and Execute still writes inside a
    // transaction that is then rolled back.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM M_PT"), 3);
    EXPECT_TRUE(dm.OpenQuery("SELECT COUNT(*) FROM M_PT"));
    ASSERT_TRUE(dm.BeginTrans());
    EXPECT_TRUE(dm.Execute("INSERT INTO UnitSchemeMaster (SchemeName,Memol) VALUES ('mine','')"));
    EXPECT_TRUE(dm.RollbackTrans());
}

// Typed names and memos reach the catalogue only as bound values.
TEST_F(DMCommTest, BoundValuesAreStoredAsTheyStand) {
    ASSERT_TRUE(dm.ConnectDB());
    const QString name = R"(O'Brien's "mm"; DROP TABLE M_PT;--)";
    // Execute binds the list to the ? marks in order. The name's quotes and semicolons are stored
    // as they stand.
    ASSERT_TRUE(dm.Execute("INSERT INTO UnitSchemeMaster (SchemeName,Memol) VALUES (?,?)",
                           {name, QString()}));
    // LastInsertId gives the SchemeID of the row just inserted, and the read-back below selects by
    // it.
    const qint64 id = dm.LastInsertId();
    ASSERT_TRUE(
        dm.Execute("INSERT INTO CommonValue (ParaID,UnitCategoryID,SubUnitCategoryID,"
                   "LanId,SortNo,NumPopData,ParaDisName) VALUES (?,?,?,?,?,?,?)",
                   {100, 5, qint64(0), 1033, 7, 0.25, QVariant()}));
    ASSERT_TRUE(dm.OpenQuery("SELECT SchemeName, Memol FROM UnitSchemeMaster WHERE SchemeID=" +
                             QString::number(id)));
    EXPECT_EQ(dm.QComm.FieldByName("SchemeName").AsString(), name);
    EXPECT_FALSE(dm.QComm.FieldByName("Memol").IsNull());  // an empty text, not null
    ASSERT_TRUE(dm.OpenQuery("SELECT SortNo, NumPopData, ParaDisName FROM CommonValue"));
    // SortNo was bound as the int 7 and reads back as a qint64.
    EXPECT_EQ(dm.QComm.FieldByName("SortNo").Value(), QVariant(qint64(7)));
    EXPECT_DOUBLE_EQ(dm.QComm.FieldByName("NumPopData").AsFloat(), 0.25);
    EXPECT_TRUE(dm.QComm.FieldByName("ParaDisName").IsNull());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM M_PT"), 3);

    // Too few or too many values: refused, nothing run.
    EXPECT_FALSE(dm.Execute("DELETE FROM UnitSchemeMaster WHERE SchemeID=?", {}));
    EXPECT_FALSE(dm.Execute("DELETE FROM UnitSchemeMaster WHERE SchemeID=?", {id, id}));
    EXPECT_FALSE(dm.LastError.isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM UnitSchemeMaster"), 1);
    EXPECT_TRUE(dm.Execute("DELETE FROM UnitSchemeMaster WHERE SchemeName=?", {name}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM UnitSchemeMaster"), 0);
}

}  // namespace

// A kept statement is prepared once and reused; it only reads, holds nothing open between uses
// (the settings dialog writes and commits in between) and is prepared afresh after reopening.
TEST_F(DMCommTest, KeptStatementsReadAgainAndAgainAndHoldNothingOpen) {
    ASSERT_TRUE(dm.ConnectDB());
    auto pad = [this](qint64 id) {
        const TKeptStatement use = dm.Kept("SELECT M_NAME FROM M_PT WHERE ID=?");
        if (!use) return QStringLiteral("<none>");
        sqlite3_bind_int64(use.Statement(), 1, id);
        if (sqlite3_step(use.Statement()) != SQLITE_ROW) return QString();
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(use.Statement(), 0)));
    };
    // The pointer of the first statement is kept, so the comparison below can show that later
    // calls return the same prepared statement.
    sqlite3_stmt* first = dm.Kept("SELECT M_NAME FROM M_PT WHERE ID=?").Statement();
    EXPECT_EQ(pad(10), "ZPF-10");
    EXPECT_EQ(pad(20), "ZPF-20");
    EXPECT_EQ(pad(99), "");
    EXPECT_EQ(dm.Kept("SELECT M_NAME FROM M_PT WHERE ID=?").Statement(), first);

    ASSERT_TRUE(dm.BeginTrans());
    ASSERT_TRUE(dm.Execute("UPDATE M_PT SET M_NAME='ZPF-10 new' WHERE ID=10"));
    ASSERT_TRUE(dm.CommitTrans());
    // An update committed between two uses is seen by the next use.
    EXPECT_EQ(pad(10), "ZPF-10 new");

    for (const char* sql : {"DELETE FROM M_PT WHERE ID=?", "SELECT 1; DROP TABLE M_PT",
                            "SELECT NoSuchColumn FROM M_PT WHERE ID=?"})
        EXPECT_FALSE(dm.Kept(sql)) << sql;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM M_PT"), 3);

    dm.Close();
    // After Close, Kept gives nothing. After reconnecting it prepares the statement afresh and
    // reads again.
    EXPECT_EQ(pad(10), "<none>");
    ASSERT_TRUE(dm.ConnectDB());
    EXPECT_EQ(pad(20), "ZPF-20");
}
