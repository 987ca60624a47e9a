#pragma once
// Fields bound to unit buttons: a drop-down box (input) or a rich edit (output) shows a value
// in the unit chosen on its button, while the button's CurNum holds it in the parameter's
// default unit for the calculation.

#include "selection/UKeyFilter.h"

#include <QString>

class QComboBox;
class QTextEdit;
class QWidget;

namespace zelt {

class TFieldValue;
class TSpeedButtonEx;
class TUnitManager;

// Binds a field to its unit button and parameter. The value lives in `value` when given (the
// window's model), else in the button itself.
void BindValueField(TUnitManager& manager, int paraId, QComboBox* box, TSpeedButtonEx* button,
                    TFieldValue* value = nullptr);
void BindOutputField(TUnitManager& manager, int paraId, QTextEdit* box, TSpeedButtonEx* button,
                     TFieldValue* value = nullptr);

void RefreshButton(TSpeedButtonEx* button);  // unit caption, presets, default value
// Shows the value object as it stands: unit caption, presets and text (after a record or a
// remembered unit was applied to it).
void ShowFieldValue(TSpeedButtonEx* button);
void NextUnit(TSpeedButtonEx* button);  // the button's click: the next unit, while units are free
void SetValue(TSpeedButtonEx* button, double value);  // a result, held in the default unit
// The field's change: its text into CurNum. Quiet: a text that is no number (yet) counts as 0
// and is told when the field is checked (on leaving it, at Next).
void ReadFieldValue(QWidget* field);
// The field's exit: a value in range is written with the unit's decimals; a text that is no
// number or a value out of range is told (when `tell`) and the focus goes back to the field.
// An empty field passes here: going on checks it (CheckFieldValue).
bool CheckFieldRange(QWidget* field, bool tell = true);
// Before going on (Next, Recalculate): an empty field, a text that is no number or a value out
// of range is told once, the focus goes back to the field with its text selected, and the
// answer is false.
bool CheckFieldValue(QWidget* field);

// The keys a number field takes: an editable drop-down box (its line edit included) or a line
// edit drops the keys its class refuses. The other decimal separator ("," where the locale
// writes ".", and the reverse) is typed as the locale's. Enter does not add the text to a
// box's list.
void FilterNumberKeys(QWidget* field, TKeyClass keys);
void FillPresetList(TSpeedButtonEx* button);
void FillItemNums(TSpeedButtonEx* button);

// After the unit manager reloaded its parameters: every unit button under `root` looks its
// parameter up again (the old ones are gone) and its drop-down box takes the new presets.
void RebindParameters(QWidget* root, TUnitManager& manager);

// The unit button bound to a field, or nullptr.
TSpeedButtonEx* UnitButtonOf(QWidget* field);
// The unit name shown on a button for its current unit.
QString UnitCaption(const TSpeedButtonEx* button);

// Enables or disables a control (and the unit button bound to it) and gives it the colour of
// its state; its value stays.
void PaintEnabled(QWidget* control, bool enabled);

// Enables or disables an input control with its unit button and colours it; disabling with
// `clear` empties it; enabling a drop-down box selects its first entry (tag 0) or shows the
// default value of the unit chosen on its button.
void SetInputEnabled(QWidget* control, bool enabled, QWidget* owner, bool clear);

}  // namespace zelt
