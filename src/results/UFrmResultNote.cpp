/*
 * Builds the result-notes window from its designer form and fills it each time before it is shown.
 * The constructor runs FormCreate once, which sets the built-in picture and wires the close
 * button. FormShow must run before every showing, because the text, the language's picture and the
 * window's size are all worked out there and not at creation. It reads nine text items from the
 * current language file, bolds the bracketed headings, then widens the text box only as far as the
 * screen needs to fit the text.
 */
#include "results/UFrmResultNote.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "lang/UXMLLan.h"
#include "shell/UApplyTexts.h"
#include "shell/UImage.h"
#include "shell/ULoadPicture.h"
#include "ui_UFrmResultNote.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace zelt {

namespace {

// The picture the window is built with; a language's own picture replaces it.
const char* const kBuiltInPicture = ":/results/ResultNotePic.jpg";

}  // namespace

TFrmResultNote::TFrmResultNote(QWidget* parent)
    : TFrmShell(parent), ui(std::make_unique<Ui::TFrmResultNote>()) {
    FormCreate();
}

TFrmResultNote::~TFrmResultNote() = default;

QString TFrmResultNote::PicturePath(const QString& language) {
    return QStringLiteral("Img/ResultNotePic_") + language + QStringLiteral(".jpg");
}

void TFrmResultNote::FormCreate() {
    setObjectName(QStringLiteral("FrmResultNote"));
    ui->setupUi(panClient);
    EdtCaclResultNote = ui->EdtCaclResultNote;
    Image1 = ui->Image1;
    BtnClose = ui->BtnClose;
    SetCaptionTitle(QStringLiteral("結果説明"));
    // The viewport fills no background of its own, so the panel behind the text shows through.
    EdtCaclResultNote->viewport()->setAutoFillBackground(false);
    Image1->setPixmap(ReadPicture(QLatin1String(kBuiltInPicture)));
    connect(BtnClose, &QAbstractButton::clicked, this, &TFrmResultNote::BtnCloseClick);
    ApplyDialogTexts();
}

void TFrmResultNote::FormShow() {
    EdtCaclResultNote->clear();
    const TXMLLan* lan = CurrentLan();
    // A missing language gives empty lines rather than an error. Items are looked up under the
    // window's object name, so the name set in FormCreate has to match the language file.
    auto text = [&](int i) {
        return lan ? lan->GetItemText(objectName(),
                                      QStringLiteral("EdtCaclResultNote%1.Caption").arg(i))
                   : QString();
    };
    QStringList lines;
    // Items 1 to 8 follow one another, then an empty line sets item 9 apart as a closing
    // paragraph.
    for (int i = 1; i <= 8; ++i) lines << text(i);
    lines << QString() << text(9);
    EdtCaclResultNote->setPlainText(lines.join(QLatin1Char('\n')));
    // The headings ("[...]") stand out from the explanations under them.
    for (QTextBlock b = EdtCaclResultNote->document()->begin(); b.isValid(); b = b.next()) {
        QTextCursor cursor(b);
        QTextBlockFormat block = cursor.blockFormat();
        // Every block gets a 2-pixel bottom margin. A heading also gets 6 pixels above it, except
        // when it is the first block, so the text starts flush at the top.
        block.setBottomMargin(2);
        if (b.text().startsWith(QLatin1Char('['))) {
            block.setTopMargin(b.blockNumber() == 0 ? 0 : 6);
            // Selecting the whole block lets the bold cover the entire heading line, not just the
            // cursor position.
            cursor.select(QTextCursor::BlockUnderCursor);
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            cursor.mergeCharFormat(bold);
        }
        cursor.setBlockFormat(block);
    }

    // The picture of the language in force; a missing one leaves the built-in picture.
    if (const TBaseClass* base = Ctx().BaseClass.get())
        LoadPictureFile(Image1, PicturePath(base->Language), false);

    // The text box is as tall as its text, at the picture's width or, where a language's text
    // would not fit on the screen so, as much wider as it needs.
    const QScreen* screen =
        parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // Without any screen, a 1024×768 area stands in for the room available.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QLayout* layout = panClient->layout();
    const QMargins margins = layout->contentsMargins();
    const int picture = Image1->minimumWidth();
    // Everything in the window's height except the text box: caption, bottom bar, layout margins,
    // two spacings, the picture and the button.
    const int otherHeight = kCaptionHeight + kBottomHeight + margins.top() + margins.bottom() +
                            2 * layout->spacing() + Image1->minimumHeight() +
                            BtnClose->sizeHint().height();
    QTextDocument* doc = EdtCaclResultNote->document();
    int textWidth = picture;
    // This changes the document's layout width as a side effect. The last call, in setFixedSize,
    // leaves the document laid out at the final width.
    auto textHeight = [doc](int width) {
        doc->setTextWidth(width);
        return int(std::ceil(doc->size().height())) + 2;
    };
    const int widest =
        std::max(picture, room.width() - 2 * kSideWidth - margins.left() - margins.right() - 40);
    // For example, with a 400-pixel picture and text too tall at that width, the box widens to
    // 440, then 480, and so on. It stops once the text fits the room left over, or when it reaches
    // the widest allowed.
    while (textWidth < widest && textHeight(textWidth) > room.height() - otherHeight)
        textWidth = std::min(widest, textWidth + 40);
    EdtCaclResultNote->setFixedSize(
        textWidth, std::min(textHeight(textWidth), std::max(120, room.height() - otherHeight)));
    // Activating the layout first makes its size hint reflect the text box's new fixed size.
    layout->activate();
    SetClientSize(textWidth + margins.left() + margins.right(), layout->sizeHint().height());
    CentreOnScreen();
    BtnClose->setFocus();
}

void TFrmResultNote::BtnCloseClick() {
    close();
}

}  // namespace zelt
