#include "shell/UFrmSplash.h"

#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "lang/ULanguageMessages.h"
#include "shell/USkinControls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>

namespace zelt {

namespace {

// The splash that is up; cleared when it closes, and by Qt when it is destroyed.
QPointer<TFrmSplash>& LiveSplash() {
    static QPointer<TFrmSplash> splash;
    return splash;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, Qt::Alignment align,
                  const QColor& colour, qreal pointSizeFactor) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(align | Qt::AlignVCenter);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    QFont f = label->font();
    if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * pointSizeFactor);
    label->setFont(f);
    return label;
}

// The splash's gauge: a white rounded box with a thin grey-blue edge, filled from the left with
// a blue bar. It paints itself: a style sheet would have the start build the style sheet style
// for it, and paint each of its steps through that.
class TSplashGauge : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(QColor(0xb3, 0xc0, 0xcc), 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(box, 5, 5);
        const qint64 span = qint64(maximum()) - minimum();
        if (span <= 0 || value() <= minimum()) return;
        // The bar's share of the room inside the edge, less a margin of two pixels all round.
        const QRectF inside = QRectF(rect()).adjusted(1, 1, -1, -1);
        const qreal length = inside.width() * qreal(qint64(value()) - minimum()) / qreal(span) - 4;
        if (length < 1) return;
        QLinearGradient fill(0, inside.top(), 0, inside.bottom());
        fill.setColorAt(0, QColor(0x6f, 0xb4, 0xe6));
        fill.setColorAt(1, QColor(0x3a, 0x80, 0xbd));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(
            QRectF(inside.left() + 2, inside.top() + 2, length, inside.height() - 4), 3, 3);
    }
};

}  // namespace

TSplashPicture NewSplashPicture(QWidget* parent, const QString& versionText) {
    TSplashPicture p;
    p.Picture = new TSkinImage(QStringLiteral("splash"), parent);
    p.Picture->setGeometry(0, 0, 496, 320);
    p.LblVersion = MakeLabel(parent, "LblVersion", QRect(332, 80, 140, 18), Qt::AlignRight,
                             QColor(0xc9, 0xd6, 0xe2), 1.0);
    p.LblVersion->setText(versionText);
    // The two lines below the gauge are in the desktop's face at its own size, like the version
    // line: a face of another size costs the start as much as reading the catalogue's units.
    p.LblWebAddress = MakeLabel(parent, "LblWebAddress", QRect(209, 279, 275, 17), Qt::AlignLeft,
                                QColor(0x3a, 0x6f, 0x9c), 1.0);
    p.LblWebAddress->setText(ProgramHomePage());
    p.LblRights = MakeLabel(parent, "LblRights", QRect(209, 296, 275, 17), Qt::AlignLeft,
                            QColor(0x6a, 0x7a, 0x89), 1.0);
    p.LblRights->setText(QStringLiteral("\u00a9 The ZELT developers. All rights reserved."));
    return p;
}

TFrmSplash::TFrmSplash(QWidget* parent) : QWidget(parent) {
    FormCreate();
    LiveSplash() = this;
    show();
}

TFrmSplash::~TFrmSplash() = default;

void TFrmSplash::FormCreate() {
    setObjectName(QStringLiteral("FrmSplash"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ZELT"));
    // A splash is in no task bar or window list: the window system gets the program's icon in
    // its small sizes only, not converted in every size for a window that is up for a moment.
    const QIcon icon = QApplication::windowIcon();
    QIcon small;
    for (const int side : {16, 32})
        if (const QPixmap pixmap = icon.pixmap(side); !pixmap.isNull()) small.addPixmap(pixmap);
    if (!small.isNull()) setWindowIcon(small);
    setFixedSize(496, 320);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    const TSplashPicture picture = NewSplashPicture(this, VersionLine());
    imgSplash = picture.Picture;
    imgSplash->setObjectName(QStringLiteral("imgSplash"));
    LblVersion = picture.LblVersion;
    LblWebAddress = picture.LblWebAddress;
    LblRights = picture.LblRights;

    gueLogin = new TSplashGauge(this);
    gueLogin->setObjectName(QStringLiteral("gueLogin"));
    gueLogin->setGeometry(209, 253, 212, 21);
    gueLogin->setRange(0, 100);
    gueLogin->setValue(0);
    gueLogin->setTextVisible(false);
}

void TFrmSplash::Advance(int step) {
    TFrmSplash* splash = LiveSplash();
    if (!splash) return;
    QProgressBar* gauge = splash->gueLogin;
    // Start-up blocks the event loop between steps: the gauge paints itself at once whenever
    // the new value shows (QProgressBar::setValue repaints).
    gauge->setValue(qBound(gauge->minimum(), gauge->value() + step, gauge->maximum()));
}

TFrmSplash* TFrmSplash::Current() {
    return LiveSplash();
}

void TFrmSplash::FormClose(QCloseEvent* event) {
    event->accept();
    if (LiveSplash() == this) LiveSplash() = nullptr;
}

void TFrmSplash::closeEvent(QCloseEvent* event) {
    FormClose(event);
}

}  // namespace zelt
