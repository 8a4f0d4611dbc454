#pragma once

// The ribbon's quick-access tool bar as it is kept between runs: the
// command ids on it, in order, and whether it sits above the ribbon (the
// default) or below it. Both live under the ribbon's workspace key:
//
//   "SOFTWARE\Quillmate\Quillmate\9.0\Workspace\MFCRibbonBar-59398"
//     "QuickAccessToolbarCommands"  binary: the id list (below)
//     "QuickAccessToolbarOnTop"     integer: 1 above, 0 below
//
// The id list is a count followed by the ids, little-endian: the count in
// two bytes, or, from 0xFFFF on, the two bytes FF FF and the count in four;
// then four bytes per id.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QMRegistryStore;

struct QMQuickAccessState {
    std::vector<int32_t> commands;
    bool onTop = true;

    static constexpr std::string_view kKey = "SOFTWARE\\Quillmate\\Quillmate\\9.0\\Workspace\\MFCRibbonBar-59398";
    static constexpr std::string_view kCommandsValue = "QuickAccessToolbarCommands";
    static constexpr std::string_view kOnTopValue = "QuickAccessToolbarOnTop";

    static std::string EncodeCommands(const std::vector<int32_t>& commands);
    // Null for bytes that are not one whole list (short, long, or a count
    // beyond what the bytes hold).
    static std::optional<std::vector<int32_t>> DecodeCommands(std::string_view bytes);

    // What the user's settings hold: an unreadable or missing list reads as
    // empty, an unreadable or missing place as above the ribbon.
    static QMQuickAccessState Read(const QMRegistryStore& store);
    static QMQuickAccessState Read();  // the user's settings
    // False when the settings file could not be written.
    bool Write(QMRegistryStore& store) const;
    bool Write() const;

    friend bool operator==(const QMQuickAccessState&, const QMQuickAccessState&) = default;
};
