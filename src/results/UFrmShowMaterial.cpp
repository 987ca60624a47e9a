/*
 * Shows one workpiece photograph in a plain window. The constructor builds the form, sizes the
 * window to the form and centres it. The caller then sets the title and loads the photograph, and
 * shows the window only when LoadPhoto returns true.
 */
#include "results/UFrmShowMaterial.h"

#include "app/UHelpTopics.h"
#include "shell/UImage.h"
#include "shell/ULoadPicture.h"
#include "ui_UFrmShowMaterial.h"

#include <QPushButton>

namespace zelt {

TFrmShowMaterial::TFrmShowMaterial(QWidget* parent)
    : TFrmShell(parent), ui(std::make_unique<Ui::TFrmShowMaterial>()) {
    FormCreate();
}

TFrmShowMaterial::~TFrmShowMaterial() = default;

void TFrmShowMaterial::FormCreate() {
    setObjectName(QStringLiteral("FrmShowMaterial"));
    SetHelpTopic(QLatin1String(kHelpLeakage));
    ui->setupUi(panClient);
    Image1 = ui->Image1;
    BtnClose = ui->BtnClose;
    SetCaptionTitle(QStringLiteral("ワーク漏れ量参考データ"));
    connect(BtnClose, &QAbstractButton::clicked, this, &TFrmShowMaterial::BtnCloseClick);
    ApplyDialogTexts();
    SetClientSize(panClient->sizeHint().width(), panClient->sizeHint().height());
    CentreOnScreen();
    BtnClose->setFocus();
}

bool TFrmShowMaterial::LoadPhoto(const QString& path) {
    if (LoadPictureFile(Image1, path, true)) return true;
    // On failure the picture is cleared, so no image from the form or an earlier load stays
    // behind.
    Image1->ClearPicture();
    return false;
}

void TFrmShowMaterial::BtnCloseClick() {
    close();
}

}  // namespace zelt
