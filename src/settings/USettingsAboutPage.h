#pragma once
// The About page of the settings dialog: the splash picture with the program's version, web
// address and rights ("About").

class QLabel;

namespace Ui {
class TFrmAllSetting;
}

namespace zelt {

class TSkinImage;

class TSettingsAboutPage {
public:
    explicit TSettingsAboutPage(Ui::TFrmAllSetting& ui);

    // Once the texts of the language are in: the About texts are no translation, so they keep
    // their own face, and the version is the program's.
    void ShowVersion();

    TSkinImage* imgAbout = nullptr;
    QLabel* LblVersion = nullptr;
    QLabel* LblWebAddress = nullptr;
    QLabel* LblRights = nullptr;
};

}  // namespace zelt
