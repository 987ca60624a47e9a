#pragma once
// The small dialog that asks for a unit scheme's name and memo.

#include "shell/UFrmShell.h"

#include <memory>

class QLineEdit;

namespace Ui {
class TFrmUnitAdd;
}

namespace zelt {

class TSkinButton;

class TFrmUnitAdd : public TFrmShell {
    Q_OBJECT

public:
    // Empty boxes for a new scheme, or the name and memo of the scheme to change.
    explicit TFrmUnitAdd(QWidget* parent = nullptr, const QString& name = QString(),
                         const QString& memo = QString());
    ~TFrmUnitAdd() override;

    // Set by OK when both boxes hold more than blanks; cleared by every other way out.
    bool Confirmed = false;
    // The texts as typed, blanks included.
    QString SchemeName() const;
    QString Memo() const;

    QLineEdit* EdiSchemeName = nullptr;
    QLineEdit* EdiMemo = nullptr;
    TSkinButton* BitBtnOK = nullptr;
    TSkinButton* BitBtnCancel = nullptr;

protected:
    void FormCreate();
    void BitBtnOKClick();
    void BitBtnCancelClick();

private:
    std::unique_ptr<Ui::TFrmUnitAdd> ui;
};

}  // namespace zelt
