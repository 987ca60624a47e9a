#include "settings/USettingsAboutPage.h"

#include "app/UBaseClass.h"
#include "lang/ULanguageMessages.h"
#include "shell/UFrmSplash.h"
#include "ui_UFrmAllSetting.h"

#include <QLabel>

namespace zelt {

TSettingsAboutPage::TSettingsAboutPage(Ui::TFrmAllSetting& ui) {
    // The picture of the splash; its version line is set once the texts are in.
    const TSplashPicture about = NewSplashPicture(ui.panAbout, QString());
    imgAbout = about.Picture;
    imgAbout->setObjectName(QStringLiteral("imgAbout"));
    LblVersion = about.LblVersion;
    LblWebAddress = about.LblWebAddress;
    LblRights = about.LblRights;
}

void TSettingsAboutPage::ShowVersion() {
    for (QLabel* label : {LblVersion, LblWebAddress, LblRights}) {
        QFont f = label->font();
        f.setFamily(QStringLiteral("Noto Sans"));
        label->setFont(f);
    }
    LblVersion->setText(VersionLine());
}

}  // namespace zelt
