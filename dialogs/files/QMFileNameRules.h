#pragma once

// The name rules of the program's open and save dialogs: the extensions a
// filter offers, the name a save dialog starts with, the extension a file
// type switch puts on the name, the extension added to an accepted name,
// and the question before an existing file is replaced.
//
// Extensions are kept with their dot (".qmx"). A filter is the usual
// "Description|pattern|Description|pattern|" text.

#include <functional>
#include <string>
#include <vector>

namespace QMFileNameRules {

// For every filter entry, its first pattern without the leading "*"
// (".qmx" from "*.qmx;*.qmxt").
std::vector<std::string> FilterExtensions(const std::string& filter);

// The name a save dialog starts with: an extension that the filter offers
// is dropped, then the default one (without its dot) is added, so a name
// whose extension the filter does not offer keeps it and gains the default.
std::string InitialName(const std::string& name, const std::string& defaultExtension,
                        const std::vector<std::string>& filterExtensions);

// The name in the field after the writer picked another file type: the
// type's extension replaces the text after the name's last "."; a name
// without one gains it.
std::string ApplyTypeExtension(const std::string& name, const std::string& typeExtension);

// The path a save dialog hands on: unless the file name's extension
// (compared lower-cased) is the selected type's, that is appended. An
// open dialog (no selected extension) leaves the path as it is.
std::string AcceptedPath(const std::string& path, const std::string& selectedExtension);

enum class QMReplaceAnswer { kAccept, kRefuse };

// The question before a save dialog accepts an existing file. `ask` shows
// the question and answers true for Yes. A file that cannot be written
// (read-only, or held) is refused with an alert. Nothing here opens the
// file for writing: the file stays whole until the save itself replaces
// it.
QMReplaceAnswer ConfirmReplace(const std::string& path, const std::function<bool(const std::string&)>& ask);

// The question's text.
std::string ReplaceQuestion(const std::string& path);

}  // namespace QMFileNameRules
