/*
 * Translates between element names and type codes by searching one table, so both directions
 * agree. A miss yields the empty text one way and UserDefined the other.
 */
#include "QMElementNames.h"

#include "QMStringUtilities.h"

#include <array>
#include <utility>

namespace {

using namespace QMElementNames;

// The names that carry a code; the first seven are the core elements.
constexpr std::array<std::pair<std::string_view, QMElementCode>, 10> kNamedCodes = {{
    {kGeneral, QMElementCode::General},
    {kSceneHeading, QMElementCode::SceneHeading},
    {kAction, QMElementCode::Action},
    {kCharacter, QMElementCode::Character},
    {kParenthetical, QMElementCode::Parenthetical},
    {kDialogue, QMElementCode::Dialogue},
    {kTransition, QMElementCode::Transition},
    {kShot, QMElementCode::Shot},
    {kAct, QMElementCode::Act},
    {kCastList, QMElementCode::CastList},
}};
// Counts the table's leading entries, General to Transition. Their order matters: an entry
// inserted among them would push Transition out of the core test.
constexpr size_t kCoreElementCount = 7;

}  // namespace

std::string_view ElementNameFromCode(int32_t code) {
    for (const auto& [name, named] : kNamedCodes) {
        if (static_cast<int32_t>(named) == code)
            return name;
    }
    return {};
}

QMElementCode ElementCodeFromName(std::string_view name) {
    for (const auto& [named, code] : kNamedCodes) {
        if (named == name)
            return code;
    }
    return QMElementCode::UserDefined;
}

// Unlike ElementCodeFromName, this ignores case: "action" is a core name here but UserDefined
// there.
bool IsCoreElementName(std::string_view name) {
    for (size_t i = 0; i < kCoreElementCount; ++i) {
        if (EqualsIgnoringAsciiCase(name, kNamedCodes[i].first))
            return true;
    }
    return false;
}
