/*
 * Joins the text object that holds the characters to what the script keeps beside it: paragraph
 * runs, locked pages, notes and elements. The constructor registers this object with the base as
 * owner, change client and undo source, and the destructor undoes those links. An edit reported to
 * TextChanged is passed on to the records that hold text positions, and undo takes its copies
 * through SnapshotRecords. A paragraph's element is looked up from its style-sheet id.
 */
#include "QMSPText.h"
#include "QMTypefillMgr.h"

#include <algorithm>

#include "QMElementDefaults.h"
#include "QMDeletionMgr.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMMacroHandler.h"
#include "QMRangeSpec.h"
#include "QMSPTextCommandDelegate.h"
#include "QMSPTextRange.h"
#include "QMScript.h"

namespace {

constexpr int32_t kParentheticalType = 6;

// The locked pages, deleted-text runs and script notes as they were when
// it was taken.
class RecordsSnapshot : public QMScriptRecordsSnapshot {
public:
    // The lists are copied but the managers are held by reference, so later edits leave the
    // snapshot alone, while the managers must outlive it.
    RecordsSnapshot(QMLockedPageMgr& locked, QMDeletionMgr& deletions, QMScriptNoteMgr& notes)
        : fLocked(locked),
          fDeletions(deletions),
          fNoteMgr(notes),
          fPages(locked.GetRuns()),
          fDeleted(deletions.GetDeletionRuns()),
          fNotes(notes.GetNotes()) {}
    void Restore() override {
        fLocked.SetRuns(fPages);
        fDeletions.SetDeletionRuns(fDeleted);
        fNoteMgr.SetNotes(fNotes);
    }

private:
    QMLockedPageMgr& fLocked;
    QMDeletionMgr& fDeletions;
    QMScriptNoteMgr& fNoteMgr;
    std::vector<QMPageRun> fPages;
    std::vector<QMDeletionRun> fDeleted;
    std::vector<QMScriptNote> fNotes;
};

}  // namespace

QMSPText::QMSPText(QMScript& owner, std::unique_ptr<QMSPTextBase> base)
    : fScript(owner), fBase(std::move(base)), fTextData(*this) {
    GetParagraphDataMgr().SetText(this);
    fTextData.GetLockedPageMgr().SetText(&fPages);
    fBase->SetChangeClient(this);
    fBase->SetOwner(this);
    fBase->SetUndoSource(this);
    // Made last, because it is handed this object and should find the base and managers already
    // connected.
    fPaginator = QMMakeSPTextPaginator(*this);
}

QMSPText::~QMSPText() {
    // A Typefill session bound to this text must not outlive it.
    if (QMTypefillMgr* typefill = QMTypefillMgr::Instance()) typefill->TextDestroyed(this);
    // The paginator was built over this object, so it goes while the links are still up. The
    // pointers cleared after it would otherwise lead back to a destroyed object.
    fPaginator.reset();
    fTextData.GetLockedPageMgr().SetText(nullptr);
    fBase->SetOwner(nullptr);
    fBase->SetChangeClient(nullptr);
    fBase->SetUndoSource(nullptr);
    if (fDelegate) fDelegate->Detach();
}

std::unique_ptr<QMScriptRecordsSnapshot> QMSPText::SnapshotRecords() {
    return std::make_unique<RecordsSnapshot>(fTextData.GetLockedPageMgr(), fScript.GetDeletionMgr(),
                                             fTextData.GetScriptNoteMgr());
}

const QMElementList& QMSPText::GetElementList() const { return fScript.GetElementList(); }

const QMElement* QMSPText::GetElementAt(int32_t position) {
    return GetElementList().FindByStyleSheetID(fBase->GetStyleSheetID(position));
}

int32_t QMSPText::GetTypeCodeAt(int32_t position) { return QMElement::GetTypeCode(GetElementAt(position)); }

void QMSPText::CopyElementAt(QMElement& out, int32_t position) {
    const QMElement* element = GetElementAt(position);
    // No element may match the paragraph's style; the default then stands in for the null.
    out = element ? *element : QMDefaultElement();
}

// A parenthetical that holds only its parentheses is as good as empty: a
// new one comes with them.
bool QMSPText::IsCurrentParagraphEmpty() {
    const int32_t caret = Clamp(GetSelectionRange()).GetStart();
    const QMGenericRange<int> paragraph = GetParagraphRange(caret);
    std::string chars = GetText({paragraph.GetStart(), paragraph.GetEnd()});
    // The return is dropped before comparing, so "()\r" counts as empty in a parenthetical, while
    // the same text in another element does not.
    if (!chars.empty() && chars.back() == '\r') chars.pop_back();
    return chars.empty() || (GetTypeCodeAt(caret) == kParentheticalType && (chars == "(" || chars == "()"));
}

