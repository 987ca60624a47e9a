/*
 * Ties numeric fields (drop-down boxes and text edits) to their unit buttons and keeps both in
 * step. Binding stores the value object in the button, binds it to a parameter of the unit
 * manager, and marks the field with a property that leads back to the button. The refresh,
 * unit-switch and set functions write the value's text into whichever of ValueBox and OutBox the
 * button has. ReadFieldValue and the checks go the other way, from field text to the held number.
 * A single shared key filter restricts typing in number fields.
 */
#include "shell/UUnitBinding.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UNumberFormat.h"
#include "lang/UXMLLan.h"
#include "shell/UApplyTexts.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"
#include "units/UUnitManager.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextEdit>

namespace zelt {

namespace {

// Set on a field by Bind, read back by UnitButtonOf.
const char* const kUnitButtonProperty = "UnitButton";
const QColor kDisabledColour(212, 208, 200);

// Without a base object units count as free.
bool UnitsFree() {
    const TBaseClass* base = Ctx().BaseClass.get();
    return !base || base->UnitFreedom;
}

// An empty text when no language is loaded.
QString Message(const char* key) {
    const TXMLLan* lan = CurrentLan();
    return lan ? lan->GetMessageText(QLatin1String(key)) : QString();
}

// A fixed list selects the matching item; a text not in the list gives index -1, an empty
// selection.
void SetBoxText(QComboBox* box, const QString& text) {
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentIndex(box->findText(text));
}

// The components of an owner, in order: a tag is an index into them.
QObjectList ComponentsOf(const QWidget* owner) {
    // findChildren searches recursively, so controls inside nested panels are numbered too.
    QObjectList all;
    for (QObject* o : owner->findChildren<QObject*>()) all << o;
    return all;
}

void ShowWarningText(const QString& text) {
    ShowMessageDialog(text, Message("MSGMESSAGE"), mtWarning, 1, Ctx().ButtonTexts, mbOK);
}

// The field's text as a number: 0 for "" and "-"; a text that is no number is reported
// (when asked) and counts as 0.
double FieldNumber(const QString& text, bool report, bool* ok = nullptr) {
    // For example, "  -  " trims to "-" and gives 0 with ok still true, so a field holding only a
    // sign is no error.
    if (ok) *ok = true;
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("-")) return 0.0;
    if (const auto v = ParseNumber(t, LocaleDecimalSeparator())) return *v;
    if (ok) *ok = false;
    if (report)
        ShowWarningText(CurrentLan() ? CurrentLan()->ComposeMessage(
                                           QStringLiteral("MSGConvertError"), t, QString())
                                     : t);
    return 0.0;
}

// Other widgets give an empty text, which CheckFieldValue reports as empty input.
QString FieldText(QWidget* field) {
    if (auto* box = qobject_cast<QComboBox*>(field)) return box->currentText();
    if (auto* edit = qobject_cast<QTextEdit*>(field)) return edit->toPlainText();
    if (auto* line = qobject_cast<QLineEdit*>(field)) return line->text();
    return QString();
}

// The focus back into a field, its text selected for typing over.
void FocusField(QWidget* field) {
    // An editable box keeps its text in a line edit; a fixed list has none and only takes the
    // focus.
    field->setFocus(Qt::OtherFocusReason);
    if (auto* box = qobject_cast<QComboBox*>(field); box && box->lineEdit())
        box->lineEdit()->selectAll();
    else if (auto* line = qobject_cast<QLineEdit*>(field))
        line->selectAll();
}

// Drops the keys a number field's class refuses (see FilterNumberKeys).
class TNumberKeyFilter : public QObject {
public:
    using QObject::QObject;

