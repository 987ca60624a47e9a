// The skinned controls and windows, driven by real mouse events on the offscreen platform.

#include "app/UCommon.h"
#include "shell/UApplyTexts.h"
#include "shell/UFrmShell.h"
#include "shell/UFrmSplash.h"
#include "shell/USkinControls.h"
#include "wizard/UFrmInfoShow.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace zelt;

namespace {

// A shown parent window for the buttons under test.
class SkinButtonTest : public ::testing::Test {
protected:
    // Each test gets a fresh shown 400 by 200 window. The buttons NewButton makes are its
    // children, so they are deleted with Window when the fixture is torn down, even if a test
    // never deletes them.
    void SetUp() override {
        Window = std::make_unique<QWidget>();
        Window->resize(400, 200);
        Window->show();
    }
    // The style is set before the optional resize, so a valid size given by the caller wins over
    // any size the style sets. The default invalid QSize() keeps the size the style chose. Every
    // button is placed at (20, 20), so buttons in one test overlap. Look grabs each one on its
    // own, so the overlap does not change what is compared.
    TSkinButton* NewButton(TSkinButtonStyle style, QSize size = QSize()) {
        auto* b = new TSkinButton(Window.get());
        b->SetSkinButtonStyle(style);
        if (size.isValid()) b->resize(size);
        b->move(20, 20);
        b->show();
        return b;
    }
    // The widget's own rendering as an image. Two looks are compared with QImage's ==, so any
    // pixel difference between states makes them unequal.
    static QImage Look(TSkinButton* b) { return b->grab().toImage(); }
    std::unique_ptr<QWidget> Window;
};

// A move with no button held, as a pointer passing over produces. It is sent straight to the
// widget with sendEvent, so it is handled before the call returns and needs no real cursor.
void Hover(QWidget* w, QPoint pos) {
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The same move, but with the left button reported as held. It stands for the mouse moving after a
// press, for instance dragging off a pressed button.
void Drag(QWidget* w, QPoint pos) {
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Integer halves: a 110 by 30 button gives (55, 15).
QPoint Centre(const QWidget* w) {
    return QPoint(w->width() / 2, w->height() / 2);
}

// Pixels of the picture whose colour is within tolerance of the wanted one.
int CountPixels(const QImage& image, QColor wanted, int tolerance) {
    // Converting first lets pixelColor read the same way whatever format grab returned.
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Only fully opaque pixels count. Each channel must lie within the tolerance: grey
            // (128, 128, 128) with tolerance 10 matches 118 to 138 in all three channels.
            if (c.alpha() == 255 && qAbs(c.red() - wanted.red()) <= tolerance &&
                qAbs(c.green() - wanted.green()) <= tolerance &&
                qAbs(c.blue() - wanted.blue()) <= tolerance)
                ++n;
        }
    return n;
}

// Leftmost column holding a pixel darker than the button's face, or -1.
int FirstDarkColumn(const QImage& image, int from, int to) {
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    // Columns are scanned left to right over [from, to), so the first hit is the leftmost. Six
    // rows at the top and bottom are skipped to keep the button's edge out. A qGray below 90
    // counts as caption ink.
    for (int x = from; x < to; ++x)
        for (int y = 6; y < img.height() - 6; ++y)
            if (qGray(img.pixel(x, y)) < 90) return x;
    return -1;
}

// Built without a parent or style call, so this shows the defaults: the close style, sized to its
// hover picture, with no picture shown and centred alignment.
TEST_F(SkinButtonTest, NewButtonIsACloseButtonAsLargeAsItsHoverPicture) {
    TSkinButton b;
    EXPECT_EQ(b.SkinButtonStyle(), sbsClose);
    const QSize hover = skin::PictureSize(QStringLiteral("fbCloseMove"));
    ASSERT_FALSE(hover.isEmpty());
    EXPECT_EQ(b.size(), hover);
    EXPECT_FALSE(b.DownIn());
    EXPECT_FALSE(b.HavePicture());
    EXPECT_EQ(b.Alignment(), taCenter);
}

// Six styles times three state pictures: every one of the 18 picture names must have a non-empty
// size.
TEST_F(SkinButtonTest, CaptionBarStylesTakeTheirPictureSizePushButtonsKeepTheirs) {
    // Every state picture of every style is part of the program.
    for (TSkinButtonStyle s : {sbsMin, sbsMax, sbsNormal, sbsClose, sbsHelp, sbsBtn})
        for (const QString& name : {TSkinButton::UpPictureName(s), TSkinButton::HoverPictureName(s),
                                    TSkinButton::DownPictureName(s)})
            EXPECT_FALSE(skin::PictureSize(name).isEmpty()) << name.toStdString();

    // The push style keeps the size the button already has. First that is the close size carried
    // over. Then 140 by 33 survives setting sbsBtn again. A caption style instead resizes to its
    // hover picture.
    TSkinButton* b = NewButton(sbsClose);
    const QSize closeSize = b->size();
    b->SetSkinButtonStyle(sbsBtn);
    EXPECT_EQ(b->size(), closeSize);
    b->resize(140, 33);
    b->SetSkinButtonStyle(sbsBtn);
    EXPECT_EQ(b->size(), QSize(140, 33));
    b->SetSkinButtonStyle(sbsMin);
    EXPECT_EQ(b->size(), skin::PictureSize(QStringLiteral("fbMinMove")));
}

// The handler records the style it sees inside clicked. That shows the maximise/normal swap
// happens only after clicked has been emitted.
TEST_F(SkinButtonTest, ReleaseOverMaximiseSwapsTheStyleAfterTheClick) {
    TSkinButton* b = NewButton(sbsMax);
    std::vector<TSkinButtonStyle> seenByClick;
    QObject::connect(b, &QAbstractButton::clicked, b,
                     [&] { seenByClick.push_back(b->SkinButtonStyle()); });

    // Two clicks swap the style there and back: Max to Normal to Max.
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, Centre(b));
    EXPECT_EQ(b->SkinButtonStyle(), sbsNormal);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, Centre(b));
    EXPECT_EQ(b->SkinButtonStyle(), sbsMax);
    // The click handler acts on the style shown when the button was clicked.
    EXPECT_EQ(seenByClick, (std::vector<TSkinButtonStyle>{sbsMax, sbsNormal}));

