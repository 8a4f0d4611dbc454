#include "TxShownLines_p.h"

#include <algorithm>

#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentRecord_p.h"
#include "TxDrawLines.h"
#include "TxGeometry.h"
#include "TxMemory.h"
#include "TxShape.h"
#include "TxTextBlock.h"

namespace {

constexpr uint16_t kUndrawnFlags = kTxPieceValid | kTxPieceSentOn;

bool LaidOut(const TxTextBlock& block) {
    return (block.flags & kTxBlockValid) && !(block.flags & kTxBlockChangedMask) && block.lines != 0;
}

// Whether an edit's redraw in this document may be narrowed: pages repeat
// downwards, unscaled or at a scale of one.
bool Qualifies(TxDocRef document) {
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    if (!(info.flags & kTxInfoRepeatDown)) return false;
    TxScaling scaling;
    TxGetScaling(document, &scaling);
    return TxIsIdentityScale(scaling.scale);
}

// Lays out what the plan's redraw would, by a pass that draws nothing: the
// page hook moves lines below an edit as that redraw builds them (a line
// sent on to the next page, every line after it), so they are compared
// where they will stand. The extent the text was drawn over stays as the
// real drawing left it, for its erasing.
void LayOutPlan(TxDocRef document, const TxRedrawPlan& plan) {
    TxPageMark start, end;
    int32_t known;
    {
        TxDocLock d(document);
        start = d->drawnStart;
        end = d->drawnEnd;
        known = d->drawnExtentKnown;
    }
    TxDrawRange(document, nullptr, plan.start, plan.end, 0, nullptr, kTxDrawNothing, 0);
    TxDocLock d(document);
    d->drawnStart = start;
    d->drawnEnd = end;
    d->drawnExtentKnown = known;
}

}  // namespace

TxShownLines TxShownLines::Read(TxDocRef document) {
    TxShownLines shown;
    if (!Qualifies(document) || !shown.ReadView(document)) return shown;
    shown.fTextLength = TxGetTextLength(document);
    const int32_t count = TxGetTextBlockCount(document);
    for (int32_t b = 0; b < count; ++b) {
        const TxTextBlock block = TxGetTextBlock(document, b);
        // Blocks stand in text order down the pages: the rest lie below.
        if (block.bounds.top >= shown.fView.bottom) break;
        if (block.bounds.bottom <= shown.fView.top || (block.flags & kTxBlockNoVisibleLine)) continue;
        if (!shown.ReadBlock(document, b)) return TxShownLines{};
    }
    shown.fTaken = true;
    return shown;
}

bool TxShownLines::ReadView(TxDocRef document) {
    TxPoint offset;
    {
        TxDocLock d(document);
        offset = {d->device.origin.v - d->drawOffset.v, d->device.origin.h - d->drawOffset.h};
    }
    const TxRect clip = TxGetShapeBounds(TxGetVisibleArea(document));
    if (clip.bottom <= clip.top || clip.right <= clip.left) return false;
    fView = {clip.top - offset.v, clip.left - offset.h, clip.bottom - offset.v, clip.right - offset.h};
    return true;
}

bool TxShownLines::ReadBlock(TxDocRef document, int32_t index) {
    const TxTextBlock block = TxGetTextBlock(document, index);
    if (!LaidOut(block)) return false;
    TxBlockLock lock(block.lines);
    const TxLineRecord* records = lock.As<TxLineRecord>();
    const int32_t count = TxGetBlockCount(block.lines);
    int32_t i = 0;
    while (i < count && !TxIsTerminator(records[i])) {
        // A line: from a line start (or the block's first piece) through
        // the piece that ends it.
        int32_t last = i;
        while (last + 1 < count && !TxIsTerminator(records[last + 1]) && !(records[last].flags & kTxPieceLineEnd) &&
               !(records[last + 1].flags & kTxPieceLineStart))
            ++last;
        const int32_t next = last + 1 < count ? last + 1 : last;
        int32_t top = records[i].rect.top, bottom = records[i].rect.bottom;
        for (int32_t k = i; k <= last; ++k) {
            top = std::min(top, records[k].rect.top);
            bottom = std::max(bottom, records[k].rect.bottom);
        }
        if (bottom > fView.top && top < fView.bottom) {
            Line line{block.start + records[i].offset, block.start + records[next].offset, uint32_t(fPieces.size()),
                      uint32_t(last - i + 1)};
            if (next == last) line.end = block.end;
            for (int32_t k = i; k <= last; ++k) {
                const TxLineRecord& r = records[k];
                fPieces.push_back({block.start + r.offset, r.extra, r.baseline, uint16_t(r.flags & ~kUndrawnFlags),
                                   r.container, r.rect});
            }
            fLines.push_back(line);
        }
        i = last + 1;
    }
    return true;
}

