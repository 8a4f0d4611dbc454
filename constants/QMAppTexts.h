#pragma once

// The product and folder names, the tutorial templates, the placeholder
// texts of scene items, the default page size and two small marks.

#include <cstdint>
#include <string_view>

namespace QMAppTexts {

// The product: the company key of the settings, the caption of alerts and the
// name of the product's folder in the user's application-data folder.
inline constexpr std::string_view kProductName = "Quillmate";
// The per-version folder inside the product's folder; backups go to its
// "Backup" folder.
inline constexpr std::string_view kProductVersionFolder = "Quillmate 9";
inline constexpr std::string_view kTemplatesFolder = "Templates";

// The tutorial templates, opened from the tutorial folder by the tutorial
// commands.
inline constexpr std::string_view kOutlineTutorialFile = "Harrowmere - Outline.qmxt";
inline constexpr std::string_view kScriptTutorialFile = "Harrowmere - Script.qmxt";
inline constexpr std::string_view kShootingScriptTutorialFile = "Harrowmere - Shooting Script.qmxt";

// What a scene item (an index card or outline row) shows for an empty part.
inline constexpr std::string_view kAddSceneHeading = "Add Scene Heading";
inline constexpr std::string_view kAddSceneTitle = "Add Scene Title";
inline constexpr std::string_view kAddSceneSummary = "Add Scene Summary";

// Drawn beside a line of revision value 5, in place of the revision set's
// own mark, when the text's revision display asks for it.
inline constexpr std::string_view kRevisionMarginMark = "|";
// The text of a cell that has no value.
inline constexpr std::string_view kEmptyText = "";

}  // namespace QMAppTexts

// The tutorial template that a tutorial command opens; the empty text for any
// other command, which opens nothing.
std::string_view TutorialFileForCommand(int32_t commandID);

// The page size of every new multi-page text until its document sets another.
struct QMNamedPageSize {
    std::string_view name;
    double width;   // inches
    double height;  // inches
};
inline constexpr QMNamedPageSize kDefaultPageSize{"US Letter", 8.5, 11.0};
