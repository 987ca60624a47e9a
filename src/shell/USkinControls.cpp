#include "shell/USkinControls.h"

#include "shell/ULoadPicture.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QResource>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <cmath>
#include <cstdio>

// The pictures live in a static library; naming the resource keeps the linker from dropping it.
static void InitSkinResources() {
    Q_INIT_RESOURCE(skin);
}

namespace zelt {

namespace {

// Nearest integer, halves to the even neighbour (the rounding of the caption placement).
int RoundHalfEven(double value) {
    const double f = std::floor(value);
    const double diff = value - f;
    if (diff > 0.5) return int(f) + 1;
    if (diff < 0.5) return int(f);
    return (std::fmod(f, 2.0) == 0.0) ? int(f) : int(f) + 1;
}

QString ResourcePath(const QString& name) {
    return QStringLiteral(":/skin/") + name + QStringLiteral(".svg");
}

// Reports a missing picture once per name: a build without its pictures is a program error.
bool PictureExists(const QString& name) {
    static const bool initialised = (InitSkinResources(), true);
    Q_UNUSED(initialised);
    static QHash<QString, bool> known;
    const auto it = known.constFind(name);
    if (it != known.constEnd()) return *it;
    const bool exists = QFile::exists(ResourcePath(name));
    if (!exists)
        std::fprintf(stderr, "zelt: skin picture \"%s\" is missing from the program\n",
                     qPrintable(name));
    known.insert(name, exists);
    return exists;
}

// Device pixels of a logical length at a pixel ratio.
int DevicePixels(int logical, qreal dpr) {
    return qMax(1, int(std::lround(logical * dpr)));
}

// The pixels of a picture rendered at build time (tools/mkpicture's ARGB form), compiled in
// uncompressed: an image on the program's own memory, or a null image. An opaque picture is
// marked as such at build time ("ZSKO" for "ZSKN"): held as opaque pixels, it is shown as it
// stands, where one with an alpha channel would be searched for transparent pixels and copied.
QImage SkinPixels(const QResource& resource) {
    if (resource.compressionAlgorithm() != QResource::NoCompression) return QImage();
    const QImage opaque =
        PixelImage(resource.data(), resource.size(), "ZSKO", QImage::Format_RGB32);
    return opaque.isNull() ? PixelImage(resource.data(), resource.size(), "ZSKN",
                                        QImage::Format_ARGB32_Premultiplied)
                           : opaque;
}

QImage RenderedPicture(const QString& name, qreal dpr) {
    if (dpr != 1.0 && dpr != 2.0) return QImage();
    // The picture at its own size times the ratio.
    return SkinPixels(QResource(QStringLiteral(":/skin/%1@%2x.argb").arg(name).arg(int(dpr))));
}

// The drawing at a size in device pixels, stretched to it. Read through Qt's SVG picture reader,
// a plugin loaded the first time a picture is drawn: the start draws none (every picture it
// shows was rendered at build time), so the program does not load the SVG library at start.
QImage Drawn(const QString& name, QSize pixels) {
    QImageReader reader(ResourcePath(name), "svg");
    reader.setScaledSize(pixels);
    QImage image = reader.read();
    if (image.isNull()) {
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Whether every row (or every column) of the image is of one colour.
bool Uniform(const QImage& image, bool rows) {
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* first = reinterpret_cast<const QRgb*>(image.constScanLine(0));
        for (int x = 0; x < w; ++x)
            if (line[x] != (rows ? line[0] : first[x])) return false;
    }
    return true;
}

// The frame's bands are drawn to be stretched along their length, and whole windows long they
// cost more to draw than the rest of the frame. Where the picture's rows (or columns) are each of
// one colour, the band at another length is those rows (columns) laid along it: the pixels of
// the whole drawing. They come from the picture rendered at build time where the band keeps its
// breadth, else from a drawing one picture long. A null image where the picture is no such band.
QImage Banded(const QString& name, QSize size, qreal dpr) {
    const QImage own = RenderedPicture(name, dpr);
    const QSize ownSize = skin::PictureSize(name);
    if (own.isNull() || own.size() != QSize(DevicePixels(ownSize.width(), dpr),
                                            DevicePixels(ownSize.height(), dpr)))
        return QImage();
    const int tw = DevicePixels(size.width(), dpr), th = DevicePixels(size.height(), dpr);
    for (const bool rows : {true, false}) {
        // Rows of one colour: a band along x, whose breadth is its height.
        if ((rows ? own.width() : own.height()) < 4 || !Uniform(own, rows)) continue;
        const bool sameBreadth = rows ? th == own.height() : tw == own.width();
        // A strip drawn for one length serves every length of the same breadth (the frame's
        // bottom band is drawn in three pieces).
        static QHash<QString, QImage> strips;
        const QSize stripSize = rows ? QSize(own.width(), th) : QSize(tw, own.height());
        const QString stripKey =
            QStringLiteral("%1/%2x%3").arg(name).arg(stripSize.width()).arg(stripSize.height());
        if (!sameBreadth && !strips.contains(stripKey))
            strips.insert(stripKey, Drawn(name, stripSize));
        const QImage strip = sameBreadth ? own : strips.value(stripKey);
        if (!sameBreadth && !Uniform(strip, rows)) continue;
        QImage band(tw, th, strip.format());
        for (int y = 0; y < th; ++y) {
            auto* line = reinterpret_cast<QRgb*>(band.scanLine(y));
            const auto* from = reinterpret_cast<const QRgb*>(strip.constScanLine(rows ? y : 0));
            if (rows)
                std::fill_n(line, tw, from[0]);
            else
                std::copy_n(from, tw, line);
        }
        return band;
    }
    return QImage();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pictures

namespace skin {

QSize PictureSize(const QString& name) {
    static QHash<QString, QSize> sizes;
    const auto it = sizes.constFind(name);
    if (it != sizes.constEnd()) return *it;
    QSize size;
    if (PictureExists(name)) {
        size = RenderedPicture(name, 1.0).size();
        if (size.isEmpty()) size = QImageReader(ResourcePath(name), "svg").size();
    }
    sizes.insert(name, size);
    return size;
}

QPixmap Picture(const QString& name, QSize size, qreal devicePixelRatio) {
    if (size.isEmpty() || !PictureExists(name)) return QPixmap();
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QString key = QStringLiteral("zelt-skin/%1/%2x%3@%4")
                            .arg(name)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(dpr);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    QImage image;
    // At its own size the picture rendered at build time serves; any other size is drawn.
    if (size == PictureSize(name)) {
        image = RenderedPicture(name, dpr);
        if (image.size() !=
            QSize(DevicePixels(size.width(), dpr), DevicePixels(size.height(), dpr)))
            image = QImage();
    }
    if (image.isNull()) image = Banded(name, size, dpr);
    if (image.isNull())
        image =
            Drawn(name, QSize(DevicePixels(size.width(), dpr), DevicePixels(size.height(), dpr)));
    image.setDevicePixelRatio(dpr);
    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPixmap Picture(const QString& name, qreal devicePixelRatio) {
    return Picture(name, PictureSize(name), devicePixelRatio);
}

QPixmap EdgeStretched(const QString& name, QSize size, int edge, qreal devicePixelRatio) {
    const QSize own = PictureSize(name);
    if (own.isEmpty() || size.isEmpty()) return QPixmap();
    if (own == size) return Picture(name, size, devicePixelRatio);
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QString key = QStringLiteral("zelt-skin-edge/%1/%2x%3/%4@%5")
                            .arg(name)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(edge)
                            .arg(dpr);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;

    // Work in device pixels: the source at its own size, the target at the wanted size.
    QImage source = Picture(name, own, dpr).toImage();
    source.setDevicePixelRatio(1.0);
    const int sw = source.width(), sh = source.height();
    const int tw = DevicePixels(size.width(), dpr), th = DevicePixels(size.height(), dpr);
    const int e = DevicePixels(edge, dpr);
    // An edge that does not fit on both sides of source and target is not kept.
    const int ex = (2 * e < sw && 2 * e <= tw) ? e : 0;
    const int ey = (2 * e < sh && 2 * e <= th) ? e : 0;

    QImage target(tw, th, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const int sx[4] = {0, ex, sw - ex, sw};
        const int tx[4] = {0, ex, tw - ex, tw};
        const int sy[4] = {0, ey, sh - ey, sh};
        const int ty[4] = {0, ey, th - ey, th};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const QRect from(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
                const QRect to(tx[col], ty[row], tx[col + 1] - tx[col], ty[row + 1] - ty[row]);
                if (from.isEmpty() || to.isEmpty()) continue;
                painter.drawImage(to, source, from);
            }
        }
    }
    target.setDevicePixelRatio(dpr);
    pixmap = QPixmap::fromImage(target);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon MessageIcon(QStyle::StandardPixmap kind) {
    QString name;
    switch (kind) {
        case QStyle::SP_MessageBoxInformation:
            name = QStringLiteral("msgInformation");
            break;
        case QStyle::SP_MessageBoxWarning:
            name = QStringLiteral("msgWarning");
            break;
        case QStyle::SP_MessageBoxCritical:
            name = QStringLiteral("msgError");
            break;
        case QStyle::SP_MessageBoxQuestion:
            name = QStringLiteral("msgQuestion");
            break;
        default:
            return QIcon();
    }
    QIcon icon;
    for (const qreal dpr : {1.0, 1.5, 2.0, 3.0}) icon.addPixmap(Picture(name, dpr));
    return icon;
}

}  // namespace skin

namespace {

class TProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap kind, const QStyleOption* option,
                       const QWidget* widget) const override {
        const QIcon icon = skin::MessageIcon(kind);
        return icon.isNull() ? QProxyStyle::standardIcon(kind, option, widget) : icon;
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        // The platform's small button pictures (a green and a red dot on Yes and No) are
        // bitmaps that blur on a scaled screen, and say nothing the caption does not.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control == CC_ScrollBar) DrawScrollHandle(option, painter, widget);
    }

private:
    // The platform's handle is lighter than its track and all but vanishes on the program's
    // light windows: it is drawn over in the skin's slate, darker under the mouse and pressed.
    void DrawScrollHandle(const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar || bar->minimum == bar->maximum || !(bar->state & State_Enabled)) return;
        const QRect handle = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
        if (handle.isEmpty()) return;
        const bool active = bar->activeSubControls & SC_ScrollBarSlider;
        QColor fill(0x9d, 0xad, 0xbb);
        if (active && (bar->state & State_Sunken))
            fill = QColor(0x5d, 0x72, 0x84);
        else if (active && (bar->state & State_MouseOver))
            fill = QColor(0x7c, 0x8f, 0xa0);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(fill.darker(125), 1));
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(handle).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
        painter->restore();
    }
};

}  // namespace

void UseProgramStyle() {
    // The icon in each size as rendered at build time; drawn only where that is missing.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        const QResource resource(QStringLiteral(":/skin/zelt-icon-%1.argb").arg(size));
        const QImage rendered = SkinPixels(resource);
        icon.addPixmap(rendered.size() == QSize(size, size)
                           ? QPixmap::fromImage(rendered)
                           : skin::Picture(QStringLiteral("zelt"), QSize(size, size), 1.0));
    }
    QApplication::setWindowIcon(icon);
    if (dynamic_cast<TProgramStyle*>(QApplication::style())) return;
    QApplication::setStyle(new TProgramStyle(QStyleFactory::create(QApplication::style()->name())));
}

