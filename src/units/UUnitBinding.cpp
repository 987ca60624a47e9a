/*
 * Links combo boxes and rich edits to TSpeedButtonEx unit buttons. Binding looks up the parameter,
 * picks the unit shown from the default scheme or the default unit, fills the button's captions
 * and links the field to the button both by a property and by the field's tag, which is an index
 * into the window's descendants. RefreshButton, NextUnit and SetValue write from the button into
 * the field. ReadFieldValue and CheckFieldRange read the field's text back into the button's
 * CurNum, which is held in the default unit, or check it against the unit's range.
 */
#include "units/UUnitBinding.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UNumberFormat.h"
#include "lang/UApplyTexts.h"
#include "lang/UXMLLan.h"
#include "shell/UComponentUnit.h"
#include "shell/UMessageDialog.h"
#include "units/UUnitManager.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QTextEdit>

namespace zelt {

namespace {

const char* const kUnitButtonProperty = "UnitButton";
const QColor kDisabledColour(212, 208, 200);

// With no base class object, units count as free; otherwise UnitFreedom decides both the hint and
// whether NextUnit switches units.
bool UnitsFree() {
    const TBaseClass* base = Ctx().BaseClass.get();
    return !base || base->UnitFreedom;
}

const TSinglePop* CurrentUnit(const TSpeedButtonEx* b) {
    if (!b || !b->Para) return nullptr;
    const auto& units = b->Para->Options;
    return b->ItemIndex >= 0 && b->ItemIndex < int(units.size()) ? &units[b->ItemIndex] : nullptr;
}

const TSinglePop* DefaultUnit(const TSpeedButtonEx* b) {
    if (!b || !b->Para) return nullptr;
    const auto& units = b->Para->Options;
    return b->DefaultItemIndex >= 0 && b->DefaultItemIndex < int(units.size())
               ? &units[b->DefaultItemIndex]
               : nullptr;
}

QString Message(const char* key) {
    const TXMLLan* lan = CurrentLan();
    return lan ? lan->GetMessageText(QLatin1String(key)) : QString();
}

// An editable box takes the text as it is; a fixed list selects the matching entry, and a text not
// in the list selects -1, which leaves the box blank.
void SetBoxText(QComboBox* box, const QString& text) {
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentIndex(box->findText(text));
}

// The components of an owner, in order: a tag is an index into them.
QObjectList ComponentsOf(const QWidget* owner) {
    // findChildren searches recursively, so the list holds every descendant in Qt's order; a tag
    // finds the same button only while that order is unchanged.
    QObjectList all;
    for (QObject* o : owner->findChildren<QObject*>()) all << o;
    return all;
}
// Tags are looked up among the top-level window's descendants, not the direct parent's.
QObjectList Components(const QWidget* control) {
    return ComponentsOf(control->window());
}

// The field's text as a number: 0 for "" and "-"; a text that is no number is reported
// (when asked) and counts as 0.
double FieldNumber(const QString& text, bool report) {
    const QString t = text.trimmed();
    // Blank text and a lone minus give 0 without a message.
    if (t.isEmpty() || t == QLatin1String("-")) return 0.0;
    if (const auto v = ParseNumber(t, LocaleDecimalSeparator())) return *v;
    if (report)
        ShowMessageDialog(t + Message("MSGConvertError"), Message("MSGMESSAGE"), mtWarning, 1,
                          Ctx().ButtonTexts, mbOK);
    return 0.0;
}

void Bind(TUnitManager& manager, int paraId, QWidget* field, TSpeedButtonEx* b) {
    // A parameter that is not found still gets the hint, but the rest of the binding is skipped.
    b->Para = manager.FindParameter(paraId);
    // The unit switch is announced in the hint line while units are free.
    const QString hint = Message("UnitButtonHint");
    if (UnitsFree()) {
        b->setProperty("ShowHint", true);
        SetHint(b, hint);
        WatchHint(b, [](QWidget* w) {
            if (MainHintHandler()) MainHintHandler()(w);
        });
    }
    if (!b->Para) return;
    const TBaseClass* base = Ctx().BaseClass.get();
    TSchemeUnit scheme;
    // The scheme is consulted only for a nonzero DefaultSchemeID; otherwise scheme.Found stays
    // false and the default unit is shown.
    if (base && base->DefaultSchemeID != 0)
        scheme = manager.LookupSchemeUnit(base->DefaultSchemeID, paraId);
    const auto& units = b->Para->Options;
    b->Items.clear();
    for (int i = 0; i < int(units.size()); ++i) {
        const TSinglePop& u = units[i];
        if (scheme.Found && b->Para->Category && b->Para->Category->ID == scheme.UnitCategoryID &&
            u.Unit && u.Unit->ID == scheme.SubUnitCategoryID)
            b->ItemIndex = i;
        if (u.IsDefaultUnit == 1) {
            b->DefaultItemIndex = i;
            if (!scheme.Found) b->ItemIndex = i;
        }
    }
    // UnitCaption reads the button's ItemIndex, so each index is set in turn and the chosen one is
    // put back, which gives one caption per unit in order.
    for (int i = 0; i < int(units.size()); ++i) {
        const int keep = b->ItemIndex;
        b->ItemIndex = i;
        b->Items << UnitCaption(b);
        b->ItemIndex = keep;
    }
    // The tag is the button's position among the window's descendants, and -1 if the button is not
    // under that window.
    SetControlTag(field, int(Components(field).indexOf(b)));
    field->setProperty(kUnitButtonProperty, QVariant::fromValue<QObject*>(b));
}

}  // namespace

QString UnitCaption(const TSpeedButtonEx* b) {
    const TSinglePop* u = CurrentUnit(b);
    if (!u || !u->Unit || !b->Para->Category) return QString();
    const TXMLLan* lan = CurrentLan();
    const QString code = QString::number(b->Para->Category->ID) + QString::number(u->Unit->ID);
    const QString name =
        lan ? lan->GetNamedText(QStringLiteral("UnitCategory"), code, QStringLiteral("UnitName"))
            : QString();
    return name.isEmpty() ? u->Unit->Name : name;
}

TSpeedButtonEx* UnitButtonOf(QWidget* field) {
    if (!field) return nullptr;
    // The property link is tried first, and the tag only when it is absent.
    if (auto* b =
            qobject_cast<TSpeedButtonEx*>(field->property(kUnitButtonProperty).value<QObject*>()))
        return b;
    const int tag = ControlTag(field);
    const QObjectList components = Components(field);
    // Tag 0 never resolves to a button, so 0 means that no button is bound.
    return tag > 0 && tag < components.size() ? qobject_cast<TSpeedButtonEx*>(components[tag])
                                              : nullptr;
}

void BindValueField(TUnitManager& manager, int paraId, QComboBox* box, TSpeedButtonEx* button) {
    if (!box || !button) return;
    button->ValueBox = box;
    Bind(manager, paraId, box, button);
    RefreshButton(button);
}

void BindOutputField(TUnitManager& manager, int paraId, QTextEdit* box, TSpeedButtonEx* button) {
    if (!box || !button) return;
    button->OutBox = box;
    Bind(manager, paraId, box, button);
    // An output field gets its caption here even when RefreshButton returns early because there is
    // no current unit.
    button->setText(UnitCaption(button));
    RefreshButton(button);
}

void FillPresetList(TSpeedButtonEx* b) {
    const TSinglePop* u = CurrentUnit(b);
    if (!b || !b->ValueBox || !u) return;
    QComboBox* box = b->ValueBox;
    // A fixed list keeps its old index, which now points to the same position in the new unit's
    // presets.
    const int selected = box->currentIndex();
    // Blocking keeps clear and addItem from emitting the box's change signals.
    const QSignalBlocker quiet(box);
    box->clear();
    for (double v : u->PopValues) box->addItem(FormatShortest(v, LocaleDecimalSeparator()));
    if (!box->isEditable()) box->setCurrentIndex(selected);
}

void FillItemNums(TSpeedButtonEx* b) {
    const TSinglePop* d = DefaultUnit(b);
    if (!b || !d) return;
    // ReadFieldValue reads a fixed list's selection from these default-unit texts.
    b->ItemNums = DistinctPresetTexts(*d, LocaleDecimalSeparator());
}

void RefreshButton(TSpeedButtonEx* b) {
    const TSinglePop* u = CurrentUnit(b);
    if (!u) return;
    const QChar sep = LocaleDecimalSeparator();
    b->setText(UnitCaption(b));
    if (b->ValueBox) {
        FillPresetList(b);
        FillItemNums(b);
        // An input starts at the unit's default number: the box shows that number, and CurNum
        // holds it converted into the default unit.
        b->CurNum = HeldValue(*b->Para, b->ItemIndex, b->DefaultItemIndex, u->DefNum);
        b->DefNum = u->DefNum;
        SetBoxText(b->ValueBox, FormatShortest(u->DefNum, sep));
    }
    // An output starts at its first preset; an output unit without presets keeps its earlier
    // CurNum and text.
    if (b->OutBox && !u->PopValues.empty()) {
        b->CurNum = HeldValue(*b->Para, b->ItemIndex, b->DefaultItemIndex, u->PopValues.front());
        b->OutBox->setPlainText(FormatGeneral4(u->PopValues.front(), sep));
    }
}

void NextUnit(TSpeedButtonEx* b) {
    // While units are locked the click does nothing.
    if (!b || !b->Para || b->Para->Options.empty() || !UnitsFree()) return;
    b->ItemIndex = b->ItemIndex + 1 < int(b->Para->Options.size()) ? b->ItemIndex + 1 : 0;
    b->setText(UnitCaption(b));
    // The value held in the default unit is rewritten in the new unit, and CurNum stays as it is.
    const QString text =
        ShownText(*b->Para, b->ItemIndex, b->DefaultItemIndex, b->CurNum, LocaleDecimalSeparator());
    if (b->ValueBox) {
        FillPresetList(b);
        SetBoxText(b->ValueBox, text);
    }
    if (b->OutBox) b->OutBox->setPlainText(text);
}

void SetValue(TSpeedButtonEx* b, double value) {
    if (!b) return;
    // CurNum is set even on an unbound button; the fields are written only when a parameter
    // supplies the units to format with.
    b->CurNum = value;
    if (!b->Para) return;
    const QString text =
        ResultText(*b->Para, b->ItemIndex, b->DefaultItemIndex, value, LocaleDecimalSeparator());
    if (b->ValueBox) SetBoxText(b->ValueBox, text);
    if (b->OutBox) b->OutBox->setPlainText(text);
}

void ReadFieldValue(QWidget* field) {
    TSpeedButtonEx* b = UnitButtonOf(field);
    if (auto* box = qobject_cast<QComboBox*>(field)) {
        // The text is parsed, and a bad number reported, before the button is checked, so an
        // unbound box still warns.
        const double v = FieldNumber(box->currentText(), true);
        if (!b || !b->Para) return;
        // Editable text is in the unit shown and is converted; a fixed list's index instead picks
        // a default-unit text from ItemNums, with no conversion.
        if (box->isEditable()) {
            b->CurNum = HeldValue(*b->Para, b->ItemIndex, b->DefaultItemIndex, v);
        } else {
            const int i = box->currentIndex();
            if (i >= 0 && i < b->ItemNums.size())
                b->CurNum = ParseNumber(b->ItemNums[i], LocaleDecimalSeparator()).value_or(0.0);
        }
    } else if (auto* edit = qobject_cast<QTextEdit*>(field)) {
        // Output edits parse without a message: text that is not a number becomes 0.
        const double v = FieldNumber(edit->toPlainText(), false);
        if (b && b->Para) b->CurNum = HeldValue(*b->Para, b->ItemIndex, b->DefaultItemIndex, v);
    }
}

bool CheckFieldRange(QWidget* field) {
    auto* box = qobject_cast<QComboBox*>(field);
    auto* edit = qobject_cast<QTextEdit*>(field);
    // Controls that are neither boxes nor rich edits pass, as do fields whose button has no
    // current unit.
    if (!box && !edit) return true;
    TSpeedButtonEx* b = UnitButtonOf(field);
    // The typed value is checked against the range of the unit shown, without conversion.
    const double v = FieldNumber(box ? box->currentText() : edit->toPlainText(), true);
    const TSinglePop* u = CurrentUnit(b);
    if (!u) return true;
    // The button's caption serves as the unit name in the range message.
    const TRangeCheck check = CheckRange(*u, v, b->text(), CurrentLan(), LocaleDecimalSeparator());
    if (check.Valid) {
        // A valid value may be rewritten at the unit's decimals; an empty Text means that rounding
        // would leave the range, and the field keeps what was typed.
        if (!check.Text.isEmpty()) {
            if (box)
                SetBoxText(box, check.Text);
            else
                edit->setPlainText(check.Text);
        }
        return true;
    }
    // The dialog receives its button captions as one semicolon-separated list.
    const QString buttons = Message("MSGYES") + QLatin1Char(';') + Message("MSGNO") +
                            QLatin1Char(';') + Message("MSGOK");
    ShowMessageDialog(check.Message, Message("MSGMESSAGE"), mtWarning, 1, buttons, mbOK);
    // Focus returns to the field, and false tells the caller that the exit failed.
    field->setFocus();
    return false;
}

void SetInputEnabled(QWidget* control, bool enabled, QWidget* owner, bool clear) {
    if (!control) return;
    control->setEnabled(enabled);
    QPalette p = control->palette();
    // Enabled controls take the style's standard base colour, and disabled ones the fixed
    // kDisabledColour.
    p.setColor(QPalette::Base, enabled ? control->style()->standardPalette().color(QPalette::Base)
                                       : kDisabledColour);
    control->setPalette(p);
    auto* box = qobject_cast<QComboBox*>(control);
    TSpeedButtonEx* button = nullptr;
    // Only boxes with a nonzero tag have a unit button; the tag is looked up in the given owner,
    // else in the window, with the property link as the fallback.
    if (box && ControlTag(box) != 0) {
        const QObjectList components = owner ? ComponentsOf(owner) : Components(control);
        const int tag = ControlTag(box);
        if (tag > 0 && tag < components.size())
            button = qobject_cast<TSpeedButtonEx*>(components[tag]);
        if (!button) button = UnitButtonOf(box);
    }
    if (button) button->setEnabled(enabled);
    // Clearing happens only on disable: -1 deselects the list, and an editable box also drops its
    // typed text.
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
    if (enabled && box) {
        // Tag 0 marks a plain list, which starts at its first entry (none when empty); a bound box
        // shows its unit's default number and leaves CurNum unchanged.
        if (ControlTag(box) == 0) {
            box->setCurrentIndex(box->count() > 0 ? 0 : -1);
        } else if (button) {
            const TSinglePop* u = CurrentUnit(button);
            if (u) SetBoxText(box, FormatShortest(u->DefNum, LocaleDecimalSeparator()));
        }
    }
}

}  // namespace zelt
