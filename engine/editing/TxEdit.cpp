#include "TxEdit.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "TxBlockLayout.h"
#include "TxCharClassAt.h"
#include "TxDeferredLayout.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxDrawLines.h"
#include "TxEditInternal_p.h"
#include "TxEditKeys.h"
#include "TxEditLines.h"
#include "TxEditRedraw_p.h"
#include "TxEditShift_p.h"
#include "TxFailure.h"
#include "TxFailureCodes.h"
#include "TxGlobals.h"
#include "TxInvalidate.h"
#include "TxMeasure.h"
#include "TxMeasureCache.h"
#include "TxMemory.h"
#include "TxRecords.h"
#include "TxRunList_p.h"
#include "TxRuns.h"
#include "TxSelection.h"
#include "TxSelectionList.h"
#include "TxSpecialStyles.h"
#include "TxTextBlock.h"
#include "TxTyping.h"

namespace {

// The engine's ignored character: text that starts with it is not
// inserted (except placeholders).
constexpr uint8_t kIgnoredChar = 0;
constexpr int32_t kNoStyle = -1;

[[noreturn]] void Refuse(TxDocRef document, int32_t value) {
    TxRaiseFailure(TxGetGlobals(document)->memory, kTxErrBadArgument, value);
}

int32_t BlockLimit(TxDocRef document) {
    int32_t limit = TxGetGlobals(document)->textBlockLimit;
    return std::min(limit > 0 ? limit : kTxDefaultTextBlockLimit, kTxMaxTextBlockLength);
}

// Blocks after `index` and their cached measures move by delta: the cache
// keys an entry by its block's start.
void ShiftFollowingBlocks(TxDocRef document, int32_t index, int32_t delta) {
    int32_t count = TxGetTextBlockCount(document);
    if (index + 1 >= count) return;
    int32_t editedStart = TxGetTextBlock(document, index).start;
    TxBlockRef list = TxDocLock(document)->textBlocks;
    {
        // In place under one lock: a long text has hundreds of blocks, and
        // this runs on every keystroke.
        TxBlockLock lock(list);
        TxTextBlock* blocks = lock.As<TxTextBlock>();
        for (int32_t i = index + 1; i < count; ++i) {
            blocks[i].start += delta;
            blocks[i].end += delta;
        }
    }
    uint32_t id = TxDocLock(document)->blockId;
    for (TxMeasureCacheEntry& entry : TxGetGlobals(document)->measureCaches) {
        if (entry.documentBlockId == id && entry.blockStart > editedStart) {
            entry.blockStart += delta;
            entry.blockEnd += delta;
        }
    }
}

// A point moves with an insertion at or before it; a deletion pulls points
// after its start back, never before the start.
int32_t ShiftPoint(int32_t point, int32_t at, int32_t delta) {
    if (delta > 0) return point >= at ? point + delta : point;
    return point > at ? std::max(at, point + delta) : point;
}

// The selection and a scrap document's copied ranges follow the edit. Both
// ends of a copied range move when text goes in before it, so that a range
// never grows over text that was not copied.
void ShiftOffsetHolders(TxDocRef document, int32_t at, int32_t delta) {
    TxBlockRef copied;
    {
        TxDocLock d(document);
        d->caretPoint = TxPoint{};
        copied = d->copiedRanges;
    }
    TxForEachSelectPoint(document, [at, delta](TxSelectPoint& p) {
        p.offset = ShiftPoint(p.offset, at, delta);
        p.unitStart = ShiftPoint(p.unitStart, at, delta);
        p.unitEnd = ShiftPoint(p.unitEnd, at, delta);
        p.flags |= kTxPointNeedsLocating;
    });
    if (TxGetSelectionCount(document) == 0) TxDocLock(document)->anchorOffset = TxGetCaretPoint(document).offset;
    if (copied == 0) return;
    int32_t n = TxGetBlockCount(copied);
    if (n == 0) return;
    TxBlockLock lock(copied);
    TxRange* ranges = lock.As<TxRange>();
    for (int32_t i = 0; i < n; ++i) {
        ranges[i].start = ShiftPoint(ranges[i].start, at, delta);
        ranges[i].end = ShiftPoint(ranges[i].end, at, delta);
    }
}

// Whole paragraphs are deleted when [a, b) starts a paragraph and ends one:
// the character before b is a paragraph break, or b is where the paragraph
// holding b - 1 ends (the text end).
TxDeletedParagraphs DeletedParagraphs(TxDocRef document, int32_t a, int32_t b) {
    if (b <= a || TxParagraphBounds(document, a).start != a) return TxDeletedParagraphs::Partial;
    bool endsParagraph = TxCharClassAt(document, b - 1, kTxClassParagraphEnd) != 0 ||
                         TxParagraphBounds(document, b - 1).end == b;
    return endsParagraph ? TxDeletedParagraphs::Whole : TxDeletedParagraphs::Partial;
}

// After a deletion the paragraph runs from the one holding a - 1 up to a
// (where the deleted text's end now lies) must still begin paragraphs.
void DropStrayParagraphRuns(TxDocRef document, int32_t a) {
    int32_t from = a > 0 ? TxRunList::RunHolding(document, TxRunKind::Paragraph, a - 1).offset : 0;
    TxDropStrayParagraphRuns(document, from, a);
}

}  // namespace

