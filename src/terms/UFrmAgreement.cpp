/*
 * Builds the agreement window and the helpers both terms windows share. The constructor lays out a
 * title, a scrolling picture view and four buttons, then FormCreate runs the language hand-over,
 * reads the default language and its governing text from the system ini, loads the terms picture
 * and applies that language section's captions and font. The hidden labels are never shown: they
 * only carry translated texts that ApplyAgreementTexts fills and the agree and Escape dialogs
 * read. After close(), Agreed() tells the caller the outcome: skbAgreeClick sets it true and
 * skbUnAgreeClick sets it false.
 */
#include "terms/UFrmAgreement.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UHelpTopics.h"
#include "app/UIniFile.h"
#include "app/UUserFiles.h"
#include "lang/UXMLLan.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"
#include "terms/UFrmAgreementJapanese.h"
#include "terms/UFrmPrintAgree.h"
#include "terms/UTermsSplit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zelt {

namespace {

// The system ini section that holds the per-language enable keys and the DisplayAgree flag.
const QString kSystem = QStringLiteral("System");

// The enable key of a language as the agreement reads it.
QString AgreementEnableKey(const QString& language) {
    // Any other language uses its own name as its key; for example, "German" is read under the key
    // "German".
    if (language == QLatin1String("French")) return QStringLiteral("Parleyvoo");
    if (language == QLatin1String("Russian")) return QStringLiteral("Russia");
    return language;
}

// All four buttons share the 112 by 30 size; the English caption stays only when the language
// section has no key named after the button.
TSkinButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    return NewSkinButton(parent, QLatin1String(name), QLatin1String(caption), {112, 30});
}

// Not added to any layout: the label is a text holder that findChildren reaches by its object
// name.
QLabel* MakeHiddenLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->hide();
    return l;
}

}  // namespace

// ApplyAgreementTexts later changes only the font family of each widget, so this title keeps its
// bold weight and 15 px size in every language.
QLabel* NewTermsTitle(QWidget* parent, const QString& name, const QString& text) {
    auto* title = new QLabel(text, parent);
    title->setObjectName(name);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setBold(true);
    font.setPixelSize(15);
    title->setFont(font);
    return title;
}

// The label is created without a parent and setWidget reparents it into the view; with widget
// resizing off it keeps the size ShowTermsPicture gives it, so a tall picture scrolls instead of
// being squeezed, and it cannot scroll sideways.
QScrollArea* NewTermsView(QWidget* parent, QLabel** picture) {
    auto* view = new QScrollArea(parent);
    view->setObjectName(QStringLiteral("scbAgree"));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    view->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    auto* image = new QLabel;
    image->setObjectName(QStringLiteral("imgAgree"));
    image->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    image->setStyleSheet(QStringLiteral("background: white;"));
    view->setWidget(image);
    view->setWidgetResizable(false);
    *picture = image;
    return view;
}

// The .bmp decides whether anything is shown, sets the label's size and is returned for printing.
// The png is used only at exactly twice its size: an 800x2400 bmp accepts only a 1600x4800 png,
// shown at ratio 2 in the same 800x2400 space. Any other png falls back to the bmp. A missing bmp
// leaves the label cleared and returns a null image.
QImage ShowTermsPicture(QLabel* image, const QString& language) {
    const QString base = QStringLiteral("Language/") + language;
    const QImage picture(ProgramFile(base + QStringLiteral(".bmp")));
    image->clear();
    if (picture.isNull()) return picture;
    QPixmap shown;
    const qreal ratio = image->devicePixelRatioF();
    if (ratio > 1.0) {
        shown = QPixmap(ProgramFile(base + QStringLiteral("@2x.png")));
        if (shown.size() == picture.size() * 2)
            shown.setDevicePixelRatio(2.0);
        else
            shown = QPixmap();
    }
    if (shown.isNull()) shown = QPixmap::fromImage(picture);
    image->setPixmap(shown);
    image->resize(picture.size());
    return picture;
}

