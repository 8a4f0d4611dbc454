/*
 * Turns numbers and byte runs into a stream of tokens in a memory block and reads them back, both
 * through a TxPacker cursor whose room shrinks as its position moves on. Writing appends single
 * tokens and grows the block when room runs out; repeats are folded into run tokens in one pass
 * when the stream is closed. Reading must ask for items in the order they were packed. Both sides
 * remember the last number, since a repeat token carries no value of its own, and byte runs leave
 * that memory alone.
 */
#include "TxNumberPacking.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "TxMemory.h"

namespace {

constexpr int32_t kNumberRoom = 10;  // kind, sign and eight digits
// Growing well past one number's need lets at least 30 numbers of full length share one resize.
constexpr int32_t kNumberGrowth = 300;
constexpr int32_t kRunGrowth = 311;
constexpr uint8_t kMinus = 0x2D;
constexpr uint8_t kComma = 0x2C;

uint8_t* Base(const TxPacker* packer) { return static_cast<uint8_t*>(TxGetElementPtr(packer->block, 0, 0, false)); }
// The stream's bytes for reading: a read keeps the block's change stamp.
const uint8_t* ReadBase(const TxPacker* packer) { return static_cast<const uint8_t*>(TxPeekBlock(packer->block)); }

// Grows the block by `bytes`; the cursor keeps its place.
void Grow(TxPacker* packer, int32_t bytes) {
    // The count is in bytes because the block's element size is 1, so count and room rise by the
    // same amount.
    TxSetBlockCount(packer->block, TxGetBlockCount(packer->block) + bytes);
    packer->room += bytes;
}

// Checks no room itself: the caller must have grown the block for `count` bytes first.
void Put(TxPacker* packer, const uint8_t* bytes, int32_t count) {
    std::memcpy(Base(packer) + packer->position, bytes, size_t(count));
    packer->position += count;
    packer->room -= count;
}

// The digits of a magnitude, high nibble first, no leading zeros (one
// digit for 0).
int32_t HexDigits(uint32_t magnitude, uint8_t* out) {
    static const char kDigits[] = "0123456789ABCDEF";
    // Rounds the significant bits up to whole nibbles: 0x1F has 27 leading zeros, so (35 - 27) / 4
    // = 2 digits. Zero would come out as no digits, hence its own case.
    const int32_t n = magnitude == 0 ? 1 : (35 - std::countl_zero(magnitude)) / 4;
    for (int32_t i = n - 1; i >= 0; --i) {
        out[i] = uint8_t(kDigits[magnitude & 0xF]);
        magnitude >>= 4;
    }
    return n;
}

// A number or length as text: an optional minus sign and the digits.
int32_t NumberText(int32_t value, uint8_t* out) {
    int32_t n = 0;
    uint32_t magnitude = uint32_t(value);
    if (value < 0) {
        out[n++] = kMinus;
        // Negating as unsigned also holds for INT32_MIN, which gives 80000000. -26 is written as
        // "-1A".
        magnitude = 0u - magnitude;
    }
    return n + HexDigits(magnitude, out + n);
}

// The comma, the minus sign and the kind bytes all lie outside this range, so each of them ends a
// row of digits.
bool IsDigitByte(uint8_t b) { return b >= 0x30 && b <= 0x46; }

// Reading: the byte at the cursor plus `ahead`, or -1 past the end.
int ByteAt(const TxPacker* packer, int32_t ahead) {
    if (ahead >= packer->room) return -1;
    return ReadBase(packer)[packer->position + ahead];
}

// A byte run's header at the cursor (0x00, the length digits, ','): its
// length and the header's size. False, leaving the packer as it was, when
// the next token is not a byte run; a malformed run marks the packer.
bool ParseRun(TxPacker* packer, int32_t* length, int32_t* header) {
    // An exhausted stream gives -1 here, so it counts as "no run" and not as damage.
    if (ByteAt(packer, 0) != kTxPackBytes) return false;
    uint64_t value = 0;
    int32_t i = 1;
    for (int b = ByteAt(packer, i); b >= 0 && IsDigitByte(uint8_t(b)); b = ByteAt(packer, ++i)) {
        int digit = b - 0x30;
        if (digit > 9) digit -= 7;
        // Capping at 2^31 keeps a long row of digits from overflowing, and a capped value is still
        // larger than any possible remainder, so the check below rejects it.
        value = std::min<uint64_t>(value * 16 + uint64_t(digit), uint64_t(INT32_MAX) + 1);
    }
    const bool comma = ByteAt(packer, i) == kComma;
    // What follows the header: with 00 '5' ',' and five bytes, room is 8 and i is 2, which leaves
    // 5.
    const int64_t remaining = int64_t(packer->room) - i - 1;
    // i == 1 means there were no digits. A length of 0 is malformed too, as TxPackBytes writes no
    // token for empty data.
    if (i == 1 || !comma || value == 0 || int64_t(value) > remaining) {
        packer->damaged = true;
        return false;
    }
    *length = int32_t(value);
    *header = i + 1;
    return true;
}

void Advance(TxPacker* packer, int32_t bytes) {
    packer->position += bytes;
    packer->room -= bytes;
}

int32_t KindSize(uint16_t kind) { return kind == kTxPack16 ? 2 : 4; }

// Compresses runs of same-as-previous bytes in place; answers the stream's
// new end offset.
int32_t CompressRuns(uint8_t* data, int32_t start, int32_t end) {
    // Output is never longer than the input read so far, so w stays at or behind r and the pass
    // needs no second buffer.
    int32_t r = start, w = start;
    while (r < end) {
        uint8_t b = data[r];
        // Reached only at the start of a token, so a raw data byte of 0x80 or more is not mistaken
        // for a repeat.
        if (b >= kTxPackSameFlag) {
            int32_t count = 1;
            while (r + count < end && data[r + count] == b && count < kTxPackMaxRun) ++count;
            // A run token takes two bytes, so two repeats would gain nothing. Five 0x81 bytes
            // become C1 05; 130 of them become C1 7F C1 03.
            if (count >= 3) {
                data[w++] = uint8_t(b | kTxPackRunFlag);
                data[w++] = uint8_t(count);
                r += count;
            } else {
                data[w++] = data[r++];
            }
            continue;
        }
        data[w++] = data[r++];
        if (b == kTxPackEnd) break;
        // A byte run has to be stepped over by its length, because its raw bytes may look like
        // kind bytes. A number's text just runs to the next kind byte.
        if (b == kTxPackBytes) {
            int32_t length = 0;
            while (r < end && IsDigitByte(data[r])) {
                int digit = data[r] - 0x30;
                length = length * 16 + (digit > 9 ? digit - 7 : digit);
                data[w++] = data[r++];
            }
            if (r < end) data[w++] = data[r++];  // the comma
            length = std::min(length, end - r);
            // Source and target overlap once earlier runs have shrunk the stream, which memcpy
            // does not allow.
            std::memmove(data + w, data + r, size_t(length));
            w += length;
            r += length;
        } else {
            while (r < end && data[r] >= kMinus && data[r] < kTxPackSameFlag) data[w++] = data[r++];
        }
    }
    return w;
}

}  // namespace

