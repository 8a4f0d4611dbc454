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
// cause, and no window is left behind. What no reader could take (a
// folder, a named pipe, a device, a file above the size limit, a loop of
// symbolic links) is refused before anything reads it (QMWhyNotOpenable).
//
// Files open by the reader that QMOpenFormatRegistry names for them
// (OpenFile): their first bytes decide, else their extension. A plain
// text or RTF file asks whether it opens as a script or as a text document;
// either way it becomes a new untitled document of that kind. Plain text
// as a script has each line's element guessed from its layout (the text
// import); as a text it is copied cleaned (the text cleaner). A plain
// text import is titled as a new document; an RTF import takes the file's
// name ("Untitled Notes"). RTF keeps its text only. A File Converter file
// (".fcf") becomes a new script titled "Untitled" and its name. A file
// that holds no text, or an import that fails or is cancelled, leaves no
// window. A text document (an XML
// file of the type "Text", or the binary form of a rich text) opens in a
// rich text window of its own. A template (a file saved
// as a template, ".qmxt") opens as a new untitled script titled "Untitled"
// and its name; everything else opens as a script file.

#include <QMdiSubWindow>
#include <QPointer>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "QMStringResourceKeys.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;
class QPSPDocument;
class QPChildFrame;
class QPTextDocument;
class QPTextWindow;
class QPRTDocument;
class QPRTView;
class QMDocument;
struct QMRecoveryEntry;

class QPDocumentWindows {
public:
    // The text of the active window is the active text (its selection
    // shows, its idle work runs); the others' are inactive.
    explicit QPDocumentWindows(QMdiArea& area);

    // A new untitled script in a window of its own: from the current
    // template of the settings when there is one, else the standard one.
    QPChildFrame* NewScript();
    // Any file by its kind (above); the new or found window's core
    // document, or null when nothing opened (after the alert, or when the
    // question was cancelled).
    QMDocument* OpenFile(const std::string& path);
    // The file's window, opened or found; null (after the alert) when the
    // file does not open.
    QPChildFrame* Open(const std::string& path);
    // File > Revert of a script: its file is read again into a new window
    // that takes the old one's place; the old window closes (its changes
    // dropped, the file handed over without a break) only once the file
    // has been read. A file that cannot be read any more is reported and
    // leaves the old window as it was. The new document, or null.
    QMDocument* Revert(QMDocument& document);
    // A document kept in a recovery copy, in a window of its own (a script
    // or text document, as the copy is): its file again when it had one
    // (and that file is not open already), else untitled under its title;
    // modified. Its core document, or null (after the alert) when the copy
    // does not open.
    QMDocument* OpenRecovered(const QMRecoveryEntry& entry);
    // A new script made elsewhere (a comparison), in a window of its own.
    QPChildFrame* ShowNewScript(std::unique_ptr<QPSPDocument> document);
    // The window that shows the file at the canonical path, or null.
    QPChildFrame* FindOpen(const std::string& canonicalPath) const;

    // A new rich text document in a window of its own, shown and active.
    QPRTView* ShowRichText(std::unique_ptr<QPRTDocument> document);

    std::vector<QPChildFrame*> Windows() const;
    QPChildFrame* Active() const;
    // The title a new document gets: the name, else the name followed by a
    // blank and the first free number from 2.
    std::string UniqueTitle(const std::string& name) const;
    // The title of a document converted from the file at the path: its
    // name with " (converted)" (unless it says so already), made unique.
    std::string ConvertedTitle(const std::string& path) const;
    // The folder of the active window's document (its file's, else the
    // file's it was converted from), where File > Open starts; empty when
    // there is none.
    std::string FolderAtHand() const;

private:
    // A plain text or (`rtf`) an RTF file as a new document, asking first
    // whether it opens as a script or as a text.
    QMDocument* Import(const std::string& path, bool rtf);
    // An RTF file's bytes as a new rich text document, in its window; null
    // after the alert, or when the writer cancelled the import.
    QMDocument* ImportRichText(const std::string& path, const std::string& bytes, const std::string& title);
    // Text in the code page (decoded already) as a new script (its
    // elements found by the import) or text document.
    QMDocument* ImportPlainText(const std::string& path, const std::string& text, bool asScript);
    // An RTF file's bytes as a new script, its paragraphs' elements named
    // by their styles or found from their layout.
    QMDocument* ImportRTFScript(const std::string& path, const std::string& bytes);
    QMDocument* ImportFileConverter(const std::string& path);
    // A rich text file in its window, opened or found; null after the alert.
    QMDocument* OpenRichText(const std::string& path);
    QPChildFrame* Show(std::unique_ptr<QPSPDocument> document);
    QPTextWindow* ShowText(std::unique_ptr<QPTextDocument> document);
    void ShowFrame(QWidget* window);
    static void Bring(QMdiSubWindow& frame);

    QMdiArea& fArea;
    // Held and compared as a plain object: the window may be in the middle
    // of its destruction when the area activates the next one.
    QPointer<QObject> fLastActive;
};

namespace QPDocumentWindowTexts {
inline constexpr const char* kUntitled = "Document";
// "<name> could not be opened: <cause>."
inline constexpr const char* kCouldNotOpen = " could not be opened: ";
inline constexpr const char* kNotRTF = "it is not a Rich Text Format file (it does not begin with \"{\\rtf\")";
// The title of a template or an RTF file opened as a new document:
// "Untitled <name>".
inline constexpr const char* kUntitledFrom = "Untitled";
// What the title of a document converted from another file adds to the
// file's name: " (converted)".
inline constexpr QMStringResourceID kConverted = QMStringKeys::kQuillmate[442];
}  // namespace QPDocumentWindowTexts
