/*
 * Keeps two sets of text stretches in step with edits and works through them in runs of limited
 * size. OnTextChanged shifts both sets and queues the touched stretch as recent, IsReady tells
 * whether a run has something to do, and ProcessPending hands clipped parts to the subclass's
 * ProcessRange and then takes them off the set. fBusy ties these together: during a run, edits
 * still shift positions but queue nothing. fChanged gathers what the run altered until the redraw
 * test at its end.
 */
#include "QMTextProcessor.h"

#include <algorithm>

#include "QMPeriodicActionInvoker.h"
#include "QMProgramRangeSpecs.h"
#include "QMTextInterface.h"
#include "QMTxText.h"

namespace {

// Ranges that do not meet give an empty range, not an inverted one: 5 to 8 clipped to 10 to 20
// gives 10 to 10.
QMGenericRange<int> Clip(const QMGenericRange<int>& range, const QMGenericRange<int>& bounds) {
    const int32_t start = std::max(range.GetStart(), bounds.GetStart());
    const int32_t end = std::min(range.GetEnd(), bounds.GetEnd());
    return {start, std::max(start, end)};
}

// Busy for one run, also when the run is left by an exception.
class BusyScope {
public:
    BusyScope(bool& busy, QMGenericRange<int>& changed) : fBusy(busy), fChanged(changed) { fBusy = true; }
    ~BusyScope() {
        fChanged = QMGenericRange<int>(0, 0);
        fBusy = false;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& fBusy;
    QMGenericRange<int>& fChanged;
};

}  // namespace

QMTextProcessor::QMTextProcessor(QMTextInterface& text, QMWatchEdits watch) : fText(text) {
    if (watch == QMWatchEdits::kYes) WatchText(dynamic_cast<QMTxText*>(&text));
}

// Defined here, where QMPeriodicActionInvoker is a complete type, because unique_ptr needs that to
// delete it.
QMTextProcessor::~QMTextProcessor() = default;

void QMTextProcessor::SetInvoker(std::unique_ptr<QMPeriodicActionInvoker> invoker) { fInvoker = std::move(invoker); }

QMGenericRange<int> QMTextProcessor::DocumentRange() const { return Range(0, fText.GetTextLength()); }

QMGenericRange<int> QMTextProcessor::VisibleRange() const {
    return Clip(fText.ResolveRange(QMProgramRangeSpecs::Visible()), DocumentRange());
}

QMGenericRange<int> QMTextProcessor::ExpandRange(const Range& range) const {
    return Range(range.GetStart() - 2, range.GetEnd() + 2);
}

void QMTextProcessor::AddPendingRange(const Range& range, bool recent) {
    if (fBusy) return;
    (recent ? fRecent : fBacklog).Add(range);
}

void QMTextProcessor::WholeTextChanged() {
    if (!fBusy) fBacklog.Add(DocumentRange());
}

void QMTextProcessor::MarkChanged(const Range& range) {
    if (fChanged.IsEmpty()) {
        fChanged = range;
    } else {
        // One span over all marks, gaps included: 5 to 8 and then 20 to 25 gives 5 to 25.
        fChanged = Range(std::min(fChanged.GetStart(), range.GetStart()), std::max(fChanged.GetEnd(), range.GetEnd()));
    }
}

void QMTextProcessor::MoveRecentToBacklog() {
    for (const Range& range : fRecent.GetRanges()) fBacklog.Add(range);
    fRecent.Clear();
}

void QMTextProcessor::OnTextChanged(int32_t offset, int32_t delta) {
    Range touched;
    if (delta < 1) {
        // With the default widening, a deletion of 3 at offset 10 takes out 10 to 13 and leaves 8
        // to 12 to be looked at. Both sets shift before the touched stretch is added, because that
        // stretch is already in offsets after the edit.
        const Range deleted(offset, offset - delta);
        fBacklog.AdjustForDelete(deleted);
        fRecent.AdjustForDelete(deleted);
        touched = ExpandRange(Range(offset, offset));
    } else {
        fBacklog.AdjustForInsert(offset, delta);
        fRecent.AdjustForInsert(offset, delta);
        touched = ExpandRange(Range(offset, offset + delta));
    }
    // Widening can run past either end of the text: an edit at offset 0 gives a start of -2 before
    // this clip.
    touched = Clip(touched, DocumentRange());
    if (!fBusy) fRecent.Add(touched);
}

QMRangeRegion QMTextProcessor::VisiblePending() const {
    const Range visible = VisibleRange();
    QMRangeRegion recent = fRecent.IntersectWith(visible);
    return recent.IsEmpty() ? fBacklog.IntersectWith(visible) : recent;
}

// Recent work out of view does not hold up the backlog in view: a run only
// happens when the processor is ready, so waiting for the recent set to be
// seen would leave what shows unprocessed.
bool QMTextProcessor::IsReady() {
    if (!fEnabled) return false;
    if (!fVisibleOnly) return !GetPendingRegion().IsEmpty();
    return !VisiblePending().IsEmpty();
}

void QMTextProcessor::ProcessPending(int32_t budget) {
    if (!fEnabled) return;
    if (fVisibleOnly && !fRecent.IsEmpty() && !fRecent.Overlaps(VisibleRange())) MoveRecentToBacklog();
    QMRangeRegion& pending = fRecent.IsEmpty() ? fBacklog : fRecent;
    if (pending.IsEmpty()) return;
    // Lasts until the function returns, so the redraw test at the end still sees fChanged before
    // the destructor empties it.
    const BusyScope busy(fBusy, fChanged);
    const Range document = DocumentRange();
    const Range visible = fVisibleOnly ? VisibleRange() : document;
    int32_t processed = 0;
    Range covered(0, 0);
    bool coveredAny = false;
    std::vector<Range> again;
    // A copy, since edits made by ProcessRange can come back through OnTextChanged and shift the
    // set during the loop.
    const std::vector<Range> ranges = pending.GetRanges();
    for (const Range& range : ranges) {
        if (processed >= budget) break;
        Range part = Clip(Clip(range, visible), document);
        if (part.IsEmpty()) continue;
        // With a budget of 600, stretches 100 to 500 and 700 to 1200 give 400 characters and then
        // 200, from 700 to 900.
        part = Range(part.GetStart(), std::min(part.GetEnd(), part.GetStart() + (budget - processed)));
        ProcessRange(part, again);
        covered = Range(coveredAny ? covered.GetStart() : part.GetStart(), part.GetEnd());
        coveredAny = true;
        processed += part.GetEnd() - part.GetStart();
    }
    // In that example 100 to 900 is removed and 900 to 1200 stays for the next run. The gap
    // between parts held nothing pending, so removing it loses no work.
    if (coveredAny) pending.Remove(covered);
    // Added after the removal, which could otherwise take them out again.
    for (const Range& range : again) pending.Add(range);
    // Nothing of the recent work could be seen: it waits with the rest.
    if (processed == 0) MoveRecentToBacklog();
    if (!fChanged.IsEmpty() && fChanged.GetStart() < visible.GetEnd() && visible.GetStart() < fChanged.GetEnd())
        fText.InvalidateView();
}
