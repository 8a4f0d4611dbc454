#include "TxPageHook.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "TxBlockLayout.h"
#include "TxBlockPass_p.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentRecord_p.h"
#include "TxFailure.h"
#include "TxFailureCodes.h"
#include "TxGlobals.h"
#include "TxHooks.h"
#include "TxPageRules.h"
#include "TxParInfo.h"
#include "TxShape.h"
#include "TxStyleWalker.h"
#include "TxTextBlock.h"

namespace {

// How deeply page hooks are nested in each other right now. Layout runs on
// one thread at a time.
int32_t gPageHookDepth = 0;

class PageHookNesting {
public:
    explicit PageHookNesting(TxDocRef document) : fDocument(document), fExceptions(std::uncaught_exceptions()) {
        ++gPageHookDepth;
    }
    ~PageHookNesting() {
        --gPageHookDepth;
        // A failure leaving the outermost hook leaves no forced break behind.
        if (gPageHookDepth == 0 && std::uncaught_exceptions() > fExceptions) TxSetForcedBreak(fDocument, 0);
    }
    PageHookNesting(const PageHookNesting&) = delete;
    PageHookNesting& operator=(const PageHookNesting&) = delete;

private:
    TxDocRef fDocument;
    int fExceptions;
};

// A line as the page rules see it, with its text offset.
struct PlacedLine {
    int32_t offset = 0;
    int32_t container = 0;
    uint16_t flags = 0;
};

bool IsLaidOut(const TxTextBlock& block) {
    return (block.flags & kTxBlockValid) && !(block.flags & (kTxBlockTextChanged | kTxBlockRemeasure));
}

// The lines of blocks [first, last], in text order.
std::vector<PlacedLine> LinesOf(TxDocRef document, int32_t first, int32_t last) {
    std::vector<PlacedLine> out;
    for (int32_t b = first; b <= last; ++b) {
        const TxTextBlock block = TxGetTextBlock(document, b);
        const std::vector<TxLineRecord> records = TxReadBlockLines(block.lines);
        for (size_t i = 0; i < records.size() && records[i].flags != kTxPieceTerminator; ++i) {
            const TxLineRecord& r = records[i];
            if (i != 0 && !(r.flags & kTxPieceLineStart)) continue;
            if (r.flags & kTxPieceHidden) continue;
            uint16_t flags = r.flags;
            // The first line of the text starts a paragraph.
            if (block.start + r.offset == 0) flags |= kTxPieceParagraphStart;
            out.push_back({block.start + r.offset, r.container, flags});
        }
    }
    return out;
}

// The paragraphs whose first lines are among `lines`, with their flags; the
// last one ends at `end`.
std::vector<TxParagraphSpan> ParagraphsOf(TxDocRef document, const std::vector<PlacedLine>& lines, int32_t end) {
    std::vector<TxParagraphSpan> out;
    TxStyleWalker walker;
    TxInitStyleWalker(document, lines.empty() ? 0 : lines.front().offset, &walker, true);
    for (const PlacedLine& line : lines) {
        if (!(line.flags & kTxPieceParagraphStart)) continue;
        if (!out.empty()) out.back().end = line.offset;
        TxWalkerSetOffset(&walker, line.offset);
        out.push_back({line.offset, end, walker.paragraph.parFlags});
    }
    return out;
}

// Whether the paragraph holding `offset` keeps with the next one (false
// before the text).
bool KeepsWithNext(TxDocRef document, int32_t offset) {
    if (offset < 0) return false;
    TxStyleWalker walker;
    TxInitStyleWalker(document, offset, &walker, true);
    return (walker.paragraph.parFlags & kTxParKeepWithNext) != 0;
}

// The container of the line before the one at `offset`, or -1 when that is
// the first line of the text.
int32_t ContainerBefore(TxDocRef document, int32_t offset) {
    const int32_t index = TxFindTextBlock(document, offset, false);
    for (int32_t b = index; b >= 0; --b) {
        const TxTextBlock block = TxGetTextBlock(document, b);
        const std::vector<TxLineRecord> records = TxReadBlockLines(block.lines);
        for (size_t i = records.size(); i-- > 0;) {
            const TxLineRecord& r = records[i];
            if (r.flags == kTxPieceTerminator || (r.flags & kTxPieceHidden)) continue;
            if (block.start + r.offset < offset) return r.container;
        }
    }
    return -1;
}

// Whether the line at `offset` is the first of its container.
bool StartsContainer(TxDocRef document, int32_t offset, int32_t container) {
    return ContainerBefore(document, offset) != container;
}

// Sends the paragraph (or run) whose first line starts at `offset` to the
// next container: the blocks from the one holding it up to `blockIndex`
// are laid out again with the forced-break offset set. In the block holding
// it only the lines from that line on are built again: the lines before
// stay where they are, and with them every paragraph or run that an
// earlier call sent on. Answers the start of the earliest block laid out
// again.
int32_t SendOn(TxDocRef document, int32_t blockIndex, int32_t offset) {
    const int32_t earliest = std::min(TxFindTextBlock(document, offset, false), blockIndex);
    for (int32_t b = blockIndex; b >= earliest; --b) {
        TxTextBlock block = TxGetTextBlock(document, b);
        if (b == earliest && IsLaidOut(block) && !(block.flags & kTxBlockReplace)) {
            std::vector<TxLineRecord> records = TxReadBlockLines(block.lines);
            for (TxLineRecord& r : records)
                if (r.flags != kTxPieceTerminator && block.start + r.offset >= offset)
                    r.flags &= uint16_t(~kTxPieceValid);
            TxWriteBlockLines(block.lines, records);
            block.flags |= kTxBlockTextChanged;
        } else {
            block.flags |= kTxBlockReplace;
        }
        TxSetTextBlock(document, b, block);
    }
    TxSetForcedBreak(document, offset);
    TxUpdateTextBlock(document, blockIndex, nullptr, true);
    TxSetForcedBreak(document, 0);
    return TxGetTextBlock(document, earliest).start;
}

void Widen(TxDocRef document, TxLayoutChange* report, int32_t first) {
    if (report == nullptr) return;
    report->first = std::min(report->first, first);
    report->end = TxGetTextLength(document);
    report->lines = report->pieces = -1;
}

// The lines of a stretch of blocks and the paragraphs they start, read once
// for every run looked for in it: walking the paragraphs' formats again for
// each run would cost the square of the block's paragraphs on every edit.
class StretchLines {
public:
    explicit StretchLines(TxDocRef document) : fDocument(document) {}
    const std::vector<PlacedLine>& Lines(int32_t lo, int32_t hi) { return Get(lo, hi).lines; }
    const std::vector<TxParagraphSpan>& Paragraphs(int32_t lo, int32_t hi) { return Get(lo, hi).paragraphs; }
    // Lines were placed again: what was read is stale.
    void Forget() { fStretches.clear(); }

private:
    struct Stretch {
        int32_t lo, hi;
        std::vector<PlacedLine> lines;
        std::vector<TxParagraphSpan> paragraphs;
    };
    const Stretch& Get(int32_t lo, int32_t hi) {
        for (const Stretch& s : fStretches)
            if (s.lo == lo && s.hi == hi) return s;
        Stretch s{lo, hi, LinesOf(fDocument, lo, hi), {}};
        s.paragraphs = ParagraphsOf(fDocument, s.lines, TxGetTextBlock(fDocument, hi).end);
        fStretches.push_back(std::move(s));
        return fStretches.back();
    }
    TxDocRef fDocument;
    std::vector<Stretch> fStretches;
};

// Keeps runs of paragraphs kept with the next one in one container.
void KeepRunsTogether(TxDocRef document, int32_t blockIndex, TxLayoutChange* report) {
    const int32_t count = TxGetTextBlockCount(document);
    StretchLines read(document);
    // A run that ends in this block may begin in the blocks before it: its
    // last kept paragraph ends at the block's start at the latest.
    int32_t from = TxGetTextBlock(document, blockIndex).start - 1;
    for (;;) {
        const TxTextBlock block = TxGetTextBlock(document, blockIndex);
        if (from >= block.end) return;
        // The lines around the block: back to a paragraph start that does
        // not keep with the next one, on while the run may go on.
        int32_t lo = blockIndex, hi = blockIndex;
        for (;;) {
            const std::vector<PlacedLine>& lines = read.Lines(lo, hi);
            const std::vector<TxParagraphSpan>& ps = read.Paragraphs(lo, hi);
            // A run reaches into the blocks before only through a kept
            // paragraph that ends where these lines begin, and into the
            // blocks after only through a kept last paragraph or one that
            // the block boundary cuts. Looking further would walk the
            // whole text on every edit.
            const bool openStart = ps.empty() || lines.empty() || ps.front().start != lines.front().offset ||
                                   KeepsWithNext(document, TxGetTextBlock(document, lo).start - 1);
            const TxTextBlock last = TxGetTextBlock(document, hi);
            const bool lastComplete =
                last.end >= TxGetTextLength(document) || (last.endState.flags & kTxPieceParagraphEnd);
            const bool openEnd = ps.empty() || (ps.back().flags & kTxParKeepWithNext) ||
                                 (!lastComplete && ps.size() > 1 && (ps[ps.size() - 2].flags & kTxParKeepWithNext));
            if (openStart && lo > 0 && IsLaidOut(TxGetTextBlock(document, lo - 1))) {
                --lo;
            } else if (openEnd && hi + 1 < count && IsLaidOut(TxGetTextBlock(document, hi + 1))) {
                ++hi;
            } else {
                break;
            }
        }
        const std::vector<PlacedLine> lines = read.Lines(lo, hi);
        const std::vector<TxParagraphSpan>& paragraphs = read.Paragraphs(lo, hi);
        TxLineRange run;
        if (!TxFindKeepTogetherRun(paragraphs, from, &run) || run.start >= block.end) return;
        const int32_t split = TxFindSplitInRange(document, run.start, run.end);
        if (split >= 0) {
            const auto first = std::find_if(lines.begin(), lines.end(),
                                            [&](const PlacedLine& l) { return l.offset >= run.start; });
            if (first != lines.end() && !StartsContainer(document, first->offset, first->container)) {
                Widen(document, report, SendOn(document, blockIndex, first->offset));
                read.Forget();
            }
        }
        from = std::max(run.end, from + 1);
    }
}

// Keeps one paragraph limit (widows with TxCountLinesAfterBreak, orphans
// with TxCountLinesBeforeBreak) over the block's lines.
void KeepLimit(TxDocRef document, int32_t blockIndex, TxLayoutChange* report, int16_t limit,
               int32_t (*countLines)(const TxLineRecord*, TxLineRange*)) {
    if (limit <= 0) return;
    const int32_t length = TxGetTextBlock(document, blockIndex).end - TxGetTextBlock(document, blockIndex).start;
    TxLineRange range{0, length};
    while (range.start < length) {
        const TxTextBlock block = TxGetTextBlock(document, blockIndex);
        const std::vector<TxLineRecord> records = TxReadBlockLines(block.lines);
        if (records.empty()) return;
        const int32_t before = range.start;
        const int32_t lines = countLines(records.data(), &range);
        if (lines == 0) return;
        // A paragraph at the block's start moves like any other; only the
        // text's first paragraph has nowhere to come from.
        const int32_t at = block.start + range.start;
        if (lines < limit && at != 0) {
            int32_t container = 0;
            for (const TxLineRecord& r : records)
                if (r.flags != kTxPieceTerminator && r.offset <= range.start) container = r.container;
            if (!StartsContainer(document, at, container)) Widen(document, report, SendOn(document, blockIndex, at));
        }
        // Always move on, so a range that did not advance cannot loop.
        range.start = range.end > before ? range.end : before + 1;
        range.end = length;
    }
}

// Counts the characters below the bottom of a fixed page area.
void CountOverflow(TxDocRef document) {
    const int32_t count = TxGetTextBlockCount(document);
    const TxTextBlock last = TxGetTextBlock(document, count - 1);
    if (last.flags & (kTxBlockTextChanged | kTxBlockReplace)) return;
    const int32_t bottom = TxGetShapeBounds(TxGetPageArea(document)).bottom;
    int32_t overflow = 0;
    if (last.bounds.bottom > bottom) {
        int32_t b = count - 1;
        while (b > 0 && TxGetTextBlock(document, b).bounds.top >= bottom) --b;
        const int32_t length = TxGetTextLength(document);
        for (; b < count && overflow == 0; ++b) {
            const TxTextBlock block = TxGetTextBlock(document, b);
            for (const TxLineRecord& r : TxReadBlockLines(block.lines)) {
                if (r.flags == kTxPieceTerminator || (r.flags & kTxPieceHidden) || r.rect.bottom <= bottom) continue;
                overflow = length - (block.start + r.offset);
                if (overflow == 0) overflow = -1;
                break;
            }
        }
    }
    TxDocLock(document)->overflowCount = overflow;
}

}  // namespace

