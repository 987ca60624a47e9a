#include "shell/UFrmShell.h"

#include "lang/UApplyTexts.h"
#include "shell/UComponentUnit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QVector>
#include <QWindow>

#include <cmath>

namespace zelt {

QRegion RoundedWindowRegion(QSize size, int ellipseWidth, int ellipseHeight) {
    const int w = size.width(), h = size.height();
    if (w <= 0 || h <= 0) return QRegion();
    const double a = qMin(ellipseWidth, w) / 2.0, b = qMin(ellipseHeight, h) / 2.0;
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

void TFrmShell::FormCreate() {
    setObjectName(QStringLiteral("FrmShell"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(564, 453);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Caption bar: left end, stretched middle (which also shows the title), right end.
    panTop = new QFrame(this);
    panTop->setObjectName(QStringLiteral("panTop"));
    panTop->setFixedHeight(kCaptionHeight);
    auto* top = new QHBoxLayout(panTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    imaTopL = new TSkinImage(QStringLiteral("shellTopL"), panTop);
    imaTopL->setObjectName(QStringLiteral("imaTopL"));
    imaTopL->setFixedWidth(imaTopL->sizeHint().width());
    imaTopC = new TSkinImage(QStringLiteral("shellTopC"), panTop);
    imaTopC->setObjectName(QStringLiteral("imaTopC"));
    imaTopC->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // The title lines up with the close button (15 to 31 pixels from the top).
    imaTopC->SetTitleCentre(23);
    // The close button (28 pixels from the right edge) covers the last 16 pixels of the
    // middle picture; the title stops short of it.
    imaTopC->SetTitleMargins(2, 22);
    imaTopR = new TSkinImage(QStringLiteral("shellTopR"), panTop);
    imaTopR->setObjectName(QStringLiteral("imaTopR"));
    imaTopR->setFixedWidth(imaTopR->sizeHint().width());
    top->addWidget(imaTopL);
    top->addWidget(imaTopC, 1);
    top->addWidget(imaTopR);
    outer->addWidget(panTop);

    // Sides and the client panel.
    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* middle = new QHBoxLayout(Panel3);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    imaLeft = new TSkinImage(QStringLiteral("shellLeft"), Panel3);
    imaLeft->setObjectName(QStringLiteral("imaLeft"));
    imaLeft->setFixedWidth(kSideWidth);
    panClient = new QFrame(Panel3);
    panClient->setObjectName(QStringLiteral("panClient"));
    panClient->setAutoFillBackground(true);
    QPalette clientPalette = panClient->palette();
    clientPalette.setColor(QPalette::Window, QColor(0xf4, 0xf6, 0xf8));
    panClient->setPalette(clientPalette);
    imaRight = new TSkinImage(QStringLiteral("shellRight"), Panel3);
    imaRight->setObjectName(QStringLiteral("imaRight"));
    imaRight->setFixedWidth(kSideWidth);
    middle->addWidget(imaLeft);
    middle->addWidget(panClient, 1);
    middle->addWidget(imaRight);
    outer->addWidget(Panel3, 1);

    // Bottom edge.
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(kBottomHeight);
    auto* bottom = new QHBoxLayout(Panel2);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    imaDownL = new TSkinImage(QStringLiteral("shellBottomL"), Panel2);
    imaDownL->setObjectName(QStringLiteral("imaDownL"));
    imaDownL->setFixedWidth(imaDownL->sizeHint().width());
    imaDownC = new TSkinImage(QStringLiteral("shellBottomC"), Panel2);
    imaDownC->setObjectName(QStringLiteral("imaDownC"));
    imaDownC->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    imaDownR = new TSkinImage(QStringLiteral("shellBottomR"), Panel2);
    imaDownR->setObjectName(QStringLiteral("imaDownR"));
    imaDownR->setFixedWidth(imaDownR->sizeHint().width());
    bottom->addWidget(imaDownL);
    bottom->addWidget(imaDownC, 1);
    bottom->addWidget(imaDownR);
    outer->addWidget(Panel2);

    for (TSkinImage* picture : {imaTopL, imaTopC, imaTopR}) {
        connect(picture, &TSkinImage::MouseDown, this, &TFrmShell::imaTopCMouseDown);
        picture->installEventFilter(this);
    }

    // The close button, created at run time on the caption bar.
    CloseButton = new TSkinButton(panTop);
    CloseButton->setObjectName(QStringLiteral("sbClose"));
    CloseButton->setProperty("ShowHint", true);
    CloseButton->raise();
    connect(CloseButton, &QAbstractButton::clicked, this, &TFrmShell::CloseButtonClick);
    connect(CloseButton, &TSkinButton::MouseMove, this, &TFrmShell::CloseButtonMouseMove);
    panTop->installEventFilter(this);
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
    resize(width + 2 * kSideWidth, height + kCaptionHeight + kBottomHeight);
}

QSize TFrmShell::ClientSize() const {
    return QSize(width() - 2 * kSideWidth, height() - kCaptionHeight - kBottomHeight);
}

void TFrmShell::CloseButtonMouseMove(Qt::KeyboardModifiers, int, int) {}

void TFrmShell::SetCloseHint(const QString& text) {
    SetHint(CloseButton, text);
}

void TFrmShell::CloseButtonClick() {
    if (CloseButton->SkinButtonStyle() == sbsClose) close();
}

void TFrmShell::imaTopCMouseDown(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The window system moves the window where it can; elsewhere (no window manager, the
    // offscreen platform) the window follows the mouse by hand.
    QWindow* handle = windowHandle();
    if (handle && handle->startSystemMove()) return;
    FDragging = true;
    FDragOffset = event->globalPosition().toPoint() - pos();
}

bool TFrmShell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panTop && event->type() == QEvent::Resize) {
        PlaceCloseButton();
    } else if (FDragging && (watched == imaTopL || watched == imaTopC || watched == imaTopR)) {
        if (event->type() == QEvent::MouseMove) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->buttons() & Qt::LeftButton)
                move(e->globalPosition().toPoint() - FDragOffset);
            else
                FDragging = false;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            FDragging = false;
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmShell::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    setMask(RoundedWindowRegion(event->size()));
    PlaceCloseButton();
}

void TFrmShell::PlaceCloseButton() {
    // panTop spans the window; its width is known here even before the layout has run.
    if (CloseButton) CloseButton->move(width() - 28, 15);
}

}  // namespace zelt