void TxCheckTextEnd(TxDocRef document) {
    int32_t length = TxGetTextLength(document);
    // The class, not the byte: a paragraph break in collapsed hidden text
    // ends no paragraph.
    bool endsWithBreak = length > 0 && TxCharClassAt(document, length - 1, kTxClassParagraphEnd) != 0;
    TxDocLock d(document);
    if (endsWithBreak)
        d->attributes |= kTxAttrEndsWithParagraph;
    else
        d->attributes &= ~kTxAttrEndsWithParagraph;
}

bool TxBalanceAfterInsertion(TxDocRef document) {
    {
        TxDocLock d(document);
        if (d->insertedCount <= kTxBalanceInsertCount || (d->attributes2 & kTxAttr2NoBalanceAfterInsert)) return false;
        d->insertedCount = 0;
    }
    return TxBalanceTextBlocks(document);
}

namespace {

void FillWholeTextReport(TxDocRef document, TxChangeReport* report) {
    if (report == nullptr) return;
    *report = TxChangeReport{0, TxGetTextLength(document), -1, 0, -1};
}

// An edit that reports its change lays the edited block out at once (and
// the next one when the block's last line runs into it); the report then
// says whether exactly one line changed, which lets the caller draw only
// the typed characters.
void ReportBlockChange(TxDocRef document, int32_t blockIndex, TxChangeReport* report) {
    if (report == nullptr) return;
    TxUpdateTextBlock(document, blockIndex, report, true);
    TxRelayoutNextBlock(document, blockIndex, report);
    report->flags = (report->flags & kTxChangeTabLine) | (report->lines == 1 ? kTxChangeOneLine : 0);
}

// After an edit at the start of block `index`: when the boundary before the
// block now lies inside a word (no blank or optional hyphen before it, no
// blank after it), the line running on across it would break the word
// there. The block before is merged into this one and the blocks are
// balanced again, which splits them only where a line may break, so the
// word lays out as it does in one block. Answers whether it merged; the
// report then covers the whole text.
bool RejoinSplitWord(TxDocRef document, int32_t index, TxChangeReport* report) {
    if (index <= 0 || index >= TxGetTextBlockCount(document)) return false;
    const int32_t at = TxGetTextBlock(document, index).start;
    if (at <= 0 || at >= TxGetTextLength(document)) return false;
    // The test the line builder makes at a block boundary.
    if (TxCharClassAt(document, at - 1, kTxClassBlank | kTxClassOptionalHyphen) != 0 ||
        TxCharClassAt(document, at, kTxClassBlank) != 0)
        return false;
    TxForgetDocumentMeasures(document);
    TxTextBlock before = TxGetTextBlock(document, index - 1);
    before.flags |= kTxBlockMergeNext;
    TxSetTextBlock(document, index - 1, before);
    TxBalanceTextBlocks(document);
    FillWholeTextReport(document, report);
    return true;
}

// The index of the run that holds `offset`.
uint16_t IndexHolding(const std::vector<TxStyleRun>& runs, int32_t offset) {
    uint16_t index = runs.empty() ? 0 : runs.front().index;
    for (const TxStyleRun& run : runs) {
        if (run.offset > offset) break;
        index = run.index;
    }
    return index;
}

// After a deletion of [a, b): the text after b took the paragraph format in
// force at a when the run that held b started inside the deletion (it is
// gone), and a paragraph that lost the break before it took the format of
// the one before. Either way the text from the paragraph holding a to the
// next run start shows another format: it is laid out again, and a report
// then reaches the text end. Answers whether it marked text.
bool RelayoutReformattedParagraphs(TxDocRef document, const std::vector<TxStyleRun>& before, int32_t a, int32_t b,
                                   TxChangeReport* report) {
    // The runs as they read when no paragraph took another format: the runs
    // that started inside (a, b] gone, the later ones moved back.
    std::vector<TxStyleRun> expected;
    for (TxStyleRun run : before) {
        if (run.offset > a && run.offset <= b) continue;
        if (run.offset > b) run.offset -= b - a;
        expected.push_back(run);
    }
    const std::vector<TxStyleRun> now = TxGetRuns(document, TxRunKind::Paragraph);
    if (now == expected && IndexHolding(before, b) == IndexHolding(now, a)) return false;
    const int32_t length = TxGetTextLength(document);
    int32_t to = length;
    for (const TxStyleRun& run : now)
        if (run.offset > a) {
            to = std::min(run.offset, length);
            break;
        }
    const int32_t from = std::min(TxParagraphBounds(document, std::min(a, length)).start, a);
    TxInvalidateText(document, from, to);
    if (report != nullptr) *report = TxChangeReport{from, length, -1, 0, -1};
    return true;
}

}  // namespace