// ---------------------------------------------------------------------------------------------
// TSkinImage

TSkinImage::TSkinImage(const QString& pictureName, QWidget* parent)
    : QWidget(parent), FPictureName(pictureName) {}

void TSkinImage::SetPictureName(const QString& name) {
    if (name == FPictureName) return;
    FPictureName = name;
    update();
}

void TSkinImage::SetTitle(const QString& title) {
    if (title == FTitle) return;
    FTitle = title;
    update();
}

void TSkinImage::SetTitleCentre(int y) {
    FTitleCentre = y;
    update();
}

void TSkinImage::SetTitleMargins(int left, int right) {
    FTitleLeft = left;
    FTitleRight = right;
    update();
}

QSize TSkinImage::sizeHint() const {
    const QSize own = skin::PictureSize(FPictureName);
    return own.isEmpty() ? QSize(8, 8) : own;
}

void TSkinImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, skin::Picture(FPictureName, size(), devicePixelRatioF()));
    if (FTitle.isEmpty()) return;
    QFont f = font();
    f.setBold(true);
    painter.setFont(f);
    painter.setPen(QColor(0xf4, 0xf7, 0xfa));
    const QFontMetrics fm(f);
    const int centre = FTitleCentre >= 0 ? FTitleCentre : height() / 2;
    const int available = width() - FTitleLeft - FTitleRight;
    const QString shown = fm.elidedText(FTitle, Qt::ElideRight, qMax(0, available));
    painter.drawText(FTitleLeft, centre - fm.height() / 2 + fm.ascent(), shown);
}