    // Pressed, dragged off and released: no click, no swap.
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, Centre(b));
    // The release falls outside the button, so the press ends without clicked. The style is left
    // unchanged.
    Drag(b, QPoint(b->width() + 30, 5));
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, QPoint(b->width() + 30, 5));
    EXPECT_EQ(b->SkinButtonStyle(), sbsMax);
    EXPECT_EQ(seenByClick.size(), 2u);

    // Other styles keep theirs; the right button neither clicks nor swaps.
    TSkinButton* other = NewButton(sbsMin);
    QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, Centre(other));
    EXPECT_EQ(other->SkinButtonStyle(), sbsMin);
    // Only the left button counts: a right click neither emits clicked nor swaps.
    QTest::mouseClick(b, Qt::RightButton, Qt::NoModifier, Centre(b));
    EXPECT_EQ(b->SkinButtonStyle(), sbsMax);
    EXPECT_EQ(seenByClick.size(), 2u);
}

// One case per way of reaching a state. LooksLike names which of three reference buttons the
// acted-on button must match pixel for pixel.
TEST_F(SkinButtonTest, LookFollowsMouseStateAndDownIn) {
    struct Case {
        const char* Name;
        TSkinButtonStyle Style;
        std::function<void(TSkinButton*)> Act;
        const char* LooksLike;  // "up", "hover" or "down"
    };
    const std::vector<Case> cases = {
        {"push button, mouse over", sbsBtn, [](TSkinButton* b) { Hover(b, Centre(b)); }, "hover"},
        {"push button, pressed", sbsBtn,
         [](TSkinButton* b) { QTest::mousePress(b, Qt::LeftButton, {}, Centre(b)); }, "down"},
        {"push button, pressed then dragged off", sbsBtn,
         [](TSkinButton* b) {
             QTest::mousePress(b, Qt::LeftButton, {}, Centre(b));
             Drag(b, QPoint(-20, -20));
         },
         "up"},
        {"push button, DownIn", sbsBtn, [](TSkinButton* b) { b->SetDownIn(true); }, "down"},
        {"push button, DownIn and mouse over", sbsBtn,
         [](TSkinButton* b) {
             b->SetDownIn(true);
             Hover(b, Centre(b));
         },
         "down"},
        {"push button, mouse left again", sbsBtn,
         [](TSkinButton* b) {
             Hover(b, Centre(b));
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(b, &leave);
         },
         "up"},
        {"caption button, pressed", sbsClose,
         [](TSkinButton* b) { QTest::mousePress(b, Qt::LeftButton, {}, Centre(b)); }, "down"},
        {"caption button, DownIn has no effect", sbsClose,
         [](TSkinButton* b) { b->SetDownIn(true); }, "up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Push buttons get an explicit 110 by 30. Caption buttons pass an invalid size, so they
        // keep their picture's size.
        const QSize size = c.Style == sbsBtn ? QSize(110, 30) : QSize();
        TSkinButton* up = NewButton(c.Style, size);
        TSkinButton* hover = NewButton(c.Style, size);
        Hover(hover, Centre(hover));
        TSkinButton* down = NewButton(c.Style, size);
        QTest::mousePress(down, Qt::LeftButton, {}, Centre(down));
        TSkinButton* b = NewButton(c.Style, size);
        // All four buttons carry the same caption, so only the state can make their looks differ.
        for (TSkinButton* x : {up, hover, down, b}) x->setText(QStringLiteral("Next"));
        // The three reference looks must differ from each other. Otherwise the checks below could
        // not tell which state the button is in.
        ASSERT_NE(Look(up), Look(hover));
        ASSERT_NE(Look(up), Look(down));
        ASSERT_NE(Look(hover), Look(down));
        c.Act(b);
        const std::string want = c.LooksLike;
        const QImage look = Look(b);
        // Exactly one of the three comparisons must hold: the one named by the case.
        EXPECT_EQ(look == Look(up), want == "up");
        EXPECT_EQ(look == Look(hover), want == "hover");
        EXPECT_EQ(look == Look(down), want == "down");
        // Deleted per case so buttons do not pile up on the window across the eight cases.
        for (TSkinButton* x : {up, hover, down, b}) delete x;
    }
}

// A bold 22 pixel caption gives enough glyph pixels to clear the threshold of 30 matching pixels.
TEST_F(SkinButtonTest, CaptionIsBlackWhenEnabledAndGreyWhenDisabled) {
    TSkinButton* b = NewButton(sbsBtn, QSize(160, 40));
    QFont f = b->font();
    f.setPixelSize(22);
    f.setBold(true);
    b->setFont(f);
    b->setText(QStringLiteral("HIMH"));
    const QColor black(0, 0, 0), grey(128, 128, 128);
    const QImage enabled = Look(b);
    EXPECT_GT(CountPixels(enabled, black, 10), 30);
    b->setEnabled(false);
    const QImage disabled = Look(b);
    // Disabled, no pixel is within 10 of black. At least 30 are within 10 of (128, 128, 128).
    EXPECT_EQ(CountPixels(disabled, black, 10), 0);
    EXPECT_GT(CountPixels(disabled, grey, 10), 30);
}

// The icon is 12 by 16 and solid blue, apart from a magenta 4 by 4 top-left corner.
TEST_F(SkinButtonTest, CaptionAndPicturePlacement) {
    QPixmap icon(12, 16);
    icon.fill(QColor(0, 0, 200));
    {
        // A magenta corner: the transparent colour of the old bitmaps.
        QPainter p(&icon);
        p.fillRect(0, 0, 4, 4, QColor(255, 0, 255));
    }
    const int W = 200;
    // Three alignments times with and without picture gives six buttons. The picture is always
    // set; only HavePicture decides whether it is shown.
    for (TAlignment align : {taLeftJustify, taCenter, taRightJustify}) {
        for (bool picture : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "alignment " << int(align) << ", picture " << picture);
            TSkinButton* b = NewButton(sbsBtn, QSize(W, 32));
            QFont f = b->font();
            f.setPixelSize(16);
            b->setFont(f);
            b->setText(QStringLiteral("IIII"));
            b->SetAlignment(align);
            b->SetPicture(icon);
            b->SetHavePicture(picture);
            const QFontMetrics fm(f);
            const int tw = fm.horizontalAdvance(b->text());
            int textX;
            if (picture) {
                // With a picture, icon, 10 pixel gap and text are centred as one group for every
                // alignment. For W 200 and tw 40: x0 = round(138 / 2) = 69, and the text starts at
                // 12 + 69 + 10 = 91.
                const int x0 = int(std::lround((W - tw - 12 - 10) / 2.0));
                textX = 12 + x0 + 10;
                const QImage look = Look(b).convertToFormat(QImage::Format_ARGB32);
                // The icon's top is expected at y 4. (x0 + 6, 12) is then the middle of its 12 by
                // 16 area and must be the icon's blue.
                EXPECT_EQ(look.pixelColor(x0 + 6, 4 + 8), QColor(0, 0, 200));
                // The magenta corner must not be drawn. At that spot the button shows the same
                // pixel as a plain button without a picture.
                EXPECT_NE(look.pixelColor(x0 + 1, 4 + 1), QColor(255, 0, 255));
                EXPECT_EQ(look.pixelColor(x0 + 1, 4 + 1),
                          Look(NewButton(sbsBtn, QSize(W, 32)))
                              .convertToFormat(QImage::Format_ARGB32)
                              .pixelColor(x0 + 1, 4 + 1));
            } else {
                // Without a picture, left alignment starts the text at x 25. The other two
                // alignments are expected centred: tw 40 gives round(160 / 2) = 80.
                textX = align == taLeftJustify ? 25 : int(std::lround((W - tw) / 2.0));
            }
            // The first inked column is the text origin plus the left bearing of 'I', clamped at
            // zero. The allowed range of one column before to two after takes up antialiasing and
            // rounding.
            const int bearing = qMax(0, fm.leftBearing(QLatin1Char('I')));
            // With a picture, the scan starts 4 columns before the text so the icon is skipped.
            // Its blue (0, 0, 200) has qGray 1000 / 32 = 31, below 90, and would otherwise count
            // as ink.
            const int first = FirstDarkColumn(Look(b), picture ? textX - 4 : 0, W);
            EXPECT_GE(first, textX + bearing - 1);
            EXPECT_LE(first, textX + bearing + 2);
        }
    }
}

