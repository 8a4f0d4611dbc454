#pragma once

// The compatibility warnings of saving and opening documents.

#include <string>


// The current version of the XML document format.
inline constexpr int kQMXMLFormatVersion = 2;

// The support site named at the end of the compatibility messages.
inline constexpr const char* kQMSupportSiteAddress = "https://www.quillmate.com/support";

// Shown before the first Save As, Export or warned save of an
// installation, and never again once "Save Warning Shown" is stored.
void ShowSaveCompatibilityWarning();

// Warns about a file of another format version than this program's:
// a newer one with an alert (the file is read all the same), an older one
// with the old-format dialog unless "Dont Show Deprecated File Warning" is
// set (the dialog's check box is stored there).
void WarnAboutXMLVersion(int fileVersion);

namespace QMDocumentWarningTexts {
std::string SaveWarning();
std::string NewerVersion();
inline constexpr const char* kDeprecatedTitle = "Opening Previous File Format Version";
std::string DeprecatedFile();
}  // namespace QMDocumentWarningTexts
