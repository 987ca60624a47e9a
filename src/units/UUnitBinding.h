#pragma once
// Fields bound to unit buttons: a drop-down box (input) or a rich edit (output) shows a value
// in the unit chosen on its button, while the button's CurNum holds it in the parameter's
// default unit for the calculation.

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
void ReadFieldValue(QWidget* field);                  // the field's change: its text into CurNum
bool CheckFieldRange(QWidget* field);                 // the field's exit: round and check the range
void FillPresetList(TSpeedButtonEx* button);
void FillItemNums(TSpeedButtonEx* button);

// After the unit manager reloaded its parameters: every unit button under `root` looks its
// parameter up again (the old ones are gone) and its drop-down box takes the new presets.
void RebindParameters(QWidget* root, TUnitManager& manager);

// The unit button bound to a field (through the field's tag), or nullptr.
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