void QMSPText::TextChanged(int32_t first, int32_t delta) {
    fScript.TextChanged(first, delta);
    // The two managers take the length change before the position, the reverse of this method's
    // order; swapped arguments would still compile.
    GetParagraphDataMgr().TextChanged(delta, first);
    // Locked page starts follow the edit so each page keeps its text.
    fTextData.GetLockedPageMgr().AdjustForEdit(delta, first);
}

QMGenericRange<int> QMSPText::Clamp(QMGenericRange<int> range) {
    const int32_t length = fBase->GetTextLength();
    const int32_t start = std::clamp(range.GetStart(), 0, length);
    // Using start as the lower bound turns a reversed range into an empty one: with length 10, {8,
    // 3} gives {8, 8} and {-2, 15} gives {0, 10}.
    const int32_t end = std::clamp(range.GetEnd(), start, length);
    return {start, end};
}

void QMSPText::AdjustSelectionForTyping() {
    QMSPTextRange range = QMSPTextRange::QMSPTextRangeFromSelection(fScript);
    range.AdjustForTyping();
    SetSelection(range.GetRange());
}

void QMSPText::SetBreakDialogueAndActionAtSentences(bool on) {
    // An unchanged setting returns here and spares invalidating the whole text.
    if (on == fTextData.GetBreakDialogueAndActionAtSentences()) return;
    fTextData.SetBreakDialogueAndActionAtSentences(on);
    fBase->InvalidateAll();
}

QMGenericRange<int> QMSPText::Resolve(const QMRangeSpec& range) { return Clamp(ResolveRange(range)); }

int32_t QMSPText::ReplaceElement(const QMElement& old, const QMElement& replacement) {
    const QMStyleSheetID oldStyle = old.GetParagraphSpec().GetStyleSheetID();
    int32_t offset = 0;
    // Up to the text's end included: an empty last paragraph has an
    // element too.
    while (offset <= GetTextLength()) {
        const QMGenericRange<int> paragraph = GetParagraphRange(offset);
        if (fBase->GetStyleSheetID(paragraph.GetStart()).HasSameParagraphStyle(oldStyle))
            SetElementOnRange(replacement, QMRangeSpec(paragraph), QMKeepParentheses::kNo);
        // The paragraph may have grown or shrunk by its parentheses.
        const int32_t next = GetParagraphRange(paragraph.GetStart()).GetEnd();
        // At the text's end the paragraph ends no further than offset, so this is what stops the
        // loop: in "abc\r" offset goes from 0 to 4, where next is 4 again.
        if (next <= offset) break;
        offset = next;
    }
    return GetTextLength();
}

void QMSPText::EndReplaceAll() {
    fScript.SwitchCastListElement(fTextData.GetAutoCastList(), fTextData.GetCastListElementName());
}

// Only paragraphs lying wholly inside the range give their ids. With paragraphs 0-10 and 10-20,
// the range 5-20 skips the first and collects from the second.
std::vector<int32_t> QMSPText::NoteIdsInRange(QMGenericRange<int> range) {
    range = Clamp(range);
    std::vector<int32_t> ids;
    for (int32_t offset = range.GetStart(); offset < range.GetEnd();) {
        const QMGenericRange<int> paragraph = GetParagraphRange(offset);
        if (paragraph.GetEnd() <= offset) break;
        const bool whole = paragraph.GetStart() >= range.GetStart() && paragraph.GetEnd() <= range.GetEnd();
        if (const QMSPParagraphRun* run = GetParagraphDataMgr().FindRun(paragraph.GetStart()); run && whole)
            ids.insert(ids.end(), run->GetNoteIds().begin(), run->GetNoteIds().end());
        offset = paragraph.GetEnd();
    }
    return ids;
}

void QMSPText::RemoveRange(QMGenericRange<int> range) {
    range = Clamp(range);
    // Runs before the delete, because the ids are found through paragraph offsets that the delete
    // shifts. The ids come as a separate list, so removing notes cannot disturb the loop.
    if (fNotes)
        for (int32_t id : NoteIdsInRange(range)) fNotes->RemoveNote(id);
    fBase->DeleteRange(range);
}
