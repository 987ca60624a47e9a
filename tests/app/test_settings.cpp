/*
 * Tests how settings come from System.ini in a temporary program folder, which is where the code
 * under test looks for its files. ReadCommonSettings fills the shared context reached through
 * Ctx(). Building a TBaseClass reads its own fields and language flags, and it runs the
 * installer's language hand-over. The hand-over can write DefaultLanguage and StartNum back to
 * System.ini and delete the hand-over file. Other tests cover the shipped System.ini,
 * ConvertRecordFile's change of decimal separators, the language texts used for the version line,
 * and the startup report.
 */
#include "app/UBaseClass.h"
#include "app/UIniFile.h"
#include "catalogue/UDMComm.h"
#include "catalogue/UStartupReport.h"
#include "lang/ULanguageMessages.h"
#include "lang/UXMLLan.h"
#include "records/URecordFile.h"
#include "support/ZeltTestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace zelt;
using zelt::test::ReadFile;
using zelt::test::TTempProgramFolder;

namespace {

TEST(Settings, MissingSystemIniGivesEveryDefault) {
    TTempProgramFolder folder;
    // Ctx() is filled by this call, so it must run before the checks. With no System.ini, every
    // value is the reader's default.
    ReadCommonSettings();
    EXPECT_EQ(Ctx().AreaProduct, 0);
    EXPECT_EQ(Ctx().DefaultLanguage, "English");
    EXPECT_EQ(Ctx().Version, "0");
    EXPECT_FALSE(Ctx().Debug);
    // TBaseClass reads the settings again when it is built, into its own fields.
    const TBaseClass base;
    EXPECT_EQ(base.Language, "English");
    EXPECT_EQ(base.AreaProduct, 0);
    EXPECT_TRUE(base.UnitFreedom);
    EXPECT_EQ(base.DefaultSchemeID, 0);
    EXPECT_EQ(base.StartNum, 0);
    EXPECT_TRUE(base.IsLanguageEnabled("Japanese"));
    EXPECT_FALSE(base.IsLanguageEnabled("Russian"));         // off unless set to 1
    EXPECT_FALSE(QFile::exists(folder.File("System.ini")));  // reading never creates it
}

TEST(Settings, CommonSettingsAreRead) {
    TTempProgramFolder folder;
    folder.Write("System.ini",
                 "[System]\nAreaProduct=3\nDefaultLanguage=German\nVersion=2.1.04\nDebug=5\n");
    ReadCommonSettings();
    EXPECT_EQ(Ctx().AreaProduct, 3);
    EXPECT_EQ(Ctx().DefaultLanguage, "German");
    EXPECT_EQ(Ctx().Version, "2.1.04");
    // Debug=5 counts as on: any non-zero value works here, unlike the flags tested next, which
    // need exactly 1.
    EXPECT_TRUE(Ctx().Debug);
}

TEST(Settings, OnlyExactlyOneSwitchesAFlagOn) {
    struct Case {
        const char* ini;
        bool russian;
        bool unitFreedom;
        bool japanese;
    } cases[] = {
        {"[System]\n", false, true, true},
        {"[System]\nRussian=1\nUnitFreedom=1\n", true, true, true},
        {"[System]\nRussian=2\nUnitFreedom=2\nJapanese=2\n", false, false, false},
        {"[System]\nRussian=-1\nUnitFreedom=0\nJapanese=0\n", false, false, false},
    };
    // UnitFreedom and Japanese default to on and Russian to off. Each flag is on only when its key
    // is exactly 1, so 2, 0 and -1 all turn off even a flag that is on by default.
    for (const Case& c : cases) {
        // Each case gets a fresh folder, so no System.ini from an earlier case is read.
        TTempProgramFolder folder;
        folder.Write("System.ini", c.ini);
        const TBaseClass base;
        EXPECT_EQ(base.IsLanguageEnabled("Russian"), c.russian) << c.ini;
        EXPECT_EQ(base.UnitFreedom, c.unitFreedom) << c.ini;
        EXPECT_EQ(base.IsLanguageEnabled("Japanese"), c.japanese) << c.ini;
    }
}

TEST(Settings, LanguageEnableFlagsFollowTheirOwnOrder) {
    TTempProgramFolder folder;
    folder.Write("System.ini", "[System]\nChinese=0\nRussian=1\nSpanish=0\n");
    const TBaseClass base;
    // The two false entries are the slots of Chinese and Spanish, which are set to 0, in the
    // array's own order. Russian's slot is true because it is set to exactly 1, and the slots of
    // keys left out take their defaults.
    const std::array<bool, 10> expected{false, true, true, true,  true,
                                        true,  true, true, false, true};
    EXPECT_EQ(base.LanguageEnabled, expected);
}

// The installer's hand-over file: its first line is the language chosen at installation.
TEST(Settings, InstallationHandOver) {
    // Each case writes a hand-over file and a System.ini whose InstallLanPath names it, with
    // German as the default. A known first line picks its language if that language is enabled,
    // and English otherwise. An unknown line, or StartNum already at 1, leaves German. In every
    // case the file is deleted and StartNum ends at 1.
    struct Case {
        const char* name;
        const char* extraKeys;
        QByteArray fileContent;
        const char* language;
        int startNum;
    } cases[] = {
        {"japanese chosen", "Japanese=1\nStartNum=0\n", "1041\r\nsecond\r\n", "Japanese", 1},
        {"japanese disabled", "Japanese=0\nStartNum=0\n", "1041\n", "English", 1},
        {"already handed over", "Japanese=1\nStartNum=1\n", "1041\n", "German", 1},

        {"unknown identifier", "StartNum=0\n", "9999\n", "German", 1},
        {"portuguese", "", "1044\n", "Portuguese", 1},
        {"russian off", "", "1049\n", "English", 1},
        {"english", "English=0\n", "1033\n", "English", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTempProgramFolder folder;
        const QString handOver = folder.File("lang.txt");
        folder.Write("lang.txt", c.fileContent);
        folder.Write("System.ini", QByteArray("[System]\nDefaultLanguage=German\nInstallLanPath=") +
                                       handOver.toUtf8() + "\n" + c.extraKeys);
        const TBaseClass base;
        EXPECT_FALSE(QFile::exists(handOver));  // used once
        EXPECT_EQ(base.Language, c.language);
        // The choice reaches both language fields and is saved to System.ini, so a later start
        // reads the same language.
        EXPECT_EQ(base.DefaultLanguage, c.language);
        const TMemIniFile ini(folder.File("System.ini"));
        EXPECT_EQ(ini.ReadString("System", "DefaultLanguage", ""), c.language);
        EXPECT_EQ(ini.ReadInteger("System", "StartNum", -1), c.startNum);
    }
}

// InstallLanPath may name any file: only one that reads as a hand-over file is used and deleted,
// and only after System.ini holds the choice.
TEST(Settings, HandOverDeletesOnlyItsOwnFileAndOnlyOnceSaved) {
    const struct {
        const char* name;
        QByteArray content;
    } foreign[] = {
        {"not a number", "Japanese\n"},
        {"a document", "1041\nsecond line\nthird line\n"},
        {"binary", QByteArray("1041\0\1\2", 7)},
        {"too long", "1041\n" + QByteArray(1000, 'x')},
        {"empty", ""},
    };
    // No file in this list reads as a hand-over file: text, extra lines, binary bytes, overlong
    // content and empty content. Each one stays byte for byte, System.ini is not rewritten, and
    // the default language holds.
    for (const auto& f : foreign) {
        SCOPED_TRACE(f.name);
        TTempProgramFolder folder;
        const QString other = folder.File("notes.txt");
        folder.Write("notes.txt", f.content);
        const QByteArray ini =
            "[System]\nDefaultLanguage=German\nInstallLanPath=" + other.toUtf8() + "\n";
        folder.Write("System.ini", ini);
        const TBaseClass base;
        EXPECT_EQ(ReadFile(other), f.content);
        EXPECT_EQ(ReadFile(folder.File("System.ini")), ini);
        EXPECT_EQ(base.Language, "German");
    }
    {
        // A folder is not deleted either.
        TTempProgramFolder folder;
        // Here InstallLanPath names a directory, and the directory must stay in place.
        QDir().mkpath(folder.File("Data"));
        folder.Write("System.ini",
                     "[System]\nInstallLanPath=" + folder.File("Data").toUtf8() + "\n");
        const TBaseClass base;
        EXPECT_TRUE(QFileInfo(folder.File("Data")).isDir());
    }
    {
        // Settings that cannot be written keep the hand-over for the next start.
        TTempProgramFolder folder;
        const QString handOver = folder.File("lang.txt");
        folder.Write("lang.txt", "1041\n");
        const QByteArray ini =
            "[System]\nDefaultLanguage=German\nInstallLanPath=" + handOver.toUtf8() + "\n";
        folder.Write("System.ini", ini);
        QString chosen;
        {
            // TFileSizeLimit stops files from growing past System.ini's present length, so saving
            // the choice fails. The callback given to RunLanguageHandOver returns true for any
            // language.
            const test::TFileSizeLimit limit(ini.size());  // room for no more than it has
            chosen = RunLanguageHandOver(
                folder.File("System.ini"), [](const QString&) { return true; }, "German");
        }
        // An empty result means no language was applied, and the hand-over file is left in place.
        EXPECT_TRUE(chosen.isEmpty());
        EXPECT_TRUE(QFile::exists(handOver));
    }
}

TEST(Settings, HandOverWithoutItsFileChangesNothing) {
    TTempProgramFolder folder;
    // InstallLanPath names a file that does not exist, so the language stays English and
    // System.ini is left byte for byte.
    const QByteArray ini = "[System]\nInstallLanPath=/nonexistent/lang.txt\nStartNum=0\n";
    folder.Write("System.ini", ini);
    const TBaseClass base;
    EXPECT_EQ(base.Language, "English");
    EXPECT_EQ(ReadFile(folder.File("System.ini")), ini);
}

TEST(Settings, SchemeIsReadAfterTheHandOver) {
    TTempProgramFolder folder;
    folder.Write("System.ini", "[System]\nDefaultSchemeID=3\nAreaProduct=1\n");
    const TBaseClass base;
    EXPECT_EQ(base.DefaultSchemeID, 3);
    EXPECT_EQ(base.AreaProduct, 1);
}

TEST(Settings, ShippedSystemIniHoldsEveryKeyWithItsDefault) {
    // BuiltProgramDir gives the build's program folder, and the System.ini there is the shipped
    // one. Every key read from it must be present.
    const TMemIniFile ini(zelt::test::BuiltProgramDir() + "System.ini");
    ASSERT_TRUE(ini.Loaded());
    const QStringList systemKeys = {
        "DisplayAgree", "AreaProduct",     "DefaultLanguage", "Version",  "Debug",
        "Chinese",      "English",         "German",          "Italian",  "Japanese",
        "Korean",       "French",          "Portuguese",      "Spanish",  "Russian",
        "UnitFreedom",  "DefaultSchemeID", "InstallLanPath",  "StartNum", "Parleyvoo",
        "Russia",       "IniFileVersion"};
    for (const QString& k : systemKeys) EXPECT_TRUE(ini.ValueExists("System", k)) << qPrintable(k);
    for (const char* k : {"Url", "FilePath", "UseProxy", "ProxyAddress", "ProxyPort", "UserLogin",
                          "UserName", "UserPassword"})
        EXPECT_TRUE(ini.ValueExists("HTTPURL", k)) << k;
    // Russian ships switched off, and the proxy password ships empty.
    EXPECT_EQ(ini.ReadInteger("System", "Russian", -1), 0);
    EXPECT_EQ(ini.ReadString("HTTPURL", "UserPassword", "x"), "");
    // The terms of use read a section per language.
    for (const TLanguageInfo& l : kLanguages) {
        for (const char* k :
             {"FontName", "Charset", "labTitle", "skbClose", "skbAgree", "skbUnAgree", "skbPrint",
              "skbJapen", "Display", "UnDisplay", "Message1", "Message2", "Confirme"})
            EXPECT_FALSE(ini.ReadString(l.Name, k, "").isEmpty()) << l.Name << "/" << k;
    }
}

TEST(Settings, ConvertRecordFileTurnsDecimalSeparatorsInValuesOnly) {
    struct Case {
        const char* name;
        int mode;
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {"to comma", 0, "[History]\nCalcInput.zhenkongyali=-80.5\n",
         "[History]\nCalcInput.zhenkongyali=-80,5\n"},
        {"to point", 1, "a=1,5\n", "a=1.5\n"},
        {"several", 0, "v=1.2.3\n", "v=1,2,3\n"},
        {"key keeps its dots", 0, "CalcInput.PT.x=0.5\n", "CalcInput.PT.x=0,5\n"},
        {"only after the first =", 1, "a=b=1,5\n", "a=b=1.5\n"},
        {"joint lines", 0, "JOINT.Area=1.5\nX=JOINT 2.5\n", "JOINT.Area=1.5\nX=JOINT 2.5\n"},
        {"stored sql", 1, "SpconRBaseSql=a,b\nx SpconLBaseSql=1,2\n",
         "SpconRBaseSql=a,b\nx SpconLBaseSql=1,2\n"},
        {"no =", 0, "[a.b]\nplain 1.5\n", "[a.b]\nplain 1.5\n"},
        {"case-sensitive markers", 0, "joint=1.5\n", "joint=1,5\n"},
        {"line ends kept", 0, "a=1.5\r\nb=2.5", "a=1,5\r\nb=2,5"},
        {"8-bit text kept", 1,
         "n=M\xfc"
         "ller 1,5\n",
         "n=M\xfc"
         "ller 1.5\n"},
    };
    // Mode 0 turns '.' into ',' and mode 1 turns ',' into '.', only in the text after a line's
    // first '='. Some lines are copied unchanged: lines holding "JOINT" or the stored SQL keys
    // anywhere (matched with case), and lines with no '='. Line ends and 8-bit bytes are kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTempProgramFolder folder;
        folder.Write("rec.SEL", c.in);
        // The target is written first, so the check shows it is replaced and not appended to.
        folder.Write("Tem.ini", "stale");
        ASSERT_TRUE(ConvertRecordFile(folder.File("rec.SEL"), folder.File("Tem.ini"), c.mode));
        EXPECT_EQ(ReadFile(folder.File("Tem.ini")), c.out);
    }
}

TEST(Settings, ConvertRecordFileOfAMissingSourceLeavesNoStaleCopy) {
    TTempProgramFolder folder;
    folder.Write("Tem.ini", "stale");
    QString error;
    // A missing source gives false and an error text, and it deletes the existing target, so no
    // old conversion remains.
    EXPECT_FALSE(ConvertRecordFile(folder.File("none.SEL"), folder.File("Tem.ini"), 1, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(folder.File("Tem.ini")));
}

}  // namespace

namespace {

// The language file read for the splash's version line, before the settings object exists, is
// taken over by the settings object; a file changed in between is read again.
TEST(Settings, TextsReadBeforeTheSettingsObjectFollowTheFile) {
    TTempProgramFolder folder;
    folder.Write("System.ini", "[System]\nDefaultLanguage=English\n");
    ReadCommonSettings();
    // Puts the built English.xml into the temporary folder, so the test can change it there.
    ASSERT_TRUE(folder.CopyFromBuilt(QStringLiteral("Language/English.xml")));
    QByteArray english = ReadFile(folder.File("Language/English.xml"));
    // No TBaseClass exists yet, so VersionLine reads the language file on its own.
    EXPECT_TRUE(VersionLine().startsWith("Version: ")) << VersionLine().toStdString();
    {
        TBaseClass base;
        LoadLanguageFile(base);
        EXPECT_EQ(base.Lan->GetMessageText("MSGVERSION"), "Version: %1");
    }
    // The replacements below need this exact element in the file.
    ASSERT_TRUE(english.contains("<MSGVERSION>Version: %1</MSGVERSION>"));
    EXPECT_TRUE(VersionLine().startsWith("Version: "));
    english.replace("<MSGVERSION>Version: %1</MSGVERSION>", "<MSGVERSION>Release %1</MSGVERSION>");
    // The file is removed and written anew after the settings object loaded it. VersionLine must
    // show the new text and not reuse the loaded one.
    ASSERT_TRUE(QFile::remove(folder.File("Language/English.xml")));
    ASSERT_TRUE(folder.Write("Language/English.xml", english));
    EXPECT_TRUE(VersionLine().startsWith("Release ")) << VersionLine().toStdString();
    english.replace("<MSGVERSION>Release %1</MSGVERSION>",
                    "<MSGVERSION>Edition no. %1</MSGVERSION>");
    ASSERT_TRUE(QFile::remove(folder.File("Language/English.xml")));
    ASSERT_TRUE(folder.Write("Language/English.xml", english));
    // A new settings object also picks up the latest text, after VersionLine read the previous
    // one.
    TBaseClass base;
    LoadLanguageFile(base);
    EXPECT_EQ(base.Lan->GetMessageText("MSGVERSION"), "Edition no. %1");
}

TEST(Settings, StartupReportNamesWhatWasFound) {
    TTempProgramFolder folder;
    folder.Write("System.ini", "[System]\nDefaultLanguage=German\nAreaProduct=1\n");
    // The settings object goes into the folder's context with no DMComm yet, so the report names
    // the language, the region number with its name, and the missing catalogue path.
    folder.Context().BaseClass = std::make_unique<TBaseClass>();
    EXPECT_TRUE(StartupReport().contains("language German, region 1 (EUROPE)"));
    EXPECT_TRUE(StartupReport().contains("no catalogue at " + folder.File("Data/ZELTDB.mdb")));
    // Once the catalogue is copied and connected, the report names it with its series and pad
    // counts.
    ASSERT_TRUE(folder.CopyCatalogue());
    folder.Context().DMComm = std::make_unique<TDMComm>();
    ASSERT_TRUE(folder.Context().DMComm->ConnectDB());
    EXPECT_TRUE(
        StartupReport().contains(QRegularExpression("catalogue \\S+ \\(\\d+ series, \\d+ pads")))
        << StartupReport().toStdString();
}

}  // namespace
