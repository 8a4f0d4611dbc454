#pragma once

// What the tool bars and the ribbon share about a button that runs a
// command: its label from the classic menu, and its state (greyed,
// checked) from the command route as a menu item gets it.

#include <QString>

#include <cstdint>
#include <functional>

class QAction;
class QMCommandUIObject;
class QWidget;

// The command a button's action runs, kept on the action.
inline constexpr const char* kQPButtonCommandProperty = "qmCommand";

// Asks the route for an item's state.
using QPCommandUpdate = std::function<void(int32_t, QMCommandUIObject&)>;

// The classic menu's text of a command, without its access key, shortcut
// or trailing dots; empty for a command no menu holds.
QString QPCommandMenuLabel(int32_t command);

// Sets a button from the route. A plain button's action carries the state;
// a drop-down (a widget of its own) is greyed as a whole. The button's
// text stays: a menu item's text such as "Undo Typing" would not fit it;
// only Lock Pages and ScriptNotes take the text their command gives
// (Lock "A" Pages once pages are locked).
void QPUpdateCommandButton(int32_t command, QAction* action, QWidget* widget, const QPCommandUpdate& update);
