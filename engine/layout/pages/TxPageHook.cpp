#include "TxPageHook.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "TxBlockLayout.h"
#include "TxBlockPass_p.h"
#include "TxBlockReposition.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxFailure.h"
#include "TxFailureCodes.h"
#include "TxGlobals.h"
#include "TxHooks.h"
#include "TxPageHook_p.h"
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

}  // namespace

int32_t TxPageHookDetail::SendOn(TxDocRef document, int32_t blockIndex, int32_t offset) {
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

TxStretch TakeStretch(TxDocRef document, bool pagesRepeatDown, int32_t forcedBreak, bool take = true) {
    StretchState& state = Stretches();
    if (state.pending) {
        if (take) state.pending = false;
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

TxStretch TxLayoutStretch(TxDocRef document, bool pagesRepeatDown, int32_t forcedBreak, bool take) {
    return TakeStretch(document, pagesRepeatDown, forcedBreak, take);
}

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
    if (!TxInPageHook() || !InBlock(document, blockIndex, offset)) return TxPageHookDetail::SendOn(document, blockIndex, offset);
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
