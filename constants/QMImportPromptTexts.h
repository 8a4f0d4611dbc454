#pragma once

// The texts of the prompt shown when a document of the legacy format is
// opened. The document's name goes between the first two texts.

#include <string>
#include <string_view>

namespace QMImportPromptTexts {

// Ends with the opening quotation mark.
inline constexpr std::string_view kOlderFormatStart = "The document \"";
// Begins with the closing quotation mark.
inline constexpr std::string_view kOlderFormatEnd =
    "\" is in an older file format (.qmr). Saving will create a file in the new format (.qmx). "
    "The original file will not be deleted.";
inline constexpr std::string_view kCompatibility =
    "To be compatible with versions 5-7, choose \"Save As...\" and select "
    "\"Quillmate 5-7 Document (.qmr).\"";

}  // namespace QMImportPromptTexts

// The prompt's first text for a document of that name.
std::string ImportPromptFirstText(std::string_view documentName);
