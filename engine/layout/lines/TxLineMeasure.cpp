#include "TxLineMeasure.h"

#include <algorithm>
#include <limits>

#include "TxGeometry.h"
#include "TxTabs.h"

namespace {

// The first piece of the line that `piece` belongs to.
const TxLineRecord* LineStart(const TxLineRecord* piece) {
    while (!(piece->flags & kTxPieceLineStart) && piece->offset != 0) --piece;
    return piece;
}

int32_t SpaceBefore(const TxLineMeasureFacts& facts, const TxLineRecord& lineStart, const TxParInfo& format) {
    if (!(lineStart.flags & kTxPieceParagraphStart)) return 0;
    if (format.parFlags & kTxParPageBreakBefore) return facts.namedStyleBreaksBefore ? format.spaceBefore : 0;
    // The first paragraph of the text gets no space above it.
    return facts.blockStart + lineStart.offset == 0 ? 0 : format.spaceBefore;
}

int32_t LineSpacingExtra(const TxLineMeasureFacts& facts, const TxLineRecord& first, const TxParInfo& format) {
    if (format.lineSpacing == 0) return 0;
    if (facts.firstLineSpacingOff && (first.flags & kTxPieceParagraphStart)) return 0;
    const int32_t height = first.rect.bottom - first.rect.top;
    // The height times a 16.16 factor, in 64 bits: a line of a file's huge
    // face is taller than a 16-bit height, and its product must neither
    // overflow nor wrap round to a negative height.
    const int64_t spaced = (int64_t(height) * format.lineSpacing) >> 16;
    return int32_t(std::clamp<int64_t>(spaced - height, std::numeric_limits<int32_t>::min() / 2,
                                       std::numeric_limits<int32_t>::max() / 2));
}

void Justify(TxLineRecord* first, int32_t count, int32_t room) {
    TxLineRecord* last = first + count - 1;
    if (count == 1) {
        first->extra = TxEncodeExtra(room);
        first->rect.right += room;
        return;
    }
    // Text before the last tab stays where its tab put it; only what
    // follows the last tab is stretched.
    TxLineRecord* stretched = first;
    for (TxLineRecord* p = last - 1; p >= first; --p) {
        if (p->flags & kTxPieceEndsWithTab) {
            stretched = p + 1;
            break;
        }
    }
    int32_t whole = last->rect.right - stretched->rect.left;
    int32_t lineRight = last->rect.right + room;
    int32_t moved = 0;       // how far the current piece moves right
    int32_t fraction = 0;    // 16.16 remainder of the shares given so far
    for (TxLineRecord* p = stretched; p <= last; ++p) {
        p->rect.left += moved;
        p->rect.right += moved;
        int32_t width = p->rect.right - p->rect.left;
        int32_t share = 0;
        if (width > 0 && whole > 0) share = TxMulFixed(room * kTxFixedOne, TxFixedRatio(width, whole).value);
        int32_t given = share / kTxFixedOne;
        fraction += share - given * kTxFixedOne;
        bool special = p->flags & kTxPieceEndsWithSpecial;
        bool previousSpecial = p > stretched && ((p - 1)->flags & kTxPieceEndsWithSpecial);
        if (special && previousSpecial) given = 0;
        if (p == last) {
            // The last piece takes what is left, so the line ends exactly at
            // its right edge whatever the rounding did.
            p->extra = TxEncodeExtra(given);
            p->rect.right = lineRight;
            break;
        }
        p->extra = TxEncodeExtra(given);
        p->rect.right += given;
        moved += given;
        if (!special) {
            int32_t carried = fraction / kTxFixedOne;
            moved += carried;
            p->rect.right += carried;
            fraction -= carried * kTxFixedOne;
        }
    }
}

}  // namespace

void TxMeasureLineSegment(const TxLineMeasureFacts& facts, TxLineRecord* first, int32_t count, TxRect* line,
                          const TxParInfo& format) {
    if (count <= 0) return;
    TxLineRecord* last = first + count - 1;
    const TxLineRecord* lineStart = LineStart(first);
    int32_t lineEnd = facts.blockStart + first[count].offset;

    int32_t before = SpaceBefore(facts, *lineStart, format) + LineSpacingExtra(facts, *first, format);
    int32_t after = (last->flags & kTxPieceParagraphEnd) ? format.spaceAfter : 0;
    int32_t total = before + after;
    if (total != 0 || after != 0) {
        for (TxLineRecord* p = first; p <= last; ++p) {
            p->rect.bottom += total;
            p->baseline = int16_t(p->baseline + after);
        }
        line->bottom += total;
    }

    int32_t room = line->right - last->rect.right;
    int32_t shift = 0;
    switch (format.justification) {
        case kTxJustifyLeft:
            return;
        case kTxJustifyCentre:
            shift = room > 0 ? room / 2 : 0;
            break;
        case kTxJustifyRight:
            shift = room > 0 ? room : 0;
            break;
        case kTxJustifyFull:
            // A line that ends its paragraph (or the text) keeps its natural
            // width.
            if (lineEnd < facts.textLength && !(last->flags & kTxPieceBreakEnds) && room != 0)
                Justify(first, count, room);
            return;
        default:
            // Kinds 4 and 5 align left but still pass through here.
            return;
    }
    if (shift == 0) return;
    for (TxLineRecord* p = first; p <= last; ++p) {
        p->rect.left += shift;
        p->rect.right += shift;
    }
}