// The lambda uses ini by reference, and ini outlives the call. A language counts as enabled when
// its key is missing (default 1) or holds 1; any other value disables it.
void RunAgreementHandOver() {
    const TMemIniFile ini = OpenSystemIni();
    const QString current = ReadDefaultLanguage(ini);
    RunLanguageHandOver(
        SystemIniPath(),
        [&ini](const QString& language) {
            return ini.ReadInteger(kSystem, AgreementEnableKey(language), 1) == 1;
        },
        current);
}

// Only QLabel and TSkinButton children, at any depth, are touched; each keeps its own size and
// weight and takes only the family. Its text comes from the key named after its object name, and
// the present text stays when that key is absent.
void ApplyAgreementTexts(QWidget* window, const QString& iniFile, const QString& language) {
    const TMemIniFile ini = OpenSettingsFile(iniFile);
    QFont font = window->font();
    const QString face = ini.ReadString(language, QStringLiteral("FontName"), QString());
    if (!face.isEmpty()) font.setFamily(face);
    window->setFont(font);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        auto* label = qobject_cast<QLabel*>(w);
        auto* button = qobject_cast<TSkinButton*>(w);
        if (!label && !button) continue;
        QFont f = w->font();
        f.setFamily(font.family());
        w->setFont(f);
        const QString present = label ? label->text() : button->text();
        const QString text = ini.ReadString(language, w->objectName(), present);
        if (label)
            label->setText(text);
        else
            button->setText(text);
    }
}

// FormCreate runs last because it needs the buttons and labels to exist: it hides skbJapen and
// walks the children for their texts.
TFrmAgreement::TFrmAgreement(QWidget* parent) : TFrmShell(parent) {
    setObjectName(QStringLiteral("FrmAgreement"));
    SetHelpTopic(QLatin1String(kHelpTerms));
    resize(528, 593);

    labTitle = NewTermsTitle(panClient, QStringLiteral("labTitle"), QStringLiteral("Terms of use"));
    Display = MakeHiddenLabel(panClient, "Display");
    UnDisplay = MakeHiddenLabel(panClient, "UnDisplay");
    Message1 = MakeHiddenLabel(panClient, "Message1");
    Message2 = MakeHiddenLabel(panClient, "Message2");
    Confirme = MakeHiddenLabel(panClient, "Confirme");

    scbAgree = NewTermsView(panClient, &imgAgree);

    skbAgree = MakeButton(panClient, "skbAgree", "agree");
    skbUnAgree = MakeButton(panClient, "skbUnAgree", "disagree");
    skbPrint = MakeButton(panClient, "skbPrint", "print");
    skbJapen = MakeButton(panClient, "skbJapen", "japanese");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(skbPrint);
    buttons->addWidget(skbJapen);
    buttons->addStretch();
    buttons->addWidget(skbAgree);
    buttons->addWidget(skbUnAgree);
    auto* layout = new QVBoxLayout(panClient);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(6);
    layout->addWidget(labTitle);
    layout->addWidget(scbAgree, 1);
    layout->addLayout(buttons);

    connect(skbAgree, &QAbstractButton::clicked, this, &TFrmAgreement::skbAgreeClick);
    connect(skbUnAgree, &QAbstractButton::clicked, this, &TFrmAgreement::skbUnAgreeClick);
    connect(skbPrint, &QAbstractButton::clicked, this, &TFrmAgreement::PrintClick);
    connect(skbJapen, &QAbstractButton::clicked, this, &TFrmAgreement::skbJapenClick);
    FormCreate();
}

