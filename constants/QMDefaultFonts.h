#pragma once

// The program-wide default fonts. The font specs themselves take
// their colours from the cached system colours, so they are built at start-up
// from these fields once that cache is filled; the text colour is the system
// window-text colour and the background the system window colour.

#include <cstdint>
#include <string_view>

// The default font name wherever a component needs one.
inline constexpr std::string_view kDefaultScriptFontName = "Courier Quillmate";

// A font name that is a marker, not an installed font: it names the
// desktop's interface font, the one dialog controls use.
inline constexpr std::string_view kDefaultGuiFontName = "DefaultGuiFont";

// The fields of a default font spec other than its two colours.
struct QMDefaultFontFields {
    std::string_view name;
    int32_t size;  // points; -1 names no size of its own
    int32_t style;
    int32_t customStyle;
    int32_t adornmentStyle;
};

// Header and footer fields use it.
inline constexpr QMDefaultFontFields kDefaultScriptFont{kDefaultScriptFontName, 12, 0, 0, 0};
// Dialog controls measure their texts in it.
inline constexpr QMDefaultFontFields kDefaultGuiFont{kDefaultGuiFontName, -1, 0, 0, 0};
