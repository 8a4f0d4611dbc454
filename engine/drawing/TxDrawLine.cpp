// Drawing one laid-out line: each visible piece through its style's draw
// procedure, the symbols of invisible characters, tab leaders and the
// paragraph's decorations, directly or through an offscreen bitmap.

#include <algorithm>

#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDrawLines.h"
#include "TxDrawLines_p.h"
#include "TxDrawText.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxLayoutText.h"
#include "TxMeasure.h"
#include "TxOffscreen.h"
#include "TxPageLayout.h"
#include "TxShape.h"
#include "TxTabs.h"
#include "TxTextAccess.h"
#include "TxTextBlock.h"

namespace {

constexpr int32_t kLineMargin = 8;
// kTxParProcDraw's verbs: decorations drawn offscreen, and directly.
constexpr int32_t kDecorOffscreen = 1;
constexpr int32_t kDecorDirect = 2;

bool IsOffscreenMode(int32_t mode) { return mode >= kTxDrawOffscreen && mode <= kTxDrawOffscreenNoEraseAlt; }

// The line's rectangle in document coordinates: its container's width,
// the first piece's height (the union of all pieces' in a block whose
// pieces stand out of order).
TxRect LineRect(TxDrawPass& pass, const TxLineRecord* lines, int32_t first, int32_t count, bool unordered) {
    TxRect rect = lines[first].rect;
    if (unordered)
        for (int32_t i = first + 1; i < first + count; ++i) TxUnionRect(rect, lines[i].rect, &rect);
    TxRect container = TxPassContainerSides(pass, lines[first].container);
    if (!(lines[first].flags & kTxPieceLineStart) && first > 0) container.left = rect.left;
    rect.left = std::min(container.left, rect.left);
    rect.right = std::max(container.right, rect.right);
    return rect;
}

// Lines that cannot show in the clip are passed over: on a page, any line
// not wholly inside it; elsewhere lines further than a margin outside.
bool SkipLine(const TxDrawPass& pass, const TxRect& line, int32_t above) {
    const TxRect& clip = pass.clip;
    if (pass.imagingPage && !TxRectContainsRect(clip, line)) return true;
    return line.top - above > clip.bottom || line.bottom + kLineMargin < clip.top;
}

}  // namespace

bool TxLineOutsideClip(const TxDrawPass& pass, const TxLineRecord& first) {
    const TxRect rect = TxPassRect(pass, first.rect);
    if (rect.bottom + kLineMargin < pass.clip.top) return true;
    // Below the clip: a paragraph's first line reaches up by its space
    // before as well, which only TxDrawLine asks the style for.
    return !(first.flags & kTxPieceParagraphStart) && rect.top - kLineMargin > pass.clip.bottom;
}