bool TxShownLines::SameLine(const Line& before, const TxShownLines& now, const Line& after, int32_t at,
                            int32_t delta) const {
    // A line that held the place edited, or lost characters, changed.
    if (before.start <= at + std::max(-delta, 0) && before.end >= at) return false;
    const int32_t shift = before.start > at ? delta : 0;
    if (before.start + shift != after.start || before.end + shift != after.end || before.count != after.count)
        return false;
    for (uint32_t k = 0; k < before.count; ++k) {
        Piece moved = fPieces[before.first + k];
        moved.offset += shift;
        if (!(moved == now.fPieces[after.first + k])) return false;
    }
    return true;
}

void TxShownLines::Narrow(TxDocRef document, int32_t at, int32_t delta, TxRedrawPlan* plan) const {
    if (!fTaken || plan->kind != TxRedrawKind::Range || TxGetTextLength(document) != fTextLength + delta) return;
    LayOutPlan(document, *plan);
    const TxShownLines now = Read(document);
    if (!now.fTaken || now.fView != fView) return;
    // Offsets after the edit of text that was there before it.
    const auto after = [&](int32_t offset) { return offset > at ? std::max(offset + delta, at) : offset; };
    // The text range of every line in view that is not where and as it
    // was, before the edit or after it, in the text after it.
    int32_t lo = INT32_MAX, hi = INT32_MIN;
    std::vector<bool> kept(fLines.size(), false);
    size_t b = 0;
    for (const Line& line : now.fLines) {
        const bool touched = line.start <= at + std::max(delta, 0) && line.end >= at;
        // Lines in view before the edit, in text order: the match of this
        // line starts where it starts now.
        while (b < fLines.size() && after(fLines[b].start) < line.start) ++b;
        if (!touched && b < fLines.size() && SameLine(fLines[b], now, line, at, delta)) {
            kept[b] = true;
            continue;
        }
        lo = std::min(lo, line.start);
        hi = std::max(hi, line.end);
    }
    for (size_t i = 0; i < fLines.size(); ++i) {
        if (kept[i]) continue;
        lo = std::min(lo, after(fLines[i].start));
        hi = std::max(hi, fLines[i].end >= at ? std::max(fLines[i].end + delta, at) : fLines[i].end);
    }
    // Nothing in view changed: the line edited is drawn, wherever it is.
    if (lo > hi) lo = hi = at;
    // One offset into the line before and onto the line after: those are
    // drawn too, with the page gaps between them and the changed lines.
    // The line before only where the first changed line moved or is new:
    // its old place, at the foot of the page before, say, is painted with
    // that page's gap then; a line that stayed needs nothing above it.
    const bool stays = StaysInPlace(now, lo, at);
    plan->start = std::max(plan->start, stays ? lo : lo - 1);
    plan->firstLineStays = stays && plan->start == lo;
    plan->end = std::max(plan->start, std::min(plan->end, hi + 1));
}

bool TxShownLines::StaysInPlace(const TxShownLines& now, int32_t start, int32_t at) const {
    if (start > at) return false;
    const auto is = std::find_if(now.fLines.begin(), now.fLines.end(), [&](const Line& l) { return l.start == start; });
    const auto was = std::find_if(fLines.begin(), fLines.end(), [&](const Line& l) { return l.start == start; });
    if (is == now.fLines.end() || was == fLines.end()) return false;
    const Piece& before = fPieces[was->first];
    const Piece& after = now.fPieces[is->first];
    return before.container == after.container && before.rect.top == after.rect.top &&
           before.rect.left == after.rect.left;
}
