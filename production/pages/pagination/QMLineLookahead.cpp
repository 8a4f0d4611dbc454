#include "QMLineLookahead.h"

#include "QMElement.h"
#include "QMElementDefaults.h"
#include "QMSPText.h"
#include "TxBlockLayout.h"
#include "TxDocument.h"
#include "TxPageHook.h"
#include "TxTextBlock.h"

namespace {

constexpr int32_t kGeneralType = 2;

// Restores a block's flag word when it goes out of scope.
class BlockFlagsGuard {
public:
    BlockFlagsGuard(TxDocRef document, int32_t index)
        : fDocument(document), fIndex(index), fFlags(TxGetTextBlock(document, index).flags) {}
    ~BlockFlagsGuard() {
        TxTextBlock block = TxGetTextBlock(fDocument, fIndex);
        block.flags = fFlags;
        TxSetTextBlock(fDocument, fIndex, block);
    }
    BlockFlagsGuard(const BlockFlagsGuard&) = delete;
    BlockFlagsGuard& operator=(const BlockFlagsGuard&) = delete;

private:
    TxDocRef fDocument;
    int32_t fIndex;
    uint16_t fFlags;
};

// Turns a switch off for its lifetime.
class SwitchOff {
public:
    explicit SwitchOff(bool* value) : fValue(value) {
        if (fValue) *fValue = false;
    }
    ~SwitchOff() {
        if (fValue) *fValue = true;
    }
    SwitchOff(const SwitchOff&) = delete;
    SwitchOff& operator=(const SwitchOff&) = delete;

private:
    bool* fValue;
};

// The container of the last line record of the block before `index`; -1
// when there is none.
int32_t LastPageBefore(TxDocRef document, int32_t index) {
    for (int32_t b = index - 1; b >= 0; --b) {
        const std::vector<TxLineRecord> records = TxCopyLineRecords(TxGetTextBlock(document, b));
        for (size_t i = records.size(); i-- > 0;)
            if (records[i].flags != kTxPieceTerminator) return records[i].container;
    }
    return -1;
}

}  // namespace

struct QMLineLookahead::Cursor {
    TxDocRef document = 0;
    int32_t blockIndex = 0;
    int32_t blockStart = 0;
    std::vector<TxLineRecord> records;
    size_t at = 0;
    bool crossed = false;

    void Load(int32_t index) {
        blockIndex = index;
        const TxTextBlock block = TxGetTextBlock(document, index);
        blockStart = block.start;
        records = TxCopyLineRecords(block);
        if (records.empty() || records.back().flags != kTxPieceTerminator) {
            TxLineRecord end;
            end.flags = kTxPieceTerminator;
            records.push_back(end);
        }
        at = 0;
    }
    const TxLineRecord& Line() const { return records[at]; }
    bool AtEnd() const { return records[at].flags == kTxPieceTerminator; }
    // The block's lines from here on are not built yet.
    bool AtUnbuilt() const { return !AtEnd() && !(records[at].flags & kTxPieceValid); }
};

void QMLineLookahead::Begin(QMSPText* text, bool* rulesEnabled) {
    Reset();
    fText = text;
    fRulesEnabled = rulesEnabled;
}

void QMLineLookahead::Reset() {
    fEntries.fill(Entry{});
    fHead = 0;
}

void QMLineLookahead::Push(const Cursor& cursor) {
    Entry& e = fEntries[fHead];
    e.offset = cursor.blockStart + cursor.Line().offset;
    e.flags = cursor.Line().flags;
    // The text's first line starts a paragraph.
    if (e.offset == 0) e.flags |= kTxPieceParagraphStart;
    e.page = cursor.Line().container;
    e.crossed = cursor.crossed ? 1 : 0;
    fHead = (fHead + 1) % kEntries;
}

void QMLineLookahead::PushEmpty() {
    Entry& e = fEntries[fHead];
    e.offset = e.flags = e.page = e.crossed = -1;
    fHead = (fHead + 1) % kEntries;
}