void TxBeginPacking(TxPacker* packer, TxBlockRef block, int32_t startOffset) {
    *packer = TxPacker();
    packer->block = block;
    packer->position = startOffset;
    packer->start = startOffset;
    // A start offset beyond the block's end leaves no room instead of a negative amount.
    packer->room = std::max(TxGetBlockByteSize(block) - startOffset, 0);
    TxLockBlock(block);
    packer->locked = true;
}

// Packing 5 twice as 16-bit gives 01 35 81. The kind may differ between equal values: a 32-bit 5
// next is 82, as the reader takes the width from the token and the value from memory.
void TxPackNumber(TxPacker* packer, uint16_t kind, int32_t value) {
    if (packer->room < kNumberRoom) Grow(packer, kNumberGrowth);
    // Written in place: the room for a whole number is there.
    uint8_t* bytes = Base(packer) + packer->position;
    int32_t n = 0;
    // A previousKind of 0 means no number has been packed yet; without this test a leading 0 would
    // match the initial previousValue.
    if (packer->previousKind != 0 && value == packer->previousValue) {
        bytes[n++] = uint8_t(kind | kTxPackSameFlag);
    } else {
        bytes[n++] = uint8_t(kind);
        n += NumberText(value, bytes + n);
    }
    packer->position += n;
    packer->room -= n;
    packer->previousKind = kind;
    packer->previousValue = value;
}

// Answers the bytes added to the stream, header included: five bytes of data make 8. Empty data
// adds no token at all.
int32_t TxPackBytes(TxPacker* packer, const void* data, int32_t length) {
    if (length <= 0) return 0;
    if (packer->room < length + 11) Grow(packer, length + kRunGrowth);
    uint8_t header[11];
    int32_t n = 0;
    header[n++] = kTxPackBytes;
    n += NumberText(length, header + n);
    header[n++] = kComma;
    Put(packer, header, n);
    Put(packer, static_cast<const uint8_t*>(data), length);
    return n + length;
}

