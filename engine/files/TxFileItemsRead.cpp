// The standard read procedure: each key's item unpacked into the document.
// Every count and length is checked against the bytes that remain, and an
// item whose contents contradict the document read so far fails the read
// with the bad-format code instead of leaving a record the engine would
// trip over.

#include <algorithm>
#include <cstring>
#include <vector>

#include "TxDocumentRecord_p.h"
#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxFileFormat.h"
#include "TxFileItems_p.h"
#include "TxFileRead_p.h"
#include "TxPointList.h"
#include "TxMeasureCache.h"
#include "TxGlobals.h"
#include "TxLinkRecord.h"
#include "TxLinks.h"
#include "TxMemory.h"
#include "TxProcTable.h"
#include "TxShape.h"
#include "TxStyleRun.h"
#include "TxStyleSheet.h"
#include "TxTextBlock.h"

using namespace TxFileItems;

namespace {

// Attribute flags a file never sets: states of the display at the moment it
// was saved (the selection inactive, the caret shown, a page being imaged).
constexpr uint32_t kAttrDisplayStates = kTxAttrSelectionInactive | kTxAttrCaretShown | kTxAttrImagingPage;
// Attribute flags that stay as the reading document has them: its device is
// borrowed, and it is being read.
constexpr uint32_t kAttrOfReader = kTxAttrDeviceBorrowed | kTxAttrReading;
// Line-record numbers in a file: nine per record.
constexpr int32_t kLineNumbers = 9;

// Shorthand for the next packed number. Every call moves the pack forward, so the reads must keep
// the order in which the item stores its fields, including reads whose result is dropped.
int32_t N(TxPacker* p) { return TxUnpackNumber(p); }

// Bounds a record count by the bytes left in the pack before a reader builds its list. Takes 64
// bits, so that an int32_t count is compared without narrowing. Callers carry on as if the count
// were good, so they depend on BadFormat not returning.
void CheckCount(TxDocRef document, const TxPacker* p, int64_t count, int32_t key) {
    if (count < 0 || count > p->room) TxFileRead::BadFormat(document, key);
}

TxLineRecord ReadLine(TxPacker* p) {
    TxLineRecord line;
    line.offset = uint16_t(N(p));
    line.extra = uint16_t(N(p));
    line.baseline = int16_t(N(p));
    line.flags = uint16_t(N(p));
    line.container = int16_t(N(p));
    TxUnpackLongRect(p, &line.rect);
    return line;
}

TxPoint ReadPoint(TxPacker* p) {
    TxPoint point;
    TxUnpackLongPoint(p, &point.v, &point.h);
    return point;
}

void ReadColor(TxPacker* p, TxColor* color) {
    uint16_t v[4];
    TxUnpackShortRect(p, v);
    *color = {v[0], v[1], v[2], v[3]};
}

// Works on a copy of the record and stores it whole at the end, so a refused version leaves the
// document untouched and fields the item lacks keep their present values. Later items depend on
// this one: it sets the format version, the text form and the attribute words that the other
// readers consult.
void ReadDocument(TxPacker* p, TxDocRef document) {
    const uint32_t version = uint32_t(N(p));
    if (version == 0 || version > kTxFormatVersion) TxFileRead::BadFormat(document, kTxKeyDocument);
    TxDocumentRecord d = *TxDocLock(document);
    d.formatVersion = version;
    d.textForm = N(p);
    // Merges two sources: the display states are dropped, the reader's own bits come from the
    // present record, and the remaining bits come from the file. A file saved with the caret shown
    // loses that flag here, while a document with a borrowed device keeps kTxAttrDeviceBorrowed
    // whatever the file says.
    d.attributes = ((uint32_t(N(p)) & ~(kAttrDisplayStates | kAttrOfReader)) | (d.attributes & kAttrOfReader));
    if (version >= kV1000B) d.attributes2 = uint32_t(N(p));
    if (version >= kV10010) {
        N(p);  // shared-with: a reference of the writing process, never followed
        d.reserved[0] = N(p);
        d.reserved[1] = N(p);
    }
    d.layoutResolution = N(p);
    d.userData = N(p);
    d.layoutTop = N(p);
    d.textBottom = N(p);
    d.scrollUnits[0] = int16_t(N(p));
    d.scrollUnits[1] = int16_t(N(p));
    d.scrollExtra[0] = int16_t(N(p));
    d.scrollExtra[1] = int16_t(N(p));
    // Read in a statement of its own because the operands of | have no fixed order of evaluation,
    // and the low half is stored first. Stored numbers 5 and 3 give 0x00030005.
    const uint32_t low = uint32_t(N(p)) & 0xFFFF;
    d.scrollQuantumMasks = low | (uint32_t(N(p)) << 16);
    d.anchorStart = N(p);
    d.anchorEnd = N(p);
    d.lastUnitStart = N(p);
    d.lastUnitEnd = N(p);
    d.scroll = ReadPoint(p);
    TxUnpackLongPoint(p, &d.scaling.originY, &d.scaling.originX);
    d.scaling.scale = d.drawingScale = N(p);
    // Unless the document scrolls itself, drawing starts from the scroll position just read;
    // otherwise the present draw offset stays.
    if ((d.attributes & kTxAttrSelfScrolling) == 0) d.drawOffset = d.scroll;
    TxUnpackLongRect(p, &d.textBounds);
    // The fields from here on are optional as a group: an item that ends at this point leaves them
    // as the document had them.
    if (!TxAtPackEnd(p)) {
        ReadColor(p, &d.background);
        d.device.origin = ReadPoint(p);
        d.direction = N(p);
        d.referenceValue = N(p);
        d.uniqueCounter = N(p);
        d.layoutValue = N(p);
        d.pageAreaOrigin = ReadPoint(p);
        d.anchorOffset = N(p);
        // Older versions hold one more number here. It must be consumed, or nextEmbedNumber would
        // be taken from the wrong place.
        if (version < kV10017) N(p);
        d.nextEmbedNumber = N(p);
    }
    d.sharedWith = 0;
    *TxDocLock(document) = d;
}

void DisposeBlockStorage(const TxTextBlock& block) {
    for (TxBlockRef ref : {block.text, block.lines, block.auxiliary})
        if (ref != 0 && TxIsValidBlock(ref)) TxUnlockCompletelyAndDispose(ref);
}

// Replaces the document's text blocks by `blocks` (whose storage it takes).
void ReplaceBlocks(TxDocRef document, const std::vector<TxTextBlock>& blocks) {
    // The old storage goes first, while the list still holds its references; only then is the list
    // resized and overwritten. The caller must give up its own claim to the new storage
    // afterwards.
    TxBlockRef list = TxDocLock(document)->textBlocks;
    for (int32_t i = 0; i < TxGetBlockCount(list); ++i) DisposeBlockStorage(TxGetTextBlock(document, i));
    TxSetBlockCount(list, int32_t(blocks.size()));
    for (size_t i = 0; i < blocks.size(); ++i) TxSetTextBlock(document, int32_t(i), blocks[i]);
}

// Builds the complete new table aside and swaps it in only when every block has passed, so a bad
// entry leaves the old blocks in place. The characters come later through ReadBlockText, which
// fills the ranges set up here.
void ReadBlockTable(TxPacker* p, TxDocRef document, uint32_t version, int32_t count) {
    CheckCount(document, p, count, kTxKeyBlockTable);
    TxForgetDocumentMeasures(document);
    std::vector<TxTextBlock> blocks;
    // Owns the storage of the blocks built so far. If the function is left before ReplaceBlocks
    // has taken them, the destructor disposes of them.
    struct Owned {
        std::vector<TxTextBlock>* blocks;
        ~Owned() {
            if (blocks != nullptr)
                for (const TxTextBlock& b : *blocks) DisposeBlockStorage(b);
        }
    } owned{&blocks};
    int32_t expected = 0;
    for (int32_t i = 0; i < count; ++i) {
        TxTextBlock b;
        const int32_t start = N(p), end = N(p);
        // Each block must begin where the previous one ended. After a block 0 to 100, one that
        // starts at 100 passes, and one that starts at 90 or 110 fails. An empty block, with end
        // equal to start, is allowed.
        if (start != expected || end < start || end - start > kTxMaxTextBlockLength)
            TxFileRead::BadFormat(document, kTxKeyBlockTable);  // a gap, an overlap or an oversized block
        expected = end;
        TxInitTextBlock(document, start, 0, &b, false);
        // Stored at once so that the guard covers the new storage before anything else can fail.
        // The reference taken next is good only until the following push_back.
        blocks.push_back(b);
        TxTextBlock& r = blocks.back();
        r.end = end;
        r.flags = uint16_t(N(p));
        r.firstLineNumber = N(p);
        r.lineCount = uint16_t(N(p));
        r.firstParagraphNumber = N(p);
        r.paragraphCount = uint16_t(N(p));
        r.hookValue = N(p);
        TxUnpackLongRect(p, &r.bounds);
        r.endState = ReadLine(p);
        // From this version on each block carries one more number, which is consumed and dropped
        // to stay in step with the next block.
        if (version >= kV10012) N(p);
        r.textForm = TxTextFormClass(uint32_t(TxDocLock(document)->textForm));
    }
    // A document needs at least one block: ReadBlockText looks at the block at count - 1 without a
    // further test.
    if (blocks.empty()) TxFileRead::BadFormat(document, kTxKeyBlockTable);
    ReplaceBlocks(document, blocks);
    // The blocks belong to the document now, so the guard must no longer dispose of them.
    owned.blocks = nullptr;
    // The length stays 0 until post-processing takes it from the end of the last block.
    TxDocLock(document)->textLength = 0;
}

// Appends a stored run of characters to the block that holds `start`; a
// run beyond the last block starts a new block there. No block grows past
// its range, past the largest block size, or leaves a gap.
void ReadBlockText(TxPacker* p, TxDocRef document, int32_t start) {
    // The peek leaves the run in the pack; the TxUnpackBlock call at the end of the function steps
    // past it. Adjusting `bytes` and `length` below therefore changes only this view of it.
    int32_t length = 0;
    const uint8_t* bytes = TxPeekBytes(p, &length);
    if (length == 0) TxFileRead::BadFormat(document, kTxKeyBlockText);
    const bool wide = (TxDocLock(document)->attributes2 & kTxAttr2SixteenBitText) != 0;
    if (wide && bytes[0] == kTxPackTextMarker) {
        ++bytes;
        --length;
    }
    const int32_t count = TxGetTextBlockCount(document);
    int32_t index = -1;
    // Ranges are half open, so an empty block never matches, and a start equal to the end of the
    // text finds no block and goes on to the branch for a new one.
    for (int32_t i = 0; i < count && index < 0; ++i) {
        const TxTextBlock b = TxGetTextBlock(document, i);
        if (start >= b.start && start < b.end) index = i;
    }
    const TxTextBlock last = TxGetTextBlock(document, count - 1);
    if (index < 0) {
        if (start != last.end) TxFileRead::BadFormat(document, kTxKeyBlockText);
        // A last block with neither range nor characters is filled instead of being followed by
        // another, so the first run of a text that is still one empty block lands in that block.
        const bool reuse = last.start == last.end && (last.text == 0 || TxGetBlockCount(last.text) == 0);
        if (!reuse) {
            TxTextBlock b;
            TxInitTextBlock(document, start, 0, &b, false);
            TxBlockRef list = TxDocLock(document)->textBlocks;
            void* at = TxAppendElements(list, 1, false);
            std::memcpy(at, &b, sizeof b);
            TxUnlockBlock(list);
        }
        index = reuse ? count - 1 : count;
        TxTextBlock b = TxGetTextBlock(document, index);
        // Sixteen-bit text takes two bytes a character and two bytes beyond them: 12 bytes make
        // (12 - 2) / 2 = 5 characters. An odd 13 bytes also make 5, but the room computed below is
        // then 2 * 5 + 2 = 12 and the run is refused.
        const int32_t characters = wide ? std::max(length - 2, 0) / 2 : length;
        if (characters > kTxMaxTextBlockLength) TxFileRead::BadFormat(document, kTxKeyBlockText);
        b.end = b.start + characters;
        TxSetTextBlock(document, index, b);
    }
    TxTextBlock b = TxGetTextBlock(document, index);
    // Storage for characters is created when the first run arrives, and the block is written back
    // at once so that the document owns the new reference.
    if (b.text == 0) {
        const TxDocumentRecord d = *TxDocLock(document);
        b.text = TxNewBlockWithId(d.globals->memory, 1, 0, 256, d.blockId);
        TxSetTextBlock(document, index, b);
    }
    // Capacity in bytes, not characters. Since the bytes already held are subtracted, several runs
    // can fill one block: in narrow text a block of 300 characters that holds 200 takes at most
    // 100 more. The start position only selects the block; the bytes always go behind those
    // present.
    const int32_t room = wide ? 2 * (b.end - b.start) + 2 : b.end - b.start;
    const int32_t have = TxGetBlockCount(b.text);
    if (length > room - have) TxFileRead::BadFormat(document, kTxKeyBlockText);
    // Copied aside so that the source does not depend on the peeked pointer while the append makes
    // room.
    std::vector<uint8_t> copy(bytes, bytes + length);
    void* at = TxAppendElements(b.text, length, false);
    std::memcpy(at, copy.data(), copy.size());
    TxUnlockBlock(b.text);
    TxUnpackBlock(p, 0);
}

// The item's value is the start of the block whose lines these are, so the block table must
// already be in place; a start that matches no block fails the read. The lines are gathered and
// checked before the block's old ones are overwritten.
void ReadLines(TxPacker* p, TxDocRef document, int32_t start) {
    const int32_t count = TxGetTextBlockCount(document);
    for (int32_t i = 0; i < count; ++i) {
        TxTextBlock b = TxGetTextBlock(document, i);
        if (b.start != start) continue;
        std::vector<TxLineRecord> lines;
        while (!TxAtPackEnd(p)) {
            lines.push_back(ReadLine(p));
            // Offsets count from the start of the block. Equality is allowed because the
            // terminator sits just at the block's length.
            if (lines.back().offset > b.end - b.start) TxFileRead::BadFormat(document, kTxKeyLineRecords);
        }
        if (lines.empty() || lines.back().flags != kTxPieceTerminator)
            TxFileRead::BadFormat(document, kTxKeyLineRecords);
        TxSetBlockCount(b.lines, int32_t(lines.size()));
        TxBlockLock lock(b.lines);
        std::memcpy(lock.Data(), lines.data(), lines.size() * sizeof(TxLineRecord));
        return;
    }
    TxFileRead::BadFormat(document, kTxKeyLineRecords);
}

// Stores the runs as they come, without checking offsets or indices against the text or the record
// lists. RepairRuns and RepairAnchors do that in post-processing, when the text length and the
// lists are final.
void ReadRuns(TxPacker* p, TxDocRef document, TxBlockRef runs, int32_t count, int32_t key) {
    CheckCount(document, p, count, key);
    std::vector<TxStyleRun> list;
    // The pack may end before the announced count is reached. The list then takes the size of what
    // was read: a count of 5 with three runs present stores three.
    for (int32_t i = 0; i < count && !TxAtPackEnd(p); ++i) {
        TxStyleRun run{};
        run.offset = N(p);
        run.index = uint16_t(N(p));
        list.push_back(run);
    }
    TxSetBlockCount(runs, int32_t(list.size()));
    if (list.empty()) return;
    TxBlockLock lock(runs);
    std::memcpy(lock.Data(), list.data(), list.size() * sizeof(TxStyleRun));
}

void ReadArea(TxPacker* p, TxDocRef document, TxBlockRef shape, int32_t count, int32_t key) {
    CheckCount(document, p, count, key);
    std::vector<TxRect> rects;
    for (int32_t i = 0; i < count && !TxAtPackEnd(p); ++i) {
        TxRect r;
        TxUnpackLongRect(p, &r);
        rects.push_back(r);
    }
    if (rects.size() < 2) TxFileRead::BadFormat(document, key);  // the bounds and at least one rectangle
    TxSetBlockCount(shape, int32_t(rects.size()));
    {
        TxBlockLock lock(shape);
        std::memcpy(lock.Data(), rects.data(), rects.size() * sizeof(TxRect));
    }
    // The first rectangle holds the bounds. They are worked out again from the others, so the
    // stored bounds are not relied on.
    TxRecomputeShapeBounds(shape);
}

// Replaces the selection list with the stored points and two zeroed records behind them. lineStart
// is not in the file and stays 0. Offsets are taken unchecked; ClampSelection later brings them
// inside the text and marks the points to be located again.
void ReadSelection(TxPacker* p, TxDocRef document, uint32_t version, int32_t count) {
    if (count < 1) TxFileRead::BadFormat(document, kTxKeySelection);
    CheckCount(document, p, count, kTxKeySelection);
    std::vector<SelectPoint> points(size_t(count) + 2, SelectPoint{});
    for (int32_t i = 0; i < count; ++i) {
        SelectPoint& s = points[size_t(i)];
        s.offset = N(p);
        s.unitStart = N(p);
        s.unitEnd = N(p);
        TxUnpackLongPoint(p, &s.hitV, &s.hitH);
        s.linePiece = uint16_t(N(p));
        s.caretX = N(p);
        // Before version 10 no preferred position was stored; the caret's own position stands in
        // for it.
        s.preferredX = version >= 10 ? N(p) : s.caretX;
        s.flags = uint16_t(N(p));
    }
    TxDocumentRecord d = *TxDocLock(document);
    TxSetBlockCount(d.selectionList, int32_t(points.size()));
    {
        TxBlockLock lock(d.selectionList);
        std::memcpy(lock.Data(), points.data(), points.size() * sizeof(SelectPoint));
    }
    TxDocLock locked(document);
    // Two points make a range, and the two extra records do not count: 4 points give a list of 6
    // records and 2 ranges. The limit keeps the number inside int16_t.
    locked->selectionRangeCount = int16_t(std::min(count / 2, 0x7FFF));
}

void ReadValues(TxPacker* p, TxDocRef document, TxBlockRef values, int32_t count, int32_t key) {
    CheckCount(document, p, count, key);
    std::vector<int32_t> list;
    for (int32_t i = 0; i < count && !TxAtPackEnd(p); ++i) list.push_back(N(p));
    TxSetBlockCount(values, int32_t(list.size()));
    if (list.empty()) return;
    TxBlockLock lock(values);
    std::memcpy(lock.Data(), list.data(), list.size() * sizeof(int32_t));
}

// A count of 0 disposes of the list.
void ReadPoints(TxPacker* p, TxDocRef document, int32_t count) {
    CheckCount(document, p, count, kTxKeyPointList);
    std::vector<TxPoint> points;
    for (int32_t i = 0; i < count && !TxAtPackEnd(p); ++i) {
        TxPoint point;
        TxUnpackLongPoint(p, &point.v, &point.h);
        points.push_back(point);
    }
    TxSetPointList(document, points);
}

// Fills the caller's copy of the settings, not those of the document. Without a copy the item is
// passed over unread. The members filled here are the ones SameSettings compares.
void ReadSettings(TxPacker* p, TxGlobals* copy) {
    if (copy == nullptr) return;
    for (int i = 0; i < kTxSpecialCharCount; ++i) copy->specialChars[i] = int16_t(N(p));
    N(p);
    TxUnpackBytes(p, copy->specialStrings, int32_t(sizeof copy->specialStrings));
    ReadColor(p, &copy->defaultBackground);
    // These four 16-bit values share the packing of a short rectangle, hence the detour through an
    // array.
    uint16_t further[4];
    TxUnpackShortRect(p, further);
    std::memcpy(copy->furtherValues, further, sizeof further);
}

void ReadStyleSheet(TxPacker* p, TxDocRef document, int32_t count) {
    CheckCount(document, p, count, kTxKeyStyleSheet);
    std::vector<TxStyleSheet> entries;
    for (int32_t i = 0; i < count && !TxAtPackEnd(p); ++i) {
        TxStyleSheet entry{};
        // The form of the name comes from the document's second attribute word, so the document
        // item has to be read before this one.
        TxFileRead::UnpackName(p, entry.name, kTxStyleSheetNameBytes, TxFileRead::NameFormOf(document));
        // A name that fills the whole field would leave no terminator, so the last byte is forced
        // to 0.
        entry.name[kTxStyleSheetNameBytes - 1] = 0;
        entry.styleId = int16_t(N(p));
        entry.parStyleId = int16_t(N(p));
        entries.push_back(entry);
    }
    TxBlockRef sheets = TxDocLock(document)->styleSheets;
    TxSetBlockCount(sheets, int32_t(entries.size()));
    if (entries.empty()) return;
    TxBlockLock lock(sheets);
    std::memcpy(lock.Data(), entries.data(), entries.size() * sizeof(TxStyleSheet));
}

// Frees only the name blocks, not the list. It must run before the records are overwritten, since
// they hold the only references used to find those blocks.
void DisposeLinkNames(TxBlockRef links) {
    for (int32_t i = 0; i < TxGetBlockCount(links); ++i) {
        TxLinkRecord link;
        TxGetElement(links, i, &link);
        if (link.nameBlock != 0 && TxIsValidBlock(link.nameBlock)) TxDisposeBlock(link.nameBlock);
    }
}

// Reads one of the two link lists, chosen by the key. The old list and its names survive until the
// new one is complete. Whether the links lie in order and inside the text is left to RepairLinks.
void ReadLinks(TxPacker* p, TxDocRef document, int32_t key, int32_t count) {
    CheckCount(document, p, count, key);
    TxDocumentRecord d = *TxDocLock(document);
    const TxBlockRef list = key == kTxKeyLinkSources ? d.linkSources : d.linkTargets;
    // The item holds no procedure, so each record gets the default one for its kind.
    const TxProcId proc = TxRegisterProc(key == kTxKeyLinkSources ? &TxDefaultLinkSourceProc : &TxDefaultLinkTargetProc);
    std::vector<TxLinkRecord> links;
    // Owns the name blocks of the records read so far, and frees them if the read fails before the
    // document's list has taken them.
    struct Names {
        std::vector<TxLinkRecord>* links;
        ~Names() {
            if (links != nullptr)
                for (const TxLinkRecord& l : *links) TxDisposeBlockIfAny(l.nameBlock);
        }
    } names{&links};
    for (int32_t i = 0; i < count && !TxAtPackEnd(p); ++i) {
        TxLinkRecord link{};
        link.start = N(p);
        link.end = N(p);
        link.currentStyle = int16_t(N(p));
        for (int16_t& style : link.styles) style = int16_t(N(p));
        link.proc = proc;
        // Added before its name is read, so that a name block created below is under the guard as
        // soon as it is stored. It also lets a link without a name go straight to the next record.
        links.push_back(link);
        const int32_t length = N(p);
        if (length == 0) continue;
        int32_t stored = 0;
        const uint8_t* name = TxPeekBytes(p, &stored);
        // The length is stored twice, as a number and as the size of the byte block, and the two
        // must agree.
        if (length < 0 || stored != length) TxFileRead::BadFormat(document, key);
        // A shorter name fits in the record and keeps a 0 behind it, because the record started
        // zeroed. A name of exactly kTxLinkInlineName bytes already needs a block of its own, made
        // one byte longer than the name.
        if (length < kTxLinkInlineName) {
            std::memcpy(links.back().name, name, size_t(length));
        } else {
            TxBlockRef block = TxNewBlockWithId(d.globals->memory, 1, length + 1, 16, d.blockId, true);
            links.back().nameBlock = block;
            TxBlockLock lock(block);
            // Peeked again instead of using `name`, because a block was created since that pointer
            // was taken.
            std::memcpy(lock.Data(), TxPeekBytes(p, &stored), size_t(length));
        }
        TxUnpackBlock(p, 0);
    }
    // The last record is the end marker, not a link; RepairLinks later moves it to two past the
    // text length.
    if (links.empty()) TxFileRead::BadFormat(document, key);  // the list's end marker at least
    DisposeLinkNames(list);
    TxSetBlockCount(list, int32_t(links.size()));
    {
        TxBlockLock lock(list);
        std::memcpy(lock.Data(), links.data(), links.size() * sizeof(TxLinkRecord));
    }
    // The document's list now refers to the name blocks, so the guard lets go of them.
    names.links = nullptr;
}

bool Excluded(TxDocRef document, uint32_t bit) { return (TxDocLock(document)->saveExclusions & bit) != 0; }
bool Shared(TxDocRef document, uint32_t bit) { return (TxDocLock(document)->sharingFlags & bit) != 0; }

// Routes an item to its reader. Depending on the key, `value` is a count or the text position
// where a block starts. Items for parts the document excludes or shares are skipped, which leaves
// those parts as they are.
void ReadItem(TxPacker* p, TxDocRef document, int32_t key, int32_t value, void* parameter) {
    const TxDocumentRecord d = *TxDocLock(document);
    // Until a document item has set the version, the current format is assumed.
    const uint32_t version = d.formatVersion != 0 ? d.formatVersion : kTxFormatVersion;
    switch (key) {
    case kTxKeyDocument: ReadDocument(p, document); break;
    case kTxKeyBlockTable:
        if (!Excluded(document, kTxExcludeText)) ReadBlockTable(p, document, version, value);
        break;
    case kTxKeyBlockText:
        if (!Excluded(document, kTxExcludeText)) ReadBlockText(p, document, value);
        break;
    case kTxKeyLineRecords:
        if (!Excluded(document, kTxExcludeText)) ReadLines(p, document, value);
        break;
    case kTxKeyStyleRuns:
        // Runs are read even where sharing bit 0x1 keeps the style records from being replaced.
        // Post-processing sets an index beyond the list to 0.
        if (!Excluded(document, kTxExcludeStyles)) ReadRuns(p, document, d.styleRuns, value, key);
        break;
    case kTxKeyParRuns:
        if (!Excluded(document, kTxExcludePars)) ReadRuns(p, document, d.parRuns, value, key);
        break;
    case kTxKeyThirdRuns:
        if (version >= kV10017) ReadRuns(p, document, d.exclusionAnchors, value, key);
        break;
    case kTxKeyStyles:
        if (!Excluded(document, kTxExcludeStyles) && !Shared(document, 0x1)) ReadStyles(p, document, version, value);
        break;
    case kTxKeyPars:
        if (!Excluded(document, kTxExcludePars) && !Shared(document, 0x1)) ReadPars(p, document, version, value);
        break;
    case kTxKeyFonts:
        if (!Excluded(document, kTxExcludeStyles) && !Shared(document, 0x1)) ReadFonts(p, document, version, value);
        break;
    case kTxKeyPageArea:
        if (!Excluded(document, kTxExcludePageArea) && !Shared(document, 0x8))
            ReadArea(p, document, d.pageArea, value, key);
        break;
    case kTxKeyExclusionArea:
        if (!Shared(document, 0x10)) ReadArea(p, document, d.exclusionArea, value, key);
        break;
    case kTxKeySelection: ReadSelection(p, document, version, value); break;
    case kTxKeyPointList: ReadPoints(p, document, value); break;
    case kTxKeyDocInfo:
        if (!Excluded(document, kTxExcludeDocInfo)) ReadDocInfo(p, document, version);
        break;
    case kTxKeyValues1:
        if (!Excluded(document, kTxExcludePageArea)) ReadValues(p, document, d.spare1, value, key);
        break;
    case kTxKeyValues2: ReadValues(p, document, d.spare2, value, key); break;
    case kTxKeySettings: ReadSettings(p, static_cast<TxGlobals*>(parameter)); break;
    case kTxKeyStyleSheet:
        if (!Excluded(document, kTxExcludeStyleSheet) && !Shared(document, 0x1)) ReadStyleSheet(p, document, value);
        break;
    case kTxKeyLinkSources:
    case kTxKeyLinkTargets: ReadLinks(p, document, key, value); break;
    default: break;  // the visible area belongs to the window; the rest hold nothing
    }
}

}  // namespace