namespace {

template <int Slot, class... Args>
void CallStyleProc(TxDocRef document, const TxStyleInfo& style, Args... args) {
    TxLookupProc<typename TxStyleProcTraits<Slot>::Proc>(style.procs[Slot])(document, args...);
}

template <int Slot, class... Args>
void CallParProc(TxDocRef document, const TxParInfo& format, Args... args) {
    TxLookupProc<typename TxParProcTraits<Slot>::Proc>(format.procs[Slot])(document, args...);
}

// The class bits in `mask` of the piece's last character, as
// TxGetCharInfo answers them, asked of the style run the pass's walker
// stands in (the walker is left at `at`, the piece's start): the block's
// text is at hand and the walker is in the run already, where
// TxGetCharInfo opens a walker and finds the block again for every piece.
uint32_t PieceEndClass(TxDrawPass& pass, const uint8_t* text, int32_t blockStart, int32_t blockEnd, int32_t at,
                       int32_t count, uint32_t mask) {
    TxStyleWalker& walker = pass.state.walker;
    const int32_t last = at + count - 1;
    if (walker.styleRun >= walker.styleRuns.size()) return TxGetCharInfo(pass.document, last, mask);
    const int32_t runStart = walker.styleRuns[walker.styleRun].offset;
    const int32_t runEnd = walker.StyleRunEnd();
    if (last < runStart || last >= runEnd || last >= blockEnd) return TxGetCharInfo(pass.document, last, mask);
    TxWalkerSetOffset(&walker, last);
    uint32_t answer = 0;
    if (auto info = TxLookupProc<TxStyleProcTraits<kTxStyleProcCharInfo>::Proc>(walker.style.procs[kTxStyleProcCharInfo])) {
        const int32_t from = std::max(blockStart, runStart);
        const int32_t to = std::min(blockEnd, runEnd);
        answer = info(pass.document, &walker, text + (from - blockStart), to - from, last - from, mask);
    }
    TxWalkerSetOffset(&walker, at);
    return answer;
}

// Answers where the piece's text ends exactly on a page imaged for print
// (16.16), -1 elsewhere; `exactPen` is where the piece before it ended.
int64_t DrawPiece(TxDrawPass& pass, const uint8_t* text, int32_t blockIndex, int32_t blockStart, int32_t blockEnd,
                  const TxLineRecord* piece, int32_t mode, int64_t exactPen) {
    TxDocRef document = pass.document;
    TxDrawState& state = pass.state;
    const int32_t at = blockStart + piece->offset;
    const int32_t length = piece[1].offset - piece->offset;
    TxWalkerSetOffset(&state.walker, at);
    if (state.walker.styleIndex != pass.fontStyle || pass.scaling.scale != 0) {
        TxSelectFontOfStyle(document, state.walker.style, &state.walker.font, nullptr, state.walker.displayStyleId, 1);
        pass.fontStyle = state.walker.styleIndex;
    }
    state.piece = piece;
    TxDrawPosition position;
    position.pieceRect = TxPassRect(pass, piece->rect);
    TxRect baseline{piece->rect.bottom - piece->baseline, piece->rect.left, piece->rect.bottom - piece->baseline,
                    piece->rect.left};
    baseline = TxPassRect(pass, baseline);
    position.baseline = baseline.top;
    position.pen = position.pieceRect.left;
    position.line = piece;
    position.block = blockIndex;
    position.exactPen = exactPen;
    int32_t extra = TxDecodeExtra(piece->extra);
    if (pass.scaling.scale != 0) TxScaleValue(pass.scaling.scale, 0, &extra);
    int32_t count = length;
    // A break that ends the piece is not drawn as text.
    if (count > 0 && state.walker.style.unitSizeMinusOne == 0 &&
        (PieceEndClass(pass, text, blockStart, blockEnd, at, count, kTxClassControl) & kTxClassControl))
        --count;
    CallStyleProc<kTxStyleProcDraw>(document, state.walker.style, &state, text, int32_t(piece->offset), count,
                                    &position, extra, mode);
    ++state.piecesDrawn;
    if ((TxGetAttributes(document) & kTxAttrShowInvisibles) && !pass.imagingPage)
        TxCallHook<kTxHookDrawSpecial>(document, &state, text, int32_t(piece->offset), length, &position,
                                       uint32_t(piece->flags));
    if (piece->flags & kTxPieceEndsWithTab) {
        TxTab tab{};
        const TxParInfo& format = state.walker.paragraph;
        if (piece->extra & kTxTabReference) {
            int32_t index = piece->extra & 0x1FFF;
            if (index < kTxMaxTabs) tab = format.tabs[index];
        }
        TxRect gap{position.pieceRect.top, position.pen, position.pieceRect.bottom, position.pieceRect.right};
        CallParProc<kTxParProcLeader>(document, format, &state, static_cast<const TxTab*>(&tab),
                                      static_cast<const TxRect*>(&gap));
        return -1;
    }
    return position.exactEnd;
}

void DrawPieces(TxDrawPass& pass, const uint8_t* text, int32_t blockIndex, int32_t blockStart, int32_t blockEnd,
                const TxLineRecord* lines, int32_t first, int32_t count, int32_t mode, bool offscreen) {
    // A piece that runs on from the one before it (a new style within the
    // line) starts where that one's text ended exactly, not at the whole
    // unit its own measure begins at.
    int64_t exactPen = -1;
    const TxLineRecord* before = nullptr;
    for (int32_t i = first; i < first + count; ++i) {
        if (lines[i].flags & kTxPieceHidden) continue;
        const bool runsOn = before != nullptr && before->rect.right == lines[i].rect.left;
        exactPen = DrawPiece(pass, text, blockIndex, blockStart, blockEnd, &lines[i], mode, runsOn ? exactPen : -1);
        before = &lines[i];
    }
    TxWalkerSetOffset(&pass.state.walker, blockStart + lines[first].offset);
    pass.state.piece = &lines[first];
    pass.state.offset = pass.offset;
    pass.state.scaling = pass.scaling;
    const TxParInfo format = pass.state.walker.paragraph;
    // An offscreen line hears of its band first; then every line has its
    // decorations drawn, into the band that is copied to the device for an
    // offscreen line, so they show however the line was drawn.
    if (offscreen) CallParProc<kTxParProcDraw>(pass.document, format, &pass.state, &format, kDecorOffscreen);
    CallParProc<kTxParProcDraw>(pass.document, format, &pass.state, &format, kDecorDirect);
}

}  // namespace