int32_t TxGetInsertedCount(TxDocRef document) { return TxDocLock(document)->insertedCount; }

int32_t TxInsertCore(TxDocRef document, const uint8_t* chars, int32_t count, int32_t offset,
                     TxChangeReport* report, int32_t kind) {
    int32_t textLength = TxGetTextLength(document);
    if (offset < 0 || offset > textLength) Refuse(document, offset);
    if (count <= 0) return offset;
    if (chars == nullptr) Refuse(document, count);
    // Refused whole, before any count moves, so that the counts always
    // describe the text.
    if (kind != kTxInsertPlaceholder && chars[0] == kIgnoredChar) return offset;
    int32_t index = TxFindTextBlock(document, offset, TxBlockFetch::Load);
    TxTextBlock block = TxGetTextBlock(document, index);
    if (block.end - block.start + count > kTxMaxTextBlockLength) {
        // Line offsets are 16-bit: make room by splitting before refusing.
        TxBalanceTextBlocks(document);
        index = TxFindTextBlock(document, offset, TxBlockFetch::Load);
        block = TxGetTextBlock(document, index);
    }
    if (block.text == 0 || block.end - block.start + count > kTxMaxTextBlockLength) Refuse(document, count);
    int32_t at = offset - block.start;

    int32_t styleIndex = kNoStyle;
    {
        TxDocLock d(document);
        d->insertedCount += count;
        int32_t current = d->currentStyle;
        const TxRange selection = TxGetSelectionRange(document);
        bool atSelection = offset == selection.start && selection.start == selection.end;
        // The inserted characters join the run that holds `offset` (a run
        // that starts there stays where it is); they take the typing style
        // when that run has another. Typed just before a run, an embedded
        // object's above all, they must not become part of it.
        const int32_t joined = TxStyleIndexAt(document, offset < textLength ? offset : std::max(offset - 1, 0));
        if (atSelection && current >= 0 && current != joined) styleIndex = current;
    }
    std::memcpy(TxInsertElements(block.text, at, count), chars, size_t(count));
    TxUnlockBlock(block.text);
    block.end += count;
    block.stateFlags |= kTxBlockLoadedForSplit;
    TxSetTextBlock(document, index, block);
    ShiftFollowingBlocks(document, index, count);
    ShiftOffsetHolders(document, offset, count);
    TxShiftForInsertion(document, offset, count, styleIndex);
    const int32_t remeasured = TxMeasureInsertion(document, index, at, count);
    TxShiftLineOffsets(document, index, at, count);
    int32_t first = TxInvalidateLinesInRange(document, index, at, count);
    TxInvalidateRemeasuredLines(document, index, at + count, remeasured);
    if (offset + count == TxGetTextLength(document)) TxCheckTextEnd(document);
    if (at == 0 && RejoinSplitWord(document, index, report)) return 0;
    ReportBlockChange(document, index, report);
    return report != nullptr ? report->first : first;
}