int32_t TxPackTextBytes(TxPacker* packer, const void* data, int32_t length, bool marked) {
    if (!marked) return TxPackBytes(packer, data, length);
    // The marker is part of the run and of its length, so marked empty text still yields a run of
    // one byte, while unmarked empty text yields none.
    std::vector<uint8_t> run(size_t(std::max(length, 0)) + 1);
    run[0] = kTxPackTextMarker;
    if (length > 0) std::memcpy(run.data() + 1, data, size_t(length));
    return TxPackBytes(packer, run.data(), int32_t(run.size()));
}

void TxPackNumberArray(TxPacker* packer, const void* values, int32_t count, uint16_t kind) {
    for (int32_t i = 0; i < count; ++i) {
        // 16-bit elements are read as signed, so 0xFFFF is packed as "-1"; TxPackShortRect passes
        // unsigned values and packs it as "FFFF".
        int32_t value = kind == kTxPack16 ? static_cast<const int16_t*>(values)[i] : static_cast<const int32_t*>(values)[i];
        TxPackNumber(packer, kind, value);
    }
}

void TxPackShortRect(TxPacker* packer, const uint16_t values[4]) {
    for (int i = 0; i < 4; ++i) TxPackNumber(packer, kTxPack16, values[i]);
}

void TxPackLongPoint(TxPacker* packer, int32_t first, int32_t second) {
    TxPackNumber(packer, kTxPack32, first);
    TxPackNumber(packer, kTxPack32, second);
}

// The order top, left, bottom, right must match TxUnpackLongRect, since the stream names no
// fields.
void TxPackLongRect(TxPacker* packer, const TxRect& rect) {
    TxPackLongPoint(packer, rect.top, rect.left);
    TxPackLongPoint(packer, rect.bottom, rect.right);
}

TxBlockRef TxEndPacking(TxPacker* packer) {
    if (packer->room < 1) Grow(packer, 1);
    const uint8_t end = kTxPackEnd;
    Put(packer, &end, 1);
    // Runs over the block while it is still locked; the cut to the shorter length waits until
    // after the unlock.
    int32_t stop = CompressRuns(Base(packer), packer->start, packer->position);
    if (packer->locked) TxUnlockBlock(packer->block);
    packer->locked = false;
    TxSetBlockCount(packer->block, stop);
    packer->position = stop;
    packer->room = 0;
    return packer->block;
}

int32_t TxUnpackNumber(TxPacker* packer) {
    // Comes before the check for room, because a run token may be the last thing in the stream and
    // still owe values.
    if (packer->pendingRepeats > 0) {
        --packer->pendingRepeats;
        if (packer->sizeLimit != 0) packer->unpackedSize += KindSize(packer->previousKind);
        return packer->previousValue;
    }
    if (packer->room <= 0) return 0;
    if (packer->sizeLimit != 0 && packer->unpackedSize >= packer->sizeLimit) return 0;
    const uint8_t kindByte = uint8_t(ByteAt(packer, 0));
    const uint16_t kind = kindByte & 0x0F;
    // The end token or a byte run reads as 0 and stays at the cursor for the call that expects it.
    if (kind != kTxPack16 && kind != kTxPack32) return 0;
    Advance(packer, 1);
    if (packer->sizeLimit != 0) packer->unpackedSize += KindSize(kind);
    int32_t value = packer->previousValue;
    if ((kindByte & kTxPackSameFlag) != 0) {
        if ((kindByte & kTxPackRunFlag) != 0) {
            int count = ByteAt(packer, 0);
            if (count < 0) {
                packer->damaged = true;
            } else {
                Advance(packer, 1);
                // The count includes the value returned now: C1 05 answers once and leaves 4
                // pending. A count of 0 acts like 1.
                packer->pendingRepeats = uint16_t(std::max(count - 1, 0));
            }
        }
    } else {
        const bool negative = ByteAt(packer, 0) == kMinus;
        if (negative) Advance(packer, 1);
        uint32_t magnitude = 0;
        for (int b = ByteAt(packer, 0); b >= 0 && IsDigitByte(uint8_t(b)); b = ByteAt(packer, 0)) {
            int digit = b - 0x30;
            if (digit > 9) digit -= 7;
            // Past eight digits the upper ones are shifted out, so the low 32 bits remain.
            magnitude = (magnitude << 4) | uint32_t(digit & 0xF);
            Advance(packer, 1);
        }
        value = int32_t(negative ? 0u - magnitude : magnitude);
    }
    packer->previousKind = kind;
    packer->previousValue = value;
    return value;
}

int32_t TxUnpackBytes(TxPacker* packer, void* buffer, int32_t capacity) {
    int32_t length = 0, header = 0;
    if (packer->room <= 0 || !ParseRun(packer, &length, &header)) return 0;
    const uint8_t* bytes = ReadBase(packer) + packer->position + header;
    // Only the copy is limited by `capacity`: a run of 10 with room for 4 copies 4, yet the cursor
    // passes all 10 and the answer is 10.
    std::memcpy(buffer, bytes, size_t(std::clamp(length, 0, std::max(capacity, 0))));
    Advance(packer, header + length);
    return length;
}

