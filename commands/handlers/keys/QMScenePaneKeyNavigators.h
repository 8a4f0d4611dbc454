#pragma once

// The caret keys of a scene pane: Up and Down move a row, Left and Right
// an item, Page Up and Page Down a view of rows, Home and End to the ends
// of the row (with Control of the list); Shift extends the selection.
//
// The preference "Navigation Keys Mimic Word" (on unless set) switches the
// other keyboard: with it off, Control with an arrow jumps to the end of
// the row or of the list, and the page keys, Home and End only scroll.
//
//   key         can move when          target       edge
//   Up          current >= columns     current - c  0
//   Down        current < count - c    current + c  count - 1
//   Left        current > 0            current - 1  row start
//   Right       current < count - 1    current + 1  row end (or last item)

#include <memory>

#include "QMKeyEvent.h"
#include "QMKeyHandler.h"

class QMScenePane;

// The handler of one key in a scene pane; a null handler for keys that
// are not caret keys.
std::unique_ptr<QMKeyHandler> QMCreateScenePaneKeyHandler(QMScenePane& pane, const QMKeyEvent& event);
