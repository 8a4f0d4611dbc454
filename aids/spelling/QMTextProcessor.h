#pragma once

// Work on a text that has to follow every edit without slowing typing
// down (marking misspelt words, keeping cast lists current): a processor
// keeps two sets of stretches still to be looked at, the recent set
// (stretches just edited, worked on first) and the backlog, moves them with
// the text's edits, and works through them in portions at idle time.
// A processor that works on the visible text only leaves what cannot be
// seen waiting in the backlog until it shows.
//
// Edits reach a processor over a text object through the text's edit
// watchers; while a run is in progress (busy) nothing is queued, so the
// processor's own format changes queue no work.

#include <cstdint>
#include <memory>
#include <vector>

#include "QMGenericRange.h"
#include "QMPeriodicAction.h"
#include "QMRangeRegion.h"
#include "QMTextEditWatcher.h"

class QMPeriodicActionInvoker;
class QMTextInterface;

class QMTextProcessor : public QMPeriodicAction, public QMTextEditWatcher {
public:
    using Range = QMGenericRange<int>;
    static constexpr int32_t kPortion = 600;
    enum class QMWatchEdits { kNo, kYes };

    // With kYes a processor over a text object hears of its edits.
    QMTextProcessor(QMTextInterface& text, QMWatchEdits watch);
    ~QMTextProcessor() override;

    // QMPeriodicAction: a run over at most GetPortion characters.
    void Perform() override { ProcessPending(GetPortion()); }
    // Enabled, and some pending stretch can be worked on (with visible
    // only: one that meets the visible text, recent work first).
    bool IsReady() override;

    // Works on the stretch; stretches to look at again later go on the list.
    virtual void ProcessRange(const Range& range, std::vector<Range>& again) = 0;
    virtual int32_t GetPortion() const { return fPortion; }
    virtual void ProcessPending(int32_t budget);
    // The stretch an edit touched, widened by two characters each way.
    virtual Range ExpandRange(const Range& range) const;

    // Nothing while busy.
    void AddPendingRange(const Range& range, bool recent);
    // The recent set when it is not empty, else the backlog.
    const QMRangeRegion& GetPendingRegion() const { return fRecent.IsEmpty() ? fBacklog : fRecent; }
    const QMRangeRegion& GetRecent() const { return fRecent; }
    const QMRangeRegion& GetBacklog() const { return fBacklog; }
    // What the current run changed the look of, redrawn after it.
    void MarkChanged(const Range& range);
    // delta characters inserted at offset (negative: deleted from there).
    void OnTextChanged(int32_t offset, int32_t delta);
    void TextEdited(int32_t offset, int32_t delta) override { OnTextChanged(offset, delta); }
    // The text was read in anew: all of it joins the backlog (not while
    // busy).
    void WholeTextChanged() override;

    void SetEnabled(bool enabled) { fEnabled = enabled; }
    bool IsEnabled() const { return fEnabled; }
    void SetVisibleOnly(bool visibleOnly) { fVisibleOnly = visibleOnly; }
    bool IsVisibleOnly() const { return fVisibleOnly; }
    bool IsBusy() const { return fBusy; }
    QMTextInterface& GetText() const { return fText; }

protected:
    // Runs the processor from idle time, owned until the processor goes.
    void SetInvoker(std::unique_ptr<QMPeriodicActionInvoker> invoker);
    Range DocumentRange() const;
    Range VisibleRange() const;
    // The visible part of the recent set, or of the backlog when nothing
    // recent shows.
    QMRangeRegion VisiblePending() const;

private:
    void MoveRecentToBacklog();

    std::unique_ptr<QMPeriodicActionInvoker> fInvoker;
    QMTextInterface& fText;
    bool fEnabled = false;
    bool fVisibleOnly = true;
    int32_t fPortion = kPortion;
    QMRangeRegion fBacklog;
    QMRangeRegion fRecent;
    Range fChanged{0, 0};
    bool fBusy = false;
};
