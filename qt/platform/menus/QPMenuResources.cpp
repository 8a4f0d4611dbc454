/*
 * Keeps the built-in context menus as constant tables, and a registry from resource id to table
 * that can be added to at run time. Lookups hand out views of the tables, not copies, and a
 * context menu is the part of such a view that belongs to its first popup.
 */
#include "QPMenuResources.h"
#include "QMCommandIDs.h"
#include "QMTxCmdHandler.h"

#include <map>

namespace {

// Order and depth make the nesting: the entries at depth 2 belong to the Style popup before them.
constexpr QPMenuEntry kTextWindowMenu[] = {
    {0, kQPMenuPopup, "_POPUP_"},
    {1, QMCommandIDs::kCut, "Cu&t"},
    {1, QMCommandIDs::kCopy, "&Copy"},
    {1, QMCommandIDs::kPaste, "&Paste"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kInsertNonSpeakingCharacter, "&Insert Non-Speaking Character"},
    {1, kQPMenuPopup, "&Style"},
    {2, QMCommandIDs::kPlainText, "&Plain Text"},
    {2, QMCommandIDs::kBold, "&Bold"},
    {2, QMCommandIDs::kItalic, "&Italic"},
    {2, QMCommandIDs::kUnderline, "&Underline"},
    {2, kQPMenuSeparator, ""},
    {2, QMCommandIDs::kDoubleUnderline, "&Double Underline"},
    {2, QMCommandIDs::kWordUnderline, "&Word Underline"},
    {2, QMCommandIDs::kDottedUnderline, "D&otted Underline"},
    {2, QMCommandIDs::kStrikeout, "Stri&keout"},
    {2, QMCommandIDs::kSuperscript, "Su&perscript"},
    {2, QMCommandIDs::kSubscript, "Subs&cript"},
    {2, QMCommandIDs::kAllCaps, "&All Caps"},
    {2, QMCommandIDs::kAllLowerCase, "All &Lower Case"},
    {2, QMCommandIDs::kSmallCaps, "S&mall Caps"},
};

constexpr QPMenuEntry kEditMenu[] = {
    {0, kQPMenuPopup, "_POPUP_"},
    {1, QMCommandIDs::kCut, "Cu&t"},
    {1, QMCommandIDs::kCopy, "&Copy"},
    {1, QMCommandIDs::kPaste, "&Paste"},
};

// Made on first use, so the built-in menus are in place before a registration, however early, adds
// to them or replaces one.
std::map<int32_t, std::span<const QPMenuEntry>>& Resources() {
    static std::map<int32_t, std::span<const QPMenuEntry>> resources{
        {kQPTextWindowMenu, kTextWindowMenu},
        {kQPEditMenu, kEditMenu},
    };
    return resources;
}

}  // namespace

std::span<const QPMenuEntry> QPFindMenuResource(int32_t resourceID) {
    const auto found = Resources().find(resourceID);
    return found == Resources().end() ? std::span<const QPMenuEntry>() : found->second;
}

void QPRegisterMenuResource(int32_t resourceID, std::span<const QPMenuEntry> entries) {
    Resources()[resourceID] = entries;
}

std::span<const QPMenuEntry> QPFirstSubMenu(std::span<const QPMenuEntry> resource) {
    if (resource.empty() || resource[0].depth != 0 || resource[0].command != kQPMenuPopup) return {};
    // Stops at the next top-level entry or the end. The edit menu has 4 entries, so `end` reaches
    // 4 and subspan(1, 3) holds Cut, Copy and Paste, their depth still 1.
    size_t end = 1;
    while (end < resource.size() && resource[end].depth > 0) ++end;
    return resource.subspan(1, end - 1);
}
