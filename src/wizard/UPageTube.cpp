#include "wizard/UPageTube.h"

#include "shell/UComponentUnit.h"
#include "ui_UPageTube.h"
#include "wizard/UFrmActuatorSelection.h"

namespace zelt {

TPageTube::TPageTube(TFrmActuatorSelection& window, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::PageTube>()), W(window) {
    ui->setupUi(this);
    UseSkinnedButtons(this);
    connect(ui->SkbCancel_Tube, &QAbstractButton::clicked, &W, &TFrmActuatorSelection::CancelClick);
}

TPageTube::~TPageTube() = default;

}  // namespace zelt
