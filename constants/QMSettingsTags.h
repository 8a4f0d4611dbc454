#pragma once

// Four-character tags under which whole settings objects are stored, each
// as one binary value under the program's settings root (QMPrefsDataStore).

#include "QMSettingsNames.h"

#include <string_view>

namespace QMSettingsTags {

inline constexpr std::string_view kAppPrefs = QMSettingsNames::kAppPrefsTag;
inline constexpr std::string_view kFontMapping = "FmaP";
inline constexpr std::string_view kAutoSave = "AutO";
inline constexpr std::string_view kSpelling = "SpeL";
inline constexpr std::string_view kCharacterReport = "ChrT";
inline constexpr std::string_view kStatisticsReport = "StrT";
inline constexpr std::string_view kScriptReport = "SprT";
inline constexpr std::string_view kScriptNoteReport = "SnrT";
inline constexpr std::string_view kLocationReport = "LorT";
inline constexpr std::string_view kSceneReport = "ScrT";
inline constexpr std::string_view kCastReport = "CarT";
// The keyboard shortcut table, stored through the registry stream directly.
inline constexpr std::string_view kShortcuts = "Shct";

// Defined beside the others; nothing is stored under them.
inline constexpr std::string_view kPrint = "PrnT";
inline constexpr std::string_view kHelp = "HelP";
inline constexpr std::string_view kSummaryReport = "SmrT";
inline constexpr std::string_view kFormat = "ForM";
inline constexpr std::string_view kPersonal = "PerS";
inline constexpr std::string_view kFind = "FinD";
inline constexpr std::string_view kAuthor = "AutH";
inline constexpr std::string_view kDate = "DatH";
inline constexpr std::string_view kEmail = "EmaL";
inline constexpr std::string_view kRun = "Run!";
inline constexpr std::string_view kThesaurus = "TheS";
inline constexpr std::string_view kBackup = "BacK";
inline constexpr std::string_view kTools = "TooL";
inline constexpr std::string_view kMaxFiles = "MaxF";
inline constexpr std::string_view kRecent = "RcnT";

}  // namespace QMSettingsTags
