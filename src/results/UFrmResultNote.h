#pragma once
// The result notes: what the adsorption response time, the break time and the safety factor of
// a first and of a recalculated result mean, with the chart marked up in the language's picture.

#include "shell/UFrmShell.h"

#include <memory>

class QPushButton;
class QTextEdit;

namespace Ui {
class TFrmResultNote;
}

namespace zelt {

class TImage;

class TFrmResultNote : public TFrmShell {
    Q_OBJECT

public:
    explicit TFrmResultNote(QWidget* parent = nullptr);
    ~TFrmResultNote() override;

    // The title (labTitle), set by the caller.
    void SetTitle(const QString& title) { SetCaptionTitle(title); }

    // Fills the text from the language file and loads the language's picture; the built-in
    // picture stays when the file is missing. The caller runs it before showing the window.
    void FormShow();

    // The language's picture, relative to the program folder.
    static QString PicturePath(const QString& language);

    QTextEdit* EdtCaclResultNote = nullptr;
    TImage* Image1 = nullptr;
    QPushButton* BtnClose = nullptr;

protected:
    void FormCreate();
    void BtnCloseClick();

private:
    std::unique_ptr<Ui::TFrmResultNote> ui;
};

}  // namespace zelt