    // One filter serves the whole program; it is made on first use and owned by the application
    // object.
    static TNumberKeyFilter& Instance() {
        static auto* filter = new TNumberKeyFilter(qApp);
        return *filter;
    }

protected:
    // Returning true swallows the key. Only fields carrying the key-class property are filtered,
    // and read-only editors are left alone.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* field = qobject_cast<QWidget*>(watched);
        const QVariant keys = field ? field->property(kKeyClassProperty) : QVariant();
        if (!keys.isValid()) return false;
        QLineEdit* edit = qobject_cast<QLineEdit*>(field);
        if (auto* box = qobject_cast<QComboBox*>(field)) edit = box->lineEdit();
        if (!edit || edit->isReadOnly()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Editing shortcuts (Ctrl+C, Ctrl+V…) and moving keys pass. An Alt+letter reaches the
        // field only when no mnemonic took it (its button is disabled): the line edit would type
        // the letter, so it is filtered as a plain key.
        const Qt::KeyboardModifiers mods = key->modifiers();
        // Control together with Alt falls through and is checked as a typed key.
        if ((mods & Qt::MetaModifier) ||
            ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)))
            return false;
        const QString text = key->text();
        // Keys with no text, or with a control character (below space, or DEL), are editing and
        // moving keys and pass.
        if (text.isEmpty() || text.at(0) < QLatin1Char(' ') || text.at(0) == QChar(127))
            return false;
        // Either separator is accepted: with ',' as the locale's, a typed '.' becomes ',' before
        // the check.
        const QChar sep = LocaleDecimalSeparator();
        const QChar other = sep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        TKeyContext context;
        context.Text = edit->text();
        context.SelectionStart = edit->selectionStart();
        context.SelectionLength = int(edit->selectedText().size());
        context.Caret = edit->cursorPosition();
        QString typed;
        for (QChar c : text) {
            if (c == other) c = sep;
            // Each character is judged against the field's text, selection and caret; one refused
            // character drops the whole key.
            if (!FilterKey(static_cast<TKeyClass>(keys.toInt()), context, c, sep)) return true;
            typed += c;
        }
        if (typed == text) return false;
        // The other separator: the locale's goes in instead, as if typed.
        edit->insert(typed);
        return true;
    }

public:
    static constexpr const char* kKeyClassProperty = "zeltKeyClass";
};

// The value is set first, so every later Value() call here refers to the model's object, or to the
// button's own when value is null. With fixed units the button gets no hint.
void Bind(TUnitManager& manager, int paraId, QWidget* field, TSpeedButtonEx* b,
          TFieldValue* value) {
    b->SetValue(value);
    // The unit switch is announced in the hint line while units are free.
    const QString hint = Message("UnitButtonHint");
    if (UnitsFree()) {
        b->setProperty("ShowHint", true);
        SetHint(b, hint);
        WatchHint(b, [](QWidget* w) {
            if (MainHintHandler()) MainHintHandler()(w);
        });
    }
    const TBaseClass* base = Ctx().BaseClass.get();
    // Scheme 0 is used when there is no base object.
    b->Value()->Bind(manager, paraId, base ? base->DefaultSchemeID : 0, CurrentLan());
    // The field knows its button. (Numbering the button among all the controls of the field's
    // window walked the whole main window, every page of the working window in it, for every
    // field bound, and the number was never read.)
    field->setProperty(kUnitButtonProperty, QVariant::fromValue<QObject*>(b));
}

}  // namespace

QString UnitCaption(const TSpeedButtonEx* b) {
    return b ? b->Value()->UnitCaption(CurrentLan()) : QString();
}

// Null for a null field, a field without the property, or a property holding something other than
// a TSpeedButtonEx.
TSpeedButtonEx* UnitButtonOf(QWidget* field) {
    if (!field) return nullptr;
    return qobject_cast<TSpeedButtonEx*>(field->property(kUnitButtonProperty).value<QObject*>());
}

// RefreshButton then resets the value and overwrites the box's text and presets.
void BindValueField(TUnitManager& manager, int paraId, QComboBox* box, TSpeedButtonEx* button,
                    TFieldValue* value) {
    if (!box || !button) return;
    button->ValueBox = box;
    Bind(manager, paraId, box, button, value);
    RefreshButton(button);
}

