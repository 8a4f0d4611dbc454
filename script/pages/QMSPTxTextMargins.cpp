// What drawing reads of a script through the text object beneath its
// script text: the revision sets and how they are shown, the revision of a
// page, deleted-text places, scene numbers and notes.

#include <algorithm>

#include "QMElement.h"
#include "QMParDataObject.h"
#include "QMRangeSpec.h"
#include "QMRevisedRuns.h"
#include "QMRevisionStyling.h"
#include "QMSPText.h"
#include "QMSPTextRevisedRuns.h"
#include "QMSPTxTextBase.h"
#include "QMScript.h"
#include "QMTextFileUtilities.h"

namespace {

// Shown while the text lies beneath no script text: no sets.
const QMRevisionMgr& NoRevisions() {
    static const QMRevisionMgr none;
    return none;
}

QMRevisionObject* FindSet(QMSPText* owner, int32_t id) {
    if (!owner) return nullptr;
    std::vector<QMRevisionObject>& sets = owner->GetTextData().GetRevisionMgr().GetRevisionSets();
    const auto found = std::ranges::find_if(sets, [id](const QMRevisionObject& set) { return set.GetID() == id; });
    return found == sets.end() ? nullptr : &*found;
}

constexpr int32_t kCharacter = 5;
constexpr int32_t kParenthetical = 6;
constexpr int32_t kDialogue = 7;

// The name of the character who speaks the text at the offset: the cue
// above its parenthetical and dialogue paragraphs, without its extension;
// empty for other text or a speech with no cue above it.
std::string FindSpeakingCharacter(QMSPText& script, QMTxText& text, int32_t offset) {
    for (;;) {
        const QMGenericRange<int> paragraph = text.GetParagraphRange(offset);
        const int32_t type = script.GetTypeCodeAt(paragraph.GetStart());
        if (type == kCharacter) {
            std::string cue = text.GetText(QMRangeSpec(paragraph), QMCaseStyles::kApply, QMObjectMarks::kDrop);
            if (!cue.empty() && cue.back() == '\r') cue.pop_back();
            return TrimAtParenthesis(cue);
        }
        if ((type != kParenthetical && type != kDialogue) || paragraph.GetStart() < 2) return {};
        offset = paragraph.GetStart() - 1;
    }
}

}  // namespace

std::optional<QMElementTyping> QMSPTxText::GetElementTypingAt(int32_t caret) {
    if (!fOwner) return std::nullopt;
    const QMElement* element = fOwner->GetElementAt(caret);
    if (!element) return std::nullopt;
    return QMElementTyping{std::abs(element->GetParagraphSpec().GetStyleSheetID().GetStyleID()),
                           element->GetFontSpec().GetStyle()};
}

std::optional<QMColor> QMSPTxText::GetSpeakerHighlightAt(int32_t offset) {
    if (!fOwner) return std::nullopt;
    const std::vector<QMCastHighlight>& highlights = fOwner->GetTextData().GetCastHighlights();
    if (highlights.empty()) return std::nullopt;
    const int32_t type = fOwner->GetTypeCodeAt(offset);
    if (type != kCharacter && type != kParenthetical && type != kDialogue) return std::nullopt;
    const std::string name = FindSpeakingCharacter(*fOwner, *this, offset);
    if (name.empty()) return std::nullopt;
    for (const QMCastHighlight& highlight : highlights)
        if (highlight.visible && highlight.name == name) return highlight.color;
    return std::nullopt;
}

const QMRevisionView& QMSPTxText::GetRevisionView() const {
    return fOwner ? fOwner->GetTextData().GetRevisionMgr() : NoRevisions();
}

bool QMSPTxText::IsComparison() const { return fOwner && fOwner->IsCompareText(); }

// The highest revision level on the page: of its revised runs and deleted
// places, of the lock of a locked page that starts with it, and never
// below the last full draft. Answered as the id of the set at that level,
// which runs and deleted places carry (ids need not follow the order of
// the sets once one was removed).
int32_t QMSPTxText::GetPageRevisionID(int32_t offset) const {
    if (!fOwner) return -1;
    QMSPTextData& data = fOwner->GetTextData();
    const QMRevisionMgr& revisions = data.GetRevisionMgr();
    QMGenericRange<int> range = fOwner->GetPageRange(fOwner->GetBase().GetPageIndexAt(offset));
    if (range.GetStart() > range.GetEnd()) range = QMGenericRange<int>(range.GetEnd(), range.GetStart());
    int32_t level = std::max(revisions.GetHighestSetIndexInRange(QMSPTextRevisedRuns(*this), range),
                             fOwner->GetScript().GetDeletionMgr().GetHighestSetIndexInRange(revisions, range));
    for (const QMPageRun& run : data.GetLockedPageMgr().GetPageRuns())
        if (run.GetPosition() == range.GetStart()) level = std::max(level, run.GetLevelIndex());
    level = std::max(level, revisions.GetLastFullRevisionIndex());
    return level < 0 ? -1 : revisions.GetIDAtIndex(level);
}

