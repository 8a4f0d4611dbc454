#pragma once

// The main window's classic menu bar and its accelerator keys: every
// command of the program in the classic view. Labels are stored as the
// menus show them: "&" marks the access key, the text after a tab is the
// shortcut shown beside the item.

#include <QKeyCombination>
#include <cstdint>
#include <span>

struct QPMenuEntry {
    // 0 for a top-level menu, 1 for its items, 2 for the items of a
    // sub-menu, ...
    int depth;
    // kPopup for a menu that holds the entries below it of greater depth;
    // kSeparator for a separator; else the command.
    int32_t command;
    const char* label;
};

inline constexpr int32_t kQPMenuPopup = -1;
inline constexpr int32_t kQPMenuSeparator = 0;

struct QPAccelerator {
    int32_t command;
    QKeyCombination key;
};

// The menu bar, in order, depth first.
std::span<const QPMenuEntry> QPClassicMenu();
// The accelerator table; several keys may lead to one command.
std::span<const QPAccelerator> QPFrameAccelerators();
