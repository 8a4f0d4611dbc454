/*
 * Works out file names for open and save dialogs by cutting and joining strings, and settles
 * whether an existing file may be replaced. The functions that test or swap an extension share one
 * helper that finds it, so they agree on what counts as one. Only the replace check looks at the
 * disk; it asks the user first and tests write permission after a Yes.
 */
#include "QMFileNameRules.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "QMAlert.h"
#include "QMDialogTypes.h"

namespace {

// From the last "/" on.
size_t NameStart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// The position of the file name's last ".", npos when it has none.
size_t ExtensionStart(const std::string& path) {
    const size_t dot = path.rfind('.');
    // A dot before the name belongs to a folder: "/a.b/draft" has no extension.
    return dot == std::string::npos || dot < NameStart(path) ? std::string::npos : dot;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

namespace QMFileNameRules {

std::vector<std::string> FilterExtensions(const std::string& filter) {
    std::vector<std::string> extensions;
    size_t at = 0;
    // Each pass takes one description and pattern pair: "Scripts|*.qmx;*.qmxt|Text|*.txt" gives
    // ".qmx", then ".txt". The last pattern may lack its closing bar; a description with no bar
    // after it ends the loop.
    while (at < filter.size()) {
        const size_t patternStart = filter.find('|', at);
        if (patternStart == std::string::npos) break;
        size_t patternEnd = filter.find('|', patternStart + 1);
        if (patternEnd == std::string::npos) patternEnd = filter.size();
        std::string pattern = filter.substr(patternStart + 1, patternEnd - patternStart - 1);
        pattern = pattern.substr(0, pattern.find(';'));
        // A pattern of stars alone finds no other character, so the whole text is erased and an
        // empty entry keeps its place in the list.
        pattern.erase(0, pattern.find_first_not_of('*'));
        extensions.push_back(pattern);
        at = patternEnd + 1;
    }
    return extensions;
}

std::string InitialName(const std::string& name, const std::string& defaultExtension,
                        const std::vector<std::string>& filterExtensions) {
    std::string base = name;
    const size_t dot = ExtensionStart(name);
    if (dot != std::string::npos &&
        std::find(filterExtensions.begin(), filterExtensions.end(), name.substr(dot)) != filterExtensions.end())
        base.erase(dot);
    // With "qmx" as default and ".qmx" offered, "Draft.qmx" comes back unchanged, while "Draft.v2"
    // becomes "Draft.v2.qmx".
    return base + "." + defaultExtension;
}

std::string ApplyTypeExtension(const std::string& name, const std::string& typeExtension) {
    const size_t dot = ExtensionStart(name);
    return (dot == std::string::npos ? name : name.substr(0, dot)) + typeExtension;
}

std::string AcceptedPath(const std::string& path, const std::string& selectedExtension) {
    if (selectedExtension.empty()) return path;
    const size_t dot = ExtensionStart(path);
    // For ".qmx", "A.QMX" passes as typed and "a.txt" becomes "a.txt.qmx".
    if (dot != std::string::npos && Lower(path.substr(dot)) == Lower(selectedExtension)) return path;
    return path + selectedExtension;
}

std::string ReplaceQuestion(const std::string& path) {
    return path + " already exists. Do you want to replace it?";
}

QMReplaceAnswer ConfirmReplace(const std::string& path, const std::function<bool(const std::string&)>& ask) {
    struct stat info {};
    // When stat fails, the path is accepted without a question.
    if (::stat(path.c_str(), &info) != 0) return QMReplaceAnswer::kAccept;
    if (!ask(ReplaceQuestion(path))) return QMReplaceAnswer::kRefuse;
    // Whether the save may replace the file is asked of the system, not
    // tried by opening it for writing, which would empty it before the
    // new contents exist.
    if (::access(path.c_str(), W_OK) == 0) return QMReplaceAnswer::kAccept;
    const std::string name = path.substr(NameStart(path));
    const std::string message =
        errno == EACCES || errno == EROFS
            ? "\"" + name + "\" is read-only. Save the document under a different name."
            : "Quillmate cannot save over an open document. Type a different name for the document (" + name +
                  ") you want to save.";
    ShowAlert(message, {}, kQMAlertButtonsOK, InformationDialogType());
    return QMReplaceAnswer::kRefuse;
}

}  // namespace QMFileNameRules
