/*
 * Finds the rectangles of the exclusion area that cross a line's band, and shifts an anchored
 * rectangle to its line or an empty line away from the rectangles. TxFindExclusionsInBand is the
 * shared search, which TxPlaceEmptyLineBesideExclusions runs twice: on a narrow probe, then on the
 * full band. Anchors name rectangles by their 1-based place in the shape, so that order must
 * survive whenever the rectangles are written back.
 */
#include "TxExclusions.h"

#include <algorithm>
#include <climits>

#include "TxDocumentRecord_p.h"
#include "TxGeometry.h"
#include "TxLineBuilder.h"
#include "TxLineMeasure.h"
#include "TxRunList_p.h"
#include "TxShape.h"

namespace {

// Whether the exclusion area's rectangle `index` (1-based) is anchored to
// text at `offset` or later.
bool AnchoredFromOffset(const std::vector<TxStyleRun>& anchors, int32_t index, int32_t offset) {
    return std::any_of(anchors.begin(), anchors.end(),
                       [&](const TxStyleRun& a) { return a.index == index && a.offset >= offset; });
}

// A listed rectangle within `minimumWidth` of r horizontally, or null.
TxRect* FindNearRect(std::vector<TxRect>& list, const TxRect& r, int32_t minimumWidth) {
    // The comparison is strict, so a gap of exactly minimumWidth keeps two apart: with 20, 0..50
    // and 70..90 stay separate, while 69..90 would join 0..50.
    for (TxRect& e : list)
        if (r.left < e.right + minimumWidth && e.left < r.right + minimumWidth) return &e;
    return nullptr;
}

}  // namespace

int32_t TxFindExclusionsInBand(TxDocRef document, TxRect* line, int32_t minimumWidth, int32_t* lowestBottom,
                               int32_t lineOffset, std::vector<TxRect>* list) {
    // Both outputs are set before the early returns, so an answer of 0 comes with an empty list
    // and INT32_MAX.
    list->clear();
    *lowestBottom = INT32_MAX;
    const TxDocumentRecord& d = TxDocPeek(document);
    const TxBlockRef area = d.exclusionArea;
    const TxBlockRef anchorsBlock = d.exclusionAnchors;
    if (area == 0 || TxIsShapeEmpty(area)) return 0;
    TxRect bounds = TxGetShapeBounds(area);
    if (!TxSectRect(&bounds, line, nullptr)) return 0;
    const std::vector<TxStyleRun> anchors = anchorsBlock != 0 ? TxRunList::Read(anchorsBlock) : std::vector<TxStyleRun>{};
    const std::vector<TxRect> rects = TxGetShapeRects(area);
    for (size_t i = 0; i < rects.size(); ++i) {
        TxRect meet;
        if (TxIsRectEmpty(rects[i]) || !TxSectRect(&rects[i], line, &meet)) continue;
        if (AnchoredFromOffset(anchors, int32_t(i + 1), lineOffset)) continue;
        *lowestBottom = std::min(*lowestBottom, rects[i].bottom);
        // With a line of 0..200 and a minimum of 30, an exclusion at 20..60 leaves only 20 on the
        // left, so the line starts at 60. Later rectangles are met against this narrowed line. An
        // exclusion across the whole width turns 0..200 into 200..0, so callers must expect left
        // beyond right.
        if (meet.left - line->left < minimumWidth) line->left = std::max(line->left, meet.right);
        if (line->right - meet.right < minimumWidth) line->right = std::min(line->right, meet.left);
        if (TxRect* near = FindNearRect(*list, meet, minimumWidth)) TxUnionRect(*near, meet, near);
        else list->push_back(meet);
    }
    std::sort(list->begin(), list->end(), [](const TxRect& a, const TxRect& b) { return a.left < b.left; });
    return int32_t(list->size());
}

bool TxMoveAnchoredExclusion(TxDocRef document, int32_t offset, int32_t top) {
    const TxDocumentRecord& d = TxDocPeek(document);
    const TxBlockRef area = d.exclusionArea;
    const TxBlockRef anchorsBlock = d.exclusionAnchors;
    if (area == 0 || anchorsBlock == 0 || TxGetBlockCount(anchorsBlock) == 0) return false;
    const std::vector<TxStyleRun> anchors = TxRunList::Read(anchorsBlock);
    std::vector<TxRect> rects = TxGetShapeRects(area);
    bool moved = false;
    for (const TxStyleRun& a : anchors) {
        if (a.offset != offset || a.index < 1 || a.index > rects.size()) continue;
        TxRect& r = rects[a.index - 1];
        // A rectangle already in place does not count as moved, so repeating a call with the same
        // top answers false and sets no redraw flags.
        if (r.top == top) continue;
        TxOffsetRect(r, 0, top - r.top);
        moved = true;
    }
    if (!moved) return false;
    TxSetShapeRects(area, rects);
    TxDocLock lock(document);
    lock->device.clipFlags |= kTxClipExclusionsChanged;
    lock->attributes2 |= kTxAttr2RedrawBackgrounds;
    return true;
}

void TxPlaceEmptyLineBesideExclusions(TxDocRef document, TxLineBuilderState* state, int32_t first,
                                      int32_t minimumWidth) {
    TxLineBuilderState& s = *state;
    if (s.current <= first) return;
    const int32_t offset = s.blockStart + s.pieces[size_t(first)].offset;
    TxWalkerSetOffset(&s.walker, offset);
    const bool right = s.walker.paragraph.justification == kTxJustifyRight;
    const TxRect line = s.lineBounds;
    TxRect probe = line;
    if (right) probe.left = probe.right - minimumWidth;
    else probe.right = probe.left + minimumWidth;
    // An empty line may have no height; the probe needs at least one unit to meet anything.
    probe.bottom = std::max(probe.bottom, probe.top + 1);
    std::vector<TxRect> met;
    int32_t lowest = 0;
    // A minimum of 0 never moves the probe's edges, as what is met lies inside them.
    if (TxFindExclusionsInBand(document, &probe, 0, &lowest, offset, &met) == 0) return;
    // The gaps of the line's band between the exclusions crossing it.
    TxRect band = line;
    band.bottom = probe.bottom;
    const TxRect full = band;
    std::vector<TxRect> all;
    int32_t ignored = 0;
    TxFindExclusionsInBand(document, &band, 0, &ignored, offset, &all);
    std::vector<std::pair<int32_t, int32_t>> gaps;
    int32_t x = full.left;
    // Sweeps from left to right, relying on the sorted list. In a line of 0..300 with a minimum of
    // 40, exclusions at 30..100, 150..200 and 280..300 leave the gaps 100..150 and 200..280. A
    // left-aligned line then moves by 100, a right-aligned one by -20.
    for (const TxRect& e : all) {
        if (e.left - x >= minimumWidth) gaps.emplace_back(x, e.left);
        x = std::max(x, e.right);
    }
    if (full.right - x >= minimumWidth) gaps.emplace_back(x, full.right);
    int32_t dh = 0, dv = 0;
    if (gaps.empty()) dv = lowest - line.top;
    else if (right) dh = gaps.back().second - line.right;
    else dh = gaps.front().first - line.left;
    TxOffsetRect(s.lineBounds, dh, dv);
    for (int32_t i = first; i < s.current; ++i) TxOffsetRect(s.pieces[size_t(i)].rect, dh, dv);
}
