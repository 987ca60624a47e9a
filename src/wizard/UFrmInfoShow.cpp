/*
 * Builds the two-choice dialog inside the shell's client panel and keeps the answer in Review. The
 * return button sets it to true and rejects; the continue button sets it to false and accepts.
 */
#include "wizard/UFrmInfoShow.h"

#include "shell/UApplyTexts.h"
#include "shell/USkinControls.h"
#include "ui_UFrmInfoShow.h"

namespace zelt {

TFrmInfoShow::TFrmInfoShow(QWidget* parent) : TFrmShell(parent), ui(new Ui::TFrmInfoShow) {
    FormCreate();
}

TFrmInfoShow::~TFrmInfoShow() = default;

void TFrmInfoShow::FormCreate() {
    setObjectName(QStringLiteral("FrmInfoShow"));
    ui->setupUi(panClient);
    LblInfo = ui->LblInfo;
    RbReturn = ui->RbReturn;
    RbContinue = ui->RbContinue;
    SetCaptionTitle(QStringLiteral("ZELT"));
    resize(352, 181);
    CentreOnScreen();

    connect(RbReturn, &QAbstractButton::clicked, this, &TFrmInfoShow::RbReturnClick);
    connect(RbContinue, &QAbstractButton::clicked, this, &TFrmInfoShow::RbContinueClick);

    Review = true;
    // The form texts come from the language file only when one is loaded; otherwise the design
    // texts stay.
    if (const TXMLLan* lan = CurrentLan()) ApplyFormTexts(*lan, this, MainHintHandler());
}

void TFrmInfoShow::RbReturnClick() {
    Review = true;
    reject();
}

void TFrmInfoShow::RbContinueClick() {
    Review = false;
    accept();
}

}  // namespace zelt