void TSkinImage::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event);
}

// ---------------------------------------------------------------------------------------------
// TSkinButton

TSkinButton::TSkinButton(QWidget* parent) : QAbstractButton(parent) {
    // Clicking gives the button the keyboard focus (a field losing it may still refuse); push
    // buttons are Tab stops as well (SetSkinButtonStyle).
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    SetSkinButtonStyle(sbsClose);
}

TSkinButton::~TSkinButton() = default;

QString TSkinButton::UpPictureName(TSkinButtonStyle style) {
    switch (style) {
        case sbsMin:
            return QStringLiteral("fbMin");
        case sbsMax:
            return QStringLiteral("fbMax");
        case sbsNormal:
            return QStringLiteral("fbNormal");
        case sbsClose:
            return QStringLiteral("fbClose");
        case sbsHelp:
            return QStringLiteral("fbHelp");
        case sbsBtn:
            return QStringLiteral("btnUp");
    }
    return QString();
}

QString TSkinButton::HoverPictureName(TSkinButtonStyle style) {
    return style == sbsBtn ? QStringLiteral("btnMove")
                           : UpPictureName(style) + QStringLiteral("Move");
}

QString TSkinButton::DownPictureName(TSkinButtonStyle style) {
    return style == sbsBtn ? QStringLiteral("btnDown")
                           : UpPictureName(style) + QStringLiteral("Down");
}

