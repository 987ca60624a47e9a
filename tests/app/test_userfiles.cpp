// Where the program's own files go: the program folder while it is writable, each user's own
// folders for a copy installed for all users.

#include "app/UBaseClass.h"
#include "app/UFileWrite.h"
#include "app/UIniFile.h"
#include "app/UUserFiles.h"
#include "selection/UUnitMemory.h"
#include "support/ZeltTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelt;
using zelt::test::ReadFile;
using zelt::test::TTempProgramFolder;

namespace {

const QByteArray kShipped =
    "[System]\nDisplayAgree=1\nDefaultLanguage=\nAreaProduct=0\nVersion=1.0.0\n"
    "[HTTPURL]\nUrl=http://update.invalid/\n[English]\nskbAgree=Agree\n";

class UserFiles : public ::testing::Test {
protected:
    // The user's folders lie in a home of the test's own.
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            FSaved << qgetenv(name);
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
        ASSERT_TRUE(folder.Write("System.ini", kShipped));
    }
    void TearDown() override {
        int i = 0;
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            if (FSaved[i].isNull())
                qunsetenv(name);
            else
                qputenv(name, FSaved[i]);
            ++i;
        }
        SetRefusedWriteHandler({});
        ForgetReportedWrites();
    }
    // Marks the program folder as a copy installed for all users.
    void Install() { ASSERT_TRUE(folder.Write(QLatin1String(kInstalledMarker), "")); }
    static QString Config(const char* name) {
        return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
               QLatin1Char('/') + QLatin1String(name);
    }
    QTemporaryDir home;
    TTempProgramFolder folder;
    QByteArrayList FSaved;
};

TEST_F(UserFiles, AWritableProgramFolderKeepsEveryFileAsBefore) {
    EXPECT_TRUE(ProgramFolderWritable());
    for (const char* name : {"System.ini", "Unit.ini", "Tem.ini"})
        EXPECT_EQ(UserWritableFile(QLatin1String(name)), folder.File(QLatin1String(name)));
    EXPECT_EQ(UnitMemoryFile(), folder.File("Unit.ini"));
    EXPECT_EQ(UserWritableFile("Folders.ini"), folder.File("Folders.ini"));
    TMemIniFile ini = OpenSystemIni();
    EXPECT_FALSE(ini.Layered());
    ini.WriteBool("System", "DisplayAgree", false);
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(TMemIniFile(folder.File("System.ini")).ReadInteger("System", "DisplayAgree", -1), 0);
}

TEST_F(UserFiles, AnInstalledCopyWritesToTheUsersFoldersOnly) {
    Install();
    EXPECT_FALSE(ProgramFolderWritable());
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    EXPECT_EQ(UserWritableFile("System.ini"),
              home.path() + "/.config/" + QCoreApplication::applicationName() + "/System.ini");
    EXPECT_EQ(UnitMemoryFile(), Config("Unit.ini"));
    EXPECT_EQ(UserWritableFile("Tem.ini"), data + "/Tem.ini");
    EXPECT_EQ(UserWritableFile("Data/../../Tem.ini"), data + "/Data/Tem.ini");  // stays inside
    EXPECT_TRUE(QFileInfo(data + "/Data").isDir());  // the folder is made
    EXPECT_EQ(UserWritableFile("Folders.ini"), Config("Folders.ini"));

    // "Do not show again": the user's System.ini takes the key, the program's stays as shipped.
    {
        TMemIniFile ini = OpenSystemIni();
        EXPECT_TRUE(ini.Layered());
        EXPECT_TRUE(ini.ReadBool("System", "DisplayAgree", false));  // the shipped default
        ini.WriteBool("System", "DisplayAgree", false);
        ini.WriteString("System", "DefaultLanguage", "German");
        ASSERT_TRUE(ini.UpdateFile());
    }
    EXPECT_EQ(ReadFile(folder.File("System.ini")), kShipped);
    EXPECT_EQ(ReadFile(Config("System.ini")), "[System]\nDisplayAgree=0\nDefaultLanguage=German\n");
    const TMemIniFile ini = OpenSystemIni();
    EXPECT_FALSE(ini.ReadBool("System", "DisplayAgree", true));
    EXPECT_EQ(ini.ReadString("HTTPURL", "Url", ""), "http://update.invalid/");  // a default
    ReadCommonSettings();
    EXPECT_EQ(Ctx().DefaultLanguage, "German");
    EXPECT_EQ(TBaseClass().Language, "German");
}

