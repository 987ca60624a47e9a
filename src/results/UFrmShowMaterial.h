#pragma once
// The photograph of one test workpiece of the leakage reference, titled with the workpiece.

#include "shell/UFrmShell.h"

#include <memory>

class QPushButton;

namespace Ui {
class TFrmShowMaterial;
}

namespace zelt {

class TImage;

class TFrmShowMaterial : public TFrmShell {
    Q_OBJECT

public:
    explicit TFrmShowMaterial(QWidget* parent = nullptr);
    ~TFrmShowMaterial() override;

    // The title (labTitle): the workpiece shown.
    void SetTitle(const QString& title) { SetCaptionTitle(title); }
    // Loads the photograph, a path under the program folder ("Img/M_3.jpg"). A missing or
    // unreadable file is reported as the picture loader reports it; false then.
    bool LoadPhoto(const QString& path);

    TImage* Image1 = nullptr;
    QPushButton* BtnClose = nullptr;

protected:
    void FormCreate();
    void BtnCloseClick();

private:
    std::unique_ptr<Ui::TFrmShowMaterial> ui;
};

}  // namespace zelt
