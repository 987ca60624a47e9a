#pragma once
// The print dialog of the result page: the title, registrant, date and comment of the report,
// then its preview, printing, the printer setup, and the export as an HTML page or a PDF.
// The result page hands over the report's pieces as it shows them (every figure as text, in the
// units the user chose), so the report always matches the screen.

#include "report/core/UReportLayout.h"
#include "shell/UFrmShell.h"

#include <memory>

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Ui {
class TFrmPrint;
}

namespace zelt {

class TFrmPrintRes;
class TSkinButton;

// The report's dialogs: their texts in the language in force (the title from the item
// "Caption"), at least the client size given, in the middle of the screen.
void DressReportDialog(TFrmShell& window, const QSize& least);

// A caption as the report prints it before a value: the text without its mnemonic, then ":".
QString ReportCaption(const QString& caption);
// The lines of a text as the report prints them; trailing line breaks give no empty lines.
QStringList ReportLines(const QString& text);

class TFrmPrint : public TFrmShell {
    Q_OBJECT

public:
    // The report of the page `page` (the result page's pieces).
    explicit TFrmPrint(const TReportPage& page, QWidget* parent = nullptr);
    ~TFrmPrint() override;

    // Controls, named as in the window's design.
    QLabel* labPrintTitle = nullptr;
    QLineEdit* ediTitle = nullptr;
    QLabel* labReg = nullptr;
    QLineEdit* ediReg = nullptr;
    QLabel* labDate = nullptr;
    QDateEdit* dtpDate = nullptr;
    QLabel* labComment = nullptr;
    QPlainTextEdit* memComment = nullptr;
    QCheckBox* ChkLoadCases = nullptr;
    TSkinButton* btnPreview = nullptr;
    TSkinButton* btnPrint = nullptr;
    TSkinButton* btnPrintSet = nullptr;
    TSkinButton* btnSave = nullptr;
    TSkinButton* btnSavePdf = nullptr;
    TSkinButton* btnClose = nullptr;

    // Fills the report form: the page's pieces, and the title, registrant, date, comment and
    // second page of this dialog.
    void FillReport();
    // The report form the dialog fills (the program's, or one of its own without it).
    TFrmPrintRes& Report();

    // Event handlers, named as in the window's design.
    void btnPreviewClick();
    void btnPrintClick();
    void btnPrintSetClick();
    void btnSaveClick();
    void btnSavePdfClick();
    void btnCloseClick();
    void HelpActExecute() override;

protected:
    void FormCreate();

private:
    void ShowWarning(const QString& text);

    std::unique_ptr<Ui::TFrmPrint> ui;
    const TReportPage FPage;
    std::unique_ptr<TFrmPrintRes> FOwnReport;
};

}  // namespace zelt
