/*
 * Builds the skinned frame inside a window and keeps it working. The constructor stacks three
 * zero-margin rows: a caption row, a middle row holding the client panel between the side
 * pictures, and a bottom row, each with a stretched centre. One event filter, installed on the
 * caption pictures, the caption panel, the window and any added caption widgets, does four jobs.
 * It records the caption widget pressed, reshapes the window mask on each resize, announces
 * caption resizes, and runs the fallback drag that StartMove begins.
 */
#include "shell/USkinFrame.h"

#include "shell/UFrmShell.h"
#include "shell/USkinControls.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace zelt {

namespace {

// Width -1 takes the picture's own width from its size hint. Any other negative value, such as
// kStretch (-2), leaves the width free with an Ignored horizontal policy, so the row's stretch
// factor alone decides it.
TSkinImage* Picture(const QString& picture, const char* name, QWidget* parent, int width) {
    auto* image = new TSkinImage(picture, parent);
    image->setObjectName(QLatin1String(name));
    if (width == -1) width = image->sizeHint().width();
    if (width >= 0)
        image->setFixedWidth(width);
    else
        image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    return image;
}

QHBoxLayout* Row(QWidget* parent) {
    auto* row = new QHBoxLayout(parent);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

constexpr int kStretch = -2;  // a middle picture: stretched, no fixed width

}  // namespace

// The outer layout is installed on the window itself, so this only takes effect on a window that
// has no layout yet.
TSkinFrame::TSkinFrame(QWidget* window, const TSkinFrameStyle& style)
    : QWidget(window), FWindow(window) {
    setObjectName(QStringLiteral("SkinFrame"));
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    panTop = new QFrame(this);
    panTop->setObjectName(QStringLiteral("panTop"));
    panTop->setFixedHeight(kCaptionHeight);
    imaTopL = Picture(QStringLiteral("shellTopL"), "imaTopL", panTop, -1);
    imaTopC = Picture(QStringLiteral("shellTopC"), "imaTopC", panTop, kStretch);
    imaTopR = Picture(QStringLiteral("shellTopR"), "imaTopR", panTop, -1);
    QHBoxLayout* top = Row(panTop);
    top->addWidget(imaTopL);
    top->addWidget(imaTopC, 1);
    top->addWidget(imaTopR);
    layout->addWidget(panTop);

    panMiddle = new QFrame(this);
    panMiddle->setObjectName(style.MiddlePanelName);
    imaLeft = Picture(QStringLiteral("shellLeft"), "imaLeft", panMiddle, kSideWidth);
    panClient = new QFrame(panMiddle);
    panClient->setObjectName(QStringLiteral("panClient"));
    imaRight = Picture(QStringLiteral("shellRight"), "imaRight", panMiddle, kSideWidth);
    QHBoxLayout* middle = Row(panMiddle);
    middle->addWidget(imaLeft);
    middle->addWidget(panClient, 1);
    middle->addWidget(imaRight);
    layout->addWidget(panMiddle, 1);

    panBottom = new QFrame(this);
    panBottom->setObjectName(style.BottomPanelName);
    panBottom->setFixedHeight(kBottomHeight);
    imaDownL = Picture(style.BottomLeft, "imaDownL", panBottom, style.BottomLeftWidth);
    imaDownC = Picture(style.BottomCentre, "imaDownC", panBottom, kStretch);
    imaDownR = Picture(style.BottomRight, "imaDownR", panBottom, style.BottomRightWidth);
    QHBoxLayout* bottom = Row(panBottom);
    bottom->addWidget(imaDownL);
    bottom->addWidget(imaDownC, 1);
    bottom->addWidget(imaDownR);
    layout->addWidget(panBottom);

    // Caption pictures are both connected and filtered: the filter notes them in FPressed before
    // their own press handler runs, and takes over their mouse moves during a fallback drag.
    for (TSkinImage* picture : {imaTopL, imaTopC, imaTopR}) {
        connect(picture, &TSkinImage::MouseDown, this, &TSkinFrame::CaptionMouseDown);
        picture->installEventFilter(this);
    }
    panTop->installEventFilter(this);
    window->installEventFilter(this);
}

// The fallback drag follows the caption widget pressed last, or the centre picture if none was. It
// keeps the mouse's offset from the window's top-left so the window does not jump to the cursor.
void TSkinFrame::StartMove(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    QWindow* handle = FWindow->windowHandle();
    if (handle && handle->startSystemMove()) return;
    FDragSource = FPressed ? FPressed : imaTopC;
    FDragOffset = event->globalPosition().toPoint() - FWindow->pos();
}

void TSkinFrame::AddCaptionWidget(QWidget* widget) {
    widget->installEventFilter(this);
    widget->setProperty("zeltCaptionWidget", true);
}

// Presses on the three pictures are only noted and still reach the picture. Presses on added
// caption widgets are noted, re-emitted as CaptionMouseDown and consumed, so such a widget never
// handles them itself.
bool TSkinFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w == imaTopL || w == imaTopC || w == imaTopR) {
            FPressed = w;
        } else if (w && w->property("zeltCaptionWidget").toBool()) {
            FPressed = w;
            emit CaptionMouseDown(static_cast<QMouseEvent*>(event));
            return true;
        }
    }
    // The mask is rebuilt from each new size, so the rounded corners follow the window.
    if (watched == FWindow && event->type() == QEvent::Resize) {
        FWindow->setMask(RoundedWindowRegion(static_cast<QResizeEvent*>(event)->size()));
    } else if (watched == panTop && event->type() == QEvent::Resize) {
        emit CaptionResized();
    } else if (FDragSource && watched == FDragSource) {
        if (event->type() == QEvent::MouseMove) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->buttons() & Qt::LeftButton)
                FWindow->move(e->globalPosition().toPoint() - FDragOffset);
            else
                FDragSource = nullptr;
            // During a drag every move of the drag source is consumed. A move without the left
            // button ends the drag, in case the release was never seen.
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            FDragSource = nullptr;
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zelt
