#include "wizard/UPageResult.h"

#include "shell/UComponentUnit.h"
#include "ui_UPageResult.h"
#include "wizard/UFrmActuatorSelection.h"

namespace zelt {

TPageResult::TPageResult(TFrmActuatorSelection& window, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::PageResult>()), W(window) {
    ui->setupUi(this);
    UseSkinnedButtons(this);
    connect(ui->SkbCancel_Result, &QAbstractButton::clicked, &W,
            &TFrmActuatorSelection::CancelClick);
}

TPageResult::~TPageResult() = default;

}  // namespace zelt
