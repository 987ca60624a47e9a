#pragma once
// The governing text of the terms of use, opened from the agreement window of a language whose
// terms name another text as the one that prevails (by design the Japanese terms; the texts
// shipped name the English one).

#include "shell/UFrmShell.h"

#include <QImage>

class QLabel;
class QScrollArea;

namespace zelt {

class TSkinButton;

class TFrmAgreementJapanese : public TFrmShell {
    Q_OBJECT

public:
    explicit TFrmAgreementJapanese(QWidget* parent = nullptr);

    // Shows the terms picture of another language (the window starts with the Japanese one).
    void ShowTermsOf(const QString& language);
    const QString& TermsLanguage() const { return FLanguage; }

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
    QString FLanguage;
};

}  // namespace zelt