int32_t TxGetOverflowCount(TxDocRef document) { return TxDocLock(document)->overflowCount; }

void TxCallPageHook(TxDocRef document, int32_t blockIndex, TxLayoutChange* report, int32_t start, int32_t end,
                    int32_t mode) {
    if (gPageHookDepth >= kTxMaxPageHookNesting)
        TxRaiseFailure(TxGetGlobals(document)->memory, kTxErrLayoutStuck, blockIndex);
    PageHookNesting nesting(document);
    TxCallHook<kTxHookPageBreak>(document, blockIndex, report, start, end, mode);
}

int32_t TxFindSplitInRange(TxDocRef document, int32_t start, int32_t end) {
    const int32_t count = TxGetTextBlockCount(document);
    int32_t firstOffset = -1, container = 0;
    for (int32_t b = TxFindTextBlock(document, start, false); b < count; ++b) {
        const TxTextBlock block = TxGetTextBlock(document, b);
        if (block.start >= end || !IsLaidOut(block)) break;
        for (const PlacedLine& line : LinesOf(document, b, b)) {
            if (line.offset >= end) return -1;
            // The first line is the one that holds the range's start.
            if (line.offset <= start || firstOffset < 0) {
                firstOffset = line.offset;
                container = line.container;
            } else if (line.container != container) {
                return firstOffset;
            }
        }
    }
    return -1;
}

int32_t TxDefaultPageHook(TxDocRef document, int32_t blockIndex, TxLayoutChange* report, int32_t start, int32_t end,
                          int32_t) {
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    if (!(info.flags & kTxInfoRepeatDown)) {
        uint32_t attributes2 = TxDocLock(document)->attributes2;
        if (TxGetTextLength(document) > 0 && (attributes2 & kTxAttr2CountOverflow) &&
            (info.flags & kTxInfoFixedPageArea))
            CountOverflow(document);
        return 0;
    }
    if (TxGetForcedBreak(document) != 0 || start == end) return 0;
    if (blockIndex < 0 || blockIndex >= TxGetTextBlockCount(document)) return 0;
    if (TxGetTextBlock(document, blockIndex).flags & kTxBlockNoVisibleLine) return 0;
    KeepRunsTogether(document, blockIndex, report);
    KeepLimit(document, blockIndex, report, info.widowLimit, &TxCountLinesAfterBreak);
    KeepLimit(document, blockIndex, report, info.orphanLimit, &TxCountLinesBeforeBreak);
    return 0;
}
