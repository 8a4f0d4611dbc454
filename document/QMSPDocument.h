#pragma once

// The script document: it owns the script (and through it the script
// text), shares the title page, reads and writes the binary document form,
// marks itself modified when the script changes, and hides script notes
// and omitted scenes while a print job runs.
//
// Binary form: a data-file container (the older signature marks a
// read-only document) holding, as records:
//
//   header         QMSPDocumentHeader: kind 1, version 500, needs 500
//   script text    QMSPTextRecord (scene summaries as embeds, see
//                  QMSceneSummaries.h)
//   title page     the title page text
//   window state   QMWindowState
//   security       QMDocumentSecurity (the read-only flag)
//   page format    QMPageFormatState
//   split view     QMSplitViewState

#include <cstdint>
#include <memory>
#include <string>

#include "QMEmbeddedQMTextMsgHandler.h"
#include "QMMacroObject.h"
#include "QMSPCommandHndlr.h"
#include "QMSPDocumentPeers.h"
#include "QMSplitViewState.h"
#include "QMTxDocument.h"

class QMElementList;
class QMMultiPageText;
class QMSPText;
class QMScenePageInfo;
class QMScript;
class StHideOmittedScenes;
class StHideScriptNotes;

// What the Typefill pop-up tells the status-bar key hint.
struct QMKeyHintTypefill {
    // Its list is shown, and of which kind: 0 characters, 1 extensions,
    // 2 scene intros, 3 locations, 4 times of day.
    bool open = false;
    int32_t kind = 0;
    // What the writer typed since the list began; its own hint.
    std::string typed;
    std::string ownHint;
    // Typefill for characters, for extensions.
    bool forCharacters = false;
    bool forExtensions = false;
};

class QMSPDocument : public QMTxDocument, public QMSPCommandHndlr, private QMScriptEmbedState {
public:
    // Makes the script and the title page. A platform document takes the
    // document afterwards (QMPlatformDocument::SetDocument).
    QMSPDocument();
    // What a new script starts with, run once on a document made for a new
    // script (not on one that a file is read into): the standard elements,
    // the title page laid out with its placeholders, three note types,
    // four revision sets (the first active), the twenty default macros, the
    // ten default speech actors, (MORE) and (CONT'D) on and the CONTINUED
    // marks off, the Typefill lists, and a Scene Heading as the first
    // paragraph. The document is left unmodified with nothing to undo.
    void SetNewDocumentDefaults();
    // The script (and its text) goes before the title page.
    ~QMSPDocument() override;

    // Either the binary form or, through the legacy reader, a legacy
    // document; anything else throws QMNotAQuillmateFileException and
    // leaves the document as it was. A binary document of another kind or
    // one that needs a newer version is refused the same way before
    // anything is read; a damaged one is refused with what is damaged
    // and where (QMDamagedFileException) and leaves the document exactly
    // as it was. The stream
    // must be a data-file stream.
    void Read(QMIStream& in) override;
    // The binary form. The scene summaries go into the text only for the
    // write: the live text is as it was afterwards, also when it failed.
    void Write(QMOStream& out) override;
    std::unique_ptr<QMDocument> NewEmptyOfSameKind() const override { return std::make_unique<QMSPDocument>(); }
    int32_t GetPageCount() override;
    // The security record, the script text and the title page.
    void SetReadOnly(bool readOnly) override;
    QMTxText* GetText() const override;
    const void* GetTextSender() const override;

    // Whether the stream holds a script this version reads: a binary
    // script of version 500 or later that needs at most 500, or a legacy
    // document the legacy reader recognises.
    static bool CanOpenAsScript(QMIStream& in);

    QMScript& GetScript() { return *fScript; }
    QMSPText& GetSPText();
    const std::shared_ptr<QMMultiPageText>& GetTitlePage() const { return fTitlePage; }
    // The bytes of the last binary read or write: the total of the next
    // one's progress display.
    int32_t GetStreamLength() const { return fStreamLength; }
    // Whether the last read converted an older (version-4) script: its
    // window is titled as a converted file.
    bool WasConverted() const { return fConverted; }

    // The state of the window that shows the script, or a default one when
    // no window shows it in panes.
    QMSplitViewState GetSplitViewState() const;
    void SetSplitViewState(const QMSplitViewState& state);
    // Which fields the scene view (the outline) of panel 1 or 2 shows
    // besides each scene's heading: its first action, its title and its
    // summary; all by default. Stored with the window's arrangement.
    // FIXME: the scene view takes them, and reports its own, once it is
    // built.
    QMOutlineFields GetOutlineFields(int panel) const { return fOutlineFields[panel == 2 ? 1 : 0]; }
    void SetOutlineFields(int panel, const QMOutlineFields& fields) { fOutlineFields[panel == 2 ? 1 : 0] = fields; }

