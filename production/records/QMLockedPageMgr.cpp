/*
 * Creates, renumbers, moves and merges the page runs and answers position queries on them. The
 * queries stop at the first run past an offset, so every change has to leave the live runs in text
 * order. A negative position marks a run as dead until RemoveDeadRuns drops it, and lock level -1
 * marks one that NumberNewRuns has still to number. Labels are derived from level and index, so
 * the changes that add runs number them first and call FillMissingLabels last. Locking pages needs
 * the text set beforehand; without it LockPages and RelockFrom do nothing.
 */
#include "QMLockedPageMgr.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMWholeVectorRecord.h"

void QMPageRun::Read(QMIStream& in) {
    in.ReadInt32(fPosition);
    in.ReadInt32(fLevelIndex);
    in.ReadInt32(fLockLevel);
    in.ReadString(fPageNumber);
}

void QMPageRun::Write(QMOStream& out) const {
    out.WriteInt32(fPosition);
    out.WriteInt32(fLevelIndex);
    out.WriteInt32(fLockLevel);
    out.WriteString(fPageNumber);
}

void QMLockedPageMgr::Read(QMIStream& in) {
    QMWholeVectorRecord<QMPageRun>(fRuns).Read(in);
    // The marker is compared in all its fields, so a last run that differs in any of them is kept.
    if (!fRuns.empty() && fRuns.back() == EndMarker()) fRuns.pop_back();
    // Bounded before the labels are filled, because those are built from the levels and indexes.
    BoundLevels();
    if (fText != nullptr) FillMissingLabels();
}

void QMLockedPageMgr::SetRuns(std::vector<QMPageRun> runs) {
    fRuns = std::move(runs);
    BoundLevels();
}

// -1 stays -1: it marks a run not numbered yet.
void QMLockedPageMgr::BoundLevels() {
    for (QMPageRun& run : fRuns) {
        run.SetLockLevel(std::clamp(run.GetLockLevel(), -1, kMaxLockLevel));
        run.SetLevelIndex(std::clamp(run.GetLevelIndex(), -1, kMaxLevelIndex));
    }
}

void QMLockedPageMgr::Write(QMOStream& out) const {
    std::vector<QMPageRun> written = fRuns;
    if (!written.empty()) written.push_back(EndMarker());
    QMStreamObjectVector<QMPageRun>(std::as_const(written)).Write(out);
}

// Appends at level 0 without sorting, so the caller has to add runs in text order.
void QMLockedPageMgr::AddRun(int32_t levelIndex, int32_t offset) {
    fRuns.emplace_back(offset, levelIndex, 0, "");
}

// ---- queries

bool QMLockedPageMgr::IsLockBoundary(int32_t offset) const {
    for (const QMPageRun& run : fRuns) {
        if (run.GetPosition() < 0) continue;
        if (run.GetPosition() == offset) return true;
        if (run.GetPosition() > offset) break;
    }
    return false;
}

int32_t QMLockedPageMgr::NextLockBound(int32_t a, int32_t start, int32_t end) const {
    // Starts at 1 because the first run has no locked page before it to be bounded from. With runs
    // at 0, 100 and 200, a = 100 and the range 50 to 300 give 200.
    for (size_t i = 1; i < fRuns.size(); ++i) {
        const int32_t p = fRuns[i].GetPosition();
        if (p < 0 || p <= a) continue;
        if (p >= end) return -1;
        if (p >= start) return p;
    }
    return -1;
}

bool QMLockedPageMgr::HasRunAt(int32_t offset) const {
    return std::any_of(fRuns.begin(), fRuns.end(), [offset](const QMPageRun& r) { return r.GetPosition() == offset; });
}

// Answers -1 when the offset lies before the first run or there are no runs; callers either clamp
// that to 0 or treat it as no page.
int32_t QMLockedPageMgr::LastRunAtOrBefore(int32_t offset) const {
    int32_t found = -1;
    for (size_t i = 0; i < fRuns.size(); ++i) {
        if (fRuns[i].GetPosition() > offset) break;
        found = static_cast<int32_t>(i);
    }
    return found;
}