// The hand-over runs before the system ini is opened here, so the default language is read from
// the file as the hand-over left it.
void TFrmAgreement::FormCreate() {
    RunAgreementHandOver();
    FProgramPath = Ctx().AppPath;
    const TMemIniFile ini = OpenSystemIni();
    FLanguage = ReadDefaultLanguage(ini);
    // The button opens the text the terms name as governing; a language that governs itself
    // has none to offer.
    FGoverning =
        ini.ReadString(FLanguage, QStringLiteral("GoverningText"), QStringLiteral("English"));
    // An unknown governing name falls back to English; the button is hidden when the governing
    // text is the language itself, e.g. English terms governed by English.
    if (!IsLanguageName(FGoverning)) FGoverning = QStringLiteral("English");
    skbJapen->setVisible(FGoverning != FLanguage);

    // A missing picture leaves the window without terms rather than without a window.
    FPicture = ShowTermsPicture(imgAgree, FLanguage);
    // Kept for skbJapenClick, which labels the governing window's close button only when that
    // window is opened.
    FCloseCaption = ini.ReadString(FLanguage, QStringLiteral("skbClose"), QString());
    ApplyAgreementTexts(this, SystemIniPath(), FLanguage);
    // Set after the texts are applied, so the window caption shows the translated title rather
    // than the English default.
    SetCaptionTitle(labTitle->text());
    SetCloseHint(QString());
}

// The dialog's two button captions come from Display and UnDisplay joined by ';'. Yes keeps
// DisplayAgree as it is; any other answer writes false. Either answer counts as agreeing.
void TFrmAgreement::skbAgreeClick() {
    const int answer = ShowWideButtonDialog(
        Message1->text() + QStringLiteral("\r\n") + Message2->text(), Confirme->text(),
        mtInformation, Display->text() + QLatin1Char(';') + UnDisplay->text(), mbYes | mbNo);
    if (answer != mrYes) {
        // A refused write is reported by the writer; the terms then show again next time.
        TMemIniFile ini = OpenSystemIni();
        ini.WriteBool(kSystem, QStringLiteral("DisplayAgree"), false);
        ini.UpdateFile();
    }
    FAgreed = true;
    close();
}

void TFrmAgreement::skbUnAgreeClick() {
    FAgreed = false;
    close();
}

// The split row is found again on each print and kept so SplitRow() returns the row last used.
void TFrmAgreement::PrintClick() {
    TFrmPrintAgree report;
    FSplitRow = FindSplitRow(FPicture);
    report.SetPicture(FPicture, FSplitRow);
    report.Preview();
}

// Only a bare Escape is caught; with any modifier the key goes to the base class. The event is
// accepted whether the answer is Yes or No, so No simply leaves the window open.
void TFrmAgreement::keyPressEvent(QKeyEvent* event) {
    // Escape would close the window as a refusal: ask first.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        // Unlike the window's captions, these texts come from the language file; MSGTERMSQUIT
        // falls back to a fixed English question when it is missing.
        const TXMLLan lan(TBaseClass::LanguageFile(FLanguage));
        auto text = [&lan](const char* key) { return lan.GetMessageText(QLatin1String(key)); };
        QString question = text("MSGTERMSQUIT");
        if (question.isEmpty()) question = QStringLiteral("Quit ZELT without agreeing?");
        const QString buttons = text("MSGYES") + QLatin1Char(';') + text("MSGNO");
        if (ShowWideButtonDialog(question, Confirme->text(), mtConfirmation, buttons,
                                 mbYes | mbNo) == mrYes)
            skbUnAgreeClick();
        return;
    }
    TFrmShell::keyPressEvent(event);
}

// The child window is modal with this window as its parent. ShowTermsOf replaces the Japanese
// picture its FormCreate loaded, and the captions are copied over because that window creates them
// empty.
void TFrmAgreement::skbJapenClick() {
    TFrmAgreementJapanese japanese(this);
    japanese.ShowTermsOf(FGoverning);
    japanese.labTitle1->setText(labTitle->text());
    japanese.SetCaptionTitle(labTitle->text());
    japanese.skbPrint1->setText(skbPrint->text());
    japanese.skbClose->setText(FCloseCaption);
    ExecModal(japanese);
}

}  // namespace zelt