std::optional<QMSceneNumberMargin> QMSPTxText::GetSceneNumberMargin(int32_t paragraphStart) {
    if (!fOwner) return std::nullopt;
    QMSceneNumberMgr& numbers = *fOwner->GetSceneNumberMgr();
    if (!numbers.GetShowNumbersOnLeft() && !numbers.GetShowNumbersOnRight()) return std::nullopt;
    QMSceneNumberMargin margin;
    margin.text = numbers.GetParDataText(QMParDataKind::kSceneNumber, paragraphStart);
    if (margin.text.empty()) return std::nullopt;
    margin.font = numbers.GetFontSpec();
    margin.onLeft = numbers.GetShowNumbersOnLeft();
    margin.onRight = numbers.GetShowNumbersOnRight();
    margin.leftLocation = numbers.GetLeftLocation();
    margin.rightLocation = numbers.GetRightLocation();
    return margin;
}

int32_t QMSPTxText::GetMarkLocation() const {
    return fOwner ? fOwner->GetTextData().GetRevisionMgr().GetMarkLocation() : QMRevisionMgr::kDefaultMarkLocation;
}

std::optional<std::string> QMSPTxText::GetRevisionMark(int32_t id) const {
    const QMRevisionObject* set = FindSet(fOwner, id);
    return set ? std::optional<std::string>(set->GetMark()) : std::nullopt;
}

std::optional<QMMarkMeasure> QMSPTxText::GetMarkMeasure(int32_t id) const {
    const QMRevisionObject* set = FindSet(fOwner, id);
    if (!set || set->IsMarkCacheStale()) return std::nullopt;
    return QMMarkMeasure{set->GetMarkExtent().width, set->GetMarkMetrics().ascent, set->GetMarkMetrics().descent};
}

void QMSPTxText::SetMarkMeasure(int32_t id, const QMMarkMeasure& measure) {
    if (QMRevisionObject* set = FindSet(fOwner, id)) {
        set->SetMarkExtent(measure.width, measure.ascent + measure.descent);
        set->SetMarkMetrics(measure.ascent, measure.descent, 0);
    }
}

std::optional<int32_t> QMSPTxText::FindDeletionInRange(int32_t id, QMGenericRange<int> range) const {
    if (!fOwner) return std::nullopt;
    const int32_t wanted = id == kQMAnyRevisionSet ? QMDeletionMgr::kAnyRevision : id;
    const std::optional<QMDeletionRun> found = fOwner->GetScript().GetDeletionMgr().FindDeletionInRange(wanted, range);
    return found ? std::optional<int32_t>(found->GetRevisionID()) : std::nullopt;
}

bool QMSPTxText::HasRevisionInRange(int32_t id, QMGenericRange<int> range) const {
    const QMSPTextRevisedRuns runs(*this);
    for (std::optional<QMRevisedRun> run = runs.FindNextRevisedRun(range.GetStart());
         run && run->start < range.GetEnd(); run = runs.FindNextRevisedRun(run->end))
        if (run->id == id) return true;
    return false;
}

bool QMSPTxText::AreNotesHidden() const { return !fOwner || fOwner->GetTextData().GetScriptNoteMgr().AreNotesHidden(); }

// A paragraph's notes hang on the run that starts at it; the first that
// names a note gives the marker its colour.
std::optional<QMColor> QMSPTxText::GetFirstNoteColor(int32_t paragraphStart) const {
    if (!fOwner) return std::nullopt;
    const QMSPParagraphRun* run = fOwner->GetParagraphDataMgr().FindRun(paragraphStart);
    if (!run || run->GetStart() != paragraphStart) return std::nullopt;
    const QMScriptNoteMgr& notes = fOwner->GetTextData().GetScriptNoteMgr();
    for (int32_t id : run->GetNoteIds())
        if (const QMScriptNote* note = notes.FindNote(id)) return note->GetColor();
    return std::nullopt;
}