TxFileRead::TxNameForm TxFileRead::NameFormOf(TxDocRef document) {
    return (TxGetAttributes2(document) & kTxAttr2WideNames) != 0 ? TxNameForm::Wide : TxNameForm::Narrow;
}

// Fills a field of `size` bytes from either stored form. The wide form is read into a zeroed
// buffer of `size` units and narrowed into a second zeroed one, so the whole field is overwritten
// and what follows a short name is 0.
void TxFileRead::UnpackName(TxPacker* p, void* field, int32_t size, TxNameForm form) {
    if (form == TxNameForm::Narrow) {
        TxUnpackBytes(p, field, size);
        return;
    }
    std::vector<uint16_t> units(size_t(size), 0);
    // The returned count is limited to the buffer, so a longer stored name cannot make the
    // narrowing run past its units. Ten bytes give 5 units.
    const int32_t bytes = std::min(TxUnpackBytes(p, units.data(), 2 * size), 2 * size);
    std::vector<uint8_t> narrow(size_t(size), 0);
    TxNarrowText(units.data(), narrow.data(), bytes / 2);
    std::memcpy(field, narrow.data(), size_t(size));
}

// Raises the failure with the item's key as its detail. The readers have no code for going on
// after a bad value, so this must not return to them.
void TxFileRead::BadFormat(TxDocRef document, int32_t key) {
    TxRaiseFailure(TxGetGlobals(document)->memory, kTxFileBadFormat, key);
}

