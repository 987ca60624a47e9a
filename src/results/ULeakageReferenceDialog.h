#pragma once
// The leakage reference dialog: for the pad series, shape and material chosen, the vacuum
// reached and the leakage measured on seventeen test workpieces, each with a link to its
// photograph. It only informs: nothing goes back to the working window.

#include "shell/UFrmShell.h"

#include <QVector>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace Ui {
class TLeakageReferenceDialog;
}

namespace zelt {

class TLeakageReferenceDialog : public TFrmShell {
    Q_OBJECT

public:
    explicit TLeakageReferenceDialog(QWidget* parent = nullptr);
    ~TLeakageReferenceDialog() override;

    // Creates the dialog for the occasion, shows it modally and frees it (the reference
    // buttons of the pad page and of the calculation's conditions).
    static void BtnCanKaoClick(QWidget* owner);

    // The first choice in every box, the column widths, the list and the links' captions; the
    // caller runs it before showing the dialog.
    void FormShow();
    // Fills the list for the three boxes' choice; columns 0 and 1 never change.
    void FillLeakageList();
    // The photograph of row n (1 to 17).
    void LblCanZhaoClick(int n);

    QComboBox* CbSK_PAD = nullptr;
    QComboBox* CbSHAPE = nullptr;
    QComboBox* CbMATERIA = nullptr;
    QTableWidget* SgList = nullptr;
    QPushButton* BtnClose = nullptr;
    // The photograph links of rows 1 to 17: LblCanZhao, then Label10 to Label25.
    QVector<QLabel*> Links;

protected:
    void FormCreate();
    void CbSK_PADChange();
    void LblCanZhaoMouseEnter(QLabel* link);
    void LblCanZhaoMouseLeave(QLabel* link);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitColumns();
    std::unique_ptr<Ui::TLeakageReferenceDialog> ui;
};

}  // namespace zelt
