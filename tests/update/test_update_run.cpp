// The data update against a real HTTP server: the download engine, the comparison, what lands
// on the disk and what never does.

#include "UpdateFixture.h"
#include "app/UCommon.h"
#include "app/UUpdateScript.h"
#include "update/core/UUpdateTransfer.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QProcess>

using namespace zelt;
using namespace zelt::test;

namespace {

// Deterministic filler of the given size. Without the i / 251 term every byte would equal the one
// 256 places earlier: positions 0 and 2048 would match, because 2048 * 7 = 14336 = 56 * 256. A
// range served from the wrong offset would then go unseen. With the term, position 2048 is 8
// higher.
QByteArray Bytes(int size, char seed) {
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) b[i] = char(seed + i * 7 + i / 251);
    return b;
}

// Lowercase hex SHA-256, the 64-character form the version lists carry.
QString Sha(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// One download with the transfer alone.
struct TDownload {
    bool Ok = false;
    QString Error;
    QByteArray Bytes;
};
// Runs a single TUpdateTransfer into an in-memory buffer and waits in WaitFor until the completion
// callback has fired. The path is given with a leading slash, as the server's file keys are, and
// mid(1) drops that slash before joining it to BaseUrl.
TDownload Download(THttpTestServer& server, const QString& path) {
    TUpdateTransfer transfer;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    TDownload d;
    bool done = false;
    transfer.Download(QUrl(server.BaseUrl() + path.mid(1)), &out, [&](bool ok, const QString& e) {
        d.Ok = ok;
        d.Error = e;
        done = true;
    });
    // On a timeout the test fails, but whatever reached the buffer is still returned.
    EXPECT_TRUE(WaitFor([&] { return done; }));
    d.Bytes = out.data();
    return d;
}

// A HEAD first learns the length of 5000. The file then comes in 2048-byte ranges whose last one
// is clipped to the real end, so there are four requests in all.
TEST(UpdateTransfer, FetchesAFileInRangesAfterAskingItsLength) {
    THttpTestServer server;
    ASSERT_TRUE(server.Listen());
    const QByteArray file = Bytes(5000, 3);
    server.SetFile("/f.bin", file);
    const TDownload d = Download(server, "/f.bin");
    ASSERT_TRUE(d.Ok) << d.Error.toStdString();
    EXPECT_EQ(d.Bytes, file);
    ASSERT_EQ(server.Requests().size(), 4);
    EXPECT_EQ(server.Requests()[0].Method, "HEAD");
    const QVector<THttpTestServer::TRequest> gets = server.RequestsFor("GET", "/f.bin");
    ASSERT_EQ(gets.size(), 3);
    EXPECT_EQ(gets[0].Range, "bytes=0-2047");
    EXPECT_EQ(gets[1].Range, "bytes=2048-4095");
    EXPECT_EQ(gets[2].Range, "bytes=4096-4999");  // the final 904 bytes
}

// When the answer to a ranged GET is the whole file, the transfer takes it as it is and asks no
// more.
TEST(UpdateTransfer, AServerThatIgnoresRangesSendsTheFileInOneAnswer) {
    THttpTestServer server;
    ASSERT_TRUE(server.Listen());
    server.IgnoreRange = true;  // as python3 -m http.server does
    const QByteArray file = Bytes(5000, 9);
    server.SetFile("/f.bin", file);
    const TDownload d = Download(server, "/f.bin");
    ASSERT_TRUE(d.Ok) << d.Error.toStdString();
    EXPECT_EQ(d.Bytes, file);
    EXPECT_EQ(server.RequestsFor("GET", "/f.bin").size(), 1);
    // An empty file takes no range at all.
    server.SetFile("/empty", QByteArray());
    const TDownload empty = Download(server, "/empty");
    EXPECT_TRUE(empty.Ok);
    EXPECT_TRUE(empty.Bytes.isEmpty());
    EXPECT_TRUE(server.RequestsFor("GET", "/empty").isEmpty());
}

// Every case must report failure. One HEAD announces more bytes than arrive and one announces
// fewer. One connection is dropped at offset 2048, the start of the second range. One file was
// never served. In the last, a whole-file answer comes up shorter than its HEAD length.
TEST(UpdateTransfer, WrongLengthsMissingFilesAndCutConnectionsFail) {
    THttpTestServer server;
    ASSERT_TRUE(server.Listen());
    const QByteArray file = Bytes(5000, 1);
    for (const char* path : {"/longer", "/shorter", "/cut", "/whole-but-short"})
        server.SetFile(path, file);
    server.HeadLength.insert("/longer", 6000);   // announces more than there is
    server.HeadLength.insert("/shorter", 4000);  // the ranges name the real length
    server.DropAtOffset.insert("/cut", 2048);
    EXPECT_FALSE(Download(server, "/longer").Ok);
    EXPECT_FALSE(Download(server, "/shorter").Ok);
    EXPECT_FALSE(Download(server, "/cut").Ok);
    EXPECT_FALSE(Download(server, "/missing").Ok);
    server.IgnoreRange = true;
    server.HeadLength.insert("/whole-but-short", 6000);
    EXPECT_FALSE(Download(server, "/whole-but-short").Ok);
}

class UpdateRun : public UpdateFixture {};

TEST_F(UpdateRun, ReplacesNewerFilesKeepsSettingsAndReopensTheCatalogue) {
    // User choices in the local System.ini that the update must not overwrite.
    Settings("System", "DefaultLanguage", "German");
    Settings("System", "AreaProduct", "2");
    UpstreamCatalogueVersion("2.0");
    TIniFile upstreamIni(Upstream("System.ini"));
    // The upstream System.ini raises its version and adds a key, so it is downloaded and merged.
    upstreamIni.WriteString("System", "IniFileVersion", "9.9");
    upstreamIni.WriteString("System", "NewKey", "new");
    // A publisher URL that must not replace the local one, as the check further down shows.
    upstreamIni.WriteString("HTTPURL", "Url", "http://publisher.invalid/");
    const QByteArray help = Bytes(3000, 5);
    UpstreamFile("HELP/English/new.htm", help, "2024-03-04 05:06");
    // The picture upstream has the same content and stamp as the local copy, so the comparison
    // treats it as current.
    UpstreamFile("Img/same.JPG", "old picture", "2024-01-01 08:00");
    ASSERT_TRUE(folder.Write("Img/same.JPG", "old picture"));
    SetTime(folder.File("Img/same.JPG"), "2024-01-01 08:00");
    TPublishOptions options;
    options.Note = QStringLiteral("Spring update");
    const TVersionList list = Publish(options);
    // Four entries are published, one of them the picture already current locally.
    ASSERT_EQ(list.Files.size(), 4);

    // An earlier run was killed while it downloaded the catalogue: its part file goes once
    // the catalogue is in place (Leftovers below).
    ASSERT_TRUE(folder.Write("Data/.ZELTDB.mdb.Ab12Cd.zelt-part", "half a catalogue"));
    // The stray part file is given an old stamp before the run.
    SetTime(folder.File("Data/.ZELTDB.mdb.Ab12Cd.zelt-part"), "2024-01-01 08:00");

    // A run reads the folder's settings through HttpSettings, which point at the test server.
    TUpdateRun run(folder.Path(), HttpSettings());
    ASSERT_TRUE(RunUpdate(run)) << run.Error().toStdString();
    // told collects the message ids shown to the user, so an empty list means the run raised none.
    EXPECT_TRUE(told.isEmpty()) << told.join(' ').toStdString();

    EXPECT_EQ(CatalogueVersion(folder.File("Data/ZELTDB.mdb")), "2.0");
    // The catalogue connection was closed for the swap and is open again on the replaced file.
    ASSERT_TRUE(folder.Context().DMComm->Connected());  // open again, on the new file
    EXPECT_EQ(CatalogueVersion(folder.Context().DMComm->DatabaseFile()), "2.0");
    EXPECT_EQ(ReadFile(folder.File("HELP/English/new.htm")), help);
    EXPECT_EQ(Stamp(folder.File("HELP/English/new.htm")), "2024-03-04 05:06");
    // Merge result: the upstream version and new key arrive, and the user's language, product and
    // server URL survive.
    const TMemIniFile ini(folder.File("System.ini"));
    EXPECT_EQ(ini.ReadString("System", "IniFileVersion", ""), "9.9");
    EXPECT_EQ(ini.ReadString("System", "NewKey", ""), "new");
    EXPECT_EQ(ini.ReadString("System", "DefaultLanguage", ""), "German");  // kept
    EXPECT_EQ(ini.ReadString("System", "AreaProduct", ""), "2");           // kept
    EXPECT_EQ(ini.ReadString("HTTPURL", "Url", ""), server.BaseUrl());     // kept
    EXPECT_FALSE(QFile::exists(folder.File("TmpVersion.ini")));  // of use during the run only
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(' ').toStdString();

    // The picture was up to date: never asked for; the log lists the three others.
    EXPECT_TRUE(server.RequestsFor("HEAD", "/upd/Img/same.JPG").isEmpty());
    // Only replaced files get log rows: the catalogue first and the new help file third, which
    // carries the note given at publishing.
    const QVector<TLogRow> log = UpdateLogRows(run.Files(), int(run.Files().size()));
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0].Name, "ZELTDB.mdb");
    EXPECT_EQ(log[2].Name, "new.htm");
    EXPECT_EQ(log[2].Note, "Spring update");
    // No program entry was listed, so nothing waits for the exit script.
    EXPECT_FALSE(run.ProgramPrepared());
    EXPECT_FALSE(folder.Context().UpdatePrepared);
}

