#pragma once

// The program's menu resources: each menu a table of entries, depth
// first, found by its resource id. A resource holds its menus as top-level
// popups; a context menu shows the first of them (the program's own
// context menus have one, titled "_POPUP_"). Labels are stored as the
// menus show them: "&" marks the access key, the text after a tab is the
// shortcut shown beside the item.
//
// Built in: 103, the text window's menu (Cut, Copy, Paste, Insert
// Non-Speaking Character and the Style sub-menu), and 110, the edit menu
// of small text fields (Cut, Copy, Paste). The main window registers its
// menu bar as 129.

#include <cstdint>
#include <span>

struct QPMenuEntry {
    // 0 for a top-level menu, 1 for its items, 2 for the items of a
    // sub-menu, ...
    int depth;
    // kQPMenuPopup for a menu that holds the entries below it of greater
    // depth; kQPMenuSeparator for a separator; else the command.
    int32_t command;
    const char* label;
};

inline constexpr int32_t kQPMenuPopup = -1;
inline constexpr int32_t kQPMenuSeparator = 0;

inline constexpr int32_t kQPTextWindowMenu = 103;
inline constexpr int32_t kQPEditMenu = 110;
inline constexpr int32_t kQPMainMenu = 129;

// The resource's entries; empty for an id that names none.
std::span<const QPMenuEntry> QPFindMenuResource(int32_t resourceID);
// Makes (or replaces) a resource; the entries must live until exit.
void QPRegisterMenuResource(int32_t resourceID, std::span<const QPMenuEntry> entries);
// The entries of the resource's first top-level popup, one depth less
// (its items at depth 0); empty when it has none.
std::span<const QPMenuEntry> QPFirstSubMenu(std::span<const QPMenuEntry> resource);
