#pragma once
// The Japanese terms of use, opened from the agreement window of another language.

#include "shell/UFrmShell.h"

#include <QImage>

class QLabel;
class QScrollArea;

namespace zelt {

class TSkinButton;

class TFrmAgreement_Japen : public TFrmShell {
    Q_OBJECT

public:
    explicit TFrmAgreement_Japen(QWidget* parent = nullptr);

    QLabel* labTitle1 = nullptr;
    QScrollArea* scbAgree = nullptr;
    QLabel* imgAgree = nullptr;
    TSkinButton* skbPrint1 = nullptr;
    TSkinButton* skbClose = nullptr;
    const QImage& TermsPicture() const { return FPicture; }

    void skbPrint1Click();
    void skbCloseClick();

private:
    void FormCreate();
    QImage FPicture;
};

}  // namespace zelt
