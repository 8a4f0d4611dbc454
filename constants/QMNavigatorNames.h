#pragma once

// Names by which the navigator selects its panes, and the fixed texts of its
// script-note pane.

#include <string_view>

namespace QMNavigatorNames {

// The panes; the navigator opens on the stored one, else on the scenes.
inline constexpr std::string_view kScenesPane = "Scenes";
inline constexpr std::string_view kScriptNotesPane = "ScriptNotes";
inline constexpr std::string_view kCharactersPane = "Characters";
inline constexpr std::string_view kDefaultPane = kScenesPane;

// The script-note type every note manager holds from the start, shown for
// notes without another type.
inline constexpr std::string_view kNoneNoteType = "None";
// The entry after the last type in the note pane's type list, and the prompt
// it opens for the new type's name.
inline constexpr std::string_view kNewNoteTypeEntry = "New Type...";
inline constexpr std::string_view kNewNoteTypePrompt = "New ScriptNote Type";
inline constexpr std::string_view kNewNoteTypeLabel = "Enter Type:";

}  // namespace QMNavigatorNames