// The window must really be active, so the button's focus rules apply as they do for a user.
TEST_F(SkinButtonTest, ClickNeedsTheFocusWhenTheWindowIsActive) {
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    auto* edit = new QLineEdit(Window.get());
    edit->setGeometry(200, 20, 100, 24);
    edit->show();
    edit->setFocus();
    TSkinButton* b = NewButton(sbsBtn, QSize(90, 28));
    int clicks = 0;
    QObject::connect(b, &QAbstractButton::clicked, b, [&] { ++clicks; });

    // An unhindered click gives one click and moves the focus onto the button.
    QTest::mouseClick(b, Qt::LeftButton, {}, Centre(b));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b->hasFocus());

    // A field that takes the focus back when it is left keeps the button from clicking.
    edit->setFocus();
    // The filter lets FocusOut through but at once gives the focus back to the field. The button
    // therefore cannot take the focus, and the click is not emitted.
    struct Keeper : QObject {
        QLineEdit* Edit;
        explicit Keeper(QLineEdit* e) : Edit(e) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::FocusOut) Edit->setFocus();
            return false;
        }
    } keeper(edit);
    edit->installEventFilter(&keeper);
    QTest::mouseClick(b, Qt::LeftButton, {}, Centre(b));
    EXPECT_EQ(clicks, 1);
    // Removed before keeper, a local, goes out of scope, while the field lives on as a child of
    // Window.
    edit->removeEventFilter(&keeper);
}

