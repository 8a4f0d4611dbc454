// The script's scene list and the upkeep of the scenes' casts.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMMessage.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMParagraphRun.h"
#include "QMRangeSpec.h"
#include "QMSPTxTextBase.h"
#include "QMSceneLengthMeasure.h"
#include "QMSceneRangeSpec.h"
#include "QMScript.h"
#include "QMScriptTextRuns.h"
#include "QMStyleSheetID.h"
#include "QMTextUpdateHold.h"
#include "QMTxText.h"
#include "TxParagraphBounds.h"
#include "TxRecords.h"
#include "TxRuns.h"

namespace {

namespace Notes = QMNotificationNames;
constexpr int32_t kSceneHeading = 3;

bool Holds(const QMScene& scene, int32_t offset) {
    const QMGenericRange<int> range = scene.GetRange();
    return range.GetStart() <= offset && offset < range.GetEnd();
}

// The program's text object beneath; a text of another kind draws
// nothing to hold.
QMTxText* TxTextOf(QMSPText& text) {
    auto* base = dynamic_cast<QMSPTxTextBase*>(&text.GetBase());
    return base ? &base->GetTxText() : nullptr;
}

// "12 ..." gives 12; a text that does not start with a number gives -1.
int32_t ReadOffset(const std::string& info) {
    char* end = nullptr;
    const long value = std::strtol(info.c_str(), &end, 10);
    if (end == info.c_str() || value < INT32_MIN || value > INT32_MAX) return -1;
    return static_cast<int32_t>(value);
}

// The Scene Headings of a script text whose base is an engine text, found
// from its characters and runs instead of asking the text for each
// paragraph's bounds and element (some 2,900 instructions a paragraph).
class HeadingWalk {
public:
    HeadingWalk(QMSPText& text, QMTxText& engineText) : fRuns(text, engineText) {}

    // What a scene range that starts at the heading at `heading` ends at:
    // the next paragraph start after it that is a Scene Heading, else the
    // text's end.
    int32_t NextHeading(int32_t heading) {
        const int32_t length = Length();
        int32_t at = ParagraphEnd(heading);
        if (at >= length) return at;
        for (;;) {
            if (at > heading && TypeCodeAt(at) == kSceneHeading) return at;
            const int32_t end = ParagraphEnd(at);
            if (end >= length || end <= at) return length;
            at = end;
        }
    }

private:
    int32_t Length() const { return fRuns.Length(); }
    int32_t ParagraphEnd(int32_t offset) const { return fRuns.ParagraphEnd(offset); }
    // No element of the list answers as the text's own query does.
    int32_t TypeCodeAt(int32_t offset) {
        return fRuns.TypeCodeAt(offset, [] { return QMElement::GetTypeCode(nullptr); });
    }

    QMScriptTextRuns fRuns;
};

}  // namespace

QMScene QMScript::GetScene(int32_t index) const {
    if (index < 0 || index >= GetSceneCount()) return {};
    return fScenes[static_cast<size_t>(index)];
}

int32_t QMScript::FindScene(const QMScene& scene) const {
    auto found = std::find_if(fScenes.begin(), fScenes.end(), [&](const QMScene& s) { return s.Equals(scene); });
    return static_cast<int32_t>(found - fScenes.begin());
}

int32_t QMScript::FindSceneOfParagraph(int32_t offset) {
    const int32_t count = GetSceneCount();
    const int32_t length = fText->GetTextLength();
    if (count > 0 && (offset == length || (offset == 0 && length == 0))) return count - 1;
    // The list is in text order: the one scene that can hold the offset is
    // the last whose heading is not after it. A stale list may fail that
    // probe; a walk over every scene follows.
    auto after = std::upper_bound(fScenes.begin(), fScenes.end(), offset,
                                  [](int32_t at, const QMScene& s) { return at < s.GetHeadingOffset(); });
    if (after != fScenes.begin() && Holds(*(after - 1), offset))
        return static_cast<int32_t>(after - 1 - fScenes.begin());
    auto found = std::find_if(fScenes.begin(), fScenes.end(), [&](const QMScene& s) { return Holds(s, offset); });
    return static_cast<int32_t>(found - fScenes.begin());
}

int32_t QMScript::GetCurrentSceneIndex() {
    return FindSceneOfParagraph(fText->Resolve(QMRangeSpec(fText->GetSelectionRange())).GetStart());
}

