#include "wizard/UPageEJ.h"

#include "shell/UComponentUnit.h"
#include "ui_UPageEJ.h"
#include "wizard/UFrmActuatorSelection.h"

namespace zelt {

TPageEJ::TPageEJ(TFrmActuatorSelection& window, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::PageEJ>()), W(window) {
    ui->setupUi(this);
    UseSkinnedButtons(this);
    connect(ui->SkbCancel_EJ, &QAbstractButton::clicked, &W, &TFrmActuatorSelection::CancelClick);
}

TPageEJ::~TPageEJ() = default;

}  // namespace zelt
