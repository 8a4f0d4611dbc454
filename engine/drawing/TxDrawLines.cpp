// The range pass: the blocks that meet the clip are laid out and drawn line
// by line; the page hook hears every page entered; the page areas the text
// covered last time and covers no longer are painted again.

#include "TxDrawLines.h"

#include <algorithm>

#include "TxBlockLayout.h"
#include "TxDeferredLayout.h"
#include "TxDeviceLayer.h"
#include "TxDirection.h"
#include "TxDisplay_p.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDrawLines_p.h"
#include "TxEditKeys.h"
#include "TxEditRedraw_p.h"
#include "TxGeometry.h"
#include "TxPageAreaHook.h"
#include "TxPageCount.h"
#include "TxRuns.h"
#include "TxShape.h"
#include "TxTextBlock.h"

namespace {


bool NoErase(int32_t mode, bool imaging) {
    return mode == kTxDrawDirectNoErase || mode == kTxDrawDirectNoEraseAlt || mode == kTxDrawOffscreenNoErase ||
           mode == kTxDrawOffscreenNoEraseAlt || imaging;
}

bool RangeSelected(TxDocRef document) {
    TxRange selection = TxGetSelectionRange(document);
    return selection.start != selection.end;
}


void CallPageHook(TxDrawPass& pass, int32_t container, int32_t verb) {
    const int32_t page = TxPageOfContainer(pass.document, container);
    const TxRect rect = TxContainerOnPage(pass.document, container);
    TxCallHook<kTxHookPageArea>(pass.document, page + 1, &rect, static_cast<const TxScaling*>(&pass.scaling),
                                static_cast<const TxPoint*>(&pass.offset), verb, pass.pageHookState);
}

// The space between two lines that lie in different containers: the rest
// of the earlier container below the first and the part of the later one
// above the second.
void DrawPageGaps(TxDrawPass& pass, const TxLineRecord& previous, const TxLineRecord& next) {
    if (previous.container == next.container) return;
    TxRect below = TxContainerOnPage(pass.document, previous.container);
    below.top = previous.rect.bottom;
    TxRect above = TxContainerOnPage(pass.document, next.container);
    above.bottom = next.rect.top;
    for (const TxRect& r : {below, above}) {
        if (r.bottom <= r.top) continue;
        TxCallHook<kTxHookPageArea>(pass.document, TxPageOfContainer(pass.document, previous.container) + 1, &r,
                                    static_cast<const TxScaling*>(&pass.scaling),
                                    static_cast<const TxPoint*>(&pass.offset), kTxPageAreaPaint, pass.pageHookState);
    }
}

struct BlockLines {
    TxBlockRef lines = 0;
    TxBlockRef text = 0;
};

// The first piece of the line that holds the block-relative offset.
int32_t FirstLineAt(const TxLineRecord* lines, int32_t count, int32_t offset) {
    int32_t first = 0;
    for (int32_t i = 0; i < count && lines[i].flags != kTxPieceTerminator; ++i) {
        if (!(lines[i].flags & kTxPieceLineStart)) continue;
        if (lines[i].offset > offset) break;
        first = i;
    }
    return first;
}

struct PassResult {
    bool drewLine = false;
    TxLineRecord lastLine{};  // the last line passed, drawn or not
    bool hasLastLine = false;
};

// Draws the lines of one block from the line holding `start`; false once a
// line at or past `end` stops the pass.
bool DrawBlockLines(TxDrawPass& pass, int32_t blockIndex, int32_t start, int32_t end, PassResult& result) {
    TxCallHook<kTxHookLoadBlock>(pass.document, blockIndex);
    const TxTextBlock block = TxGetTextBlock(pass.document, blockIndex);
    TxBlockLock lineLock(block.lines);
    const auto* lines = lineLock.As<TxLineRecord>();
    const int32_t count = TxGetBlockCount(block.lines);
    static const uint8_t kNoText[1] = {0};
    std::unique_ptr<TxBlockLock> textLock;
    const uint8_t* text = kNoText;
    if (block.text != 0) {
        textLock = std::make_unique<TxBlockLock>(block.text);
        text = textLock->As<uint8_t>();
    }
    const int32_t first = FirstLineAt(lines, count, std::max(start - block.start, 0));
    pass.state.lineNumber = block.firstLineNumber;
    pass.state.paragraphNumber = block.firstParagraphNumber;
    for (int32_t i = 0; i < first; ++i) {
        if (lines[i].flags & kTxPieceLineStart) ++pass.state.lineNumber;
        if (lines[i].flags & kTxPieceParagraphStart) ++pass.state.paragraphNumber;
    }
    TxInitStyleWalker(pass.document, block.start + lines[first].offset, &pass.state.walker, true);
    pass.fontStyle = -1;
    const bool ordered = !(block.flags & kTxBlockPiecesUnordered);
    for (int32_t i = first; i < count && lines[i].flags != kTxPieceTerminator;) {
        const int32_t lineStart = block.start + lines[i].offset;
        int32_t last = i;
        while (!(lines[last].flags & kTxPieceLineEnd) && lines[last + 1].flags != kTxPieceTerminator) ++last;
        const bool empty = lines[last + 1].offset == lines[i].offset;
        if (lineStart >= end && !empty) return false;
        if (lines[i].container != pass.lastContainer) {
            if (result.hasLastLine && !NoErase(pass.drawMode, pass.imagingPage) && pass.drawMode != kTxDrawNothing)
                DrawPageGaps(pass, result.lastLine, lines[i]);
            if (pass.drawMode != kTxDrawNothing) {
                CallPageHook(pass, lines[i].container, kTxPageAreaBegin);
                CallPageHook(pass, lines[i].container, kTxPageAreaBeforeLines);
            }
            pass.lastContainer = lines[i].container;
        }
        // A line outside the clip on the page the pass stands on is only
        // counted: a changed part in a long block passes over all the
        // block's lines before and after it, and placing each (its
        // container's sides, its style at a paragraph's start) cost more
        // than the part's own drawing.
        if (ordered && lines[i].container == pass.lastContainer && TxLineOutsideClip(pass, lines[i])) {
            if (lines[i].flags & kTxPieceParagraphStart) ++pass.state.paragraphNumber;
            ++pass.state.lineNumber;
            result.lastLine = lines[last];
            result.hasLastLine = true;
            i = last + 1;
            if (empty && lineStart >= end) return false;
            continue;
        }
        TxRect lineRect;
        const int32_t reached = pass.state.offsetReached;
        i += TxDrawLine(pass, text, blockIndex, lines, i, &lineRect);
        if (pass.state.offsetReached != reached) result.drewLine = true;
        result.lastLine = lines[last];
        result.hasLastLine = true;
        if (empty && lineStart >= end) return false;
    }
    return true;
}

// Whether a container after `container` (as far as one page further) can
// still show in the clip.
bool LaterContainerMeets(const TxDrawPass& pass, int32_t container) {
    const int32_t perPage = std::max(TxGetShapeRectCount(TxGetPageArea(pass.document)), 1);
    TxDocInfo info;
    TxGetDocInfo(pass.document, &info);
    if (!(info.flags & (kTxInfoRepeatDown | kTxInfoRepeatRight)) && container >= perPage - 1) return false;
    for (int32_t c = container + 1; c <= container + perPage; ++c) {
        TxRect r = TxPassRect(pass, TxContainerOnPage(pass.document, c));
        if (TxSectRect(&r, &pass.clip, nullptr)) return true;
    }
    return false;
}

// The place where the text's last line ends and its first line starts.
TxPageMark EndMark(TxDocRef document, const TxLineRecord& line) {
    return {TxPageOfContainer(document, line.container), line.rect.bottom};
}

bool Before(const TxPageMark& a, const TxPageMark& b) { return a.page < b.page || (a.page == b.page && a.v < b.v); }

// Paints again the page areas between where the text ended last time and
// where it ends now, and likewise at its start when the pass drew the
// text's first line (`atStart`).
void EraseUncovered(TxDrawPass& pass, const TxPageMark& newStart, const TxPageMark& newEnd, bool atStart) {
    TxPageMark oldStart, oldEnd;
    bool known;
    {
        TxDocLock d(pass.document);
        oldStart = d->drawnStart;
        oldEnd = d->drawnEnd;
        known = d->drawnExtentKnown != 0;
    }
    const bool erase = !NoErase(pass.drawMode, pass.imagingPage) && pass.drawMode != kTxDrawNothing;
    if (known && erase) {
        if (atStart && Before(oldStart, newStart)) TxWalkPageAreas(pass.document, &oldStart, &newStart, pass.offset);
        if (Before(newEnd, oldEnd)) TxWalkPageAreas(pass.document, &newEnd, &oldEnd, pass.offset);
    }
    TxDocLock d(pass.document);
    if (atStart) d->drawnStart = newStart;
    d->drawnEnd = newEnd;
    if (atStart) d->drawnExtentKnown = 1;
}

TxDrawPass OpenPass(TxDocRef document, TxBlockRef clip, const TxPoint* offset, int32_t drawMode) {
    TxDrawPass pass;
    pass.document = document;
    pass.drawMode = drawMode;
    TxDocLock d(document);
    pass.offset = {d->device.origin.v - d->drawOffset.v, d->device.origin.h - d->drawOffset.h};
    if (offset != nullptr) {
        pass.offset.v += offset->v;
        pass.offset.h += offset->h;
    }
    pass.scaling = d->scaling;
    pass.imagingPage = (d->attributes & kTxAttrImagingPage) != 0;
    pass.clip = TxGetShapeBounds(clip != 0 ? clip : d->visibleArea);
    if ((d->attributes & kTxAttrAreasScaled) && d->scaling.scale != 0) TxScaleRect(d->scaling, nullptr, &pass.clip);
    return pass;
}

// While a page shift is left for later, a block that is laid out and
// stands wholly past the clip ends the pass before it is brought up to
// date: the blocks before the shift's part still to be laid out stand where
// they will stay, and asking for the last of them would lay out the whole
// shift.
bool StandsBeyondUnchanged(const TxDrawPass& pass, int32_t b) {
    if (!TxLayoutPending(pass.document)) return false;
    const TxTextBlock block = TxGetTextBlock(pass.document, b);
    if (block.flags & (kTxBlockChangedMask | kTxBlockNoVisibleLine)) return false;
    const TxRect bounds = TxPassRect(pass, block.bounds);
    const bool beyond = bounds.top >= pass.clip.bottom || bounds.left >= pass.clip.right;
    return beyond && !LaterContainerMeets(pass, block.endState.container);
}

int32_t RunPass(TxDrawPass& pass, int32_t start, int32_t end) {
    TxDocRef document = pass.document;
    const int32_t length = TxGetTextLength(document);
    int32_t answer = start;
    pass.state.offsetReached = start;
    PassResult result;
    int32_t b = TxFindTextBlock(document, start, TxBlockFetch::LoadAndUpdate);
    const int32_t firstBlock = b;
    bool reachedEnd = false;
    TxPageMark firstMark{};
    bool haveFirst = false;
    for (; b < TxGetTextBlockCount(document); ++b) {
        if (b > firstBlock && StandsBeyondUnchanged(pass, b)) {
            if (result.drewLine) pass.state.offsetReached = TxGetTextBlock(document, b).start;
            break;
        }
        const int32_t flags = TxUpdateTextBlock(document, b, nullptr, false);
        if (flags & kTxBlockOverflow) break;
        TxTextBlock block = TxGetTextBlock(document, b);
        const bool lastBlock = b + 1 == TxGetTextBlockCount(document);
        if (!(flags & kTxBlockNoVisibleLine)) {
            TxRect bounds = TxPassRect(pass, block.bounds);
            if (bounds.bottom <= bounds.top) bounds.bottom = bounds.top + 1;
            if (TxSectRect(&bounds, &pass.clip, nullptr)) {
                TxUpdateTextBlock(document, b, nullptr, true);
                block = TxGetTextBlock(document, b);
                if (!haveFirst && b == 0) {
                    TxBlockLock lock(block.lines);
                    const TxLineRecord& line = lock.As<TxLineRecord>()[0];
                    firstMark = {TxPageOfContainer(document, line.container), line.rect.top};
                    haveFirst = true;
                }
                if (!DrawBlockLines(pass, b, start, end, result)) break;
            } else {
                const bool beyond = bounds.top >= pass.clip.bottom || bounds.left >= pass.clip.right;
                if (beyond && !LaterContainerMeets(pass, block.endState.container)) {
                    if (result.drewLine) pass.state.offsetReached = block.start;
                    break;
                }
                TxBlockLock lock(block.lines);
                result.lastLine = block.endState;
                result.hasLastLine = true;
            }
        }
        if (lastBlock) reachedEnd = true;
        if (block.end >= end && end < length) break;
    }
    answer = pass.state.offsetReached;
    if (reachedEnd && result.hasLastLine && length > 0)
        EraseUncovered(pass, firstMark, EndMark(document, result.lastLine), haveFirst && firstBlock == 0);
    if (pass.lastContainer >= 0 && pass.drawMode != kTxDrawNothing) CallPageHook(pass, pass.lastContainer, kTxPageAreaEnd);
    return answer;
}

}  // namespace

