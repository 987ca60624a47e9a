#include "app/UIniFile.h"
#include "support/ZeltTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelt;
using zelt::test::ReadFile;
using zelt::test::WriteFile;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const char* name = "System.ini") const {
        return dir.filePath(QLatin1String(name));
    }
};

TEST_F(IniFileTest, ReadsSectionsAndKeysWithoutRegardToCaseFirstMatchWinning) {
    WriteFile(Path(),
              "; comment\n[System]\nAreaProduct = 2\nareaproduct=3\n"
              "DefaultLanguage=  Japanese  \n[system]\nVersion=9\n");
    const TMemIniFile ini(Path());
    EXPECT_EQ(ini.ReadInteger("SYSTEM", "areaPRODUCT", 0), 2);
    EXPECT_EQ(ini.ReadString("system", "DEFAULTLANGUAGE", "English"), "Japanese");
    // Only the first section of a name is read.
    EXPECT_EQ(ini.ReadString("System", "Version", "0"), "0");
}

TEST_F(IniFileTest, EachReadGivesTheFileAsItIsNowWhateverEarlierReadsChanged) {
    WriteFile(Path(), "[S]\nk=1\n");
    TMemIniFile first(Path());
    first.WriteString("S", "k", "changed in memory");
    first.WriteString("S", "new", "x");
    const TMemIniFile second(Path());  // the same bytes as the first read
    EXPECT_EQ(second.ReadString("S", "k", ""), "1");
    EXPECT_FALSE(second.ValueExists("S", "new"));
    EXPECT_EQ(second.Bytes(), "[S]\nk=1\n");
    WriteFile(Path(), "[S]\r\nk=2\r\n");
    TMemIniFile third(Path());
    EXPECT_EQ(third.ReadString("S", "k", ""), "2");
    third.WriteString("S", "m", "3");
    EXPECT_EQ(third.Bytes(), "[S]\r\nk=2\r\nm=3\r\n");
}

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheDefault) {
    const TMemIniFile missing(Path("absent.ini"));
    EXPECT_FALSE(missing.Loaded());
    EXPECT_EQ(missing.ReadInteger("System", "AreaProduct", 7), 7);
    EXPECT_EQ(missing.ReadString("System", "DefaultLanguage", "English"), "English");
    WriteFile(Path(), "[System]\nA=1\n");
    const TMemIniFile ini(Path());
    EXPECT_EQ(ini.ReadString("Other", "A", "d"), "d");
    EXPECT_EQ(ini.ReadString("System", "B", "d"), "d");
    EXPECT_FALSE(ini.ValueExists("System", "B"));
}

TEST_F(IniFileTest, IntegersAreDecimalAndBooleansAreIntegers) {
    WriteFile(Path(),
              "[S]\nplain= 12 \nneg=-3\nhex=0x10\nword=yes\nempty=\nb0=0\nb2=2\nfrac=1.5\n");
    const TMemIniFile ini(Path());
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"plain", 12}, {"neg", -3},   {"hex", 99},
                 {"word", 99},  {"empty", 99}, {"frac", 99}};
    for (const Case& c : cases) EXPECT_EQ(ini.ReadInteger("S", c.key, 99), c.expected) << c.key;
    EXPECT_FALSE(ini.ReadBool("S", "b0", true));
    EXPECT_TRUE(ini.ReadBool("S", "b2", false));   // anything but 0 is true
    EXPECT_TRUE(ini.ReadBool("S", "word", true));  // not an integer: the default
    EXPECT_FALSE(ini.ReadBool("S", "word", false));
}

TEST_F(IniFileTest, WritingKeepsForeignLinesInOrderAndTheKeysSpelling) {
    const QByteArray before =
        "; written by hand\n[System]\nAreaProduct=0\nFuture=keep me\n\n[HTTPURL]\nUrl=http://x/\n"
        "[Japanese]\nFontName=Noto Sans CJK JP\n";
    WriteFile(Path(), before);
    TIniFile ini(Path());
    ASSERT_TRUE(ini.WriteInteger("system", "areaproduct", 2));
    ASSERT_TRUE(ini.WriteBool("System", "UnitFreedom", false));
    ASSERT_TRUE(ini.WriteString("New", "Key", "v"));
    EXPECT_EQ(ReadFile(Path()),
              "; written by hand\n[System]\nAreaProduct=2\nFuture=keep me\nUnitFreedom=0\n\n"
              "[HTTPURL]\nUrl=http://x/\n[Japanese]\nFontName=Noto Sans CJK JP\n\n[New]\nKey=v\n");
}

