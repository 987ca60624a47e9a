#pragma once
// The skinned dialog base: a window without system frame, with rounded corners, a caption bar
// of pictures that drags the window, its own close button, and a client panel for the
// controls of the derived window.
//
// A derived window places its controls on panClient (by hand or with a Designer form set up
// on it: ui->setupUi(panClient)), sets its title with SetCaptionTitle and its size with
// resize (the whole window, as the designs give it) or SetClientSize; its own creation
// handler runs after the shell's.

#include "shell/USkinFrame.h"

#include <QDialog>
#include <QPoint>
#include <QRegion>
#include <QSize>

class QAction;
class QFrame;
class QMouseEvent;

namespace zelt {

class TSkinButton;
class TSkinImage;

// The outline of a window with rounded corners: a rectangle of the size whose corners follow
// an ellipse of ellipseWidth by ellipseHeight pixels.
QRegion RoundedWindowRegion(QSize size, int ellipseWidth = 11, int ellipseHeight = 11);

class TFrmShell : public QDialog {
    Q_OBJECT

public:
    explicit TFrmShell(QWidget* parent = nullptr);
    ~TFrmShell() override;

    // Heights and widths of the frame parts.
    static constexpr int kCaptionHeight = TSkinFrame::kCaptionHeight;
    static constexpr int kBottomHeight = TSkinFrame::kBottomHeight;
    static constexpr int kSideWidth = TSkinFrame::kSideWidth;

    // The title shown on the caption bar; also the window's title for the task bar.
    QString CaptionTitle() const;
    void SetCaptionTitle(const QString& title);
    // Sizes the window so that panClient gets the given size.
    void SetClientSize(int width, int height);
    QSize ClientSize() const;

    // Centres the window on the screen of its parent (the primary screen without one).
    void CentreOnScreen();
    // A dialog's language texts: its controls (with the main window's hint handler), its title
    // from the item "labTitle.Caption" where the file has one, and the close button's hint.
    void ApplyDialogTexts();

    // Called when the mouse moves over the close button; nothing by default.
    virtual void CloseButtonMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    // The close button's hint.
    virtual void SetCloseHint(const QString& text);

    // The help page F1 opens in this window; empty (the default) for the topic in force, that
    // of the window or page it was opened from.
    void SetHelpTopic(const QString& topic) { FHelpTopic = topic; }
    const QString& HelpTopic() const { return FHelpTopic; }
    // F1: the help of this window. A window whose pages have topics of their own overrides it.
    virtual void HelpActExecute();

    TSkinFrame* Frame = nullptr;
    QFrame* panTop = nullptr;
    TSkinImage* imaTopL = nullptr;
    TSkinImage* imaTopC = nullptr;
    TSkinImage* imaTopR = nullptr;
    QFrame* Panel2 = nullptr;
    TSkinImage* imaDownL = nullptr;
    TSkinImage* imaDownC = nullptr;
    TSkinImage* imaDownR = nullptr;
    QFrame* Panel3 = nullptr;
    TSkinImage* imaLeft = nullptr;
    TSkinImage* imaRight = nullptr;
    QFrame* panClient = nullptr;
    // Created at run time on panTop, 15 pixels from the top, 28 from the right.
    TSkinButton* CloseButton = nullptr;
    // F1, in this window only (the main window's F1 does not reach a modal dialog).
    QAction* HelpAct = nullptr;

protected:
    // The shell's part of every derived window's creation; the constructor runs it.
    void FormCreate();
    // Mouse-down on any caption picture: the window follows the mouse.
    void imaTopCMouseDown(QMouseEvent* event);
    void CloseButtonClick();

    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceCloseButton();

    QString FHelpTopic;
};

}  // namespace zelt
