#include "TxPageHook.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "TxBlockLayout.h"
#include "TxBlockPass_p.h"
#include "TxBlockReposition.h"
#include "TxCharClassAt.h"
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

using PlacedLine = TxPlacedLine;

bool IsLaidOut(const TxTextBlock& block) {
    return (block.flags & kTxBlockValid) && !(block.flags & (kTxBlockTextChanged | kTxBlockRemeasure));
}

// The lines of blocks [first, last], in text order.
std::vector<PlacedLine> LinesOf(TxDocRef document, int32_t first, int32_t last) {
    std::vector<PlacedLine> out;
    for (int32_t b = first; b <= last; ++b) {
        const std::vector<PlacedLine> lines = TxBlockLineStarts(document, b);
        out.insert(out.end(), lines.begin(), lines.end());
    }
    return out;
}

// The container of the line before the one at `offset`, or -1 when that is
// the first line of the text.
int32_t ContainerBefore(TxDocRef document, int32_t offset) {
    const int32_t index = TxFindTextBlock(document, offset, TxBlockFetch::Find);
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

// Sends the paragraph (or run) whose first line starts at `offset` to the
// next container: the blocks from the one holding it up to `blockIndex`
// are laid out again with the forced-break offset set. In the block holding
// it only the lines from that line on are built again: the lines before
// stay where they are, and with them every paragraph or run that an
// earlier call sent on. Answers the start of the earliest block laid out
// again.
int32_t SendOn(TxDocRef document, int32_t blockIndex, int32_t offset) {
    // Inside the hook a line of the block itself is moved on with the lines
    // after it where that gives what the layout gives.
    if (TxInPageHook() && TxSendLineOnByMoving(document, blockIndex, offset))
        return TxGetTextBlock(document, blockIndex).start;
    const int32_t earliest = TxMarkLinesFrom(document, offset, blockIndex);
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

// A paragraph as the page rules see it: its text range, its paragraph
// flags and its visible lines [firstLine, endLine) among the lines read.
struct Paragraph {
    int32_t start = 0;
    int32_t end = 0;
    uint16_t parFlags = 0;
    size_t firstLine = 0;
    size_t endLine = 0;
    bool Keeps() const { return (parFlags & kTxParKeepWithNext) != 0; }
};

// The lines of blocks [lo, hi] and the paragraphs they start. The first
// lines may continue a paragraph that began before lo: that one is left out.
// A last paragraph that goes on past hi has no end yet.
struct Stretch {
    std::vector<PlacedLine> lines;
    std::vector<Paragraph> paragraphs;
    std::vector<TxParagraphSpan> spans;  // the paragraphs as the keep-with-next rule reads them
};

Stretch ReadStretch(TxDocRef document, int32_t lo, int32_t hi) {
    Stretch s;
    s.lines = LinesOf(document, lo, hi);
    // The last paragraph goes on into the next block unless block hi ends it
    // (or the text).
    const TxTextBlock last = TxGetTextBlock(document, hi);
    const bool ends = (last.endState.flags & kTxPieceParagraphEnd) || hi + 1 == TxGetTextBlockCount(document);
    const int32_t end = ends ? last.end : std::numeric_limits<int32_t>::max();
    TxStyleWalker walker;
    TxInitStyleWalker(document, s.lines.empty() ? 0 : s.lines.front().offset, &walker, true);
    for (size_t i = 0; i < s.lines.size(); ++i) {
        if (!(s.lines[i].flags & kTxPieceParagraphStart)) continue;
        if (!s.paragraphs.empty()) {
            s.paragraphs.back().end = s.lines[i].offset;
            s.paragraphs.back().endLine = i;
        }
        TxWalkerSetOffset(&walker, s.lines[i].offset);
        s.paragraphs.push_back({s.lines[i].offset, end, walker.paragraph.parFlags, i, s.lines.size()});
    }
    for (const Paragraph& p : s.paragraphs) s.spans.push_back({p.start, p.end, p.parFlags});
    return s;
}

// Whether a paragraph starts at `offset` that the paragraph before it does
// not keep with: a run of kept paragraphs never reaches back past it.
bool StartsChain(TxDocRef document, const PlacedLine& line) {
    return (line.flags & kTxPieceParagraphStart) && !TxKeepsWithNextBefore(document, line.offset);
}

// The stretch from the block holding `from` (or an earlier one, so that the
// run of kept paragraphs holding `from` is read whole) up to block `hi`.
Stretch ReadStretchFrom(TxDocRef document, int32_t from, int32_t hi) {
    int32_t lo = std::min(hi, TxFindTextBlock(document, std::max(from, 0), TxBlockFetch::Find));
    for (;;) {
        const std::vector<PlacedLine> first = LinesOf(document, lo, lo);
        const bool whole = !first.empty() && first.front().offset <= from && StartsChain(document, first.front());
        if (whole || lo == 0 || !IsLaidOut(TxGetTextBlock(document, lo - 1))) break;
        --lo;
    }
    return ReadStretch(document, lo, hi);
}

// Whether lines[at] is the first line of its container.
bool StartsContainerAt(TxDocRef document, const std::vector<PlacedLine>& lines, size_t at) {
    const int32_t before = at > 0 ? lines[at - 1].container : ContainerBefore(document, lines[at].offset);
    return before != lines[at].container;
}

// Whether the widow or orphan limit parts the paragraph: fewer lines than
// the widow limit after its first container break, or fewer than the
// orphan limit before it. The lines are counted over records of the
// paragraph's lines alone, wherever its blocks begin and end; their offsets
// are the lines' indexes.
bool BreaksLimits(const TxDocInfo& info, const std::vector<PlacedLine>& lines, const Paragraph& p) {
    if ((info.widowLimit <= 0 && info.orphanLimit <= 0) || p.endLine - p.firstLine >= kTxMaxTextBlockLength)
        return false;
    std::vector<TxLineRecord> records;
    for (size_t i = p.firstLine; i < p.endLine; ++i) {
        TxLineRecord r;
        r.offset = uint16_t(i - p.firstLine);
        r.container = lines[i].container;
        r.flags = uint16_t(kTxPieceLineStart | (i == p.firstLine ? kTxPieceParagraphStart : 0));
        records.push_back(r);
    }
    TxLineRecord terminator;
    terminator.flags = kTxPieceTerminator;
    terminator.offset = uint16_t(records.size());
    records.push_back(terminator);
    const TxLineRange whole{0, int32_t(records.size()) - 1};
    TxLineRange range = whole;
    const int32_t after = TxCountLinesAfterBreak(records.data(), &range);
    range = whole;
    const int32_t before = TxCountLinesBeforeBreak(records.data(), &range);
    return (after > 0 && after < info.widowLimit) || (before > 0 && before < info.orphanLimit);
}

// Judges the paragraphs that end in (from, to], in text order, by the page
// rules, and sends a paragraph or run on where one parts it. The paragraph
// is judged in the block where it ends, once every line of it and of the
// kept paragraphs before it is laid out, so a block boundary through it
// makes no difference. After a paragraph or run was sent on, the lines from
// its start to this block's end stand elsewhere and every paragraph ending
// there is judged again. A paragraph that starts a container is never sent
// on (it would go down the pages for ever); so judging lines that are all
// placed already sends nothing on. Answers whether it sent any on.
bool JudgeParagraphs(TxDocRef document, int32_t blockIndex, const TxDocInfo& info, int32_t from, int32_t to,
                     TxLayoutChange* report) {
    const int32_t textLength = TxGetTextLength(document);
    const int32_t blockEnd = TxGetTextBlock(document, blockIndex).end;
    Stretch s = ReadStretchFrom(document, from, blockIndex);
    size_t i = 0;
    // Every send-on puts a paragraph or run at a container top, where it
    // stays; more than that many means the rules do not settle.
    int32_t sends = 0;
    const int32_t mostSends = 2 * int32_t(s.paragraphs.size()) + 16;
    while (i < s.paragraphs.size()) {
        const Paragraph& p = s.paragraphs[i];
        if (p.end <= from) {
            ++i;
            continue;
        }
        if (p.end > to) break;
        int32_t sendFrom = -1;
        // The run of kept paragraphs that this one ends, if any.
        size_t first = i;
        while (first > 0 && s.paragraphs[first - 1].Keeps()) --first;
        TxLineRange run;
        const bool endsRun = !p.Keeps() || p.end >= textLength;
        if (endsRun && TxFindKeepTogetherRun(s.spans, s.paragraphs[first].start, &run) && run.end == p.end &&
            TxFindSplitInRange(document, run.start, run.end) >= 0 &&
            !StartsContainerAt(document, s.lines, s.paragraphs[first].firstLine))
            sendFrom = run.start;
        // Only the text's first paragraph has nowhere to come from.
        if (sendFrom < 0 && p.start != 0 && BreaksLimits(info, s.lines, p) &&
            !StartsContainerAt(document, s.lines, p.firstLine))
            sendFrom = p.start;
        if (sendFrom < 0) {
            ++i;
            continue;
        }
        if (++sends > mostSends) TxRaiseFailure(TxGetGlobals(document)->memory, kTxErrLayoutStuck, sendFrom);
        Widen(document, report, SendOn(document, blockIndex, sendFrom));
        // Judge again from the paragraph or run sent on.
        from = sendFrom;
        to = std::max(to, blockEnd);
        s = ReadStretchFrom(document, sendFrom, blockIndex);
        i = 0;
        while (i < s.paragraphs.size() && s.paragraphs[i].start < sendFrom) ++i;
    }
    return sends > 0;
}

// Whether the block ends where a run of kept paragraphs cannot go on: at
// the end of a paragraph that does not keep with the next one.
bool EndsRun(TxDocRef document, const TxTextBlock& block) {
    return (block.endState.flags & kTxPieceParagraphEnd) && !TxKeepsWithNextBefore(document, block.end);
}

// A paragraph, or a run of kept paragraphs, that the block's end cuts is
// judged in the block where it ends. When this block's lines were built
// again up to its end, the next block's lines of that run are built again
// too (from its first line, until a paragraph that no run goes on into) and
// the next block is judged from its start: what the page rules did there
// before may no longer hold.
void JudgeNextFromStart(TxDocRef document, int32_t blockIndex, TxLayoutChange* report) {
    if (blockIndex + 1 >= TxGetTextBlockCount(document)) return;
    TxTextBlock next = TxGetTextBlock(document, blockIndex + 1);
    next.stateFlags |= kTxBlockJudgeFromStart;
    if (next.flags & kTxBlockValid) {
        if (!(next.flags & (kTxBlockReplace | kTxBlockRemeasure))) {
            std::vector<TxLineRecord> records = TxReadBlockLines(next.lines);
            if (!records.empty() && records[0].flags != kTxPieceTerminator) {
                records[0].flags &= uint16_t(~kTxPieceValid);
                TxWriteBlockLines(next.lines, records);
            }
        }
        // Built, not only moved: moving keeps lines where the rules sent them.
        next.flags |= kTxBlockTextChanged;
        // Judging it may send on the run that the boundary cuts, from its
        // first paragraph.
        const Stretch s = ReadStretchFrom(document, next.start, blockIndex);
        size_t first = s.paragraphs.size();
        while (first > 0 && (first == s.paragraphs.size() || s.paragraphs[first - 1].Keeps())) --first;
        Widen(document, report, first < s.paragraphs.size() ? s.paragraphs[first].start : next.start);
    }
    TxSetTextBlock(document, blockIndex + 1, next);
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

std::vector<TxPlacedLine> TxBlockLineStarts(TxDocRef document, int32_t index, size_t stop) {
    std::vector<TxPlacedLine> out;
    const TxTextBlock block = TxGetTextBlock(document, index);
    const std::vector<TxLineRecord> records = TxReadBlockLines(block.lines);
    // The first record goes on with a line of the closest block before that
    // shows one; blocks of collapsed hidden text pass it on.
    int32_t shown = index - 1;
    while (shown >= 0 && (TxGetTextBlock(document, shown).flags & kTxBlockNoVisibleLine)) --shown;
    const bool continues = shown >= 0 && (TxGetTextBlock(document, shown).endState.flags & kTxPieceContinues);
    for (size_t i = 0; i < stop && i < records.size() && records[i].flags != kTxPieceTerminator; ++i) {
        const TxLineRecord& r = records[i];
        if (i == 0 ? continues : !(r.flags & kTxPieceLineStart)) continue;
        if (r.flags & kTxPieceHidden) {
            // A line that starts with collapsed hidden text counts when a
            // piece of it shows.
            size_t k = i + 1;
            while (k < records.size() && records[k].flags != kTxPieceTerminator &&
                   !(records[k].flags & kTxPieceLineStart) && (records[k].flags & kTxPieceHidden))
                ++k;
            if (k == records.size() || records[k].flags == kTxPieceTerminator ||
                (records[k].flags & kTxPieceLineStart))
                continue;
        }
        uint16_t flags = uint16_t(r.flags & ~kTxPieceHidden);
        if (block.start + r.offset == 0) flags |= kTxPieceParagraphStart;
        out.push_back({block.start + r.offset, r.container, flags});
    }
    return out;
}

bool TxKeepsWithNextBefore(TxDocRef document, int32_t offset) {
    // Collapsed hidden text does not show: the paragraph before is the
    // one that holds the last character that shows.
    offset = std::min(offset, TxGetTextLength(document)) - 1;
    while (offset >= 0 && TxIsCollapsedHiddenAt(document, offset)) --offset;
    if (offset < 0) return false;
    TxStyleWalker walker;
    TxInitStyleWalker(document, offset, &walker, true);
    return (walker.paragraph.parFlags & kTxParKeepWithNext) != 0;
}

namespace {

// Layout runs on one thread at a time: what the next partial layout is to
// build is handed to it here.
struct StretchState {
    std::vector<std::pair<TxDocRef, TxStretch>> documents;  // the first stretch of each
    TxStretch requested;
    bool pending = false;
    bool buildingOn = false;
    int32_t hooksHeld = 0;  // page hooks not called while lines are built on
};

StretchState& Stretches() {
    static StretchState state;
    return state;
}

// Hands a stretch to the one layout done in its lifetime; whatever that
// layout did not take is dropped.
class StretchRequest {
public:
    StretchRequest(TxStretch stretch, bool buildingOn) {
        Stretches().requested = stretch;
        Stretches().pending = true;
        Stretches().buildingOn = buildingOn;
    }
    ~StretchRequest() {
        Stretches().pending = false;
        Stretches().buildingOn = false;
    }
    StretchRequest(const StretchRequest&) = delete;
    StretchRequest& operator=(const StretchRequest&) = delete;
};

TxStretch FirstStretch(TxDocRef document) {
    for (const auto& [d, first] : Stretches().documents)
        if (d == document) return first;
    return kTxWholeBlock;
}

// Page hooks are not called while it lives.
class HooksHeld {
public:
    HooksHeld() { ++Stretches().hooksHeld; }
    ~HooksHeld() { --Stretches().hooksHeld; }
    HooksHeld(const HooksHeld&) = delete;
    HooksHeld& operator=(const HooksHeld&) = delete;
};

// Whether the offset lies in block `blockIndex`: a page hook moving lines
// of its own block lays that block out alone.
bool InBlock(TxDocRef document, int32_t blockIndex, int32_t offset) {
    const TxTextBlock block = TxGetTextBlock(document, blockIndex);
    return offset >= block.start && offset < block.end;
}

// Lays block `blockIndex` out again from text offset `offset` with the
// forced-break offset `forced`. The blocks after it are left as they are:
// the layout pass that called the page hook places them once the hook is
// done, by how far the block's end moved in all (a move and its move back
// inside the hook cancel instead of marking every later block).
void RelayOutOwnBlock(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t forced, TxStretch stretch) {
    TxMarkLinesFrom(document, offset, blockIndex);
    TxSetForcedBreak(document, forced);
    {
        const StretchRequest request(stretch, false);
        TxLayoutTextBlock(document, blockIndex, nullptr);
    }
    TxSetForcedBreak(document, 0);
}

}  // namespace

void TxLayOutInStretches(TxDocRef document, TxStretch first) {
    auto& documents = Stretches().documents;
    std::erase_if(documents, [document](const auto& entry) { return entry.first == document; });
    if (first.containersPast > 0) documents.emplace_back(document, first);
}

namespace {

TxStretch TakeStretch(TxDocRef document, bool pagesRepeatDown, int32_t forcedBreak) {
    StretchState& state = Stretches();
    if (state.pending) {
        state.pending = false;
        return state.requested;
    }
    if (!pagesRepeatDown || forcedBreak != 0 || TxInPageHook()) return kTxWholeBlock;
    return FirstStretch(document);
}

// A failure out of the outermost page hook leaves no block with lines a
// stretch left unbuilt, which drawing, hit testing and saving would read as
// the block's end: they are built without the hook, and a block where that
// fails too is laid out again by the next update. The failure first raised
// stays the one reported.
void BuildLeftLinesAfterFailure(TxDocRef document) noexcept {
    TxMemoryGlobals* memory = TxGetGlobals(document)->memory;
    const int32_t lastError = memory->lastError, value = memory->failureValue;
    try {
        TxCatchFailure(memory, [&] {
            for (int32_t b = 0; b < TxGetTextBlockCount(document); ++b) {
                if (TxUnbuiltFrom(document, b) < 0) continue;
                TxCatchFailure(memory, [&] { TxBuildLinesOn(document, b, kTxWholeBlock); });
                if (TxUnbuiltFrom(document, b) < 0) continue;
                TxTextBlock block = TxGetTextBlock(document, b);
                block.flags |= kTxBlockReplace;
                TxSetTextBlock(document, b, block);
            }
        });
    } catch (...) {
        // Already failing: the first failure is the one reported.
    }
    memory->lastError = lastError;
    memory->failureValue = value;
}

}  // namespace

TxStretchAsked::TxStretchAsked(TxStretch stretch) {
    Stretches().requested = stretch;
    Stretches().pending = true;
}

TxStretchAsked::~TxStretchAsked() { Stretches().pending = false; }

TxStretchEnd::TxStretchEnd(TxBlockPass* pass)
    : fPass(pass),
      fStretch(TakeStretch(pass->document, (pass->cursor.infoFlags & kTxInfoRepeatDown) != 0,
                           pass->cursor.forcedBreak)) {}

bool TxStretchEnd::EndsAfter(int32_t first) {
    if (fStretch.containersPast <= 0) return false;
    TxLineBuilderState& s = fPass->state;
    if (fTarget < 0) {
        // Counted from the container of the line before the first one built.
        const int32_t start = fPass->atDocumentStart ? 0 : std::max(fPass->startLine.container, 0);
        fTarget = start + fStretch.containersPast;
    }
    if (s.pieces[size_t(first)].container < fTarget || ++fLines < fStretch.lines) return false;
    const int32_t rest = s.pieces[size_t(s.current)].offset;
    if (rest >= s.blockLength) return false;
    TxLineRecord unbuilt;
    unbuilt.flags = kTxPieceLineStart;
    unbuilt.offset = uint16_t(rest);
    unbuilt.container = s.pieces[size_t(s.current) - 1].container;
    unbuilt.rect = TxRect{s.lineBounds.bottom, s.lineBounds.left, s.lineBounds.bottom, s.lineBounds.left};
    TxLineRecord terminator = unbuilt;
    terminator.flags = kTxPieceTerminator;
    terminator.offset = uint16_t(s.blockLength);
    s.pieces.resize(size_t(s.current));
    s.pieces.push_back(unbuilt);
    s.pieces.push_back(terminator);
    s.current = int32_t(s.pieces.size()) - 1;
    fEnded = true;
    return true;
}

bool TxTakeBuildingOn() {
    const bool on = Stretches().buildingOn;
    Stretches().buildingOn = false;
    return on;
}

int32_t TxUnbuiltFrom(TxDocRef document, int32_t blockIndex) {
    const TxTextBlock block = TxGetTextBlock(document, blockIndex);
    if (!(block.flags & kTxBlockValid) || block.lines == 0) return -1;
    for (const TxLineRecord& r : TxReadBlockLines(block.lines)) {
        if (TxIsTerminator(r)) break;
        if (!(r.flags & kTxPieceValid)) return block.start + r.offset;
    }
    return -1;
}

void TxBuildLinesOn(TxDocRef document, int32_t blockIndex, TxStretch stretch) {
    if (TxUnbuiltFrom(document, blockIndex) < 0) return;
    const HooksHeld held;
    const StretchRequest request(stretch, true);
    TxLayoutTextBlock(document, blockIndex, nullptr);
}

int32_t TxSendLineOn(TxDocRef document, int32_t blockIndex, int32_t offset, TxStretch stretch) {
    if (!TxInPageHook() || !InBlock(document, blockIndex, offset)) return SendOn(document, blockIndex, offset);
    // The lines from the one sent on keep their widths: they are moved
    // where that gives what the layout gives.
    if (!TxSendLineOnByMoving(document, blockIndex, offset))
        RelayOutOwnBlock(document, blockIndex, offset, offset, stretch);
    return TxGetTextBlock(document, blockIndex).start;
}

void TxRebuildLinesFrom(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t sendOn, TxStretch stretch) {
    if (TxInPageHook() && InBlock(document, blockIndex, offset)) {
        RelayOutOwnBlock(document, blockIndex, offset, sendOn, stretch);
        return;
    }
    TxMarkLinesFrom(document, offset, blockIndex);
    TxSetForcedBreak(document, sendOn);
    TxUpdateTextBlock(document, blockIndex, nullptr, true);
    TxSetForcedBreak(document, 0);
}

int32_t TxGetOverflowCount(TxDocRef document) { return TxDocLock(document)->overflowCount; }

bool TxInPageHook() { return gPageHookDepth > 0; }

void TxCallPageHook(TxDocRef document, int32_t blockIndex, TxLayoutChange* report, int32_t start, int32_t end,
                    int32_t mode) {
    if (gPageHookDepth >= kTxMaxPageHookNesting)
        TxRaiseFailure(TxGetGlobals(document)->memory, kTxErrLayoutStuck, blockIndex);
    StretchState& stretches = Stretches();
    if (stretches.hooksHeld > 0) return;
    // What the layout before was asked to build it has taken.
    stretches.pending = stretches.buildingOn = false;
    const bool outermost = !TxInPageHook();
    try {
        PageHookNesting nesting(document);
        TxCallHook<kTxHookPageBreak>(document, blockIndex, report, start, end, mode);
    } catch (...) {
        if (outermost) BuildLeftLinesAfterFailure(document);
        throw;
    }
    // Lines a stretch left unbuilt that the hook did not build are built
    // now; a nested hook leaves them to the hook it runs in.
    if (outermost && FirstStretch(document).containersPast > 0 && blockIndex < TxGetTextBlockCount(document))
        TxBuildLinesOn(document, blockIndex, kTxWholeBlock);
}

int32_t TxFindSplitInRange(TxDocRef document, int32_t start, int32_t end) {
    const int32_t count = TxGetTextBlockCount(document);
    int32_t firstOffset = -1, container = 0;
    for (int32_t b = TxFindTextBlock(document, start, TxBlockFetch::Find); b < count; ++b) {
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
    if (TxGetForcedBreak(document) != 0) return 0;
    if (blockIndex < 0 || blockIndex >= TxGetTextBlockCount(document)) return 0;
    TxTextBlock block = TxGetTextBlock(document, blockIndex);
    const bool fromStart = (block.stateFlags & kTxBlockJudgeFromStart) != 0;
    if (fromStart) {
        block.stateFlags &= uint16_t(~kTxBlockJudgeFromStart);
        TxSetTextBlock(document, blockIndex, block);
        start = block.start;
        end = block.end;
    }
    if ((block.flags & kTxBlockNoVisibleLine) && blockIndex + 1 < TxGetTextBlockCount(document)) {
        // Nothing of it shows: the block after it takes over judging.
        if (fromStart) JudgeNextFromStart(document, blockIndex, report);
        return 0;
    }
    // What ends in blocks of collapsed hidden text right before this one
    // (or in this one, when it ends the text and shows nothing) is judged
    // here: no other block judges it.
    if (start <= block.start) {
        int32_t shown = blockIndex - 1;
        while (shown >= 0 && (TxGetTextBlock(document, shown).flags & kTxBlockNoVisibleLine)) --shown;
        if (shown < blockIndex - 1) start = shown >= 0 ? TxGetTextBlock(document, shown).end : 0;
    }
    // Every paragraph that ends after the first changed line is judged:
    // one whose lines stayed may still have lost lines at its end.
    // Lines sent on were built again up to the block's end.
    const bool sent = start < block.end && JudgeParagraphs(document, blockIndex, info, start, block.end, report);
    block = TxGetTextBlock(document, blockIndex);
    if ((end >= block.end || sent) && !EndsRun(document, block)) JudgeNextFromStart(document, blockIndex, report);
    return 0;
}
