/*
 * Performs the script edits behind the production commands on the document that GetDocument
 * answers. A typical edit resolves the selection, opens an undo scope in an inner block, changes
 * the text or the script's notes, scenes and revision marks, and marks the document modified once
 * that block has closed. Where a text update hold is used it is declared before the undo scope, so
 * the scope closes first and the hold ends last.
 */
#include "QMSPCommandHndlr.h"

#include <array>
#include <string_view>

#include "QMElement.h"
#include "QMFontDesc.h"
#include "QMRangeSpec.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMScriptNoteMgr.h"
#include "QMScriptUndoObjects.h"
#include "QMTextUpdateHold.h"
#include "QMTxText.h"
#include "QMUndoable.h"

namespace {

constexpr int32_t kReplaceAction = 16;
constexpr int32_t kRevisionAction = 1011;
constexpr int32_t kReapplyAction = 1012;
constexpr int32_t kOmitAction = 1017;

// The extensions a cue carries, in the order they are looked for.
constexpr std::array<std::string_view, 4> kExtensions = {"(O.S.)", "(o.s.)", "(V.O.)", "(v.o.)"};

using Range = QMGenericRange<int>;

QMTxText& TxOf(QMSPDocument& document) { return *document.GetText(); }

// The paragraph's text without its closing return.
std::string ParagraphText(QMSPText& text, Range paragraph) {
    std::string chars = text.GetText(paragraph);
    if (!chars.empty() && chars.back() == '\r') chars.pop_back();
    return chars;
}

void TrimEnd(std::string& text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.pop_back();
}

// The paragraph's characters take the element's font, size, styles and
// colours again; revision marks and adornments stay.
void ClearFormatOverrides(QMSPText& text, const QMElement& element, Range paragraph) {
    QMFontDesc desc = QMFontDesc::QMFontDescFromSpec(element.GetFontSpec());
    // With these two groups marked invalid, applying the description leaves the characters' custom
    // and adornment styles untouched.
    desc.SetCustomStyleValid(false);
    desc.SetAdornmentStyleValid(false);
    text.SetFontDesc(desc, QMRangeSpec(paragraph), true);
}

}  // namespace

void QMSPCommandHndlr::SetScriptNotesHidden(bool hidden) {
    QMSPText& text = GetDocument().GetSPText();
    QMScriptNoteMgr& notes = text.GetTextData().GetScriptNoteMgr();
    if (notes.AreNotesHidden() == hidden) return;
    notes.SetNotesHidden(hidden);
    text.InvalidateAll();
}

void QMSPCommandHndlr::ToggleOmittedScenes() {
    QMSPDocument& document = GetDocument();
    QMScriptNoteMgr& notes = document.GetSPText().GetTextData().GetScriptNoteMgr();
    notes.SetOmittedScenesHidden(!notes.AreOmittedScenesHidden());
    document.GetSPText().InvalidateAll();
    document.SetModified(true);
}

void QMSPCommandHndlr::ToggleScriptNotes() {
    QMSPDocument& document = GetDocument();
    SetScriptNotesHidden(!document.GetSPText().GetTextData().GetScriptNoteMgr().AreNotesHidden());
    // SetScriptNotesHidden leaves the document unmarked, so a switch asked for by the command is
    // recorded here.
    document.SetModified(true);
}

void QMSPCommandHndlr::ClearRevision() {
    QMSPDocument& document = GetDocument();
    QMSPText& text = document.GetSPText();
    {
        const QMTextUpdateHold hold(TxOf(document), QMRedraw::kYes);
        const QMUndoActionScope action(TxOf(document), kRevisionAction);
        // Resolved once, so that the marks and the recorded deletions are cleared over the same
        // range; revision 0 takes the place of the active id that MarkRevised passes.
        const Range selection = text.Resolve(QMRangeSpec(text.GetSelectionRange()));
        text.MarkRangeWithRevision(0, QMRangeSpec(selection));
        document.GetScript().GetDeletionMgr().RemoveDeletionsInRange(-1, selection);
    }
    document.SetModified(true);
}

void QMSPCommandHndlr::MarkRevised() {
    QMSPDocument& document = GetDocument();
    QMSPText& text = document.GetSPText();
    {
        const QMUndoActionScope action(TxOf(document), kRevisionAction);
        const int32_t active = text.GetTextData().GetRevisionMgr().GetActiveRevision().GetID();
        text.MarkRangeWithRevision(active, QMRangeSpec(text.GetSelectionRange()));
    }
    document.SetModified(true);
}

void QMSPCommandHndlr::ToggleRevisionMode() {
    QMSPDocument& document = GetDocument();
    QMRevisionMgr& revisions = document.GetSPText().GetTextData().GetRevisionMgr();
    revisions.SetRevisionMode(!revisions.GetRevisionMode());
    TxOf(document).RestoreCaret();
    document.SetModified(true);
}

