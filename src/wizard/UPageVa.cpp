#include "wizard/UPageVa.h"

#include "shell/UComponentUnit.h"
#include "ui_UPageVa.h"
#include "wizard/UFrmActuatorSelection.h"

namespace zelt {

TPageVa::TPageVa(TFrmActuatorSelection& window, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::PageVa>()), W(window) {
    ui->setupUi(this);
    UseSkinnedButtons(this);
    connect(ui->SkbCancel_VA, &QAbstractButton::clicked, &W, &TFrmActuatorSelection::CancelClick);
}

TPageVa::~TPageVa() = default;

}  // namespace zelt
