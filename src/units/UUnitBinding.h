#pragma once
// Fields bound to unit buttons: a drop-down box (input) or a rich edit (output) shows a value
// in the unit chosen on its button, while the button's CurNum holds it in the parameter's
// default unit for the calculation.

#include <QString>

class QComboBox;
class QTextEdit;
class QWidget;

namespace zelt {

class TSpeedButtonEx;
class TUnitManager;

void BindValueField(TUnitManager& manager, int paraId, QComboBox* box, TSpeedButtonEx* button);
void BindOutputField(TUnitManager& manager, int paraId, QTextEdit* box, TSpeedButtonEx* button);

void RefreshButton(TSpeedButtonEx* button);  // unit caption, presets, default value
void NextUnit(TSpeedButtonEx* button);  // the button's click: the next unit, while units are free
void SetValue(TSpeedButtonEx* button, double value);  // a result, held in the default unit
void ReadFieldValue(QWidget* field);                  // the field's change: its text into CurNum
bool CheckFieldRange(QWidget* field);                 // the field's exit: round and check the range
void FillPresetList(TSpeedButtonEx* button);
void FillItemNums(TSpeedButtonEx* button);

// The unit button bound to a field (through the field's tag), or nullptr.
TSpeedButtonEx* UnitButtonOf(QWidget* field);
// The unit name shown on a button for its current unit.
QString UnitCaption(const TSpeedButtonEx* button);

// Enables or disables an input control with its unit button and colours it; disabling with
// `clear` empties it; enabling a drop-down box selects its first entry (tag 0) or shows the
// default value of the unit chosen on its button.
void SetInputEnabled(QWidget* control, bool enabled, QWidget* owner, bool clear);

}  // namespace zelt
