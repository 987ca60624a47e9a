/*
 * Pushes language-file texts into a window's controls. For each descendant widget, the widget's
 * class or name decides which of hint handler, font, caption, hint, list entries, memo lines, grid
 * cells or column titles to set. Each item is looked up under the window's object name, with a key
 * made of the control's object name and a property path. A TTexter carries the language, font,
 * character set and the window's one hint filter through a pass, and Apply runs a TRule's steps in
 * a fixed order. Items the language lacks leave the control as it was, memos aside; small helpers
 * keep tags and hints as Qt properties.
 */
#include "shell/UApplyTexts.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "lang/UXMLLan.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

namespace zelt {

namespace {

// Dynamic property names. Reading a property that was never set gives an invalid variant, so a tag
// defaults to 0.
const char* const kTagProperty = "Tag";
const char* const kCharSetProperty = "CharSet";
const char* const kHandlerFilter = "zeltHintFilter";

// Passes the control under the mouse to a window's hint handler.
class THintFilter : public QObject {
public:
    THintFilter(THintHandler handler, QObject* parent)
        : QObject(parent), FHandler(std::move(handler)) {
        // Named so TTexter can find this filter on the window again and reuse it instead of
        // stacking a second one.
        setObjectName(QLatin1String(kHandlerFilter));
    }
    void SetHandler(THintHandler handler) { FHandler = std::move(handler); }

protected:
    // Always returns false, so every event still reaches the control; the filter only observes.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Enter is passed on as it is; only mouse moves are checked for a child under the pointer.
        if ((event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) && FHandler) {
            auto* w = qobject_cast<QWidget*>(watched);
            // A move that a child ignored reaches its parents too: the hint is the one of the
            // control under the mouse, not of the panel around it.
            if (w && event->type() == QEvent::MouseMove &&
                w->childAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
                return false;
            if (w) FHandler(w);
        }
        return false;
    }

private:
    THintHandler FHandler;
};

// One filter per window; a control is watched or not.
class TTexter {
public:
    // Built once per pass; the constructor already applies the font to the window itself.
    TTexter(const TXMLLan& lan, QWidget* window, const THintHandler& handler)
        : FLan(lan), FWindow(window) {
        FFont = lan.FontName();
        FCharSet = lan.CharSet();
        if (handler) {
            // Only direct children of the window are searched, so a filter that WatchHint put on a
            // control is not picked up here.
            FFilter = window->findChild<THintFilter*>(QLatin1String(kHandlerFilter),
                                                      Qt::FindDirectChildrenOnly);
            // An existing filter only gets the new handler; otherwise a new one is made, owned by
            // the window.
            if (FFilter)
                FFilter->SetHandler(handler);
            else
                FFilter = new THintFilter(handler, window);
        }
        ApplyFont(window);
    }

    // Looks an item up; nothing when the window or item is absent.
    std::optional<QString> Item(const QWidget* control, const QString& path) const {
        // The key joins the control's object name and the path: a combo named CbX with path
        // ".Items.Count" looks up "CbX.Items.Count" in the window's element.
        return FLan.FindItemText(FWindow->objectName(), control->objectName() + path);
    }

    std::optional<int> Count(const QWidget* control, const QString& path) const {
        const auto v = Item(control, path);
        if (!v) return std::nullopt;
        bool ok = false;
        // Example: " 3 " gives 3, while "-1", "3a" or an empty text give nothing, so the caller
        // leaves the control untouched.
        const int n = v->trimmed().toInt(&ok, 10);
        return ok && n >= 0 ? std::optional<int>(n) : std::nullopt;  // not a number: ignored
    }

    void ApplyFont(QWidget* w) const {
        // When the language gives neither a font nor a character set, the control is not touched.
        if (FFont.isEmpty() && !FCharSet) return;
        if (!FFont.isEmpty()) {
            QFont f = w->font();
            // Only the family changes; size and style stay the control's own.
            f.setFamily(FFont);
            w->setFont(f);
        }
        if (FCharSet) w->setProperty(kCharSetProperty, *FCharSet);
    }

