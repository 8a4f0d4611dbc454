/*
 * Carries out the edit commands on a pane's text, with the clipboard as the store between them.
 * Copy and Cut share one routine that writes a styled and a plain form; Cut then removes notes and
 * deletes the selection. Changes to the text run inside an undo scope opened only after the null,
 * selection and read-only checks, so a refused command opens none. The script paste takes whole
 * scenes when it can and otherwise falls back to the ordinary paste.
 */
#include "QMClipboardCommands.h"

#include <string>

#include "QMClipboardAccess.h"
#include "QMClipboardFormats.h"
#include "QMCommandUIObject.h"
#include "QMProgramRangeSpecs.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMSceneScrapFactory.h"
#include "QMScript.h"
#include "QMTxScrapText.h"
#include "QMTxText.h"
#include "QMUndoable.h"

namespace {

// The plain text other programs read: a paragraph end of the text is a
// line end here, and so is a line break inside a paragraph.
std::string PlainTextOf(QMTxText& text) {
    std::string chars =
        text.GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kApply, QMObjectMarks::kDrop);
    // One character replaces one, so the length stays the same: "A\vB\r" becomes "A\nB\n".
    for (char& c : chars)
        if (c == '\r' || c == '\v') c = '\n';
    return chars;
}

}  // namespace

void QMCopyRangeToClipboard(QMTxText& text, const QMRangeSpec& range) {
    const std::unique_ptr<QMTxScrapText> scrap = text.CopyRange(range);
    // Leaving before the clear keeps the clipboard's old contents when no copy was made.
    if (!scrap) return;
    ClearClipboard();
    PutObjectOnClipboard(QMClipboardFormats::ScriptText(), *scrap);
    PutStringOnClipboard(PlainTextOf(scrap->GetText()));
}

bool QMTextCommand::HasSelection() const {
    QMTxText* text = GetText();
    if (!text) return false;
    const QMGenericRange<int> selection = text->GetSelectionRange();
    // A caret has equal ends and is no selection: 5 to 5 answers false, 5 to 8 true.
    return selection.GetStart() < selection.GetEnd();
}

bool QMCutCommand::Execute() {
    QMTxText* text = GetText();
    // HasSelection is false for a null text, so the read-only test never dereferences one.
    if (!HasSelection() || text->IsReadOnly()) return true;
    const QMUndoActionScope action(*text, QMClipboardUndoAction::kCut);
    QMCopyRangeToClipboard(*text, QMProgramRangeSpecs::Selection());
    // Notes are found through the selection's range, so they must go before the deletion changes
    // the text under it.
    RemoveCutNotes(*text);
    Handler().DeleteSmart(QMProgramRangeSpecs::Selection());
    return true;
}

// The notes of the paragraphs cut whole went to the clipboard with them: a
// paste brings them back, and Undo of the cut restores them here.
void QMCutCommand::RemoveCutNotes(QMTxText& text) {
    auto* script = dynamic_cast<QMSPTxText*>(&text);
    QMSPText* owner = script ? script->GetOwner() : nullptr;
    // A text that is not a script's, or has no owner, has no notes to remove.
    if (!owner) return;
    QMScriptNoteMgr& notes = owner->GetTextData().GetScriptNoteMgr();
    for (const int32_t id : owner->NoteIdsInRange(text.GetSelectionRange())) notes.RemoveNote(id);
}

bool QMCutCommand::UpdateCommandUI(QMCommandUIObject& item) {
    item.Enable(HasSelection());
    return true;
}

bool QMCopyCommand::Execute() {
    if (HasSelection()) QMCopyRangeToClipboard(*GetText(), QMProgramRangeSpecs::Selection());
    return true;
}

bool QMCopyCommand::UpdateCommandUI(QMCommandUIObject& item) {
    item.Enable(HasSelection());
    return true;
}

bool QMPasteCommand::Execute() {
    QMTxText* text = GetText();
    // A paste needs no selection, so the null text is tested here directly.
    if (!text || text->IsReadOnly()) return true;
    const QMUndoActionScope action(*text, QMClipboardUndoAction::kPaste);
    Handler().Paste();
    return true;
}

bool QMPasteCommand::UpdateCommandUI(QMCommandUIObject& item) {
    item.Enable(GetText() && (IsFormatOnClipboard(QMClipboardFormats::ScriptText()) ||
                              IsFormatOnClipboard(QMClipboardFormats::PlainText())));
    return true;
}

bool QMClearCommand::Execute() {
    QMTxText* text = GetText();
    if (!HasSelection() || text->IsReadOnly()) return true;
    const QMUndoActionScope action(*text, QMClipboardUndoAction::kClear);
    Handler().DeleteSmart(QMProgramRangeSpecs::Selection());
    return true;
}

bool QMClearCommand::UpdateCommandUI(QMCommandUIObject& item) {
    item.Enable(HasSelection());
    return true;
}

bool QMSelectAllCommand::Execute() {
    if (QMTxText* text = GetText()) text->SetSelection(QMProgramRangeSpecs::Document(), QMRedraw::kYes);
    return true;
}

bool QMSelectAllCommand::UpdateCommandUI(QMCommandUIObject& item) {
    item.Enable(GetText() && GetText()->GetTextLength() != 0);
    return true;
}

bool QMScriptPasteCommand::Execute() {
    QMSPText* script = ScriptTextOf(GetText());
    // A null text also lands in the ordinary paste, which checks for it.
    if (!script || !IsFormatOnClipboard(QMClipboardFormats::Scenes())) return QMPasteCommand::Execute();
    QMTxText& text = *GetText();
    if (text.IsReadOnly()) return true;
    const QMUndoActionScope action(text, QMClipboardUndoAction::kPasteScenes);
    QMScript& owner = script->GetScript();
    // The scene lookup depends on a current list; a stale one could give the wrong index for the
    // insertion.
    owner.RebuildSceneListIfStale();
    const int32_t index = owner.FindSceneOfParagraph(text.GetSelectionRange().GetStart());
    QMSceneScrapFactory::PasteClipboardScenes(owner, index);
    owner.RefreshSceneList();
    return true;
}