// Both step arrows are 150 by 30 and are stretched to 320 by 30 with 14 as the edge argument.
// Sample points are given in logical pixels and scaled by dpr: at 2.0, (318.5, 1) reads pixel
// (637, 2).
TEST(SkinPictures, StepArrowsStretchWithoutBendingTheirPoint) {
    for (const char* name : {"stepNormal", "stepHighlight"}) {
        EXPECT_EQ(skin::PictureSize(name), QSize(150, 30)) << name;
        for (const qreal dpr : {1.0, 2.0}) {
            QImage band = skin::EdgeStretched(name, QSize(320, 30), 14, dpr).toImage();
            // With the ratio reset to 1, size() reports device pixels: 640 by 60 at 2.0.
            band.setDevicePixelRatio(1.0);
            ASSERT_EQ(band.size(), QSize(320, 30) * dpr) << name;
            auto alphaAt = [&](double x, double y) {
                return qAlpha(band.pixel(int(x * dpr), int(y * dpr)));
            };
            // The point keeps its place at the right end, the notch at the left.
            EXPECT_EQ(alphaAt(318.5, 1), 0) << name;
            EXPECT_EQ(alphaAt(316, 15), 255) << name;
            EXPECT_EQ(alphaAt(1, 15), 0) << name;
            EXPECT_EQ(alphaAt(5, 1), 255) << name;
            EXPECT_EQ(alphaAt(160, 15), 255) << name;
        }
    }
}