    void SetHandler(QWidget* w) const {
        // The filter installed on an earlier pass is remembered on the control, so a repeated pass
        // removes it first instead of installing it twice.
        auto* existing = w->property("zeltHintWatched").value<QObject*>();
        if (existing) w->removeEventFilter(existing);
        if (FFilter) {
            // Mouse tracking is needed to get MouseMove events while no button is pressed.
            w->setMouseTracking(true);
            w->installEventFilter(FFilter);
            w->setProperty("zeltHintWatched", QVariant::fromValue<QObject*>(FFilter));
        } else {
            // With no handler the control ends up unwatched and its record cleared.
            w->setProperty("zeltHintWatched", QVariant());
        }
    }

    template <typename Setter>
    void Text(QWidget* w, const char* path, Setter set) const {
        if (const auto v = Item(w, QLatin1String(path))) set(*v);
    }

    void Caption(QWidget* w) const {
        Text(w, ".Caption", [w](const QString& v) {
            // Labels, buttons and group boxes show the text; any other widget only gets a dynamic
            // "Caption" property.
            if (auto* l = qobject_cast<QLabel*>(w))
                l->setText(v);
            else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                b->setText(v);
                b->update();
            } else if (auto* g = qobject_cast<QGroupBox*>(w))
                g->setTitle(v);
            else
                w->setProperty("Caption", v);
        });
    }
    void Hint(QWidget* w) const {
        Text(w, ".Hint", [w](const QString& v) { SetHint(w, v); });
    }

    void ComboEntries(QComboBox* c) const {
        const auto n = Count(c, QStringLiteral(".Items.Count"));
        // Without a count the existing entries stay. With a count, missing strings are skipped: a
        // count of 3 that lacks Strings[1] leaves two entries.
        if (!n) return;
        c->clear();
        for (int i = 0; i < *n; ++i)
            if (const auto v = Item(c, QStringLiteral(".Items.Strings[%1]").arg(i))) c->addItem(*v);
    }
    void MemoLines(QPlainTextEdit* m) const {
        // Cleared before the count is read, so a memo with no lines in the language ends up empty.
        m->clear();
        const auto n = Count(m, QStringLiteral(".Lines.Count"));
        if (!n) return;
        QStringList lines;
        for (int i = 0; i < *n; ++i)
            if (const auto v = Item(m, QStringLiteral(".Lines.Strings[%1]").arg(i))) lines << *v;
        m->setPlainText(lines.join(QLatin1Char('\n')));
    }
    void GridCells(QTableWidget* g) const {
        // Keys name the column first: the cell in column 2, row 0 is ".Cells[2,0]".
        for (int c = 0; c < g->columnCount(); ++c)
            for (int r = 0; r < g->rowCount(); ++r)
                if (const auto v = Item(g, QStringLiteral(".Cells[%1,%2]").arg(c).arg(r))) {
                    QTableWidgetItem* item = g->item(r, c);
                    // A cell without an item gets a new one, which the grid takes over.
                    if (!item) g->setItem(r, c, item = new QTableWidgetItem);
                    item->setText(*v);
                }
    }
    void DataGridTitles(QTableView* t) const {
        QAbstractItemModel* m = t->model();
        if (!m) return;
        // Titles go into the model's header data, not into the view.
        for (int i = 0; i < m->columnCount(); ++i)
            if (const auto v = Item(t, QStringLiteral(".Columns.Items[%1].Title.Caption").arg(i)))
                m->setHeaderData(i, Qt::Horizontal, *v);
        ApplyFont(t->horizontalHeader());
    }
    void ListView(QTreeWidget* l) const {
        for (int i = 0; i < l->columnCount(); ++i)
            if (const auto v = Item(l, QStringLiteral(".Column[%1].Caption").arg(i)))
                l->headerItem()->setText(i, *v);
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (const auto v = Item(l, QStringLiteral(".Items.Item[%1].SubItems[0]").arg(i))) {
                // A sub-item text needs a second column, so a list with fewer columns is widened
                // to two.
                if (l->columnCount() < 2) l->setColumnCount(2);
                l->topLevelItem(i)->setText(1, *v);
            }
        ApplyFont(l->header());
    }

