#pragma once

// Names under which single settings are stored as typed values directly
// under the program's settings root (QMPreference). Each entry says what
// is kept, its type and the default a reader uses when it is missing.
// Names are matched exactly by the code that uses them; the store itself
// matches them without regard to ASCII case.

#include "QMSettingsNames.h"

#include <string>
#include <string_view>

namespace QMPrefKeys {

// Switch, default on: the caret keys of the script text behave as in a
// common word processor.
inline constexpr std::string_view kNavigationKeysMimicWord = QMSettingsNames::kNavigationKeysMimicWord;
// File, default none: the template from which new documents are made.
inline constexpr std::string_view kDefaultTemplate = QMSettingsNames::kDefaultTemplate;
// Folder, default the user's documents folder: where documents are opened
// and saved by default.
inline constexpr std::string_view kDocumentsFolder = "Documents Folder";
// Folder, default "Backup" in the user's application-data folder.
inline constexpr std::string_view kBackupDirectory = "Backup Directory";
// Switch, default on: backup copies are made when documents are saved.
inline constexpr std::string_view kBackupActive = "Backup Active";
// Integer, default 50: the most backup files kept.
inline constexpr std::string_view kBackupMaximumFiles = "Backup Maximum Files";
inline constexpr int kBackupMaximumFilesDefault = 50;
// Switch, default on: a new text window shows its ruler.
inline constexpr std::string_view kRulerShown = "Ruler Shown";
// Switch, default off: the warning about sharing documents with the
// previous version has been shown.
inline constexpr std::string_view kSaveWarningShown = "Save Warning Shown";
// A second constant of the same text; nothing reads or writes it.
inline constexpr std::string_view kSaveWarningShownAlso = "Save Warning Shown";
// Switch, default off: opening a document of an older format version
// shows no warning.
inline constexpr std::string_view kDontShowDeprecatedFileWarning = "Dont Show Deprecated File Warning";
// Integer, default 2: alignment of pop-up menus on a tablet computer
// (0 and 1 choose it, 2 follows the system).
inline constexpr std::string_view kHandedness = "Handedness";
inline constexpr int kHandednessDefault = 2;
// Switch, default off: sign in to the cloud service at start-up.
inline constexpr std::string_view kTarnbeckAutoSignIn = "Tarnbeck Auto Sign In";
// Text, default empty: the user name for automatic sign-in.
inline constexpr std::string_view kTarnbeckUsername = "Tarnbeck Username";
// Text, default empty: the password for automatic sign-in. It is never
// written to the settings file but kept in the desktop keyring; see
// QMSecretStore.
inline constexpr std::string_view kTarnbeckPassword = QMSettingsNames::kTarnbeckPassword;
// Switch, default on: the PDF export includes the title page.
inline constexpr std::string_view kIncludeTitlePageInPDF = "Include title page in PDF";
// Rectangle (a subkey), default none: the last frame of the navigator window.
inline constexpr std::string_view kNavigatorWindowFrame = "NSWindow Frame Navigator";
// Switch, default on: whether the import prompt is shown when a legacy
// document is opened. The full name is this prefix followed directly by
// the file-dialog filter text of the legacy document format.
inline constexpr std::string_view kShowImportToPrefix = "Show Import To ";
// Switch, default on: whether the prompt is shown when a document is saved
// in the legacy format; the prefix followed by the format's filter text.
inline constexpr std::string_view kShowExportToPrefix = "Show Export To ";
// Defined but neither read nor written.
inline constexpr std::string_view kQuartzAntiAliasing = "Quartz AntiAliasing";
// Switch, default on: reopen the documents of the last session at start-up.
inline constexpr std::string_view kWorkspace = QMSettingsNames::kWorkspace;

// Text, default empty: the local date and time ("2026-12-17 04:30:00") at
// which the writer was last offered a newer version.
inline constexpr std::string_view kLastUpdateCheck = "last update check";
// Text, default empty: the address (http or https, a host and an optional
// port) of the server that the launch-time update check asks for the
// newest version. Nothing is asked while it is empty.
inline constexpr std::string_view kUpdateServer = "Update Server";
// Texts: the web addresses that the Help menu's links open (the maker's
// web site, the online manual, the cloud service's web site); each has a
// default (QMWebLinks).
inline constexpr std::string_view kWebSite = "Web Site";
inline constexpr std::string_view kOnlineManual = "Online Manual";
inline constexpr std::string_view kTarnbeckWebSite = "Tarnbeck Web Site";

inline std::string ShowImportToKey(std::string_view legacyFilterText) {
    std::string key(kShowImportToPrefix);
    key.append(legacyFilterText);
    return key;
}

inline std::string ShowExportToKey(std::string_view legacyFilterText) {
    std::string key(kShowExportToPrefix);
    key.append(legacyFilterText);
    return key;
}

}  // namespace QMPrefKeys