// Pictures without a transparent pixel are held as opaque ones: a picture taken for opaque
// that is not would show black where its drawing is transparent.
TEST(SkinPictures, APictureIsOpaqueExactlyWhereItsDrawingIs) {
    // Returns false at the first pixel whose alpha is below 255.
    auto opaque = [](const QImage& image) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y)
            for (int x = 0; x < argb.width(); ++x)
                if (qAlpha(argb.pixel(x, y)) != 255) return false;
        return true;
    };
    int opaqueOnes = 0, others = 0;
    // Walks every SVG in the skin resources. The picture name is the file name without its
    // extension.
    for (const QString& file : QDir(QStringLiteral(":/skin")).entryList({"*.svg"})) {
        const QString name = QFileInfo(file).completeBaseName();
        const QSize size = skin::PictureSize(name);
        for (const qreal dpr : {1.0, 2.0}) {
            const QImage built = skin::Picture(name, dpr).toImage();
            // The reference: the drawing rendered at the picture's size times dpr, antialiased, on
            // a transparent premultiplied canvas.
            QImage drawn(size * dpr, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing);
            QSvgRenderer(QStringLiteral(":/skin/") + file).render(&painter);
            painter.end();
            ASSERT_EQ(built.size(), drawn.size()) << file.toStdString();
            // The built picture has an alpha channel exactly when the reference has a non-opaque
            // pixel, and it is fully opaque exactly when the reference is.
            EXPECT_EQ(built.hasAlphaChannel(), !opaque(drawn)) << file.toStdString() << dpr;
            EXPECT_EQ(opaque(built), opaque(drawn)) << file.toStdString() << dpr;
            // Both counts must end above zero, so each kind of drawing was actually checked.
            ++(opaque(drawn) ? opaqueOnes : others);
        }
    }
    EXPECT_GT(opaqueOnes, 0);
    EXPECT_GT(others, 0);
}

