// The parts the program loads when first used, as the program loads them: this test is linked
// like the program (its symbols exported, our libraries whole) and holds none of the parts'
// code, so the modules built beside the program must find all they need here.

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "app/UIniFile.h"
#include "program/UFrmMainShell.h"
#include "program/UStartUp.h"
#include "report/UFrmPrintRes.h"
#include "report/UReportPrintPart.h"
#include "results/UResultChart.h"
#include "shell/ULazyParts.h"
#include "shell/UMessageDialog.h"
#include "support/ZeltTestSupport.h"
#include "terms/UFrmPrintAgree.h"
#include "terms/UTermsPrintPart.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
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
        // The start asks for no part: none of the modules is in the folder yet.
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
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

// After an update put a new program in place, the modules in the folder are the new program's:
// none is loaded into the program still running, and the user is told to start it again.
TEST_F(Parts, AfterAnUpdateOfTheProgramNoModuleIsLoadedIntoTheOldOne) {
    ASSERT_TRUE(QFile::copy(BuiltProgramDir() + "zelt-print.so", folder.File("zelt-print.so")));
    folder.Context().UpdatePrepared = true;
    FrmPrintRes()->Preview(shell);
    EXPECT_EQ(dialogs, QStringList{"QMessageBox"});
    EXPECT_TRUE(messages.value(0).startsWith("ZELT was updated while it was running"))
        << messages.value(0).toStdString();
    folder.Context().UpdatePrepared = false;
}

// The report's preview and the terms' preview come with the printing module; without it the
// user is told and nothing else happens.
TEST_F(Parts, ThePrintingModuleLoadsIntoTheProgramForTheReportAndTheTerms) {
    ASSERT_NE(FrmPrintRes(), nullptr);
    TFrmPrintAgree terms;
    terms.QRImage1 = QImage(100, 200, QImage::Format_RGB32);
    terms.QRImage1.fill(Qt::white);
    FrmPrintRes()->Preview(shell);
    terms.Preview();
    EXPECT_EQ(dialogs, QStringList({"QMessageBox", "QMessageBox"}));
    EXPECT_TRUE(messages.value(0).contains("zelt-print.so")) << messages.value(0).toStdString();

    ASSERT_TRUE(QFile::copy(BuiltProgramDir() + "zelt-print.so", folder.File("zelt-print.so")));
    dialogs.clear();
    int pages = 0;
    SetModalSeam([&](QDialog& d) {
        dialogs << d.objectName();
        if (auto* preview = d.findChild<QPrintPreviewWidget*>()) {
            preview->updatePreview();
            pages += preview->pageCount();
        }
        d.reject();
    });
    FrmPrintRes()->Preview(shell);
    terms.Preview();
    EXPECT_EQ(dialogs, QStringList({"PreviewDialog", "FrmPrintAgree"}));
    EXPECT_EQ(pages, 2);
    EXPECT_NE(ReportPrintPart(), nullptr);
    EXPECT_NE(TermsPrintPart(), nullptr);
}

TEST_F(Parts, TheChartModuleLoadsIntoTheProgramForTheResultChart) {
    {
        TResultChart empty;
        EXPECT_EQ(empty.View(), nullptr);
        EXPECT_EQ(empty.DrawnPoints(SeriesAdsorption), 0);
        EXPECT_TRUE(empty.LegendEntries().isEmpty());
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("zelt-chart.so")) << messages[0].toStdString();

    ASSERT_TRUE(QFile::copy(BuiltProgramDir() + "zelt-chart.so", folder.File("zelt-chart.so")));
    TResultChart chart;
    ASSERT_NE(chart.View(), nullptr);
    EXPECT_STREQ(chart.View()->Widget()->metaObject()->className(), "zelt::TResultChartView");
    EXPECT_EQ(chart.View()->Widget()->parentWidget(), &chart);
    chart.SetSeriesTitle(SeriesAdsorption, "Adsorption");
    EXPECT_EQ(chart.SeriesTitle(SeriesAdsorption), "Adsorption");
    EXPECT_EQ(messages.size(), 1);
}

QString NeededLibraries(const QString& file) {
    QProcess readelf;
    readelf.start("readelf", {"--dynamic", file});
    readelf.waitForFinished();
    return QString::fromLocal8Bit(readelf.readAllStandardOutput());
}

// The program itself does not name the parts' libraries: they come with their modules.
TEST(PartLibraries, TheProgramNeedsNoneOfTheLibrariesOfItsParts) {
    const QString program = NeededLibraries(BuiltProgramDir() + "ZELT");
    ASSERT_TRUE(program.contains("libQt6Widgets")) << program.toStdString();
    const QString update = NeededLibraries(BuiltProgramDir() + "zelt-update.so");
    const QString print = NeededLibraries(BuiltProgramDir() + "zelt-print.so");
    for (const char* library : {"libQt6Network", "libqt6keychain", "libsodium"}) {
        EXPECT_FALSE(program.contains(library, Qt::CaseInsensitive)) << library;
        EXPECT_TRUE(update.contains(library, Qt::CaseInsensitive)) << library;
    }
    EXPECT_FALSE(program.contains("libQt6PrintSupport"));
    EXPECT_TRUE(print.contains("libQt6PrintSupport"));
    EXPECT_FALSE(program.contains("libQt6Charts"));
    EXPECT_TRUE(NeededLibraries(BuiltProgramDir() + "zelt-chart.so").contains("libQt6Charts"));
}

// The program as a user starts it, from a copy of the built program folder: it comes up to its
// first paint and ends without a fault, once with an empty cache and once with the cache that
// the first start filled (the language tables and the start picture).
TEST(ProgramRun, TheProgramStartsToItsFirstPaintWithAndWithoutItsCaches) {
    TTempProgramFolder folder;
    ASSERT_TRUE(folder.CopyFromBuilt(QString()));
    ASSERT_TRUE(
        QFile::setPermissions(folder.File("ZELT"), QFile::permissions(BuiltProgramDir() + "ZELT")));
    TIniFile(folder.File("System.ini")).WriteString("System", "DisplayAgree", "0");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ZELT_EXIT_AT_FIRST_PAINT", "1");
    environment.insert("XDG_CACHE_HOME", folder.File("cache"));
    for (int run = 0; run < 2; ++run) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(folder.File("ZELT"), {});
        ASSERT_TRUE(program.waitForFinished(60000))
            << "run " << run << ": " << program.errorString().toStdString();
        const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "run " << run;
        EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();
        EXPECT_TRUE(output.contains("language English")) << output.toStdString();
        EXPECT_FALSE(errors.contains("ZELT:")) << errors.toStdString();
        const QStringList kept = QDir(folder.File("cache/ZELT")).entryList(QDir::Files);
        EXPECT_EQ(kept.filter("language-").size(), 1) << kept.join(' ').toStdString();
        EXPECT_EQ(kept.filter("picture-").size(), 1) << kept.join(' ').toStdString();
    }
}

}  // namespace
