// zelt-gallery: draws the skinned controls in each of their states and the skinned windows to
// PNG files, so that the look can be checked without starting the program.
//
//   zelt-gallery OUTPUT_FOLDER [--scale FACTOR] [--hold SECONDS]
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise; --scale draws for a
// high-density screen (for example 2). --hold then leaves a dialog, the information dialog and
// the splash on the screen for that long, to see them as the window system shows them.

#include "shell/UFrmShell.h"
#include "shell/UFrmSplash.h"
#include "shell/USkinControls.h"
#include "wizard/UFrmInfoShow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegion>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace zelt;

namespace {

// Folder that every picture is written into; main sets it after the folder exists and before any
// Draw function runs. gWritten counts only successful saves, for the summary line.
QString gOutput;
int gWritten = 0;

// QImage picks PNG from the suffix. A failure is reported and not counted; callers ignore the
// result, so one bad file does not stop the rest.
bool Save(const QImage& image, const QString& name) {
    const QString path = gOutput + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!image.save(path)) {
        std::fprintf(stderr, "zelt-gallery: cannot write %s\n", qPrintable(path));
        return false;
    }
    ++gWritten;
    return true;
}

// A top-level window as the screen shows it: outside its mask the picture is transparent.
QImage GrabWindow(QWidget* window) {
    // Converting to ARGB32 gives an alpha channel and lets each scan line be read as QRgb.
    QImage image = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRegion mask = window->mask();
    // A window without a mask is fully opaque and is returned as grabbed.
    if (mask.isEmpty()) return image;
    // The mask is in logical pixels and the grab is in device pixels. Scaling the painter by the
    // ratio makes each mask rectangle cover the matching pixels; at --scale 2 a 10x10 rectangle
    // covers 20x20.
    const qreal dpr = image.devicePixelRatio();
    QImage alpha(image.size(), QImage::Format_ARGB32);
    // Everything not painted below stays at alpha 0 and marks a pixel outside the mask.
    alpha.fill(Qt::transparent);
    {
        QPainter p(&alpha);
        p.scale(dpr, dpr);
        for (const QRect& r : mask) p.fillRect(r, Qt::black);
    }
    // Each pixel outside the mask becomes 0, which is fully transparent black.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* keep = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(keep[x]) == 0) line[x] = 0;
    }
    return image;
}

// The event carries both local and global positions. sendEvent delivers it at once, so the
// widget's state is already changed when the next grab runs.
void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The states shown in the gallery; the vectors below give the column order.
enum class TState { Up, Hover, Pressed, PressedOutside, DownIn, Disabled };

// Each name serves both as a column caption and as part of the file names.
const char* StateName(TState s) {
    switch (s) {
        case TState::Up:
            return "up";
        case TState::Hover:
            return "hover";
        case TState::Pressed:
            return "pressed";
        case TState::PressedOutside:
            return "pressed-outside";
        case TState::DownIn:
            return "downin";
        case TState::Disabled:
            return "disabled";
    }
    return "";
}