TEST_F(IniFileTest, WritesAreAtomicAndKeepTheFilesLineEnds) {
    WriteFile(Path(), "[History]\r\nSoftName=ZELT1\r\n");
    TIniFile ini(Path());
    ASSERT_TRUE(ini.WriteString("History", "OperateType", "otCalc"));
    EXPECT_EQ(ReadFile(Path()), "[History]\r\nSoftName=ZELT1\r\nOperateType=otCalc\r\n");
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"System.ini"});
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNeverOverwritten) {
    // Something stands at the path but cannot be read as a file: writing one key back would
    // replace it with that key alone.
    QDir(dir.path()).mkdir("System.ini");
    WriteFile(Path("System.ini/inside"), "x");
    TIniFile ini(Path());
    EXPECT_FALSE(ini.WriteString("System", "A", "1"));
    EXPECT_EQ(ReadFile(Path("System.ini/inside")), "x");
}

TEST_F(IniFileTest, AFolderThatCannotTakeTheFileReportsFailure) {
    // A path below a regular file can never be created, whoever runs the test.
    WriteFile(Path("plain"), "x");
    TIniFile ini(Path("plain") + QStringLiteral("/System.ini"));
    EXPECT_FALSE(ini.WriteString("System", "A", "1"));
    EXPECT_EQ(ReadFile(Path("plain")), "x");
}

TEST_F(IniFileTest, EightBitFilesAreWrittenBackAsTheyWere) {
    const QByteArray latin1 =
        "[History]\nNote=Stra\xdf"
        "e\n";  // not UTF-8
    WriteFile(Path(), latin1);
    TMemIniFile ini(Path());
    EXPECT_EQ(ini.ReadString("History", "Note", ""), QString::fromLatin1("Stra\xdf"
                                                                         "e"));
    ini.WriteString("History", "Count", "2");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadFile(Path()), latin1 + "Count=2\n");
}

TEST_F(IniFileTest, SectionsAndKeysAreListedInFileOrder) {
    WriteFile(Path(), "[History]\nSoftName=ZELT1\nCalcInput.PT_ID=3\n[Other]\nx=1\n");
    TMemIniFile ini(Path());
    EXPECT_EQ(ini.Sections(), (QStringList{"History", "Other"}));
    EXPECT_EQ(ini.ReadSection("history"), (QStringList{"SoftName", "CalcInput.PT_ID"}));
    ini.EraseSection("other");
    ini.DeleteKey("History", "softname");
    EXPECT_EQ(ini.Text(), "[History]\nCalcInput.PT_ID=3\n");
}

TEST_F(IniFileTest, OneEightBitByteGarblesNoOtherLine) {
    // The terms texts of four languages in UTF-8, and one line an old tool wrote in 8 bits.
    const QByteArray file =
        "[System]\r\nNote=Stra\xdf"
        "e\r\n[Japanese]\r\nTitle=利用規約\r\n[Chinese]\r\nTitle=使用条款\r\n"
        "[Korean]\r\nTitle=이용 약관\r\n[Russian]\r\nTitle=Условия\r\n";
    WriteFile(Path(), file);
    TMemIniFile ini(Path());
    EXPECT_EQ(ini.ReadString("Japanese", "Title", ""), QString::fromUtf8("利用規約"));
    EXPECT_EQ(ini.ReadString("Chinese", "Title", ""), QString::fromUtf8("使用条款"));
    EXPECT_EQ(ini.ReadString("Korean", "Title", ""), QString::fromUtf8("이용 약관"));
    EXPECT_EQ(ini.ReadString("Russian", "Title", ""), QString::fromUtf8("Условия"));
    EXPECT_EQ(ini.ReadString("System", "Note", ""), QString::fromLatin1("Stra\xdf"
                                                                        "e"));
    // What was read goes back as it was; the new line is UTF-8 with the file's line end.
    ini.WriteString("Japanese", "Close", QString::fromUtf8("閉じる"));
    ASSERT_TRUE(ini.UpdateFile());
    QByteArray expected = file;
    expected.replace("Title=利用規約\r\n", "Title=利用規約\r\nClose=閉じる\r\n");
    EXPECT_EQ(ReadFile(Path()), expected);
}

TEST_F(IniFileTest, EachLineKeepsItsOwnLineEnd) {
    // A lone CR LF at the end of an LF file does not turn every line into CR LF, and a file
    // without a line end at its end keeps it so.
    const struct {
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"[S]\nA=1\nB=2\r\n", "[S]\nA=9\nB=2\r\n"},
        {"[S]\r\nA=1\nB=2", "[S]\r\nA=9\nB=2"},
        {"\xEF\xBB\xBF[S]\nA=1\n", "\xEF\xBB\xBF[S]\nA=9\n"},
    };
    for (const auto& c : cases) {
        WriteFile(Path(), c.before);
        TIniFile ini(Path());
        ASSERT_TRUE(ini.WriteString("S", "A", "9"));
        EXPECT_EQ(ReadFile(Path()), c.after) << c.before.toStdString();
    }
    WriteFile(Path(), "[S]\nA=1");
    ASSERT_TRUE(TIniFile(Path()).WriteString("S", "B", "2"));
    EXPECT_EQ(ReadFile(Path()), "[S]\nA=1\nB=2\n");
}

}  // namespace