bool QMLineLookahead::Fill(TxDocRef document, int32_t blockIndex, int32_t after) {
    fUnbuilt = false;
    if (blockIndex < 0 || blockIndex >= TxGetTextBlockCount(document)) return false;
    Cursor cursor;
    cursor.document = document;
    cursor.Load(blockIndex);
    if (cursor.AtEnd()) return false;
    const int32_t rel = after - cursor.blockStart;
    if (cursor.Line().offset <= rel) {
        while (cursor.AtEnd() || !(cursor.Line().flags & kTxPieceLineStart) || cursor.Line().offset <= rel) {
            if (cursor.AtEnd()) return false;
            if (cursor.AtUnbuilt()) return MeetUnbuilt();
            ++cursor.at;
        }
    }
    if (cursor.AtUnbuilt()) return MeetUnbuilt();
    int32_t next = cursor.Line().container + 1;
    // From the block's first line: the last page of the block before ends
    // with its last lines, on the page this block starts on or the one
    // before, where this block's first page end then lies.
    if (cursor.at == 0 && blockIndex > 0 && after < cursor.blockStart && (cursor.Line().flags & kTxPieceLineStart)) {
        const int32_t page = PushLinesBefore(document, blockIndex, cursor.Line().container);
        if (page >= 0) next = page + 1;
    }
    int32_t found = 0;
    for (;;) {
        if (cursor.Line().container > next) break;
        Push(cursor);
        if (cursor.Line().container == next && ++found == kLinesPerSide) break;
        if (!Advance(cursor, true)) break;
    }
    if (fUnbuilt) return false;
    if (found == 0) return false;
    while (found++ < kLinesPerSide) PushEmpty();
    return true;
}

int32_t QMLineLookahead::PushLinesBefore(TxDocRef document, int32_t blockIndex, int32_t page) {
    Cursor before;
    before.document = document;
    before.Load(blockIndex - 1);
    std::vector<size_t> lines;  // the block's line starts
    for (size_t r = 0; r < before.records.size() && before.records[r].flags != kTxPieceTerminator; ++r) {
        const TxLineRecord& record = before.records[r];
        if (!(record.flags & kTxPieceValid)) return -1;
        if (record.flags & kTxPieceLineStart) lines.push_back(r);
    }
    if (lines.empty()) return -1;
    const int32_t last = before.records[lines.back()].container;
    if (last != page && last != page - 1) return -1;
    size_t from = lines.size();
    while (from > 0 && lines.size() - from < size_t(kLinesPerSide) && before.records[lines[from - 1]].container == last)
        --from;
    for (size_t i = from; i < lines.size(); ++i) {
        before.at = lines[i];
        Push(before);
    }
    return last;
}

bool QMLineLookahead::MeetUnbuilt() {
    fUnbuilt = true;
    return false;
}

bool QMLineLookahead::Advance(Cursor& cursor, bool mayCross) {
    for (++cursor.at; !cursor.AtEnd(); ++cursor.at) {
        if (cursor.AtUnbuilt()) {
            // Past the lines the next block was built for, nothing is read.
            if (cursor.crossed) return false;
            return MeetUnbuilt();
        }
        if (cursor.Line().flags & kTxPieceLineStart) return true;
    }
    const int32_t count = TxGetTextBlockCount(cursor.document);
    if (cursor.blockIndex + 1 >= count || cursor.crossed || !mayCross) return false;
    cursor.crossed = true;
    LayOutNextBlock(cursor);
    cursor.Load(cursor.blockIndex + 1);
    // The first record may go on with the last line of the block before.
    while (!cursor.AtEnd() && !(cursor.Line().flags & kTxPieceLineStart)) ++cursor.at;
    return !cursor.AtEnd();
}

