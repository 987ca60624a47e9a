// The update wizard and the proxy dialog, clicked through as a user does; every dialog is
// answered through the modal seam.

#include "UpdateFixture.h"
#include "app/UBaseClass.h"
#include "app/UUpdateScript.h"
#include "lang/ULanguageMessages.h"
#include "lang/UXMLLan.h"
#include "program/UFrmMainShell.h"
#include "program/UStartUp.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"
#include "update/UFrmSetProxy.h"
#include "update/UFrmUpdate.h"
#include "update/UUpdatePart.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

using namespace zelt;
using namespace zelt::test;

namespace {

// Update fixture for the windows: it adds the program's language files and base class and routes
// each modal dialog through a seam that answers it at once, so the wizard runs with no user.
// Message boxes are recorded in messages and answered with answer; the proxy dialog and the wizard
// are handed to onProxy and onWizard.
class UpdateWindow : public UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        ProvideUpdatePart(&UpdatePartItself());
        // The language folder must be in place before LoadLanguageFile reads it; Message and Item
        // look texts up in the loaded language.
        ASSERT_TRUE(folder.CopyFromBuilt("Language"));
        folder.Context().BaseClass = std::make_unique<TBaseClass>();
        LoadLanguageFile(*folder.Context().BaseClass);
        folder.Context().ButtonTexts = "Yes;No;OK;Cancel";
        SetModalSeam([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                messages << box->text();
                QAbstractButton* b = box->button(answer);
                // When the box lacks the wanted button, its first button is clicked so the dialog
                // still closes.
                if (!b) b = box->buttons().value(0);
                b->click();
            } else if (auto* proxy = qobject_cast<TFrmSetProxy*>(&d)) {
                // Shown while onProxy works on it, then hidden again.
                proxy->show();
                if (onProxy) onProxy(*proxy);
                proxy->hide();
            } else if (auto* wizard = qobject_cast<TFrmUpdate*>(&d)) {
                if (onWizard) onWizard(*wizard);
            }
        });
    }
    void TearDown() override {
        // Cleared before the base teardown, since the handler captures this fixture and must not
        // outlive the test.
        SetModalSeam({});
        UpdateFixture::TearDown();
    }
    QString Message(const char* key) {
        return folder.Context().BaseClass->Lan->GetMessageText(key);
    }
    QString Item(const char* window, const char* item) {
        return folder.Context().BaseClass->Lan->GetItemText(window, item);
    }
    // A page is named by the objectName of the stacked widget's current page.
    static QString Page(const TFrmUpdate& w) { return w.nbUpdate->currentWidget()->objectName(); }
    // Clicks through to the download and waits for its end.
    static void Install(TFrmUpdate& w) {
        w.btnNext->click();  // welcome -> destination
        w.btnNext->click();  // destination -> ready
        w.btnNext->click();  // ready -> download
        // An ASSERT in this static helper returns only from the helper; callers go on and check
        // the step themselves.
        ASSERT_EQ(w.Step(), TFrmUpdate::stCopyFile);
        // Waits until the download has moved on to whatever step follows it.
        ASSERT_TRUE(WaitFor([&] { return w.Step() != TFrmUpdate::stCopyFile; }));
    }

    QStringList messages;
    // Yes unless a test sets another answer before the dialog appears.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    std::function<void(TFrmSetProxy&)> onProxy;
    std::function<void(TFrmUpdate&)> onWizard;
};

