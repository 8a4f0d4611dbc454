#pragma once

// How panes, windows and commands scroll a text: by distances, by line and
// page units, to bring a range or the selection into view, and reading and
// setting the scroll position a scroll bar shows.

#include <cstdint>

#include "QMPoint.h"
#include "QMRect.h"

class QMRangeSpec;

// Scroll unit codes for each axis: one unit or one page towards the start
// of the text, the same negated towards the end, to the start, to the end.
namespace QMScrollPart {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kUnitBack = 1;
inline constexpr int32_t kPageBack = 2;
inline constexpr int32_t kUnitForward = -1;
inline constexpr int32_t kPageForward = -2;
inline constexpr int32_t kToStart = 3;
inline constexpr int32_t kToEnd = 4;
}  // namespace QMScrollPart

// Where ScrollRangeIntoView puts the range's first character.
enum class QMScrollMode : int32_t {
    kToTop = 0,        // always at the visible top
    kWithMargins = 1,  // into view, a third of the view's size from its edges
    kLeast = 2,        // moved the least distance into the view's inner part
    kNearTop = 3,      // always an eighth of the view's height below its top
};

class QMScrollable {
public:
    virtual ~QMScrollable() = default;

    virtual void ScrollToSelectionStart() = 0;
    // The selection's moving end, when the text scrolls vertically at all.
    virtual void ScrollActiveEndIntoView() = 0;
    virtual bool IsHorizontalAutoScroll() = 0;
    virtual void SetHorizontalAutoScroll(bool on) = 0;
    virtual bool IsVerticalAutoScroll() = 0;
    virtual void SetVerticalAutoScroll(bool on) = 0;
    // Positive distances move the view towards the start of the text.
    virtual void ScrollBy(int32_t horizontal, int32_t vertical) = 0;
    // Unit codes of QMScrollPart for each axis.
    virtual void ScrollByParts(int32_t horizontalPart, int32_t verticalPart) = 0;
    virtual void ScrollRangeIntoView(QMScrollMode mode, const QMRangeSpec& range) = 0;
    // Brings the range's start into view outside the rectangle (document
    // coordinates) that covers part of the view.
    virtual void ScrollToAvoidRect(const QMRect& rect, const QMRangeSpec& range) = 0;
    // Scroll-bar values (horizontal, vertical).
    virtual QMPoint GetScrollPosition() = 0;
    virtual void SetScrollPositionAndNotify(const QMPoint& position) = 0;
    virtual void SetScrollPosition(const QMPoint& position) = 0;
    virtual QMPoint GetMaxScrollPosition() = 0;
    virtual int32_t GetVerticalScrollUnit() = 0;
    virtual int32_t GetHorizontalScrollUnit() = 0;
};
