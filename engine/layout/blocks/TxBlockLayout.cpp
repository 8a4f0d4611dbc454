#include "TxBlockLayout.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "TxBlockPass_p.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentRecord_p.h"
#include "TxFailure.h"
#include "TxFailureCodes.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxHooks.h"
#include "TxPageHook.h"
#include "TxMeasureCache.h"
#include "TxMemory.h"
#include "TxShape.h"
#include "TxStyleInfo.h"
#include "TxStyleWalker.h"

namespace {

// Flags of the one line of an empty block, and of a block whose text is
// all hidden (that line is hidden and ends nothing).
constexpr uint16_t kEmptyLineFlags =
    kTxPieceLineEnd | kTxPieceValid | kTxPieceLineStart | kTxPieceParagraphStart;
constexpr uint16_t kHiddenLineFlags = kTxPieceValid | kTxPieceLineStart | kTxPieceParagraphStart | kTxPieceHidden;
constexpr uint16_t kOverflowLineFlags = kTxPieceLineEnd | kTxPieceValid | kTxPieceLineStart;

// The block flags a layout keeps; the rest are cleared and the lines marked
// valid.
constexpr uint16_t kKeptAfterLayout = 0xF730;

// Clears the block's layout-running state flag however the layout ends.
class RunningFlag {
public:
    RunningFlag(TxDocRef document, int32_t index) : fDocument(document), fIndex(index) { Set(true); }
    ~RunningFlag() { Set(false); }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    void Set(bool on) {
        if (fIndex >= TxGetTextBlockCount(fDocument)) return;
        TxTextBlock block = TxGetTextBlock(fDocument, fIndex);
        if (on) block.stateFlags |= kTxBlockLayoutRunning;
        else block.stateFlags &= uint16_t(~kTxBlockLayoutRunning);
        TxSetTextBlock(fDocument, fIndex, block);
    }
    TxDocRef fDocument;
    int32_t fIndex;
};

// A block's cached measures, given back when the layout ends: whole, or
// read from character `from` on only.
class BlockMeasures {
public:
    BlockMeasures(TxDocRef document, int32_t index, int32_t from) : fDocument(document) {
        fPositions = from > 0 ? TxGetBlockMeasuresFrom(document, index, from, &fPositionsRef, &fClassesRef)
                              : TxGetBlockMeasures(document, index, &fPositionsRef, &fClassesRef);
        fClasses = static_cast<const uint16_t*>(TxLockBlock(fClassesRef));
    }
    ~BlockMeasures() {
        TxUnlockBlock(fClassesRef);
        TxUnuseMeasures(fDocument, fPositionsRef);
    }
    BlockMeasures(const BlockMeasures&) = delete;
    BlockMeasures& operator=(const BlockMeasures&) = delete;
    const int32_t* positions() const { return fPositions; }
    const uint16_t* classes() const { return fClasses; }

private:
    TxDocRef fDocument;
    TxBlockRef fPositionsRef = 0, fClassesRef = 0;
    const int32_t* fPositions = nullptr;
    const uint16_t* fClasses = nullptr;
};

// Whether the document collapses hidden text and every style run of the
// block is hidden.
bool AllHidden(TxDocRef document, const TxTextBlock& block) {
    if (!(TxGetAttributes(document) & kTxAttrHiddenCollapsed) || block.end <= block.start) return false;
    TxStyleWalker walker;
    TxInitStyleWalker(document, block.start, &walker, false);
    for (int32_t at = block.start; at < block.end;) {
        TxWalkerSetOffset(&walker, at);
        if (walker.style.attributes[kTxAttrHidden] == 0) return false;
        at = std::max(walker.StyleRunEnd(), at + 1);
    }
    return true;
}

// The single line of an empty or wholly hidden block, built by kTxHookLineBuilder with
// nothing to take and placed like any empty line.
void BuildEmptyBlockLine(TxBlockPass* p, bool hidden) {
    TxLineBuilderState& s = p->state;
    s.charsToDo = 0;
    TxCallHook<kTxHookLineBracket>(p->document, &s, int32_t(kTxLineBegins));
    TxWalkerSetOffset(&s.walker, p->block.start);
    TxCallHook<kTxHookLineBuilder>(p->document, &s);
    s.pieces.resize(size_t(s.current) + 1);
    s.pieces[0].flags = hidden ? kHiddenLineFlags : kEmptyLineFlags;
    s.pieces[0].offset = 0;
    TxPlaceEmptyLine(p, 0);
    TxAddBlockBounds(p, s.lineBounds);
    TxCloseBlockLines(p);
    // A hidden line ends nothing that shows.
    if (hidden) s.pieces[0].flags = kHiddenLineFlags;
}

bool BlockIsOverflow(const TxBlockPass& p) {
    const TxPageCursor& c = p.cursor;
    return !c.repeating && TxIsLastContainer(c, c.container) && c.rects.back().bottom < p.state.lineBox.top &&
           !(c.infoFlags & kTxInfoNoPastLastContainer);
}

// A block wholly past the end of an area that does not repeat: one line
// just below the page area, which is also its bounds and end state.
void PlaceOverflowBlock(TxBlockPass* p) {
    const TxRect area = TxGetShapeBounds(TxGetPageArea(p->document));
    TxLineRecord line;
    line.flags = kOverflowLineFlags;
    line.container = p->cursor.container;
    line.rect = TxRect{area.bottom + 1, area.left, area.bottom + 2, area.right};
    p->state.pieces.assign(1, line);
    p->state.pieces.push_back(TxLineRecord{});
    p->state.current = 1;
    TxAddBlockBounds(p, line.rect);
    // The overflow line ends the block: no line runs on from it.
    p->block.flags &= uint16_t(~kTxBlockEndsInLine);
    TxCloseBlockLines(p);
    p->block.flags |= kTxBlockOverflow;
}

// How a full layout began: whether its first line went to a new container,
// and the stretch it built.
struct FullStart {
    bool advanced = false;
    TxStretch stretch;
};

// The full layout: every line of the block built from its text.
FullStart LayOutFull(TxBlockPass* p, TxLayoutChange* report) {
    FullStart begun;
    TxBeginBlockLayout(p, 0);
    if (BlockIsOverflow(*p)) {
        PlaceOverflowBlock(p);
        return begun;
    }
    begun.advanced = TxAdvanceFromStart(p, 0);
    if (begun.advanced && report != nullptr && p->index > 0)
        report->first = TxGetTextBlock(p->document, p->index - 1).start;
    // A page hook may take the lines in stretches (TxPageHook.h).
    TxStretchEnd stretch(p);
    begun.stretch = stretch.Stretch();
    if (!TxLayOutBlockLines(p, [&stretch](int32_t first) { return stretch.EndsAfter(first); }))
        TxFinishBlockLines(p);
    return begun;
}

// Lines laid out ahead (TxLayingAhead): what one full layout of a block
// started from and what it gave.
struct LaidAheadNote {
    TxDocRef document = 0;
    int32_t index = 0;
    int32_t textLength = 0;
    uint16_t beforeFlags = 0;     // the block's flags it started from
    TxTextBlock after{};          // the record it wrote
    TxLineRecord previousEnd{};   // the end of the block before, where its first line began
    std::vector<TxLineRecord> lines;
    FullStart begun;
};

struct LaidAheadState {
    std::vector<LaidAheadNote> notes;
    int32_t ahead = 0;    // TxLayingAhead scopes alive
    int32_t updates = 0;  // TxUpdateTextBlock calls running
    bool take = true;
    int64_t taken = 0;
};

LaidAheadState& LaidAhead() {
    static LaidAheadState state;
    return state;
}

// A block record without what a full layout writes into it (its bounds,
// end state and flags) and the running-state flags.
TxTextBlock LayoutInputs(TxTextBlock block) {
    block.bounds = TxRect{};
    block.endState = TxLineRecord{};
    block.flags = 0;
    block.stateFlags = 0;
    return block;
}

bool SameInputs(const TxTextBlock& a, const TxTextBlock& b) {
    const TxTextBlock x = LayoutInputs(a), y = LayoutInputs(b);
    return std::memcmp(&x, &y, sizeof x) == 0;
}

// The end of block `index` - 1 where a full layout of block `index` starts
// its first line, when that is all it reads of the blocks before: the block
// before shows a line, ends it and does not run on into this one (its end
// is then neither changed nor passed over by this block's layout).
bool PlainStart(TxDocRef document, int32_t index, TxLineRecord* end) {
    if (index <= 0) return false;
    const TxTextBlock before = TxGetTextBlock(document, index - 1);
    if (before.flags & (kTxBlockNoVisibleLine | kTxBlockEndsInLine)) return false;
    if (!(before.endState.flags & kTxPieceLineEnd) || (before.endState.flags & kTxPieceContinues)) return false;
    *end = before.endState;
    return true;
}

bool RepeatsDownward(TxDocRef document) {
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    return (info.flags & kTxInfoRepeatDown) != 0;
}

// Whether `block`, about to be laid out, takes the full layout.
bool TakesFullLayout(const TxTextBlock& block) {
    return !((block.flags & kTxBlockValid) && !(block.flags & (kTxBlockReplace | kTxBlockOverflow)));
}

// Notes the lines a full layout under TxLayingAhead built, when what it
// started from can be told again: `before` is the record it began with.
void NoteLaidAhead(const TxBlockPass& pass, const TxTextBlock& before, const TxTextBlock& after, FullStart begun,
                   int32_t forcedAtStart) {
    LaidAheadState& state = LaidAhead();
    if (state.ahead <= 0 || state.updates <= 0 || !state.take || forcedAtStart != 0 || pass.continuesLine) return;
    TxLineRecord previousEnd;
    if (!PlainStart(pass.document, pass.index, &previousEnd) || !SameInputs(before, after)) return;
    if (pass.startLine != previousEnd || pass.atDocumentStart) return;
    std::erase_if(state.notes, [&](const LaidAheadNote& n) { return n.document == pass.document && n.index == pass.index; });
    state.notes.push_back(
        {pass.document, pass.index, pass.textLength, before.flags, after, previousEnd, pass.state.pieces, begun});
}

// The note whose lines a full layout of `block` (block `index`) would build
// again as they are, or null.
const LaidAheadNote* ReusableNote(TxDocRef document, int32_t index, const TxTextBlock& block) {
    const LaidAheadState& state = LaidAhead();
    if (state.notes.empty() || state.updates <= 0 || !state.take) return nullptr;
    const LaidAheadNote* note = nullptr;
    for (const LaidAheadNote& n : state.notes)
        if (n.document == document && n.index == index) note = &n;
    if (note == nullptr || block.end <= block.start || !TakesFullLayout(block)) return nullptr;
    // The flags a full layout keeps are the ones it starts from.
    if ((block.flags & kKeptAfterLayout) != (note->beforeFlags & kKeptAfterLayout)) return nullptr;
    if (!SameInputs(block, note->after) || TxGetTextLength(document) != note->textLength) return nullptr;
    if (TxGetForcedBreak(document) != 0) return nullptr;
    TxLineRecord previousEnd;
    if (!PlainStart(document, index, &previousEnd) || previousEnd != note->previousEnd) return nullptr;
    const TxStretch stretch = TxLayoutStretch(document, RepeatsDownward(document), 0, false);
    if (stretch.containersPast != note->begun.stretch.containersPast || stretch.lines != note->begun.stretch.lines)
        return nullptr;
    if (TxReadBlockLines(block.lines) != note->lines) return nullptr;
    return note;
}

}  // namespace

