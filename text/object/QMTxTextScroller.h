#pragma once

// Scrolls one text object through the engine's scrolling calls. Each text
// owns one scroller and hands it the operations of its own scrolling face.
// The scroller also listens to its own text (and no other) for "Check to
// see if max scroll changed" and pulls the scroll position back inside
// the laid-out text when the text has shrunk; while the text's drawing is
// suspended (a batch of edits: a report written, a file read) it does so
// once, when drawing resumes, rather than laying the text out to its caret
// after every edit.
//
// Engine calls draw (kTxDrawBest; kTxDrawOffscreen where a range is brought
// into view) unless the text's drawing is suspended (kTxDrawNothing); the
// attached display is prepared around them unless drawing is suspended.

#include <cstdint>

#include "QMObserver.h"
#include "QMScrollable.h"

class QMTxText;

class QMTxTextScroller : public QMScrollable, public QMObserver {
public:
    explicit QMTxTextScroller(QMTxText& text);
    ~QMTxTextScroller() override;
    QMTxTextScroller(const QMTxTextScroller&) = delete;
    QMTxTextScroller& operator=(const QMTxTextScroller&) = delete;

    void ScrollToSelectionStart() override;
    void ScrollActiveEndIntoView() override;
    bool IsHorizontalAutoScroll() override;
    void SetHorizontalAutoScroll(bool on) override;
    bool IsVerticalAutoScroll() override;
    void SetVerticalAutoScroll(bool on) override;
    void ScrollBy(int32_t horizontal, int32_t vertical) override;
    void ScrollByParts(int32_t horizontalPart, int32_t verticalPart) override;
    void ScrollRangeIntoView(QMScrollMode mode, const QMRangeSpec& range) override;
    void ScrollToAvoidRect(const QMRect& rect, const QMRangeSpec& range) override;
    QMPoint GetScrollPosition() override;
    void SetScrollPositionAndNotify(const QMPoint& position) override;
    void SetScrollPosition(const QMPoint& position) override;
    QMPoint GetMaxScrollPosition() override;
    int32_t GetVerticalScrollUnit() override;
    int32_t GetHorizontalScrollUnit() override;

    void Notify(const QMNotification& notification) override;
    // The clamp asked for while the text's drawing was suspended, made
    // once it resumes.
    void ClampIfAsked();

private:
    int32_t DrawMode(int32_t drawing) const;
    void PrepareDisplay();
    void PostScrolled();
    void ClampScroll();

    QMTxText& fText;
    bool fClampAsked = false;
};