// The caption is set before RefreshButton, so it shows even when the value has no current unit and
// RefreshButton returns early.
void BindOutputField(TUnitManager& manager, int paraId, QTextEdit* box, TSpeedButtonEx* button,
                     TFieldValue* value) {
    if (!box || !button) return;
    button->OutBox = box;
    Bind(manager, paraId, box, button, value);
    button->setText(UnitCaption(button));
    RefreshButton(button);
}

// Each button under root that had a parameter looks it up again by ParaId. One no longer found is
// left without a parameter, and never-bound buttons are skipped.
void RebindParameters(QWidget* root, TUnitManager& manager) {
    if (!root) return;
    for (TSpeedButtonEx* b : root->findChildren<TSpeedButtonEx*>()) {
        TFieldValue& v = *b->Value();
        if (!v.Para) continue;
        v.Para = manager.FindParameter(v.ParaId);
        if (!v.Para) continue;
        // With 3 options, an ItemIndex of 3 or more falls back to DefaultItemIndex.
        if (v.ItemIndex >= int(v.Para->Options.size())) v.ItemIndex = v.DefaultItemIndex;
        FillItemNums(b);
        FillPresetList(b);
        if (b->ValueBox) SetBoxText(b->ValueBox, v.Text);
    }
}

// Only a fixed list gets its previous index back; callers set an editable box's text afterwards.
// Blocked signals keep clearing and refilling from reaching change handlers.
void FillPresetList(TSpeedButtonEx* b) {
    if (!b || !b->ValueBox || !b->Value()->CurrentUnit()) return;
    QComboBox* box = b->ValueBox;
    const int selected = box->currentIndex();
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(b->Value()->Presets(LocaleDecimalSeparator()));
    if (!box->isEditable()) box->setCurrentIndex(selected);
}

// ItemNums are built from the default unit's presets, and ReadFieldValue takes a fixed list's held
// number from them by index, with no conversion.
void FillItemNums(TSpeedButtonEx* b) {
    if (!b) return;
    if (const TSinglePop* d = b->Value()->DefaultUnit())
        b->Value()->ItemNums = DistinctPresetTexts(*d, LocaleDecimalSeparator());
}

// Shows the value as it stands, without the reset RefreshButton does; the silent box write keeps
// change handlers from reading the field back.
void ShowFieldValue(TSpeedButtonEx* b) {
    if (!b) return;
    TFieldValue& v = *b->Value();
    b->setText(v.UnitCaption(CurrentLan()));
    if (b->ValueBox) {
        FillPresetList(b);
        const QSignalBlocker quiet(b->ValueBox);
        SetBoxText(b->ValueBox, v.Text);
    }
    if (b->OutBox) b->OutBox->setPlainText(v.Text);
}

// Does nothing when the value has no current unit. A value box gets a reset value. An output box
// shows the unit's first pop value, and CurNum becomes its held equivalent via HeldFromShown.
void RefreshButton(TSpeedButtonEx* b) {
    if (!b) return;
    TFieldValue& v = *b->Value();
    const TSinglePop* u = v.CurrentUnit();
    if (!u) return;
    const QChar sep = LocaleDecimalSeparator();
    b->setText(UnitCaption(b));
    if (b->ValueBox) {
        FillPresetList(b);
        v.Reset(sep);
        SetBoxText(b->ValueBox, v.Text);
    }
    if (b->OutBox && !u->PopValues.empty()) {
        v.CurNum = v.HeldFromShown(u->PopValues.front());
        v.Text = FormatGeneral4(u->PopValues.front(), sep);
        b->OutBox->setPlainText(v.Text);
    }
}

