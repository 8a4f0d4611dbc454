#include "QPMenuResources.h"

#include <map>

namespace {

constexpr QPMenuEntry kTextWindowMenu[] = {
    {0, kQPMenuPopup, "_POPUP_"},
    {1, 57635, "Cu&t"},
    {1, 57634, "&Copy"},
    {1, 57637, "&Paste"},
    {1, kQPMenuSeparator, ""},
    {1, 34002, "&Insert Non-Speaking Character"},
    {1, kQPMenuPopup, "&Style"},
    {2, 50032, "&Plain Text"},
    {2, 32909, "&Bold"},
    {2, 32910, "&Italic"},
    {2, 32911, "&Underline"},
    {2, kQPMenuSeparator, ""},
    {2, 50037, "&Double Underline"},
    {2, 50038, "&Word Underline"},
    {2, 50039, "D&otted Underline"},
    {2, 32922, "Stri&keout"},
    {2, 50041, "Su&perscript"},
    {2, 50042, "Subs&cript"},
    {2, 50043, "&All Caps"},
    {2, 50044, "All &Lower Case"},
    {2, 50045, "S&mall Caps"},
};

constexpr QPMenuEntry kEditMenu[] = {
    {0, kQPMenuPopup, "_POPUP_"},
    {1, 57635, "Cu&t"},
    {1, 57634, "&Copy"},
    {1, 57637, "&Paste"},
};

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
    size_t end = 1;
    while (end < resource.size() && resource[end].depth > 0) ++end;
    return resource.subspan(1, end - 1);
}
