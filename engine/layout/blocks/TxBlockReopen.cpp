// Reopening earlier blocks at an edit. Where pages repeat downwards the
// page hook sends a paragraph, or a run of paragraphs kept with the next
// one, whole to the top of the next container. An edit can remove the
// reason (the run got shorter, the paragraph lost lines), and the partial
// layout of the edited block then builds the paragraph again from the line
// before it, so that it comes back. When the paragraph or the run begins in
// an earlier block, that block has to be laid out again from the line
// before it: otherwise the earlier block keeps the paragraph where the hook
// sent it and the text is laid out differently than from scratch. This is
// decided when the edit is made, while the lines still show what the hook
// did before it.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "TxBlockPass_p.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxPageHook.h"
#include "TxTextBlock.h"

namespace {

using LineStart = TxPlacedLine;

// The container of a line not read.
constexpr int32_t kUnknownContainer = -1;

bool ReadyLines(const TxTextBlock& block) {
    return (block.flags & kTxBlockValid) && !(block.flags & (kTxBlockReplace | kTxBlockRemeasure));
}

// How many lines below a sent line an edit has it judged again, per
// document that asked for it (a few documents at most).
std::vector<std::pair<TxDocRef, int32_t>>& SentLineReaches() {
    static std::vector<std::pair<TxDocRef, int32_t>> reaches;
    return reaches;
}

int32_t SentLineReach(TxDocRef document) {
    for (const auto& [d, lines] : SentLineReaches())
        if (d == document) return lines;
    return 0;
}

// The index of the last line start before record `i` (npos: none).
size_t LineStartBefore(const std::vector<TxLineRecord>& records, size_t i) {
    while (i-- > 0)
        if (records[i].flags != kTxPieceTerminator && (records[i].flags & kTxPieceLineStart)) return i;
    return SIZE_MAX;
}

// The line a page hook sent to the top of the container that holds the
// line the edit at the block-relative `offset` touches, when it lies no more than `reach` lines above
// that line: its block and record index; block -1 when there is none.
std::pair<int32_t, size_t> SentLineAbove(TxDocRef document, int32_t index, int32_t offset, int32_t reach) {
    TxTextBlock block = TxGetTextBlock(document, index);
    if (!ReadyLines(block)) return {-1, 0};
    std::vector<TxLineRecord> records = TxReadBlockLines(block.lines);
    size_t line = SIZE_MAX;
    for (size_t i = 0; i < records.size() && records[i].flags != kTxPieceTerminator; ++i) {
        if (records[i].offset > offset) break;
        if (records[i].flags & kTxPieceLineStart) line = i;
    }
    if (line == SIZE_MAX) return {-1, 0};
    const int32_t container = records[line].container;
    for (int32_t b = index, counted = 0;;) {
        for (; line != SIZE_MAX; line = LineStartBefore(records, line)) {
            if (records[line].container != container) return {-1, 0};
            if (records[line].flags & kTxPieceSentOn) return {b, line};
            if (++counted > reach) return {-1, 0};
        }
        // On into the block before, over blocks that show no line.
        if (--b < 0) return {-1, 0};
        block = TxGetTextBlock(document, b);
        if (!ReadyLines(block)) return {-1, 0};
        records = TxReadBlockLines(block.lines);
        line = LineStartBefore(records, records.size());
    }
}

// An edit within the reach below a line the page hook sent on has that line
// built again from the line before it: the hook then judges its page end
// again, with the edit, and sends it on only if its rules still ask for it.
// In the edited block only that line is marked (the partial layout restarts
// one line before it); in an earlier block its lines from there on, and the
// blocks after it in full.
void ReopenBelowSentLine(TxDocRef document, int32_t index, int32_t offset) {
    const int32_t reach = SentLineReach(document);
    if (reach <= 0) return;
    const auto [b, line] = SentLineAbove(document, index, offset, reach);
    if (b < 0) return;
    TxTextBlock block = TxGetTextBlock(document, b);
    if (b < index) {
        TxMarkLinesFrom(document, block.start + TxReadBlockLines(block.lines)[line].offset, index);
        return;
    }
    std::vector<TxLineRecord> records = TxReadBlockLines(block.lines);
    for (size_t i = line; i < records.size() && records[i].flags != kTxPieceTerminator; ++i) {
        records[i].flags &= uint16_t(~kTxPieceValid);
        if (records[i].flags & kTxPieceLineEnd) break;
    }
    TxWriteBlockLines(block.lines, records);
}

}  // namespace