int32_t QMLockedPageMgr::FirstRunAfter(int32_t offset) const {
    for (size_t i = 0; i < fRuns.size(); ++i)
        if (fRuns[i].GetPosition() > offset) return static_cast<int32_t>(i);
    // The run count stands for none, which also serves as an insertion index or the start of an
    // empty erase.
    return static_cast<int32_t>(fRuns.size());
}

int32_t QMLockedPageMgr::GetLockedPageIndexAt(int32_t offset) const {
    if (fRuns.empty() || fText == nullptr) return -1;
    const int32_t r = std::max(LastRunAtOrBefore(offset), 0);
    return fText->GetPageIndexAt(fRuns[r].GetPosition());
}

int32_t QMLockedPageMgr::GetHighestLockLevel() const {
    int32_t level = 0;
    for (const QMPageRun& run : fRuns) level = std::max(level, run.GetLockLevel());
    return level;
}

int32_t QMLockedPageMgr::GetHighestLevelIndex() const {
    int32_t index = 0;
    for (const QMPageRun& run : fRuns) index = std::max(index, run.GetLevelIndex());
    return index;
}

bool QMLockedPageMgr::HasAPages() const {
    return std::any_of(fRuns.begin(), fRuns.end(), [](const QMPageRun& r) { return r.GetLockLevel() > 0; });
}

int32_t QMLockedPageMgr::GetFirstPageNumber() const { return fText != nullptr ? fText->GetFirstPageNumber() : 1; }

bool QMLockedPageMgr::WouldJoinLockedPage(int32_t key, int32_t selStart, int32_t selEnd) const {
    if (key != kQMKeyBackspace && key != kQMKeyForwardDelete) return false;
    if (fRuns.empty() || selStart != selEnd) return false;
    // Either key joins two pages when it removes the character just before a page start: for a
    // page at 100, Backspace at 100 or forward delete at 99.
    const int32_t removed = key == kQMKeyBackspace ? selStart : selStart + 1;
    for (size_t i = 1; i < fRuns.size(); ++i)
        if (fRuns[i].GetPosition() == removed) return true;
    return false;
}

// ---- changes

void QMLockedPageMgr::Redraw() {
    if (fText != nullptr) fText->InvalidateAll();
}

void QMLockedPageMgr::LockPages() {
    if (fText == nullptr) return;
    const int32_t pages = fText->GetPageCount();
    // The first lock numbers all pages in sequence at level 0. A later one keeps the existing runs
    // and adds only pages that start where no run does.
    if (fRuns.empty()) {
        for (int32_t i = 0; i < pages; ++i) AddRun(i, fText->GetPageStart(i));
    } else {
        for (int32_t i = 0; i < pages; ++i) LockPageAt(fText->GetPageStart(i));
        // Has to follow the whole loop, since the count of new runs between two old ones is known
        // only then.
        NumberNewRuns();
    }
    FillMissingLabels();
    Redraw();
}

void QMLockedPageMgr::LockPageAt(int32_t offset) {
    if (HasRunAt(offset)) return;
    const int32_t next = FirstRunAfter(offset);
    if (next < static_cast<int32_t>(fRuns.size())) {
        // Level and index stay -1 until NumberNewRuns has seen the runs around it; a page after
        // the last run is numbered at once instead.
        fRuns.insert(fRuns.begin() + next, QMPageRun(offset, -1, -1, ""));
    } else {
        fRuns.emplace_back(offset, GetHighestLevelIndex() + 1, 0, "");
    }
}

// New runs go one level below the numbered run before them. Two new ones after page 12 at level 0
// get level 1 with indexes 0 and 1, hence 12A and 12B. Each run that already had a level restarts
// the count.
void QMLockedPageMgr::NumberNewRuns() {
    int32_t n = 0;
    int32_t level = 0;
    for (QMPageRun& run : fRuns) {
        if (run.GetLockLevel() == -1) {
            run.SetLevelIndex(n++);
            run.SetLockLevel(level);
        } else {
            n = 0;
            level = run.GetLockLevel() + 1;
        }
    }
}

