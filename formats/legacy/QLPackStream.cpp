/*
 * Reads typed values off one packed stream, whose packer is set up in the constructor and ended in
 * the destructor. Each read takes the next item, so callers must keep to the order of packing. A
 * nested record is copied to a block of its own and read by a second stream.
 */
#include "QLPackStream.h"

#include "QLPackObject.h"
#include "TxMemory.h"

namespace {

// A channel of c*256+255 gives back c: 0x80FF, negative as an int16_t, gives 0x80.
int32_t HighByte(int16_t channel) { return (static_cast<uint16_t>(channel) >> 8) & 0xFF; }

}  // namespace

QLPackStream::QLPackStream(TxMemoryGlobals* memory, TxBlockRef block) : fMemory(memory) {
    TxBeginPacking(&fPacker, block, 0);
}

QLPackStream::~QLPackStream() { TxEndUnpacking(&fPacker); }

int16_t QLPackStream::ReadInt16() { return static_cast<int16_t>(TxUnpackNumber(&fPacker) & 0xFFFF); }

int32_t QLPackStream::ReadInt32() { return TxUnpackNumber(&fPacker); }

bool QLPackStream::ReadBytes(uint8_t* buffer, int32_t capacity) {
    return TxUnpackBytes(&fPacker, buffer, capacity) > 0;
}

void QLPackStream::SkipBytes() { TxUnpackBlock(&fPacker, 0); }

QMColor QLPackStream::ReadColor() {
    const int16_t red = ReadInt16();
    const int16_t green = ReadInt16();
    const int16_t blue = ReadInt16();
    ReadInt16();
    // Red takes the lowest byte: channels 0x12FF, 0x34FF and 0x56FF make 0x563412.
    const QMColorRef rgb = static_cast<QMColorRef>(HighByte(red) | (HighByte(green) << 8) | (HighByte(blue) << 16));
    return QMColor::QMColorFromColorRef(rgb);
}

QMRect QLPackStream::ReadRect() {
    // Edges are widened to 64 bits so that the subtractions below cannot overflow. Edges 10, 20,
    // 110, 220 give left 20, top 10 and extents 200 and 100.
    const int64_t top = ReadInt32();
    const int64_t left = ReadInt32();
    const int64_t bottom = ReadInt32();
    const int64_t right = ReadInt32();
    return QMRect(static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
                  static_cast<int32_t>(bottom - top));
}

TxBlockRef QLPackStream::ReadBlock() {
    int32_t length = 0;
    TxPeekBytes(&fPacker, &length);
    if (length <= 0) {
        // An empty bytes item holds nothing to read; it is consumed.
        TxUnpackBlock(&fPacker, 0);
        return 0;
    }
    TxBlockOwner block(TxNewBlock(fMemory, 1, 0, 256, false));
    TxUnpackBlock(&fPacker, block.Get());
    return block.Release();
}

bool QLPackStream::ReadNested(QLPackObject& record) {
    TxBlockOwner block(ReadBlock());
    if (block.Get() == 0) return false;
    // Declared after the block's owner, so it is destroyed first and ends its unpacking while the
    // block is still owned.
    QLPackStream nested(fMemory, block.Get());
    record.Unpack(nested);
    return true;
}

int32_t QLPackStream::GetUnpackedSize() const { return TxGetUnpackedSize(&fPacker); }