void TSkinButton::SetSkinButtonStyle(TSkinButtonStyle value) {
    if (value == FSkinButtonStyle) return;
    FSkinButtonStyle = value;
    FUpName = UpPictureName(value);
    FHoverName = HoverPictureName(value);
    FDownName = DownPictureName(value);
    // Push buttons are reached with Tab; caption-bar buttons only by the mouse. A policy a
    // design gave is kept.
    if (value == sbsBtn && focusPolicy() == Qt::ClickFocus)
        setFocusPolicy(Qt::StrongFocus);
    else if (value != sbsBtn && focusPolicy() == Qt::StrongFocus)
        setFocusPolicy(Qt::ClickFocus);
    // Caption-bar buttons are as large as their pictures; push buttons keep their size.
    if (value != sbsBtn) {
        const QSize s = skin::PictureSize(FHoverName);
        if (!s.isEmpty()) resize(s);
    }
    updateGeometry();
    update();
}

void TSkinButton::SetDownIn(bool value) {
    if (value == FDownIn) return;
    FDownIn = value;
    update();
}

void TSkinButton::SetPicture(const QPixmap& value) {
    FPicture = value;
    FKeyedPicture = QPixmap();
    if (!value.isNull()) {
        QImage image = value.toImage().convertToFormat(QImage::Format_ARGB32);
        const QRgb key = qRgb(255, 0, 255);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (line[x] == key) line[x] = 0;
        }
        FKeyedPicture = QPixmap::fromImage(image);
        FKeyedPicture.setDevicePixelRatio(value.devicePixelRatio());
    }
    updateGeometry();
    update();
}