TxLayingAhead::TxLayingAhead() { ++LaidAhead().ahead; }

TxLayingAhead::~TxLayingAhead() { --LaidAhead().ahead; }

TxBlockUpdateRunning::TxBlockUpdateRunning() { ++LaidAhead().updates; }

TxBlockUpdateRunning::~TxBlockUpdateRunning() {
    LaidAheadState& state = LaidAhead();
    if (--state.updates == 0) state.notes.clear();
}

int64_t TxLinesLaidAheadTaken() { return LaidAhead().taken; }

void TxTakeLinesLaidAhead(bool take) {
    LaidAhead().take = take;
    if (!take) LaidAhead().notes.clear();
}

void TxDefaultLayoutHook(TxDocRef, TxLineBuilderState*, int32_t) {}

int32_t TxGetForcedBreak(TxDocRef document) { return TxDocLock(document)->forcedBreak; }

void TxSetForcedBreak(TxDocRef document, int32_t offset) { TxDocLock(document)->forcedBreak = offset; }

int32_t TxLayoutTextBlock(TxDocRef document, int32_t index, TxLayoutChange* report) {
    if (index < 0 || index >= TxGetTextBlockCount(document))
        TxRaiseFailure(TxGetGlobals(document)->memory, kTxErrBadArgument, index);
    TxNoteBlockEndBeforeLayout(document, index);
    {
        TxTextBlock block = TxGetTextBlock(document, index);
        if (block.flags & kTxBlockRemeasure) {
            block.flags = kTxBlockTextChanged;
            TxSetTextBlock(document, index, block);
            TxForgetBlockMeasures(document, index);
        }
    }
    if (report != nullptr) *report = TxLayoutChange{};
    int32_t mode = kTxLayoutFull;
    int32_t changedStart = 0, changedEnd = 0;
    TxLayoutChange* const given = report;
    RunningFlag running(document, index);
    TxCallHook<kTxHookLoadBlock>(document, index);
    TxTextBlock block = TxGetTextBlock(document, index);
    const TxTextBlock before = block;
    const int32_t length = block.end - block.start;
    if (block.text == 0 || TxGetBlockCount(block.text) < length)
        TxRaiseFailure(TxGetGlobals(document)->memory, kTxErrBadArgument, block.start);
    if (const LaidAheadNote* note = ReusableNote(document, index, block)) {
        // Laid out ahead from what this layout starts from: those lines are
        // the ones it would build.
        TxLayoutStretch(document, RepeatsDownward(document), 0, true);
        if (report != nullptr) {
            *report = TxLayoutChange{block.start, TxGetTextLength(document), -1, 0, -1};
            if (note->begun.advanced) report->first = TxGetTextBlock(document, index - 1).start;
        }
        TxTextBlock laid = note->after;
        laid.stateFlags = block.stateFlags;
        ++LaidAhead().taken;
        TxSetTextBlock(document, index, laid);
        TxCallPageHook(document, index, given, block.start, block.end, kTxLayoutFull);
        if (TxGetAttributes(document) & (kTxAttrLineNumbers | kTxAttrLazyLayout)) TxCountBlockLines(document, index);
        return kTxLayoutFull;
    }
    TxBlockPass pass;
    FullStart begun;
    int32_t forcedAtStart = 0;
    {
        TxBlockLock text(block.text);
        static constexpr int32_t kNoWidth[1] = {0};
        // A partial layout reads the measures of the lines it builds again
        // only: from where it starts, once it knows (the characters before
        // that paragraph need not be measured again).
        std::optional<BlockMeasures> measures;
        const auto measureFrom = [&](int32_t from) {
            if (measures || length <= 0) return;
            measures.emplace(document, index, from);
            pass.state.positions = measures->positions();
            pass.state.classes = measures->classes();
        };
        const bool mayBePartial = (block.flags & kTxBlockValid) && !(block.flags & (kTxBlockReplace | kTxBlockOverflow));
        if (length > 0 && !mayBePartial) measures.emplace(document, index, 0);
        TxOpenBlockPass(&pass, document, index, text.As<uint8_t>(), measures ? measures->positions() : kNoWidth,
                        measures ? measures->classes() : nullptr);
        forcedAtStart = pass.cursor.forcedBreak;
        // Whether the block shows nothing and whether it overflows are
        // decided again by every layout.
        pass.block.flags &= uint16_t(~(kTxBlockNoVisibleLine | kTxBlockOverflow));
        const bool hidden = AllHidden(document, block);
        if (length == 0 || hidden) {
            measureFrom(0);
            TxBeginBlockLayout(&pass, 0);
            pass.block.flags &= uint16_t(~kTxBlockEndsInLine);
            BuildEmptyBlockLine(&pass, hidden);
            mode = kTxLayoutEmpty;
            changedStart = changedEnd = block.start;
            if (hidden) {
                // Nothing of the block shows: it takes no room at all.
                pass.block.flags |= kTxBlockNoVisibleLine;
                pass.bounds.bottom = pass.bounds.top;
                pass.bounds.right = pass.bounds.left;
                pass.block.endState.rect = pass.bounds;
                if (report != nullptr) report->end = TxGetTextLength(document);
            }
        } else if ((block.flags & kTxBlockValid) && !(block.flags & (kTxBlockReplace | kTxBlockOverflow)) &&
                   !TxStartsPastArea(pass)) {
            pass.state.pieces = TxReadBlockLines(block.lines);
            mode = kTxLayoutPartial;
            TxRelayoutChangedLines(&pass, report, &changedStart, &changedEnd, measureFrom);
        } else {
            measureFrom(0);
            if (report != nullptr) *report = TxLayoutChange{block.start, TxGetTextLength(document), -1, 0, -1};
            begun = LayOutFull(&pass, report);
            const bool overflow = (pass.block.flags & kTxBlockOverflow) != 0;
            mode = overflow ? kTxLayoutOverflow : kTxLayoutFull;
            changedStart = block.start;
            changedEnd = overflow ? block.start : block.end;
        }
        TxEndBlockLayout(&pass);
    }
    block = pass.block;
    block.flags = uint16_t((block.flags & kKeptAfterLayout) | kTxBlockValid);
    if (pass.state.exclusionSplit) block.flags |= kTxBlockExclusionSplit;
    block.bounds = pass.bounds;
    TxWriteBlockLines(block.lines, pass.state.pieces);
    TxCompactBlock(block.lines);
    TxSetTextBlock(document, index, block);
    if (mode == kTxLayoutFull && length > 0) NoteLaidAhead(pass, before, block, begun, forcedAtStart);
    TxCallPageHook(document, index, given, changedStart, changedEnd, mode);
    if (TxGetAttributes(document) & (kTxAttrLineNumbers | kTxAttrLazyLayout)) TxCountBlockLines(document, index);
    return mode;
}