void QMLineLookahead::LayOutNextBlock(Cursor& cursor) {
    const int32_t next = cursor.blockIndex + 1;
    TxTextBlock block = TxGetTextBlock(cursor.document, next);
    if ((block.flags & kTxBlockValid) && !(block.flags & (kTxBlockTextChanged | kTxBlockReplace | kTxBlockRemeasure))) {
        if (!TxNextBlockStandsElsewhere(cursor.document, cursor.blockIndex)) return;
        // Its lines stand below where this block ended before the layout
        // now running moved that end: they are placed again to be read, and
        // the block stays marked so that it is laid out with its rules in
        // its turn.
        block.flags |= kTxBlockReplace;
        TxSetTextBlock(cursor.document, next, block);
    }
    BlockFlagsGuard thisFlags(cursor.document, cursor.blockIndex);
    BlockFlagsGuard nextFlags(cursor.document, next);
    TxTextBlock current = TxGetTextBlock(cursor.document, cursor.blockIndex);
    current.flags &= uint16_t(~(kTxBlockTextChanged | kTxBlockReplace | kTxBlockRemeasure));
    TxSetTextBlock(cursor.document, cursor.blockIndex, current);
    SwitchOff off(fRulesEnabled);
    // Only its lines up to the top lines of the page after the one this
    // block ends on are read; the block is laid out whole in its turn.
    const TxStretchAsked stretch(TxStretch{1, kLinesPerSide});
    // The lines are kept: the block's own layout takes them when it starts
    // from where they were built from.
    const TxLayingAhead ahead;
    TxUpdateTextBlock(cursor.document, next, nullptr, true);
}

void QMLineLookahead::CopyEntry(int32_t i, const QMLineLookahead& other, int32_t from, int32_t offset) {
    Entry& e = At(i);
    e = other.At(from);
    if (offset < 0 || offset == e.offset) return;
    // A line inside the paragraph: the same element, no paragraph start.
    e.offset = offset;
    e.flags &= ~kTxPieceParagraphStart;
}

void QMLineLookahead::CopyLinesBefore(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t after,
                                      int32_t count) {
    Cursor cursor;
    cursor.document = document;
    cursor.Load(blockIndex);
    std::vector<size_t> lines;  // the line starts before the offset
    for (size_t r = 0; !cursor.records.empty() && cursor.records[r].flags != kTxPieceTerminator; ++r) {
        const TxLineRecord& record = cursor.records[r];
        if (cursor.blockStart + record.offset >= offset) break;
        if (record.flags & kTxPieceLineStart) lines.push_back(r);
    }
    for (int32_t k = count - 1; k >= 0; --k) {
        Entry& e = At(k);
        e = Entry{};
        if (lines.empty()) continue;
        cursor.at = lines.back();
        lines.pop_back();
        if (cursor.blockStart + cursor.Line().offset <= after) {
            lines.clear();
            continue;
        }
        const int32_t head = fHead;
        fHead = (fHead + k) % kEntries;
        Push(cursor);
        fHead = head;
    }
}

void QMLineLookahead::CopyLinesFrom(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t count) {
    Reset();
    Cursor cursor;
    cursor.document = document;
    cursor.Load(blockIndex);
    size_t holding = cursor.records.size();
    for (size_t r = 0; cursor.records[r].flags != kTxPieceTerminator; ++r) {
        if (cursor.blockStart + cursor.records[r].offset > offset) break;
        if (cursor.records[r].flags & kTxPieceLineStart) holding = r;
    }
    if (holding == cursor.records.size()) return;
    cursor.at = holding;
    for (int32_t k = 0; k < count && !cursor.AtEnd() && !cursor.AtUnbuilt(); ++k) {
        Push(cursor);
        if (!Advance(cursor, false)) break;
    }
    fUnbuilt = false;
    // Entry 0 is the oldest pushed.
    fHead = 0;
}

int32_t QMLineLookahead::GetElementType(int32_t i) {
    Entry& e = At(i);
    if (e.type != 0 || e.offset == -1 || !fText) return e.type;
    const QMElement* element = fText->GetElementAt(e.offset);
    e.type = (!element || *element == QMDefaultElement()) ? kGeneralType : element->GetPaginateAsCode();
    return e.type;
}

bool QMLineLookahead::IsPageStart(TxDocRef document, int32_t blockIndex, int32_t offset) {
    if (blockIndex < 0 || blockIndex >= TxGetTextBlockCount(document)) return false;
    const TxTextBlock block = TxGetTextBlock(document, blockIndex);
    const std::vector<TxLineRecord> records = TxCopyLineRecords(block);
    const int32_t rel = offset - block.start;
    for (size_t i = 0; i < records.size() && records[i].flags != kTxPieceTerminator; ++i) {
        if (records[i].offset < rel) continue;
        if (records[i].offset != rel) return false;
        if (i > 0) return records[i].container != records[i - 1].container;
        if (block.start == 0) return true;
        return records[i].container != LastPageBefore(document, blockIndex);
    }
    return false;
}
