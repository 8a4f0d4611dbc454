#pragma once

// The text object's pages (QMTxText's third layer, QMTxTextPages.cpp): the
// paint surface it draws into, the pages it lays out, page labels, and the
// layout of a page shift left for idle time.

#include <cstdint>

#include <string>
#include <utility>

#include "QMTxTextView.h"

class QMTxTextPages : public QMTxTextView {
public:
    QMPaintSurface GetPaintSurface() const override { return fPaintSurface; }
    void SetPaintSurface(const QMPaintSurface& surface, QMForce force) override;
    // A new surface without a window.
    void ResetPaintSurface();
    // The document draws nowhere: it gets the empty device.
    void ResetDevice();
    QMPoint SurfacePointToScreen(const QMPoint& point) const;
    QMPoint ScreenPointToSurface(const QMPoint& point) const;
    QMPoint SurfaceOffsetToScreen(const QMPoint& offset) const;
    QMPoint ScreenOffsetToSurface(const QMPoint& offset) const;
    // The number of pages the laid-out text takes; with kUpdate the
    // paragraph at the selection is laid out again first. A page shift
    // left for later is finished first.
    int32_t GetPageCount(QMLayout layout);
    // A key's page shift laid out only as far as the window shows, the rest
    // from idle time (ContinuePendingLayout); off finishes what is left.
    void DeferLayoutPastView(bool defer);
    bool IsLayoutPending() override;
    // Lays out one bounded slice of a page shift left for later; once it is
    // all laid out, the pages drawn are brought to the new page count.
    // Answers whether some is still left.
    bool ContinuePendingLayout() override;
    // The page (0-based) of the line that holds the position.
    virtual int32_t GetPageIndexAt(const QMTextPosition& position, QMLayout layout);
    // The first and the last page that the visible rectangle meets, as far
    // as the text is laid out; -1 for both when nothing is visible.
    std::pair<int32_t, int32_t> GetVisiblePages();
    // "1" for page 0; a label that is no page number parses as -1.
    virtual std::string GetPageLabel(int32_t pageIndex);
    virtual std::string GetPageLabelAt(const QMTextPosition& position, QMLayout layout);
    virtual int32_t ParsePageLabel(const std::string& label);
    // Lays text blocks out until one reaches the page; false when the text
    // ends before it.
    bool LayOutThroughPage(int32_t pageIndex);
    // Every block laid out and placed on its page: what the pages show
    // before anything is drawn (printing, counting every page).
    void LayOutAll();
    void RelayoutParagraphAt(const QMTextPosition& position);
    // The number of paragraphs.
    int32_t CountLines() override;

protected:
    using QMTxTextView::QMTxTextView;

private:
    // The bounds the engine's visible area was last set to: a window's
    // surface reports its live size, so a grown window compares equal to
    // the surface it had before unless the applied size is kept apart.
    QMRect fAppliedBounds;
};
