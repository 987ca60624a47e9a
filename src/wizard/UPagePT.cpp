#include "wizard/UPagePT.h"

#include "shell/UComponentUnit.h"
#include "ui_UPagePT.h"
#include "wizard/UFrmActuatorSelection.h"

namespace zelt {

TPagePT::TPagePT(TFrmActuatorSelection& window, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::PagePT>()), W(window) {
    ui->setupUi(this);
    UseSkinnedButtons(this);
    connect(ui->SkbCancel_PT, &QAbstractButton::clicked, &W, &TFrmActuatorSelection::CancelClick);
}

TPagePT::~TPagePT() = default;

}  // namespace zelt
