#pragma once
// The two-choice information dialog of the ejector selection: review the conditions, or go on
// with two or more ejectors.

#include "shell/UFrmShell.h"

#include <memory>

class QLabel;

namespace Ui {
class TFrmInfoShow;
}

namespace zelt {

class TSkinButton;

class TFrmInfoShow : public TFrmShell {
    Q_OBJECT

public:
    explicit TFrmInfoShow(QWidget* parent = nullptr);
    ~TFrmInfoShow() override;

    // The answer: true to review the conditions (also when the window is closed any other
    // way), false to go on with two or more ejectors.
    bool Review = true;

    QLabel* LblInfo = nullptr;
    TSkinButton* RbReturn = nullptr;
    TSkinButton* RbContinue = nullptr;

protected:
    void FormCreate();
    void RbReturnClick();
    void RbContinueClick();

private:
    std::unique_ptr<Ui::TFrmInfoShow> ui;
};

}  // namespace zelt
