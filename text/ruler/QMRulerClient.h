#pragma once

// What a ruler asks of the text window it sits above: the zoom, the
// paragraph format and tab stops over a range and their changes, the page
// width, a guide line across the text and the undo record of its changes.

#include <cstdint>
#include <vector>

#include "QMParagraphDesc.h"
#include "QMPoint.h"
#include "QMRect.h"
#include "QMTabStop.h"

class QMRangeSpec;
class QMUndoable;

// What was double-clicked on the ruler.
enum class QMRulerDialog : int32_t { kBackground = 0, kTab = 2, kMarginMarker = 3 };

class QMRulerClient {
public:
    virtual ~QMRulerClient() = default;

    virtual int32_t GetZoomPercent() = 0;
    virtual QMParagraphDesc GetParagraphSpec(const QMRangeSpec& range) = 0;
    // Applies the valid attributes to the range's paragraphs.
    virtual void SetParagraphDesc(const QMParagraphDesc& desc, const QMRangeSpec& range) = 0;
    // The page in ruler pixels; its width is the paper's width.
    virtual QMRect GetPageRect() = 0;
    // Positions in points from the paper's left edge.
    virtual std::vector<QMTabStop> GetTabStops(const QMRangeSpec& range) = 0;
    // A stop of kind 0 removes the stop at its position; another kind adds
    // or replaces one.
    virtual void SetTabStop(const QMTabStop& stop, const QMRangeSpec& range) = 0;
    virtual double GetDefaultTabSpacing(const QMRangeSpec& range) = 0;
    virtual QMPoint GetScrollOffset() = 0;
    // A dotted line across the text window at the client x (replacing the
    // last one).
    virtual void ShowGuideLine(int32_t clientX) = 0;
    virtual void HideGuideLine() = 0;
    virtual void OpenRulerDialog(QMRulerDialog kind) = 0;
    virtual bool HasFocus() = 0;
    // A locked ruler takes no mouse input.
    virtual bool IsLocked() = 0;
    // The object whose undo manager records the ruler's changes; null for
    // none.
    virtual QMUndoable* GetUndoable() = 0;
    // The sender of the notifications that tell the ruler the selection,
    // scroll position, appearance or paragraph style changed.
    virtual const void* GetNotificationSender() = 0;
};