TEST_F(UpdateRun, EverythingUpToDateAsksAndNoDownloadsNothing) {
    // A list with FileCount 0 and the installed versions: only the two fixed entries compare.
    const QString iniVersion =
        TIniFile(folder.File("System.ini")).ReadString("System", "IniFileVersion", "");
    // The list repeats the installed catalogue and ini versions, plus their hashes, with no
    // further files.
    OfferList("[FileVersion]\nDataBaseVersion=" +
              CatalogueVersion(folder.File("Data/ZELTDB.mdb")).toLatin1() + "\nIniFileVersion=" +
              iniVersion.toLatin1() + "\n" + InstalledHashes() + "[FileInfo]\nFileCount=0\n");
    const QByteArray catalogue = ReadFile(folder.File("Data/ZELTDB.mdb"));
    int asked = 0;
    TUpdateRun run(folder.Path(), HttpSettings());
    // With everything current, the run asks once whether to fetch all again; answering no ends the
    // run as unsuccessful with nothing downloaded.
    run.AskDownloadAll = [&] {
        ++asked;
        return false;
    };
    EXPECT_FALSE(RunUpdate(run));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(run.Files().size(), 2);
    EXPECT_EQ(server.Requests().size(), 2);  // the version list and its signature only
    EXPECT_FALSE(QFile::exists(folder.File("TmpVersion.ini")));
    // The catalogue bytes are untouched.
    EXPECT_EQ(ReadFile(folder.File("Data/ZELTDB.mdb")), catalogue);
}

