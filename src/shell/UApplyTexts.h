#pragma once
// Applying the language file to a window: captions, hints, list entries, grid cells, chart
// titles and the window font, and the mouse-move hint handler of the treated controls.

#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace zelt {

class TXMLLan;

// Receives the control under the mouse; a window shows that control's hint in its hint bar.
using THintHandler = std::function<void(QWidget* control)>;

// The main window's hint handler, used by the wizard and the smaller windows. Empty until the
// main window sets it.
THintHandler& MainHintHandler();

// A control's tag: a number kept with the control, as the window designs use it.
int ControlTag(const QObject* control);
void SetControlTag(QObject* control, int tag);

// A control's hint: kept as its status tip (what hint bars show) and, when the control shows
// hints (property "ShowHint"), as its tool tip too.
QString HintOf(const QWidget* control);
void SetHint(QWidget* control, const QString& hint);

// Hands the control to the handler whenever the mouse moves over it (one handler a control;
// an empty handler removes it).
void WatchHint(QWidget* control, const THintHandler& handler);

// The general rule, used by every window but the selection wizard. The window's object name
// (for example "FrmMainShell") selects its element of the language file. An empty handler
// clears the treated controls' hint handler.
void ApplyFormTexts(const TXMLLan& lan, QWidget* window, const THintHandler& handler);
// The narrower rule of the selection wizard window.
void ApplySelectionTexts(const TXMLLan& lan, QWidget* window, const THintHandler& handler);

// The language text manager of the settings object in force, or nullptr before it exists.
const TXMLLan* CurrentLan();

// An item of a window's element in the language in force, or `fallback` (UTF-8) when there is
// none.
QString CurrentItemText(const char* window, const char* key, const char* fallback);

}  // namespace zelt
