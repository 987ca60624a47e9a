// An installed copy's user works on a catalogue of their own, renewed from a newer installed one
// with the tables the settings dialog writes carried along.

#include "app/UUserFiles.h"
#include "catalogue/UDMComm.h"
#include "catalogue/UUserCatalogue.h"
#include "support/ZeltTestSupport.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace zelt;
using zelt::test::ReadFile;
using zelt::test::TTempProgramFolder;

namespace {

void MakeCatalogue(const QString& file, const char* version, const QByteArray& rows = {}) {
    zelt::test::WriteFile(file, "");
    QFile::remove(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    const QByteArray sql = ReadFile(zelt::test::SourceDir() + "data/catalogue/schema.sql") +
                           "INSERT INTO DBVersion VALUES ('" + version + "');" + rows;
    char* msg = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, &msg), SQLITE_OK) << msg;
    sqlite3_close(db);
}

int Count(const QString& file, const char* sql) {
    TDMComm db;
    if (!db.ConnectTo(file) || !db.OpenQuery(QLatin1String(sql))) return -1;
    return db.QComm.Fields(0).AsInteger();
}

TEST(UserCatalogue, VersionsCompareByTheirNumbers) {
    EXPECT_LT(CompareCatalogueVersions("1.2.9", "1.2.10"), 0);
    EXPECT_GT(CompareCatalogueVersions("2026.12", "2026.9"), 0);
    EXPECT_EQ(CompareCatalogueVersions("1.1", "1.1.0"), 0);
    EXPECT_LT(CompareCatalogueVersions("", "1.0"), 0);
}

TEST(UserCatalogue, AnInstalledCopysUserGetsACopyRenewedWithTheirOwnTablesKept) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath("share").toUtf8());
    TTempProgramFolder folder;
    const QString installed = folder.File("Data/ZELTDB.mdb");
    MakeCatalogue(installed, "1.0", "INSERT INTO UnitSchemeMaster VALUES (1,'Standard','');");
    folder.Write(QLatin1String(kInstalledMarker), "");

    // The first start copies the installed catalogue; the user's scheme goes into the copy.
    const QString own = CatalogueFile();
    EXPECT_TRUE(own.startsWith(home.path())) << own.toStdString();
    {
        TDMComm db;
        ASSERT_TRUE(db.ConnectDB());
        EXPECT_FALSE(db.ReadOnly());
        ASSERT_TRUE(db.Execute("INSERT INTO UnitSchemeMaster VALUES (7,'Mine','my units')"));
        ASSERT_TRUE(db.Execute("INSERT INTO UnitSchemeDetail VALUES (7,1,5,1,2)"));
    }
    EXPECT_EQ(Count(installed, "SELECT COUNT(*) FROM UnitSchemeMaster"), 1);  // as installed
    EXPECT_EQ(CatalogueFile(), own);  // kept while the installed one is not newer
    EXPECT_EQ(Count(own, "SELECT COUNT(*) FROM UnitSchemeMaster"), 2);

    // A newer catalogue is installed: the copy is made again from it, the scheme comes along.
    MakeCatalogue(installed, "1.1", "INSERT INTO SERIES (ID,SERIESID) VALUES (5,'ZNEW');");
    EXPECT_EQ(CatalogueFile(), own);
    EXPECT_EQ(ReadCatalogueVersion(own), "1.1");
    EXPECT_EQ(Count(own, "SELECT COUNT(*) FROM SERIES WHERE SERIESID='ZNEW'"), 1);
    EXPECT_EQ(Count(own, "SELECT COUNT(*) FROM UnitSchemeMaster WHERE SchemeName='Mine'"), 1);
    EXPECT_EQ(Count(own, "SELECT COUNT(*) FROM UnitSchemeDetail WHERE SchemeID=7"), 1);
    qunsetenv("XDG_DATA_HOME");
}

TEST(UserCatalogue, AWritableProgramFolderKeepsItsOwnCatalogue) {
    TTempProgramFolder folder;
    EXPECT_EQ(CatalogueFile(), folder.File("Data/ZELTDB.mdb"));
}

}  // namespace
