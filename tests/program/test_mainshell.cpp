// The start-up sequence, the main window, the help viewer and the terms of use, driven as a
// user drives them; every dialog is answered through the modal seam.

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "app/UIniFile.h"
#include "catalogue/UDMComm.h"
#include "lang/UQtTranslations.h"
#include "lang/UXMLLan.h"
#include "program/UFrmMainShell.h"
#include "program/UStartUp.h"
#include "results/UFrmDebugInfo.h"
#include "results/ULeakageReferenceDialog.h"
#include "settings/UFrmUnitAdd.h"
#include "shell/UApplyTexts.h"
#include "shell/UFrmHelp.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"
#include "support/ZeltTestSupport.h"
#include "terms/UFrmAgreement.h"
#include "terms/UFrmAgreementJapanese.h"
#include "terms/UFrmPrintAgree.h"
#include "terms/UTermsSplit.h"
#include "update/UFrmSetProxy.h"
#include "wizard/UFrmInfoShow.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace zelt;
using zelt::test::ReadFile;
using zelt::test::TTempProgramFolder;

namespace {

// A program folder with the built settings, languages, help and catalogue; dialogs answered.
class ShellTest : public ::testing::Test {
protected:
    // Each test gets its own fixture object and so its own program folder, with copies of the
    // built settings, languages, help pages and catalogue. Writes to System.ini and removed files
    // therefore never carry over from one test to the next.
    void SetUp() override {
        ASSERT_TRUE(folder.CopyFromBuilt("System.ini"));
        ASSERT_TRUE(folder.CopyFromBuilt("Language"));
        ASSERT_TRUE(folder.CopyFromBuilt("HELP"));
        ASSERT_TRUE(folder.CopyCatalogue());
        // Message boxes get the answer in `answer` and are remembered; the terms window is
        // answered by the button named in `agreement`.
        SetModalSeam([this](QDialog& d) {
            // The box's text is recorded before any click, so tests can count how often a question
            // was asked. If the box has no button for `answer` (for instance a box with only OK
            // while `answer` is Yes), its first button is clicked instead, so the dialog still
            // closes.
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                messages << box->text();
                QAbstractButton* b = box->button(answer);
                if (!b) b = box->buttons().value(0);
                if (b) b->click();
            } else if (auto* terms = qobject_cast<TFrmAgreement*>(&d)) {
                // An empty `agreement` clicks nothing. The refusal test uses this to stand for
                // closing the terms window without pressing either button.
                if (!agreement.isEmpty()) terms->findChild<QAbstractButton*>(agreement)->click();
            }
        });
    }
    // The seam is cleared first, so nothing raised during destruction goes through a lambda that
    // still captures this fixture. The QPointer is null when a test has already deleted the shell
    // or none was made. Deleting a null help window does nothing, so tests that never open help
    // also pass through.
    void TearDown() override {
        SetModalSeam({});
        if (shell) delete shell.data();
        delete HelpWindow();
    }
    // Takes "key=value" pairs joined by ';' and writes each under [System]. The key is the text
    // before the first '='. `section('=', 1)` keeps everything after it, so a value that itself
    // holds '=' stays whole. "DisplayAgree=0;DefaultLanguage=Japanese" writes two keys.
    // "InstallLanPath=" writes an empty value, and a trailing ';' is skipped.
    void Settings(const QString& keys) {
        TIniFile ini(folder.File("System.ini"));
        for (const QString& line : keys.split(';', Qt::SkipEmptyParts))
            ini.WriteString("System", line.section('=', 0, 0), line.section('=', 1));
    }
    // The common settings are read again before every start-up, which matters for tests that
    // change System.ini between starts. A refused start leaves `shell` null, so TearDown deletes
    // nothing.
    TStartUp Start() {
        ReadCommonSettings();
        const TStartUp s = StartUp();
        shell = s.MainShell;
        return s;
    }