    QWidget* Window() const { return FWindow; }

private:
    const TXMLLan& FLan;
    QWidget* FWindow;
    QString FFont;
    std::optional<int> FCharSet;
    THintFilter* FFilter = nullptr;
};

// What a kind of control takes: the hint handler, the window font, ".Caption", ".Hint".
struct TRule {
    // The fields are applied in this order: handler, font, caption, hint.
    bool handler;
    bool font;
    bool caption;
    bool hint;
};

void Apply(const TTexter& t, QWidget* w, TRule rule) {
    if (rule.handler) t.SetHandler(w);
    if (rule.font) t.ApplyFont(w);
    if (rule.caption) t.Caption(w);
    if (rule.hint) t.Hint(w);
}

constexpr TRule kAll{true, true, true, true};
constexpr TRule kFontOnly{false, true, false, false};

bool IsPanel(const QWidget* w) {
    // Exact class match: only plain QFrame objects count as panels, not subclasses such as QLabel.
    return w->metaObject() == &QFrame::staticMetaObject;
}
bool IsSkinButton(const QWidget* w) {
    // Matched by class name through the meta-object system.
    return w->inherits("zelt::TSkinButton");
}
bool IsFolderTree(const QWidget* w) {
    auto* t = qobject_cast<const QTreeView*>(w);
    // A tree view counts only while its model is a file system model; both walks test QTreeWidget
    // before this.
    return t && qobject_cast<QFileSystemModel*>(t->model());
}

}  // namespace

void WatchHint(QWidget* control, const THintHandler& handler) {
    if (!control) return;
    // A control's own filter carries a different name from a window's, so the two lookups never
    // find each other's filter.
    auto* existing = control->findChild<THintFilter*>(QStringLiteral("zeltOwnHintFilter"),
                                                      Qt::FindDirectChildrenOnly);
    if (!handler) {
        // Deleting the filter also ends its watching; mouse tracking stays on.
        delete existing;
        return;
    }
    if (existing) {
        existing->SetHandler(handler);
        return;
    }
    auto* filter = new THintFilter(handler, control);
    // Renamed after the constructor gave it the window filter's name.
    filter->setObjectName(QStringLiteral("zeltOwnHintFilter"));
    control->setMouseTracking(true);
    control->installEventFilter(filter);
}

THintHandler& MainHintHandler() {
    // Function-local static, built on the first call and shared by every caller, which may assign
    // a handler through the reference.
    static THintHandler handler;
    return handler;
}

int ControlTag(const QObject* control) {
    // A null control or a missing property gives 0.
    return control ? control->property(kTagProperty).toInt() : 0;
}

void SetControlTag(QObject* control, int tag) {
    if (control) control->setProperty(kTagProperty, tag);
}

QString HintOf(const QWidget* control) {
    return control ? control->statusTip() : QString();
}

void SetHint(QWidget* control, const QString& hint) {
    if (!control) return;
    control->setStatusTip(hint);
    // Without ShowHint the tool tip is left as it was.
    if (control->property("ShowHint").toBool()) control->setToolTip(hint);
}

const TXMLLan* CurrentLan() {
    const TBaseClass* base = Ctx().BaseClass.get();
    // Null while no settings object exists or it has no language manager.
    return base ? base->Lan.get() : nullptr;
}

