#pragma once

// The window layer's script document: a core script document (QMSPDocument)
// held by the platform document that keeps its file (QPDocument). It reads
// a script from the program's XML files (.qmx) or from the binary script
// form, saves as XML through the safe save of its base, offers the save
// dialog for a document without a file, and makes the dated backup copy
// after each successful save while backups are on.
//
// Opening answers false with the reason a writer can be shown
// (GetOpenProblem): the XML layer's message for a malformed or truncated
// file, or that the file is neither a script nor readable XML.

#include <memory>
#include <string>

#include "QMSPDocumentPeers.h"
#include "QPTxDocument.h"

class QMSPDocument;
class QPSplitterWnd;

class QPSPDocument : public QPTxDocument, public QMSplitViewHost {
public:
    // A new script with a new script's defaults (QMSPDocument::
    // SetNewDocumentDefaults), on pages.
    QPSPDocument();
    ~QPSPDocument() override;

    QMSPDocument& GetScriptDocument() const;
    // Why the last open failed; empty after a successful one.
    const std::string& GetOpenProblem() const { return fOpenProblem; }
    // Whether the script was read from the older binary form (".qmr"). Such
    // a script keeps no path: its first save asks for a name and writes the
    // program's own format beside the old file, which stays as it was.
    bool WasReadFromLegacyForm() const { return fLegacyForm; }

    // Asks for a file and one of the script's export formats (plain text,
    // text with layout, HTML, the editing-system text, a template, PDF)
    // and writes the script into it; the script keeps its own file and
    // title. Answers whether a file was written.
    bool ExportPrompt();

    // The arrangement of the window's panes, saved with the script: the
    // window's while it has one; before that, what the file gave, which
    // the window lays itself out from when it opens.
    QMSplitViewState GetSplitViewState() const override;
    void SetSplitViewState(const QMSplitViewState& state) override;
    // The window's panes (null: none); a stored arrangement is applied.
    void SetPanes(QPSplitterWnd* panes);

protected:
    // The export list (ExportPrompt's).
    QMSaveAsFormatList GetSaveAsExports() const override;
    // The script's own name, else the title.
    std::string CannotSaveMessage() const override {
        return "This script cannot be saved: the document format is not available";
    }
    bool OpenFile(const QMFile& file) override;
    // A template read from its file keeps no path: it is a new document.
    void SetPathName(const std::string& path) override;

private:
    bool fLegacyForm = false;
    bool OpenXML(const QMFile& file);
    bool OpenBinary(const QMFile& file);
    // Pages on, as the script window shows them; the document follows
    // the changes of its text.
    void PrepareDisplay();

    std::string fOpenProblem;
    QPSplitterWnd* fPanes = nullptr;
    // One pane of the script in page view until a file says otherwise.
    QMSplitViewState fSplitState{0, 0, 1, 0, 1, 0, 0};
};

namespace QPSPDocumentTexts {
inline constexpr const char* kNotAScript = "it is neither a script nor a readable XML document";
inline constexpr const char* kTextDocument = "it is a text document, which opens only as a script here";
}  // namespace QPSPDocumentTexts