// Even a forced full download merges System.ini. The user's Korean language setting beats the
// English one from upstream, because the versions match and everything is fetched again.
TEST_F(UpdateRun, DownloadingEverythingAgainStillKeepsTheUsersSettings) {
    Settings("System", "DefaultLanguage", "Korean");
    TIniFile(Upstream("System.ini")).WriteString("System", "DefaultLanguage", "English");
    // Same versions as installed: everything is up to date, the user asks for all again.
    const QString iniVersion =
        TIniFile(folder.File("System.ini")).ReadString("System", "IniFileVersion", "");
    TIniFile(Upstream("System.ini")).WriteString("System", "IniFileVersion", iniVersion);
    Publish();
    TUpdateRun run(folder.Path(), HttpSettings());
    run.AskDownloadAll = [] { return true; };
    ASSERT_TRUE(RunUpdate(run)) << run.Error().toStdString();
    EXPECT_EQ(TIniFile(folder.File("System.ini")).ReadString("System", "DefaultLanguage", ""),
              "Korean");
}

TEST_F(UpdateRun, TheProgramIsPutInPlaceAtExitOnlyWithAMatchingHash) {
    ASSERT_TRUE(folder.Write("ZELT", "old program"));
    // The old program is made executable, so the check on ZELT.bak further down compares like with
    // like.
    QFile::setPermissions(folder.File("ZELT"),
                          QFile::permissions(folder.File("ZELT")) | QFileDevice::ExeOwner);
    SetTime(folder.File("ZELT"), "2024-01-01 00:00");
    const QByteArray program = Bytes(7000, 42);
    const QByteArray catalogue = ReadFile(folder.File("Data/ZELTDB.mdb"));
    UpstreamCatalogueVersion("3.0");
    const QByteArray newCatalogue = ReadFile(Upstream("Data/ZELTDB.mdb"));
    // A hand-made list header: a new catalogue with its hash, System.ini at the installed version
    // and hash, and a single program entry that has no hash yet.
    const QString head =
        "[FileVersion]\nDataBaseVersion=3.0\nDataBaseSHA256=" + Sha(newCatalogue) +
        "\nIniFileVersion=" +
        TIniFile(folder.File("System.ini")).ReadString("System", "IniFileVersion", "") +
        "\nIniFileSHA256=" + Sha(ReadFile(folder.File("System.ini"))) +
        "\n[FileInfo]\nFileCount=1\nFileName[1]=ZELT;2024-06-01 12:00;Program\n";
    server.SetFile("/upd/Data/ZELTDB.mdb", newCatalogue);
    server.SetFile("/upd/ZELT", program);

    // Without a hash: refused before anything is fetched or written.
    OfferList(head.toLatin1());
    {
        TUpdateRun run(folder.Path(), HttpSettings());
        EXPECT_FALSE(RunUpdate(run));
        // A program entry without a hash is refused before any HEAD for it, and nothing is
        // touched.
        EXPECT_EQ(told, QStringList{"MSGUPDNOHASH"});
        EXPECT_TRUE(server.RequestsFor("HEAD", "/upd/ZELT").isEmpty());
        EXPECT_FALSE(QFile::exists(folder.File("ZELT.bak")));
        EXPECT_EQ(ReadFile(folder.File("Data/ZELTDB.mdb")), catalogue);
    }
    // With a hash that does not match: the download is thrown away, the catalogue too.
    told.clear();
    // With a wrong hash the program is fetched and thrown away, and the new catalogue is not
    // installed either. No part files, backup, script or TmpVersion.ini remain.
    OfferList((head + "SHA256[1]=" + Sha("something else") + "\n").toLatin1());
    {
        TUpdateRun run(folder.Path(), HttpSettings());
        EXPECT_FALSE(RunUpdate(run));
        EXPECT_EQ(told, QStringList{"MSGUPDHASH"});
        EXPECT_FALSE(QFile::exists(folder.File("ZELT.bak")));
        EXPECT_FALSE(QFile::exists(folder.File("update.sh")));
        EXPECT_EQ(ReadFile(folder.File("Data/ZELTDB.mdb")), catalogue);
        EXPECT_TRUE(Leftovers().isEmpty());
        EXPECT_FALSE(QFile::exists(folder.File("TmpVersion.ini")));
    }
    // With the right hash: ZELT.bak waits, executable, and the script will put it in place.
    told.clear();
    OfferList((head + "SHA256[1]=" + Sha(program) + "\n").toLatin1());
    // With the right hash the running program stays. The new one waits as an executable ZELT.bak,
    // while the catalogue is replaced at once.
    TUpdateRun run(folder.Path(), HttpSettings());
    ASSERT_TRUE(RunUpdate(run)) << run.Error().toStdString();
    EXPECT_TRUE(run.ProgramPrepared());
    EXPECT_TRUE(folder.Context().UpdatePrepared);
    EXPECT_EQ(ReadFile(folder.File("ZELT")), "old program");
    EXPECT_EQ(ReadFile(folder.File("ZELT.bak")), program);
    EXPECT_TRUE(QFileInfo(folder.File("ZELT.bak")).isExecutable());
    EXPECT_EQ(ReadFile(folder.File("Data/ZELTDB.mdb")), newCatalogue);

    // The script, run as it will be after exit, puts the program in place.
    ASSERT_TRUE(AppendUpdateEnding(false));
    QByteArray script = ReadFile(folder.File("update.sh"));
    EXPECT_TRUE(script.contains("ZELT.bak")) << script.toStdString();
    // It first waits for this process to end; the test is that process, so it skips the wait.
    const QByteArray wait = script.mid(script.indexOf("while kill"));
    ASSERT_TRUE(
        WriteFile(folder.File("update.sh"), script.replace(wait.left(wait.indexOf('\n') + 1), "")));
    QProcess sh;
    sh.start("/bin/sh", {folder.File("update.sh")});
    // Allows the script up to 20 seconds.
    ASSERT_TRUE(sh.waitForFinished(20000));
    // The script moved ZELT.bak over ZELT and removed TmpVersion.ini and itself.
    EXPECT_EQ(ReadFile(folder.File("ZELT")), program);
    EXPECT_FALSE(QFile::exists(folder.File("ZELT.bak")));
    EXPECT_FALSE(QFile::exists(folder.File("TmpVersion.ini")));
    EXPECT_FALSE(QFile::exists(folder.File("update.sh")));
}