namespace {

// The deleted characters' style becomes the typing style. When they were an
// embedded object, what goes in their place is text, not the object again:
// the style's typing procedure takes the object out of it.
void DropDeletedObject(TxDocRef document) {
    if (TxGetStyleRecord(document, TxGetCurrentStyleIndex(document)).embedRef != 0) TxRefreshTypingStyle(document);
}

// TxDeleteCore, told whether the deletion it is part of may count as whole
// paragraphs. A range deleted block by block is judged once as a whole: a
// piece that happens to end at a paragraph break inside a deletion that
// ends inside a paragraph must not change which format survives.
int32_t DeleteCore(TxDocRef document, int32_t start, int32_t* end, TxChangeReport* report, bool mayBeWhole) {
    int32_t textLength = TxGetTextLength(document);
    if (end == nullptr || start < 0 || start > textLength || *end < start) Refuse(document, start);
    *end = std::min(*end, textLength);
    if (*end == start) return start;
    // Styles that ask for it hear of the deletion first; what they do may
    // change the text, so the block is found afterwards.
    {
        TxTextBlock told = TxGetTextBlock(document, TxFindTextBlock(document, start, TxBlockFetch::Load));
        TxNotifySpecialStyles(document, 0, kTxNotifyDeletion, start, std::min(*end, told.end) - start, kTxNotifyText,
                              0, 0, 0);
        textLength = TxGetTextLength(document);
        if (start > textLength) Refuse(document, start);
        *end = std::min(*end, textLength);
        if (*end == start) return start;
    }
    int32_t index = TxFindTextBlock(document, start, TxBlockFetch::Load);
    TxTextBlock block = TxGetTextBlock(document, index);
    if (block.text == 0) Refuse(document, start);
    int32_t b = std::min(*end, block.end);
    *end = b;
    int32_t at = start - block.start;
    int32_t count = b - start;
    TxDeletedParagraphs paragraphs =
        mayBeWhole ? DeletedParagraphs(document, start, b) : TxDeletedParagraphs::Partial;
    const std::vector<TxStyleRun> parRuns = TxGetRuns(document, TxRunKind::Paragraph);
    int32_t first = TxInvalidateLinesInRange(document, index, at, -count);
    block = TxGetTextBlock(document, index);
    {
        TxDocLock d(document);
        d->currentStyle = int16_t(TxStyleIndexAt(document, start));
        d->attributes |= kTxAttrSelectionChanged;
    }
    DropDeletedObject(document);
    TxDeleteElements(block.text, at, count);
    block.end -= count;
    block.stateFlags |= kTxBlockLoadedForSplit;
    int32_t blockCount = TxGetTextBlockCount(document);
    bool emptied = block.end == block.start;
    bool toEnd = b == block.end + count && index + 1 < blockCount;
    if (blockCount > 1 && (emptied || toEnd)) {
        // The block's neighbours take over: the cache entries keyed by the
        // old starts are stale after the merge.
        TxForgetDocumentMeasures(document);
        if (toEnd && !emptied) block.flags |= kTxBlockMergeNext;
        block.flags = uint16_t((block.flags & ~kTxBlockValid) | kTxBlockNew);
        TxSetTextBlock(document, index, block);
        ShiftFollowingBlocks(document, index, -count);
        ShiftOffsetHolders(document, start, -count);
        TxShiftForDeletion(document, start, b, paragraphs);
        DropStrayParagraphRuns(document, start);
        TxCheckTextEnd(document);
        RelayoutReformattedParagraphs(document, parRuns, start, b, nullptr);
        TxBalanceTextBlocks(document);
        FillWholeTextReport(document, report);
        return 0;
    }
    TxSetTextBlock(document, index, block);
    ShiftFollowingBlocks(document, index, -count);
    ShiftOffsetHolders(document, start, -count);
    TxShiftForDeletion(document, start, b, paragraphs);
    DropStrayParagraphRuns(document, start);
    const int32_t remeasured = TxMeasureDeletion(document, index, at, count);
    TxShiftLineOffsets(document, index, at, -count);
    TxInvalidateRemeasuredLines(document, index, at, remeasured);
    if (b >= textLength) TxCheckTextEnd(document);
    if (at == 0 && RejoinSplitWord(document, index, report)) return 0;
    TxChangeReport reformatted;
    const bool wider = RelayoutReformattedParagraphs(document, parRuns, start, b, &reformatted);
    ReportBlockChange(document, index, report);
    if (wider && report != nullptr) {
        report->first = std::min(report->first, reformatted.first);
        report->end = reformatted.end;
        report->lines = report->pieces = -1;
        report->flags = 0;
    }
    return report != nullptr ? report->first : first;
}

}  // namespace

