#include "TxEditRedraw_p.h"

#include <vector>

#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxDrawLines.h"
#include "TxEdit.h"
#include "TxFormat.h"
#include "TxGeometry.h"
#include "TxLineMeasure.h"
#include "TxPageCount.h"
#include "TxRuns.h"
#include "TxStyleInfo.h"
#include "TxTextBlock.h"

namespace {

bool OneLineChanged(const TxLayoutChange* report) { return report != nullptr && (report->flags & kTxChangeOneLine); }

// Whether nothing that shows follows text offset `end` on the line that
// holds the character before it: at most the paragraph or line break that
// ends that line. Typed characters drawn alone leave the rest of their line
// where it stood, so they may be drawn alone only where no text follows.
bool EndsItsLine(TxDocRef document, int32_t end) {
    if (end >= TxGetTextLength(document)) return true;
    if (end <= 0) return false;
    const TxTextBlock block = TxGetTextBlock(document, TxFindTextBlock(document, end - 1, TxBlockFetch::Find));
    if (!(block.flags & kTxBlockValid) || block.lines == 0) return false;
    const std::vector<TxLineRecord> records = TxCopyLineRecords(block);
    int32_t lineEnd = block.end;
    uint16_t lastFlags = 0;
    for (const TxLineRecord& r : records) {
        if (TxIsTerminator(r)) break;
        if ((r.flags & kTxPieceLineStart) && block.start + r.offset >= end) {
            lineEnd = block.start + r.offset;
            break;
        }
        lastFlags = r.flags;
    }
    if (lineEnd <= end) return true;
    return lineEnd == end + 1 && (lastFlags & (kTxPieceParagraphEnd | kTxPieceLineBreakEnd));
}

// Whether the paragraph at `offset` is centred or set right: a character
// added to such a line moves the whole line, not only what follows it, so
// the typed characters cannot be drawn alone.
bool AlignsFromItsEnd(TxDocRef document, int32_t offset) {
    const int16_t justification = TxGetParInfoAt(document, offset).justification;
    return justification == kTxJustifyCentre || justification == kTxJustifyRight;
}

// The container (page area) of the laid-out piece that holds text offset
// `offset`; -1 when its block is not laid out.
int32_t ContainerAt(TxDocRef document, int32_t offset) {
    const TxTextBlock block = TxGetTextBlock(document, TxFindTextBlock(document, offset, TxBlockFetch::Find));
    if (!(block.flags & kTxBlockValid) || block.lines == 0) return -1;
    int32_t container = -1;
    for (const TxLineRecord& r : TxCopyLineRecords(block)) {
        if (TxIsTerminator(r) || block.start + r.offset > offset) break;
        container = r.container;
    }
    return container;
}

// Whether the text at `offset` stands first in a page area other than the
// text before it: the page rules may just have moved it (and the lines
// after it) there from the foot of the page before.
bool StartsAContainer(TxDocRef document, int32_t offset) {
    if (offset <= 0 || offset > TxGetTextLength(document)) return false;
    const int32_t here = ContainerAt(document, offset);
    const int32_t before = ContainerAt(document, offset - 1);
    return here >= 0 && before >= 0 && here != before;
}

}  // namespace

int32_t TxResolveEditDrawMode(int32_t drawMode, const TxLayoutChange* report) {
    if (drawMode != kTxDrawBest) return drawMode;
    return OneLineChanged(report) ? kTxDrawDirectNoErase : kTxDrawOffscreen;
}

TxRedrawPlan TxPlanRangeRedraw(int32_t drawMode, int32_t start, int32_t end, const TxLayoutChange* report) {
    if (drawMode == kTxDrawNothing) return {};
    return {TxRedrawKind::Range, TxResolveEditDrawMode(drawMode, report), start, end};
}

TxRedrawPlan TxPlanWholeTextRedraw(TxDocRef document, int32_t drawMode) {
    if (drawMode == kTxDrawNothing) return {};
    int32_t mode = drawMode == kTxDrawBest ? kTxDrawOffscreen : drawMode;
    return {TxRedrawKind::WholeText, mode, 0, TxGetTextLength(document)};
}

TxRedrawPlan TxPlanTypedRedraw(TxDocRef document, uint32_t styleFlags, const TxLayoutChange& report, int32_t drawMode,
                               bool wholeText, int32_t offset, int32_t count) {
    if (drawMode == kTxDrawNothing) return {};
    if (wholeText) return TxPlanWholeTextRedraw(document, drawMode);
    if (drawMode == kTxDrawBest) {
        TxScaling scaling;
        TxGetScaling(document, &scaling);
        uint32_t attributes = TxGetAttributes(document);
        bool plain = !(styleFlags & kTxStyleTwoByteFont) && OneLineChanged(&report) &&
                     !(attributes & kTxAttrShowInvisibles) && TxIsIdentityScale(scaling.scale) &&
                     !(attributes & kTxAttrDeviceBorrowed) && EndsItsLine(document, offset + count) &&
                     !AlignsFromItsEnd(document, offset);
        if (plain) return {TxRedrawKind::TypedChars, drawMode, offset, offset + count};
        return {TxRedrawKind::Range, kTxDrawOffscreen, report.first, report.end};
    }
    return {TxRedrawKind::Range, drawMode, report.first, report.end};
}

void TxRedrawEdit(TxDocRef document, const TxRedrawPlan& plan) {
    switch (plan.kind) {
    case TxRedrawKind::Nothing: return;
    case TxRedrawKind::TypedChars:
        TxDrawTypedChars(plan.start, document, plan.end - plan.start, plan.drawMode);
        break;
    case TxRedrawKind::WholeText:
        TxDraw(document, nullptr, plan.start, plan.end, 0, nullptr, plan.drawMode, 1);
        break;
    case TxRedrawKind::Range:
        TxDraw(document, nullptr, plan.start, plan.end, 0, nullptr, plan.drawMode, 1);
        // A range that now starts a page: its lines may have stood at the
        // foot of the page before. The line before them is drawn as well,
        // so that what the edit drew spans that foot too, and a window
        // that draws again the area an edit drew paints the place they
        // left.
        if (!plan.firstLineStays && StartsAContainer(document, plan.start))
            TxDraw(document, nullptr, plan.start - 1, plan.start, 0, nullptr, plan.drawMode, 1);
        break;
    }
    TxCheckPageCount(document, plan.drawMode);
}

void TxRedrawCaret(int32_t verb, TxDocRef document) {
    TxRange selection = TxGetSelectionRange(document);
    if (selection.start != selection.end) return;
    TxCallHook<kTxHookDrawSelection>(document, verb);
}
