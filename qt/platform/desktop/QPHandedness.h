#pragma once

// Which hand a tablet user writes with. On a tablet the pen hand covers
// whatever opens beside it, so pop-up menus open away from it and windows
// can put their scroll bar on the other side. The "Handedness" preference
// chooses: 0 left-handed, 1 right-handed, 2 (or none stored) the system's
// choice. On a desktop computer only the system's menu alignment counts.

#include <QPoint>
#include <cstdint>

// Linux reports no tablet mode a program can ask for, so this is false.
bool QPIsTabletPC();

// The stored preference, 2 when there is none.
int32_t QPGetHandedness();
void QPSetHandedness(int32_t handedness);

// True when pop-up menus open with their right edge at the point (to the
// left of it). On a tablet a handedness of 0 or 1 decides (right-handed:
// true); otherwise the system's alignment does.
bool QPMenusDropRightAligned(bool tablet, int32_t handedness, bool systemRightAligned);
bool QPMenusDropRightAligned();

// True when a window puts its vertical scroll bar on the left: only on a
// tablet, for a left-handed user (handedness 0, or 2 with the system's
// menus left-aligned).
bool QPScrollBarOnLeft(bool tablet, int32_t handedness, bool systemRightAligned);
bool QPScrollBarOnLeft();

// Where a pop-up menu of the given width is placed for a point.
QPoint QPMenuDropPoint(const QPoint& at, int menuWidth);