    // Gives the script a new element list and reformats its paragraphs,
    // with dual-dialogue blocks split into paragraphs meanwhile.
    void ApplyElementList(const QMElementList& list);
    // The writer's new element list (the Elements dialog's OK), as one undo
    // step: paragraphs of an element the list lacks become Action, the
    // whole text is formatted again keeping the selection's start, the
    // document is modified and "elements changed" is posted without a
    // sender (QMElementListUndo.cpp).
    void SetElements(const QMElementList& list);
    // The same without an undo step (Undo and Redo of it use this).
    void InstallElements(const QMElementList& list);

    // Watermark; other identifiers as the base.
    QMCommand CreateCommand(int32_t commandID) override;

    // Hide script notes and omitted scenes from one call to the other; the
    // second undoes only what the first changed.
    void BeginPrintHiding();
    void EndPrintHiding();

    // The pages the print dialog last chose for this script ("2-3", or a
    // scene list's pages; empty for all): Print to PDF and the PDF export
    // take the same pages as the printout. Not saved with the script.
    const std::string& GetPrintPageRange() const { return fPrintPageRange; }
    void SetPrintPageRange(const std::string& range) { fPrintPageRange = range; }

    // Observes the script text's changes and the notifications that change
    // what the document stores.
    void RegisterObservers();
    void Notify(const QMNotification& notification) override;

    QMSPDocument& GetDocument() override { return *this; }

    // The status-bar text: what Tab and Return do at the caret, or the
    // idle text when there is a selection or the caret is inside a
    // paragraph (QMSPDocumentHints.cpp).
    std::string GetKeyHint(const QMKeyHintTypefill& typefill);
    // "[shortcut] name " for every element in list order.
    std::string GetElementShortcutList() const;
    // "[key] name " for every macro whose shortcut has the Shift, Ctrl and
    // Alt flags exactly as given.
    std::string GetMacroShortcutList(bool shift, bool ctrl, bool alt) const;
    // The script's macros become the list (the Macros dialog's OK): the
    // document is modified, and aliases are matched against the new list
    // from the next key on.
    void ReplaceMacros(const QMMacroList& macros);

    // Parts that are built elsewhere; none is owned, null is "none".
    void SetDualDialogueSplitter(QMDualDialogueSplitter* splitter) { fDualDialogue = splitter; }

private:
    void Initialise();
    void ReadDataStream(QMIStream& file);
    void ReadLegacy(QMFourFileReader& reader);
    void FinishRead();
    // Rebuilds the script's scene list now.
    void RefreshSceneList();
    void ReformatToElementList(const QMElementList& list);

    // QMScriptEmbedState, for the script text's embeds.
    bool HidesOmittedScenes() const override;
    bool IsDrawingPageImage() const override;

    std::shared_ptr<QMMultiPageText> fTitlePage;
    std::unique_ptr<QMScript> fScript;
    std::unique_ptr<StHideScriptNotes> fNotesGuard;
    std::unique_ptr<StHideOmittedScenes> fOmittedGuard;
    int32_t fStreamLength = 0;
    bool fConverted = false;
    std::string fPrintPageRange;
    QMOutlineFields fOutlineFields[2];
    // The scene lengths and pages the binary form records, over the script.
    std::unique_ptr<QMScenePageInfo> fScenes;
    QMDualDialogueSplitter* fDualDialogue = nullptr;  // not owned
};

// Hides the script notes for its lifetime, if they were shown.
class StHideScriptNotes {
public:
    explicit StHideScriptNotes(QMSPDocument& document);
    virtual ~StHideScriptNotes();
    StHideScriptNotes(const StHideScriptNotes&) = delete;
    StHideScriptNotes& operator=(const StHideScriptNotes&) = delete;
    // The end changes nothing (the document is going).
    void Dismiss() { fHid = false; }

private:
    QMSPDocument& fDocument;
    bool fHid = false;
};

// Hides the omitted scenes for its lifetime, if they were shown.
class StHideOmittedScenes {
public:
    explicit StHideOmittedScenes(QMSPDocument& document);
    virtual ~StHideOmittedScenes();
    StHideOmittedScenes(const StHideOmittedScenes&) = delete;
    StHideOmittedScenes& operator=(const StHideOmittedScenes&) = delete;
    // The end changes nothing (the document is going).
    void Dismiss() { fSwitched = false; }

private:
    QMSPDocument& fDocument;
    bool fSwitched = false;
};
