#pragma once

// The program-wide string-resource keys, one run per string list. A key's
// index is its place in its run: the keys of a table are numbered 0, 1,
// 2, ... in the order in which they are made, and every key keeps its place
// whether or not any code names it, because the list files hold one text
// per key in that same order. Moving or leaving out a key would point the
// program at other texts.
//
// Code names a key through one of the named constants below, or as
// QMStringKeys::kCore[38] where no name has been given yet; both are the
// same key. Give a key a name here when code starts to use it.

#include "QMStreamProgress.h"
#include "QMStringResourceID.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace QMStringKeys {

inline constexpr std::string_view kAdditionalStringsTable = "Additional Strings";
inline constexpr std::string_view kQuillmateTable = "Quillmate";
inline constexpr std::string_view kCoreTable = "Core";

inline constexpr size_t kAdditionalStringsCount = 444;
inline constexpr size_t kQuillmateCount = 556;
inline constexpr size_t kCoreCount = 110;

// Makes a table's keys one after another from a running counter, so the
// index of each key is the number of keys made before it.
template <size_t N>
consteval std::array<QMStringResourceID, N> MakeKeyRun(std::string_view table) {
    std::array<QMStringResourceID, N> keys{};
    int32_t counter = 0;
    for (auto& key : keys) key = QMStringResourceID{table, counter++};
    return keys;
}

inline constexpr auto kAdditionalStrings = MakeKeyRun<kAdditionalStringsCount>(kAdditionalStringsTable);
inline constexpr auto kQuillmate = MakeKeyRun<kQuillmateCount>(kQuillmateTable);
inline constexpr auto kCore = MakeKeyRun<kCoreCount>(kCoreTable);

// "Core": the style words that the description of a font appends after its
// name and size, one per style that is set, in the order of the style bits
// as font descriptions list them.
inline constexpr QMStringResourceID kCoreStyleBold = kCore[1];
inline constexpr QMStringResourceID kCoreStyleItalic = kCore[2];
inline constexpr QMStringResourceID kCoreStyleUnderline = kCore[3];
inline constexpr QMStringResourceID kCoreStyleAllCaps = kCore[4];
inline constexpr QMStringResourceID kCoreStyleStrikeout = kCore[5];
inline constexpr QMStringResourceID kCoreStyleDottedUnderline = kCore[6];
inline constexpr QMStringResourceID kCoreStyleDoubleUnderline = kCore[7];
inline constexpr QMStringResourceID kCoreStyleWordUnderline = kCore[8];
inline constexpr QMStringResourceID kCoreStyleSuperscript = kCore[9];
inline constexpr QMStringResourceID kCoreStyleSubscript = kCore[10];
inline constexpr QMStringResourceID kCoreStyleAllLower = kCore[11];
inline constexpr QMStringResourceID kCoreStyleSmallCaps = kCore[12];
// Menu texts of Undo and Redo while there is nothing to undo or redo, and
// the prefixes of their texts while there is.
inline constexpr QMStringResourceID kCoreCantUndo = kCore[13];
inline constexpr QMStringResourceID kCoreCantRedo = kCore[14];
inline constexpr QMStringResourceID kCoreUndo = kCore[15];
inline constexpr QMStringResourceID kCoreRedo = kCore[16];
// Titles of the progress reports of reading and writing a whole document.
inline constexpr QMStringResourceID kCoreReadingProgress = kCore[38];
inline constexpr QMStringResourceID kCoreWritingProgress = kCore[39];
static_assert(kCoreReadingProgress == QMStreamProgress::kReadingTitle &&
              kCoreWritingProgress == QMStreamProgress::kWritingTitle);

// The page of the script registration service (File > Register Script).
inline constexpr QMStringResourceID kRegisterScriptAddress = kCore[94];

// The abbreviations after whose period typing does not start a sentence:
// words with their periods, two characters apart (", ").
inline constexpr QMStringResourceID kCoreAbbreviations = kCore[95];

// "Quillmate": undo names and alerts of the script.
inline constexpr QMStringResourceID kQuillmateNotOnCharacter = kQuillmate[2];
inline constexpr QMStringResourceID kQuillmateNoSecondSpeech = kQuillmate[3];
inline constexpr QMStringResourceID kQuillmateDualDialogueUndo = kQuillmate[30];
inline constexpr QMStringResourceID kQuillmateNotAQuillmateFile = kQuillmate[148];
inline constexpr QMStringResourceID kQuillmateExportProgress = kQuillmate[210];
// The progress text of an import, shown before the imported file's name.
inline constexpr QMStringResourceID kQuillmateImportProgress = kQuillmate[211];
// The alert of an RTF import whose file does not begin with "{".
inline constexpr QMStringResourceID kQuillmateNotRTF = kQuillmate[227];
inline constexpr QMStringResourceID kQuillmateSceneTitleUndo = kQuillmate[534];
inline constexpr QMStringResourceID kQuillmateSceneSummaryUndo = kQuillmate[535];
inline constexpr QMStringResourceID kQuillmateSceneColorUndo = kQuillmate[536];
inline constexpr QMStringResourceID kQuillmateSceneCastListUndo = kQuillmate[537];
inline constexpr QMStringResourceID kQuillmateOmitSceneUndo = kQuillmate[544];
inline constexpr QMStringResourceID kQuillmateScriptNoteEditUndo = kQuillmate[545];
inline constexpr QMStringResourceID kQuillmateScriptNoteNameUndo = kQuillmate[546];
inline constexpr QMStringResourceID kQuillmateScriptNoteColorUndo = kQuillmate[547];
inline constexpr QMStringResourceID kQuillmateScriptNoteUndo = kQuillmate[548];
inline constexpr QMStringResourceID kQuillmateArcBeatUndo = kQuillmate[549];
inline constexpr QMStringResourceID kQuillmateScriptNoteTypeUndo = kQuillmate[550];
inline constexpr QMStringResourceID kQuillmateScriptNoteInsertUndo = kQuillmate[551];
inline constexpr QMStringResourceID kQuillmateScriptNoteAnchorUndo = kQuillmate[553];
// The errors of a page range: a page label no page has ("There is no page
// "12" in this document.") and a character a range cannot hold.
inline constexpr QMStringResourceID kQuillmateNoSuchPage = kQuillmate[18];
inline constexpr QMStringResourceID kQuillmatePageRangeCharacter = kQuillmate[236];
inline constexpr QMStringResourceID kQuillmateNoSuchPageEnd = kQuillmate[237];
// What a print job prints, shown after "Printing" with the document's name.
inline constexpr QMStringResourceID kQuillmatePrintJobScript = kQuillmate[554];
inline constexpr QMStringResourceID kQuillmatePrintJobDocument = kQuillmate[555];

// "Additional Strings": the locale that start-up hands to the C library.
inline constexpr QMStringResourceID kAdditionalStringsLocale = kAdditionalStrings[420];

}  // namespace QMStringKeys
