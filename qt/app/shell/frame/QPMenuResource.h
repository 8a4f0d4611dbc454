#pragma once

// The main window's classic menu bar and its accelerator keys: every
// command of the program in the classic view. Labels are stored as the
// menus show them: "&" marks the access key, the text after a tab is the
// shortcut shown beside the item.

#include <QKeyCombination>
#include <cstdint>
#include <span>

#include "QPMenuResources.h"

struct QPAccelerator {
    int32_t command;
    QKeyCombination key;
};

// The menu bar, in order, depth first (the program's menu resource 129).
std::span<const QPMenuEntry> QPClassicMenu();
// The accelerator table; several keys may lead to one command.
std::span<const QPAccelerator> QPFrameAccelerators();
