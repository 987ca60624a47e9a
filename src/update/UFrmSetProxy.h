#pragma once
// The proxy settings dialog: the update asks for it when it cannot reach the server. OK
// writes the settings to System.ini (the password to the desktop's secret store) and lets the
// update try again with them.

#include "shell/UFrmShell.h"
#include "update/core/UProxySettings.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace Ui {
class TFrmSetProxy;
}

namespace zelt {

class TSkinButton;

// The language texts of the update's windows, with the window title from the item "Caption".
void ApplyUpdateWindowTexts(TFrmShell& window);

class TFrmSetProxy : public TFrmShell {
    Q_OBJECT

public:
    explicit TFrmSetProxy(QWidget* parent = nullptr);
    ~TFrmSetProxy() override;

    // Set by the caller before showing, read back after.
    QString IniFileName;    // the settings file, full path
    QString ServerAddress;  // not used by the dialog
    TProxySettings Proxy;
    bool Accepted = false;

    // Controls, named as in the window's design.
    QGroupBox* gboxProxy = nullptr;
    QCheckBox* cboxUseProxy = nullptr;
    QLineEdit* edtProxyAddress = nullptr;
    QLineEdit* edtProxyPort = nullptr;
    QCheckBox* cboxProxyLogin = nullptr;
    QLineEdit* edtUseName = nullptr;
    QLineEdit* edtUsePassword = nullptr;
    QLabel* labTitle = nullptr;
    TSkinButton* btnOk = nullptr;
    TSkinButton* btnCancel = nullptr;

    // Event handlers, named as in the window's design.
    void cboxUseProxyClick();
    void cboxProxyLoginClick();
    void btnOkClick();
    void btnCancelClick();

protected:
    void FormCreate();
    void FormShow();
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFrmSetProxy> ui;
};

}  // namespace zelt