// One undo step that takes the note away again; the note gets the next id
// of the note manager and, anchored, belongs to the paragraph at the caret
// (its run lists it, so that saving keeps it).
int32_t QMSPCommandHndlr::NewScriptNote(bool anchored) {
    QMSPDocument& document = GetDocument();
    // Notes are shown first, so the new one does not start out hidden.
    SetScriptNotesHidden(false);
    QMSPText& text = document.GetSPText();
    int32_t added = -1;
    {
        QMScriptRecordUndoable records(document.GetScript());
        const QMUndoActionScope action(records, QMScriptUndoIDs::kNoteInsert);
        QMScriptNote note;
        if (anchored) {
            const int32_t at = text.Resolve(QMRangeSpec(text.GetSelectionRange())).GetStart();
            // The anchor is the start of the paragraph, not the caret: a caret at 57 in a
            // paragraph from 50 to 80 anchors the note at 50.
            note.SetAnchor(text.GetParagraphRange(at).GetStart());
        }
        const int32_t id = text.GetTextData().GetScriptNoteMgr().AddNote(note);
        QMAttachScriptNote(document.GetScript(), id, note.GetAnchor());
        // The undo record needs the id, which exists only after AddNote; deleting works the other
        // way round and records before it removes.
        records.PrepareUndo(QMScriptUndoIDs::kNoteInsert, {id, note.GetAnchor()});
        added = id;
    }
    document.SetModified(true);
    return added;
}

namespace {

// The note ids of the paragraph that starts at `start`, from its run.
std::vector<int32_t> NotesOfParagraph(QMSPText& text, int32_t start) {
    QMScriptNoteMgr& notes = text.GetTextData().GetScriptNoteMgr();
    std::vector<int32_t> found;
    // Notes are tested in the manager's order, so the id that NoteAtSelection answers is the first
    // in that order. Every call walks all notes.
    for (int32_t i = 0; i < notes.GetNoteCount(); ++i) {
        const int32_t id = notes.GetNoteAt(i).GetID();
        if (notes.FindParagraphOfNote(text.GetParagraphDataMgr(), id) == start) found.push_back(id);
    }
    return found;
}

}  // namespace

int32_t QMSPCommandHndlr::NoteAtSelection() {
    QMSPText& text = GetDocument().GetSPText();
    const int32_t at = text.Resolve(QMRangeSpec(text.GetSelectionRange())).GetStart();
    const std::vector<int32_t> ids = NotesOfParagraph(text, text.GetParagraphRange(at).GetStart());
    return ids.empty() ? -1 : ids.front();
}

bool QMSPCommandHndlr::DeleteScriptNote(int32_t id) {
    QMSPDocument& document = GetDocument();
    QMScriptNoteMgr& notes = document.GetSPText().GetTextData().GetScriptNoteMgr();
    const QMScriptNote* note = notes.FindNote(id);
    if (!note) return false;
    {
        QMScriptRecordUndoable records(document.GetScript());
        const QMUndoActionScope action(records, QMScriptUndoIDs::kNoteDelete);
        // The record and the detaching both read the anchor through the note pointer, so both come
        // before RemoveNote; the pointer must not be used after that.
        records.PrepareUndo(QMScriptUndoIDs::kNoteDelete, {id, note->GetAnchor()});
        QMDetachScriptNote(document.GetScript(), id, note->GetAnchor());
        notes.RemoveNote(id);
    }
    notes.MarkChanged();
    document.SetModified(true);
    return true;
}

void QMSPCommandHndlr::ToggleOmitCurrentScene() {
    QMScript& script = GetDocument().GetScript();
    // The current index refers to the scene list, so the list is brought up to date before asking
    // for it.
    script.RefreshSceneList();
    ToggleOmitScene(script.GetCurrentSceneIndex());
}

// An omitted scene is restored; any other is omitted. Either is one undo
// step.
void QMSPCommandHndlr::ToggleOmitScene(int32_t index) {
    QMSPDocument& document = GetDocument();
    QMScript& script = document.GetScript();
    script.RefreshSceneList();
    const QMScene scene = script.GetScene(index);
    if (!scene.IsValid()) return;
    const Range range = scene.GetRange();
    // A scene without text is refused before the undo scope opens, and the document stays
    // unmarked: a range of 120 to 120 returns here.
    if (range.GetStart() < 0 || range.GetEnd() <= range.GetStart()) return;
    {
        const QMUndoActionScope action(TxOf(document), kOmitAction);
        if (scene.IsOmitted()) {
            scene.Unomit();
        } else {
            SetScriptNotesHidden(false);
            scene.Omit();
        }
        script.RefreshSceneList();
    }
    document.SetModified(true);
}