TEST_F(UpdateRun, OnlyAListSignedByATrustedKeyIsRead) {
    // A catalogue with other figures, as someone on the way could serve it.
    UpstreamCatalogueVersion("2.0");
    Publish();
    const QByteArray list = ReadFile(published.path() + "/TAF_VERSION.ini");
    const QByteArray good = ReadFile(published.path() + "/TAF_VERSION.ini.sig");
    TSigningKey stranger;
    ASSERT_TRUE(MakeSigningKey(&stranger));
    QByteArray changed = list;
    changed.replace("DataBaseVersion=2.0", "DataBaseVersion=2.1");
    QByteArray flipped = good;
    // "ed25519" has seven letters, so the first space sits at index 7. Searching from 9 finds the
    // space after the key field instead, and +5 lands on the fifth character of the signature.
    flipped[flipped.indexOf(' ', 9) + 5] = flipped[flipped.indexOf(' ', 9) + 5] == 'A' ? 'B' : 'A';

    struct Case {
        const char* name;
        QByteArray list;
        QByteArray signature;  // "-" for none on the server
        bool trustNone;
        const char* message;
    };
    const Case cases[] = {
        {"unsigned", list, "-", false, "MSGUPDSIGNATURE"},
        {"empty signature file", list, "", false, "MSGUPDSIGNATURE"},
        {"signed by another key", list, SignatureLine(list, stranger), false, "MSGUPDSIGNATURE"},
        {"list changed after signing", changed, good, false, "MSGUPDSIGNATURE"},
        {"signature damaged", list, flipped, false, "MSGUPDSIGNATURE"},
        {"garbage", list, "ed25519 !!! ???\n\x01\xff", false, "MSGUPDSIGNATURE"},
        {"the program trusts no key", list, good, true, "MSGUPDNOKEY"},
    };
    // The folder's trusted keys and catalogue are kept, so each case can restore the keys and
    // check the catalogue against them.
    const QByteArray keys = ReadFile(folder.File(kTrustedKeysName));
    const QByteArray catalogue = ReadFile(folder.File("Data/ZELTDB.mdb"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "-" removes the .sig file from the server altogether, unlike the empty-string case,
        // which serves an empty one.
        if (c.signature == "-") {
            server.SetFile("/upd/TAF_VERSION.ini", c.list);
            server.RemoveFile("/upd/TAF_VERSION.ini.sig");
        } else {
            OfferList(c.list, c.signature);
        }
        // A trust file holding only a comment yields no keys, which the run reports as MSGUPDNOKEY
        // rather than a signature failure.
        ASSERT_TRUE(folder.Write(kTrustedKeysName, c.trustNone ? QByteArray("# none\n") : keys));
        server.ClearRequests();
        told.clear();
        TUpdateRun run(folder.Path(), HttpSettings());
        EXPECT_FALSE(RunUpdate(run));
        EXPECT_EQ(told, QStringList{c.message});
        // Exactly two requests per case: after a refused list nothing else is fetched.
        EXPECT_EQ(server.Requests().size(), 2);  // the list and its signature, nothing else
        EXPECT_EQ(ReadFile(folder.File("Data/ZELTDB.mdb")), catalogue);
        EXPECT_FALSE(QFile::exists(folder.File("TmpVersion.ini")));
        EXPECT_TRUE(Leftovers().isEmpty());
    }

    // Changing keys: the folder trusts the old and the new key; a list signed by the new one
    // alone, or by a stranger and the new one, is read.
    TSigningKey next;
    ASSERT_TRUE(MakeSigningKey(&next));
    // The folder now trusts both the old keys and the new one.
    ASSERT_TRUE(folder.Write(kTrustedKeysName, keys + TrustedKeyLine(next.Public, "next")));
    // An untrusted line before a trusted one does not spoil the list; one trusted signature
    // suffices.
    OfferList(list, SignatureLine(list, stranger) + SignatureLine(list, next));
    told.clear();
    TUpdateRun run(folder.Path(), HttpSettings());
    ASSERT_TRUE(RunUpdate(run)) << run.Error().toStdString();
    EXPECT_EQ(CatalogueVersion(folder.File("Data/ZELTDB.mdb")), "2.0");
}

TEST_F(UpdateRun, AnEntryWithoutAChecksumRefusesTheWholeList) {
    // A signed list must still give every file's checksum: a catalogue, a language file.
    UpstreamCatalogueVersion("2.0");
    UpstreamFile("Language/English.xml", "<x/>", "2024-05-05 05:05");
    Publish();
    const QByteArray list = ReadFile(published.path() + "/TAF_VERSION.ini");
    const QByteArray catalogue = ReadFile(folder.File("Data/ZELTDB.mdb"));
    // For each hash key in turn, the list is re-offered without the lines starting with it. The
    // run must refuse with MSGUPDNOHASH and name the file lacking a hash in the first detail.
    for (const char* key : {"DataBaseSHA256", "SHA256[1]"}) {
        SCOPED_TRACE(key);
        QByteArray text;
        for (const QByteArray& line : list.split('\n'))
            if (!line.startsWith(key)) text += line + '\n';
        OfferList(text);
        server.ClearRequests();
        told.clear();
        details.clear();
        TUpdateRun run(folder.Path(), HttpSettings());
        EXPECT_FALSE(RunUpdate(run));
        EXPECT_EQ(told, QStringList{"MSGUPDNOHASH"});
        EXPECT_TRUE(details.value(0).contains(QByteArray(key) == "SHA256[1]" ? "English.xml"
                                                                             : "ZELTDB.mdb"))
            << details.value(0).toStdString();
        // The refusal comes before any download: not even a HEAD for the catalogue.
        EXPECT_TRUE(server.RequestsFor("HEAD", "/upd/Data/ZELTDB.mdb").isEmpty());
        EXPECT_EQ(ReadFile(folder.File("Data/ZELTDB.mdb")), catalogue);
        EXPECT_FALSE(QFile::exists(folder.File("Language/English.xml")));
        EXPECT_FALSE(QFile::exists(folder.File("TmpVersion.ini")));
    }
}

TEST_F(UpdateRun, AnEntryOutsideTheFolderRefusesTheWholeList) {
    UpstreamCatalogueVersion("2.0");
    Publish();
    QByteArray list = ReadFile(published.path() + "/TAF_VERSION.ini");
    // The published list had no extra files. Two are added: one harmless entry and one whose
    // backslashed path climbs two levels above the folder.
    list.replace("FileCount=0",
                 "FileCount=2\nFileName[1]=ok.txt;2024-01-01 00:00;fine\n"
                 "FileName[2]=..\\..\\evil.sh;2024-01-01 00:00;evil");
    OfferList(list);
    server.SetFile("/upd/ok.txt", "fine");
    const QByteArray catalogue = ReadFile(folder.File("Data/ZELTDB.mdb"));
    TUpdateRun run(folder.Path(), HttpSettings());
    EXPECT_FALSE(RunUpdate(run));
    EXPECT_EQ(told, QStringList{"MSGUPDREFUSED"});
    EXPECT_TRUE(details.value(0).contains("evil.sh"));
    // The harmless entry is not fetched either, because one bad path refuses the whole list.
    EXPECT_EQ(server.Requests().size(), 2);  // the version list and its signature, nothing after
    EXPECT_EQ(ReadFile(folder.File("Data/ZELTDB.mdb")), catalogue);
    EXPECT_FALSE(QFile::exists(folder.File("ok.txt")));
    EXPECT_FALSE(QFile::exists(folder.File("TmpVersion.ini")));
    // Nothing appeared just above the program folder.
    EXPECT_FALSE(QFile::exists(QFileInfo(folder.Path() + "../evil.sh").absoluteFilePath()));

    // A link already in the folder is no way out either.
    QTemporaryDir outside;
    // Img now links to a folder outside, so an entry under Img would land there; it is refused and
    // the outside folder stays empty.
    ASSERT_TRUE(QFile::link(outside.path(), folder.File("Img")));
    OfferList("[FileInfo]\nFileCount=1\nFileName[1]=Img/Main.JPG;2024-01-01 00:00;x\n");
    server.SetFile("/upd/Img/Main.JPG", "picture");
    told.clear();
    TUpdateRun linked(folder.Path(), HttpSettings());
    EXPECT_FALSE(RunUpdate(linked));
    EXPECT_EQ(told, QStringList{"MSGUPDREFUSED"});
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

TEST_F(UpdateRun, CancelInTheMiddleLeavesTheOldCatalogueAsItWas) {
    UpstreamCatalogueVersion("2.0");
    Publish();
    const QByteArray catalogue = ReadFile(folder.File("Data/ZELTDB.mdb"));
    TUpdateRun run(folder.Path(), HttpSettings());
    int ranges = 0;
    // Cancels during the fifth ranged request for the catalogue, while the download is under way.
    server.OnRequest = [&](const THttpTestServer::TRequest& r) {
        if (r.Path == "/upd/Data/ZELTDB.mdb" && !r.Range.isEmpty() && ++ranges == 5) run.Cancel();
    };
    EXPECT_FALSE(RunUpdate(run));
    EXPECT_TRUE(run.Error().endsWith("cancelled")) << run.Error().toStdString();
    // Fewer than eight GETs shows the run did not keep fetching long after Cancel.
    EXPECT_LT(server.RequestsFor("GET", "/upd/Data/ZELTDB.mdb").size(), 8);
    EXPECT_EQ(ReadFile(folder.File("Data/ZELTDB.mdb")), catalogue);
    // The old catalogue stays connected, and no part files remain.
    EXPECT_TRUE(folder.Context().DMComm->Connected());
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(' ').toStdString();
}

TEST_F(UpdateRun, AFailureAfterOneFileLeavesThatFileOldToo) {
    UpstreamCatalogueVersion("2.0");
    UpstreamFile("HELP/English/late.htm", Bytes(5000, 8), "2024-02-02 02:02");
    Publish();
    // The help file's connection drops at 2048 bytes, after the catalogue has already arrived.
    server.DropAtOffset.insert("/upd/HELP/English/late.htm", 2048);
    const QByteArray catalogue = ReadFile(folder.File("Data/ZELTDB.mdb"));
    TUpdateRun run(folder.Path(), HttpSettings());
    EXPECT_FALSE(RunUpdate(run));
    EXPECT_EQ(told, QStringList{"MSG0071"});
    EXPECT_FALSE(server.RequestsFor("GET", "/upd/Data/ZELTDB.mdb").isEmpty());  // it came
    // The downloaded catalogue is discarded rather than installed.
    EXPECT_EQ(ReadFile(folder.File("Data/ZELTDB.mdb")), catalogue);             // but stayed out
    EXPECT_FALSE(QFile::exists(folder.File("HELP")));  // the folder made for it went again
    EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(UpdateRun, AnUnreachableServerAsksForAProxyAndRetriesThroughIt) {
    UpstreamCatalogueVersion("2.0");
    Publish();
    // The server is only reachable through itself as a proxy that wants a login.
    const QString direct = QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort());
    Settings("HTTPURL", "Url", direct);
    server.ProxyMode = true;
    server.ProxyUser = "zelt";
    // A password containing a colon checks that the whole user:password pair is encoded, as the
    // Basic header below shows.
    server.ProxyPassword = "s3cret:pw";
    int asked = 0;
    TUpdateRun run(folder.Path(), HttpSettings());
    // The first answer carries a wrong password and the second the right one. Returning true lets
    // the run retry, and asked becomes 2.
    run.AskProxy = [&](TProxySettings& proxy) {
        ++asked;
        proxy.UseProxy = true;
        proxy.Address = "127.0.0.1";
        proxy.Port = QString::number(server.Port());
        proxy.Login = true;
        proxy.UserName = "zelt";
        proxy.Password = asked == 1 ? "wrong" : "s3cret:pw";
        return asked <= 2;
    };
    ASSERT_TRUE(RunUpdate(run)) << run.Error().toStdString();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(CatalogueVersion(folder.File("Data/ZELTDB.mdb")), "2.0");
    const QVector<THttpTestServer::TRequest> lists =
        server.RequestsFor("GET", "/upd/TAF_VERSION.ini");
    ASSERT_FALSE(lists.isEmpty());
    EXPECT_TRUE(lists.last().ThroughProxy);
    EXPECT_EQ(lists.last().ProxyAuthorization, "Basic " + QByteArray("zelt:s3cret:pw").toBase64());

    // Cancelling the proxy dialog ends the run.
    told.clear();
    TUpdateRun refused(folder.Path(), HttpSettings());
    // Declining the dialog gives the run no way to continue.
    refused.AskProxy = [](TProxySettings&) { return false; };
    EXPECT_FALSE(RunUpdate(refused));
}

TEST_F(UpdateRun, NoNetworkStopsBeforeAnyRequest) {
    // With no network reported, the run stops with MSG0065, is no longer running, and has sent no
    // request.
    UpdateEnvironment().NetworkPresent = [] { return false; };
    TUpdateRun run(folder.Path(), HttpSettings());
    EXPECT_FALSE(RunUpdate(run));
    EXPECT_EQ(told, QStringList{"MSG0065"});
    EXPECT_FALSE(run.Running());
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(UpdateRun, ThePublishedFolderServesAnUpdateOfItsOwnProgramFolder) {
    // Every file of a published program comes with its hash; the user's files stay home.
    UpstreamFile("ZELT", Bytes(4000, 1), "2024-04-04 04:04");
    UpstreamFile("Unit.ini", "[x]\n", "2024-04-04 04:04");
    // A publisher's password in the upstream System.ini must not reach the published copy.
    TIniFile(Upstream("System.ini")).WriteString("HTTPURL", "UserPassword", "publisher's");
    const TVersionList list = Publish();
    for (const TFileInfo& f : list.Files) {
        // Every published entry carries a 64-character hash, and the local-only Unit.ini is left
        // out.
        EXPECT_EQ(f.Sha256.size(), 64) << f.RelativePath().toStdString();
        EXPECT_NE(f.Name, "Unit.ini");
    }
    EXPECT_FALSE(
        TMemIniFile(published.path() + "/System.ini").ValueExists("HTTPURL", "UserPassword"));
    // Parsing the published list again gives the same entries and a non-empty set of kept
    // settings.
    const TVersionList again = ParseVersionList(ReadFile(published.path() + "/TAF_VERSION.ini"));
    EXPECT_EQ(again.Files.size(), list.Files.size());
    EXPECT_FALSE(again.KeptSettings.isEmpty());
}

TEST_F(UpdateRun, TheProxyPasswordNeverReachesSystemIni) {
    const QString ini = folder.File("System.ini");
    TProxySettings proxy;
    proxy.UseProxy = true;
    proxy.Address = "proxy.example";
    proxy.Port = "3128";
    proxy.Login = true;
    proxy.UserName = "me";
    proxy.Password = "pa55word";
    TPasswordKeeping keeping;
    // With a secret store present, the password goes there and System.ini keeps only the other
    // proxy fields.
    ASSERT_TRUE(WriteProxySettings(ini, proxy, &keeping));
    EXPECT_EQ(keeping, TPasswordKeeping::Stored);
    EXPECT_FALSE(ReadFile(ini).contains("pa55word"));
    EXPECT_EQ(HttpSettings().Proxy.Password, "pa55word");  // from the store
    EXPECT_EQ(TMemIniFile(ini).ReadString("HTTPURL", "ProxyPort", ""), "3128");

    // A clear-text password of an older version moves into the store on first use.
    Settings("HTTPURL", "UserPassword", "legacy");
    EXPECT_EQ(HttpSettings().Proxy.Password, "legacy");
    EXPECT_FALSE(ReadFile(ini).contains("legacy"));
    EXPECT_FALSE(TMemIniFile(ini).ValueExists("HTTPURL", "UserPassword"));
    EXPECT_EQ(HttpSettings().Proxy.Password, "legacy");

    // Without a secret store it lives for this run only, and the caller hears so.
    secrets->Available = false;
    proxy.Password = "only-now";
    ASSERT_TRUE(WriteProxySettings(ini, proxy, &keeping));
    EXPECT_EQ(keeping, TPasswordKeeping::ThisRunOnly);
    EXPECT_FALSE(ReadFile(ini).contains("only-now"));
    const THttpSettings now = ReadHttpSettings(ini, &keeping);
    EXPECT_EQ(now.Proxy.Password, "only-now");
    EXPECT_EQ(keeping, TPasswordKeeping::ThisRunOnly);
    Settings("HTTPURL", "UserPassword", "legacy2");
    EXPECT_EQ(ReadHttpSettings(ini, &keeping).Proxy.Password, "legacy2");
    EXPECT_EQ(keeping, TPasswordKeeping::ThisRunOnly);
    EXPECT_FALSE(ReadFile(ini).contains("legacy2"));

    // Nor does an update carry one in: a kept password key or a published one is dropped.
    secrets->Available = true;
    // WriteKeptValues drops the password both from the incoming file and from the kept values, so
    // the file ends up with no password key.
    ASSERT_TRUE(WriteFile(folder.File("new.ini"), "[HTTPURL]\nUserPassword=from-server\n"));
    ASSERT_TRUE(WriteKeptValues(folder.File("new.ini"),
                                {{"HTTPURL", "UserPassword", "x"}, {"System", "A", "1"}}));
    EXPECT_EQ(ReadFile(folder.File("new.ini")).contains("UserPassword"), false);
}

}  // namespace