TEST_F(UpdateWindow, StepsBackAndNextWithTheChecksBeforeTheDownload) {
    TFrmUpdate w;
    w.show();
    EXPECT_EQ(w.Step(), TFrmUpdate::stWelcome);
    EXPECT_EQ(Page(w), "Welcome");
    EXPECT_FALSE(w.btnBack->isEnabled());
    EXPECT_EQ(w.CaptionTitle(), Item("FrmUpdate", "Caption"));
    EXPECT_FALSE(w.findChild<QPlainTextEdit*>("mem2Welcome")->toPlainText().isEmpty());
    EXPECT_FALSE(w.findChild<QLabel*>("lblFromPath")->isVisible());

    w.btnNext->click();
    EXPECT_EQ(w.Step(), TFrmUpdate::stSelectPath);
    EXPECT_EQ(Page(w), "SelectPath");
    EXPECT_TRUE(w.btnBack->isEnabled());
    EXPECT_EQ(w.lbl4InstallFolder->text(), QDir::toNativeSeparators(w.Destination()));
    // The destination is the installed folder without the trailing slash that folder.Path()
    // carries.
    EXPECT_EQ(w.Destination() + "/", folder.Path());
    w.btnBack->click();
    EXPECT_EQ(w.Step(), TFrmUpdate::stWelcome);
    w.btnNext->click();

    // A network file system, then no network: refused with their messages.
    UpdateEnvironment().LocalDisk = [](const QString&) { return false; };
    // A destination not on a local disk keeps the wizard on SelectPath.
    w.btnNext->click();
    EXPECT_EQ(w.Step(), TFrmUpdate::stSelectPath);
    UpdateEnvironment().LocalDisk = [](const QString&) { return true; };
    UpdateEnvironment().NetworkPresent = [] { return false; };
    w.btnNext->click();
    EXPECT_EQ(w.Step(), TFrmUpdate::stSelectPath);
    // One message per refused click, in the order of the two refusals.
    EXPECT_EQ(messages, (QStringList{Message("MSG0064"), Message("MSG0065")}));
    UpdateEnvironment().NetworkPresent = [] { return true; };
    w.btnNext->click();
    EXPECT_EQ(w.Step(), TFrmUpdate::stBeforeCopy);
    EXPECT_EQ(Page(w), "BeforeCopyFile");
    // On the ready page Next shows its second caption; Back restores the first.
    EXPECT_EQ(w.btnNext->text(), Item("FrmUpdate", "btnNext.Caption1"));
    w.btnBack->click();
    EXPECT_EQ(w.Step(), TFrmUpdate::stSelectPath);
    EXPECT_EQ(w.btnNext->text(), Item("FrmUpdate", "btnNext.Caption0"));

    // Without a server address the wizard says so.
    messages.clear();
    Settings("HTTPURL", "Url", "");
    // A fresh wizard, never shown; its second Next, out of SelectPath, is where the missing
    // address is reported.
    TFrmUpdate empty;
    empty.btnNext->click();
    empty.btnNext->click();
    EXPECT_EQ(messages, QStringList{Message("MSG0063")});
}

