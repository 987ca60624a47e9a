// The version list as the update reads it, the paths it may name, and the server's addresses.

#include "support/ZeltTestSupport.h"
#include "update/core/UUpdateFiles.h"
#include "update/core/UVersionList.h"

#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace zelt;
using zelt::test::TTempProgramFolder;

namespace {

// A 64-digit hex string, the length of a SHA-256 digest; its letters let the tests feed an
// upper-case hash and expect it back in lower case.
const QString kHash = QStringLiteral("ab") + QString(62, QLatin1Char('0'));

// The two [FileVersion] files come first in Files, then the [FileInfo] entries in their numbered
// order; [VersionInfo] strings become KeptSettings.
TEST(VersionList, ReadsVersionsFilesHashesAndKeptSettings) {
    // The text uses CRLF line ends and an upper-case database hash, so both must be accepted.
    const TVersionList list = ParseVersionList(
        "[FileVersion]\r\nDataBaseVersion=2.0\r\nIniFileVersion=1.5\r\n"
        "DataBaseSHA256=" +
        kHash.toUpper().toLatin1() + "\r\nIniFileSHA256=" + kHash.toLatin1() +
        "\r\n"
        "[FileInfo]\r\nFileCount=2\r\n"
        "FileName[1]=Language\\English.xml;2024-05-01 10:00;New texts\r\n"
        "SHA256[1]=" +
        kHash.toLatin1() +
        "\r\n"
        "FileName[2]=ZELT;2024-05-02 11:30;Program\r\nSHA256[2]=" +
        kHash.toLatin1() +
        "\r\n"
        "[VersionInfo]\r\nInfoCount=3\r\nInfoString[1]=System;DefaultLanguage\r\n"
        "InfoString[2]=HTTPURL;Url\r\nInfoString[3]=broken\r\n");
    // Refused holds one reason per rejected line; it is printed when the test fails.
    ASSERT_TRUE(list.Refused.isEmpty()) << list.Refused.join('\n').toStdString();
    // 2 fixed entries plus FileCount=2 gives 4.
    ASSERT_EQ(list.Files.size(), 4);
    EXPECT_EQ(list.Files[0].RelativePath(), "Data/ZELTDB.mdb");
    EXPECT_EQ(list.Files[0].Version, "2.0");
    EXPECT_EQ(list.Files[0].Sha256, kHash);  // hashes compare in lower case
    EXPECT_TRUE(list.Files[0].IsCatalogue());
    EXPECT_EQ(list.Files[1].RelativePath(), "System.ini");
    EXPECT_EQ(list.Files[1].Version, "1.5");
    EXPECT_TRUE(list.Files[1].IsSettings());
    // The backslash in "Language\English.xml" is treated as a folder separator.
    EXPECT_EQ(list.Files[2].Folder, "Language");
    EXPECT_EQ(list.Files[2].Name, "English.xml");
    // A FileName value splits on ';' into path, stamp and note.
    EXPECT_EQ(list.Files[2].Stamp, "2024-05-01 10:00");
    EXPECT_EQ(list.Files[2].Note, "New texts");
    EXPECT_EQ(list.Files[2].Sha256, kHash);
    EXPECT_TRUE(list.Files[3].IsProgram());
    // "broken" has no ';' to split into section and key, so it is dropped without a Refused
    // reason, since Refused was asserted empty above.
    ASSERT_EQ(list.KeptSettings.size(), 2);  // the broken one is left out
    EXPECT_EQ(list.KeptSettings[1].Section, "HTTPURL");
    EXPECT_EQ(list.KeptSettings[1].Key, "Url");
}

// Missing input, a zero count and a negative count all fall back to just the database and settings
// entries, each at version "1.0".
TEST(VersionList, AnEmptyListHasTheTwoFixedEntriesWithDefaultVersions) {
    for (const QByteArray& bytes : {QByteArray(), QByteArray("[FileInfo]\nFileCount=0\n"),
                                    QByteArray("[FileInfo]\nFileCount=-4\n")}) {
        const TVersionList list = ParseVersionList(bytes);
        ASSERT_EQ(list.Files.size(), 2);
        EXPECT_EQ(list.Files[0].Version, "1.0");
        EXPECT_EQ(list.Files[1].Version, "1.0");
        EXPECT_TRUE(list.KeptSettings.isEmpty());
    }
}

// DataBaseVersion has no hash and IniFileSHA256 has no version, so the round trip also covers
// half-filled fixed entries.
TEST(VersionList, RoundTripsThroughItsOwnText) {
    TVersionList list = ParseVersionList(
        "[FileVersion]\nDataBaseVersion=3\nIniFileSHA256=" + kHash.toLatin1() +
        "\n[FileInfo]\nFileCount=1\nFileName[1]=Img/Main.JPG;2024-01-02 03:04;Picture\n"
        "SHA256[1]=" +
        kHash.toLatin1() + "\n[VersionInfo]\nInfoCount=1\nInfoString[1]=System;AreaProduct\n");
    // Whatever FormatVersionList writes must parse back to the same paths, stamps, hashes and
    // versions.
    const TVersionList again = ParseVersionList(FormatVersionList(list));
    ASSERT_EQ(again.Files.size(), list.Files.size());
    for (int i = 0; i < list.Files.size(); ++i) {
        EXPECT_EQ(again.Files[i].RelativePath(), list.Files[i].RelativePath());
        EXPECT_EQ(again.Files[i].Stamp, list.Files[i].Stamp);
        EXPECT_EQ(again.Files[i].Sha256, list.Files[i].Sha256);
        EXPECT_EQ(again.Files[i].Version, list.Files[i].Version);
    }
    ASSERT_EQ(again.KeptSettings.size(), 1);
    EXPECT_EQ(again.KeptSettings[0].Key, "AreaProduct");
}

// Each case gives the expected folder and name, or nullptr when SplitEntryPath must return false.
TEST(VersionList, PathsThatCouldLeaveTheFolderAreRefused) {
    const struct {
        const char* Path;
        const char* Folder;  // nullptr: refused
        const char* Name;
    } cases[] = {
        {"Language\\English.xml", "Language", "English.xml"},
        {"HELP/English/1.htm", "HELP/English", "1.htm"},
        {"  ZELT  ", "", "ZELT"},
        {"Data/update.sh", "Data", "update.sh"},  // only the top-level script is the update's
        {"..\\System.ini", nullptr, nullptr},
        {"../outside", nullptr, nullptr},
        {"Data/../../outside", nullptr, nullptr},
        {"Data\\..\\..\\outside", nullptr, nullptr},
        {"./ZELT", nullptr, nullptr},
        {"/etc/passwd", nullptr, nullptr},
        {"\\Windows\\x", nullptr, nullptr},
        {"\\\\server\\share\\x", nullptr, nullptr},
        {"C:\\ZELT\\x", nullptr, nullptr},
        {"C:x", nullptr, nullptr},
        {"Data//x", nullptr, nullptr},
        {"Data/", nullptr, nullptr},
        {"Data/x\tb", nullptr, nullptr},
        {"", nullptr, nullptr},
        {"update.sh", nullptr, nullptr},
        {"ZELT.bak", nullptr, nullptr},
        {"TmpVersion.ini", nullptr, nullptr},
        {"Data/x.zelt-part", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        QString folder, name, reason;
        // The reason is only printed, so a mismatch shows why the path was refused.
        const bool ok = SplitEntryPath(QString::fromUtf8(c.Path), &folder, &name, &reason);
        EXPECT_EQ(ok, c.Folder != nullptr) << c.Path << " " << reason.toStdString();
        // Folder and name are compared only for accepted paths.
        if (ok && c.Folder) {
            EXPECT_EQ(folder, QString::fromUtf8(c.Folder)) << c.Path;
            EXPECT_EQ(name, QString::fromUtf8(c.Name)) << c.Path;
        }
    }
    // In a list, a refused entry, a malformed hash and every missing one are named; the
    // others are still read.
    const TVersionList list = ParseVersionList(
        "[FileInfo]\nFileCount=3\nFileName[1]=..\\..\\evil;2024-01-01 00:00;x\n"
        "FileName[2]=ok.txt;2024-01-01 00:00;x\nSHA256[2]=xyz\nFileName[3]=fine.txt;;\n");
    // 5 reasons: entry 1's refused path, entry 2's malformed hash, and missing hashes for the
    // database, the settings file and fine.txt.
    ASSERT_EQ(list.Refused.size(), 5) << list.Refused.join('\n').toStdString();
    // The trailing space in the filter keeps FileName[1] from matching FileName[10] and similar;
    // value(0) yields an empty string if nothing matched, so contains fails instead of crashing.
    EXPECT_TRUE(list.Refused.filter("FileName[1] ").value(0).contains("evil"));
    EXPECT_EQ(list.Refused.filter("FileName[2]:").size(), 1);
    // Only entries that were read and have no hash at all appear, in list order; entry 2's bad
    // hash is not among them.
    EXPECT_EQ(list.Unhashed, (QStringList{"Data/ZELTDB.mdb", "System.ini", "fine.txt"}));
}

TEST(VersionList, ArbitraryBytesNeverBreakTheReader) {
    // A fixed seed makes every run feed the same bytes.
    QRandomGenerator random(17);
    // Built from the list's own words and signs, so random text often forms sections, keys and
    // counts.
    const QByteArray alphabet("[]=;\\/.\r\nFileInfoCountName0123456789SHA256Version ");
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        const int size = int(random.bounded(600));
        // About one byte in four is drawn from the full 0–255 range instead of the alphabet.
        for (int i = 0; i < size; ++i)
            bytes += random.bounded(4) == 0 ? char(random.bounded(256))
                                            : alphabet.at(random.bounded(int(alphabet.size())));
        // Every third round claims a huge FileCount, checking that the entry cap holds.
        if (round % 3 == 0) bytes.prepend("[FileInfo]\nFileCount=999999999\n");
        const TVersionList list = ParseVersionList(bytes);
        // The two fixed entries are always present; at most kMaxVersionListEntries more are added.
        EXPECT_GE(list.Files.size(), 2);
        EXPECT_LE(list.Files.size(), kMaxVersionListEntries + 2);
    }
}

TEST(VersionList, ServerAddresses) {
    TFileInfo f;
    f.Folder = QStringLiteral("HELP/English");
    f.Name = QStringLiteral("9-2-1 page.htm");
    // Folder and name are appended after the base and sub-folder with '/', and the space is
    // percent-encoded.
    EXPECT_EQ(UpdateFileUrl("http://example.com/zelt", "upd", f).toString(QUrl::FullyEncoded),
              "http://example.com/zelt/upd/HELP/English/9-2-1%20page.htm");
    // An empty sub-folder adds no extra slash after the base's trailing one.
    EXPECT_EQ(VersionListUrl("http://example.com/", "").toString(),
              "http://example.com/TAF_VERSION.ini");
    // Backslashes in the sub-folder become slashes, outer ones are dropped, and the port is kept.
    EXPECT_EQ(VersionListUrl("https://example.com:8443/a/", "\\b\\c\\").toString(),
              "https://example.com:8443/a/b/c/TAF_VERSION.ini");
    // Only http and https are accepted, in any case; no scheme, another scheme or an empty text is
    // refused.
    const struct {
        const char* Url;
        bool Ok;
    } addresses[] = {{"http://localhost:8000/", true},
                     {"https://example.com", true},
                     {"HTTP://EXAMPLE.COM/x", true},
                     {"ftp://example.com/", false},
                     {"file:///etc/", false},
                     {"example.com", false},
                     {"", false}};
    for (const auto& a : addresses)
        EXPECT_EQ(IsUpdateAddress(QString::fromUtf8(a.Url)), a.Ok) << a.Url;
}

TEST(VersionList, LogRowsAreTheEntriesThatNeededDownloading) {
    QVector<TFileInfo> files(3);
    files[0].Name = QStringLiteral(" a ");
    files[0].Note = QStringLiteral(" note ");
    files[0].Stamp = QStringLiteral("2024-01-01 00:00 ");
    files[1].Name = QStringLiteral("b");
    files[1].UpToDate = true;
    files[2].Name = QStringLiteral("c");
    // With count 2 only a and b are looked at; b is up to date, so one row remains, with its
    // fields trimmed.
    const QVector<TLogRow> two = UpdateLogRows(files, 2);
    ASSERT_EQ(two.size(), 1);
    EXPECT_EQ(two[0].Name, "a");
    EXPECT_EQ(two[0].Note, "note");
    EXPECT_EQ(two[0].Stamp, "2024-01-01 00:00");
    // With count 3, c is added: 2 rows.
    EXPECT_EQ(UpdateLogRows(files, 3).size(), 2);
}

TEST(UpdateFiles, TargetsFollowTheFolderButNeverALink) {
    TTempProgramFolder folder;
    // The file exists in a lower-case folder while the entry asks for "Language/english.XML".
    folder.Write("language/English.xml", "x");
    TFileInfo f;
    f.Folder = QStringLiteral("Language");
    f.Name = QStringLiteral("english.XML");
    QString target, reason;
    ASSERT_TRUE(EntryTarget(folder.Path(), f, &target, &reason)) << reason.toStdString();
    EXPECT_EQ(target, folder.File("language/English.xml"));  // found without regard to case

    QTemporaryDir outside;
    // A folder that is a link out of the program folder makes the entry refused.
    ASSERT_TRUE(QFile::link(outside.path(), folder.File("Img")));
    f.Folder = QStringLiteral("Img");
    f.Name = QStringLiteral("Main.JPG");
    EXPECT_FALSE(EntryTarget(folder.Path(), f, &target, &reason));
    // A file link is refused too, even though its target does not exist.
    ASSERT_TRUE(QFile::link(outside.path() + "/x", folder.File("linked.txt")));
    f.Folder.clear();
    f.Name = QStringLiteral("linked.txt");
    EXPECT_FALSE(EntryTarget(folder.Path(), f, &target, &reason));
    // An existing folder with the entry's name cannot be replaced by a file.
    f.Name = QStringLiteral("language");  // a folder where the file would go
    EXPECT_FALSE(EntryTarget(folder.Path(), f, &target, &reason));
}

TEST(UpdateFiles, NetworkFileSystemsAreNoLocalDisk) {
    // Matching ignores case ("CIFS"); fuse.sshfs counts as network but plain "fuse" below does
    // not.
    for (const char* type : {"nfs", "nfs4", "cifs", "smb3", "fuse.sshfs", "9p", "CIFS"})
        EXPECT_TRUE(IsNetworkFileSystem(type)) << type;
    for (const char* type : {"ext4", "xfs", "btrfs", "tmpfs", "overlay", "vfat", "fuse"})
        EXPECT_FALSE(IsNetworkFileSystem(type)) << type;
    TTempProgramFolder folder;
    // The temporary program folder is expected to count as a local disk.
    EXPECT_TRUE(UpdateEnvironment().LocalDisk(folder.Path()));
}

}  // namespace
