#pragma once

// The names of the script's element types and the type codes they stand for.
// Stored documents, templates and macros name elements by these texts.

#include <cstdint>
#include <string_view>

// Element type codes; 11 is not used.
enum class QMElementCode : int32_t {
    Invalid = 0,
    UserDefined = 1,
    General = 2,
    SceneHeading = 3,
    Action = 4,
    Character = 5,
    Parenthetical = 6,
    Dialogue = 7,
    Transition = 8,
    Shot = 9,
    Act = 10,
    CastList = 12,
};

namespace QMElementNames {

inline constexpr std::string_view kGeneral = "General";
inline constexpr std::string_view kSceneHeading = "Scene Heading";
inline constexpr std::string_view kAction = "Action";
inline constexpr std::string_view kCharacter = "Character";
inline constexpr std::string_view kParenthetical = "Parenthetical";
inline constexpr std::string_view kDialogue = "Dialogue";
inline constexpr std::string_view kTransition = "Transition";
inline constexpr std::string_view kShot = "Shot";
inline constexpr std::string_view kAct = "Act";
// A default element of a new script; it has no code of its own and is a
// user-defined element.
inline constexpr std::string_view kScene = "Scene";
// Also the default element of the automatic cast list.
inline constexpr std::string_view kCastList = "Cast List";

}  // namespace QMElementNames

// The name of a code; the empty text for 0, 1, 11 and every unknown number.
std::string_view ElementNameFromCode(int32_t code);

// The code of an element named `name`, compared exactly. Every other name,
// "Scene" included, is a user-defined element.
QMElementCode ElementCodeFromName(std::string_view name);

// Whether `name` is one of the seven core element names ("General" to
// "Transition") when letter case is ignored.
bool IsCoreElementName(std::string_view name);
