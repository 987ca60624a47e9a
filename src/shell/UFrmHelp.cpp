/*
 * Runs a single help viewer that is created on first use. ShowHelp resolves a topic to a page file
 * through HelpPageFile, which tries HELP/<language>/<topic> and then the English folder. It then
 * creates the viewer if needed, attaches it to the window in front and shows the page. The
 * viewer's QTextBrowser keeps the history behind the back and forward buttons, and its
 * historyChanged signal keeps their enabled state current. While a modal dialog owns the viewer,
 * an event filter on that dialog hands the viewer to another window when the dialog hides. The
 * global QPointer clears itself when the viewer is destroyed, so the next ShowHelp builds a new
 * one.
 */
#include "shell/UFrmHelp.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "lang/UXMLLan.h"
#include "shell/UApplyTexts.h"
#include "shell/USkinControls.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zelt {

namespace {

// Guarded pointer to the one viewer. It turns null when the viewer is deleted, which ShowHelp,
// HelpWindow and HelpLanguageChanged rely on.
QPointer<TFrmHelp> gHelp;

// The contents page name. It is looked up first beside the page shown and then through
// HelpPageFile.
const QString kContents = QStringLiteral("1.htm");

}  // namespace

TFrmHelp::TFrmHelp(QWidget* parent) : TFrmShell(parent) {
    setObjectName(QStringLiteral("FrmHelp"));
    setModal(false);
    SetCaptionTitle(QStringLiteral("Help"));

    btnBack = NewSkinButton(panClient, QStringLiteral("btnBack"), QStringLiteral("Back"), {96, 28});
    btnForward =
        NewSkinButton(panClient, QStringLiteral("btnForward"), QStringLiteral("Forward"), {96, 28});
    btnHome =
        NewSkinButton(panClient, QStringLiteral("btnHome"), QStringLiteral("Contents"), {96, 28});

    txtHelp = new QTextBrowser(panClient);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    // Links are followed inside the browser itself; external URLs are not passed to the desktop.
    txtHelp->setOpenLinks(true);
    txtHelp->setOpenExternalLinks(false);
    txtHelp->setFrameShape(QFrame::NoFrame);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnBack);
    buttons->addWidget(btnForward);
    buttons->addWidget(btnHome);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(panClient);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(buttons);
    layout->addWidget(txtHelp, 1);

    connect(btnBack, &QAbstractButton::clicked, txtHelp, &QTextBrowser::backward);
    connect(btnForward, &QAbstractButton::clicked, txtHelp, &QTextBrowser::forward);
    connect(btnHome, &QAbstractButton::clicked, this, &TFrmHelp::btnHomeClick);
    // historyChanged fires after every navigation, including backward and forward, so the enabled
    // state of both buttons follows it.
    connect(txtHelp, &QTextBrowser::historyChanged, this, &TFrmHelp::UpdateButtons);

    ApplyTexts();
    SetClientSize(760, 560);
    // Nothing has been loaded yet, so both history buttons start disabled.
    UpdateButtons();
}

void TFrmHelp::ApplyTexts() {
    const TXMLLan* lan = CurrentLan();
    // Without a language text manager the form keeps its built-in captions and the page stays as
    // it is.
    if (!lan) return;
    ApplyFormTexts(*lan, this, MainHintHandler());
    const QString title = lan->GetItemText(objectName(), QStringLiteral("labTitle.Caption"));
    if (!title.isEmpty()) SetCaptionTitle(title);
    // The same page in the new language: HELP/<language>/<page>.
    const QString shown = CurrentPage();
    if (shown.isEmpty()) return;
    // Only the file name of the page shown is kept and looked up again. For example,
    // HELP/English/3.htm becomes 3.htm, which is then searched under the language now in force.
    const QString page = HelpPageFile(QFileInfo(shown).fileName());
    // The page reloads only when the lookup gives a different file, so a page with no translation
    // is left untouched.
    if (!page.isEmpty() && QFileInfo(page) != QFileInfo(shown)) OpenPage(page);
}

void TFrmHelp::FollowModalWindow() {
    // The active modal dialog, if any. When that is the viewer itself, it stays where it is.
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == this) return;
    if (!owner) {
        // The window the viewer belongs to when no dialog is open: the main window.
        owner = parentWidget() ? parentWidget()->window() : nullptr;
        // Climbs past modal windows and stops at the first owner up the chain that is not modal or
        // has no parent.
        while (owner && owner->parentWidget() && owner->isModal())
            owner = owner->parentWidget()->window();
    }
    if (!owner) return;
    // Reparents only when the owner changed. When the owner is already the modal parent, it just
    // makes sure that dialog is watched.
    if (owner != parentWidget())
        MoveTo(owner);
    else if (owner->isModal())
        owner->installEventFilter(this);
}

