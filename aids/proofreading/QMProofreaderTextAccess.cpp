/*
 * Keeps lists of ignored ranges by problem and answers whether one of them covers a given range.
 * The constructor starts watching the text, edits then arrive through TextEdited, and each edit
 * shifts the stored ranges so that later IsIgnored calls compare against current offsets. Once a
 * watched text has gone, lookups answer no.
 */
#include "QMProofreaderTextAccess.h"

#include <vector>

#include "QMTextInterface.h"
#include "QMTxText.h"

namespace {

// Where an offset goes when delta characters are inserted at `offset`
// (negative: deleted from there): after an insertion at or before it it
// moves on; inside a deletion it goes to its start.
int32_t Moved(int32_t position, bool isEnd, int32_t offset, int32_t delta) {
    // With 2 characters inserted at 5, a range 5-9 becomes 7-11, while a range 1-5 keeps its end,
    // so text typed at either edge stays outside the range.
    if (delta >= 0) return position > offset || (!isEnd && position == offset) ? position + delta : position;
    // Deleting 3 characters at 4 gives an end of 7: position 10 moves to 7, 5 falls back to 4 and
    // 3 stays.
    const int32_t end = offset - delta;
    if (position <= offset) return position;
    return position >= end ? position + delta : offset;
}

}  // namespace

QMProofreaderTextAccess::QMProofreaderTextAccess(QMTextInterface* text) : fText(text) {
    auto* engineText = dynamic_cast<QMTxText*>(text);
    fFollowsEngineText = engineText != nullptr;
    WatchText(engineText);
}

bool QMProofreaderTextAccess::HasText() const { return !fFollowsEngineText || GetWatchedText() != nullptr; }

int32_t QMProofreaderTextAccess::GetTextLength() const {
    const QMTxText* text = GetWatchedText();
    return text ? text->GetTextLength() : 0;
}

void QMProofreaderTextAccess::AddIgnoredRange(const std::string& problem, const QMGenericRange<int>& range) {
    const auto found = fIgnored.find(problem);
    if (found == fIgnored.end()) {
        QMSmartRanges<QMGenericRange<int>> ranges(std::vector<QMGenericRange<int>>{range}, false);
        ranges.RemoveEmpty();
        fIgnored.emplace(problem, std::move(ranges));
        return;
    }
    found->second.AddRange(range);
}

bool QMProofreaderTextAccess::IsIgnored(const std::string& problem, const QMGenericRange<int>& range) const {
    if (!HasText()) return false;
    const auto found = fIgnored.find(problem);
    if (found == fIgnored.end()) return false;
    for (const QMGenericRange<int>& r : found->second.GetRanges())
        if (r.GetStart() <= range.GetStart() && r.GetEnd() >= range.GetEnd()) return true;
    return false;
}

void QMProofreaderTextAccess::TextEdited(int32_t offset, int32_t delta) {
    for (auto& [problem, ranges] : fIgnored) {
        std::vector<QMGenericRange<int>> moved;
        for (const QMGenericRange<int>& r : ranges.GetRanges())
            moved.emplace_back(Moved(r.GetStart(), false, offset, delta), Moved(r.GetEnd(), true, offset, delta));
        ranges.SetRanges(std::move(moved));
        // A range wholly inside a deletion has both ends moved to the deletion's start and goes
        // here.
        ranges.RemoveEmpty();
    }
}