// Puts a button into a state by the mouse events a user would cause.
void SetState(TSkinButton* b, TState s) {
    // Every mouse event is aimed at the button's centre.
    const QPoint inside(b->width() / 2, b->height() / 2);
    switch (s) {
        case TState::Up:
            break;
        case TState::Hover:
            SendMouse(b, QEvent::MouseMove, inside, Qt::NoButton, Qt::NoButton);
            break;
        case TState::Pressed:
            // A move comes first, so the button is hovered when the press arrives, as with a real
            // pointer.
            SendMouse(b, QEvent::MouseMove, inside, Qt::NoButton, Qt::NoButton);
            SendMouse(b, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
            break;
        case TState::PressedOutside:
            // Pressed inside, then dragged 20 px past the right edge with the left button still
            // held. For a 96-wide button the move goes to x 116.
            SendMouse(b, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
            SendMouse(b, QEvent::MouseMove, QPoint(b->width() + 20, inside.y()), Qt::NoButton,
                      Qt::LeftButton);
            break;
        case TState::DownIn:
            // DownIn and Disabled are set through the API, not by mouse events.
            b->SetDownIn(true);
            break;
        case TState::Disabled:
            b->setEnabled(false);
            break;
    }
}

// A small icon in the old manner: a bitmap whose magenta is transparent.
QPixmap SampleIcon(const QColor& colour) {
    // The image is RGB32 without alpha; the magenta fill stays in the pixels as the background.
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    // Without antialiasing the edges hold only exact colours, with no blends between magenta and
    // the drawing.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(3, 2, 11, 15);
    p.setBrush(Qt::white);
    p.drawRect(5, 5, 7, 1);
    p.drawRect(5, 8, 7, 1);
    p.drawRect(5, 11, 5, 1);
    p.setBrush(colour.darker(140));
    p.drawEllipse(QRect(11, 11, 8, 8));
    return QPixmap::fromImage(image);
}

// Labels are 16 px high, so callers subtract 8 from a row's middle to centre them on it. The font
// is 85% of the default size.
QLabel* Caption(QWidget* parent, const QString& text, int x, int y, int w,
                const QColor& colour = QColor(0x44, 0x55, 0x66)) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 16);
    l->setAlignment(Qt::AlignCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    l->setFont(f);
    return l;
}

// Every style in every state, on the backgrounds the buttons are made for.
void DrawButtons() {
    const std::vector<TSkinButtonStyle> bar = {sbsMin, sbsMax, sbsNormal, sbsClose, sbsHelp};
    // Caption-bar buttons are shown in four states and push buttons in six.
    const std::vector<TState> barStates = {TState::Up, TState::Hover, TState::Pressed,
                                           TState::PressedOutside};
    const std::vector<TState> btnStates = {TState::Up,      TState::Hover,
                                           TState::Pressed, TState::PressedOutside,
                                           TState::DownIn,  TState::Disabled};
    // Every state gets a 120 px column after a 130 px column for row names. For the six
    // push-button states the sheet is 130 + 6*120 = 850 px wide.
    const int cell = 120;
    QWidget sheet;
    sheet.setObjectName(QStringLiteral("Gallery"));
    sheet.setAutoFillBackground(true);
    QPalette pal = sheet.palette();
    pal.setColor(QPalette::Window, QColor(0xf4, 0xf6, 0xf8));
    sheet.setPalette(pal);
    const int width = 130 + cell * int(btnStates.size());

    // States are applied only after the sheet is complete and shown, so each button is kept here
    // with its file name and state.
    struct TShot {
        TSkinButton* Button;
        QString Name;
        TState State;
    };
    std::vector<TShot> shots;

    int y = 10;
    for (int i = 0; i < int(btnStates.size()); ++i)
        Caption(&sheet, QLatin1String(StateName(btnStates[i])), 130 + i * cell, y, cell);
    y += 22;
    // Caption-bar buttons on a strip of the caption bar.
    for (TSkinButtonStyle style : bar) {
        // Each style sits on a strip of the caption-bar skin as high as TFrmShell::kCaptionHeight.
        // The strip's title is the enum key name from QMetaEnum, which then also names the files,
        // for example "skinbutton-sbsClose-hover".
        auto* strip = new TSkinImage(QStringLiteral("shellTopC"), &sheet);
        strip->setGeometry(0, y, width, TFrmShell::kCaptionHeight);
        strip->SetTitle(
            QString::fromLatin1(QMetaEnum::fromType<TSkinButtonStyle>().valueToKey(style)));
        strip->SetTitleMargins(14, 4);
        for (int i = 0; i < int(barStates.size()); ++i) {
            auto* b = new TSkinButton(strip);
            b->SetSkinButtonStyle(style);
            // The button keeps the size its style gives it and is centred in its column by that
            // width, 9 px below the strip's top.
            b->move(130 + i * cell + (cell - b->width()) / 2, 9);
            shots.push_back({b,
                             QStringLiteral("skinbutton-%1-%2")
                                 .arg(strip->Title(), QLatin1String(StateName(barStates[i]))),
                             barStates[i]});
        }
        y += TFrmShell::kCaptionHeight + 4;
    }
    y += 10;
    // Push buttons in three sizes, plain, with an icon, and left-aligned.
    struct TRow {
        const char* Name;
        QSize Size;
        bool Icon;
        TAlignment Align;
        const char* Text;
    };
    const std::vector<TRow> rows = {
        {"sbsBtn", QSize(96, 28), false, taCenter, "OK"},
        {"sbsBtn-small", QSize(80, 22), false, taCenter, "Cancel"},
        {"sbsBtn-large", QSize(112, 40), false, taCenter, "Calculate"},
        {"sbsBtn-icon", QSize(112, 40), true, taCenter, "History"},
        {"sbsBtn-left", QSize(112, 28), false, taLeftJustify, "Settings"},
    };
    for (const TRow& row : rows) {
        Caption(&sheet, QLatin1String(row.Name), 0, y + row.Size.height() / 2 - 8, 120);
        for (int i = 0; i < int(btnStates.size()); ++i) {
            auto* b = new TSkinButton(&sheet);
            b->SetSkinButtonStyle(sbsBtn);
            b->resize(row.Size);
            // Centred in its column: a 96 px button in column 0 lands at x 130 + 12 = 142.
            b->move(130 + i * cell + (cell - row.Size.width()) / 2, y);
            b->setText(QLatin1String(row.Text));
            b->SetAlignment(row.Align);
            if (row.Icon) {
                b->SetPicture(SampleIcon(QColor(0x3a, 0x80, 0xbd)));
                b->SetHavePicture(true);
            }
            shots.push_back(
                {b,
                 QStringLiteral("skinbutton-%1-%2")
                     .arg(QLatin1String(row.Name), QLatin1String(StateName(btnStates[i]))),
                 btnStates[i]});
        }
        y += row.Size.height() + 12;
    }
    // Unit buttons beside their fields.
    Caption(&sheet, QStringLiteral("TSpeedButtonEx"), 0, y + 4, 120);
    // One editable field and unit button per column; the field values run 10 to 60.
    const char* units[] = {"kPa", "MPa", "mm", "L/min", "kg", "s"};
    for (int i = 0; i < 6; ++i) {
        auto* box = new QComboBox(&sheet);
        box->setEditable(true);
        box->addItem(QString::number(10 * (i + 1)));
        box->setGeometry(130 + i * cell, y, 60, 24);
        auto* unit = new TSpeedButtonEx(&sheet);
        unit->setText(QLatin1String(units[i]));
        // The unit button starts 2 px right of the 60 px field and ends 106 px into the 120 px
        // column.
        unit->setGeometry(130 + i * cell + 62, y, 44, 24);
        // The last unit button is disabled to show that look.
        if (i == 5) unit->setEnabled(false);
    }
    y += 36;

    // The height is the y reached after the last row.
    sheet.resize(width, y);
    sheet.show();
    // States are set only after show(), on the finished sheet, and before the grabs that record
    // them.
    for (const TShot& s : shots) SetState(s.Button, s.State);
    // One picture of the whole sheet holds every button in its state.
    const QImage all = sheet.grab().toImage();
    Save(all, QStringLiteral("skinbuttons"));
    // Each state on its own, with a little of its background around it.
    for (const TShot& s : shots) {
        // Geometry is relative to the parent, so each crop, 6 px larger on every side, is grabbed
        // from the parent (strip or sheet).
        const QRect r = s.Button->geometry().adjusted(-6, -6, 6, 6);
        QWidget* parent = s.Button->parentWidget();
        Save(parent->grab(r).toImage(), s.Name);
    }
}

// The shell with the kinds of controls the derived windows put on it.
void DrawShell() {
    TFrmShell shell;
    shell.SetCaptionTitle(QStringLiteral("Leakage of the workpiece"));
    // panClient is the area the controls go into, below the shell's own frame.
    QWidget* c = shell.panClient;
    auto* intro =
        new QLabel(QStringLiteral("Choose the workpiece material; its leakage is taken into the "
                                  "calculation of the response time."),
                   c);
    intro->setWordWrap(true);
    intro->setGeometry(16, 12, 520, 36);
    auto* group = new QGroupBox(QStringLiteral("Workpiece"), c);
    group->setGeometry(16, 56, 520, 150);
    auto* l1 = new QLabel(QStringLiteral("Material"), group);
    l1->setGeometry(16, 30, 120, 24);
    auto* material = new QComboBox(group);
    material->addItems({QStringLiteral("Cardboard"), QStringLiteral("Sheet steel"),
                        QStringLiteral("Wood, unsealed")});
    material->setGeometry(150, 30, 200, 26);
    auto* l2 = new QLabel(QStringLiteral("Leakage"), group);
    l2->setGeometry(16, 66, 120, 24);
    auto* leak = new QComboBox(group);
    leak->setEditable(true);
    leak->addItem(QStringLiteral("12.5"));
    leak->setGeometry(150, 66, 140, 26);
    auto* unit = new TSpeedButtonEx(group);
    unit->setText(QStringLiteral("L/min"));
    unit->setGeometry(294, 66, 56, 26);
    auto* r1 = new QRadioButton(QStringLiteral("Measured"), group);
    r1->setGeometry(16, 106, 120, 24);
    r1->setChecked(true);
    auto* r2 = new QRadioButton(QStringLiteral("From the table"), group);
    r2->setGeometry(150, 106, 160, 24);
    auto* check = new QCheckBox(QStringLiteral("Remember this choice"), c);
    check->setGeometry(16, 220, 240, 24);
    auto* note = new QLineEdit(c);
    note->setPlaceholderText(QStringLiteral("Note"));
    note->setGeometry(16, 256, 520, 26);
    auto* ok = new TSkinButton(c);
    ok->SetSkinButtonStyle(sbsBtn);
    ok->setText(QStringLiteral("OK"));
    ok->setGeometry(320, 338, 100, 30);
    auto* cancel = new TSkinButton(c);
    cancel->SetSkinButtonStyle(sbsBtn);
    cancel->setText(QStringLiteral("Cancel"));
    cancel->setGeometry(436, 338, 100, 30);
    shell.show();
    Save(GrabWindow(&shell), QStringLiteral("window-shell"));
    // The two hover moves go to different widgets, so the next picture shows both the close button
    // and OK hovered.
    SendMouse(shell.CloseButton, QEvent::MouseMove, QPoint(8, 8), Qt::NoButton, Qt::NoButton);
    SendMouse(ok, QEvent::MouseMove, QPoint(50, 15), Qt::NoButton, Qt::NoButton);
    Save(GrabWindow(&shell), QStringLiteral("window-shell-hover"));
    // A third picture shows the same shell at a smaller size.
    shell.resize(420, 260);
    Save(GrabWindow(&shell), QStringLiteral("window-shell-small"));
}

void DrawSplash() {
    auto* splash = new TFrmSplash;
    TFrmSplash::Advance(60);
    Save(GrabWindow(splash), QStringLiteral("window-splash"));
    splash->close();
}

void DrawInfoShow() {
    {
        TFrmInfoShow info;
        info.show();
        Save(GrabWindow(&info), QStringLiteral("window-infoshow"));
    }
    {
        TFrmInfoShow info;
        info.LblInfo->setText(QStringLiteral(
            "One ejector cannot reach the response time. Use two or more, or review the "
            "conditions."));
        info.RbReturn->setText(QStringLiteral("Review conditions"));
        info.RbContinue->setText(QStringLiteral("Use two or more"));
        info.show();
        // The second dialog gets other texts and a hovered Continue option.
        SendMouse(info.RbContinue, QEvent::MouseMove, QPoint(40, 10), Qt::NoButton, Qt::NoButton);
        Save(GrabWindow(&info), QStringLiteral("window-infoshow-en"));
    }
}

// Real windows on the screen, for the seconds given.
int Hold(QApplication& app, int seconds) {
    TFrmShell shell;
    shell.SetCaptionTitle(QStringLiteral("A skinned dialog"));
    // The shell sits at the left and the two other windows at x 620, one above the other, so none
    // overlap.
    shell.move(20, 20);
    auto* ok = new TSkinButton(shell.panClient);
    ok->SetSkinButtonStyle(sbsBtn);
    ok->setText(QStringLiteral("OK"));
    ok->setGeometry(420, 350, 100, 30);
    shell.show();
    TFrmInfoShow info;
    info.move(620, 20);
    info.show();
    auto* splash = new TFrmSplash;
    splash->move(620, 240);
    TFrmSplash::Advance(40);
    // The timer ends the event loop after the given time (5 s gives 5000 ms), and exec's result
    // becomes the exit code.
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QString output;
    QByteArray scale;
    int hold = 0;
    // An option is taken only with a value after it. The first argument not starting with '-' is
    // the folder, and later ones are ignored. atoi turns a non-number into 0, which means no hold.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc)
            scale = argv[++i];
        else if (std::strcmp(argv[i], "--hold") == 0 && i + 1 < argc)
            hold = std::atoi(argv[++i]);
        else if (argv[i][0] != '-' && output.isEmpty())
            output = QString::fromLocal8Bit(argv[i]);
    }
    if (output.isEmpty()) {
        std::fprintf(stderr,
                     "usage: zelt-gallery OUTPUT_FOLDER [--scale FACTOR] [--hold SECONDS]\n");
        return 2;
    }
    // Both variables must be set before QApplication is constructed, since the platform and scale
    // are read then. offscreen is used only when QT_QPA_PLATFORM is unset or empty.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!scale.isEmpty()) qputenv("QT_SCALE_FACTOR", scale);
    QApplication app(argc, argv);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(output)) {
        std::fprintf(stderr, "zelt-gallery: cannot create %s\n", qPrintable(output));
        return 1;
    }
    gOutput = output;
    DrawButtons();
    DrawShell();
    DrawSplash();
    DrawInfoShow();
    std::printf("zelt-gallery: %d pictures in %s\n", gWritten,
                qPrintable(QDir(output).absolutePath()));
    std::fflush(stdout);
    // Failed saves do not change the exit code; only Hold's event loop can give another.
    return hold > 0 ? Hold(app, hold) : 0;
}