TEST_F(UserFiles, FileDialogsOpenWhereTheUserLastWasThenInTheDocumentsFolder) {
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed);
        if (installed) Install();
        const QString ini = installed ? Config("Folders.ini") : folder.File("Folders.ini");
        QFile::remove(ini);
        // The first time: the documents folder, never the program folder; the home folder
        // while there is none.
        EXPECT_EQ(LastUsedFolder("Records"), home.path());
        const QString documents = home.path() + "/Documents";
        ASSERT_TRUE(QDir().mkpath(documents));
        EXPECT_EQ(LastUsedFolder("Records"), documents);
        // Each kind keeps its own folder, in the user's Folders.ini.
        QTemporaryDir records, pages;
        RememberFolder("Records", records.path());
        RememberFolder("Html", pages.path());
        EXPECT_EQ(LastUsedFolder("Records"), records.path());
        EXPECT_EQ(LastUsedFolder("Html"), pages.path());
        EXPECT_EQ(LastUsedFolder("Pdf"), documents);
        EXPECT_EQ(TMemIniFile(ini).ReadString("Folders", "Records", ""), records.path());
        // A folder removed since: the documents folder again.
        records.remove();
        EXPECT_EQ(LastUsedFolder("Records"), documents);
        QDir(documents).removeRecursively();
    }
}

TEST_F(UserFiles, LayeredSettingsJoinKeysAndSectionsAndOverrideButNeverRemoveDefaults) {
    TMemIniFile defaults = TMemIniFile::FromBytes("[A]\nx=1\ny=2\n[B]\nz=3\n");
    TMemIniFile user = TMemIniFile::FromBytes("[a]\nY=20\nw=4\n[C]\nv=5\n");
    user.LayerOver(defaults);
    EXPECT_EQ(user.ReadInteger("A", "x", 0), 1);
    EXPECT_EQ(user.ReadInteger("A", "y", 0), 20);
    EXPECT_EQ(user.ReadString("B", "z", ""), "3");
    EXPECT_TRUE(user.ValueExists("C", "v"));
    EXPECT_TRUE(user.SectionExists("B"));
    EXPECT_EQ(user.Sections(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(user.ReadSection("A"), (QStringList{"x", "y", "w"}));
    const QHash<QString, QString> values = user.ReadSectionValues("A");
    EXPECT_EQ(values.value("x"), "1");
    EXPECT_EQ(values.value("y"), "20");
    EXPECT_EQ(values.value("w"), "4");
    user.DeleteKey("A", "y");  // the user's value goes, the default shows again
    EXPECT_EQ(user.ReadInteger("A", "y", 0), 2);
    user.DeleteKey("A", "x");
    EXPECT_EQ(user.ReadInteger("A", "x", 0), 1);
    EXPECT_EQ(user.Text(), "[a]\nw=4\n[C]\nv=5\n");  // what UpdateFile() would write
}

TEST_F(UserFiles, ARefusedWriteOfASettingsFileIsSaidOncePerFile) {
    QStringList told;
    SetRefusedWriteHandler([&told](const QString& file) { told << file; });
    // A folder where the file should be: every write of it fails.
    ASSERT_TRUE(QDir().mkpath(folder.File("Unit.ini")));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(WriteFileAtomically(folder.File("Unit.ini"), "x"));
    EXPECT_EQ(told, QStringList{folder.File("Unit.ini")});
    // Files that are no settings file of the program are the caller's to report.
    ASSERT_TRUE(QDir().mkpath(folder.File("job.SEL")));
    EXPECT_FALSE(WriteFileAtomically(folder.File("job.SEL"), "x"));
    EXPECT_EQ(told.size(), 1);
    ForgetReportedWrites();
    EXPECT_FALSE(WriteFileAtomically(folder.File("Unit.ini"), "x"));
    EXPECT_EQ(told.size(), 2);
}

TEST(Settings, ANewUserGetsTheDesktopsLanguageWhenItIsOneOfTheTen) {
    const auto all = [](const QString&) { return true; };
    const auto noRussian = [](const QString& l) { return l != QLatin1String("Russian"); };
    const struct {
        QStringList locales;
        bool russian;
        const char* language;
    } cases[] = {
        {{"ja-JP", "ja"}, true, "Japanese"},
        {{"de-AT", "en-US"}, true, "German"},
        {{"pt-BR"}, true, "Portuguese"},
        {{"zh-Hant-TW"}, true, "Chinese"},
        {{"ru-RU", "fr-FR"}, false, "French"},
        {{"ru-RU"}, false, "English"},
        {{"nl-NL", "it-IT"}, true, "Italian"},
        {{"C"}, true, "English"},
        {{}, true, "English"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageForLocales(c.locales, c.russian ? all : noRussian), c.language)
            << c.locales.join(',').toStdString();

    // As shipped (an empty DefaultLanguage) the desktop decides; a chosen one stays.
    TTempProgramFolder folder;
    folder.Write("System.ini", "[System]\nDefaultLanguage=\n");
    EXPECT_EQ(TBaseClass().Language, LanguageForLocales(QLocale::system().uiLanguages(), all));
    folder.Write("System.ini", "[System]\nDefaultLanguage=Korean\n");
    EXPECT_EQ(TBaseClass().Language, "Korean");
}

}  // namespace