    // Dialogs are answered through the modal seam, so tests run without user interaction.
    TTempProgramFolder folder;
    QStringList messages;
    // Yes by default, so questions such as "show again" or "exit" are accepted unless a test says
    // otherwise.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // The object name of the terms window's accept button, so every start-up that shows the terms
    // agrees to them by default.
    QString agreement = "skbAgree";
    QPointer<TFrmMainShell> shell;
};

// With DisplayAgree=0 no terms window appears. The leftover update script and backup written here
// must be gone after start-up.
TEST_F(ShellTest, WithoutTheTermsTheSplashRunsToHundredAndTheMainWindowComesUp) {
    Settings("DisplayAgree=0");
    folder.Write("update.sh", "old");
    folder.Write("ZELT.bak", "old");
    const TStartUp s = Start();
    EXPECT_TRUE(s.Agreed);
    ASSERT_NE(s.MainShell, nullptr);
    EXPECT_EQ(s.SplashProgress, 100);
    EXPECT_TRUE(folder.Context().DMComm->Connected());
    EXPECT_FALSE(QFile::exists(folder.File("update.sh")));
    EXPECT_FALSE(QFile::exists(folder.File("ZELT.bak")));
    // The English button words are stored in the context as one semicolon-joined string.
    EXPECT_EQ(folder.Context().ButtonTexts, "Yes;No;OK;Cancel");
    EXPECT_EQ(s.MainShell->TitleBase, s.MainShell->labMainTitle->text());
    EXPECT_TRUE(s.MainShell->labVersion->text().startsWith("Version: "));
    EXPECT_FALSE(folder.Context().SystemIniStamp.isEmpty());
    EXPECT_FALSE(s.MainShell->StartupFailed());
    // Texts of the language file, hints of the caption buttons.
    EXPECT_EQ(CaptionWithoutMnemonic(s.MainShell->skbNew->text()),
              folder.Context().BaseClass->Lan->GetItemText("FrmMainShell", "skbNew.Caption"));
    EXPECT_FALSE(HintOf(s.MainShell->sbClose).isEmpty());
    // A clean start raises no dialog at all; any text recorded by the seam is printed on failure.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// The file dialog of the history and the trace window are made when first asked for, once.
TEST_F(ShellTest, TheFileDialogAndTheTraceWindowComeWhenFirstAskedFor) {
    Settings("DisplayAgree=0");
    const TStartUp s = Start();
    ASSERT_NE(s.MainShell, nullptr);
    // Neither the open dialog nor the trace window exists until something first asks for it.
    EXPECT_EQ(s.MainShell->OpenDialog, nullptr);
    EXPECT_EQ(s.MainShell->findChild<TFrmDebugInfo*>(), nullptr);

    QFileDialog& open = s.MainShell->OpenDialogFor("*.SEL");
    EXPECT_EQ(s.MainShell->OpenDialog, &open);
    EXPECT_EQ(open.objectName(), "OpenDialog");
    EXPECT_EQ(open.nameFilters(), QStringList{"*.SEL"});
    EXPECT_EQ(open.fileMode(), QFileDialog::ExistingFile);
    // A second request returns the same dialog object, with its name filter replaced rather than
    // added to.
    EXPECT_EQ(&s.MainShell->OpenDialogFor("*.CAL"), &open);
    EXPECT_EQ(open.nameFilters(), QStringList{"*.CAL"});

    TFrmDebugInfo* trace = FrmDebugInfo();
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(trace->parentWidget(), s.MainShell);
    // Asking again returns the same trace window, not a second child.
    EXPECT_EQ(FrmDebugInfo(), trace);
}

// Refusing must leave System.ini byte for byte as it was and must open no catalogue connection.
TEST_F(ShellTest, RefusingTheTermsLeavesNothingBehind) {
    Settings("DisplayAgree=1");
    const QByteArray before = ReadFile(folder.File("System.ini"));
    agreement = "skbUnAgree";
    const TStartUp s = Start();
    EXPECT_FALSE(s.Agreed);
    EXPECT_EQ(s.MainShell, nullptr);
    EXPECT_EQ(folder.Context().DMComm, nullptr);
    EXPECT_EQ(ReadFile(folder.File("System.ini")), before);
    // Closing the window any other way refuses too.
    agreement.clear();
    // With no button named, the seam clicks nothing, and the start still counts as refused.
    EXPECT_FALSE(Start().Agreed);
}

// Yes means the terms are shown next time (DisplayAgree stays true); No turns them off.
TEST_F(ShellTest, TheShowAgainQuestionDecidesDisplayAgree) {
    struct Case {
        QMessageBox::StandardButton answer;
        bool shownNextTime;
    } cases[] = {{QMessageBox::Yes, true}, {QMessageBox::No, false}};
    for (const Case& c : cases) {
        Settings("DisplayAgree=1");
        answer = c.answer;
        const TStartUp s = Start();
        EXPECT_TRUE(s.Agreed);
        EXPECT_NE(s.MainShell, nullptr);
        EXPECT_EQ(TIniFile(folder.File("System.ini")).ReadBool("System", "DisplayAgree", true),
                  c.shownNextTime);
        // The shell and the base class are dropped between cases, so the next Start builds both
        // afresh from the settings just written.
        delete shell.data();
        folder.Context().BaseClass.reset();
    }
}

// Without the catalogue file the start-up reports exactly one message and does not create the file
// again.
TEST_F(ShellTest, AMissingCatalogueIsReportedOnceAndTheWindowStillComesUp) {
    Settings("DisplayAgree=0");
    QFile::remove(folder.File("Data/ZELTDB.mdb"));
    const TStartUp s = Start();
    ASSERT_NE(s.MainShell, nullptr);
    EXPECT_EQ(messages, QStringList{"ConnectDB error!"});
    EXPECT_FALSE(QFile::exists(folder.File("Data/ZELTDB.mdb")));
}

// Answering No keeps the window; after one Yes no further question is asked.
TEST_F(ShellTest, ExitIsAskedOnceAndNoKeepsTheWindow) {
    Settings("DisplayAgree=0");
    Start();
    ASSERT_TRUE(shell);
    shell->show();
    const QString question = folder.Context().BaseClass->Lan->GetMessageText("MSG006");
    answer = QMessageBox::No;
    // close() returns false when the exit question is answered No, and the window stays shown.
    EXPECT_FALSE(shell->close());
    EXPECT_TRUE(shell->isVisible());
    EXPECT_EQ(messages.count(question), 1);
    answer = QMessageBox::Yes;
    // Delete-on-close is turned off so the shell survives an accepted close and can be shown and
    // closed again.
    shell->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(shell->close());
    EXPECT_TRUE(shell->ExitConfirmed);
    shell->show();
    // The count reaches 2 from the first No and the first Yes; this third close adds no question
    // because ExitConfirmed is already set.
    EXPECT_TRUE(shell->close());  // confirmed once: no second question
    EXPECT_EQ(messages.count(question), 2);
}

TEST_F(ShellTest, ModesTitleAndPages) {
    Settings("DisplayAgree=0");
    Start();
    ASSERT_TRUE(shell);
    shell->skbActuatorCalc->click();
    EXPECT_EQ(folder.Context().OperateType, otCalc);
    EXPECT_TRUE(shell->skbActuatorCalc->DownIn());
    EXPECT_FALSE(shell->skbActuatorSelect->DownIn());
    // In calculation mode the New button takes its hint from the key "skbNew2.Hint" rather than
    // "skbNew.Hint".
    EXPECT_EQ(HintOf(shell->skbNew),
              folder.Context().BaseClass->Lan->GetItemText("FrmMainShell", "skbNew2.Hint"));
    // The work page and back by the private message.
    shell->nbMainShell->setCurrentIndex(1);
    // The message is posted, not sent, so it takes effect only once processEvents runs.
    shell->PostShellMessage(TFrmMainShell::kShowMainPageMessage);
    QCoreApplication::processEvents();
    EXPECT_EQ(shell->nbMainShell->currentIndex(), 0);
    EXPECT_EQ(shell->labMainTitle->text(), shell->TitleBase);
    EXPECT_TRUE(shell->skbActuatorCalc->DownIn());
    shell->nbMainShell->setCurrentIndex(1);
    // An unknown private message leaves the work page as it is.
    shell->PostShellMessage(TFrmMainShell::kIgnoredMessage);
    QCoreApplication::processEvents();
    EXPECT_EQ(shell->nbMainShell->currentIndex(), 1);
    shell->skbActuatorSelect->click();
    EXPECT_EQ(folder.Context().OperateType, otSelect);
}

TEST_F(ShellTest, HintBarAndSizeLimits) {
    Settings("DisplayAgree=0");
    Start();
    ASSERT_TRUE(shell);
    shell->ShowHint(shell->sbClose);
    EXPECT_EQ(shell->labHint->text(), HintOf(shell->sbClose));
    // A device label of the working window whose "..." button is disabled empties the bar.
    auto* work = new QWidget;
    auto* label = new QLabel(work);
    label->setObjectName("LblEJsel");
    SetHint(label, "ejector");
    auto* pick = new QPushButton(work);
    pick->setObjectName("BtnEJsel");
    shell->SetSelection(work);
    shell->ShowHint(label);
    EXPECT_EQ(shell->labHint->text(), "ejector");
    pick->setEnabled(false);
    shell->ShowHint(label);
    EXPECT_EQ(shell->labHint->text(), "");
    shell->ReleaseSelection();
    EXPECT_EQ(shell->Selection(), nullptr);

    shell->show();
    shell->resize(800, 600);
    // A resize below the minimum size is held at 1015 by 700 or more.
    EXPECT_GE(shell->width(), 1015);
    EXPECT_GE(shell->height(), 700);
}

// Help pages are looked up under HELP/<language>/ first.
TEST_F(ShellTest, HelpOpensTheTopicInTheLanguageOrInEnglish) {
    Settings("DisplayAgree=0;DefaultLanguage=Japanese");
    Start();
    ASSERT_TRUE(shell);
    ShowHelp("no-such-page.htm");
    // A page that does not exist opens no help window.
    EXPECT_EQ(HelpWindow(), nullptr);  // nothing is shown for a missing page
    shell->sbkHelp->click();
    ASSERT_NE(HelpWindow(), nullptr);
    EXPECT_TRUE(HelpWindow()->CurrentPage().endsWith("HELP/Japanese/1.htm"));
    folder.Context().BaseClass->HelpTopic = "4.htm";
    shell->HelpActExecute();
    EXPECT_TRUE(HelpWindow()->CurrentPage().endsWith("HELP/Japanese/4.htm"));
    // Back returns to the page shown before the topic change.
    HelpWindow()->btnBack->click();
    EXPECT_TRUE(HelpWindow()->CurrentPage().endsWith("HELP/Japanese/1.htm"));

    // A language without pages of its own reads the English ones.
    folder.Context().BaseClass->Language = "Latin";
    // A language with no folder of its own reads the English pages.
    EXPECT_TRUE(HelpPageFile("4.htm").endsWith("HELP/English/4.htm"));
}

TEST_F(ShellTest, F1InADialogOpensItsPageInTheLanguage) {
    // The main window's F1 does not reach a modal dialog: each dialog has its own.
    Settings("DisplayAgree=0;DefaultLanguage=German");
    Start();
    ASSERT_TRUE(shell);
    // Gives an empty string while no help window exists, so the checks below fail readably instead
    // of dereferencing null.
    auto page = [] { return HelpWindow() ? HelpWindow()->CurrentPage() : QString(); };
    // The topic in force, which dialogs without a topic of their own fall back on.
    folder.Context().BaseClass->HelpTopic = "9-2-3.htm";  // the page the dialogs open from
    {
        TLeakageReferenceDialog leakage(shell);
        leakage.HelpAct->trigger();
        EXPECT_TRUE(page().endsWith("HELP/German/leakage.htm")) << page().toStdString();
    }
    {
        TFrmUnitAdd scheme(shell);
        scheme.HelpAct->trigger();
        EXPECT_TRUE(page().endsWith("HELP/German/11-3.htm")) << page().toStdString();
    }
    {
        TFrmSetProxy proxy(shell);
        proxy.HelpAct->trigger();
        EXPECT_TRUE(page().endsWith("HELP/German/13-1.htm")) << page().toStdString();
    }
    {
        TFrmInfoShow info(shell);  // no topic of its own: the one in force
        info.HelpAct->trigger();
        EXPECT_TRUE(page().endsWith("HELP/German/9-2-3.htm")) << page().toStdString();
    }
    {
        // AddHelpKey gives a plain widget an action of its own, reached here as its first action.
        QWidget files;  // the record file dialogs
        AddHelpKey(&files, "15-1.htm");
        files.actions().value(0)->trigger();
        EXPECT_TRUE(page().endsWith("HELP/German/15-1.htm")) << page().toStdString();
    }
    // The contents button stays in the language's folder.
    HelpWindow()->btnHome->click();
    EXPECT_TRUE(page().endsWith("HELP/German/1.htm")) << page().toStdString();
}

TEST_F(ShellTest, TheMainWindowIsWorkedFromTheKeyboard) {
    Settings("DisplayAgree=0;DefaultLanguage=English");
    Start();
    // Tab goes from button to button in the order they stand; the scroll box is no stop.
    QList<QWidget*> chain;
    QWidget* w = shell->skbActuatorSelect;
    do {
        if (w->isVisibleTo(shell) && (w->focusPolicy() & Qt::TabFocus)) chain << w;
        w = w->nextInFocusChain();
    } while (w != shell->skbActuatorSelect);
    EXPECT_EQ(chain, (QList<QWidget*>{shell->skbActuatorSelect, shell->skbActuatorCalc,
                                      shell->skbNew, shell->skbHistory, shell->skbOtherSet,
                                      shell->sbkHelp, shell->skbUpdate, shell->sbExit}));
    // The '&' marks the mnemonic letter of the English caption.
    EXPECT_EQ(shell->skbActuatorCalc->text(), "&Characteristic Calculation");
    shell->skbActuatorCalc->setFocus();
    // Space on the focused button acts as a click.
    QTest::keyClick(shell->skbActuatorCalc, Qt::Key_Space);
    EXPECT_EQ(folder.Context().OperateType, otCalc);
    EXPECT_TRUE(shell->skbActuatorCalc->DownIn());

    // The version in the title and the version line, in the language in force.
    EXPECT_TRUE(shell->TitleBase.endsWith("Ver" + ProgramVersion()));
    EXPECT_EQ(shell->labVersion->text(), "Version: " + ProgramVersion());
    // The shell and the base class are rebuilt so the next Start reads the new DefaultLanguage.
    delete shell.data();
    folder.Context().BaseClass.reset();
    Settings("DefaultLanguage=German");
    Start();
    EXPECT_EQ(shell->labVersion->text(), "Version: " + ProgramVersion());
    EXPECT_EQ(shell->skbNew->text(), "&Neu");
    delete shell.data();
    folder.Context().BaseClass.reset();
    Settings("DefaultLanguage=Japanese");
    Start();
    EXPECT_EQ(shell->labVersion->text(), "バージョン: " + ProgramVersion());
    // Japanese captions carry no mnemonic marker.
    EXPECT_FALSE(shell->skbNew->text().contains('&'));
}

TEST_F(ShellTest, QtsOwnDialogsSpeakTheLanguageOfTheProgram) {
    // What Qt's Japanese translations make of the file dialog's labels.
    QTranslator japanese;
    // Qt's own Japanese catalogue gives the expected label texts, so the test does not hard-code
    // them.
    ASSERT_TRUE(japanese.load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        << "Qt's translations are missing (Debian package qt6-translations-l10n)";
    const QString lookIn = japanese.translate("QFileDialog", "Look in:");
    ASSERT_FALSE(lookIn.isEmpty());

    Settings("DisplayAgree=0;DefaultLanguage=Japanese");
    Start();
    QStringList labels;
    // Reads the file dialog's labels by Qt's own object names and rejects the dialog, so opening
    // the history does nothing further.
    SetModalSeam([&](QDialog& d) {
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
            if (auto* label = d.findChild<QLabel*>(name)) labels << label->text();
        d.reject();
    });
    shell->skbHistory->click();
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(labels[0], lookIn);
    EXPECT_EQ(labels[1], japanese.translate("QFileDialog", "File &name:"));
    EXPECT_EQ(labels[2], japanese.translate("QFileDialog", "Files of type:"));

    // Another language puts its own in their place; English needs none.
    QTranslator german;
    ASSERT_TRUE(german.load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    EXPECT_TRUE(InstallQtTranslations("German"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"),
              german.translate("QFileDialog", "Look in:"));
    EXPECT_TRUE(InstallQtTranslations("English"));
    // English installs no catalogue, so the source text comes back unchanged.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
}

TEST_F(ShellTest, EscapeOnTheTermsAsksBeforeItRefuses) {
    Settings("DefaultLanguage=English");
    // No first, then Yes. Either way exactly one question is asked; only No keeps the window open,
    // and neither answer agrees.
    for (const auto reply : {QMessageBox::No, QMessageBox::Yes}) {
        answer = reply;
        TFrmAgreement terms;
        terms.show();
        messages.clear();
        QTest::keyClick(&terms, Qt::Key_Escape);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("Do you want to quit ZELT"))
            << messages[0].toStdString();
        EXPECT_EQ(terms.isVisible(), reply == QMessageBox::No);
        EXPECT_FALSE(terms.Agreed());
    }
}

TEST_F(ShellTest, TheTermsOfferTheTextTheyNameAsGoverning) {
    Settings("DefaultLanguage=German");
    TFrmAgreement terms;
    // With German settings the terms name English as governing.
    EXPECT_EQ(terms.GoverningLanguage(), "English");
    EXPECT_EQ(terms.skbJapen->text(),
              TIniFile(folder.File("System.ini")).ReadString("German", "skbJapen", ""));
    bool shown = false;
    // A failing ASSERT here returns only from the lambda, so `shown` stays false and the check
    // after the click fails.
    SetModalSeam([&shown](QDialog& d) {
        auto* governing = qobject_cast<TFrmAgreementJapanese*>(&d);
        ASSERT_NE(governing, nullptr);
        EXPECT_EQ(governing->TermsLanguage(), "English");
        EXPECT_EQ(governing->TermsPicture().size(),
                  QImage(zelt::test::BuiltProgramDir() + "Language/English.bmp").size());
        shown = true;
    });
    terms.skbJapen->click();
    EXPECT_TRUE(shown);
}

TEST_F(ShellTest, TermsWindowFollowsTheHandOverAndItsLanguage) {
    struct Case {
        const char* keys;
        const char* language;
        bool governingButton;  // the English terms govern: no button for them in English
    } cases[] = {
        {"StartNum=0;Parleyvoo=0;French=1", "English", false},
        {"StartNum=0;French=0", "French", true},  // the terms read Parleyvoo, not French
        {"StartNum=1", "German", true},
    };
    for (const Case& c : cases) {
        // The hand-over file holds a language code on its first line. The terms window deletes it
        // after reading it, as checked below.
        folder.Write("lang.txt", "1036\r\nx\r\n");
        Settings(QString("DefaultLanguage=German;InstallLanPath=") + folder.File("lang.txt") + ";" +
                 c.keys);
        // Parleyvoo is removed and written again only for the first case, so the second case runs
        // with the key absent.
        TIniFile(folder.File("System.ini")).DeleteKey("System", "Parleyvoo");
        if (QString(c.keys).contains("Parleyvoo=0")) Settings("Parleyvoo=0");
        TFrmAgreement terms;
        EXPECT_EQ(terms.AgreementLanguage(), c.language) << c.keys;
        EXPECT_FALSE(QFile::exists(folder.File("lang.txt")));
        EXPECT_EQ(terms.skbJapen->isVisibleTo(&terms), c.governingButton);
        EXPECT_FALSE(terms.TermsPicture().isNull());
    }
    // An empty hand-over path falls back to the default language.
    Settings("DefaultLanguage=Japanese;InstallLanPath=");
    TFrmAgreement japanese;
    EXPECT_TRUE(japanese.skbJapen->isVisibleTo(&japanese));
    EXPECT_EQ(japanese.GoverningLanguage(), "English");
    EXPECT_EQ(japanese.skbAgree->text(),
              TIniFile(folder.File("System.ini")).ReadString("Japanese", "skbAgree", ""));
}

TEST_F(ShellTest, PrintedTermsSplitAcrossTwoPages) {
    TFrmAgreementJapanese japanese;
    ASSERT_FALSE(japanese.TermsPicture().isNull());
    // The picture must be taller than one page, or the report would not need a second page.
    ASSERT_GT(japanese.TermsPicture().height(), kTermsPageRows);
    TFrmPrintAgree report;
    report.SetPicture(japanese.TermsPicture(), kTermsPageRows);
    EXPECT_EQ(report.PageCount(), 2);
    EXPECT_EQ(report.QRImage1.height(), kTermsPageRows);
    QPdfWriter pdf(folder.File("terms.pdf"));
    report.Print(&pdf);
    const QByteArray bytes = ReadFile(folder.File("terms.pdf"));
    // The three separators after "/Type /Page" count page objects only: the pages tree, "/Type
    // /Pages", never matches any of them.
    EXPECT_EQ(
        bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
        2);

    // The agreement window's own picture splits at a white row at or above 1025.
    TFrmAgreement terms;
    // The split row must lie between 900 and the page height, so the first page holds most of the
    // picture.
    const int split = FindSplitRow(terms.TermsPicture());
    EXPECT_LE(split, kTermsPageRows);
    EXPECT_GT(split, 900);
}

}  // namespace

namespace {

TEST(FrmDebugInfo, HoldsTheLastTraceAndBothButtonsOnlyClose) {
    zelt::TFrmDebugInfo window;
    EXPECT_EQ(window.windowTitle(), "For TAF check info(Temp)");
    window.SetTrace({"first run"});
    // Each SetTrace replaces the previous trace rather than adding to it.
    window.SetTrace({"Pmax= 80", "T1a= 0.2"});
    EXPECT_EQ(window.Trace(), (QStringList{"Pmax= 80", "T1a= 0.2"}));
    EXPECT_TRUE(window.Memo1->isReadOnly());
    // Set while hidden, the text is in the editor once the window comes up, and a run while
    // it is up replaces it at once.
    window.show();
    EXPECT_EQ(window.Memo1->toPlainText(), "Pmax= 80\nT1a= 0.2");
    window.SetTrace({"Pmax= 75"});
    EXPECT_EQ(window.Memo1->toPlainText(), "Pmax= 75");
    window.SetTrace({"Pmax= 80", "T1a= 0.2"});
    // Both buttons only hide the window; the two lines of the trace stay held.
    for (QPushButton* b : {window.Button1, window.BtnCancel}) {
        window.show();
        b->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.Trace().size(), 2);
    }
}

}  // namespace
