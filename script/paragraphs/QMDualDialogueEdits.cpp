#include "QMDualDialogueEdits.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMEditOperationNames.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMScript.h"
#include "QMEmbeddedDualDialogue.h"
#include "QMParagraphDesc.h"
#include "QMRangeSpec.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPText.h"
#include "QMSPTextDelegateToken.h"
#include "QMSPTxTextBase.h"
#include "QMStringResourceID.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMTextPosition.h"
#include "QMTextUpdateHold.h"
#include "QMTxText.h"
#include "QMUndoable.h"
#include "TxDrawLines.h"
#include "TxEmbedOps.h"
#include "TxRuns.h"

namespace {

constexpr int32_t kGeneral = 2;
constexpr int32_t kCharacter = 5;
constexpr int32_t kParenthetical = 6;
constexpr int32_t kDialogue = 7;
constexpr int32_t kEmbedLength = 2;
// The alerts' texts in the program's string list.
constexpr int32_t kNotOnCharacterText = 2;
constexpr int32_t kNoSecondSpeechText = 3;

QMTxText& TxOf(QMSPText& text) {
    auto* base = dynamic_cast<QMSPTxTextBase*>(&text.GetBase());
    if (base == nullptr) throw std::logic_error("dual dialogue: the script text has no text object beneath it");
    return base->GetTxText();
}

int32_t Refuse(int32_t textIndex) {
    ShowAlert(QMStringResourceID{QMStringKeys::kQuillmateTable, textIndex}.GetResourceString(), {},
              kQMAlertButtonsOK, WarningDialogType());
    return kQMDualDialogueRefused;
}

// Where the paragraph after the one at the offset starts; the text length
// at the last paragraph.
int32_t NextParagraph(QMSPText& text, int32_t offset) {
    const int32_t end = text.GetParagraphRange(offset).GetEnd();
    return end > offset ? end : text.GetTextLength();
}

struct Speeches {
    int32_t first = -1;   // the first cue
    int32_t second = -1;  // the second cue
    int32_t end = -1;     // where the walk stopped
};

// The two speeches from the cue at `first`: the second begins at the next
// cue, and ends before the next cue or any paragraph that belongs to no
// speech, or at the end of the text.
std::optional<Speeches> FindSpeeches(QMSPText& text, int32_t first) {
    Speeches found{first, -1, -1};
    for (int32_t at = NextParagraph(text, first);; at = NextParagraph(text, at)) {
        if (at >= text.GetTextLength()) {
            if (found.second < 0) return std::nullopt;
            found.end = text.GetTextLength();
            return found;
        }
        const int32_t code = text.GetTypeCodeAt(at);
        if (code == kDialogue || code == kParenthetical) continue;
        if (found.second >= 0) {
            found.end = at;
            return found;
        }
        if (code != kCharacter) return std::nullopt;
        found.second = at;
    }
}

// The ids of the notes anchored to the paragraphs that start in the range,
// taken off their paragraphs.
std::vector<int32_t> DetachNotes(QMSPText& text, int32_t start, int32_t end) {
    std::vector<int32_t> ids;
    QMSPParagraphDataMgr& runs = text.GetParagraphDataMgr();
    for (int32_t at = start; at < end; at = NextParagraph(text, at)) {
        QMSPParagraphRun* run = runs.FindRun(at);
        if (run == nullptr || run->GetStart() != at) continue;
        ids.insert(ids.end(), run->GetNoteIds().begin(), run->GetNoteIds().end());
        run->SetNoteIds({});
    }
    return ids;
}

void AttachNotes(QMSPText& text, int32_t paragraphStart, const std::vector<int32_t>& ids) {
    if (ids.empty()) return;
    QMSPParagraphDataMgr& runs = text.GetParagraphDataMgr();
    QMSPParagraphRun* run = runs.FindRun(paragraphStart);
    if (run == nullptr || run->GetStart() != paragraphStart) {
        runs.SetRunData(QMSPParagraphRun(), paragraphStart);
        run = runs.FindRun(paragraphStart);
    }
    if (run == nullptr) return;
    for (int32_t id : ids) run->AddNoteId(id);
    text.GetTextData().GetScriptNoteMgr().MarkChanged();
}

// The block's record, and the size the engine lays its line out at: the
// engine takes a new size through its own call, so the line's height
// follows.
void StoreSize(QMTxText& tx, const QMEmbeddedDualDialogue& block, int32_t at) {
    if (block.GetBoundEmbed() == 0) return;
    block.Store();
    const TxRange range{at, at + kEmbedLength};
    const TxRect box{0, 0, block.GetHeight(), block.GetWidth()};
    const int32_t descent = block.GetHeight() / 5;
    TxSetEmbedSize(tx.GetEngineDocument(), 1, &range, &box, &descent, kTxDrawNothing);
}

// The block's paragraph is a General paragraph with the space a cue has
// above it, in lines of the General element's line height.
void FormatBlockParagraph(QMSPText& text, int32_t at) {
    const QMElementList& elements = text.GetElementList();
    const QMElement* general = elements.FindByTypeCode(kGeneral);
    if (general == nullptr) return;
    const QMStyleSheetID style = general->GetParagraphSpec().GetStyleSheetID();
    text.SetParagraphStyle(style, at);
    if (const QMElement* cue = elements.FindByTypeCode(kCharacter)) {
        QMParagraphDesc desc;
        desc.SetSpaceBefore(cue->GetParagraphSpec().GetSpaceBefore() * TxOf(text).GetSpaceBeforeLineHeightOfStyle(style.GetStyleID()));
        TxOf(text).SetParagraphFormat(desc, QMRangeSpec(at, at));
    }
}

// The element of the column's last paragraph, by its paragraph style; the
// Dialogue element when none has that style.
const QMElement* ElementOfLastParagraph(QMTxText& column, const QMElementList& elements) {
    const int32_t length = column.GetTextLength();
    const QMStyleSheetID last = column.GetStyleSheetID(QMRangeSpec(length > 0 ? length - 1 : 0, length));
    if (const QMElement* element = elements.FindByParagraphStyle(last)) return element;
    return elements.FindByTypeCode(kDialogue);
}

// A pasted paragraph whose style has an element's paragraph style but not
// its whole style sheet id takes the element's own.
void RestoreElementStyles(QMSPText& text, QMGenericRange<int> range) {
    for (int32_t at = range.GetStart(); at < range.GetEnd(); at = NextParagraph(text, at)) {
        if (text.GetElementAt(at) != nullptr) continue;
        if (const QMElement* element = text.GetElementList().FindByParagraphStyle(text.GetStyleSheetID(at)))
            text.SetStyleSheetID(element->GetParagraphSpec().GetStyleSheetID(),
                                 QMRangeSpec(text.GetParagraphRange(at)));
    }
}

// The column's speech at the offset, its last paragraph merged into the
// paragraph there (which takes its element first); answers the speech's
// end.
int32_t PutSpeech(QMSPText& text, QMTxText& column, int32_t at) {
    if (const QMElement* element = ElementOfLastParagraph(column, text.GetElementList()))
        text.SetParagraphStyle(element->GetParagraphSpec().GetStyleSheetID(), at);
    const QMGenericRange<int> pasted = text.PasteText(column, QMRangeSpec(at, at));
    RestoreElementStyles(text, pasted);
    return pasted.GetEnd();
}

// Before a block is made at the selection: each note of the two speeches
// with its paragraph's offset from the first cue. Empty on a block, or
// where no block can be made.
std::vector<std::pair<int32_t, int32_t>> NotePlacesOfSpeechesAtSelection(QMSPText& text) {
    std::vector<std::pair<int32_t, int32_t>> places;
    QMTxText& tx = TxOf(text);
    const int32_t at = text.Resolve(QMRangeSpec(text.GetSelectionRange())).GetStart();
    const int32_t first = text.GetParagraphRange(at).GetStart();
    QMEmbeddedDualDialogue block;
    const int32_t found = tx.FindEmbeddedRef(block, first, QMEmbeddedRefKind::kDualDialogue);
    if (found >= first && found < std::max(text.GetParagraphRange(at).GetEnd(), first + 1)) return places;
    if (text.GetTypeCodeAt(at) != kCharacter) return places;
    const std::optional<Speeches> speeches = FindSpeeches(text, first);
    if (!speeches) return places;
    QMSPParagraphDataMgr& runs = text.GetParagraphDataMgr();
    for (int32_t p = first; p < speeches->end; p = NextParagraph(text, p)) {
        const QMSPParagraphRun* run = runs.FindRun(p);
        if (run == nullptr || run->GetStart() != p) continue;
        for (const int32_t id : run->GetNoteIds()) places.emplace_back(id, p - first);
    }
    return places;
}

}  // namespace