void QMLockedPageMgr::LockNewPage(int32_t offset) {
    size_t at = 0;
    while (at < fRuns.size() && (fRuns[at].GetPosition() < 0 || fRuns[at].GetPosition() < offset)) ++at;
    if (at < fRuns.size()) {
        if (fRuns[at].GetPosition() == offset) return;
        const int32_t level = at > 0 ? fRuns[at - 1].GetLockLevel() : 0;
        fRuns.insert(fRuns.begin() + static_cast<std::ptrdiff_t>(at),
                     QMPageRun(offset, fRuns[at].GetLevelIndex(), level, ""));
        // Later runs of this level make room: when the new run takes index 5, the old 5 and 6
        // become 6 and 7. Deeper runs are passed over, and a shallower one ends the group.
        for (size_t i = at + 1; i < fRuns.size() && fRuns[i].GetLockLevel() >= level; ++i)
            if (fRuns[i].GetLockLevel() == level) fRuns[i].SetLevelIndex(fRuns[i].GetLevelIndex() + 1);
    } else {
        // Past the last run the page continues the level 0 sequence; starting from -1 gives index
        // 0 when there is no such run.
        int32_t highest = -1;
        for (const QMPageRun& run : fRuns)
            if (run.GetLockLevel() == 0) highest = std::max(highest, run.GetLevelIndex());
        fRuns.emplace_back(offset, highest + 1, 0, "");
    }
    FillMissingLabels();
    Redraw();
}

QMUnlockResult QMLockedPageMgr::UnlockPage(int32_t offset) {
    const int32_t r = LastRunAtOrBefore(offset);
    // Covers the first run, an offset before it and an empty list alike.
    if (r <= 0) return QMUnlockResult::kFirstPageRefused;
    const int32_t level = fRuns[r].GetLockLevel();
    // Closes the gap the run leaves in its level: with index 5 unlocked, 6 and 7 become 5 and 6.
    // This comes before the erase, while r still points at the run.
    for (size_t i = static_cast<size_t>(r) + 1; i < fRuns.size() && fRuns[i].GetLockLevel() >= level; ++i)
        if (fRuns[i].GetLockLevel() == level) fRuns[i].SetLevelIndex(fRuns[i].GetLevelIndex() - 1);
    fRuns.erase(fRuns.begin() + r);
    Redraw();
    return QMUnlockResult::kUnlocked;
}

void QMLockedPageMgr::UnlockLevel(bool all) {
    if (fRuns.empty()) return;
    const int32_t highest = GetHighestLockLevel();
    // With level 0 the highest, removing one level would remove all the pages anyway.
    if (all || highest == 0) {
        fRuns.clear();
    } else {
        std::erase_if(fRuns, [highest](const QMPageRun& r) { return r.GetLockLevel() == highest; });
    }
    Redraw();
}

std::vector<QMLockedPageMgr::QMAdjustChoice> QMLockedPageMgr::GetAdjustChoices(int32_t offset) const {
    std::vector<QMAdjustChoice> choices;
    if (fRuns.empty()) return choices;
    const size_t from = static_cast<size_t>(std::max(LastRunAtOrBefore(offset), 0));
    // On the last page FirstRunAfter answers the run count; the cap then leaves that page as the
    // only choice.
    const size_t through = std::min(static_cast<size_t>(FirstRunAfter(offset)), fRuns.size() - 1);
    const int32_t first = GetFirstPageNumber();
    for (size_t run = from; run <= through; ++run) choices.push_back({run, GetRunLabel(run, first)});
    return choices;
}

QMAdjustResult QMLockedPageMgr::AdjustLockedPage(size_t run, int32_t paragraphStart) {
    if (run >= fRuns.size()) return QMAdjustResult::kNoSuchPage;
    QMPageRun& page = fRuns[run];
    // The first page is recognised by level and index, not by its place in the list.
    if (page.GetLockLevel() == 0 && page.GetLevelIndex() == 0) return QMAdjustResult::kFirstPageRefused;
    // The start may only move between its neighbours: the runs stay in
    // text order.
    const int32_t low = run > 0 ? fRuns[run - 1].GetPosition() + 1 : 0;
    const int32_t high = run + 1 < fRuns.size() ? fRuns[run + 1].GetPosition() - 1 : INT32_MAX;
    // With neighbours at 100 and 300 the start may be 101 to 299; the last run has no upper limit
    // here.
    if (paragraphStart < low || paragraphStart > high) return QMAdjustResult::kNoSuchPage;
    page.SetPosition(paragraphStart);
    Redraw();
    return QMAdjustResult::kMoved;
}

