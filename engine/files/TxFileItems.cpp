// The standard write procedure: what each key of the engine file carries,
// field by field, in the packed form.

#include <algorithm>
#include <cstring>

#include "TxBlockText.h"
#include "TxDocumentRecord_p.h"
#include "TxDocument.h"
#include "TxFileFormat.h"
#include "TxFileItems_p.h"
#include "TxGlobals.h"
#include "TxLinkRecord.h"
#include "TxMemory.h"
#include "TxNumberPacking.h"
#include "TxProcTable.h"
#include "TxShape.h"
#include "TxStyleRun.h"
#include "TxStyleSheet.h"
#include "TxTextBlock.h"

using namespace TxFileItems;

namespace {


void P16(TxPacker* p, int32_t v) { TxPackNumber(p, kTxPack16, v); }
// Masking keeps the number positive: 0xFFFF is packed as 65535, where a signed 16-bit field would
// give -1.
void P16u(TxPacker* p, uint32_t v) { TxPackNumber(p, kTxPack16, int32_t(v & 0xFFFF)); }
void P32(TxPacker* p, int32_t v) { TxPackNumber(p, kTxPack32, v); }
// A color has four 16-bit parts, the same shape as a short rectangle, and shares its packing.
void PColor(TxPacker* p, const TxColor& c) {
    const uint16_t v[4] = {c.red, c.green, c.blue, c.fourth};
    TxPackShortRect(p, v);
}
void PPoint(TxPacker* p, const TxPoint& point) { TxPackLongPoint(p, point.v, point.h); }

// Used for the line records and for the end state in each block table entry, so a change to the
// fields or their order changes both items.
void PLine(TxPacker* p, const TxLineRecord& line) {
    P16u(p, line.offset);
    P16(p, int16_t(line.extra));
    P16(p, line.baseline);
    P16u(p, line.flags);
    P16(p, line.container);
    TxPackLongRect(p, line.rect);
}

// The fields carry no tags, so their order and widths are the format: adding, dropping or moving
// one shifts the meaning of all that follow. The version goes first.
void WriteDocument(TxPacker* p, const TxDocumentRecord& d) {
    P32(p, int32_t(kTxFormatVersion));
    P32(p, d.textForm);
    P32(p, int32_t(d.attributes));
    P32(p, int32_t(d.attributes2));
    P32(p, 0);  // shared-with: a reference that means nothing in another process
    P32(p, d.reserved[0]);
    P32(p, d.reserved[1]);
    P32(p, d.layoutResolution);
    P32(p, d.userData);
    P32(p, d.layoutTop);
    P32(p, d.textBottom);
    P16(p, d.scrollUnits[0]);
    P16(p, d.scrollUnits[1]);
    P16(p, d.scrollExtra[0]);
    P16(p, d.scrollExtra[1]);
    // The two 16-bit halves go as separate numbers, low half first: 0x00070003 is packed as 3,
    // then 7.
    P32(p, int32_t(d.scrollQuantumMasks & 0xFFFF));
    P32(p, int32_t(d.scrollQuantumMasks >> 16));
    P32(p, d.anchorStart);
    P32(p, d.anchorEnd);
    P32(p, d.lastUnitStart);
    P32(p, d.lastUnitEnd);
    PPoint(p, d.scroll);
    TxPackLongPoint(p, d.scaling.originY, d.scaling.originX);
    P32(p, d.scaling.scale);
    TxPackLongRect(p, d.textBounds);
    PColor(p, d.background);
    PPoint(p, d.device.origin);
    P32(p, d.direction);
    P32(p, d.referenceValue);
    P32(p, d.uniqueCounter);
    P32(p, d.layoutValue);
    PPoint(p, d.pageAreaOrigin);
    P32(p, d.anchorOffset);
    P16(p, d.nextEmbedNumber);
}

// Packs one entry for each text block and leaves the number of entries in *value. *size is what
// the records take in memory, not the length of the packed data.
void WriteBlockTable(TxPacker* p, const TxDocumentRecord& d, int32_t* value, int32_t* size) {
    const bool noLines = (d.attributes & kTxAttrNoLineRecords) != 0;
    const int32_t count = TxGetBlockCount(d.textBlocks);
    for (int32_t i = 0; i < count; ++i) {
        TxTextBlock b;
        TxGetElement(d.textBlocks, i, &b);
        P32(p, b.start);
        P32(p, b.end);
        // When the document keeps no line records, every block is marked for remeasuring in the
        // file. The mark goes only into the packed number; the document's own flags stay as they
        // are.
        P16u(p, uint16_t(b.flags | (noLines ? kTxBlockRemeasure : 0)));
        P32(p, b.firstLineNumber);
        P16u(p, b.lineCount);
        P32(p, b.firstParagraphNumber);
        P16u(p, b.paragraphCount);
        P32(p, b.hookValue);
        TxPackLongRect(p, b.bounds);
        PLine(p, b.endState);
        // A constant zero closes each entry and holds a place in the layout, so it must be kept.
        P32(p, 0);
    }
    *value = count;
    *size = count * int32_t(sizeof(TxTextBlock));
}

// Finds the block by exact start, not by containment: with blocks starting at 0, 500 and 900, 500
// gives 1 and 600 gives -1.
int32_t BlockAt(TxDocRef document, int32_t start) {
    const int32_t count = TxGetTextBlockCount(document);
    for (int32_t i = 0; i < count; ++i)
        if (TxGetTextBlock(document, i).start == start) return i;
    return -1;
}

// Here *value is input: the start offset of the block whose text is wanted. If no block starts
// there, nothing is packed and TxStandardWriteHandler empties the output, so no item results.
void WriteBlockText(TxPacker* p, TxDocRef document, const TxDocumentRecord& d, int32_t* value, int32_t* size) {
    const int32_t index = BlockAt(document, *value);
    if (index < 0) return;
    if ((d.attributes2 & kTxAttr2SixteenBitText) != 0) {
        // Text in 16-bit form is packed from an encoded copy, and the length comes from that copy,
        // not from the block's range.
        TxBlockOwner encoded(TxEncodeBlockText(document, index));
        TxBlockLock lock(encoded.Get());
        TxPackTextBytes(p, lock.Data(), TxGetBlockByteSize(encoded.Get()), true);
    } else {
        // The hook runs before the record is fetched, since a copy taken earlier would miss a text
        // reference the hook sets. If there is still no text afterwards, nothing is packed.
        TxCallHook<kTxHookLoadBlock>(document, index);
        TxTextBlock b = TxGetTextBlock(document, index);
        if (b.text == 0) return;
        // The smaller of the two lengths is taken so that packing never reads past the text: a
        // range of 400 over 380 stored bytes packs 380.
        const int32_t count = std::min(b.end - b.start, TxGetBlockByteSize(b.text));
        TxBlockLock lock(b.text);
        TxPackBytes(p, lock.Data(), count);
    }
    *size = TxGetTextBlock(document, index).end - TxGetTextBlock(document, index).start;
}

// As with the block text, *value comes in as the block's start offset and is left unchanged. A
// block without line records packs nothing.
void WriteLines(TxPacker* p, TxDocRef document, int32_t* value, int32_t* size) {
    const int32_t index = BlockAt(document, *value);
    if (index < 0) return;
    TxTextBlock b = TxGetTextBlock(document, index);
    if (b.lines == 0) return;
    const int32_t count = TxGetBlockCount(b.lines);
    for (int32_t i = 0; i < count; ++i) {
        TxLineRecord line;
        TxGetElement(b.lines, i, &line);
        PLine(p, line);
    }
    *size = TxGetBlockByteSize(b.lines);
}

// Serves the style, paragraph and third runs alike. A null or empty list packs nothing and gives a
// count of 0, which ends as no item at all.
void WriteRuns(TxPacker* p, TxBlockRef runs, int32_t* value, int32_t* size) {
    const int32_t count = runs != 0 ? TxGetBlockCount(runs) : 0;
    for (int32_t i = 0; i < count; ++i) {
        TxStyleRun run;
        TxGetElement(runs, i, &run);
        P32(p, run.offset);
        P16u(p, run.index);
    }
    *value = count;
    *size = count * int32_t(sizeof(TxStyleRun));
}

// Packs the rectangles in list order, with their number in *value. A null shape is treated like an
// empty one.
void WriteRects(TxPacker* p, TxBlockRef shape, int32_t* value, int32_t* size) {
    const int32_t count = shape != 0 ? TxGetBlockCount(shape) : 0;
    for (int32_t i = 0; i < count; ++i) {
        TxRect r;
        TxGetElement(shape, i, &r);
        TxPackLongRect(p, r);
    }
    *value = count;
    *size = count * int32_t(sizeof(TxRect));
}

// The count is limited by the elements the list really has. Three ranges give 6 points even if the
// list holds 8; no range gives 1, or 0 when the list is empty.
void WriteSelection(TxPacker* p, const TxDocumentRecord& d, int32_t* value, int32_t* size) {
    // A caret is one point; ranges are two points each.
    const int32_t points = std::min(d.selectionRangeCount > 0 ? 2 * d.selectionRangeCount : 1,
                                    TxGetBlockCount(d.selectionList));
    for (int32_t i = 0; i < points; ++i) {
        SelectPoint point{};
        TxGetElement(d.selectionList, i, &point);
        P32(p, point.offset);
        P32(p, point.unitStart);
        P32(p, point.unitEnd);
        TxPackLongPoint(p, point.hitV, point.hitH);
        P16u(p, point.linePiece);
        P32(p, point.caretX);
        P32(p, point.preferredX);
        P16u(p, point.flags);
    }
    *value = points;
    *size = points * int32_t(sizeof(SelectPoint));
}

void WriteValues(TxPacker* p, TxBlockRef values, int32_t* value, int32_t* size) {
    const int32_t count = values != 0 ? TxGetBlockCount(values) : 0;
    for (int32_t i = 0; i < count; ++i) {
        int32_t v = 0;
        TxGetElement(values, i, &v);
        P32(p, v);
    }
    *value = count;
    *size = count * 4;
}

// The values come from the engine globals, not from the document record. Neither a value nor a
// size is set, so the unpacked size is reported as 0.
void WriteSettings(TxPacker* p, const TxGlobals& g) {
    for (int i = 0; i < kTxSpecialCharCount; ++i) P16(p, g.specialChars[i]);
    P16(p, 0);  // the word after the codes
    TxPackBytes(p, g.specialStrings, int32_t(sizeof g.specialStrings));
    PColor(p, g.defaultBackground);
    uint16_t further[4];
    // Copies exactly 8 bytes, so that the packer gets an array of four 16-bit parts.
    std::memcpy(further, g.furtherValues, sizeof further);
    TxPackShortRect(p, further);
}

// WriteItem comes here only when the list has entries, which is why there is no test for null as
// in WriteRuns. No size is reported for this item.
void WriteStyleSheet(TxPacker* p, TxBlockRef sheets, int32_t* value) {
    const int32_t count = TxGetBlockCount(sheets);
    for (int32_t i = 0; i < count; ++i) {
        TxStyleSheet entry;
        TxGetElement(sheets, i, &entry);
        // The name goes at its full fixed width, so each entry has the same fields and needs no
        // length.
        TxPackBytes(p, entry.name, kTxStyleSheetNameBytes);
        P16(p, entry.styleId);
        P16(p, entry.parStyleId);
    }
    *value = count;
}

// Entries vary in length because of the name, so they can only be read one after another from the
// start. WriteItem calls this only for a list that is not empty.
void WriteLinks(TxPacker* p, TxBlockRef links, int32_t* value, int32_t* size) {
    const int32_t count = TxGetBlockCount(links);
    for (int32_t i = 0; i < count; ++i) {
        TxLinkRecord link;
        TxGetElement(links, i, &link);
        P32(p, link.start);
        P32(p, link.end);
        P16(p, link.currentStyle);
        for (int16_t style : link.styles) P16(p, style);
        std::string name;
        // A valid name block takes precedence; otherwise the name held in the record itself is
        // used.
        if (link.nameBlock != 0 && TxIsValidBlock(link.nameBlock)) {
            TxBlockLock lock(link.nameBlock);
            const char* text = lock.As<char>();
            // The search for the terminator is bounded by the block's size, so a name that fills
            // the block without one ends at the block's end.
            name.assign(text, strnlen(text, size_t(TxGetBlockByteSize(link.nameBlock))));
        } else {
            name.assign(link.name, strnlen(link.name, sizeof link.name));
        }
        // The length goes first because the name is packed without a terminator: "top" becomes 3
        // and then three bytes.
        P32(p, int32_t(name.size()));
        TxPackBytes(p, name.data(), int32_t(name.size()));
    }
    *value = count;
    *size = count * int32_t(sizeof(TxLinkRecord));
}

// Each point goes vertical part first, like the other points in the file.
void WritePoints(TxPacker* p, TxBlockRef list, int32_t* value, int32_t* size) {
    const int32_t count = TxGetBlockCount(list);
    for (int32_t i = 0; i < count; ++i) {
        TxPoint point;
        TxGetElement(list, i, &point);
        TxPackLongPoint(p, point.v, point.h);
    }
    *value = count;
    *size = count * int32_t(sizeof(TxPoint));
}

// Bits set in saveExclusions name groups of items to leave out of the file; one bit may cover
// several keys, as kTxExcludeText does for the block table, the text and the line records.
bool Excluded(const TxDocumentRecord& d, uint32_t bit) { return (d.saveExclusions & bit) != 0; }

// Packs the item of one key; false when the key writes nothing now.
bool WriteItem(TxPacker* p, TxDocRef document, int32_t key, int32_t* value, int32_t* size) {
    // The record is copied and the temporary lock ends with this statement, so the calls below,
    // the load hook among them, run without it. The copy is a snapshot: what they change in the
    // record does not show in d.
    const TxDocumentRecord d = *TxDocLock(document);
    // Any sharing flag holds back the document, styles, paragraphs, fonts, info, settings and
    // style sheet. The three areas test a bit of their own instead: with only 0x4 set the visible
    // area is left out, but sharing does not stop the page and exclusion areas.
    const bool shared = d.sharingFlags != 0;
    switch (key) {
    // The first and the last item carry the same data, the signature with the format version as
    // value; only the key tells them apart.
    case kTxKeyHeader:
    case kTxKeyEnd:
        P16(p, kTxFileSignature);
        *value = int32_t(kTxFormatVersion);
        return true;
    case kTxKeyDocument:
        if (shared) return false;
        WriteDocument(p, d);
        *size = 1184;
        return true;
    case kTxKeyBlockTable:
        if (Excluded(d, kTxExcludeText)) return false;
        WriteBlockTable(p, d, value, size);
        return true;
    case kTxKeyBlockText:
        if (Excluded(d, kTxExcludeText)) return false;
        WriteBlockText(p, document, d, value, size);
        return true;
    case kTxKeyLineRecords:
        if (Excluded(d, kTxExcludeText)) return false;
        WriteLines(p, document, value, size);
        return true;
    case kTxKeyStyleRuns:
        if (Excluded(d, kTxExcludeStyles)) return false;
        WriteRuns(p, d.styleRuns, value, size);
        return true;
    case kTxKeyParRuns:
        if (Excluded(d, kTxExcludePars)) return false;
        WriteRuns(p, d.parRuns, value, size);
        return true;
    // This key carries the exclusion anchors, packed in the same form as style runs.
    case kTxKeyThirdRuns:
        if (TxGetBlockCount(d.exclusionAnchors) == 0) return false;
        WriteRuns(p, d.exclusionAnchors, value, size);
        return true;
    case kTxKeyStyles:
        if (Excluded(d, kTxExcludeStyles) || shared) return false;
        WriteStyles(p, document, d, value, size);
        return true;
    case kTxKeyPars:
        if (Excluded(d, kTxExcludePars) || shared) return false;
        WritePars(p, d, value, size);
        return true;
    case kTxKeyFonts:
        if (Excluded(d, kTxExcludeStyles) || shared) return false;
        WriteFonts(p, d, value, size);
        return true;
    case kTxKeyVisibleArea:
        if (d.sharingFlags & 0x4) return false;
        WriteRects(p, d.visibleArea, value, size);
        return true;
    case kTxKeyPageArea:
        if (Excluded(d, kTxExcludePageArea) || (d.sharingFlags & 0x8)) return false;
        WriteRects(p, d.pageArea, value, size);
        return true;
    case kTxKeyExclusionArea:
        if (d.sharingFlags & 0x10) return false;
        WriteRects(p, d.exclusionArea, value, size);
        return true;
    // The selection is packed whatever the sharing flags and exclusions say.
    case kTxKeySelection:
        WriteSelection(p, d, value, size);
        return true;
    case kTxKeyPointList:
        if (d.pointList == 0 || TxGetBlockCount(d.pointList) == 0) return false;
        WritePoints(p, d.pointList, value, size);
        return true;
    case kTxKeyDocInfo:
        if (Excluded(d, kTxExcludeDocInfo) || shared) return false;
        WriteDocInfo(p, d.info);
        *size = int32_t(sizeof(TxDocInfo));
        return true;
    // These values follow the page area's exclusion bit, while kTxKeyValues2 depends only on its
    // list having entries.
    case kTxKeyValues1:
        if (Excluded(d, kTxExcludePageArea) || TxGetBlockCount(d.spare1) == 0) return false;
        WriteValues(p, d.spare1, value, size);
        return true;
    case kTxKeyValues2:
        if (TxGetBlockCount(d.spare2) == 0) return false;
        WriteValues(p, d.spare2, value, size);
        return true;
    case kTxKeySettings:
        if (shared) return false;
        WriteSettings(p, *d.globals);
        return true;
    case kTxKeyStyleSheet:
        if (Excluded(d, kTxExcludeStyleSheet) || shared || TxGetBlockCount(d.styleSheets) == 0) return false;
        WriteStyleSheet(p, d.styleSheets, value);
        return true;
    case kTxKeyLinkSources:
        if (TxGetBlockCount(d.linkSources) == 0) return false;
        WriteLinks(p, d.linkSources, value, size);
        return true;
    case kTxKeyLinkTargets:
        if (TxGetBlockCount(d.linkTargets) == 0) return false;
        WriteLinks(p, d.linkTargets, value, size);
        return true;
    // Keys with no case here, such as kTxKeyDocValues, kTxKeyEmbed or kTxKeyNotify, yield no item
    // from the standard handler.
    default:
        return false;
    }
}

}  // namespace

// Answers 1 on every path, so a call yields at most one item. For block text and line records the
// caller must set *value to a block's start and call once for each block.
int32_t TxStandardWriteHandler(TxDocRef document, int32_t key, TxBlockRef out, int32_t* value, void*,
                               int32_t* unpackedSize) {
    *unpackedSize = 0;
    // For this key *value holds a result code, not an item's value, and nothing is packed. Only
    // kTxFileForeignWriter is cleared to 0; other codes pass through unchanged.
    if (key == kTxKeyErrorFilter) {
        // Saving passes over items written by other handlers.
        if (*value == kTxFileForeignWriter) *value = 0;
        return 1;
    }
    TxUnpackScope packer(out);  // unlocks the block should a failure pass
    int32_t size = 0;
    // A false answer does not skip the steps below: packing is still ended, and the block is then
    // emptied.
    const bool wrote = WriteItem(packer.Get(), document, key, value, &size);
    // Packing must end before the size test that follows, because the test counts the end token:
    // one byte means that nothing else was packed.
    TxEndPacking(packer.Get());
    // An item with nothing but the end token is not written.
    if (!wrote || TxGetBlockByteSize(out) <= 1) TxSetBlockCount(out, 0);
    *unpackedSize = size;
    return 1;
}