TEST_F(UpdateWindow, AnUpdateEndsOnTheFinishPageWithItsLog) {
    // A new catalogue version and a new picture make two files to install; the picture's stamp and
    // the publish note reach the log.
    UpstreamCatalogueVersion("2.0");
    UpstreamFile("Img/new.JPG", "picture", "2024-05-05 05:05");
    TPublishOptions options;
    options.Note = "New catalogue";
    Publish(options);
    TFrmUpdate w;
    w.show();
    Install(w);
    ASSERT_EQ(w.Step(), TFrmUpdate::stFinish) << messages.join('\n').toStdString();
    EXPECT_EQ(Page(w), "Finish");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(w.btnNext->text(), Item("FrmUpdate", "btnNext.Caption2"));
    EXPECT_FALSE(w.btnCancel->isEnabled());
    EXPECT_FALSE(w.btnBack->isEnabled());
    // One log row per installed file: catalogue first, then the picture.
    ASSERT_EQ(w.sgLog->rowCount(), 2);
    EXPECT_EQ(w.sgLog->item(0, 1)->text(), "ZELTDB.mdb");
    EXPECT_EQ(w.sgLog->item(1, 1)->text(), "new.JPG");
    EXPECT_EQ(w.sgLog->item(1, 2)->text(), "New catalogue");
    EXPECT_EQ(w.sgLog->item(1, 4)->text(), "2024-05-05 05:05");
    EXPECT_EQ(w.sgLog->columnWidth(0), 9);
    EXPECT_EQ(w.lblLog->text(), Message("MSG0072") + "    2");
    EXPECT_EQ(w.pbarMain->value(), w.pbarMain->maximum());
    EXPECT_EQ(ReadFile(folder.File("Img/new.JPG")), "picture");

    // The copy log behind the two detail buttons.
    EXPECT_TRUE(w.sgCopyLog->isHidden());
    // The first detail button shows the copy log and hides itself; the second hides the log and
    // brings the first back.
    w.btnDetailed1->click();
    EXPECT_FALSE(w.sgCopyLog->isHidden());
    EXPECT_TRUE(w.btnDetailed1->isHidden());
    EXPECT_EQ(w.sgCopyLog->rowCount(), 2);
    w.btnDetailed2->click();
    EXPECT_TRUE(w.sgCopyLog->isHidden());
    EXPECT_FALSE(w.btnDetailed1->isHidden());

    // Next now carries the finish caption and closes the dialog as accepted.
    w.btnNext->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(UpdateWindow, StatusLineAnimatesWhileTheTimerRuns) {
    TFrmUpdate w;
    w.mem8Install->clear();
    // The timer runs, but its slot is called by hand, so each call is one tick with no waiting.
    w.Tm8Install->start();
    QStringList shown;
    for (int i = 0; i < 5; ++i) {
        w.Tm8InstallTimer();
        shown << w.mem8Install->toPlainText();
    }
    // Each tick adds " >" up to three, then the line is cleared and the cycle starts again.
    EXPECT_EQ(shown, (QStringList{" >", " > >", " > > >", "", " >"}));
}

TEST_F(UpdateWindow, CancelDuringTheDownloadAsksThenLeavesEverythingAsItWas) {
    UpstreamCatalogueVersion("2.0");
    Publish();
    const QByteArray catalogue = ReadFile(folder.File("Data/ZELTDB.mdb"));
    TFrmUpdate w;
    w.show();
    int ranges = 0;
    // Counts requests that carry a Range header and clicks Cancel during the third, mid-download;
    // the seam answers MSG0061 with the default Yes.
    server.OnRequest = [&](const THttpTestServer::TRequest& r) {
        if (!r.Range.isEmpty() && ++ranges == 3) w.btnCancel->click();
    };
    Install(w);
    EXPECT_EQ(w.Step(), TFrmUpdate::stCancel);
    EXPECT_EQ(Page(w), "Cancel");
    EXPECT_EQ(messages, QStringList{Message("MSG0061")});
    // The run may still be stopping after the page has changed, so the files are checked only once
    // it has stopped.
    ASSERT_TRUE(WaitFor([&] { return !w.Run()->Running(); }));
    EXPECT_EQ(ReadFile(folder.File("Data/ZELTDB.mdb")), catalogue);
    // Neither part files nor old copies are left beside the targets.
    EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(UpdateWindow, UpToDateAndNoMoreEndsOnTheCancelPage) {
    Publish();  // the same as installed
    // Answering No to MSG0066 ends the wizard on the Cancel page.
    answer = QMessageBox::No;
    TFrmUpdate w;
    w.show();
    Install(w);
    EXPECT_EQ(w.Step(), TFrmUpdate::stCancel);
    EXPECT_EQ(messages, QStringList{Message("MSG0066")});
    // No HEAD request reached the catalogue, so nothing was probed for download.
    EXPECT_TRUE(server.RequestsFor("HEAD", "/upd/Data/ZELTDB.mdb").isEmpty());
}

TEST_F(UpdateWindow, TheProxyDialogOpensWhenTheServerCannotBeReached) {
    UpstreamCatalogueVersion("2.0");
    Publish();
    // The server address points at a closed port while the test server acts as a proxy requiring u
    // and pw, so the update gets through only with what the dialog enters.
    Settings("HTTPURL", "Url", QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort()));
    server.ProxyMode = true;
    server.ProxyUser = "u";
    server.ProxyPassword = "pw";
    int shown = 0;
    onProxy = [&](TFrmSetProxy& p) {
        ++shown;
        EXPECT_FALSE(p.edtProxyAddress->isEnabled());  // use-proxy off as configured
        p.cboxUseProxy->click();
        p.edtProxyAddress->setText("127.0.0.1");
        p.edtProxyPort->setText(QString::number(server.Port()));
        p.cboxProxyLogin->click();
        p.edtUseName->setText("u");
        p.edtUsePassword->setText("pw");
        // After OK the update goes through the proxy on to the finish page.
        p.btnOk->click();
    };
    TFrmUpdate w;
    w.show();
    Install(w);
    EXPECT_EQ(w.Step(), TFrmUpdate::stFinish) << messages.join('\n').toStdString();
    EXPECT_EQ(shown, 1);
    const QByteArray ini = ReadFile(folder.File("System.ini"));
    // The password stays out of System.ini, yet HttpSettings still returns it through the
    // in-memory secret store the fixture installed.
    EXPECT_FALSE(ini.contains("pw\n")) << ini.toStdString();
    const TMemIniFile settings(folder.File("System.ini"));
    EXPECT_EQ(settings.ReadString("HTTPURL", "UseProxy", ""), "1");
    EXPECT_EQ(settings.ReadString("HTTPURL", "UserName", ""), "u");
    EXPECT_FALSE(settings.ValueExists("HTTPURL", "UserPassword"));
    EXPECT_EQ(HttpSettings().Proxy.Password, "pw");
}

TEST_F(UpdateWindow, ProxyDialogEnablesByItsTwoBoxesAndWritesOnlyOnOk) {
    TFrmSetProxy p;
    p.IniFileName = folder.File("System.ini");
    p.Proxy.Login = true;  // login on, proxy off: everything is off
    p.show();
    for (QWidget* w : std::initializer_list<QWidget*>{
             p.edtProxyAddress, p.edtProxyPort, p.cboxProxyLogin, p.edtUseName, p.edtUsePassword})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    p.cboxProxyLogin->setChecked(false);
    p.cboxUseProxy->click();  // on, without login: address and port only
    EXPECT_TRUE(p.edtProxyAddress->isEnabled());
    EXPECT_TRUE(p.edtProxyPort->isEnabled());
    EXPECT_TRUE(p.cboxProxyLogin->isEnabled());
    EXPECT_FALSE(p.edtUseName->isEnabled());
    EXPECT_FALSE(p.edtUsePassword->isEnabled());

    // A port that is no port is refused while the proxy is in use.
    p.edtProxyPort->setText("80a");
    p.btnOk->click();
    EXPECT_FALSE(p.Accepted);
    EXPECT_EQ(messages, QStringList{Message("MSGUPDPORT")});

    // Cancel writes nothing.
    const QByteArray before = ReadFile(folder.File("System.ini"));
    p.btnCancel->click();
    EXPECT_FALSE(p.Accepted);
    EXPECT_EQ(ReadFile(folder.File("System.ini")), before);

    // OK with the proxy off still writes the keys, UseProxy as 0.
    TFrmSetProxy q;
    q.IniFileName = folder.File("System.ini");
    q.Proxy.Address = "proxy";
    q.Proxy.Port = "none";
    q.show();
    q.btnOk->click();
    EXPECT_TRUE(q.Accepted);
    const TMemIniFile ini(folder.File("System.ini"));
    EXPECT_EQ(ini.ReadString("HTTPURL", "UseProxy", ""), "0");
    EXPECT_EQ(ini.ReadString("HTTPURL", "ProxyAddress", ""), "proxy");
    EXPECT_EQ(ini.ReadString("HTTPURL", "ProxyPort", ""), "none");  // as typed
    EXPECT_EQ(ini.ReadString("HTTPURL", "UserLogin", ""), "0");
    // The user name key is written even with login off.
    EXPECT_TRUE(ini.ValueExists("HTTPURL", "UserName"));
}

TEST_F(UpdateWindow, TheMainWindowHandsANewProgramToTheUpdateScript) {
    ASSERT_TRUE(folder.CopyFromBuilt("HELP"));
    Settings("System", "DisplayAgree", "0");
    // The fixture's base class and catalogue connection are released before ReadCommonSettings and
    // StartUp run; StartUp must yield a main window.
    folder.Context().BaseClass.reset();
    folder.Context().DMComm.reset();
    ReadCommonSettings();
    const TStartUp start = StartUp();
    ASSERT_NE(start.MainShell, nullptr);
    ASSERT_TRUE(WriteFile(folder.File("ZELT"), "old"));
    const QByteArray program = "new program";
    const QString iniVersion =
        TIniFile(folder.File("System.ini")).ReadString("System", "IniFileVersion", "");
    // A hand-written list that repeats the installed catalogue and settings versions and
    // checksums, so only the program file, with the SHA-256 of its new bytes, differs.
    OfferList("[FileVersion]\nDataBaseVersion=" +
              CatalogueVersion(folder.File("Data/ZELTDB.mdb")).toLatin1() +
              "\nIniFileVersion=" + iniVersion.toLatin1() + "\n" + InstalledHashes() +
              "[FileInfo]\nFileCount=1\nFileName[1]=ZELT;2024-06-06 06:06;Program\n"
              "SHA256[1]=" +
              QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex() + "\n");
    server.SetFile("/upd/ZELT", program);
    // The wizard opened by the main window is clicked through to the end and closed with Next.
    onWizard = [&](TFrmUpdate& w) {
        w.show();
        Install(w);
        EXPECT_EQ(w.Step(), TFrmUpdate::stFinish);
        w.btnNext->click();
    };
    answer = QMessageBox::No;  // no restart now
    start.MainShell->skbUpdateClick();
    EXPECT_EQ(messages.value(0), Message("MSG0075"));
    EXPECT_TRUE(folder.Context().UpdatePrepared);
    // The new program goes to ZELT.bak; the script gets its cleanup line but no restart line, and
    // the temporary version list is removed.
    EXPECT_EQ(ReadFile(folder.File("ZELT.bak")), program);
    const QByteArray script = ReadFile(folder.File("update.sh"));
    EXPECT_TRUE(script.endsWith(QByteArray(kCleanupLine) + "\n")) << script.toStdString();
    EXPECT_FALSE(script.contains(kRestartLine));
    EXPECT_FALSE(QFile::exists(folder.File("TmpVersion.ini")));

    // Restart now: that answer is the exit; ZELT does not ask whether to quit as well.
    messages.clear();
    answer = QMessageBox::Yes;
    ASSERT_FALSE(start.MainShell->ExitConfirmed);
    // A second run with Yes puts the restart line before the cleanup line, confirms the exit and
    // hides the main window.
    start.MainShell->skbUpdateClick();
    EXPECT_EQ(messages, QStringList{Message("MSG0075")});
    EXPECT_TRUE(start.MainShell->ExitConfirmed);
    EXPECT_FALSE(start.MainShell->isVisible());
    EXPECT_TRUE(ReadFile(folder.File("update.sh"))
                    .endsWith(QByteArray(kRestartLine) + "\n" + kCleanupLine + "\n"));
    folder.Context().UpdatePrepared = false;  // the script is not for this test process to run
    // The main window from StartUp is deleted by the test itself.
    delete start.MainShell;
}

}  // namespace
