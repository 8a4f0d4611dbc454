#pragma once

// Names under which the foundation itself keeps settings. They belong to
// the program-wide preference names and settings tags (constants/
// QMPreferenceKeys.h, QMSettingsTags.h), which refer to these; they are
// defined here because the foundation cannot see the constants layer.

#include <string_view>

namespace QMSettingsNames {

// The application preferences record.
inline constexpr std::string_view kAppPrefsTag = "AppP";
inline constexpr std::string_view kDefaultTemplate = "Default Template";
inline constexpr std::string_view kNavigationKeysMimicWord = "Navigation Keys Mimic Word";
inline constexpr std::string_view kWorkspace = "Workspace";
// Kept in the desktop keyring, never in the settings file (QMSecretStore).
inline constexpr std::string_view kTarnbeckPassword = "Tarnbeck Password";

}  // namespace QMSettingsNames
