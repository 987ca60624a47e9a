// Files read from outside: only regular files, and never more than their limit. A FIFO would
// stop the program before its first window, /dev/zero would take the memory until it dies.

#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "app/UFileRead.h"
#include "app/UIniFile.h"
#include "lang/ULanguageMessages.h"
#include "lang/UXMLLan.h"
#include "records/UCalcRecord.h"
#include "records/URecord.h"
#include "records/URecordFile.h"
#include "support/ZeltTestSupport.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace zelt {
namespace {

bool MakeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

TEST(FileRead, OnlyRegularFilesUpToTheirLimit) {
    test::TTempProgramFolder folder;
    ASSERT_TRUE(folder.Write(QStringLiteral("ten"), "0123456789"));
    ASSERT_TRUE(folder.Write(QStringLiteral("empty"), ""));
    ASSERT_TRUE(
        QFile::link(folder.File(QStringLiteral("ten")), folder.File(QStringLiteral("link"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder.File(QStringLiteral("zero"))));
    ASSERT_TRUE(MakeFifo(folder.File(QStringLiteral("fifo"))));
    QDir().mkpath(folder.File(QStringLiteral("folder")));
    const struct {
        QString file;
        qint64 limit;
        TFileReadResult result;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {folder.File(QStringLiteral("ten")), 10, TFileReadResult::Read, "0123456789", ""},
        {folder.File(QStringLiteral("ten")), 9, TFileReadResult::Refused, "", "larger than the 9"},
        {folder.File(QStringLiteral("empty")), 0, TFileReadResult::Read, "", ""},
        {folder.File(QStringLiteral("link")), 100, TFileReadResult::Read, "0123456789", ""},
        {folder.File(QStringLiteral("none")), 100, TFileReadResult::Missing, "", ""},
        {folder.File(QStringLiteral("fifo")), 100, TFileReadResult::Refused, "",
         "not a regular file"},
        {folder.File(QStringLiteral("zero")), 100, TFileReadResult::Refused, "",
         "not a regular file"},
        {folder.File(QStringLiteral("folder")), 100, TFileReadResult::Refused, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString() + " " + std::to_string(c.limit));
        QByteArray bytes = "old";
        QString error;
        EXPECT_EQ(ReadFileBounded(c.file, c.limit, bytes, &error), c.result);
        EXPECT_EQ(bytes, c.bytes);
        if (c.result != TFileReadResult::Read) {
            EXPECT_TRUE(error.startsWith(QStringLiteral("cannot read ") + c.file))
                << error.toStdString();
            EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        }
    }
    // A file that claims no size (as those of /proc do) is read for what it holds.
    QByteArray status;
    ASSERT_TRUE(ReadWholeFile(QStringLiteral("/proc/self/status"), 1 << 20, status));
    EXPECT_TRUE(status.contains("Pid:"));
    EXPECT_FALSE(ReadWholeFile(QStringLiteral("/proc/self/status"), 16, status));
}

// Every reader of outside files takes a FIFO or a device for what it is: no file of its kind.
TEST(FileRead, EveryReaderRefusesAFifoOrADevice) {
    test::TTempProgramFolder folder;
    ASSERT_TRUE(MakeFifo(folder.File(QStringLiteral("fifo"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder.File(QStringLiteral("zero"))));
    for (const char* name : {"fifo", "zero"}) {
        SCOPED_TRACE(name);
        const QString file = folder.File(QString::fromLatin1(name));
        const TXMLLan lan(file);
        EXPECT_FALSE(lan.Loaded());
        EXPECT_TRUE(lan.LoadError().contains(file)) << lan.LoadError().toStdString();

        TMemIniFile ini(file);
        EXPECT_FALSE(ini.Loaded());
        EXPECT_FALSE(ini.UpdateFile());  // what was not read is never written over

        QString error;
        EXPECT_FALSE(TRecord::FromFile(file, &error));
        EXPECT_TRUE(error.contains(file)) << error.toStdString();
        error.clear();
        EXPECT_FALSE(ReadConvertedRecord(file, 1, &error));
        EXPECT_TRUE(error.contains(file)) << error.toStdString();
        TCalcRecord record;
        EXPECT_TRUE(ReadCalcRecord(file, record).contains(file));
    }
}

// The language tables' cache is read as carefully: a cache that is a FIFO is passed by.
TEST(FileRead, ALanguageCacheThatIsNoFileIsPassedBy) {
    test::TTempProgramFolder folder;
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", folder.File(QStringLiteral("cache")).toUtf8());
    const QByteArray content =
        "<?xml version=\"1.0\"?><Language><Forms/><Messages><MSGONE>one</MSGONE></Messages>"
        "<Named/></Language>\n";
    ASSERT_TRUE(folder.Write(QStringLiteral("English.xml"), content));
    const QString cache = CacheFile(QStringLiteral("language"), CacheDigest(content));
    ASSERT_FALSE(cache.isEmpty());
    QDir().mkpath(QFileInfo(cache).absolutePath());
    ASSERT_TRUE(MakeFifo(cache));
    const TXMLLan lan(folder.File(QStringLiteral("English.xml")));
    EXPECT_EQ(lan.GetMessageText(QStringLiteral("MSGONE")), QStringLiteral("one"));
    qputenv("XDG_CACHE_HOME", oldCache);
}

// A damaged language file leaves the windows without their texts: the user is told which file
// it is and what is wrong, in English when the English file can say it.
TEST(FileRead, ADamagedLanguageFileIsNamed) {
    test::TTempProgramFolder folder;
    ASSERT_TRUE(folder.CopyFromBuilt(QStringLiteral("Language/English.xml")));
    ASSERT_TRUE(folder.Write(QStringLiteral("Language/German.xml"),
                             "<?xml version=\"1.0\"?><Language><Forms>"));
    const QString german = folder.File(QStringLiteral("Language/German.xml"));
    const QString english = folder.File(QStringLiteral("Language/English.xml"));

    EXPECT_EQ(LanguageFileProblem(TXMLLan(english)), QString());
    const QString text = LanguageFileProblem(TXMLLan(german));
    EXPECT_TRUE(text.startsWith(QStringLiteral("The window texts could not be loaded (") + german +
                                QStringLiteral(" is damaged (line 1)")))
        << text.toStdString();

    // English.xml itself damaged: the program's own sentence names it.
    ASSERT_TRUE(QFile::remove(english));
    ASSERT_TRUE(folder.Write(QStringLiteral("Language/English.xml"), "<Language>"));
    const QString own = LanguageFileProblem(TXMLLan(english));
    EXPECT_TRUE(own.contains(english + QStringLiteral(" is damaged"))) << own.toStdString();
    EXPECT_TRUE(own.contains(QStringLiteral("Install ZELT again")));
}

}  // namespace
}  // namespace zelt