QString CurrentItemText(const char* window, const char* key, const char* fallback) {
    const TXMLLan* lan = CurrentLan();
    const QString text =
        lan ? lan->GetItemText(QLatin1String(window), QLatin1String(key)) : QString();
    // An empty text from the language counts as missing, so the fallback is shown.
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

void ApplyFormTexts(const TXMLLan& lan, QWidget* window, const THintHandler& handler) {
    if (!window) return;
    const TTexter t(lan, window, handler);
    const bool mainShell = window->objectName() == QLatin1String("FrmMainShell");
    // findChildren walks every descendant, not only direct children. The first matching branch
    // wins, so the order matters: QTableWidget is tested before QTableView, and QTreeWidget before
    // the folder-tree test.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(w)) {
            Apply(t, w, kAll);
        } else if (IsSkinButton(w)) {
            Apply(t, w, kAll);
            // On the main shell, a skin button tagged 5 replaces the hint just set with the
            // window's SeriesButton.Hint, when the language has one.
            if (mainShell && ControlTag(w) == 5)
                if (const auto v =
                        lan.FindItemText(window->objectName(), QStringLiteral("SeriesButton.Hint")))
                    SetHint(w, *v);
            w->update();
        } else if (IsPanel(w)) {
            // Panels take no hint from the language.
            Apply(t, w, {true, true, true, false});
        } else if (qobject_cast<QRadioButton*>(w)) {
            Apply(t, w, {false, true, true, true});
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QPushButton*>(w) ||
                   qobject_cast<QToolButton*>(w) || qobject_cast<QGroupBox*>(w)) {
            Apply(t, w, kAll);
        } else if (qobject_cast<QTextEdit*>(w)) {
            Apply(t, w, {true, true, false, true});
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            // Memos get only the font; their lines are loaded just for the names listed.
            Apply(t, w, kFontOnly);
            static const QStringList named = {"mem2Welcome", "mem5Install", "mem6Install",
                                              "mem7Ok",      "mem7Cancel",  "Memo1"};
            if (named.contains(w->objectName())) t.MemoLines(memo);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            Apply(t, w, {false, true, false, true});
            // The completer is removed from an editable list before its entries are replaced.
            if (combo->isEditable()) combo->setCompleter(nullptr);
            t.ComboEntries(combo);
        } else if (qobject_cast<QLineEdit*>(w)) {
            // The editor inside an editable drop-down list belongs to the list.
            if (!qobject_cast<QComboBox*>(w->parentWidget())) Apply(t, w, kFontOnly);
        } else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
            Apply(t, w, kFontOnly);
            t.GridCells(grid);
        } else if (auto* table = qobject_cast<QTableView*>(w)) {
            Apply(t, w, kFontOnly);
            t.DataGridTitles(table);
        } else if (auto* list = qobject_cast<QTreeWidget*>(w)) {
            Apply(t, w, kFontOnly);
            t.ListView(list);
        } else if (IsFolderTree(w)) {
            // A folder tree keeps its file names: it gets the handler, font and hint but no
            // caption.
            Apply(t, w, {true, true, false, true});
        }
    }
}

void ApplySelectionTexts(const TXMLLan& lan, QWidget* window, const THintHandler& handler) {
    if (!window) return;
    const TTexter t(lan, window, handler);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w)) {
            // Labels and group boxes take their hint only when tagged 1.
            Apply(t, w, {true, true, true, ControlTag(w) == 1});
        } else if (IsSkinButton(w)) {
            Apply(t, w, kAll);
            w->update();
        } else if (IsPanel(w)) {
            Apply(t, w, {true, false, false, false});
            // Panels keep the handler, but any hint they had is cleared.
            SetHint(w, QString());
        } else if (qobject_cast<QPlainTextEdit*>(w)) {
            Apply(t, w, kFontOnly);
        } else if (qobject_cast<QRadioButton*>(w) || qobject_cast<QToolButton*>(w) ||
                   qobject_cast<QCheckBox*>(w)) {
            Apply(t, w, kAll);
        } else if (qobject_cast<QTextEdit*>(w)) {
            Apply(t, w, {true, true, false, false});
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            Apply(t, w, kFontOnly);
            if (combo->isEditable()) combo->setCompleter(nullptr);
            // Of the lists in this window, this one and CbResultModel take their entries from the
            // language.
            if (w->objectName() == QLatin1String("CbAnZhuangZiShi")) t.ComboEntries(combo);
            // The result page's choice of the model keeps its entry in every language.
            if (w->objectName() == QLatin1String("CbResultModel")) {
                // The selection is kept by index, so the same position stays chosen after the
                // entries are replaced with those of another language.
                const int chosen = combo->currentIndex();
                // Signals stay blocked while the list is refilled and the row restored, so
                // listeners see no change of selection.
                const QSignalBlocker quiet(combo);
                t.ComboEntries(combo);
                combo->setCurrentIndex(chosen);
            }
        } else if (qobject_cast<QLineEdit*>(w)) {
            if (!qobject_cast<QComboBox*>(w->parentWidget())) Apply(t, w, kFontOnly);
        } else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
            Apply(t, w, kFontOnly);
            // Grid cells are filled only for grids tagged 1.
            if (ControlTag(w) == 1) t.GridCells(grid);
        }
    }
}

}  // namespace zelt