int32_t QMMakeDualDialogue(QMSPText& text, int32_t position) {
    if (text.GetTypeCodeAt(position) != kCharacter) return Refuse(kNotOnCharacterText);
    const int32_t first = text.GetParagraphRange(position).GetStart();
    const std::optional<Speeches> speeches = FindSpeeches(text, first);
    if (!speeches) return Refuse(kNoSecondSpeechText);
    // The return that ends the second speech stays, to end the block's
    // paragraph; at the end of the text there is none.
    const int32_t kept = speeches->end == text.GetTextLength() ? 0 : 1;
    // One edit for the text's delegate: the copies of a shared script make
    // the same block at the same cue; the edits below are part of it.
    QMSPTextDelegateToken<int32_t> token(std::string(QMEditOperationNames::kInsertDualDialogue), QMTokenForward::kYes,
                                         text.GetCommandDelegate(), first);
    if (!token.Register()) return kQMDualDialogueRefused;
    QMTxText& tx = TxOf(text);
    const QMTextUpdateHold hold(tx, QMRedraw::kYes);
    const std::vector<int32_t> notes = DetachNotes(text, first, speeches->end);

    QMEmbeddedDualDialogue block(text.GetElementList(),
                                 tx.CopyRangeToNewText(QMRangeSpec(first, speeches->second - 1)),
                                 tx.CopyRangeToNewText(QMRangeSpec(speeches->second, speeches->end - kept)));
    text.DeleteRange(QMRangeSpec(first, speeches->end - kept));
    text.SetSelection({first, first});
    tx.InsertEmbeddedRef(block, QMTextPosition(first));
    FormatBlockParagraph(text, first);
    QMEmbeddedDualDialogue placed;
    if (tx.FindEmbeddedRef(placed, first, QMEmbeddedRefKind::kDualDialogue) == first) {
        placed.Layout(text.GetElementList());
        StoreSize(tx, placed, first);
    }
    text.SetSelection({first, first + kEmbedLength});
    AttachNotes(text, first, notes);
    text.InvalidateAll();
    return first;
}