std::vector<QMScene> QMScript::CollectScenes(const QMRangeSpec& range, QMSceneWalk walk) {
    QMSPText& text = *fText;
    const QMGenericRange<int> resolved = text.Resolve(range);
    const int32_t textEnd = text.GetTextLength();
    const int32_t start = resolved.GetStart();
    const int32_t end = resolved.GetEnd();
    std::vector<QMScene> scenes;
    QMTxText* engineText = walk == QMSceneWalk::kFastest ? TxTextOf(text) : nullptr;
    for (int32_t b = start;;) {
        const QMGenericRange<int> scene = text.ResolveRange(QMSceneRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(b)));
        if (text.GetTypeCodeAt(scene.GetStart()) == kSceneHeading) scenes.emplace_back(&text, scene.GetStart());
        if (scene.GetEnd() <= b || scene.GetEnd() >= end) break;
        b = scene.GetEnd();
        if (engineText == nullptr || b >= textEnd) continue;
        // Every scene after the first starts at the heading where the one
        // before ended, and ends at the next heading: the same scenes from
        // the characters and runs.
        HeadingWalk headings(text, *engineText);
        for (int32_t heading = b;;) {
            scenes.emplace_back(&text, heading);
            const int32_t next = headings.NextHeading(heading);
            if (next <= heading || next >= end) break;
            heading = next;
        }
        break;
    }
    // An empty Scene Heading that ends the text lies past every scene the
    // walk reaches.
    if (start < end && end == textEnd && text.GetCharAt(end - 1) == '\r' && text.GetTypeCodeAt(end) == kSceneHeading)
        scenes.emplace_back(&text, end);
    return scenes;
}

void QMScript::RebuildSceneListIfStale() {
    if (!fSceneListStale) return;
    fSceneListStale = false;
    fScenes = CollectScenes(QMRangeSpec(fText->GetDocumentRange()));
    QMNotificationCenter::Instance()->PostNamedMessage(std::string(Notes::kScriptChanged), this);
}

void QMScript::RefreshSceneList() {
    fSceneListStale = true;
    RebuildSceneListIfStale();
}

void QMScript::RebuildAllSceneCasts() {
    for (const QMScene& scene : fScenes) scene.RebuildCastList();
}

void QMScript::AppendScene() {
    const QMElement* heading = fElements.FindByTypeCode(kSceneHeading);
    if (heading == nullptr) return;
    const int32_t at = fScenes.empty() ? fText->GetTextLength() : fScenes.back().GetRange().GetEnd();
    fText->SetSelection({at, at});
    fText->InsertText("\r", QMRangeSpec(fText->GetSelectionRange()));
    fText->SetElementOnRange(*heading, QMRangeSpec(fText->GetSelectionRange()), QMKeepParentheses::kNo);
    RefreshSceneList();
}

void QMScript::InsertSceneBefore(int32_t index) {
    const QMElement* heading = fElements.FindByTypeCode(kSceneHeading);
    const QMScene scene = GetScene(index);
    if (heading == nullptr || !scene.IsValid()) return;
    const QMGenericRange<int> range = scene.GetRange();
    if (range.GetStart() > fText->GetTextLength()) return;
    const int32_t at = range.GetStart();
    // An empty heading's run would stay on the new paragraph: it moves on
    // with its heading.
    if (range.IsEmpty())
        if (QMSPParagraphRun* run = fText->GetParagraphDataMgr().FindRun(at))
            run->SetRange(run->GetStart() + 1, run->GetEnd() + 1);
    fText->InsertText("\r", QMRangeSpec(at, at));
    fText->SetElementOnRange(*heading, QMRangeSpec(at, at), QMKeepParentheses::kNo);
    RefreshSceneList();
}

void QMScript::DeleteScene(int32_t index) {
    const QMScene scene = GetScene(index);
    if (!scene.IsValid()) return;
    const QMGenericRange<int> range = scene.GetRange();
    if (range.GetStart() > range.GetEnd()) return;
    {
        std::optional<QMTextUpdateHold> hold;
        if (QMTxText* tx = TxTextOf(*fText)) hold.emplace(*tx, QMRedraw::kYes);
        fDeletions.RemoveDeletionsInRange(-1, range);
        if (index + 1 == GetSceneCount())
            DeleteLastScene(index);
        else
            fText->DeleteRange(QMRangeSpec(range));
    }
    RefreshSceneList();
}

void QMScript::DeleteLastScene(int32_t index) {
    QMGenericRange<int> range = GetScene(index).GetRange();
    std::optional<QMSPParagraphRun> previous;
    const QMScene before = GetScene(index - 1);
    if (before.IsValid()) {
        previous.emplace(*before.GetHeadingRun());
        // The return that ends the scene before goes too, so that no empty
        // paragraph is left at the end of the text; but not when it is the
        // whole of that scene, an empty heading: it would take the scene.
        const int32_t heading = before.GetHeadingOffset();
        const bool onlyAnEmptyHeading = range.GetStart() == heading + 1 && fText->GetCharAt(heading) == '\r';
        if (!onlyAnEmptyHeading) range = {std::max(range.GetStart() - 1, 0), range.GetEnd()};
    }
    fText->DeleteRange(QMRangeSpec(range));
    if (previous) before.SetHeadingRun(*previous);
}

void QMScript::DeleteScenes(const std::vector<QMScene>& scenes) {
    std::set<int32_t> indexes;
    for (const QMScene& scene : scenes) indexes.insert(FindScene(scene));
    for (auto i = indexes.rbegin(); i != indexes.rend(); ++i) DeleteScene(*i);
}