TxRect TxPassRect(const TxDrawPass& pass, const TxRect& rect) {
    TxRect out;
    TxScaleRectCopy(pass.scaling.scale != 0 ? &pass.scaling : nullptr, rect, &out, &pass.offset);
    return out;
}

int32_t TxPageOfContainer(TxDocRef document, int32_t container) {
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    if (!(info.flags & (kTxInfoRepeatDown | kTxInfoRepeatRight))) return 0;
    const int32_t perPage = std::max(TxGetShapeRectCount(TxGetPageArea(document)), 1);
    return container / perPage;
}

TxRect TxContainerOnPage(TxDocRef document, int32_t container) {
    TxPageCursor cursor = TxOpenPageCursor(document);
    return TxContainerRect(document, cursor, container);
}

TxRect TxPassContainerSides(TxDrawPass& pass, int32_t container) {
    if (!pass.pageCursor) pass.pageCursor = TxOpenPageCursor(pass.document);
    return TxContainerRect(pass.document, *pass.pageCursor, container);
}

int32_t TxDrawLine(TxDrawPass& pass, const uint8_t* text, int32_t blockIndex, const TxLineRecord* lines,
                   int32_t first, TxRect* lineRect) {
    int32_t count = 1;
    while (!(lines[first + count - 1].flags & kTxPieceLineEnd) && lines[first + count].flags != kTxPieceTerminator)
        ++count;
    const TxTextBlock block = TxGetTextBlock(pass.document, blockIndex);
    TxRect rect = TxPassRect(pass, LineRect(pass, lines, first, count, block.flags & kTxBlockPiecesUnordered));
    *lineRect = rect;
    int32_t above = kLineMargin;
    if (lines[first].flags & kTxPieceParagraphStart) {
        TxWalkerSetOffset(&pass.state.walker, block.start + lines[first].offset);
        above += pass.state.walker.paragraph.spaceBefore;
        ++pass.state.paragraphNumber;
    }
    ++pass.state.lineNumber;
    if (SkipLine(pass, rect, above)) return count;
    pass.state.offsetReached = block.start + lines[first + count].offset;
    if (pass.drawMode == kTxDrawNothing) return count;
    if (!IsOffscreenMode(pass.drawMode)) {
        DrawPieces(pass, text, blockIndex, block.start, block.end, lines, first, count, pass.drawMode, false);
        return count;
    }
    // The band reaches a row above the line, over the seam with the line
    // before; the first line of a page has none above it, and the page's
    // margin there (a continued cue, the header) is not the line's to
    // erase, nor the part of a line that stands above the page's text.
    int32_t previousContainer = -1;
    if (first > 0)
        previousContainer = lines[first - 1].container;
    else if (blockIndex > 0)
        previousContainer = TxGetTextBlock(pass.document, blockIndex - 1).endState.container;
    if (previousContainer == lines[first].container) rect.top -= 1;
    // Only the part of the band inside the clip is made and copied: all
    // the line draws, its decorations too, goes into the band, and what
    // lies outside the clip never shows. A window drawing a changed part
    // again draws a line beside it into the few rows the part shares with
    // it, and a typed character's part into its own columns.
    if (!pass.imagingPage) {
        TxRect shown;
        if (!TxSectRect(&rect, &pass.clip, &shown)) return count;
        rect = shown;
    }
    TxRect band;
    TxPoint bandOffset;
    TxBeginOffscreen(pass.document, rect, &band, &bandOffset, 0);
    do {
        pass.fontStyle = -1;  // each band is a fresh bitmap
        DrawPieces(pass, text, blockIndex, block.start, block.end, lines, first, count, kTxDrawDirectNoErase, true);
    } while (!TxEndOffscreen(pass.document, 0, &band, &bandOffset));
    pass.fontStyle = -1;
    return count;
}
