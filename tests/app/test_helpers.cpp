#include "app/UCommon.h"
#include "support/ZeltTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

using namespace zelt;
using zelt::test::TTempProgramFolder;

namespace {

TEST(Helpers, GetListItem) {
    struct Case {
        const char* list;
        const char* sep;
        int index;
        const char* expected;
    } cases[] = {
        {"Yes;No;OK;Cancel", ";", 3, "OK"},
        {"Yes;No;OK;Cancel", ";", 4, "Cancel"},
        {"Yes;No;OK;Cancel", ";", 5, ""},
        {"Yes;No;OK;Cancel", ";", 0, ""},
        {"Yes;No;OK;Cancel", ";", -1, ""},
        {"  first;second  ", ";", 2, "second"},
        {"  first;second  ", ";", 1, "first"},
        {"a;;c", ";", 2, ""},
        {"a;;c", ";", 3, "c"},
        {"a;b;", ";", 3, ""},
        {"", ";", 1, ""},
        {"a::b", "::", 2, "b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetListItem(c.list, c.sep, c.index), c.expected) << c.list << " #" << c.index;
}

TEST(Helpers, RegionColumnName) {
    const char* names[] = {"ASIA", "EUROPE", "SOUTHAMERICA", "NORTHAMERICA"};
    for (int r = 0; r < 4; ++r) {
        QString name = "before";
        RegionColumnName(r, name);
        EXPECT_EQ(name, names[r]);
    }
    for (int r : {4, -1}) {
        QString name = "EUROPE";
        RegionColumnName(r, name);
        EXPECT_EQ(name, "EUROPE");
    }
}

TEST(Helpers, FileVersionForms) {
    EXPECT_EQ(FormatFileVersion({3, 5, 6, 0}, 3), "3.5.06");
    EXPECT_EQ(FormatFileVersion({3, 5, 12, 0}, 3), "3.5.012");
    EXPECT_EQ(FormatFileVersion({3, 5, 6, 0}, 2), "3.5");
}

TEST(Helpers, FileVersionTextReadsTheVersionOurProgramsCarry) {
    const QString program = QString::fromUtf8(ZELT_TEST_EXECUTABLE);
    EXPECT_EQ(FileVersionText(program, 3), FormatFileVersion(CompiledVersion(), 3));
    EXPECT_EQ(FileVersionText(program, 2), FormatFileVersion(CompiledVersion(), 2));
    TTempProgramFolder folder;
    folder.Write("plain.txt", "no version here");
    EXPECT_EQ(FileVersionText(folder.File("plain.txt"), 3), "");
    EXPECT_EQ(FileVersionText(folder.File("missing"), 3), "");
    folder.Write("empty", "");
    EXPECT_EQ(FileVersionText(folder.File("empty"), 3), "");
}

TEST(Helpers, ProgramFilesAreFoundWithoutRegardToCase) {
    TTempProgramFolder folder;
    folder.Write("Img/Main.JPG", "jpeg");
    EXPECT_EQ(ProgramFile("img\\main.jpg"), folder.File("Img/Main.JPG"));
    EXPECT_EQ(ProgramFile("IMG/MAIN.jpg"), folder.File("Img/Main.JPG"));
    // An exact match wins over another spelling.
    folder.Write("img/Main.JPG", "other");
    EXPECT_EQ(ProgramFile("img/main.jpg"), folder.File("img/Main.JPG"));
    // Nothing matches: the name is kept as written.
    EXPECT_EQ(ProgramFile("Img/none.bmp"), folder.File("Img/none.bmp"));
    // Names beyond ASCII match without regard to case too.
    folder.Write(QStringLiteral("Bilder/\u00dcber Ma\u00df.JPG"), "jpeg");
    EXPECT_EQ(ProgramFile(QStringLiteral("bilder/\u00fcBER ma\u00df.jpg")),
              folder.File(QStringLiteral("Bilder/\u00dcber Ma\u00df.JPG")));
    EXPECT_EQ(ProgramFile(QStringLiteral("BILDER/uber mass.jpg")),
              folder.File(QStringLiteral("Bilder/uber mass.jpg")));
}

// A folder's names are remembered between look-ups; a name added, removed or renamed in it since
// is still seen, also in a folder last changed long ago (whose listing is kept) and in a folder
// replaced by another of the same name.
TEST(Helpers, ProgramFilesFollowTheirFolderAfterALookUp) {
    TTempProgramFolder folder;
    folder.Write("Img/A.JPG", "a");
    const QString img = folder.File("Img");
    time_t back = time(nullptr) - 86400;
    const auto settle = [&] {
        // As a folder installed long ago: its times a day back (a second more each time).
        --back;
        const timespec times[2] = {{back, 0}, {back, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(img).constData(), times, 0), 0);
    };
    settle();
    EXPECT_EQ(ProgramFile("img/a.jpg"), folder.File("Img/A.JPG"));
    EXPECT_EQ(ProgramFile("img/b.jpg"), folder.File("Img/b.jpg"));  // none yet: kept as written
    folder.Write("Img/B.JPG", "b");
    EXPECT_EQ(ProgramFile("img/b.jpg"), folder.File("Img/B.JPG"));
    settle();
    EXPECT_EQ(ProgramFile("img/b.jpg"), folder.File("Img/B.JPG"));
    ASSERT_TRUE(QFile::rename(folder.File("Img/B.JPG"), folder.File("Img/C.JPG")));
    EXPECT_EQ(ProgramFile("img/b.jpg"), folder.File("Img/b.jpg"));
    EXPECT_EQ(ProgramFile("img/c.jpg"), folder.File("Img/C.JPG"));
    settle();
    EXPECT_EQ(ProgramFile("img/c.jpg"), folder.File("Img/C.JPG"));
    // The folder replaced by another with other names, its times set back as well.
    ASSERT_TRUE(QDir(img).removeRecursively());
    folder.Write("Img/D.JPG", "d");
    settle();
    EXPECT_EQ(ProgramFile("img/c.jpg"), folder.File("Img/c.jpg"));
    EXPECT_EQ(ProgramFile("img/d.jpg"), folder.File("Img/D.JPG"));
}

TEST(Helpers, PicturesPreferBitmapThenJpeg) {
    TTempProgramFolder folder;
    folder.Write("img/Main.jpg", "jpeg");
    QString tried;
    EXPECT_EQ(FindPictureFile("img", "Main", &tried), folder.File("img/Main.jpg"));
    folder.Write("img/Main.bmp", "bmp");
    EXPECT_EQ(FindPictureFile("img", "Main", &tried), folder.File("img/Main.bmp"));
    EXPECT_EQ(FindPictureFile("Img", "Nothing", &tried), "");
    EXPECT_TRUE(tried.endsWith("Nothing.JPG")) << qPrintable(tried);
}

TEST(Helpers, SharpScreensTakeTheDoubleSizePictureWhereThereIsOne) {
    TTempProgramFolder folder;
    folder.Write("Img/00.JPG", "jpeg");
    folder.Write("Img/00@2x.JPG", "jpeg");
    folder.Write("Img/Main.JPG", "jpeg");
    folder.Write("Img/S_ZPS.JPG", "jpeg");
    folder.Write("Img/s_zps@2X.jpg", "jpeg");
    folder.Write("Img/Only@2x.JPG", "jpeg");
    QString tried;
    struct Case {
        const char* base;
        double ratio;
        const char* expected;  // relative to the folder, "" for none
    };
    const Case cases[] = {
        {"00", 1.0, "Img/00.JPG"},          {"00", 1.5, "Img/00@2x.JPG"},
        {"00", 2.0, "Img/00@2x.JPG"},       {"Main", 2.0, "Img/Main.JPG"},  // no sharp file
        {"s_zps", 2.0, "Img/s_zps@2X.jpg"},                                 // any case
        {"Only", 2.0, "Img/Only@2x.JPG"},   {"Only", 1.0, ""},
    };
    for (const Case& c : cases) {
        const QString expected = *c.expected ? folder.File(c.expected) : QString();
        EXPECT_EQ(FindPictureFile("img", c.base, &tried, c.ratio), expected)
            << c.base << " at " << c.ratio;
    }
    // A bitmap keeps its own double-size sibling: a JPEG one does not replace it.
    folder.Write("Img/00.bmp", "bmp");
    EXPECT_EQ(FindPictureFile("Img", "00", &tried, 2.0), folder.File("Img/00.bmp"));

    // By path: relative to the program folder, or a full path under it, written either way.
    EXPECT_EQ(FindPictureAt("Img\\S_ZPS.jpg", &tried, 1.0), folder.File("Img/S_ZPS.JPG"));
    EXPECT_EQ(FindPictureAt("Img\\S_ZPS.jpg", &tried, 2.0), folder.File("Img/s_zps@2X.jpg"));
    EXPECT_EQ(FindPictureAt(folder.File("img\\main.jpg"), &tried, 2.0),
              folder.File("Img/Main.JPG"));
    EXPECT_EQ(FindPictureAt(folder.File("Img/S_ZPS_B.jpg"), &tried, 2.0), "");
    EXPECT_TRUE(tried.endsWith("Img/S_ZPS_B.jpg")) << qPrintable(tried);

    EXPECT_EQ(PictureFileRatio(folder.File("Img/00@2x.JPG")), 2.0);
    EXPECT_EQ(PictureFileRatio(folder.File("Img/00.JPG")), 1.0);
}

TEST(Helpers, FileStampRoundTrip) {
    TTempProgramFolder folder;
    folder.Write("System.ini", "[System]\n");
    QString error;
    ASSERT_TRUE(SetFileStamp(folder.File("System.ini"), "2024-02-29 13:07", &error))
        << qPrintable(error);
    RecordSystemIniStamp(folder.File("System.ini"));
    EXPECT_EQ(Ctx().SystemIniStamp, "2024-02-29 13:07");

    // File dates keep two-second steps.
    ASSERT_TRUE(SetFileStamp(folder.File("System.ini"), "2024-03-01 08:15:41"));
    EXPECT_EQ(QFileInfo(folder.File("System.ini")).lastModified(),
              QDateTime(QDate(2024, 3, 1), QTime(8, 15, 40)));
}

TEST(Helpers, FileStampFailuresReachTheCaller) {
    TTempProgramFolder folder;
    folder.Write("a.ini", "");
    QString error;
    EXPECT_FALSE(SetFileStamp(folder.File("missing.ini"), "2024-02-29 13:07", &error));
    EXPECT_FALSE(error.isEmpty());
    for (const char* bad :
         {"", "yesterday", "2024-02-30 10:00", "2024-13-01 10:00", "29.02.2024 13:07"})
        EXPECT_FALSE(SetFileStamp(folder.File("a.ini"), bad)) << bad;
    Ctx().SystemIniStamp.clear();
    RecordSystemIniStamp(folder.File("missing.ini"));
    EXPECT_EQ(Ctx().SystemIniStamp, "");
}

}  // namespace

// The cache of derived data is found again by the key of the content in every later run: the key
// may not depend on the process (Qt's own hashes are seeded in each). Contents of one length and
// of different lengths get different keys.
TEST(Helpers, ACacheKeyIsTheSameInEveryRunAndDiffersWithTheContent) {
    EXPECT_EQ(CacheDigest(QByteArrayLiteral("ZELT")).toHex(),
              QByteArray("04000000000000006b08f8f111a39d94"));
    EXPECT_EQ(CacheDigest(QByteArray()).size(), 16);
    const QByteArrayList contents = {
        QByteArray(), QByteArray(1, '\0'), QByteArray(2, '\0'),   "ZELT",
        "ZELS",       "<Language/>",       QByteArray(70000, 'x')};
    QSet<QByteArray> keys;
    for (const QByteArray& content : contents) {
        EXPECT_EQ(CacheDigest(content), CacheDigest(QByteArray(content)))
            << content.left(20).data();
        keys.insert(CacheDigest(content));
    }
    EXPECT_EQ(keys.size(), contents.size());
}
