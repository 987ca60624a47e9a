#pragma once
// The terms of use shown before start-up: agree, disagree, print, or read the text that governs
// (the one the terms name; "GoverningText" of the language's section, English by default).
// Texts and font come from the language's section of System.ini (the language files are not
// loaded yet at that point). Escape asks before it ends the program without agreeing.

#include "shell/UFrmShell.h"

#include <QImage>
#include <QString>

class QLabel;
class QScrollArea;

namespace zelt {

class TSkinButton;

class TFrmAgreement : public TFrmShell {
    Q_OBJECT

public:
    explicit TFrmAgreement(QWidget* parent = nullptr);

    bool Agreed() const { return FAgreed; }
    const QString& AgreementLanguage() const { return FLanguage; }
    const QString& GoverningLanguage() const { return FGoverning; }
    const QImage& TermsPicture() const { return FPicture; }
    int SplitRow() const { return FSplitRow; }

    QLabel* labTitle = nullptr;
    QLabel* Display = nullptr;
    QLabel* UnDisplay = nullptr;
    QLabel* Message1 = nullptr;
    QLabel* Message2 = nullptr;
    QLabel* Confirme = nullptr;
    QScrollArea* scbAgree = nullptr;
    QLabel* imgAgree = nullptr;
    TSkinButton* skbAgree = nullptr;
    TSkinButton* skbUnAgree = nullptr;
    TSkinButton* skbPrint = nullptr;
    TSkinButton* skbJapen = nullptr;

    void skbAgreeClick();
    void skbUnAgreeClick();
    void PrintClick();
    void skbJapenClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();

    QString FProgramPath;
    QString FLanguage;
    QString FGoverning;
    QString FCloseCaption;
    QImage FPicture;
    int FSplitRow = 0;
    bool FAgreed = false;
};

// The parts both terms windows share: a bold centred title, the picture in a white box that
// scrolls vertically, and showing the terms picture of a language there. The picture
// (Language/<language>.bmp, what is printed) is returned; a screen scaled above 1 is shown its
// double-size drawing (Language/<language>@2x.png) where there is one.
QLabel* NewTermsTitle(QWidget* parent, const QString& name, const QString& text = QString());
QScrollArea* NewTermsView(QWidget* parent, QLabel** picture);
QImage ShowTermsPicture(QLabel* image, const QString& language);

// The first-start language choice of the agreement window: the installer's hand-over read with
// the enable keys this window uses (Parleyvoo for French, Russia for Russian).
void RunAgreementHandOver();

// Texts and font of the terms windows from a settings file's language section: every label
// and skinned button takes the section's font, and its caption from the key named after it.
void ApplyAgreementTexts(QWidget* window, const QString& iniFile, const QString& language);

}  // namespace zelt