int32_t QMDissolveDualDialogue(QMSPText& text, int32_t position) {
    QMTxText& tx = TxOf(text);
    const QMGenericRange<int> paragraph = text.GetParagraphRange(position);
    QMEmbeddedDualDialogue block;
    const int32_t at = tx.FindEmbeddedRef(block, paragraph.GetStart(), QMEmbeddedRefKind::kDualDialogue);
    if (at < 0 || at >= paragraph.GetEnd()) return -1;
    QMSPTextDelegateToken<const QMEmbeddedDualDialogue&, int32_t> token(
        std::string(QMEditOperationNames::kExpandDualDialogue), QMTokenForward::kYes, text.GetCommandDelegate(), block,
        at);
    if (!token.Register()) return -1;
    // The columns outlive the embed they came from.
    QMTxText left(nullptr, nullptr);
    QMTxText right(nullptr, nullptr);
    left.Assign(block.GetLeftText());
    right.Assign(block.GetRightText());

    const QMTextUpdateHold hold(tx, QMRedraw::kYes);
    const std::vector<int32_t> notes = DetachNotes(text, paragraph.GetStart(), paragraph.GetEnd());
    text.DeleteRange(QMRangeSpec(at, at + kEmbedLength));
    text.SetSelection({at, at});
    const int32_t leftEnd = PutSpeech(text, left, at);
    if (right.GetTextLength() > 0) {
        text.InsertText("\r", QMRangeSpec(leftEnd, leftEnd));
        PutSpeech(text, right, leftEnd + 1);
    }
    text.SetSelection({at, at});
    AttachNotes(text, text.GetParagraphRange(at).GetStart(), notes);
    return at;
}

void QMRemeasureDualDialogues(QMSPText& text) {
    auto* base = dynamic_cast<QMSPTxTextBase*>(&text.GetBase());
    if (base == nullptr) return;
    QMTxText& tx = base->GetTxText();
    // A block handle makes its two column texts: a text without blocks
    // (each element styled in a new script, a scratch script of the
    // reader) needs none.
    QMEmbeddedRef any;
    if (tx.FindEmbeddedRef(any, 0, QMEmbeddedRefKind::kDualDialogue) < 0) return;
    bool found = false;
    QMEmbeddedDualDialogue block;
    for (int32_t at = tx.FindEmbeddedRef(block, 0, QMEmbeddedRefKind::kDualDialogue); at >= 0;
         at = tx.FindEmbeddedRef(block, at + kEmbedLength, QMEmbeddedRefKind::kDualDialogue)) {
        block.Layout(text.GetElementList());
        StoreSize(tx, block, at);
        found = true;
    }
    if (found) text.InvalidateAll();
}

