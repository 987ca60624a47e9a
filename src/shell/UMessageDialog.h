#pragma once
// Message dialogs with translated button captions, and the one seam every modal dialog of the
// program passes through (tests answer dialogs there instead of a user).

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace zelt {

enum TMsgDlgType {
    mtWarning = 0,
    mtError = 1,
    mtInformation = 2,
    mtConfirmation = 3,
    mtCustom = 4
};

enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
};
using TMsgDlgButtons = unsigned;

// Dialog results, as the platform numbers them.
enum TModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

// Shows the message modally and returns the button pressed. With a button-text list
// ("Yes;No;OK;Cancel" in the user's language) the Yes button takes item pairIndex, No item
// pairIndex + 1, OK item 3 and Cancel item 4; other buttons keep their standard captions.
int ShowMessageDialog(const QString& message, const QString& caption, TMsgDlgType type,
                      int pairIndex, const QString& buttonTexts, TMsgDlgButtons buttons);

// The same for the terms of use: Yes takes item 1 and No item 2, both 20 pixels wider and set
// apart, and the dialog has no caption buttons.
int ShowWideButtonDialog(const QString& message, const QString& caption, TMsgDlgType type,
                         const QString& buttonTexts, TMsgDlgButtons buttons);

// The program's usual message: caption "MSGMESSAGE", the text of a message key (with an
// optional text before and after it, or the key's whole sentence around them: ComposeMessage),
// and the button captions of the language in force.
int ShowMessageKey(const QString& key, TMsgDlgType type, TMsgDlgButtons buttons,
                   const QString& before = QString(), const QString& after = QString());

// Runs a dialog modally and returns its result. While a seam is installed, the seam gets the
// dialog instead of the user: it may press buttons or close it, and the dialog's result is
// returned as if the user had done so.
using TModalSeam = std::function<void(QDialog& dialog)>;
int ExecModal(QDialog& dialog);
void SetModalSeam(TModalSeam seam);  // an empty seam restores the user

// The file an export is written to, asked with the save dialog (through the seam): opened in
// the folder last used for `Kind` with `Suggested` offered; the extension is added to a name
// without it, and a file that is there already is replaced only when the user says so (MSG0033).
// Empty when the user gave no file or kept the one there.
struct TExportFileAsk {
    QString ObjectName;  // the dialog's
    QString Title;
    QString Filter;
    QString Kind;  // of LastUsedFolder
    QString Suggested;
    QString Extension;  // with its dot, e.g. ".csv"
};
QString AskExportFile(QWidget* parent, const TExportFileAsk& ask);

}  // namespace zelt
