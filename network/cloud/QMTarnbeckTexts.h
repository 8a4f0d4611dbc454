/*
 * Holds the texts that cloud commands report, and gives each fault its text. The texts serve for
 * more than display: the sign-in dialog compares the info text with these constants to learn how a
 * request ended, so commands and listeners must share them. Many actions have one text for
 * sending, one for success and one for failure. FaultText and IsFaultText cover the same five
 * faults and must change together.
 */
#pragma once

// The status texts that the cloud client's requests report when they are
// sent and when they complete (the info text of its notifications).

#include <string_view>

#include "QMTarnbeckSocket.h"

namespace QMTarnbeckText {

// The sign-in dialog does not show this as it is: it puts "Unable to connect" in its place, or
// kNoServer when no server is named.
inline constexpr std::string_view kCouldNotConnect = "Could not connect";
// What the sign-in and the project window say while the settings name no
// server ("Tarnbeck Server"): nothing can be asked then.
inline constexpr std::string_view kNoServer =
    "No Tarnbeck server is named in the settings (\"Tarnbeck Server\"), so Quillmate cannot sign in.";
inline constexpr std::string_view kConnectionError = "Connection error. Please try again.";
inline constexpr std::string_view kAdding = "Adding project";
inline constexpr std::string_view kAdded = "Project added successfully";
inline constexpr std::string_view kAddError = "Error adding project";
inline constexpr std::string_view kDeleting = "Deleting project";
inline constexpr std::string_view kDeleted = "Project deleted successfully";
inline constexpr std::string_view kDeleteError = "Error deleting project on server";
inline constexpr std::string_view kDeleteLocalError = "Could not delete local file";
// Both downloads of a version comparison report with these three texts, this one when sent.
inline constexpr std::string_view kDownloading = "Downloading project";
inline constexpr std::string_view kDownloaded = "Project downloaded";
inline constexpr std::string_view kDownloadError = "Error downloading project";
inline constexpr std::string_view kSaving = "Saving project";
inline constexpr std::string_view kSaved = "Project saved successfully";
inline constexpr std::string_view kSaveError = "Could not save project on server";
inline constexpr std::string_view kSavedLocally = "Project saved locally";
// No failure text goes with these two: an unexpected answer to the version list request leaves the
// result text untouched.
inline constexpr std::string_view kUpdatingVersions = "Updating version list";
inline constexpr std::string_view kVersionsUpdated = "Version list updated";
inline constexpr std::string_view kSigningIn = "Signing in";
// The sign-in dialog takes this text as its signal to keep or remove the saved login and finish.
inline constexpr std::string_view kSignedIn = "Signed in successfully";
inline constexpr std::string_view kInvalidLogin = "Invalid username or password";
inline constexpr std::string_view kSignedOut = "Signed out successfully";
inline constexpr std::string_view kOpeningVersion = "Opening version";
inline constexpr std::string_view kVersionOpened = "Version opened successfully";
inline constexpr std::string_view kVersionOpenError = "Error opening version";
inline constexpr std::string_view kSettingCurrent = "Setting draft as current version";
inline constexpr std::string_view kCurrentSet = "Draft successfully set as current version";
inline constexpr std::string_view kCurrentError = "Error setting draft as current version";
inline constexpr std::string_view kModifyingDraft = "Modifying draft name and comment";
inline constexpr std::string_view kDraftModified = "Draft name and comment modified";
inline constexpr std::string_view kDraftModifyError = "Failed to modify draft name and comment";

// What happened when an exchange brought no usable answer.
inline constexpr std::string_view kNoAnswer = "The server did not answer";
inline constexpr std::string_view kConnectionLost = "The connection to the server was lost";
inline constexpr std::string_view kNotUnderstood = "The server's answer was not understood";
inline constexpr std::string_view kRefusedPlain =
    "Not sent: the connection to the server is not encrypted, and a password is never sent without encryption";
inline constexpr std::string_view kRefusedPlainLocal =
    "Not sent: the connection to the server on this computer is not encrypted, and the setting \"Tarnbeck Allow "
    "Plain Local\" is off";

// The text of a fault; empty for none.
constexpr std::string_view FaultText(QMTarnbeckFault fault) {
    // With no default case, a compiler can warn when a new fault has no text here.
    switch (fault) {
        case QMTarnbeckFault::kNone: return {};
        case QMTarnbeckFault::kNoAnswer: return kNoAnswer;
        case QMTarnbeckFault::kConnectionLost: return kConnectionLost;
        case QMTarnbeckFault::kNotUnderstood: return kNotUnderstood;
        case QMTarnbeckFault::kRefusedPlain: return kRefusedPlain;
        case QMTarnbeckFault::kRefusedPlainLocal: return kRefusedPlainLocal;
    }
    // Reached only by a value outside the enumerators.
    return {};
}

// Whether a result text is one of the fault texts.
constexpr bool IsFaultText(std::string_view text) {
    // A fault text left out here would match no branch in the sign-in dialog's Notify, and its
    // controls would stay off. An empty text, as FaultText gives for kNone, answers false.
    return text == kNoAnswer || text == kConnectionLost || text == kNotUnderstood || text == kRefusedPlain ||
           text == kRefusedPlainLocal;
}

}  // namespace QMTarnbeckText
