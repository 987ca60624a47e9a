/*
 * A dialog for editing proxy settings. The caller fills Proxy and IniFileName, and each show
 * copies Proxy into the fields. The two check boxes enable the address, port and login fields in a
 * fixed order. OK checks the port when a proxy is in use, writes the typed settings and sets
 * Accepted; Cancel clears Accepted. ApplyUpdateWindowTexts also gives the update window its
 * language texts.
 */
#include "update/UFrmSetProxy.h"

#include "app/UHelpTopics.h"
#include "lang/UXMLLan.h"
#include "shell/UApplyTexts.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"
#include "ui_UFrmSetProxy.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <cstdio>

namespace zelt {

// Without a current language nothing changes, so the designed texts and any caption set earlier
// stay as they are.
void ApplyUpdateWindowTexts(TFrmShell& window) {
    const TXMLLan* lan = CurrentLan();
    if (!lan) return;
    // These windows have no hint bar: their controls take no hint handler.
    ApplyFormTexts(*lan, &window, THintHandler());
    // The caption is replaced only when the language has a "Caption" item under the window's
    // object name, so the caller must set the object name first, as FormCreate does.
    if (const auto title = lan->FindItemText(window.objectName(), QStringLiteral("Caption")))
        window.SetCaptionTitle(*title);
    window.SetCloseHint(
        lan->GetItemText(QStringLiteral("FrmMainShell"), QStringLiteral("sbClose.Hint")));
}

TFrmSetProxy::TFrmSetProxy(QWidget* parent) : TFrmShell(parent), ui(new Ui::TFrmSetProxy) {
    FormCreate();
}

TFrmSetProxy::~TFrmSetProxy() = default;

void TFrmSetProxy::FormCreate() {
    setObjectName(QStringLiteral("FrmSetProxy"));
    SetHelpTopic(QLatin1String(kHelpUpdate));
    ui->setupUi(panClient);
    gboxProxy = ui->gboxProxy;
    cboxUseProxy = ui->cboxUseProxy;
    edtProxyAddress = ui->edtProxyAddress;
    edtProxyPort = ui->edtProxyPort;
    cboxProxyLogin = ui->cboxProxyLogin;
    edtUseName = ui->edtUseName;
    edtUsePassword = ui->edtUsePassword;
    labTitle = ui->labTitle;
    btnOk = ui->btnOk;
    btnCancel = ui->btnCancel;
    // This caption is the fallback; ApplyUpdateWindowTexts at the end of FormCreate replaces it
    // when the language has one.
    SetCaptionTitle(QStringLiteral("プロキシ設定"));
    SetClientSize(430, 280);
    Accepted = false;

    connect(cboxUseProxy, &QAbstractButton::clicked, this, &TFrmSetProxy::cboxUseProxyClick);
    connect(cboxProxyLogin, &QAbstractButton::clicked, this, &TFrmSetProxy::cboxProxyLoginClick);
    connect(btnOk, &QAbstractButton::clicked, this, &TFrmSetProxy::btnOkClick);
    connect(btnCancel, &QAbstractButton::clicked, this, &TFrmSetProxy::btnCancelClick);

    ApplyUpdateWindowTexts(*this);
}

void TFrmSetProxy::showEvent(QShowEvent* event) {
    // FormShow runs before the base show, so the fields already hold Proxy when the window
    // appears; each show reads Proxy again.
    FormShow();
    TFrmShell::showEvent(event);
}

void TFrmSetProxy::FormShow() {
    edtProxyAddress->setText(Proxy.Address);
    edtProxyPort->setText(Proxy.Port);
    edtUseName->setText(Proxy.UserName);
    edtUsePassword->setText(Proxy.Password);
    cboxProxyLogin->setChecked(Proxy.Login);
    // The login box is handled first and the proxy box last, because cboxUseProxyClick disables
    // the name and password whenever the proxy is off; in the reverse order, a login box left on
    // would enable them with no proxy in use.
    cboxProxyLoginClick();
    cboxUseProxy->setChecked(Proxy.UseProxy);
    cboxUseProxyClick();
}

void TFrmSetProxy::cboxUseProxyClick() {
    const bool on = cboxUseProxy->isChecked();
    cboxProxyLogin->setEnabled(on);
    edtProxyAddress->setEnabled(on);
    edtProxyPort->setEnabled(on);
    // When the proxy is on, the name and password follow the login box; when it is off, they are
    // disabled whatever the login box shows.
    if (on) {
        cboxProxyLoginClick();
    } else {
        edtUseName->setEnabled(false);
        edtUsePassword->setEnabled(false);
    }
}

void TFrmSetProxy::cboxProxyLoginClick() {
    const bool on = cboxProxyLogin->isChecked();
    edtUseName->setEnabled(on);
    edtUsePassword->setEnabled(on);
}

void TFrmSetProxy::btnOkClick() {
    TProxySettings typed;
    // Address and port are trimmed; the name and password are kept exactly as typed.
    typed.Address = edtProxyAddress->text().trimmed();
    typed.Port = edtProxyPort->text().trimmed();
    typed.UserName = edtUseName->text();
    typed.Password = edtUsePassword->text();
    typed.UseProxy = cboxUseProxy->isChecked();
    typed.Login = cboxProxyLogin->isChecked();
    // A proxy in use needs a port the connection can take.
    if (typed.UseProxy && !ProxyPortNumber(typed.Port, nullptr)) {
        ShowMessageKey(QStringLiteral("MSGUPDPORT"), mtWarning, mbOK);
        edtProxyPort->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Proxy takes the typed values only after the port check passes, so an OK refused by that
    // check leaves Proxy as it was.
    Proxy = typed;
    // The writer may change this to ThisRunOnly, and that case shows MSGUPDPWDRUN.
    TPasswordKeeping keeping = TPasswordKeeping::Stored;
    const bool written = WriteProxySettings(IniFileName, Proxy, &keeping);
    QApplication::restoreOverrideCursor();
    // A settings file that cannot be written is reported by its writer, once.
    if (!written) std::fprintf(stderr, "ZELT: the proxy settings were not saved\n");
    if (keeping == TPasswordKeeping::ThisRunOnly)
        ShowMessageKey(QStringLiteral("MSGUPDPWDRUN"), mtInformation, mbOK);
    // Accepted is set even when the write failed, so the caller still uses the typed settings for
    // this run.
    Accepted = true;
    accept();
}

void TFrmSetProxy::btnCancelClick() {
    Accepted = false;
    reject();
}

}  // namespace zelt