// A skin drawing rendered at a size in device pixels, stretched to it.
QImage DrawnAt(const QString& file, QSize pixels) {
    // Unlike the plain render in the opacity test, this draws into an explicit rectangle, so the
    // drawing is stretched to fill the given pixel size.
    QImage drawn(pixels, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(QStringLiteral(":/skin/") + file)
        .render(&painter, QRectF(0, 0, drawn.width(), drawn.height()));
    return drawn;
}

// The main window's bottom edge is the caption bar's middle drawn lower, in a picture of its own
// so that it is rendered at build time.
TEST(SkinPictures, TheBottomEdgeIsTheCaptionBarDrawnLower) {
    // The bottom edge picture, 8 by 22, must equal the caption bar's middle drawing rendered at
    // that size, at both ratios.
    for (const qreal dpr : {1.0, 2.0}) {
        const QSize own = skin::PictureSize(QStringLiteral("shellDownC"));
        ASSERT_EQ(own, QSize(8, 22));
        const QImage bottom = skin::Picture(QStringLiteral("shellDownC"), own, dpr)
                                  .toImage()
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage caption = DrawnAt(QStringLiteral("shellTopC.svg"), own * dpr);
        caption.setDevicePixelRatio(dpr);
        EXPECT_EQ(bottom, caption) << dpr;
    }
}

// A picture at another size than its own is its drawing at that size, pixel for pixel, whether
// it is drawn or laid along as a band.
TEST(SkinPictures, AtAnySizeAPictureIsItsDrawing) {
    // Counts comparisons of pictures named shell*. It must end above zero so that group was among
    // those checked.
    int bands = 0;
    for (const QString& file : QDir(QStringLiteral(":/skin")).entryList({"*.svg"})) {
        const QString name = QFileInfo(file).completeBaseName();
        const QSize own = skin::PictureSize(name);
        // Four sizes per ratio, stretched and squeezed in each direction. For a picture of 8 by 22
        // they are 77 by 22, 8 by 157, 33 by 17 and 5 by 110. qMax keeps any shrunk side at least
        // 1.
        for (const qreal dpr : {1.0, 2.0})
            for (const QSize size : {QSize(own.width() * 9 + 5, own.height()),
                                     QSize(own.width(), own.height() * 7 + 3),
                                     QSize(own.width() * 4 + 1, qMax(1, own.height() - 5)),
                                     QSize(qMax(1, own.width() - 3), own.height() * 5)}) {
                const QImage picture = skin::Picture(name, size, dpr)
                                           .toImage()
                                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
                QImage drawn = DrawnAt(file, size * dpr);
                drawn.setDevicePixelRatio(dpr);
                EXPECT_EQ(picture, drawn) << file.toStdString() << " " << size.width() << "x"
                                          << size.height() << "@" << dpr;
                if (name.startsWith(QLatin1String("shell"))) ++bands;
            }
    }
    EXPECT_GT(bands, 0);
}

// A push button is a Tab stop and a caption button takes focus only by click. Space clicks at
// once.
TEST_F(SkinButtonTest, PushButtonsAreWorkedFromTheKeyboardWithAFocusFrame) {
    TSkinButton* b = NewButton(sbsBtn, QSize(120, 30));
    b->setText("&New");
    TSkinButton* caption = NewButton(sbsClose);
    EXPECT_EQ(b->focusPolicy(), Qt::StrongFocus);       // a Tab stop
    EXPECT_EQ(caption->focusPolicy(), Qt::ClickFocus);  // only by the mouse
    int clicks = 0;
    QObject::connect(b, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        const int before = clicks;
        // Return and Enter click only after a short press. The loop waits up to 20 times 50 ms,
        // one second, for clicked.
        QTest::keyClick(b, key);  // pressed for a moment, then clicked
        for (int i = 0; i < 20 && clicks == before; ++i) QTest::qWait(50);
        EXPECT_EQ(clicks, before + 1);
    }

    // The frame shows while the keyboard moves the focus, and goes with the focus.
    const QColor frame(0x1f, 0x6f, 0xc4);
    // Marking the focus change as made by the keyboard is what makes the frame show. At least 100
    // pixels must be within 12 of the frame colour, and none once the focus moves to the caption
    // button.
    Window->setAttribute(Qt::WA_KeyboardFocusChange);
    EXPECT_GT(CountPixels(Look(b), frame, 12), 100);
    caption->setFocus();
    EXPECT_EQ(CountPixels(Look(b), frame, 12), 0);

    // The mnemonic mark is not shown or measured.
    TSkinButton* plain = NewButton(sbsBtn);
    plain->setText("New");
    // "&New" measures like "New". In CaptionWithoutMnemonic a doubled ampersand becomes one and a
    // single one is dropped.
    EXPECT_EQ(b->sizeHint(), plain->sizeHint());
    EXPECT_EQ(CaptionWithoutMnemonic("R&&D &Lab"), "R&D Lab");
}

// Each button gets its first letter not yet taken, case-insensitively. History holds H, so Help
// gets e; Help's e then makes Exit take x. Н is taken in Russian, so Настройки gets а. Captions
// with no such letters stay unmarked. A given &P is kept and blocks P for Preview, which takes r.
TEST(Mnemonics, EachButtonGetsAFreeLetterWhereItsScriptHasLetters) {
    const struct {
        QStringList captions;
        QStringList expected;
    } cases[] = {
        {{"Vacuum Equipment Selection", "Characteristic Calculation", "New", "History", "Settings",
          "Help", "Data Update", "Exit"},
         {"&Vacuum Equipment Selection", "&Characteristic Calculation", "&New", "&History",
          "&Settings", "H&elp", "&Data Update", "E&xit"}},
        {{"Neu", "Verlauf", "Einstellungen", "Hilfe", "Beenden"},
         {"&Neu", "&Verlauf", "&Einstellungen", "&Hilfe", "&Beenden"}},
        {{"Новый", "Настройки"}, {"&Новый", "Н&астройки"}},
        {{"新規", "履歴", "データ更新"}, {"新規", "履歴", "データ更新"}},  // no letters to type
        {{"Preview", "&Print"}, {"P&review", "&Print"}},                   // a given one stays
    };
    for (const auto& c : cases) {
        // owned deletes the buttons at the end of each case. buttons holds the same objects as the
        // plain pointers AssignMnemonics takes.
        std::vector<std::unique_ptr<QPushButton>> owned;
        QList<QAbstractButton*> buttons;
        for (const QString& caption : c.captions) {
            owned.push_back(std::make_unique<QPushButton>(caption));
            buttons << owned.back().get();
        }
        AssignMnemonics(buttons);
        QStringList got;
        for (QAbstractButton* b : buttons) got << b->text();
        EXPECT_EQ(got, c.expected);
    }
}

TEST(ProgramStyle, MessageIconsAreDrawnForTheScreenAndScrollHandlesStandOut) {
    const QIcon warning = skin::MessageIcon(QStyle::SP_MessageBoxWarning);
    ASSERT_FALSE(warning.isNull());
    // Asked at ratio 2 for 32 by 32, the warning icon yields a 64 by 64 pixmap carrying ratio 2. A
    // non-message icon such as the folder icon is null.
    const QPixmap sharp = warning.pixmap(QSize(32, 32), 2.0);
    EXPECT_EQ(sharp.size(), QSize(64, 64));  // drawn at the ratio, not stretched
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    EXPECT_TRUE(skin::MessageIcon(QStyle::SP_DirIcon).isNull());

    // After the program style is installed: the critical icon exists even at ratio 3, and dialog
    // buttons carry no icons. A vertical scroll bar shows over 100 pixels within 8 of the handle
    // colour (0x9d, 0xad, 0xbb).
    UseProgramStyle();
    EXPECT_FALSE(QApplication::style()
                     ->standardIcon(QStyle::SP_MessageBoxCritical)
                     .pixmap(QSize(32, 32), 3.0)
                     .isNull());
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons), 0);
    QScrollBar bar(Qt::Vertical);
    bar.resize(16, 200);
    bar.setRange(0, 100);
    bar.setPageStep(20);
    EXPECT_GT(CountPixels(bar.grab().toImage(), QColor(0x9d, 0xad, 0xbb), 8), 100);
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