// Ignored for an unbound value or while units are fixed. Otherwise the value converts itself to
// the next unit, and both fields show its new text.
void NextUnit(TSpeedButtonEx* b) {
    if (!b || !b->Value()->Bound() || !UnitsFree()) return;
    TFieldValue& v = *b->Value();
    v.NextUnit(LocaleDecimalSeparator());
    b->setText(UnitCaption(b));
    if (b->ValueBox) {
        FillPresetList(b);
        SetBoxText(b->ValueBox, v.Text);
    }
    if (b->OutBox) b->OutBox->setPlainText(v.Text);
}

// An unbound value only stores the number; a bound one is formatted by SetResult and shown in each
// field the button has.
void SetValue(TSpeedButtonEx* b, double value) {
    if (!b) return;
    TFieldValue& v = *b->Value();
    if (!v.Bound()) {
        v.CurNum = value;
        return;
    }
    v.SetResult(value, LocaleDecimalSeparator());
    if (b->ValueBox) SetBoxText(b->ValueBox, v.Text);
    if (b->OutBox) b->OutBox->setPlainText(v.Text);
}

// The text is kept as typed. An editable box holds the typed number converted from the shown unit,
// and a fixed list holds its item's ItemNums entry, left as it was when the index is outside them.
// Text that is no number counts as 0, with no message.
void ReadFieldValue(QWidget* field) {
    TSpeedButtonEx* b = UnitButtonOf(field);
    if (auto* box = qobject_cast<QComboBox*>(field)) {
        const double n = FieldNumber(box->currentText(), false);
        if (!b || !b->Value()->Bound()) return;
        TFieldValue& v = *b->Value();
        v.Text = box->currentText();
        if (box->isEditable()) {
            v.CurNum = v.HeldFromShown(n);
        } else {
            const int i = box->currentIndex();
            if (i >= 0 && i < v.ItemNums.size())
                v.CurNum = ParseNumber(v.ItemNums[i], LocaleDecimalSeparator()).value_or(0.0);
        }
    } else if (auto* edit = qobject_cast<QTextEdit*>(field)) {
        const double n = FieldNumber(edit->toPlainText(), false);
        if (b && b->Value()->Bound()) {
            b->Value()->Text = edit->toPlainText();
            b->Value()->CurNum = b->Value()->HeldFromShown(n);
        }
    }
}

// True means the field may stand. Other kinds of field, fields without a current unit and empty
// fields pass unchecked. Without tell, a failure is silent.
bool CheckFieldRange(QWidget* field, bool tell) {
    auto* box = qobject_cast<QComboBox*>(field);
    auto* edit = qobject_cast<QTextEdit*>(field);
    if (!box && !edit) return true;
    // Only a field bound to a unit holds a number: a list of words (the lifting attitude) is
    // no number box.
    TSpeedButtonEx* b = UnitButtonOf(field);
    const TSinglePop* u = b ? b->Value()->CurrentUnit() : nullptr;
    if (!u) return true;
    const QString text = FieldText(field);
    if (text.trimmed().isEmpty()) return true;
    bool number = true;
    const double v = FieldNumber(text, tell, &number);
    if (number) {
        const TRangeCheck check =
            CheckRange(*u, v, b->text(), CurrentLan(), LocaleDecimalSeparator());
        if (check.Valid) {
            if (!check.Text.isEmpty() && check.Text != text) {
                // Only the notation changes ("-60" to "-60.0"): the value and whatever follows
                // from it (the pad page's lists) stay as they are.
                const auto rounded = ParseNumber(check.Text, LocaleDecimalSeparator());
                // Signals are blocked only when the rewritten text parses to the same number; if
                // the number changed, change handlers run as usual.
                const QSignalBlocker quiet(rounded && *rounded == v ? field : nullptr);
                if (box)
                    SetBoxText(box, check.Text);
                else
                    edit->setPlainText(check.Text);
                b->Value()->Text = check.Text;
            }
            return true;
        }
        if (tell) {
            const QString buttons = Message("MSGYES") + QLatin1Char(';') + Message("MSGNO") +
                                    QLatin1Char(';') + Message("MSGOK");
            ShowMessageDialog(check.Message, Message("MSGMESSAGE"), mtWarning, 1, buttons, mbOK);
        }
    }
    // A text that is no number was already reported by FieldNumber, so here it only gets the focus
    // back.
    if (tell) FocusField(field);
    return false;
}