void TSkinButton::SetHavePicture(bool value) {
    if (value == FHavePicture) return;
    FHavePicture = value;
    updateGeometry();
    update();
}

void TSkinButton::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    update();
}

QSize TSkinButton::sizeHint() const {
    if (FSkinButtonStyle != sbsBtn) {
        const QSize s = skin::PictureSize(FHoverName);
        return s.isEmpty() ? QSize(16, 16) : s;
    }
    const QFontMetrics fm(font());
    int w = fm.horizontalAdvance(CaptionWithoutMnemonic(text())) + 2 * 25;
    int h = fm.height() + 12;
    if (FHavePicture && !FPicture.isNull()) {
        const QSizeF p = FPicture.deviceIndependentSize();
        w += int(std::ceil(p.width())) + 10;
        h = qMax(h, int(std::ceil(p.height())) + 8);
    }
    return QSize(qMax(w, 75), qMax(h, 25));
}

QSize TSkinButton::minimumSizeHint() const {
    return FSkinButtonStyle == sbsBtn ? QSize(20, 20) : sizeHint();
}

void TSkinButton::paintEvent(QPaintEvent*) {
    Paint();
}

void TSkinButton::Paint() {
    QPainter painter(this);
    const qreal dpr = devicePixelRatioF();
    if (FSkinButtonStyle != sbsBtn) {
        // Caption-bar buttons: the picture at its own size; pressed only while over it.
        painter.drawPixmap(0, 0, skin::Picture(FHover ? FHoverName : FUpName, dpr));
        if (FPressed && FHover) painter.drawPixmap(0, 0, skin::Picture(FDownName, dpr));
        return;
    }
    // Push buttons: the state picture stretched to the button with 10-pixel edges kept.
    const bool down = (FPressed && FHover) || FDownIn || isDown();
    const QString& name = down ? FDownName : (FHover ? FHoverName : FUpName);
    painter.drawPixmap(0, 0, skin::EdgeStretched(name, size(), 10, dpr));
    PaintCaption(painter);
    // The focus frame, while the keyboard moves the focus (as the platform's buttons do).
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(0x1f, 0x6f, 0xc4), 2.0);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 3, 3);
        painter.restore();
    }
}

void TSkinButton::PaintCaption(QPainter& painter) {
    const QString caption = CaptionWithoutMnemonic(text());
    const QFontMetrics fm(font());
    const int W = width(), H = height();
    const int textWidth = fm.horizontalAdvance(caption);
    const int textHeight = fm.height();
    const int y = RoundHalfEven((H - textHeight) / 2.0);
    int x;
    if (FHavePicture && !FPicture.isNull()) {
        const QSizeF ps = FPicture.deviceIndependentSize();
        const int pw = int(std::lround(ps.width())), ph = int(std::lround(ps.height()));
        const int x0 = RoundHalfEven((W - textWidth - pw - 10) / 2.0);
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(x0, 4, pw, ph), FKeyedPicture);
        painter.restore();
        x = pw + x0 + 10;
    } else {
        x = FAlignment == taLeftJustify ? 25 : RoundHalfEven((W - textWidth) / 2.0);
    }
    painter.setFont(font());
    painter.setPen(isEnabled() ? QColor(Qt::black) : QColor(128, 128, 128));
    // Drawn from the caption with its mnemonic mark, so the letter is underlined where the
    // platform underlines them; the box is the caption's own, placed as above.
    const int flags =
        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine |
        (style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this) ? Qt::TextShowMnemonic
                                                                         : Qt::TextHideMnemonic);
    painter.drawText(QRect(x, y, textWidth + 1, textHeight), flags, text());
}

void TSkinButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    FPressed = true;
    FHover = rect().contains(event->position().toPoint());
    update();
}

void TSkinButton::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // While pressed the button sees the mouse outside too; it then looks as if not pressed.
    const bool over = rect().contains(pos);
    if (over != FHover) {
        FHover = over;
        update();
    }
    emit MouseMove(event->modifiers(), pos.x(), pos.y());
}

void TSkinButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !FPressed) {
        event->ignore();
        return;
    }
    FPressed = false;
    const bool over = rect().contains(event->position().toPoint());
    update();
    if (!over) return;  // pressing and leaving cancels the click and keeps the style
    QPointer<TSkinButton> alive(this);
    Click();
    if (!alive) return;
    // The maximise and restore glyphs swap on every release over the button; the click
    // handler saw the style as it was.
    if (FSkinButtonStyle == sbsMax)
        SetSkinButtonStyle(sbsNormal);
    else if (FSkinButtonStyle == sbsNormal)
        SetSkinButtonStyle(sbsMax);
}

void TSkinButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    if (FHover) {
        FHover = false;
        update();
    }
}

void TSkinButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // A disabled button gets no mouse events: forget the mouse state it had.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        FPressed = false;
        FHover = false;
        update();
    }
}

void TSkinButton::keyPressEvent(QKeyEvent* event) {
    // Enter presses a push button like Space does (a dialog's default button does not take it
    // from the button that has the focus).
    if (FSkinButtonStyle == sbsBtn && !event->isAutoRepeat() &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        event->accept();
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TSkinButton::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    update();  // the focus frame
}

void TSkinButton::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    update();
}

void TSkinButton::Click() {
    // A field that keeps the focus when it is left (a refused entry) also keeps the click
    // from happening.
    setFocus(Qt::MouseFocusReason);
    if (focusPolicy() != Qt::NoFocus && isActiveWindow() && !hasFocus()) return;
    click();
}

// ---------------------------------------------------------------------------------------------
// TSpeedButtonEx

TSpeedButtonEx::TSpeedButtonEx(QWidget* parent) : QToolButton(parent) {
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::NoFocus);
}

void UseSkinnedButtons(QWidget* root) {
    if (!root) return;
    for (TSkinButton* b : root->findChildren<TSkinButton*>()) b->SetSkinButtonStyle(sbsBtn);
}

QString CaptionWithoutMnemonic(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

namespace {

// The letter after a single "&", lower case; a null character when there is none.
QChar MnemonicOf(const QString& caption) {
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] != QLatin1Char('&')) return caption[i + 1].toLower();
        ++i;
    }
    return QChar();
}

bool TypedAsOneKey(QChar c) {
    if (!c.isLetter()) return false;
    const QChar::Script script = c.script();
    return script == QChar::Script_Latin || script == QChar::Script_Greek ||
           script == QChar::Script_Cyrillic;
}

}  // namespace

void AssignMnemonics(const QList<QAbstractButton*>& buttons) {
    QSet<QChar> taken;
    for (const QAbstractButton* b : buttons)
        if (const QChar m = MnemonicOf(b->text()); !m.isNull()) taken.insert(m);
    for (QAbstractButton* b : buttons) {
        const QString caption = b->text();
        if (!MnemonicOf(caption).isNull() || caption.contains(QLatin1Char('&'))) continue;
        // First letters of words, then any letter.
        int chosen = -1;
        for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
            for (int i = 0; i < caption.size(); ++i) {
                const QChar c = caption[i];
                if (!TypedAsOneKey(c) || taken.contains(c.toLower())) continue;
                if (pass == 0 && i > 0 && caption[i - 1].isLetterOrNumber()) continue;
                chosen = i;
                break;
            }
        }
        if (chosen < 0) continue;
        taken.insert(caption[chosen].toLower());
        b->setText(caption.left(chosen) + QLatin1Char('&') + caption.mid(chosen));
    }
}

TSkinButton* NewSkinButton(QWidget* parent, const QString& name, const QString& caption,
                           QSize size) {
    auto* b = new TSkinButton(parent);
    b->setObjectName(name);
    b->SetSkinButtonStyle(TSkinButton::sbsBtn);
    b->setText(caption);
    b->setFixedSize(size);
    return b;
}

}  // namespace zelt