void QMLockedPageMgr::RelockFrom(int32_t offset) {
    if (fText == nullptr) return;
    // A run at the offset itself stays locked; only later ones are dropped and built again from
    // the current pages.
    fRuns.erase(fRuns.begin() + FirstRunAfter(offset), fRuns.end());
    Redraw();
    int32_t index = -1;
    for (const QMPageRun& run : fRuns)
        if (run.GetLockLevel() == 0) index = std::max(index, run.GetLevelIndex());
    const int32_t pages = fText->GetPageCount();
    // Numbering goes on from the highest level 0 index left, so after index 3 the next page gets
    // 4.
    for (int32_t page = fText->GetPageIndexAt(offset) + 1; page < pages; ++page)
        fRuns.emplace_back(fText->GetPageStart(page), ++index, 0, "");
    FillMissingLabels();
}

void QMLockedPageMgr::SetPageNumberLabel(int32_t offset, const std::string& label) {
    const int32_t r = LastRunAtOrBefore(offset);
    if (r >= 0) fRuns[r].SetPageNumber(label);
}

void QMLockedPageMgr::FillMissingLabels() {
    // Once stored, a label is what GetRunLabel answers, so later shifts of the indexes no longer
    // change it.
    for (QMPageRun& run : fRuns)
        if (run.GetPageNumber().empty() && run.GetPosition() >= 0) run.SetPageNumber(GetPageLabel(run.GetPosition()));
    RemoveDeadRuns();
}

void QMLockedPageMgr::RemoveDeadRuns() {
    std::erase_if(fRuns, [](const QMPageRun& r) { return r.GetPosition() < 0; });
}

void QMLockedPageMgr::AdjustForEdit(int32_t delta, int32_t at) {
    if (fRuns.empty() || delta == 0) return;
    for (QMPageRun& run : fRuns) {
        const int32_t p = run.GetPosition();
        // A run at the edit point stays, so text inserted at a page start joins that page.
        // Removing 10 characters at 50 moves a run at 55 to 50 and one at 65 to 55.
        if (p < 0 || p <= at) continue;
        if (delta < 0 && p < at - delta)
            run.SetPosition(at);
        else
            run.SetPosition(p + delta);
    }
    MergeCollapsedPages();
}

void QMLockedPageMgr::MergeCollapsedPages() {
    // Without a text, -1 matches no live run, so the test of the last run never holds.
    const int32_t end = fText != nullptr ? fText->GetTextLength() : -1;
    bool labelled = false;
    size_t i = 0;
    while (i < fRuns.size()) {
        const bool last = i + 1 == fRuns.size();
        const int32_t p = fRuns[i].GetPosition();
        // A page is empty when the next one starts at the same offset, or when it is the last and
        // starts at the text's end. A sole run is always kept.
        const bool collapsed = last ? (fRuns.size() > 1 && p == end) : p == fRuns[i + 1].GetPosition();
        if (!collapsed) {
            ++i;
            continue;
        }
        // Labels are settled once, before the first run goes, because a missing one is worked out
        // from the runs around it.
        if (!labelled) {
            labelled = true;
            for (QMPageRun& run : fRuns)
                if (run.GetPageNumber().empty()) run.SetPageNumber(GetPageLabel(run.GetPosition()));
        }
        // The label of an empty page passes to the page before it, so 11 followed by an empty 12
        // becomes 11-12. The first page has none before it and passes its label on to the next.
        if (i == 0) {
            fRuns[1].SetPageNumber(JoinPageLabels(fRuns[0].GetPageNumber(), fRuns[1].GetPageNumber()));
        } else {
            fRuns[i - 1].SetPageNumber(JoinPageLabels(fRuns[i - 1].GetPageNumber(), fRuns[i].GetPageNumber()));
        }
        // The index is not advanced: the next run slides into this slot and may be empty too.
        fRuns[i].SetPosition(-1);
        RemoveDeadRuns();
    }
}