// Compares member by member, because the globals also hold things, such as the memory reference,
// that are not settings of a file.
bool TxFileRead::SameSettings(const TxGlobals& a, const TxGlobals& b) {
    return std::memcmp(a.specialChars, b.specialChars, sizeof a.specialChars) == 0 &&
           std::memcmp(a.specialStrings, b.specialStrings, sizeof a.specialStrings) == 0 &&
           a.defaultBackground == b.defaultBackground &&
           std::memcmp(a.furtherValues, b.furtherValues, sizeof a.furtherValues) == 0;
}

// Returns 1 for an item that was dealt with or passed over, and 0 only for a header whose
// signature does not match. The tests run in a fixed order: the filter key and an empty point list
// need no data, so they come before the test for an empty item.
int32_t TxStandardReadHandler(TxDocRef document, int32_t key, TxBlockRef data, int32_t* value, void* parameter,
                              int32_t*) {
    if (key == kTxKeyErrorFilter) {
        // Reading passes over keys without a handler and foreign settings.
        if (*value == kTxFileNoHandler || *value == kTxFileSettingsDiffer) *value = 0;
        return 1;
    }
    // Without this case a count of 0 that comes with no data would return below and leave the old
    // point list in place.
    if (key == kTxKeyPointList && *value == 0) {
        TxSetPointList(document, {});
        return 1;
    }
    if (data == 0 || TxGetBlockByteSize(data) == 0) return 1;
    TxUnpackScope packer(data);
    if (key == kTxKeyHeader) return TxUnpackNumber(packer.Get()) == kTxFileSignature ? 1 : 0;
    ReadItem(packer.Get(), document, key, *value, parameter);
    // The readers do not test each number they take, so damage to the pack is looked for once,
    // after the item. By then the values may already be in the document, and the failure tells the
    // caller not to use it.
    if (packer->damaged) TxFileRead::BadFormat(document, key);
    return 1;
}