// A null field passes. Empty text gets the MSGInputEmpty warning; anything else goes through the
// range check with messages.
bool CheckFieldValue(QWidget* field) {
    if (!field) return true;
    if (FieldText(field).trimmed().isEmpty()) {
        ShowWarningText(Message("MSGInputEmpty"));
        FocusField(field);
        return false;
    }
    if (!CheckFieldRange(field, true)) {
        FocusField(field);
        return false;
    }
    return true;
}

// The key class travels as an int property, so the single filter serves fields of different
// classes.
void FilterNumberKeys(QWidget* field, TKeyClass keys) {
    if (!field) return;
    TNumberKeyFilter& filter = TNumberKeyFilter::Instance();
    field->setProperty(TNumberKeyFilter::kKeyClassProperty, int(keys));
    field->installEventFilter(&filter);
    // A drop-down box hands its keys to its line edit itself; a key sent to the line edit
    // directly is filtered there.
    if (auto* box = qobject_cast<QComboBox*>(field)) {
        // NoInsert keeps Enter from adding the typed number to the box's list.
        box->setInsertPolicy(QComboBox::NoInsert);
        if (QLineEdit* edit = box->lineEdit()) {
            edit->setProperty(TNumberKeyFilter::kKeyClassProperty, int(keys));
            edit->installEventFilter(&filter);
        }
    }
}

// The Base colour is set both ways, so a re-enabled field loses the grey. The bound unit button
// follows the field.
void PaintEnabled(QWidget* control, bool enabled) {
    if (!control) return;
    control->setEnabled(enabled);
    QPalette p = control->palette();
    p.setColor(QPalette::Base, enabled ? control->style()->standardPalette().color(QPalette::Base)
                                       : kDisabledColour);
    control->setPalette(p);
    if (TSpeedButtonEx* button = UnitButtonOf(control)) button->setEnabled(enabled);
}

void SetInputEnabled(QWidget* control, bool enabled, QWidget* owner, bool clear) {
    if (!control) return;
    PaintEnabled(control, enabled);
    auto* box = qobject_cast<QComboBox*>(control);
    TSpeedButtonEx* button = box ? UnitButtonOf(box) : nullptr;
    // A box without the property may name its button by tag, an index into ComponentsOf(owner);
    // tag 0 or out of range means none.
    if (box && !button && owner && ControlTag(box) != 0) {
        const QObjectList components = ComponentsOf(owner);
        const int tag = ControlTag(box);
        if (tag > 0 && tag < components.size())
            button = qobject_cast<TSpeedButtonEx*>(components[tag]);
    }
    if (button) button->setEnabled(enabled);
    // Clearing only happens on disabling; a box loses its selection, and an editable one its edit
    // text too.
    if (!enabled && clear) {
        if (box) {
            box->setCurrentIndex(-1);
            if (box->isEditable()) box->setEditText(QString());
        } else if (auto* e = qobject_cast<QLineEdit*>(control)) {
            e->clear();
        } else if (auto* t = qobject_cast<QTextEdit*>(control)) {
            t->clear();
        }
    }
    // On enabling, a plain list selects its first item, or none when empty. A unit box shows the
    // current unit's DefNum with the locale's separator.
    if (enabled && box) {
        if (!button) {
            box->setCurrentIndex(box->count() > 0 ? 0 : -1);
        } else if (const TSinglePop* u = button->Value()->CurrentUnit()) {
            SetBoxText(box, FormatShortest(u->DefNum, LocaleDecimalSeparator()));
        }
    }
}

}  // namespace zelt
