#pragma once

// Labels of the script window's hint that tells what Tab and Return do next
// at the insertion point, chosen by the paragraph's Typefill state.

#include <string_view>

namespace QMNextKeyHintLabels {

// In a Character paragraph while the Typefill character lists apply.
inline constexpr std::string_view kSelectCharacter = "Select Character";
inline constexpr std::string_view kSelectExtension = "Select Extension";
inline constexpr std::string_view kExtensionsList = "Extensions List";
inline constexpr std::string_view kSelectCharacterDialogue = "Select Character, Dialogue";
inline constexpr std::string_view kSelectExtensionDialogue = "Select Extension, Dialogue";
inline constexpr std::string_view kSelectElement = "Select Element";

// In a Scene Heading paragraph.
inline constexpr std::string_view kSelectSceneIntro = "Select Scene Intro";
inline constexpr std::string_view kSelectLocation = "Select Location";
inline constexpr std::string_view kSelectTimeOfDay = "Select Time of Day";
inline constexpr std::string_view kLocationList = "Location List";
inline constexpr std::string_view kTimeOfDayList = "Time of Day List";
inline constexpr std::string_view kSelectSceneIntroAction = "Select Scene Intro, Action";
inline constexpr std::string_view kSelectLocationAction = "Select Location, Action";
inline constexpr std::string_view kSelectTimeOfDayAction = "Select Time of Day, Action";

// Between the Tab part and the Return part of the hint.
inline constexpr std::string_view kPartSeparator = ", ";

}  // namespace QMNextKeyHintLabels