int32_t TxDeleteCore(TxDocRef document, int32_t start, int32_t* end, TxChangeReport* report) {
    return DeleteCore(document, start, end, report, true);
}

void TxDeleteReporting(TxDocRef document, const TxRange& range, TxLayoutChange* report) {
    if (report == nullptr) {
        TxDeleteText(document, &range, 0);
        return;
    }
    TxFlushPendingText(document);
    const int32_t length = TxGetTextLength(document);
    if (range.start < 0 || range.end < range.start || range.end > length) Refuse(document, range.start);
    *report = TxChangeReport{range.start, range.start, 0, 0, 0};
    if (range.end == range.start) return;
    TxDocLock(document)->changeCount += 1;
    const bool whole = DeletedParagraphs(document, range.start, range.end) == TxDeletedParagraphs::Whole;
    int32_t remaining = range.end - range.start;
    bool first = true;
    while (remaining > 0) {
        int32_t end = range.start + remaining;
        TxChangeReport part;
        DeleteCore(document, range.start, &end, &part, whole);
        // A deletion over a block boundary takes a piece at a time; the
        // report covers every piece.
        if (first) {
            *report = part;
        } else {
            report->first = std::min(report->first, part.first);
            report->end = std::max(report->end, part.end);
            report->lines = report->lines < 0 || part.lines < 0 ? -1 : report->lines + part.lines;
            report->pieces = report->pieces < 0 || part.pieces < 0 ? -1 : report->pieces + part.pieces;
            report->flags = (report->flags | part.flags) & ~kTxChangeOneLine;
        }
        first = false;
        const int32_t gone = end - range.start;
        if (gone <= 0) break;  // nothing more to take: never loop
        remaining -= gone;
    }
    TxCollapseSelection(document, TxGetSelectionRange(document).start);
}

void TxDeleteText(TxDocRef document, const TxRange* range, int32_t drawMode) {
    // An edit works on a text whose page shift is laid out to its end: the
    // rules judge its lines against blocks that stand where they belong.
    TxFinishPendingLayout(document);
    TxFlushPendingText(document);
    std::vector<TxRange> ranges;
    int32_t length = TxGetTextLength(document);
    if (range != nullptr) {
        if (range->start < 0 || range->end < range->start || range->end > length) Refuse(document, range->start);
        if (range->end > range->start) ranges.push_back(*range);
    } else {
        // Each selected range, in order; the text between them stays.
        ranges = TxGetRangeList(document, nullptr, false);
    }
    if (ranges.empty()) return;
    TxDocLock(document)->changeCount += 1;
    int32_t removed = 0;  // by the ranges before: the later ones move back
    for (const TxRange& r : ranges) {
        int32_t start = r.start - removed;
        int32_t remaining = r.end - r.start;
        removed += remaining;
        bool whole = DeletedParagraphs(document, start, start + remaining) == TxDeletedParagraphs::Whole;
        while (remaining > 0) {
            int32_t end = start + remaining;
            DeleteCore(document, start, &end, nullptr, whole);
            int32_t gone = end - start;
            if (gone <= 0) break;  // nothing more to take: never loop
            remaining -= gone;
        }
    }
    TxCollapseSelection(document, TxGetSelectionRange(document).start);
    TxRedrawEdit(document, TxPlanWholeTextRedraw(document, drawMode));
}