TEST(FrmShell, FrameCloseButtonAndMask) {
    TFrmShell shell;
    shell.show();
    EXPECT_TRUE(shell.windowFlags() & Qt::FramelessWindowHint);
    for (const char* name : {"panTop", "imaTopL", "imaTopC", "imaTopR", "Panel2", "Panel3",
                             "panClient", "imaLeft", "imaRight"})
        EXPECT_NE(shell.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    // The caption bar is 35 high and the bottom edge panel 22.
    EXPECT_EQ(shell.panTop->height(), 35);
    EXPECT_EQ(shell.Panel2->height(), 22);

    ASSERT_NE(shell.CloseButton, nullptr);
    EXPECT_EQ(shell.CloseButton->parentWidget(), shell.panTop);
    EXPECT_EQ(shell.CloseButton->SkinButtonStyle(), sbsClose);
    // The close button sits 28 pixels from the caption bar's right end at y 15, and moves with it.
    // At width 700 it is at x 672.
    EXPECT_EQ(shell.CloseButton->pos(), QPoint(shell.panTop->width() - 28, 15));
    shell.resize(700, 300);
    // Lets the resize events reach the widgets before the layout-dependent checks.
    QApplication::processEvents();
    EXPECT_EQ(shell.panTop->width(), 700);
    EXPECT_EQ(shell.CloseButton->pos(), QPoint(700 - 28, 15));

    shell.SetClientSize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(shell.panClient->size(), QSize(300, 200));

    // Rounded corners: an 11 by 11 corner ellipse cuts 3 pixels off the first row.
    const QRegion mask = shell.mask();
    const int w = shell.width(), h = shell.height();
    for (QPoint outside : {QPoint(0, 0), QPoint(2, 0), QPoint(w - 1, 0), QPoint(0, h - 1),
                           QPoint(w - 1, h - 1), QPoint(0, 1)})
        EXPECT_FALSE(mask.contains(outside)) << outside.x() << "," << outside.y();
    for (QPoint inside : {QPoint(3, 0), QPoint(w - 4, 0), QPoint(0, 6), QPoint(w / 2, h / 2),
                          QPoint(w - 1, h / 2), QPoint(5, h - 1)})
        EXPECT_TRUE(mask.contains(inside)) << inside.x() << "," << inside.y();

    int moves = 0;
    // A subclass overriding CloseButtonMouseMove shows that one mouse move over the close button
    // reaches it exactly once.
    struct Shell : TFrmShell {
        int* Moves;
        explicit Shell(int* m) : Moves(m) {}
        void CloseButtonMouseMove(Qt::KeyboardModifiers, int, int) override { ++*Moves; }
    } watched(&moves);
    watched.show();
    Hover(watched.CloseButton, QPoint(3, 3));
    EXPECT_EQ(moves, 1);
    watched.SetCloseHint(QStringLiteral("Close"));
    EXPECT_EQ(HintOf(watched.CloseButton), QStringLiteral("Close"));

    // Clicking the close button hides the shell.
    QTest::mouseClick(shell.CloseButton, Qt::LeftButton, {}, Centre(shell.CloseButton));
    EXPECT_FALSE(shell.isVisible());
}

TEST(FrmShell, CaptionBarDragsTheWindow) {
    // On a real window system the window manager moves the window, so the expected position could
    // not be checked.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "the window system moves the window";
    TFrmShell shell;
    shell.move(100, 100);
    shell.show();
    const QPoint start = shell.pos();
    // Pressing at (40, 10) and dragging to (70, 30) moves the window by (30, 20).
    QTest::mousePress(shell.imaTopC, Qt::LeftButton, {}, QPoint(40, 10));
    Drag(shell.imaTopC, QPoint(70, 30));
    QTest::mouseRelease(shell.imaTopC, Qt::LeftButton, {}, QPoint(70, 30));
    // Offscreen there is no window system to move the window: it follows the mouse by hand.
    EXPECT_EQ(shell.pos(), start + QPoint(30, 20));
    // After the release the mouse no longer drags.
    Drag(shell.imaTopC, QPoint(90, 50));
    EXPECT_EQ(shell.pos(), start + QPoint(30, 20));
}

TEST(FrmInfoShow, AnswersByButtonAndByClosing) {
    struct Case {
        const char* Name;
        std::function<QAbstractButton*(TFrmInfoShow&)> Button;
        bool Review;
    };
    const std::vector<Case> cases = {
        {"close button", [](TFrmInfoShow& d) { return d.CloseButton; }, true},
        {"review the conditions", [](TFrmInfoShow& d) { return d.RbReturn; }, true},
        {"two or more ejectors", [](TFrmInfoShow& d) { return d.RbContinue; }, false},
    };
    // Review starts true. The close button and RbReturn leave it true; RbContinue sets it false.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFrmInfoShow dialog;
        EXPECT_EQ(dialog.size(), QSize(352, 181));
        EXPECT_EQ(dialog.objectName(), QStringLiteral("FrmInfoShow"));
        EXPECT_TRUE(dialog.LblInfo->wordWrap());
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("LblInfo")), dialog.LblInfo);
        EXPECT_EQ(dialog.RbReturn->SkinButtonStyle(), sbsBtn);
        EXPECT_TRUE(dialog.Review);
        // Queued with a zero delay, so the click runs inside exec's own event loop once the dialog
        // is up. exec returns when the button ends the dialog.
        QTimer::singleShot(0, &dialog, [&] {
            QAbstractButton* b = c.Button(dialog);
            QTest::mouseClick(b, Qt::LeftButton, {}, Centre(b));
        });
        dialog.exec();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Review, c.Review);
    }
}