void TFrmHelp::MoveTo(QWidget* owner) {
    // Visibility and position are captured first, because setParent hides the widget and the move
    // needs the old place.
    const bool shown = isVisible();
    const QPoint at = pos();
    // The old parent stops being watched, so its later hide cannot move the viewer again.
    if (QWidget* before = parentWidget()) before->removeEventFilter(this);
    // Passing the current window flags keeps the viewer a separate top-level window instead of a
    // child inside the new owner.
    setParent(owner, windowFlags());
    move(at);
    // A dialog closing hands the viewer on to the window it returns to.
    if (owner->isModal()) owner->installEventFilter(this);
    if (shown) show();
}

bool TFrmHelp::eventFilter(QObject* watched, QEvent* event) {
    // Only a hide of the present parent is handled. Filters are installed only on modal owners, so
    // that parent is a dialog.
    if (watched == parentWidget() && event->type() == QEvent::Hide) {
        QWidget* dialog = parentWidget();
        // Prefers the window the dialog was opened from.
        QWidget* next = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        // A dialog of no window: the program's main window, the first one shown that is no
        // dialog.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!next && w != dialog && w != this && w->isVisible() && !qobject_cast<QDialog*>(w))
                next = w;
        if (next) MoveTo(next);
    }
    return TFrmShell::eventFilter(watched, event);
}

bool TFrmHelp::OpenPage(const QString& fileName) {
    // A missing file is refused before setSource, so neither the page shown nor the history
    // changes.
    if (!QFileInfo(fileName).isFile()) return false;
    txtHelp->setSource(QUrl::fromLocalFile(fileName));
    return true;
}

QString TFrmHelp::CurrentPage() const {
    // This is an empty text until a page has been opened, since the source is then an empty URL.
    return txtHelp->source().toLocalFile();
}

void TFrmHelp::btnHomeClick() {
    // Looks for the contents in the folder of the current page, so the viewer stays in that
    // language. For example, .../HELP/German/5.htm gives .../HELP/German/1.htm. When that file is
    // absent, HelpPageFile chooses.
    const QString contents = QFileInfo(CurrentPage()).dir().filePath(kContents);
    OpenPage(QFileInfo::exists(contents) ? contents : HelpPageFile(kContents));
}

void TFrmHelp::UpdateButtons() {
    btnBack->setEnabled(txtHelp->isBackwardAvailable());
    btnForward->setEnabled(txtHelp->isForwardAvailable());
}

QString HelpPageFile(const QString& topic) {
    if (topic.isEmpty()) return QString();
    const TBaseClass* base = Ctx().BaseClass.get();
    // Before the base class exists, the context's default language is used.
    const QString language = base ? base->Language : Ctx().DefaultLanguage;
    // Tries the language in force first, then English. When the language is already English, the
    // same path is simply tried twice.
    for (const QString& lang : {language, QStringLiteral("English")}) {
        const QString file = ProgramFile(QStringLiteral("HELP/") + lang + QLatin1Char('/') + topic);
        if (QFileInfo(file).isFile()) return file;
    }
    return QString();
}

void ShowHelp(const QString& topic) {
    const QString file = HelpPageFile(topic);
    if (file.isEmpty()) return;
    // Created on first use. It is owned by the modal dialog or active window at that moment, or
    // has no parent when neither exists.
    if (!gHelp) {
        QWidget* owner = QApplication::activeModalWidget();
        if (!owner) owner = QApplication::activeWindow();
        gHelp = new TFrmHelp(owner);
    }
    // Reattached on every call, since a dialog may have opened since the viewer was last shown.
    gHelp->FollowModalWindow();
    gHelp->OpenPage(file);
    gHelp->show();
    gHelp->raise();
    gHelp->activateWindow();
}

void ShowCurrentHelp() {
    const TBaseClass* base = Ctx().BaseClass.get();
    ShowHelp(base ? base->HelpTopic : QString());
}

void AddHelpKey(QWidget* window, const QString& topic) {
    auto* action = new QAction(window);
    action->setObjectName(QStringLiteral("HelpAct"));
    action->setShortcut(QKeySequence(Qt::Key_F1));
    // WindowShortcut keeps this F1 local to the given window, unlike the main shell's
    // application-wide F1.
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    // The topic is captured by value. The action is a child of the window, so it goes away with
    // it.
    QObject::connect(action, &QAction::triggered, window, [topic] { ShowHelp(topic); });
}

TFrmHelp* HelpWindow() {
    return gHelp;
}

void HelpLanguageChanged() {
    // Does nothing before the viewer exists; HelpPageFile picks the current language whenever help
    // is next opened.
    if (gHelp) gHelp->ApplyTexts();
}

}  // namespace zelt
