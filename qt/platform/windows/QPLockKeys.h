#pragma once

// The keyboard's Caps Lock and Num Lock, as the X server's indicators
// show them. Qt tells key presses but not the locks' state, so the server
// is asked through the X library that Qt's X connection has loaded; on a
// platform without it (no X server, the off-screen platform) the state is
// unknown.

#include <optional>

struct QPLockKeys {
    bool capsLock = false;
    bool numLock = false;
};

// The locks now; nothing where the platform cannot tell.
std::optional<QPLockKeys> QPQueryLockKeys();
