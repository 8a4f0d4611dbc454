#pragma once

// What the ribbon's tabs hold, in order: each tab a list of rows, each row
// a group (its name) or what goes into the group before it (a button, a
// button with a menu, the element list, the highlighter). QPRibbonManager
// makes a tab's groups from its rows when the tab is first shown.

#include <cstdint>
#include <span>

namespace QPRibbonTabs {

// An item of a button's menu; a command of 0 is a separator.
struct Item {
    int32_t command;
    const char* label;
};

struct Row {
    enum class Kind { kGroup, kButton, kMenuButton, kElementList, kHighlighter };
    Kind kind;
    int32_t command;
    const char* label;  // the group's name, or the button's label
    std::span<const Item> items;  // a menu button's menu
};

struct Tab {
    const char* name;  // with the access key's "&"
    std::span<const Row> rows;
};

// The tabs from left to right.
std::span<const Tab> All();

}  // namespace QPRibbonTabs
