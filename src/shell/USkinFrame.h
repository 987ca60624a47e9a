#pragma once
// The skinned frame every skinned window shares, the main window included: a caption bar of
// three pictures that drags the window, picture edges left, right and below, a client panel in
// the middle, and rounded corners.

#include <QPoint>
#include <QString>
#include <QWidget>

class QFrame;
class QMouseEvent;

namespace zelt {

class TSkinImage;

// How a window dresses its frame: the bottom edge's pictures and widths, and the names its
// design gives the bottom and middle panels.
struct TSkinFrameStyle {
    QString BottomPanelName = QStringLiteral("Panel2");
    QString MiddlePanelName = QStringLiteral("Panel3");
    QString BottomLeft = QStringLiteral("shellBottomL");
    QString BottomCentre = QStringLiteral("shellBottomC");
    QString BottomRight = QStringLiteral("shellBottomR");
    int BottomLeftWidth = -1;  // -1: the picture's own width
    int BottomRightWidth = -1;
};

class TSkinFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCaptionHeight = 35;
    static constexpr int kBottomHeight = 22;
    static constexpr int kSideWidth = 6;

    // Fills `window` (its whole area; the frame lays itself out in it).
    explicit TSkinFrame(QWidget* window, const TSkinFrameStyle& style = TSkinFrameStyle());

    // Moves the window with the mouse from a press on the caption bar: the window system does it
    // where it can; elsewhere (no window manager, the offscreen platform) the window follows the
    // mouse until the button is released.
    void StartMove(QMouseEvent* event);
    // A widget on the caption bar (a title label) that drags the window like the pictures.
    void AddCaptionWidget(QWidget* widget);

    QFrame* panTop = nullptr;
    TSkinImage* imaTopL = nullptr;
    TSkinImage* imaTopC = nullptr;
    TSkinImage* imaTopR = nullptr;
    QFrame* panMiddle = nullptr;
    TSkinImage* imaLeft = nullptr;
    TSkinImage* imaRight = nullptr;
    QFrame* panClient = nullptr;
    QFrame* panBottom = nullptr;
    TSkinImage* imaDownL = nullptr;
    TSkinImage* imaDownC = nullptr;
    TSkinImage* imaDownR = nullptr;

signals:
    // A mouse press on one of the caption pictures.
    void CaptionMouseDown(QMouseEvent* event);
    // The caption bar changed its size (caption buttons are placed from its right edge).
    void CaptionResized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FWindow;
    QWidget* FPressed = nullptr;  // the caption widget pressed last
    QWidget* FDragSource = nullptr;
    QPoint FDragOffset;
};

}  // namespace zelt
