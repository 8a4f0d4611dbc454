#pragma once

// The packing codec: numbers and byte runs as a compact byte stream inside
// a memory block (element size 1). Every item of the engine file carries its
// data this way, and so do embedded objects and the legacy format.
//
// Tokens, each introduced by a kind byte:
//   0x01 / 0x02   a 16-bit / 32-bit number, its value as text: an optional
//                 '-' and the magnitude in upper-case hexadecimal digits
//                 without leading zeros ("0" for zero)
//   0x81 / 0x82   the same value as the previous number
//   0xC1 / 0xC2   a count byte N (3..127): N copies of the previous value
//   0x00          a byte run: its length as text, ',', then the raw bytes
//   0x03          the end of the stream
// The digits end at the next kind byte (below 0x30 or from 0x80 on).
//
// Writing: TxBeginPacking, TxPack..., TxEndPacking (which appends the end
// token, compresses repeats into run tokens and unlocks the block).
// Reading: TxBeginPacking over the data, TxUnpack..., TxEndUnpacking.
// Reading never runs past the bytes that remain and never fails: a token of
// the wrong kind reads as 0 (or no bytes) and consumes nothing. A token that
// is malformed (a run longer than what remains, a run length without its
// comma) sets `damaged`, so that a reader that must reject bad input can.

#include <cstdint>

#include "TxTypes.h"

enum TxPackKind : uint16_t {
    kTxPackBytes = 0,
    kTxPack16 = 1,
    kTxPack32 = 2,
    kTxPackEnd = 3,
};

inline constexpr uint8_t kTxPackSameFlag = 0x80;
inline constexpr uint8_t kTxPackRunFlag = 0x40;
inline constexpr int32_t kTxPackMaxRun = 127;
// The marker that starts a byte run of text kept in 16-bit form.
inline constexpr uint8_t kTxPackTextMarker = 0xFE;

struct TxPacker {
    uint16_t previousKind = 0;
    uint16_t pendingRepeats = 0;
    int32_t previousValue = 0;
    TxBlockRef block = 0;
    int32_t room = 0;          // writing: bytes before the block grows; reading: bytes left
    int32_t position = 0;      // offset of the cursor in the block
    int32_t start = 0;         // offset at which the stream began
    int32_t sizeLimit = 0;     // reading: stop once the unpacked size reaches it (0: none)
    int32_t unpackedSize = 0;  // reading: running total against the size limit
    bool damaged = false;      // reading: a malformed token was met
    bool locked = false;
};

// Begins writing or reading `block` at `startOffset` and locks the block.
void TxBeginPacking(TxPacker* packer, TxBlockRef block, int32_t startOffset);

// Writing.
void TxPackNumber(TxPacker* packer, uint16_t kind, int32_t value);
int32_t TxPackBytes(TxPacker* packer, const void* data, int32_t length);
int32_t TxPackTextBytes(TxPacker* packer, const void* data, int32_t length, bool marked);
void TxPackNumberArray(TxPacker* packer, const void* values, int32_t count, uint16_t kind);
void TxPackShortRect(TxPacker* packer, const uint16_t values[4]);
void TxPackLongPoint(TxPacker* packer, int32_t first, int32_t second);
void TxPackLongRect(TxPacker* packer, const TxRect& rect);
// Appends the end token, unlocks, compresses runs of repeated values and
// cuts the block at the stream's end. Answers the block.
TxBlockRef TxEndPacking(TxPacker* packer);

// Reading.
int32_t TxUnpackNumber(TxPacker* packer);
// The next byte run into `buffer`, at most `capacity` bytes of it (the rest
// is skipped); answers the run's length, or 0 (consuming nothing) when the
// next token is no byte run.
int32_t TxUnpackBytes(TxPacker* packer, void* buffer, int32_t capacity);
// The next byte run into `block` (resized to hold it), or skipped when
// `block` is 0; answers its length, or 0 when the next token is no run.
int32_t TxUnpackBlock(TxPacker* packer, TxBlockRef block);
// The next byte run's bytes in the locked block and its length, without
// consuming; the cursor and 0 when the next token is no run.
const uint8_t* TxPeekBytes(TxPacker* packer, int32_t* length);
void TxUnpackNumberArray(TxPacker* packer, void* destination, int32_t count, uint16_t kind);
void TxUnpackShortRect(TxPacker* packer, uint16_t values[4]);
void TxUnpackLongPoint(TxPacker* packer, int32_t* first, int32_t* second);
void TxUnpackLongRect(TxPacker* packer, TxRect* rect);
// How many bytes the rest of the stream unpacks to (the stream itself is
// not consumed).
int32_t TxGetUnpackedSize(const TxPacker* packer);
// Whether the next token is the end token or nothing remains.
bool TxAtPackEnd(const TxPacker* packer);
// Unlocks the block of a read.
void TxEndUnpacking(TxPacker* packer);

// Reads `block` as a packed stream for one scope.
class TxUnpackScope {
public:
    TxUnpackScope(TxBlockRef block, int32_t start = 0) { TxBeginPacking(&fPacker, block, start); }
    ~TxUnpackScope() { TxEndUnpacking(&fPacker); }
    TxUnpackScope(const TxUnpackScope&) = delete;
    TxUnpackScope& operator=(const TxUnpackScope&) = delete;
    TxPacker* operator->() { return &fPacker; }
    TxPacker* Get() { return &fPacker; }

private:
    TxPacker fPacker;
};