TEST(FrmSplash, GaugeAdvancesToHundredAndNothingHappensOnceClosed) {
    // The splash shows itself and becomes Current on construction. The QPointer turns null when it
    // is deleted, which the checks below rely on.
    QPointer<TFrmSplash> splash = new TFrmSplash;
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(TFrmSplash::Current(), splash.data());
    EXPECT_EQ(splash->size(), QSize(496, 320));
    EXPECT_EQ(splash->gueLogin->geometry(), QRect(209, 253, 212, 21));
    EXPECT_FALSE(splash->gueLogin->isTextVisible());
    EXPECT_EQ(splash->gueLogin->value(), 0);
    // The same version as everywhere: the project's, which the executable carries too.
    EXPECT_EQ(splash->LblVersion->text(), QStringLiteral("Version: ") + ProgramVersion());
    // The executable's version must start with the program version's first two fields: "2.4.1"
    // gives "2.4".
    EXPECT_TRUE(FileVersionText(QCoreApplication::applicationFilePath(), 3)
                    .startsWith(ProgramVersion().section('.', 0, 1)));
    EXPECT_FALSE(splash->LblWebAddress->text().contains("example"));  // no made-up address
    EXPECT_TRUE(splash->LblVersion->alignment() & Qt::AlignRight);
    EXPECT_EQ(splash->LblVersion->pos(), QPoint(332, 80));

    // Start-up runs no event loop between the steps: each step paints the gauge at once.
    struct TPaints : QObject {
        // Counts paint events on the gauge. The bool adds 1 for each paint, and returning false
        // lets every event through.
        int Count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            Count += event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    splash->gueLogin->installEventFilter(&paints);
    // Five steps of 20 reach 100, and each must paint at once. A sixth step leaves the gauge at
    // 100.
    for (int i = 0; i < 5; ++i) {
        const int before = paints.Count;
        TFrmSplash::Advance(20);
        EXPECT_GT(paints.Count, before) << "step " << i + 1;
    }
    EXPECT_EQ(splash->gueLogin->value(), 100);
    TFrmSplash::Advance(20);
    EXPECT_EQ(splash->gueLogin->value(), 100);

    // Closing clears Current at once, but the object lives until its deferred deletion is
    // delivered. Advance must do nothing in both stages.
    splash->close();
    EXPECT_EQ(TFrmSplash::Current(), nullptr);
    TFrmSplash::Advance(20);  // closed, not yet destroyed: nothing
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
    TFrmSplash::Advance(20);  // gone: nothing

    // A new splash becomes Current and starts from 0, so one step gives 20. Deleting it directly
    // also clears Current, and a later Advance is again a no-op.
    QPointer<TFrmSplash> next = new TFrmSplash;
    TFrmSplash::Advance(20);
    EXPECT_EQ(next->gueLogin->value(), 20);
    delete next.data();
    EXPECT_EQ(TFrmSplash::Current(), nullptr);
    TFrmSplash::Advance(20);
}

}  // namespace

// gtest strips its own flags from argv before QApplication sees them.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The platform is picked when QApplication is built, so offscreen must be set before then. A
    // platform already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