void TxJudgeSentLinesAgainWithin(TxDocRef document, int32_t lines) {
    auto& reaches = SentLineReaches();
    std::erase_if(reaches, [document](const auto& entry) { return entry.first == document; });
    if (lines > 0) reaches.emplace_back(document, lines);
}

void TxReopenBeforeEdit(TxDocRef document, int32_t index, int32_t offset) {
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    if (!(info.flags & kTxInfoRepeatDown)) return;
    ReopenBelowSentLine(document, index, offset);
    if (index == 0) return;
    const TxTextBlock block = TxGetTextBlock(document, index);
    // The line starts from the earliest block read so far up to and with
    // the line the edit touches; the walk goes back paragraph by paragraph
    // while the paragraph before keeps with the next one, and reads an
    // earlier block only when it reaches the start of the lines read.
    std::vector<LineStart> lines;
    if (ReadyLines(block)) {
        const std::vector<TxLineRecord> records = TxReadBlockLines(block.lines);
        size_t touched = 0;
        for (size_t i = 0; i < records.size() && records[i].flags != kTxPieceTerminator && records[i].offset <= offset;
             ++i)
            if (records[i].flags & kTxPieceLineStart) touched = i;
        lines = TxBlockLineStarts(document, index, touched + 1);
    }
    if (lines.empty()) {
        // No lines to go by: what counts is the paragraph that holds the
        // block's start. It begins there when the closest block before that
        // shows a line ended one (its container is not needed: the block is
        // laid out whole); blocks of collapsed hidden text end none.
        int32_t shown = index - 1;
        while (shown >= 0 && (TxGetTextBlock(document, shown).flags & kTxBlockNoVisibleLine)) --shown;
        const bool starts =
            shown < 0 || (TxGetTextBlock(document, shown).endState.flags & kTxPieceParagraphEnd) != 0;
        lines.push_back({block.start, kUnknownContainer, uint16_t(starts ? kTxPieceParagraphStart : 0)});
    }
    std::vector<int32_t> blockOf(lines.size(), index);
    int32_t lo = index;
    int32_t touched = int32_t(lines.size()) - 1;
    int32_t earliest = -1;  // the line to lay out again from
    for (;;) {
        int32_t p = touched;
        while (p > 0 && !(lines[size_t(p)].flags & kTxPieceParagraphStart)) --p;
        if (p == 0) {
            // The paragraph starts in, or right after, an earlier block.
            if (lines[0].offset == 0 || lo == 0) break;
            const TxTextBlock before = TxGetTextBlock(document, lo - 1);
            if (!(before.flags & kTxBlockValid) || (before.flags & kTxBlockRemeasure)) break;
            --lo;
            std::vector<LineStart> more = TxBlockLineStarts(document, lo);
            touched += int32_t(more.size());
            blockOf.insert(blockOf.begin(), more.size(), lo);
            lines.insert(lines.begin(), more.begin(), more.end());
            continue;
        }
        if (lines[size_t(p)].container != kUnknownContainer &&
            lines[size_t(p)].container != lines[size_t(p) - 1].container)
            earliest = p - 1;
        if (!TxKeepsWithNextBefore(document, lines[size_t(p)].offset)) break;
        touched = p - 1;
    }
    if (earliest < 0 || blockOf[size_t(earliest)] == index) return;

    // The block holding that line is laid out again from it; the blocks
    // after it, up to this one, are laid out again in full.
    TxMarkLinesFrom(document, lines[size_t(earliest)].offset, index);
}

int32_t TxMarkLinesFrom(TxDocRef document, int32_t offset, int32_t last) {
    const int32_t first = std::min(TxFindTextBlock(document, offset, TxBlockFetch::Find), last);
    for (int32_t b = first; b <= last; ++b) {
        TxTextBlock block = TxGetTextBlock(document, b);
        if (b == first && ReadyLines(block)) {
            std::vector<TxLineRecord> records = TxReadBlockLines(block.lines);
            for (TxLineRecord& r : records)
                if (r.flags != kTxPieceTerminator && block.start + r.offset >= offset)
                    r.flags &= uint16_t(~kTxPieceValid);
            TxWriteBlockLines(block.lines, records);
            block.flags |= kTxBlockTextChanged;
        } else {
            // Built again, not only moved: moving would keep lines where
            // an earlier layout sent them.
            block.flags |= kTxBlockTextChanged | kTxBlockReplace;
        }
        TxSetTextBlock(document, b, block);
    }
    return first;
}