bool TxReplaceCharsInPlace(TxDocRef document, int32_t offset, const uint8_t* chars, int32_t count,
                           int32_t drawMode) {
    if (count <= 0 || chars == nullptr) return false;
    TxFinishPendingLayout(document);
    TxFlushPendingText(document);
    if (offset < 0 || count > TxGetTextLength(document) - offset) return false;
    const auto printable = [](uint8_t c) { return c >= 0x20 && c <= 0x7E; };
    if (!std::all_of(chars, chars + count, printable)) return false;
    {
        // Links keep ranges that a deletion may shrink or drop (a list
        // holds its end marker alone when there are none).
        const TxDocumentRecord& d = TxDocPeek(document);
        for (TxBlockRef links : {d.linkSources, d.linkTargets})
            if (links != 0 && TxGetBlockCount(links) > 1) return false;
    }
    int32_t runIndex = 0;
    const TxStyleRun run = TxRunList::RunHolding(document, TxRunKind::Style, offset, &runIndex);
    {
        const std::shared_ptr<const std::vector<TxStyleRun>> runs = TxShareRuns(document, TxRunKind::Style);
        if (size_t(runIndex) + 1 < runs->size() && (*runs)[size_t(runIndex) + 1].offset < offset + count) return false;
    }
    const TxStyleInfo style = TxGetStyleRecord(document, run.index);
    if (style.embedRef != 0 || (style.styleFlags & kTxStyleTextNotifications)) return false;
    const int32_t index = TxFindTextBlock(document, offset, TxBlockFetch::Load);
    const TxTextBlock block = TxGetTextBlock(document, index);
    if (block.text == 0 || offset < block.start || offset + count > block.end) return false;
    const int32_t at = offset - block.start;
    {
        TxBlockReadLock text(block.text);
        if (text.Count() < at + count) return false;
        const uint8_t* old = text.As<uint8_t>() + at;
        if (!std::all_of(old, old + count, printable)) return false;
    }
    {
        TxBlockLock text(block.text);
        std::memcpy(text.As<uint8_t>() + at, chars, size_t(count));
    }
    TxDocLock(document)->changeCount += 1;
    TxInvalidateText(document, offset, offset + count);
    TxRedrawEdit(document, TxPlanWholeTextRedraw(document, drawMode));
    return true;
}

namespace {

int32_t InsertTypedNow(TxDocRef document, const uint8_t* chars, int32_t length, int32_t offset, int32_t flags,
                       int32_t drawMode) {
    TxFlushPendingText(document);
    if (offset != -1) TxSetSelectionRange(document, TxRange{offset, offset});
    TxInsertWithKeys(chars, document, length, flags, drawMode);
    return 1;
}

}  // namespace

int32_t TxFlushPendingText(TxDocRef document) {
    TxBlockRef pending;
    int32_t drawMode;
    {
        TxDocLock d(document);
        pending = d->pendingChars;
        drawMode = d->pendingCount;
        d->pendingCount = 0;
    }
    int32_t count = pending != 0 ? TxGetBlockCount(pending) : 0;
    if (drawMode == kTxDrawNothing || count == 0) return 0;
    std::vector<uint8_t> chars(static_cast<size_t>(count));
    {
        TxBlockLock lock(pending);
        std::memcpy(chars.data(), lock.As<uint8_t>(), chars.size());
    }
    TxSetBlockCount(pending, 0);
    return TxInsertText(document, chars.data(), count, -1, kTxInsertFlush, 0, drawMode);
}

int32_t TxGetPendingCount(TxDocRef document) {
    TxBlockRef pending = TxDocLock(document)->pendingChars;
    return pending != 0 ? TxGetBlockCount(pending) : 0;
}