// From the last paragraph of the selection back to the first; a selection
// that ends at a paragraph's start leaves that paragraph alone.
void QMSPCommandHndlr::RevertParagraphs(bool clearOverrides) {
    QMSPDocument& document = GetDocument();
    QMSPText& text = document.GetSPText();
    QMTxText& tx = TxOf(document);
    const Range selection = text.Resolve(QMRangeSpec(text.GetSelectionRange()));
    // With paragraphs at 10 to 20, 20 to 30 and 30 to 45, a selection from 10 to 30 gives 29, so
    // work starts at the second paragraph. An empty selection keeps its own position.
    const int32_t last = selection.GetStart() < selection.GetEnd() ? selection.GetEnd() - 1 : selection.GetStart();
    {
        const QMTextUpdateHold hold(tx, QMRedraw::kYes);
        const QMUndoActionScope action(tx, kReapplyAction);
        Range paragraph = text.GetParagraphRange(last);
        // Working backwards keeps the starts still to be visited valid even if reapplying an
        // element changes the length of its paragraph. In the example the loop handles 20 to 30,
        // then 10 to 20, then fetches the paragraph that ends at 10 and stops, because the
        // selection starts there.
        while (true) {
            if (const QMElement* element = text.GetElementAt(paragraph.GetStart())) {
                // Copied because the calls below change the text the pointer came from.
                const QMElement copy = *element;
                if (clearOverrides) ClearFormatOverrides(text, copy, paragraph);
                text.SetElementOnRange(copy, QMRangeSpec(paragraph.GetStart(), paragraph.GetStart()),
                                       QMKeepParentheses::kNo);
            }
            // Without this stop the next lookup would ask for position -1.
            if (paragraph.GetStart() == 0) break;
            paragraph = text.GetParagraphRange(paragraph.GetStart() - 1);
            if (selection.GetStart() >= paragraph.GetEnd()) break;
        }
    }
    document.SetModified(true);
}

// Adding and removing are each one undo step.
void QMSPCommandHndlr::ToggleCharacterExtension(const std::string& extension, bool clearStyle) {
    // Strips the known extensions first and then adds the wanted one unless it was there: "ANNA
    // (V.O.)" with "O.S." becomes "ANNA (O.S.)", and a second call makes it "ANNA".
    QMSPDocument& document = GetDocument();
    QMSPText& text = document.GetSPText();
    QMTxText& tx = TxOf(document);
    const int32_t at = text.Resolve(QMRangeSpec(text.GetSelectionRange())).GetStart();
    const Range paragraph = text.GetParagraphRange(at);
    const std::string original = ParagraphText(text, paragraph);

    std::string stripped = original;
    // Tested on the full cue, before the cuts below remove the evidence.
    const bool present = !extension.empty() && stripped.find(extension) != std::string::npos;
    const std::string& contd = document.GetScript().GetMoreContinued().GetContinuedText();
    // Cuts from the mark to the end of the paragraph, so whatever follows goes too: the "(V.O.)"
    // mark turns "ANNA (V.O.) (CONT'D)" into "ANNA ". An empty mark is skipped because find would
    // match it at 0 and the whole cue would be erased.
    auto cutAt = [&stripped](std::string_view mark) {
        if (const size_t found = stripped.find(mark); !mark.empty() && found != std::string::npos)
            stripped.erase(found);
    };
    for (const std::string_view mark : kExtensions) cutAt(mark);
    cutAt(contd);
    TrimEnd(stripped);

    {
        const QMTextUpdateHold hold(tx, QMRedraw::kYes);
        const QMUndoActionScope action(tx, kReplaceAction);
        // Leaves the closing return out of the replacement, so the cue is not joined to the next
        // paragraph. For "ANNA (O.S.)" at 100 the body is 100 to 111.
        const Range body(paragraph.GetStart(), paragraph.GetStart() + static_cast<int32_t>(original.size()));
        if (stripped != original) text.InsertText(stripped, QMRangeSpec(body));
        if (!present) {
            const int32_t end = paragraph.GetStart() + static_cast<int32_t>(stripped.size());
            text.SetSelection({end, end});
            // The mark is typed in plain style, whatever style bit 0x8000
            // the cue's end carries.
            if (clearStyle) text.SetFontDesc(QMFontDesc::QMFontDescClearingStyles(0x8000), QMRangeSpec(end, end), true);
            // An extension that brings its own opening parenthesis gets only the space in front.
            const std::string added = extension.starts_with("(") ? " " + extension : " (" + extension + ")";
            text.InsertText(added, QMRangeSpec(end, end));
        }
    }
    document.SetModified(true);
}