int32_t TxDrawRange(TxDocRef document, TxDevice* device, int32_t start, int32_t end, TxBlockRef clip,
                    const TxPoint* offset, int32_t drawMode, int32_t caret) {
    const int32_t length = TxGetTextLength(document);
    start = std::clamp(start, 0, length);
    end = end < 0 || end > length ? length : end;
    {
        TxDocLock d(document);
        d->attributes &= ~kTxAttrFormatChanged;
        if (drawMode >= kTxDrawOffscreen) d->attributes |= kTxAttrDrawingOffscreen;
    }
    if (TxGetAttributes2(document) & kTxAttr2RelayoutTextEnd) TxRelayoutParagraphAt(document, length);
    TxDeviceSwap swap(document, device);
    TxCheckDirectionChange(document);
    const bool bitmapBracket = drawMode >= kTxDrawIntoBitmap && drawMode <= kTxDrawIntoBitmapNoEraseAlt;
    if (bitmapBracket) drawMode -= kTxDrawIntoBitmap - kTxDrawDirect;
    TxDrawPass pass = OpenPass(document, clip, offset, drawMode);
    int32_t answer;
    {
        const TxColor background = TxGetBackgroundColor(document);
        TxDrawingBracket bracket(document, &background);
        TxSetDrawingClip(document, kTxClipNormal, clip);
        const bool erasingMode = drawMode == kTxDrawBest || drawMode == kTxDrawDirect || drawMode == kTxDrawOffscreen;
        const bool hideCaret = erasingMode && !pass.imagingPage && !RangeSelected(document);
        if (hideCaret) TxRedrawCaret(kTxCaretHide, document);
        if (bitmapBracket) TxCallHook<kTxHookOffscreen>(document, TxDocumentDevice(document), int32_t(kTxDeviceBegin),
                                                        static_cast<const TxRect*>(&pass.clip),
                                                        static_cast<const TxPoint*>(&pass.offset), int32_t(0));
        answer = RunPass(pass, start, end);
        if (caret != 0) TxRedrawCaret(kTxCaretRedraw, document);
        if (bitmapBracket) TxCallHook<kTxHookOffscreen>(document, TxDocumentDevice(document), int32_t(kTxDeviceEnd),
                                                        static_cast<const TxRect*>(&pass.clip),
                                                        static_cast<const TxPoint*>(&pass.offset), int32_t(0));
    }
    TxDocLock(document)->attributes &= ~kTxAttrDrawingOffscreen;
    return answer;
}

int32_t TxDraw(TxDocRef document, TxDevice* device, int32_t start, int32_t end, TxBlockRef clip,
               const TxPoint* offset, int32_t drawMode, int32_t caret) {
    const int32_t answer = TxDrawRange(document, device, start, end, clip, offset, drawMode, caret);
    if (TxGetAttributes2(document) & kTxAttr2RedrawBackgrounds)
        TxDrawPageBackgrounds(document, device, offset, clip, drawMode);
    return answer;
}
