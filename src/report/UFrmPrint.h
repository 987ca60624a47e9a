#pragma once
// The print dialog of the result page: the title, registrant, date and comment of the report,
// then its preview, printing, the printer setup, and the export as an HTML page or a PDF.
// Every figure of the report is copied as text from the result page as it is shown, in the
// units the user chose, so the report always matches the screen.

#include "shell/UFrmShell.h"

#include <memory>

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Ui {
class TFrmPrint;
}

namespace zelt {

class TFrmPrintRes;
class TPageResult;
class TSkinButton;

// The report's dialogs: their texts in the language in force (the title from the item
// "Caption"), at least the client size given, in the middle of the screen.
void DressReportDialog(TFrmShell& window, const QSize& least);

class TFrmPrint : public TFrmShell {
    Q_OBJECT

public:
    // The report copies the result page `source`.
    TFrmPrint(TPageResult& source, QWidget* parent = nullptr);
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
    TSkinButton* btnPreview = nullptr;
    TSkinButton* btnPrint = nullptr;
    TSkinButton* btnPrintSet = nullptr;
    TSkinButton* btnSave = nullptr;
    TSkinButton* btnSavePdf = nullptr;
    TSkinButton* btnClose = nullptr;

    // Fills every piece of the report from the result page and this dialog.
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
    TPageResult& FSource;
    std::unique_ptr<TFrmPrintRes> FOwnReport;
};

}  // namespace zelt
