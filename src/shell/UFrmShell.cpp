/*
 * Builds the skinned dialog base. The constructor runs FormCreate, which creates a TSkinFrame,
 * copies its part pointers into the dialog's own fields, and gives the client panel a light
 * background. It also adds an F1 action, connects mouse-down on the caption to dragging, connects
 * caption resizes and window resizes to placing the close button, and masks the window with the
 * region from RoundedWindowRegion. The mask is computed once, from the window's size at creation.
 */
#include "shell/UFrmShell.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "lang/UXMLLan.h"
#include "shell/UApplyTexts.h"
#include "shell/UFrmHelp.h"
#include "shell/USkinControls.h"
#include "shell/USkinFrame.h"

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QVector>
#include <QWindow>

#include <cmath>

namespace zelt {

// Builds the region from horizontal bands, each row narrowed by the corner ellipse. For the
// default 11 by 11 ellipse, a and b are both 5.5. Row 0 lies 0.5 pixels from the edge, so dy is
// 5/5.5 ≈ 0.909 and the cut is lround(5.5 − 5.5·√0.174) = 3, giving a band from x 3, 6 pixels
// narrower than the window. Rows 5 pixels or more from the top and bottom are not cut.
QRegion RoundedWindowRegion(QSize size, int ellipseWidth, int ellipseHeight) {
    const int w = size.width(), h = size.height();
    if (w <= 0 || h <= 0) return QRegion();
    // The ellipse is clamped to the window, so a corner never cuts more than half the width or
    // height.
    const double a = qMin(ellipseWidth, w) / 2.0, b = qMin(ellipseHeight, h) / 2.0;
    // A zero or negative ellipse size gives the plain rectangle.
    if (a <= 0 || b <= 0) return QRegion(0, 0, w, h);
    // Row by row: how far the corner ellipse cuts into the row, at the row's middle.
    auto inset = [&](int row) {
        const double fromEdge = qMin(row + 0.5, h - row - 0.5);
        if (fromEdge >= b) return 0;
        const double dy = (b - fromEdge) / b;
        return int(std::lround(a - a * std::sqrt(qMax(0.0, 1.0 - dy * dy))));
    };
    QVector<QRect> rects;
    int row = 0;
    while (row < h) {
        const int cut = inset(row);
        int end = row + 1;
        while (end < h && inset(end) == cut) ++end;
        rects.append(QRect(cut, row, w - 2 * cut, end - row));
        row = end;
    }
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}

TFrmShell::TFrmShell(QWidget* parent) : QDialog(parent) {
    FormCreate();
}

TFrmShell::~TFrmShell() = default;

void TFrmShell::HelpActExecute() {
    // With no topic set, F1 shows the help already in force.
    if (FHelpTopic.isEmpty())
        ShowCurrentHelp();
    else
        ShowHelp(FHelpTopic);
}

void TFrmShell::FormCreate() {
    setObjectName(QStringLiteral("FrmShell"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(564, 453);

    Frame = new TSkinFrame(this);
    panTop = Frame->panTop;
    imaTopL = Frame->imaTopL;
    imaTopC = Frame->imaTopC;
    imaTopR = Frame->imaTopR;
    Panel3 = Frame->panMiddle;
    imaLeft = Frame->imaLeft;
    imaRight = Frame->imaRight;
    panClient = Frame->panClient;
    Panel2 = Frame->panBottom;
    imaDownL = Frame->imaDownL;
    imaDownC = Frame->imaDownC;
    imaDownR = Frame->imaDownR;

    // The title lines up with the close button (15 to 31 pixels from the top); the close button
    // (28 pixels from the right edge) covers the last 16 pixels of the middle picture.
    imaTopC->SetTitleCentre(23);
    imaTopC->SetTitleMargins(2, 22);
    panClient->setAutoFillBackground(true);
    QPalette clientPalette = panClient->palette();
    clientPalette.setColor(QPalette::Window, QColor(0xf4, 0xf6, 0xf8));
    panClient->setPalette(clientPalette);

    HelpAct = new QAction(this);
    HelpAct->setObjectName(QStringLiteral("HelpAct"));
    HelpAct->setShortcut(QKeySequence(Qt::Key_F1));
    // The shortcut fires only while this dialog's window is active.
    HelpAct->setShortcutContext(Qt::WindowShortcut);
    addAction(HelpAct);
    // The lambda calls the virtual, so a derived window's override answers F1.
    connect(HelpAct, &QAction::triggered, this, [this] { HelpActExecute(); });

    connect(Frame, &TSkinFrame::CaptionMouseDown, this, &TFrmShell::imaTopCMouseDown);
    // This connection is made before CloseButton exists, so PlaceCloseButton must tolerate a null
    // button.
    connect(Frame, &TSkinFrame::CaptionResized, this, &TFrmShell::PlaceCloseButton);

    // The close button, created at run time on the caption bar.
    CloseButton = new TSkinButton(panTop);
    CloseButton->setObjectName(QStringLiteral("sbClose"));
    CloseButton->setProperty("ShowHint", true);
    CloseButton->raise();
    connect(CloseButton, &QAbstractButton::clicked, this, &TFrmShell::CloseButtonClick);
    connect(CloseButton, &TSkinButton::MouseMove, this, &TFrmShell::CloseButtonMouseMove);
    PlaceCloseButton();
    setMask(RoundedWindowRegion(size()));
}

QString TFrmShell::CaptionTitle() const {
    return imaTopC->Title();
}

void TFrmShell::SetCaptionTitle(const QString& title) {
    imaTopC->SetTitle(title);
    setWindowTitle(title);
}

void TFrmShell::SetClientSize(int width, int height) {
    // ClientSize is the inverse, so the two round-trip exactly.
    resize(width + 2 * kSideWidth, height + kCaptionHeight + kBottomHeight);
}

QSize TFrmShell::ClientSize() const {
    return QSize(width() - 2 * kSideWidth, height() - kCaptionHeight - kBottomHeight);
}

void TFrmShell::CentreOnScreen() {
    const QScreen* screen =
        parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // Without any screen, the window stays where it is.
    if (!screen) return;
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void TFrmShell::ApplyDialogTexts() {
    const TXMLLan* lan = CurrentLan();
    // With no language loaded, the texts stay as they are.
    if (!lan) return;
    ApplyFormTexts(*lan, this, MainHintHandler());
    if (const auto title = lan->FindItemText(objectName(), QStringLiteral("labTitle.Caption")))
        SetCaptionTitle(*title);
    // Every dialog takes the close hint from the main window's section, not from its own.
    SetCloseHint(lan->GetItemText(QStringLiteral("FrmMainShell"), QStringLiteral("sbClose.Hint")));
}

void TFrmShell::CloseButtonMouseMove(Qt::KeyboardModifiers, int, int) {}

void TFrmShell::SetCloseHint(const QString& text) {
    SetHint(CloseButton, text);
}

void TFrmShell::CloseButtonClick() {
    // A close button of any other style does not close the window.
    if (CloseButton->SkinButtonStyle() == sbsClose) close();
}

void TFrmShell::imaTopCMouseDown(QMouseEvent* event) {
    Frame->StartMove(event);
}

void TFrmShell::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceCloseButton();
}

void TFrmShell::PlaceCloseButton() {
    // panTop spans the window; its width is known here even before the layout has run.
    if (CloseButton) CloseButton->move(width() - 28, 15);
}

}  // namespace zelt
