// Writing files when the disk refuses: the old file stays whole, nothing half-written replaces
// it, no temporary file is left, and the caller hears of it. A file size limit
// (RLIMIT_FSIZE, with SIGXFSZ ignored) makes writes fail as a full disk does, without root.

#include "app/UBaseClass.h"
#include "app/UFileWrite.h"
#include "app/UIniFile.h"
#include "lang/ULanguageMessages.h"
#include "records/URecordFile.h"
#include "support/ZeltTestSupport.h"

#include <QDateTime>
#include <QDir>

#include <sys/resource.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include <gtest/gtest.h>

namespace zelt {
namespace {

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(FileWrite, AFullDiskKeepsTheOldFile) {
    test::TTempProgramFolder folder;
    const QString ini = folder.File(QStringLiteral("System.ini"));
    const QByteArray old = "[System]\nDisplayAgree=1\nDefaultLanguage=Japanese\n";
    ASSERT_TRUE(folder.Write(QStringLiteral("System.ini"), old));

    // Small enough to sit in the write buffer until commit, and large enough to span several
    // blocks of the limit.
    for (const int size : {3000, 40000}) {
        SCOPED_TRACE(size);
        TMemIniFile content(ini);
        content.WriteString(QStringLiteral("Japanese"), QStringLiteral("Terms"),
                            QString(size, QChar(0x3042)));  // multi-byte text
        bool saved = true;
        QString error;
        bool written = true;
        {
            const test::TFileSizeLimit limit(1024);
            saved = content.UpdateFile();
            written = WriteFileAtomically(folder.File(QStringLiteral("curves.csv")),
                                          QByteArray(size, 'x'), &error);
        }
        EXPECT_FALSE(saved);
        EXPECT_FALSE(written);
        EXPECT_TRUE(error.contains(QStringLiteral("curves.csv"))) << error.toStdString();
        EXPECT_EQ(test::ReadFile(ini), old);
        EXPECT_EQ(FilesIn(folder.Path()), QStringList{QStringLiteral("System.ini")});
    }

    // A record's converted copy and a setting written one key at a time fail the same way.
    ASSERT_TRUE(
        folder.Write(QStringLiteral("rec.SEL"), "[History]\nA=" + QByteArray(5000, '1') + "\n"));
    ASSERT_TRUE(folder.Write(QStringLiteral("Tem.ini"), "old"));
    {
        const test::TFileSizeLimit limit(1024);
        QString error;
        EXPECT_FALSE(ConvertRecordFile(folder.File(QStringLiteral("rec.SEL")),
                                       folder.File(QStringLiteral("Tem.ini")), 0, &error));
        EXPECT_FALSE(TIniFile(ini).WriteString(QStringLiteral("System"), QStringLiteral("Pad"),
                                               QString(5000, QLatin1Char('p'))));
    }
    EXPECT_EQ(test::ReadFile(ini), old);
    EXPECT_FALSE(QFileInfo::exists(folder.File(QStringLiteral("Tem.ini"))));  // no stale copy

    // With room again, the same writes go through.
    TMemIniFile content(ini);
    content.WriteString(QStringLiteral("System"), QStringLiteral("DisplayAgree"),
                        QStringLiteral("0"));
    EXPECT_TRUE(content.UpdateFile());
    EXPECT_TRUE(test::ReadFile(ini).contains("DisplayAgree=0"));
}

TEST(FileWrite, TheMessageSpeaksTheUsersLanguage) {
    test::TTempProgramFolder folder;
    ASSERT_TRUE(folder.CopyFromBuilt(QStringLiteral("Language/German.xml")));
    folder.Context().DefaultLanguage = QStringLiteral("German");
    const QString text = WriteFailedMessage(QStringLiteral("/opt/zelt/System.ini"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Die Datei /opt/zelt/System.ini")))
        << text.toStdString();
}

// Only the program's own temporary files go, and only those of runs that are over: files a user
// named like them, and another copy's write in progress, stay.
TEST(FileWrite, WritesCutOffBeforeTheRenameAreClearedAway) {
    test::TTempProgramFolder folder;
    const QDateTime past = QDateTime::currentDateTime().addSecs(-3600);
    const struct {
        const char* name;
        bool stale;
        bool goes;
    } files[] = {
        {"System.ini", true, false},
        {"System.ini.backup", true, false},
        {"System.ini.2024ok", true, false},
        {"System.ini.Ab12Cd", true, false},  // another program's name for its temporary files
        {"Unit.ini.old123", true, false},
        {".System.ini.zelt-tmp-Ab12Cd", true, true},
        {".Unit.ini.zelt-tmp-000000", true, true},
        {".System.ini.zelt-tmp-Xy34Zw", false, false},  // written since this run started
        {".System.ini.zelt-tmp-Ab12Cde", true, false},
        {".MySystem.ini.zelt-tmp-Ab12Cd", true, false},
    };
    for (const auto& f : files) {
        const QString path = folder.File(QString::fromLatin1(f.name));
        ASSERT_TRUE(folder.Write(QString::fromLatin1(f.name), "x"));
        if (f.stale) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
        }
    }
    // A folder and a link named like a temporary file are not files of ours either.
    QDir().mkpath(folder.File(QStringLiteral(".System.ini.zelt-tmp-Folder")));
    ASSERT_TRUE(QFile::link(folder.File(QStringLiteral("System.ini")),
                            folder.File(QStringLiteral(".System.ini.zelt-tmp-Link00"))));

    EXPECT_EQ(RemoveInterruptedWrites(folder.File(QStringLiteral("System.ini"))), 1);
    EXPECT_EQ(RemoveInterruptedWrites(folder.File(QStringLiteral("Unit.ini"))), 1);
    for (const auto& f : files)
        EXPECT_EQ(QFileInfo::exists(folder.File(QString::fromLatin1(f.name))), !f.goes) << f.name;
    EXPECT_TRUE(QFileInfo(folder.File(QStringLiteral(".System.ini.zelt-tmp-Folder"))).isDir());
    EXPECT_TRUE(QFileInfo(folder.File(QStringLiteral(".System.ini.zelt-tmp-Link00"))).isSymLink());
}

// A write killed between its temporary file and the rename leaves a whole copy beside the
// record; the next successful write of that record takes it away, and no other.
TEST(FileWrite, ASuccessfulWriteClearsItsOwnLeftovers) {
    test::TTempProgramFolder folder;
    const QDateTime past = QDateTime::currentDateTime().addSecs(-60);
    const QString out = folder.File(QStringLiteral("OUT.SEL"));
    for (const char* name : {".OUT.SEL.zelt-tmp-Qw12Er", ".OTHER.SEL.zelt-tmp-Qw12Er"}) {
        ASSERT_TRUE(folder.Write(QString::fromLatin1(name), "[History]\r\n"));
        QFile file(folder.File(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(WriteFileAtomically(out, "[History]\r\nSoftName=ZELT1\r\n"));
    EXPECT_EQ(FilesIn(folder.Path()), (QStringList{".OTHER.SEL.zelt-tmp-Qw12Er", "OUT.SEL"}));
    // The file written keeps the permissions of the one it replaced.
    ASSERT_TRUE(QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner));
    const QFileDevice::Permissions before = QFile::permissions(out);
    ASSERT_TRUE(WriteFileAtomically(out, "again"));
    EXPECT_EQ(QFile::permissions(out), before);
    EXPECT_EQ(test::ReadFile(out), "again");
}

// Every refused write names the file and the system's reason for it.
TEST(FileWrite, AFailedWriteGivesTheSystemsReason) {
    test::TTempProgramFolder folder;
    ASSERT_TRUE(folder.Write(QStringLiteral("file"), "x"));
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    const struct {
        QString target;
        qint64 limit;
        QString reason;
    } cases[] = {
        // A disk that fills part-way: the first block fits, the rest does not.
        {folder.File(QStringLiteral("OUT.SEL")), 4096, tooLarge},
        {folder.File(QStringLiteral("curves.csv")), 0, tooLarge},
        {folder.File(QStringLiteral("file/OUT.SEL")), -1,
         QString::fromLocal8Bit(std::strerror(ENOTDIR))},
        {folder.File(QStringLiteral("missing/OUT.SEL")), -1,
         QString::fromLocal8Bit(std::strerror(ENOENT))},
        {folder.Path(), -1, QString::fromLocal8Bit(std::strerror(EISDIR))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        QString error;
        bool written = true;
        {
            std::optional<test::TFileSizeLimit> limit;
            if (c.limit >= 0) limit.emplace(c.limit);
            written = WriteFileAtomically(c.target, QByteArray(100000, 'x'), &error);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(error, QStringLiteral("cannot write %1: %2").arg(c.target, c.reason));
        EXPECT_TRUE(WriteFailedMessage(c.target, error).endsWith(c.reason));
    }
    EXPECT_EQ(FilesIn(folder.Path()), QStringList{QStringLiteral("file")});
}

// DefaultLanguage names a file: only the ten languages pass, "../../x" does not reach out.
TEST(FileWrite, DefaultLanguageIsOneOfTheTen) {
    test::TTempProgramFolder folder;
    for (const char* value : {"../../x", "English/../../etc/passwd", "japanese", "Klingon", ""}) {
        folder.Write(QStringLiteral("System.ini"),
                     QByteArray("[System]\nDefaultLanguage=") + value + "\n");
        ReadCommonSettings();
        EXPECT_EQ(folder.Context().DefaultLanguage, QStringLiteral("English")) << value;
        EXPECT_EQ(TBaseClass::LanguageFile(QString::fromLatin1(value)),
                  TBaseClass::LanguageFile(QStringLiteral("English")));
    }
    folder.Write(QStringLiteral("System.ini"), "[System]\nDefaultLanguage=Korean\n");
    ReadCommonSettings();
    EXPECT_EQ(folder.Context().DefaultLanguage, QStringLiteral("Korean"));
}

}  // namespace
}  // namespace zelt