// A stretch that starts at offset 0 counts like any other.
void QMScript::UpdateChangedSceneCasts() {
    std::vector<QMScene> changed;
    if (fChangedRangeStart >= 0 && fChangedRangeEnd >= 0) {
        const int32_t a = std::min(fChangedRangeStart, fChangedRangeEnd);
        const int32_t b = std::max(fChangedRangeStart, fChangedRangeEnd);
        changed = CollectScenes(QMRangeSpec(a, b));
    } else if (fChangedRangeStart == -1 || fChangedRangeEnd == -1) {
        changed = fScenes;
    }
    fChangedRangeStart = fChangedRangeEnd = -2;
    for (const QMScene& scene : changed) scene.RebuildCastList();
}

// Runs before the paragraph runs move, while they and the list still hold
// the offsets from before the change.
void QMScript::AdjustForDeletion(int32_t offset, int32_t delta) {
    if (delta >= 0) return;
    const int32_t removedEnd = offset - delta;
    auto headingAt = [](const QMScene& s, int32_t at) { return s.GetHeadingOffset() < at; };
    const auto p =
        std::partition_point(fScenes.begin(), fScenes.end(), [&](const QMScene& s) { return headingAt(s, offset); });
    const auto r = std::partition_point(fScenes.begin(), fScenes.end(),
                                        [&](const QMScene& s) { return headingAt(s, removedEnd); });
    if (p == fScenes.begin() || p == r) return;
    // A heading at the very start of the stretch survives when its
    // paragraph still starts there as a heading.
    const QMScene& removed = *(r - 1);
    const bool survived = removed.GetHeadingOffset() == offset &&
                          fText->GetParagraphRange(offset).GetStart() == offset &&
                          fText->GetTypeCodeAt(offset) == kSceneHeading;
    if (!survived) MergeSceneCasts(*(p - 1), removed);
}

void QMScript::ParagraphStyleChanging(const QMStyleSheetID& style, int32_t offset) {
    const QMElement* element = fElements.FindByStyleSheetID(style);
    if (element == nullptr || element->GetTypeCode() == kSceneHeading) return;
    if (fText->GetTypeCodeAt(offset) != kSceneHeading) return;
    // The heading's scene joins the one before, which opens at the nearest
    // heading above: found by walking back over that scene's paragraphs,
    // not by collecting every scene of the script again, which each of a
    // long run of edits would pay in full.
    const QMScene scene(fText.get(), offset);
    for (int32_t a = offset - 1; a >= 0;) {
        const int32_t start = fText->GetParagraphRange(a).GetStart();
        if (fText->GetTypeCodeAt(start) == kSceneHeading) {
            MergeSceneCasts(QMScene(fText.get(), start), scene);
            break;
        }
        a = start - 1;
    }
    scene.SetCastList({});
}

// The stored lists: this runs inside edits, where a rebuild would walk
// paragraphs whose runs have not followed the text yet.
void QMScript::MergeSceneCasts(const QMScene& into, const QMScene& from) {
    QMCastEntryList merged = into.GetStoredCastList();
    const QMCastOrder order = GetCastOrder();
    const QMCastEntryList joining = from.GetStoredCastList();
    for (const QMCastEntry& entry : joining.GetEntries()) MergeCastEntry(entry.name, entry.value, merged, order);
    into.SetCastList(merged);
}

std::string QMScript::GetLeadingTextLength() {
    QMSceneLengthMeasure* measure = QMSceneLengthMeasure::Installed();
    if (fScenes.empty() || measure == nullptr) return "0";
    const int32_t first = fScenes.front().GetRange().GetStart();
    if (first <= 0 || first > fText->GetTextLength()) return "0";
    return measure->SceneLengthText({0, first}, *fText);
}

void QMScript::Notify(const QMNotification& notification) {
    if (notification.GetSender() != this) return;
    const std::string name = notification.GetName();
    if (name == Notes::kBuildSceneListAtIdle) {
        RebuildSceneListIfStale();
        fChangedRangeEnd = fText->Resolve(QMRangeSpec(fText->GetSelectionRange())).GetEnd();
        fCaptureChangeStart = true;
    } else if (name == Notes::kCastListSortOrderChanged) {
        RebuildAllSceneCasts();
    } else if (name == Notes::kRebuildSceneCastList) {
        const std::string info = notification.GetMessage() ? notification.GetMessage()->GetInfo() : std::string();
        const int32_t at = ReadOffset(info);
        for (const QMScene& scene : CollectScenes(QMRangeSpec(at, at))) scene.RebuildCastList();
    }
}

bool QMScript::IsReady() {
    return (fChangedRangeStart != -2 && fChangedRangeEnd != -2) ||
           fText->GetTextData().GetScriptNoteMgr().NeedsRenumbering();
}

void QMScript::Perform() {
    if (fChangedRangeStart != -2 && fChangedRangeEnd != -2) UpdateChangedSceneCasts();
    if (fText->GetTextData().GetScriptNoteMgr().NeedsRenumbering()) RenumberNotes();
}