int32_t TxUnpackBlock(TxPacker* packer, TxBlockRef block) {
    int32_t length = 0, header = 0;
    if (packer->room <= 0 || !ParseRun(packer, &length, &header)) return 0;
    if (block != 0) {
        const int32_t elementSize = TxGetElementSize(block);
        // Rounds up to whole elements: 10 bytes in a block of 4-byte elements need 3.
        const int32_t count = elementSize <= 1 ? length : (length + elementSize - 1) / elementSize;
        TxSetBlockCount(block, count);
        TxBlockLock lock(block);
        std::memcpy(lock.Data(), ReadBase(packer) + packer->position + header, size_t(length));
        if (packer->sizeLimit != 0) packer->unpackedSize += length;
    }
    Advance(packer, header + length);
    return length;
}

const uint8_t* TxPeekBytes(TxPacker* packer, int32_t* length) {
    int32_t header = 0;
    *length = 0;
    // A malformed run also ends in the answer for "no run", but with `damaged` set.
    if (packer->room > 0 && ParseRun(packer, length, &header)) return ReadBase(packer) + packer->position + header;
    *length = 0;
    return ReadBase(packer) + packer->position;
}

// `kind` sets only the width of the destination's elements; how a number is read depends on its
// token. Elements with no number left in the stream become 0.
void TxUnpackNumberArray(TxPacker* packer, void* destination, int32_t count, uint16_t kind) {
    for (int32_t i = 0; i < count; ++i) {
        int32_t value = TxUnpackNumber(packer);
        if (kind == kTxPack16)
            static_cast<int16_t*>(destination)[i] = int16_t(value);
        else
            static_cast<int32_t*>(destination)[i] = value;
    }
}

void TxUnpackShortRect(TxPacker* packer, uint16_t values[4]) {
    // The cast brings "-1" and "FFFF" back to the same 0xFFFF.
    for (int i = 0; i < 4; ++i) values[i] = uint16_t(TxUnpackNumber(packer));
}

void TxUnpackLongPoint(TxPacker* packer, int32_t* first, int32_t* second) {
    *first = TxUnpackNumber(packer);
    *second = TxUnpackNumber(packer);
}

void TxUnpackLongRect(TxPacker* packer, TxRect* rect) {
    TxUnpackLongPoint(packer, &rect->top, &rect->left);
    TxUnpackLongPoint(packer, &rect->bottom, &rect->right);
}

int32_t TxGetUnpackedSize(const TxPacker* packer) {
    TxPacker copy = *packer;
    // With a limit in force TxUnpackNumber could return without consuming anything, and the loop
    // below would not end.
    copy.sizeLimit = 0;
    // Repeats still owed are counted at once and cleared; otherwise TxUnpackNumber would serve
    // them while the loop was looking at the next token.
    int64_t total = int64_t(copy.pendingRepeats) * KindSize(copy.previousKind);
    copy.pendingRepeats = 0;
    while (copy.room > 0) {
        const uint8_t kindByte = uint8_t(ByteAt(&copy, 0));
        const uint16_t kind = kindByte & 0x0F;
        if (kindByte == kTxPackBytes) {
            const int32_t length = TxUnpackBlock(&copy, 0);
            // Nothing was consumed, so going on would meet the same malformed run again.
            if (length == 0) break;
            total += length;
            continue;
        }
        if (kind != kTxPack16 && kind != kTxPack32) break;
        // Counts a whole run in one step, without leaving repeats pending: C2 05 adds 5 * 4 = 20
        // bytes.
        if ((kindByte & (kTxPackSameFlag | kTxPackRunFlag)) == (kTxPackSameFlag | kTxPackRunFlag)) {
            const int count = ByteAt(&copy, 1);
            total += int64_t(std::max(count, 1)) * KindSize(kind);
            Advance(&copy, count < 0 ? 1 : 2);
            continue;
        }
        TxUnpackNumber(&copy);
        total += KindSize(kind);
    }
    return int32_t(std::min<int64_t>(total, INT32_MAX));
}

bool TxAtPackEnd(const TxPacker* packer) {
    // The cursor may already stand on the end token while a run still owes values.
    return packer->pendingRepeats == 0 && (packer->room <= 0 || ByteAt(packer, 0) == kTxPackEnd);
}

void TxEndUnpacking(TxPacker* packer) {
    // Clearing `locked` makes a second call, or one after TxEndPacking, do nothing.
    if (packer->locked && TxIsValidBlock(packer->block)) TxUnlockBlock(packer->block);
    packer->locked = false;
}
