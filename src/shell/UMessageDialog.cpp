/*
 * Builds the program's message boxes and the export save dialog on Qt dialogs, and runs every
 * modal dialog through one replaceable seam. RunMessage turns the button flags into QMessageBox
 * buttons and tags each button with its result. It then shows the box through ExecModal and
 * returns the tag of the button that was clicked. ExecModal hands the dialog to the seam installed
 * by SetModalSeam when there is one, and calls exec otherwise. ShowMessageKey gets its texts from
 * the current language, and AskExportFile uses it to confirm an overwrite.
 */
#include "shell/UMessageDialog.h"

#include "app/UAppContext.h"
#include "app/UCommon.h"
#include "app/UUserFiles.h"
#include "lang/UXMLLan.h"
#include "shell/UApplyTexts.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace zelt {

namespace {

// A function-local static, so the seam exists from its first use; it stays empty, and dialogs run
// normally, until SetModalSeam stores a function.
TModalSeam& Seam() {
    static TModalSeam seam;
    return seam;
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
        case mtWarning:
            return QMessageBox::Warning;
        case mtError:
            return QMessageBox::Critical;
        case mtInformation:
            return QMessageBox::Information;
        case mtConfirmation:
            return QMessageBox::Question;
        default:
            return QMessageBox::NoIcon;
    }
}

struct TButtonKind {
    TMsgDlgBtn button;
    QMessageBox::StandardButton standard;
    int result;
};
// Buttons are added in this table's order. Each one carries its result as the "ModalResult"
// property, which RunMessage reads back after the dialog closes.
constexpr TButtonKind kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
};

// Builds the dialog; yesItem and noItem are the list positions of the Yes and No captions.
int RunMessage(const QString& message, const QString& caption, TMsgDlgType type, int yesItem,
               int noItem, const QString& buttonTexts, TMsgDlgButtons buttons, bool wide) {
    QMessageBox box(IconOf(type), caption, message);
    box.setObjectName(QStringLiteral("MessageDialog"));
    if (wide) box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    for (const TButtonKind& k : kButtons) {
        if (!(buttons & k.button)) continue;
        QPushButton* b = box.addButton(k.standard);
        b->setProperty("ModalResult", k.result);
        if (buttonTexts.isEmpty()) continue;
        // Item 0 keeps Qt's standard caption, so only Yes, No, OK and Cancel are renamed. With
        // pairIndex 1, Yes takes item 1 and No takes item 2.
        int item = 0;
        if (k.button == mbYes)
            item = yesItem;
        else if (k.button == mbNo)
            item = noItem;
        else if (k.button == mbOK)
            item = 3;
        else if (k.button == mbCancel)
            item = 4;
        if (item > 0) b->setText(GetListItem(buttonTexts, QStringLiteral(";"), item));
        if (wide && (k.button == mbYes || k.button == mbNo))
            b->setMinimumWidth(b->sizeHint().width() + 20);
    }
    // Escape presses Cancel only when a Cancel button is shown.
    if (buttons & mbCancel) box.setEscapeButton(box.button(QMessageBox::Cancel));
    ExecModal(box);
    QAbstractButton* clicked = box.clickedButton();
    // When no button was clicked (the box was closed or a seam pressed nothing), the result is
    // mrCancel if Cancel was offered, else mrNone.
    if (!clicked) return (buttons & mbCancel) ? mrCancel : mrNone;
    return clicked->property("ModalResult").toInt();
}

}  // namespace

int ExecModal(QDialog& dialog) {
    if (Seam()) {
        Seam()(dialog);
        // The seam is expected to close the dialog with a result; RunMessage ignores this value
        // and reads the clicked button instead.
        return dialog.result();
    }
    return dialog.exec();
}

void SetModalSeam(TModalSeam seam) {
    Seam() = std::move(seam);
}

int ShowMessageDialog(const QString& message, const QString& caption, TMsgDlgType type,
                      int pairIndex, const QString& buttonTexts, TMsgDlgButtons buttons) {
    return RunMessage(message, caption, type, pairIndex, pairIndex + 1, buttonTexts, buttons,
                      false);
}

int ShowWideButtonDialog(const QString& message, const QString& caption, TMsgDlgType type,
                         const QString& buttonTexts, TMsgDlgButtons buttons) {
    return RunMessage(message, caption, type, 1, 2, buttonTexts, buttons, true);
}

int ShowMessageKey(const QString& key, TMsgDlgType type, TMsgDlgButtons buttons,
                   const QString& before, const QString& after) {
    const TXMLLan* lan = CurrentLan();
    const QString caption = lan ? lan->GetMessageText(QStringLiteral("MSGMESSAGE")) : QString();
    // Without a language, the caption is empty and the text is only before + after.
    const QString text = lan ? lan->ComposeMessage(key, before, after) : before + after;
    return ShowMessageDialog(text, caption, type, 1, Ctx().ButtonTexts, buttons);
}

QString AskExportFile(QWidget* parent, const TExportFileAsk& ask) {
    QFileDialog dialog(parent);
    dialog.setObjectName(ask.ObjectName);
    dialog.setWindowTitle(ask.Title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(ask.Filter);
    dialog.setDirectory(LastUsedFolder(ask.Kind));
    dialog.selectFile(ask.Suggested);
    // A cancelled dialog or an empty selection gives an empty string.
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    QString file = dialog.selectedFiles().first();
    // A name that is blank after trimming counts as no file.
    if (QFileInfo(file).fileName().trimmed().isEmpty()) return {};
    // For example, "report" with ".csv" becomes "report.csv", while "REPORT.CSV" is kept
    // unchanged.
    if (!file.endsWith(ask.Extension, Qt::CaseInsensitive)) file += ask.Extension;
    // Qt's own overwrite prompt is turned off above, so MSG0033 is the only confirmation; any
    // answer but Yes returns empty.
    if (QFileInfo::exists(file) &&
        ShowMessageKey(QStringLiteral("MSG0033"), mtConfirmation, mbYes | mbNo) != mrYes)
        return {};
    return file;
}

}  // namespace zelt
