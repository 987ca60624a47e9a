// Writing files when the disk refuses: the old file stays whole, nothing half-written replaces
// it, no temporary file is left, and the caller hears of it. A file size limit
// (RLIMIT_FSIZE, with SIGXFSZ ignored) makes writes fail as a full disk does, without root.

#include "app/UBaseClass.h"
#include "app/UFileWrite.h"
#include "app/UIniFile.h"
#include "support/ZeltTestSupport.h"

#include <QDir>

#include <sys/resource.h>
#include <csignal>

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

TEST(FileWrite, WritesCutOffBeforeTheRenameAreClearedAway) {
    test::TTempProgramFolder folder;
    for (const char* name :
         {"System.ini", "System.ini.Ab12Cd", "System.ini.000000", "System.ini.bak",
          "System.ini.Ab12Cde", "Unit.ini.Xy34Zw", "MySystem.ini.Ab12Cd"})
        ASSERT_TRUE(folder.Write(QString::fromLatin1(name), "x"));
    QDir().mkpath(folder.File(QStringLiteral("System.ini.Folder")));
    EXPECT_EQ(RemoveInterruptedWrites(folder.File(QStringLiteral("System.ini"))), 2);
    EXPECT_EQ(FilesIn(folder.Path()),
              (QStringList{"MySystem.ini.Ab12Cd", "System.ini", "System.ini.Ab12Cde",
                           "System.ini.bak", "Unit.ini.Xy34Zw"}));
    EXPECT_TRUE(QFileInfo(folder.File(QStringLiteral("System.ini.Folder"))).isDir());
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
