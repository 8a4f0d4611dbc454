#pragma once

// Names of the script text's edit operations. Each edit records its call
// under one of these names and offers it to the text's edit delegate before
// it is applied; in live collaboration each running copy replays the edits
// of its peers by the same names, so they are part of the wire protocol.

#include <string_view>

namespace QMEditOperationNames {

inline constexpr std::string_view kCharTyped = "CharTyped";
inline constexpr std::string_view kTypeText = "TypeText";
// Recorded, but not replayed by peers.
inline constexpr std::string_view kPasteText = "PasteText";
inline constexpr std::string_view kScrapPaste = "ScrapPaste";
inline constexpr std::string_view kScrapMemoryPaste = "ScrapMemoryPaste";
inline constexpr std::string_view kSetText = "SetText";
inline constexpr std::string_view kDeleteText = "DeleteText";
inline constexpr std::string_view kParagraphDesc = "ParagraphDesc";
inline constexpr std::string_view kFontDesc = "FontDesc";
inline constexpr std::string_view kTheFontDesc = "TheFontDesc";
// Recorded, but not replayed by peers.
inline constexpr std::string_view kSetStyleSheetID = "SetStyleSheetID";
inline constexpr std::string_view kApplyElement = "ApplyElement";
inline constexpr std::string_view kForegroundColor = "ForegroundColor";
inline constexpr std::string_view kBackgroundColor = "BackgroundColor";
inline constexpr std::string_view kInvisiblesColor = "InvisiblesColor";
inline constexpr std::string_view kShowInvisibles = "ShowInvisibles";
inline constexpr std::string_view kSmartQuotes = "SmartQuotes";
inline constexpr std::string_view kTypefillEnabled = "TypefillEnabled";
inline constexpr std::string_view kInsertDualDialogue = "InsertDualDialogue";
inline constexpr std::string_view kExpandDualDialogue = "ExpandDualDialogue";

}  // namespace QMEditOperationNames
