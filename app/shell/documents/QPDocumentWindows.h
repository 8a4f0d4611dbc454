#pragma once

// The script windows of the main window's document area: File > New, the
// opening of files (File > Open, the command line, a later start's
// request), the titles of new scripts and the search for a file that is
// open already.
//
// New scripts are titled "Document", then "Document 2", "Document 3" ...:
// the first of these that no open document has as its title (compared
// exactly). An opened file is titled with its file name.
//
// A file that is open already (the same canonical path, compared with
// case, as Linux names files) is not opened twice: its window comes back,
// shown normally when it was minimised, and becomes the active one.
//
// A file that cannot be opened shows an alert that names the file and the
// cause, and no window is left behind.

#include <QString>

#include <string>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QPScriptDocument;
class QPScriptWindow;

class QPDocumentWindows {
public:
    // The text of the active window is the active text (its selection
    // shows, its idle work runs); the others' are inactive.
    explicit QPDocumentWindows(QMdiArea& area);

    // A new untitled script in a window of its own.
    QPScriptWindow* NewScript();
    // The file's window, opened or found; null (after the alert) when the
    // file does not open.
    QPScriptWindow* Open(const std::string& path);
    // The window that shows the file at the canonical path, or null.
    QPScriptWindow* FindOpen(const std::string& canonicalPath) const;

    std::vector<QPScriptWindow*> Windows() const;
    QPScriptWindow* Active() const;
    // The title a new document gets: the name, else the name followed by a
    // blank and the first free number from 2.
    std::string UniqueTitle(const std::string& name) const;

private:
    QPScriptWindow* Show(std::unique_ptr<QPScriptDocument> document);
    static void Bring(QMdiSubWindow& frame);

    QMdiArea& fArea;
};

namespace QPDocumentWindowTexts {
inline constexpr const char* kUntitled = "Document";
// "<name> could not be opened: <cause>."
inline constexpr const char* kCouldNotOpen = " could not be opened: ";
inline constexpr const char* kMissing = "there is no such file";
inline constexpr const char* kNotAFile = "it is a folder, not a file";
}  // namespace QPDocumentWindowTexts
