#pragma once

// Where the Typefill settings live between sessions (the program's
// preferences, one value per setting) and the texts Typefill shows: the
// pop-up's captions and the caption of each list, from the string lists.

#include <cstdint>
#include <string>
#include <string_view>

#include "QMRect.h"

class QMTypefillMgr;

namespace QMTypefillPrefKeys {
constexpr std::string_view kCharacter = "Typefill Character";
constexpr std::string_view kTransition = "Typefill Transition";
constexpr std::string_view kSceneHeading = "Typefill Scene Heading";
constexpr std::string_view kAlphabetize = "Typefill Alphabetize Typefill";
constexpr std::string_view kWindowRect = "Typefill Window Rect";
constexpr std::string_view kColor = "Typefill Color";
constexpr std::string_view kGuessCharacters = "Typefill Guess Characters";
constexpr std::string_view kTabToExtension = "Typefill Tab To Character Extension";
constexpr std::string_view kAutoPosition = "Typefill Auto Position Window";
constexpr std::string_view kUseWindow = "Typefill Use Typefill Window";
}  // namespace QMTypefillPrefKeys

// Reads the settings over the manager's members: character completion
// and the suggestion colour start from their defaults, every other value
// stays as it is unless one is stored.
void QMReadTypefillPreferences(QMTypefillMgr& typefill);
// Stores all ten settings.
void QMWriteTypefillPreferences(const QMTypefillMgr& typefill);

// The pop-up's rectangle when none is stored: 200 by 150, centred across
// the work area, its top a third of the way down the free height.
QMRect QMDefaultTypefillWindowRect(const QMRect& workArea);

// The caption of a list type (0 Characters, 1 Extensions, 2 scene intros,
// 3 locations, 4 times of day); empty for any other.
std::string QMTypefillListCaption(int32_t listType);
// The caption of the pop-up while it offers completions, and while it
// offers the element list.
std::string QMTypefillCompletionCaption();
std::string QMTypefillElementListCaption();
// The location text that is never learned as a location.
std::string QMTypefillNoLocationText();
