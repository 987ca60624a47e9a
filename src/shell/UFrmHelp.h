#pragma once
// The help viewer: HELP/<language>/<topic> pages in a skinned window with back, forward and
// contents, links between pages followed in place. Pages of a language that has none yet fall
// back to the English ones.

#include "shell/UFrmShell.h"

#include <QString>

class QTextBrowser;

namespace zelt {

class TSkinButton;

class TFrmHelp : public TFrmShell {
    Q_OBJECT

public:
    explicit TFrmHelp(QWidget* parent = nullptr);

    // Shows a page file; false when it does not exist.
    bool OpenPage(const QString& fileName);
    QString CurrentPage() const;
    // The texts of the language in force: the title, the buttons and the page shown (in that
    // language where it has the page).
    void ApplyTexts();
    // Keeps the viewer usable beside the window in front: a modal dialog blocks every window
    // but its own, so the viewer belongs to the dialog in front while one is open, and to the
    // window it returns to once the dialog closes.
    void FollowModalWindow();

    QTextBrowser* txtHelp = nullptr;
    TSkinButton* btnBack = nullptr;
    TSkinButton* btnForward = nullptr;
    TSkinButton* btnHome = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnHomeClick();
    void UpdateButtons();
    // Makes `owner` the viewer's parent window, where it was on the screen.
    void MoveTo(QWidget* owner);
};

// The page file of a topic in the language in force (English when that language lacks it),
// or an empty text when there is none.
QString HelpPageFile(const QString& topic);

// Opens the help viewer at a topic ("1.htm"); nothing is shown when the page is missing.
void ShowHelp(const QString& topic);
// ShowHelp with the help topic of the window in front.
void ShowCurrentHelp();
// Gives a window that is not a skinned dialog (a file dialog) F1 for a topic of its own.
void AddHelpKey(QWidget* window, const QString& topic);
// The viewer, when it has been opened.
TFrmHelp* HelpWindow();
// After a change of language: the viewer, when open, takes the new language's texts.
void HelpLanguageChanged();

}  // namespace zelt