// Without an undo action of its own: the command opens one, and undoing
// runs while the manager has none open.
// A block's paragraph holds the block alone: a selection that starts
// anywhere in it (the block selected by a click, the caret beside it) is
// on the block.
int32_t QMToggleDualDialogueAtSelection(QMSPText& text) {
    QMTxText& tx = TxOf(text);
    const int32_t at = text.Resolve(QMRangeSpec(text.GetSelectionRange())).GetStart();
    const QMGenericRange<int> paragraph = text.GetParagraphRange(at);
    QMEmbeddedDualDialogue block;
    const int32_t found = tx.FindEmbeddedRef(block, paragraph.GetStart(), QMEmbeddedRefKind::kDualDialogue);
    const bool onBlock = found >= paragraph.GetStart() && found < std::max(paragraph.GetEnd(), paragraph.GetStart() + 1);
    const int32_t changed = onBlock ? QMDissolveDualDialogue(text, at) : QMMakeDualDialogue(text, at);
    text.GetScript().RefreshSceneList();
    if (changed < 0) return -1;
    if (auto* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(std::string(QMNotificationNames::kScriptChanged), &text);
    return changed;
}

int32_t QMToggleDualDialogue(QMSPText& text) {
    QMDualDialogueUndoable undoable(text);
    const QMUndoActionScope action(undoable, kQMDualDialogueAction);
    const std::vector<std::pair<int32_t, int32_t>> places = NotePlacesOfSpeechesAtSelection(text);
    const int32_t changed = QMToggleDualDialogueAtSelection(text);
    if (changed >= 0) {
        const QMGenericRange<int> selection = text.GetSelectionRange();
        undoable.PrepareUndo(kQMDualDialogueAction, {selection.GetStart(), selection.GetEnd()});
        if (QMDualDialogueUndoObject* made = undoable.GetMadeObject()) made->SetNotePlaces(places);
    }
    return changed;
}

QMUndoMgr* QMDualDialogueUndoable::GetUndoMgr() const { return TxOf(fText).GetUndoMgr(); }

std::unique_ptr<QMUndoObject> QMDualDialogueUndoable::CreateUndoObject(int32_t actionID) {
    if (actionID == kQMDualDialogueAction) {
        auto made = std::make_unique<QMDualDialogueUndoObject>(fText);
        fMade = made.get();
        return made;
    }
    return TxOf(fText).CreateUndoObject(actionID);
}

void QMDualDialogueUndoObject::AddKeyStroke(int32_t kind, const QMUndoStepValues& values) {
    if (kind != kQMDualDialogueAction || values.first < 0) return;
    fStart = values.first;
    fEnd = values.second;
}

std::string QMDualDialogueUndoObject::GetName() const {
    return MakeResourceString(QMStringKeys::kQuillmateDualDialogueUndo);
}

// The text's edits below record nothing: no action is open while an undo
// runs.
std::unique_ptr<QMUndoObject> QMDualDialogueUndoObject::Undo() {
    auto inverse = std::make_unique<QMDualDialogueUndoObject>(fText);
    if (fStart < 0 || fStart > fText.GetTextLength()) return inverse;
    fText.SetSelection({fStart, std::min(fEnd, fText.GetTextLength())});
    // Redoing a block made: its undo needs the notes' places again.
    std::vector<std::pair<int32_t, int32_t>> places = NotePlacesOfSpeechesAtSelection(fText);
    const int32_t changed = QMToggleDualDialogueAtSelection(fText);
    if (changed >= 0) {
        const QMGenericRange<int> selection = fText.GetSelectionRange();
        inverse->AddKeyStroke(kQMDualDialogueAction, {selection.GetStart(), selection.GetEnd()});
        inverse->SetNotePlaces(std::move(places));
        // The block broken up gave all its notes to the first cue: each
        // goes back to the paragraph it stood on before the block was made
        // (one attached to the block since stays on the cue).
        if (!fNotePlaces.empty()) {
            std::vector<int32_t> notes = DetachNotes(fText, changed, changed + 1);
            for (const auto& [id, offset] : fNotePlaces) {
                const auto found = std::find(notes.begin(), notes.end(), id);
                if (found == notes.end()) continue;
                notes.erase(found);
                AttachNotes(fText, changed + offset, {id});
            }
            AttachNotes(fText, changed, notes);
        }
    }
    return inverse;
}
