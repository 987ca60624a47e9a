// The parts the program loads when first used, as the program loads them: this test is linked
// like the program (its symbols exported, our libraries whole) and holds none of the parts'
// code, so the update's module built beside the program must find all it needs here.

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "app/UIniFile.h"
#include "program/UFrmMainShell.h"
#include "program/UStartUp.h"
#include "shell/ULazyParts.h"
#include "shell/UMessageDialog.h"
#include "support/ZeltTestSupport.h"

#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>

#include <gtest/gtest.h>

using namespace zelt;
using zelt::test::BuiltProgramDir;
using zelt::test::TTempProgramFolder;

namespace {

class Parts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.CopyBuiltProgram());
        TIniFile(folder.File("System.ini")).WriteString("System", "DisplayAgree", "0");
        SetModalSeam([this](QDialog& d) {
            dialogs << QString::fromLatin1(d.metaObject()->className());
            if (auto* box = qobject_cast<QMessageBox*>(&d)) messages << box->text();
            d.reject();
        });
        ReadCommonSettings();
        shell = StartUp().MainShell;
        ASSERT_NE(shell, nullptr);
    }
    void TearDown() override {
        SetModalSeam({});
        delete shell.data();
    }

    TTempProgramFolder folder;
    QStringList dialogs, messages;
    QPointer<TFrmMainShell> shell;
};

// Kept first: once loaded, a module stays for the run.
TEST_F(Parts, AMissingUpdateModuleIsSaidAtEachClickAndOpensNothing) {
    shell->skbUpdateClick();
    shell->skbUpdateClick();
    ASSERT_EQ(messages.size(), 2) << dialogs.join('|').toStdString();
    EXPECT_EQ(dialogs, QStringList({"QMessageBox", "QMessageBox"}));
    EXPECT_TRUE(messages[0].startsWith("This part of ZELT is missing"))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("zelt-update.so")) << messages[0].toStdString();
    EXPECT_TRUE(shell->isEnabled());
}

TEST_F(Parts, TheUpdateModuleLoadsIntoTheProgramAndOpensTheWizard) {
    ASSERT_TRUE(QFile::copy(BuiltProgramDir() + "zelt-update.so", folder.File("zelt-update.so")));
    shell->skbUpdateClick();
    EXPECT_EQ(dialogs, QStringList{"zelt::TFrmUpdate"}) << messages.join('|').toStdString();
    ASSERT_NE(UpdatePart(), nullptr);
    EXPECT_EQ(UpdatePart(), UpdatePart());
}

// The program itself does not name the update's libraries: they come with its module.
TEST(PartLibraries, TheProgramNeedsNeitherTheNetworkNorTheSecretStoreNorTheSignatures) {
    QProcess readelf;
    readelf.start("readelf", {"--dynamic", BuiltProgramDir() + "ZELT"});
    ASSERT_TRUE(readelf.waitForFinished());
    const QString program = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    ASSERT_TRUE(program.contains("libQt6Widgets")) << program.toStdString();
    for (const char* library : {"libQt6Network", "libqt6keychain", "libsodium"})
        EXPECT_FALSE(program.contains(library, Qt::CaseInsensitive)) << library;

    readelf.start("readelf", {"--dynamic", BuiltProgramDir() + "zelt-update.so"});
    ASSERT_TRUE(readelf.waitForFinished());
    const QString module = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    for (const char* library : {"libQt6Network", "libqt6keychain", "libsodium"})
        EXPECT_TRUE(module.contains(library, Qt::CaseInsensitive)) << library;
}

}  // namespace
