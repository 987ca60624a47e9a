#pragma once
// The program's own controls: the skinned push button painted from state pictures, the unit
// button beside numeric fields, and the picture pane of the skinned window frames.

#include <QAbstractButton>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

#include "units/UFieldValue.h"

class QComboBox;
class QKeyEvent;
class QMouseEvent;
class QTextEdit;

namespace zelt {

// The pictures of the program's look, compiled into the program from SVG sources and drawn at
// the screen's pixel density. A name is the picture's base name ("fbClose", "btnUp", "splash").
namespace skin {

// The picture's own size in logical pixels; empty for an unknown name.
QSize PictureSize(const QString& name);
// The picture drawn at the given logical size and device pixel ratio (stretched to that size
// when it differs from the picture's own). A null pixmap for an unknown name.
QPixmap Picture(const QString& name, QSize size, qreal devicePixelRatio);
// The picture at its own size.
QPixmap Picture(const QString& name, qreal devicePixelRatio);
// The picture stretched to the size with its outer edge pixels (in logical pixels) kept as
// drawn: corners unscaled, edges stretched along their length, the middle stretched both ways.
QPixmap EdgeStretched(const QString& name, QSize size, int edge, qreal devicePixelRatio);

// The message icons (information, warning, error, question) drawn from their SVG sources at
// 1, 1.5, 2 and 3 times their size, so message boxes show them sharp at any screen scale.
QIcon MessageIcon(QStyle::StandardPixmap kind);

}  // namespace skin

// The program's widget style: the platform's, with the message icons drawn from the skin's
// vector pictures; and the program's icon on its windows. Installed at start-up.
void UseProgramStyle();

// A picture pane of a skinned frame ("imaTopC" and its kind): draws a skin picture stretched to
// the pane, optionally with a one-line title, and reports mouse presses to its window.
class TSkinImage : public QWidget {
    Q_OBJECT

public:
    explicit TSkinImage(const QString& pictureName, QWidget* parent = nullptr);

    QString PictureName() const { return FPictureName; }
    void SetPictureName(const QString& name);
    // A title drawn on the picture, white on the caption bar, left-aligned and elided.
    QString Title() const { return FTitle; }
    void SetTitle(const QString& title);
    // The title's vertical centre, in pixels from the pane's top.
    void SetTitleCentre(int y);
    // Free space left of the title and right of it (where caption buttons lie over the pane).
    void SetTitleMargins(int left, int right);

    QSize sizeHint() const override;

signals:
    void MouseDown(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString FPictureName;
    QString FTitle;
    int FTitleCentre = -1;
    int FTitleLeft = 4;
    int FTitleRight = 4;
};

// The skinned push button. Its look comes from three state pictures chosen by the style; the
// caption-bar styles take the size of their pictures, sbsBtn buttons keep the size given to
// them. Caption = text(); OnClick = clicked(); OnMouseMove = MouseMove().
//
// Push buttons (sbsBtn) are keyboard controls too: a Tab stop that Space and Enter press, with
// a focus frame while the keyboard moves the focus, and a mnemonic ("&New": Alt+N) underlined.
// Caption-bar buttons take the focus only when clicked.
class TSkinButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(TSkinButtonStyle SkinButtonStyle READ SkinButtonStyle WRITE SetSkinButtonStyle)
    Q_PROPERTY(bool DownIn READ DownIn WRITE SetDownIn)
    Q_PROPERTY(bool HavePicture READ HavePicture WRITE SetHavePicture)
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(QPixmap Picture READ Picture WRITE SetPicture)

public:
    enum TSkinButtonStyle { sbsMin, sbsMax, sbsNormal, sbsClose, sbsHelp, sbsBtn };
    Q_ENUM(TSkinButtonStyle)
    // Caption placement: left puts the caption 25 pixels from the left edge, any other value
    // centres it.
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)

    explicit TSkinButton(QWidget* parent = nullptr);
    ~TSkinButton() override;

    TSkinButtonStyle SkinButtonStyle() const { return FSkinButtonStyle; }
    void SetSkinButtonStyle(TSkinButtonStyle value);
    // Drawn pressed whatever the mouse does: the latched look of mode buttons (sbsBtn only).
    bool DownIn() const { return FDownIn; }
    void SetDownIn(bool value);
    // The icon drawn left of the caption; magenta (255, 0, 255) is its transparent colour.
    QPixmap Picture() const { return FPicture; }
    void SetPicture(const QPixmap& value);
    bool HavePicture() const { return FHavePicture; }
    void SetHavePicture(bool value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

    // The names of the up, hover and down pictures of a style.
    static QString UpPictureName(TSkinButtonStyle style);
    static QString HoverPictureName(TSkinButtonStyle style);
    static QString DownPictureName(TSkinButtonStyle style);

    // The mouse state as the button sees it.
    bool IsPressed() const { return FPressed; }
    bool IsHover() const { return FHover; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The mouse moved over the button (after the hover look was updated).
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Paint();
    void PaintCaption(QPainter& painter);
    void Click();

    TSkinButtonStyle FSkinButtonStyle = sbsMin;  // creation sets sbsClose
    QString FUpName, FHoverName, FDownName;
    QPixmap FPicture;
    QPixmap FKeyedPicture;  // FPicture with its magenta made transparent
    bool FHavePicture = false;
    bool FDownIn = false;
    bool FPressed = false;
    bool FHover = false;
    TAlignment FAlignment = taCenter;
};

// The style names without the class, as the window designs write them (sbsBtn, taCenter).
using TSkinButtonStyle = TSkinButton::TSkinButtonStyle;
using enum TSkinButton::TSkinButtonStyle;
using TAlignment = TSkinButton::TAlignment;
using enum TSkinButton::TAlignment;

// The unit button beside a numeric field: its caption is the unit shown. The field's value
// (unit, text, CurNum) lives in a TFieldValue the button points to: its own one, or one that
// the window's model holds, so that the same value serves a run without windows.
class TSpeedButtonEx : public QToolButton {
    Q_OBJECT

public:
    explicit TSpeedButtonEx(QWidget* parent = nullptr);

    // The value shown and edited; never null.
    TFieldValue* Value() const { return FValue; }
    // Shows another value object (nullptr: the button's own again).
    void SetValue(TFieldValue* value) { FValue = value ? value : &FOwnValue; }

    // Set when the unit manager binds a field to the button.
    QComboBox* ValueBox = nullptr;
    QTextEdit* OutBox = nullptr;

private:
    TFieldValue FOwnValue;
    TFieldValue* FValue = &FOwnValue;
};

// Gives every skinned button under `root` the push-button style sbsBtn (designs create them
// with the default style).
void UseSkinnedButtons(QWidget* root);

// A caption without its mnemonic marks, as it is shown: "&New" gives "New", "A&&B" "A&B".
QString CaptionWithoutMnemonic(const QString& caption);

// Gives each button whose caption has no mnemonic yet one of its letters, first letters of
// words first, each letter once among the buttons (and the letters already taken by the others).
// Only letters a keyboard types as one key count: Latin, Greek and Cyrillic ones. Captions in
// other scripts (Japanese, Chinese, Korean) stay as they are.
void AssignMnemonics(const QList<QAbstractButton*>& buttons);

// A push button of style sbsBtn with its design name, caption and size.
TSkinButton* NewSkinButton(QWidget* parent, const QString& name, const QString& caption,
                           QSize size);

}  // namespace zelt
