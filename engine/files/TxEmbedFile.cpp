// Saving and reading embedded objects as kTxKeyEmbed items of the engine file.
//
// Each object is one item: the reference's fields, its type data and any
// extra bytes its procedure adds, packed (TxNumberPacking.h). Reading
// checks every count and length against the bytes that remain: an item
// whose counts contradict its bytes fails the read with kTxFileBadFormat;
// an item that simply ends early leaves the missing data empty.

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxEmbed.h"
#include "TxEmbedProcs.h"
#include "TxFailure.h"
#include "TxFileFormat.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxNumberPacking.h"
#include "TxProcTable.h"
#include "TxRecordLists_p.h"
#include "TxRecords.h"
#include "TxStyleInfo.h"

namespace {

// The two limits are compared differently. This one is tested with ">", so a file at exactly
// 0x1000B still has neither an item version nor a frame; the next is tested with ">=".
constexpr uint32_t kVersionWithFrame = 0x1000B;     // above it: version and frame
constexpr uint32_t kVersionWithSecond = 0x20000;    // from it: second-data field
// The area of a file with wide text: 45 units of 16 bits, which narrow to 45 bytes, of which
// ReadArea keeps the first 44.
constexpr int32_t kWideAreaBytes = 90;
// Type (2), flags (2), value (4), rectangle (16) and item size (4). The size stands at offset 24
// and counts these 28 bytes too.
constexpr int32_t kItemHeaderBytes = 28;
constexpr int32_t kMaxPictureListItems = 0x7FFF;

// These three tests fix the layout of an item: the writing and the reading half both ask them, so
// a type added to one changes what is expected in the file as well.
bool HasPictureHeader(int32_t type) { return type == 5 || type == 8 || type == 9 || type == 10 || (type >= 15 && type <= 22); }
bool HasDataBytes(int32_t type) {
    return type == 8 || type == 11 || type == 12 || type == 13 || type == 28 || type == 29 || type == 36 ||
           (type >= 15 && type <= 20);
}
// Type 8 writes one byte run only; the other data types may be followed by a run for `secondData`.
bool HasSecondBytes(int32_t type) { return HasDataBytes(type) && type != 8; }


// ---- Writing -------------------------------------------------------------

void P16(TxPacker* p, int32_t v) { TxPackNumber(p, kTxPack16, int16_t(v)); }
void P32(TxPacker* p, int32_t v) { TxPackNumber(p, kTxPack32, v); }

// Copies the bytes out instead of casting the pointer, because the offsets inside a packed block
// need not be aligned for T.
template <class T>
T Read(const uint8_t* at) {
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

void PackBlockBytes(TxPacker* p, TxBlockRef block) {
    TxBlockLock lock(block);
    TxPackBytes(p, lock.Data(), TxGetBlockByteSize(block));
}

// Writes the header number by number, in the order ReadPictureHeader takes them. New fields can
// only go at the end, behind a higher item version, as the mapping mode and the extents do.
void PackPictureHeader(TxPacker* p, const TxEmbedRef& r) {
    TxPictureHeader h;
    std::memcpy(&h, r.area, sizeof h);
    P16(p, h.values16[0]);
    P16(p, h.values16[1]);
    P32(p, h.values32[0]);
    P32(p, h.values32[1]);
    TxPackLongRect(p, h.rect);
    P32(p, h.mappingMode);
    for (int16_t v : h.values) P16(p, v);
    P16(p, h.extentX);
    P16(p, h.extentY);
}

// A polygon: base size, reserved, count, then the points (as many as the
// block really holds).
void PackPolygon(TxPacker* p, const uint8_t* bytes, int32_t size) {
    // The head starts as zeros, so a block shorter than 8 bytes gives a count of 0 and no points.
    int16_t head[4] = {};
    std::memcpy(head, bytes, std::min<size_t>(sizeof head, size_t(std::max(size, 0))));
    // The count written must equal the number of points that follow, since the reader takes
    // exactly that many. A 40-byte block that claims 10 points has room for (40 - 8) / 8 = 4, so 4
    // is written.
    const int32_t count = std::clamp<int32_t>(head[3], 0, std::max(0, size - 8) / 8);
    for (int i = 0; i < 3; ++i) P16(p, head[i]);
    P16(p, count);
    for (int32_t i = 0; i < count; ++i) {
        P32(p, Read<int32_t>(bytes + 8 + 8 * i));
        P32(p, Read<int32_t>(bytes + 12 + 8 * i));
    }
}

// Works in two passes: the first finds the items that lie whole inside the block, the second
// writes their number and then the items. The count comes before the items in the file, so it has
// to be known first.
void PackPictureList(TxPacker* p, const uint8_t* bytes, int32_t size) {
    int16_t head[4] = {};
    if (size >= 8) std::memcpy(head, bytes, sizeof head);
    int32_t at = 8;
    std::vector<int32_t> items;
    for (int32_t i = 0; i < head[3] && at + kItemHeaderBytes <= size; ++i) {
        const int32_t itemSize = Read<int32_t>(bytes + at + 24);
        // An item below 28 bytes has no room for its own header, and one past the end can't be
        // read; the walk stops there and keeps the items before it. In a 100-byte block, a 40-byte
        // item at 8 leads to offset 48, where a claimed size of 60 exceeds the 52 bytes left, so
        // one item is written.
        if (itemSize < kItemHeaderBytes || itemSize > size - at) break;
        items.push_back(at);
        at += itemSize;
    }
    for (int i = 0; i < 3; ++i) P16(p, head[i]);
    P16(p, int32_t(items.size()));
    for (int32_t start : items) {
        const uint8_t* item = bytes + start;
        const int16_t type = Read<int16_t>(item);
        const int32_t itemSize = Read<int32_t>(item + 24);
        const uint8_t* data = item + kItemHeaderBytes;
        const int32_t dataSize = itemSize - kItemHeaderBytes;
        P16(p, type);
        P16(p, Read<uint16_t>(item + 2));
        P32(p, Read<int32_t>(item + 4));
        P32(p, itemSize);
        TxPackLongRect(p, Read<TxRect>(item + 8));
        // Nothing follows the header of an item without data. The reader draws the same conclusion
        // from a declared size of 28.
        if (dataSize == 0) continue;
        switch (type) {
        case 4: PackPolygon(p, data, dataSize); break;
        case 6: case 13: break;
        // A number is written even when the data is too short to hold one, because the reader
        // takes one for any declared size above 28.
        case 7: case 10: P32(p, dataSize >= 4 ? Read<int32_t>(data) : 0); break;
        case 9: case 11: case 12:
            // Four numbers go out whatever the size, with 0 for those the data doesn't fully hold:
            // 5 bytes give two real values and two zeros.
            for (int k = 0; k < 4; ++k) P16(p, dataSize >= 2 * (k + 1) ? Read<int16_t>(data + 2 * k) : 0);
            break;
        case 14:
            P16(p, dataSize >= 2 ? Read<int16_t>(data) : 0);
            // The run leaves out the 16-bit value just written. With 10 bytes of data the item
            // size is 38 and the run has 8 bytes, which is the 38 - 30 the reader asks for.
            TxPackBytes(p, data + 2, std::max(0, dataSize - 2));
            break;
        default: TxPackBytes(p, data, dataSize); break;
        }
    }
}

// Called only when DataPresent agrees, so the data field holds a valid block for the types that
// use it as one. The order of the numbers and runs here is mirrored by ReadTypeData.
void PackTypeData(TxPacker* p, const TxEmbedRef& r) {
    const int32_t type = TxEmbedTypeOf(r);
    if (HasPictureHeader(type)) PackPictureHeader(p, r);
    const TxBlockRef data = r.data;
    switch (type) {
    case 5: {
        // The size goes ahead of the run so that ReadBitmap can check the run's length against it
        // before making a block.
        P32(p, TxGetBlockByteSize(data));
        PackBlockBytes(p, data);
        TxBitmapHeader h;
        { TxBlockLock lock(data); std::memcpy(&h, lock.Data(), sizeof h); }
        // A table whose block is gone is saved as none: a size of 0 and no run.
        const TxBlockRef table = h.colourTable != 0 && TxIsValidBlock(h.colourTable) ? h.colourTable : 0;
        const int32_t count = table != 0 ? TxGetBlockByteSize(table) : 0;
        P32(p, count);
        if (count != 0) PackBlockBytes(p, table);
        return;
    }
    case 6: case 10: {
        const int32_t size = TxGetBlockByteSize(data);
        // A size of 0 stands for an empty object and ends the data; the readers then leave the
        // data field 0.
        P32(p, size);
        if (size == 0) return;
        TxBlockLock lock(data);
        if (type == 6) PackPolygon(p, lock.As<uint8_t>(), size);
        else PackPictureList(p, lock.As<uint8_t>(), size);
        return;
    }
    // The reader takes the number from here; of the presence field written earlier it only asks
    // whether it is zero.
    case 7: P32(p, int32_t(data)); return;
    case 9: if (TxGetBlockByteSize(data) != 0) PackBlockBytes(p, data); return;
    // These types keep their values in the area, not in the data block. The area has already gone
    // out as text bytes; the reader puts these numbers over the first 8 bytes of it.
    case 23: case 24:
        P32(p, Read<int32_t>(r.area));
        P16(p, Read<int16_t>(r.area + 4));
        P16(p, Read<int16_t>(r.area + 6));
        return;
    // As above, with 12 bytes of the area: four 16-bit values, then a 32-bit one at offset 8.
    case 35:
        for (int k = 0; k < 4; ++k) P16(p, Read<int16_t>(r.area + 2 * k));
        P32(p, Read<int32_t>(r.area + 8));
        return;
    default: break;
    }
    if (HasDataBytes(type)) {
        PackBlockBytes(p, data);
        if (HasSecondBytes(type) && r.secondData != 0) PackBlockBytes(p, r.secondData);
    }
}

// Whether the data field names a block this engine can write from.
bool DataPresent(const TxEmbedRef& r) {
    const int32_t type = TxEmbedTypeOf(r);
    // A zero field counts as no data even for the types that store a plain number. Reading then
    // leaves the field at 0, so the value comes back the same.
    if (r.data == 0) return false;
    if (type == 7 || type == 23 || type == 24 || type == 35) return true;
    if (type == 5 || type == 6 || type == 9 || type == 10 || HasDataBytes(type)) return TxIsValidBlock(r.data);
    return false;
}

// Builds the packed item of one reference in a new block that the caller owns. The field order
// must stay in step with TxEmbedFileHandler, which reads the first three numbers, and
// ReadItemInto, which reads the rest.
TxBlockRef PackReference(TxDocRef document, TxBlockRef refBlock, int32_t identifier, TxProcId procId,
                         int32_t styleValue) {
    TxMemoryGlobals* memory = TxGetDocumentMemory(document);
    TxEmbedRef r;
    // The item's fields are packed from this copy, taken before the procedure runs. What the
    // procedure wants to add goes through the `extra` block.
    TxGetElement(refBlock, 0, &r);
    TxBlockOwner out(TxNewBlock(memory, 1, 0, 256, false));
    TxBlockOwner extra(TxNewBlock(memory, 1, 0, 64, false));
    {
        TxBlockLock lock(refBlock);
        auto* live = lock.As<TxEmbedRef>();
        live->styleValue = styleValue;
        // Without a registered procedure the default one is asked.
        TxEmbedProc proc = procId != 0 ? TxLookupProc<TxEmbedProc>(procId) : &TxDefaultEmbedProc;
        proc(document, live, TxEmbedTypeOf(*live), kTxEmbedSaveExtra, r.referenceValue,
             reinterpret_cast<void*>(uintptr_t(extra.Get())), 0);
    }
    TxPacker p;
    TxBeginPacking(&p, out.Get(), 0);
    const bool present = DataPresent(r);
    // The identifier is what Reattach looks for in the styles; -1 marks a reference chained to the
    // item before it.
    P32(&p, identifier);
    P32(&p, kTxEmbedVersion);
    P32(&p, int32_t(r.typeFlags));
    for (int32_t v : {r.width, r.height, r.descent, r.savedValue, r.dataSize}) P32(&p, v);
    P32(&p, r.referenceValue);
    // Presence flags: a reader only asks whether they are zero, and a block
    // handle written here would change the bytes from one session to the next.
    const int32_t type = TxEmbedTypeOf(r);
    const bool dataIsValue = type == 7 || type == 23 || type == 24 || type == 35;
    P32(&p, present ? (dataIsValue ? int32_t(r.data) : 1) : 0);
    P32(&p, r.secondData != 0 && TxIsValidBlock(r.secondData) ? 1 : 0);
    for (int16_t inset : r.insets) P16(&p, inset);
    TxPackTextBytes(&p, r.area, kTxEmbedAreaBytes, false);
    TxPackBytes(&p, r.frame, kTxEmbedFrameBytes);
    if (present) PackTypeData(&p, r);
    // The extra bytes come last and have no flag of their own: the reader takes the run left after
    // the type data as theirs.
    if (TxGetBlockByteSize(extra.Get()) != 0) PackBlockBytes(&p, extra.Get());
    TxEndPacking(&p);
    return out.Release();
}

int32_t WriteItem(TxDocRef document, TxBlockRef item, TxIOProc proc, TxIOProc proc2, int32_t* position,
                  TxBlockRef reference) {
    // The lock is held for the whole write, since the I/O procedures work from the raw pointer.
    TxBlockLock lock(item);
    return TxWriteKeyedData(document, kTxKeyEmbed, lock.Data(), TxGetBlockByteSize(item), 0, proc,
                            proc2 != nullptr ? proc2 : proc, position, reference);
}

// ---- Reading -------------------------------------------------------------

struct ItemReader {
    TxPacker* p;
    TxDocRef document;
    uint32_t fileVersion;

    [[noreturn]] void Malformed() const { TxRaiseFailure(TxGetDocumentMemory(document), kTxFileBadFormat, kTxKeyEmbed); }
    int32_t N() const { return TxUnpackNumber(p); }
    // A count of items of `each` unpacked bytes must fit what remains.
    void NeedBytes(int64_t bytes) const {
        // The count is widened to 64 bits before it is multiplied by the callers, so a large one
        // can't wrap round and pass. A polygon of 1000 points needs 8000 bytes still to come.
        if (bytes < 0 || bytes > TxGetUnpackedSize(p)) Malformed();
    }
    // The next byte run into a new block; exactly `expected` bytes when not
    // negative.
    TxBlockRef BytesBlock(int32_t expected) const {
        int32_t length = 0;
        // Looks at the run's length without taking it, so a wrong length is refused before a block
        // is made for it.
        TxPeekBytes(p, &length);
        if (expected >= 0 && length != expected) Malformed();
        TxBlockOwner block(TxNewBlock(TxGetDocumentMemory(document), 1, 0, 0, false));
        TxUnpackBlock(p, block.Get());
        if (p->damaged) Malformed();
        return block.Release();
    }
    bool AtEnd() const { return TxAtPackEnd(p); }
};

void ReadPictureHeader(const ItemReader& in, TxEmbedRef* r) {
    // Fields that an older item lacks stay zero.
    TxPictureHeader h{};
    h.values16[0] = int16_t(in.N());
    h.values16[1] = int16_t(in.N());
    h.values32[0] = in.N();
    h.values32[1] = in.N();
    TxUnpackLongRect(in.p, &h.rect);
    // Goes by the version of the item, not of the file. Version 3 ends after the rectangle,
    // version 4 adds the mapping mode and four values, version 5 the two extents.
    if (r->version > 3) {
        h.mappingMode = in.N();
        for (int16_t& v : h.values) v = int16_t(in.N());
    }
    if (r->version > 4) {
        h.extentX = int16_t(in.N());
        h.extentY = int16_t(in.N());
    }
    std::memcpy(r->area, &h, sizeof h);
}

// Appends to `out` rather than replacing it, which lets it serve both a polygon object and a
// polygon item of a picture list.
void UnpackPolygonInto(const ItemReader& in, std::vector<uint8_t>* out) {
    int16_t head[4];
    for (int16_t& v : head) v = int16_t(in.N());
    if (head[3] < 0) in.Malformed();
    // Checked before the resize, so a false count can't ask for more memory than the item can
    // fill.
    in.NeedBytes(int64_t(head[3]) * 8);
    const size_t base = out->size();
    out->resize(base + 8 + size_t(head[3]) * 8);
    std::memcpy(out->data() + base, head, sizeof head);
    for (int32_t i = 0; i < head[3]; ++i) {
        // The elements of a braced list are evaluated from left to right, so the two numbers are
        // taken in file order. Function arguments would not promise that.
        const int32_t point[2] = {in.N(), in.N()};
        std::memcpy(out->data() + base + 8 + 8 * size_t(i), point, sizeof point);
    }
}

TxBlockRef FromBytes(TxDocRef document, const std::vector<uint8_t>& bytes) {
    return TxNewBlockFromData(TxGetDocumentMemory(document), bytes.data(), 1, int32_t(bytes.size()));
}

TxBlockRef ReadPolygon(const ItemReader& in) {
    const int32_t size = in.N();
    // Only zero matters here; the size of the new block follows from the point count that was
    // read.
    if (size == 0) return 0;
    std::vector<uint8_t> bytes;
    UnpackPolygonInto(in, &bytes);
    return FromBytes(in.document, bytes);
}

void Append(std::vector<uint8_t>* out, const void* data, size_t size) {
    const auto* b = static_cast<const uint8_t*>(data);
    out->insert(out->end(), b, b + size);
}

// Rebuilds the list as one block in the layout PackPictureList walks: an 8-byte head, then items
// whose size field leads to the next one.
TxBlockRef ReadPictureList(const ItemReader& in) {
    const int32_t size = in.N();
    if (size == 0) return 0;
    int16_t head[4];
    for (int16_t& v : head) v = int16_t(in.N());
    if (head[3] < 0 || head[3] > kMaxPictureListItems) in.Malformed();
    // Each item takes at least its header, so this bounds the loop before anything is built.
    in.NeedBytes(int64_t(head[3]) * kItemHeaderBytes);
    std::vector<uint8_t> bytes;
    Append(&bytes, head, sizeof head);
    for (int32_t i = 0; i < head[3]; ++i) {
        const int16_t type = int16_t(in.N());
        const uint16_t flags = uint16_t(in.N());
        const int32_t value = in.N();
        const int32_t declared = in.N();
        TxRect rect;
        TxUnpackLongRect(in.p, &rect);
        if (declared < kItemHeaderBytes) in.Malformed();
        std::vector<uint8_t> data;
        // The declared size decides whether data follows, just as the writer's size did; each type
        // then consumes the same numbers or run that the writer produced.
        if (declared > kItemHeaderBytes) {
            switch (type) {
            case 4: UnpackPolygonInto(in, &data); break;
            case 6: case 13: break;
            case 7: case 10: { const int32_t v = in.N(); Append(&data, &v, sizeof v); break; }
            case 9: case 11: case 12:
                for (int k = 0; k < 4; ++k) { const int16_t v = int16_t(in.N()); Append(&data, &v, sizeof v); }
                break;
            case 14: {
                const int16_t v = int16_t(in.N());
                Append(&data, &v, sizeof v);
                TxBlockOwner rest(in.BytesBlock(declared - 30));
                TxBlockLock lock(rest.Get());
                Append(&data, lock.Data(), size_t(TxGetBlockByteSize(rest.Get())));
                break;
            }
            default: {
                TxBlockOwner rest(in.BytesBlock(declared - kItemHeaderBytes));
                TxBlockLock lock(rest.Get());
                Append(&data, lock.Data(), size_t(TxGetBlockByteSize(rest.Get())));
                break;
            }
            }
        }
        // The size stored is that of the data really taken, not the declared one. A type 6 item
        // declared as 40 bytes brings no data and is stored as 28, so a later walk still lands on
        // the next item.
        const int32_t itemSize = kItemHeaderBytes + int32_t(data.size());
        Append(&bytes, &type, sizeof type);
        Append(&bytes, &flags, sizeof flags);
        Append(&bytes, &value, sizeof value);
        Append(&bytes, &rect, sizeof rect);
        Append(&bytes, &itemSize, sizeof itemSize);
        Append(&bytes, data.data(), data.size());
    }
    return FromBytes(in.document, bytes);
}

// The bitmap record with its rows, and its colour table.
TxBlockRef ReadBitmap(const ItemReader& in) {
    const int32_t count = in.N();
    // The least count is the 46-byte header, so copying the 44-byte record below stays inside the
    // block.
    if (count < kTxBitmapHeaderBytes) in.Malformed();
    TxBlockOwner bitmap(in.BytesBlock(count));
    TxBitmapHeader h;
    {
        TxBlockLock lock(bitmap.Get());
        std::memcpy(&h, lock.Data(), sizeof h);
    }
    // The rows must fit in the run: 100 rows of 40 bytes need 46 + 4000 = 4046 bytes. The product
    // is taken in 64 bits. A longer run is accepted.
    if (h.height < 0 || h.bytesPerRow < 0 ||
        int64_t(kTxBitmapHeaderBytes) + int64_t(h.height) * h.bytesPerRow > count)
        in.Malformed();
    const int32_t tableCount = in.N();
    if (tableCount < 0) in.Malformed();
    TxBlockRef table = tableCount != 0 ? in.BytesBlock(tableCount) : 0;
    TxBlockLock lock(bitmap.Get());
    // The handle in the saved bytes means nothing in this session. It is replaced by the block
    // just read, or by 0 when there is no table.
    std::memcpy(lock.As<uint8_t>() + offsetof(TxBitmapHeader, colourTable), &table, sizeof table);
    return bitmap.Release();
}

void ReadTypeData(const ItemReader& in, TxEmbedRef* r, bool secondPresent) {
    const int32_t type = TxEmbedTypeOf(*r);
    // Types that set no data below, such as 23, 24 and 35, are left with a zero field.
    r->data = 0;
    if (HasPictureHeader(type)) ReadPictureHeader(in, r);
    if (in.AtEnd()) return;  // the data is missing: it stays empty
    switch (type) {
    case 5: r->data = ReadBitmap(in); return;
    case 6: r->data = ReadPolygon(in); return;
    case 7: r->data = uint32_t(in.N()); return;
    case 9: r->data = in.BytesBlock(-1); return;
    case 10: r->data = ReadPictureList(in); return;
    case 23: case 24: {
        const int32_t v = in.N();
        const int16_t a = int16_t(in.N()), b = int16_t(in.N());
        std::memcpy(r->area, &v, 4);
        std::memcpy(r->area + 4, &a, 2);
        std::memcpy(r->area + 6, &b, 2);
        return;
    }
    case 35: {
        for (int k = 0; k < 4; ++k) { const int16_t v = int16_t(in.N()); std::memcpy(r->area + 2 * k, &v, 2); }
        const int32_t v = in.N();
        std::memcpy(r->area + 8, &v, 4);
        return;
    }
    default: break;
    }
    if (HasDataBytes(type)) {
        r->data = in.BytesBlock(-1);
        // The flag is needed as well as the remaining bytes: without a second run, the next one
        // holds the procedure's extra bytes and must be left for the handler.
        if (HasSecondBytes(type) && secondPresent && !in.AtEnd()) r->secondData = in.BytesBlock(-1);
    }
}

void ReadArea(const ItemReader& in, TxEmbedRef* r, bool wide) {
    if (!wide) {
        TxUnpackBytes(in.p, r->area, kTxEmbedAreaBytes);
        return;
    }
    uint16_t units[kWideAreaBytes / 2] = {};
    // The length is held to the buffer whatever the unpacking answers, as it sets how many units
    // are narrowed. A short run leaves zeros behind it.
    const int32_t length = std::min(TxUnpackBytes(in.p, units, kWideAreaBytes), int32_t(kWideAreaBytes));
    uint8_t narrow[kWideAreaBytes / 2] = {};
    TxNarrowText(units, narrow, length / 2);
    std::memcpy(r->area, narrow, kTxEmbedAreaBytes);
}

// Gives the styles that stored `identifier` the new reference.
void Reattach(TxDocRef document, TxBlockRef ref, int32_t identifier, TxProcId procId) {
    // Until this runs, `embedRef` of a style just read holds the identifier from the file. Each
    // style that matches gets the real reference, the procedure and one use of the object.
    const TxLists::Lists lists = TxLists::Of(document);
    const TxEmbedProc proc = TxLookupProc<TxEmbedProc>(procId);
    int32_t reattached = 0;
    for (int32_t i = 0; i < TxGetBlockCount(lists.styles); ++i) {
        TxStyleInfo style;
        {
            TxStyleInfo& s = TxLists::Style(lists.styles, i);
            // The flag tells a reference from an identifier. Both live in the same field, so a
            // style already done could otherwise match a later object whose identifier equals its
            // reference by chance.
            if (s.embedRef != uint32_t(identifier) || (s.styleFlags & kTxStyleEmbedReattached) != 0) continue;
            s.embedRef = ref;
            s.styleFlags |= kTxStyleEmbedReattached;
            s.embedProcValue = int32_t(procId);
            TxEmbedRef r;
            TxGetElement(ref, 0, &r);
            // Text objects, objects applied to a range and units of another
            // size keep the default character information.
            const bool plainInfo = (s.styleFlags & kTxStyleEmbedRange) != 0 || s.unitSizeMinusOne != 1;
            TxSetEmbedStyleProcs(s, r, plainInfo ? TxEmbedCharInfo::Default : TxEmbedCharInfo::Brackets);
            style = s;
        }
        TxBlockLock lock(ref);
        auto* r = lock.As<TxEmbedRef>();
        // One use for each style. A shared object begins at 1, so with two styles it reaches 3 and
        // survives the release of both.
        ++r->useCount;
        r->styleValue = style.embedRefValue;
        r->callingStyle = i + 1;
        // The procedure gets a copy of the style record, and as last argument the number of styles
        // done before this one: 0 for the first, then 1, 2 and so on.
        proc(document, r, TxEmbedTypeOf(*r), kTxEmbedReattach, style.embedRefValue, &style, reattached++);
        lock.As<TxEmbedRef>()->callingStyle = 0;
    }
}

// Fills a local copy of the reference and stores it back, once before and once after the type
// data. The values come in the order PackReference wrote them, from the width on.
void ReadItemInto(const ItemReader& in, TxBlockRef refBlock, bool wide) {
    TxEmbedRef r;
    TxGetElement(refBlock, 0, &r);
    const uint32_t version = in.fileVersion;
    // An object's box is measured in 16-bit units wherever it is laid out
    // (a line's height, a style's ascent), so a file's box is held to them.
    const auto extent = [&in] { return std::clamp<int32_t>(in.N(), -kTxEmbedMaxExtent, kTxEmbedMaxExtent); };
    r.width = extent();
    r.height = extent();
    r.descent = extent();
    r.savedValue = in.N();
    r.dataSize = in.N();
    r.referenceValue = in.N();
    const bool present = in.N() != 0;
    // Older files have no such field, and reading one would shift all the numbers after it.
    const bool secondPresent = version >= kVersionWithSecond ? in.N() != 0 : false;
    for (int16_t& inset : r.insets) inset = int16_t(in.N());
    ReadArea(in, &r, wide);
    if (version > kVersionWithFrame) TxUnpackBytes(in.p, r.frame, kTxEmbedFrameBytes);
    // Keep what was taken so far owned by the reference, so a failure below
    // frees it with the reference.
    std::memcpy(TxGetElementPtr(refBlock, 0, 0, false), &r, sizeof r);
    if (present) {
        ReadTypeData(in, &r, secondPresent);
        std::memcpy(TxGetElementPtr(refBlock, 0, 0, false), &r, sizeof r);
    }
    // Plain numbers are not checked as they are read; damage met among them is caught here.
    if (in.p->damaged) in.Malformed();
}

}  // namespace

uint32_t TxEmbedFileIdentifier(TxDocRef document, TxBlockRef ref) {
    if (ref == 0 || !TxIsValidBlock(ref)) return 0;
    std::set<TxBlockRef> seen;
    for (int32_t i = 0; i < TxCountStyleRecords(document); ++i) {
        const TxBlockRef at = TxGetStyleRecord(document, i).embedRef;
        // Empty, dead and repeated references don't count. With styles holding A, none, A, B, the
        // answer is 1 for A and 2 for B.
        if (at == 0 || !TxIsValidBlock(at) || !seen.insert(at).second) continue;
        if (at == ref) return uint32_t(seen.size());
    }
    return 0;
}

// Writes the object and then the references chained to it. The first style that holds the object
// supplies the procedure and style value for the whole chain; when no style does, the default
// procedure and `value` are used.
int32_t TxSaveEmbedRef(TxDocRef document, TxBlockRef ref, int32_t value, TxIOProc proc, TxIOProc proc2,
                       int32_t* position, TxBlockRef reference) {
    TxProcId procId = 0;
    int32_t styleValue = value;
    for (int32_t i = 0; i < TxCountStyleRecords(document); ++i) {
        const TxStyleInfo s = TxGetStyleRecord(document, i);
        if (s.embedRef == ref) {
            procId = TxProcId(s.embedProcValue);
            styleValue = s.embedRefValue;
            break;
        }
    }
    std::set<TxBlockRef> written;
    int32_t identifier = int32_t(TxEmbedFileIdentifier(document, ref));
    // The set of references already written ends the loop if a chain leads back to itself.
    for (TxBlockRef at = ref; at != 0 && TxIsValidBlock(at) && written.insert(at).second;) {
        TxBlockOwner item(PackReference(document, at, identifier, procId, styleValue));
        const int32_t code = WriteItem(document, item.Get(), proc, proc2, position, reference);
        if (code != 0) return code;
        TxEmbedRef r;
        TxGetElement(at, 0, &r);
        at = r.next;
        // From the second item on, -1 tells the reader to hang the item on the object before it.
        identifier = -1;
    }
    return 0;
}

int32_t TxSaveEmbedData(TxDocRef document, TxIOProc proc, TxIOProc proc2, int32_t* position,
                        TxBlockRef reference) {
    std::set<TxBlockRef> seen;
    for (int32_t i = 0; i < TxCountStyleRecords(document); ++i) {
        const TxStyleInfo s = TxGetStyleRecord(document, i);
        // An object used by several styles is saved once, at its first style. Its chain follows at
        // once, which the reader depends on to find the owner.
        if (s.embedRef == 0 || !TxIsValidBlock(s.embedRef) || !seen.insert(s.embedRef).second) continue;
        const int32_t code = TxSaveEmbedRef(document, s.embedRef, s.embedRefValue, proc, proc2, position, reference);
        if (code != 0) return code;
    }
    return 0;
}

// Reads one item: makes an empty reference, fills it, lets the procedure take its extra bytes,
// then chains it or gives it to its styles. Answers 1 when the item was handled; a malformed one
// raises a failure instead.
int32_t TxEmbedFileHandler(TxDocRef document, int32_t, TxBlockRef data, int32_t*, void*, int32_t*) {
    TxGlobals* globals = TxGetGlobals(document);
    TxMemoryGlobals* memory = globals->memory;
    const TxDocumentRecord d = *TxDocLock(document);
    // A document without a recorded version is read as the current format.
    const uint32_t fileVersion = d.formatVersion != 0 ? d.formatVersion : kTxFormatVersion;
    TxUnpackScope packer(data);
    const ItemReader in{packer.Get(), document, fileVersion};
    const int32_t identifier = in.N();
    // Items of older files carry no version and count as version 1, so a picture header is read in
    // its shortest form.
    const int32_t version = fileVersion > kVersionWithFrame ? in.N() : 1;
    const uint32_t typeFlags = uint32_t(in.N());
    TxBlockOwner ref(TxNewEmbedRef(memory, int32_t(typeFlags & 0xFFFF), nullptr, 0, typeFlags & 0xFFFF0000u, 0, 0,
                                   TxEmbedSharing::Own));
    // The failure is caught so that the half-filled reference can be disposed together with the
    // data it has taken, and is then raised again.
    const int32_t code = TxCatchFailure(memory, [&] {
        {
            TxBlockLock lock(ref.Get());
            auto* r = lock.As<TxEmbedRef>();
            r->version = int16_t(version);
            r->typeFlags = typeFlags;
            r->data = 0;
            // A shared object starts with one use that belongs to no style; Reattach adds those of
            // the styles.
            r->useCount = (typeFlags & kTxEmbedShared) != 0 ? 1 : 0;
        }
        ReadItemInto(in, ref.Get(), (d.attributes2 & kTxAttr2WideNames) != 0);
    });
    if (code != 0) {
        TxDisposeEmbedRef(ref.Release());
        TxRaiseFailure(memory, code, kTxKeyEmbed);
    }
    // Extra bytes the object's procedure saved with it.
    std::vector<uint8_t> extra;
    int32_t extraLength = 0;
    // A run still left after the type data is the procedure's own. It is copied out before the
    // packer moves on.
    if (const uint8_t* bytes = TxPeekBytes(in.p, &extraLength); bytes != nullptr && extraLength > 0)
        extra.assign(bytes, bytes + extraLength);
    TxUnpackBlock(in.p, 0);
    const TxProcId procId = globals->embedProc != 0 ? globals->embedProc : TxRegisterProc(&TxDefaultEmbedProc);
    {
        TxBlockLock lock(ref.Get());
        auto* r = lock.As<TxEmbedRef>();
        // Called for every item that was read, with a length of 0 when nothing extra was saved.
        TxLookupProc<TxEmbedProc>(procId)(document, r, TxEmbedTypeOf(*r), kTxEmbedReadExtra, r->referenceValue,
                                          extra.data(), intptr_t(extra.size()));
    }
    const TxBlockRef newRef = ref.Release();
    if (identifier == -1) {
        // Chained to the object read before; without one it has no owner.
        const TxBlockRef previous = TxDocLock(document)->lastEmbedRead;
        if (previous == 0 || !TxIsValidBlock(previous)) {
            TxDisposeEmbedRef(newRef);
            return 1;
        }
        TxBlockRef tail = previous;
        // The bound of 65536 steps keeps a chain that runs in a circle from holding the loop for
        // ever.
        for (int guard = 0; guard < 0x10000; ++guard) {
            TxEmbedRef r;
            TxGetElement(tail, 0, &r);
            if (r.next == 0 || !TxIsValidBlock(r.next)) break;
            tail = r.next;
        }
        TxBlockLock lock(tail);
        lock.As<TxEmbedRef>()->next = newRef;
    } else {
        // Remembered for the items marked -1 that may follow. They don't change it, so a whole
        // chain hangs on the same first object.
        TxDocLock(document)->lastEmbedRead = newRef;
        Reattach(document, newRef, identifier, procId);
    }
    {
        TxBlockLock lock(newRef);
        // Set only now: the picture header was read by the item's own version, and the procedure
        // calls above still see that one. From here on the record has the current layout, with
        // zeros for fields the file lacked.
        lock.As<TxEmbedRef>()->version = kTxEmbedVersion;
    }
    // Runs last, when the object is complete and chained or attached; chained references get the
    // call too.
    if (globals->embedPostReadProc != 0)
        TxLookupProc<TxEmbedPostReadProc>(globals->embedPostReadProc)(document, newRef, 1);
    return 1;
}