int32_t TxInsertText(TxDocRef document, const uint8_t* chars, int32_t length, int32_t offset, int32_t kind,
                     int32_t flags, int32_t drawMode) {
    if (length <= 0) return 0;
    if (chars == nullptr) Refuse(document, length);
    // As for a deletion: the shift left for later is laid out first.
    TxFinishPendingLayout(document);
    bool typed = kind == kTxInsertTyped || kind == kTxInsertTypedBuffer || kind == kTxInsertFlush;
    if (typed && (TxDocLock(document)->attributes2 & kTxAttr2MouseTracking)) return 0;
    if (kind != kTxInsertPlaceholder && chars[0] == kIgnoredChar) return 0;
    if (offset != -1 && (offset < 0 || offset > TxGetTextLength(document))) Refuse(document, offset);
    if (typed) {
        bool pending = TxGetPendingCount(document) > 0;
        bool hasKey = std::any_of(chars, chars + length, [&](uint8_t c) { return TxIsEditingKey(document, c); });
        bool now = kind == kTxInsertFlush || hasKey || drawMode == kTxDrawNothing || flags != 0 ||
                   (kind == kTxInsertTyped && !pending &&
                    TxCallHook<kTxHookTypingBuffer>(document, chars, length) == 0);
        if (now) return InsertTypedNow(document, chars, length, offset, flags, drawMode);
        TxBlockRef buffer = TxDocLock(document)->pendingChars;
        std::memcpy(TxAppendElements(buffer, length, false), chars, size_t(length));
        TxUnlockBlock(buffer);
        if (!pending) {
            TxDocLock(document)->pendingCount = int16_t(drawMode);
            return 0;
        }
        if (kind == kTxInsertTyped && TxCallHook<kTxHookTypingBuffer>(document, chars, length) == 0)
            return TxFlushPendingText(document);
        return 0;
    }
    TxFlushPendingText(document);
    if (drawMode != kTxDrawNothing) TxRedrawCaret(kTxCaretHide, document);
    TxDocLock(document)->changeCount += 1;
    if (offset == -1) {
        TxDeleteText(document, nullptr, 0);
        offset = TxGetSelectionRange(document).start;
    }
    int32_t limit = BlockLimit(document);
    TxRedrawPlan plan;
    if (drawMode == kTxDrawBest && length <= limit) {
        TxChangeReport report;
        TxInsertCore(document, chars, length, offset, &report, kind);
        plan = TxPlanRangeRedraw(drawMode, report.first, report.end, &report);
    } else {
        if (length > limit) TxForgetDocumentMeasures(document);
        for (int32_t done = 0; done < length;) {
            int32_t chunk = std::min(limit, length - done);
            TxInsertCore(document, chars + done, chunk, offset + done, nullptr, kTxInsertPlaceholder);
            done += chunk;
            // Only the block the next piece goes into can have outgrown
            // the limit; the whole list is balanced once, at the end.
            if (done < length) TxBalanceTextBlockAt(document, offset + done);
        }
        TxDocLock(document)->insertedCount = kTxBalanceInsertCount + 1;
        if (drawMode != kTxDrawNothing) plan = {TxRedrawKind::Range, drawMode, 0, TxGetTextLength(document)};
    }
    if (TxBalanceAfterInsertion(document)) plan.start = 0;
    TxRedrawEdit(document, plan);
    return 1;
}

void TxInsertPieces(TxDocRef document, const TxInsertPiece* pieces, int32_t count, const TxPieceStep& before,
                    const TxPieceStep& after) {
    if (count <= 0) return;
    if (pieces == nullptr) Refuse(document, count);
    const int32_t length = TxGetTextLength(document);
    for (int32_t i = 0; i < count; ++i) {
        const TxInsertPiece& piece = pieces[i];
        if (piece.offset < 0 || piece.offset > length || (i > 0 && piece.offset < pieces[i - 1].offset))
            Refuse(document, piece.offset);
        if (piece.count > 0 && piece.chars == nullptr) Refuse(document, piece.count);
    }
    // As for one insertion: the shift left for later is laid out, and typed
    // characters still waiting go in before the pieces.
    TxFinishPendingLayout(document);
    TxFlushPendingText(document);
    const int32_t limit = BlockLimit(document);
    bool inserted = false;
    // From the last piece back, so that no piece moves an offset still to
    // come.
    for (int32_t i = count; i-- > 0;) {
        const TxInsertPiece& piece = pieces[i];
        if (piece.count <= 0) continue;
        if (before) before(i);
        TxSetSelection(document, piece.offset, piece.offset, 0, TxRedraw::No);
        TxDocLock(document)->changeCount += 1;
        if (piece.count > limit) TxForgetDocumentMeasures(document);
        for (int32_t done = 0; done < piece.count;) {
            const int32_t chunk = std::min(limit, piece.count - done);
            TxInsertCore(document, piece.chars + done, chunk, piece.offset + done, nullptr, kTxInsertPlaceholder);
            done += chunk;
            if (done < piece.count) TxBalanceTextBlockAt(document, piece.offset + done);
        }
        // The block the piece went into is split while it is over the
        // limit, as a balancing after its own insertion would split it.
        TxBalanceTextBlockAt(document, piece.offset);
        inserted = true;
        if (after) after(i);
    }
    if (!inserted) return;
    // One balancing of the whole list for all the pieces, which each
    // insertion of its own would have run.
    TxDocLock(document)->insertedCount = kTxBalanceInsertCount + 1;
    TxRedrawPlan plan;
    if (TxBalanceAfterInsertion(document)) plan.start = 0;
    TxRedrawEdit(document, plan);
}
