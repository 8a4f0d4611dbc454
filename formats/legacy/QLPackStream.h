#pragma once

// One packed stream of an older (version-4) document read item by item:
// 16- and 32-bit numbers, length-prefixed texts into fixed fields, colours,
// rectangles and records nested as byte items. A missing number reads as 0
// and a missing text leaves its field as it was; nothing here reads past
// the bytes of the stream.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "QMColor.h"
#include "QMRect.h"
#include "TxNumberPacking.h"
#include "TxTypes.h"

class QLPackObject;
class TxMemoryGlobals;

// A text field of N bytes: a length byte, then the characters in the
// Windows code page. Bytes beyond the field are never stored.
template <size_t N>
struct QLTextField {
    std::array<uint8_t, N> bytes{};

    // The stored characters, cut at the first NUL.
    std::string Get() const {
        std::string text = GetAll();
        const size_t nul = text.find('\0');
        return nul == std::string::npos ? text : text.substr(0, nul);
    }
    // All the characters the length byte counts that the field holds.
    std::string GetAll() const {
        const size_t length = std::min<size_t>(bytes[0], N - 1);
        return std::string(reinterpret_cast<const char*>(bytes.data() + 1), length);
    }
    void CutTo(uint8_t longest) { bytes[0] = std::min(bytes[0], longest); }
    void Clear() { bytes.fill(0); }
};

using QLText = QLTextField<256>;

class QLPackStream {
public:
    // Reads `block` (element size 1) from its start; the block stays the
    // caller's and is unlocked again when the stream goes.
    QLPackStream(TxMemoryGlobals* memory, TxBlockRef block);
    ~QLPackStream();
    QLPackStream(const QLPackStream&) = delete;
    QLPackStream& operator=(const QLPackStream&) = delete;

    int16_t ReadInt16();
    int32_t ReadInt32();
    // Answers whether a bytes item was there.
    template <size_t N>
    bool ReadText(QLTextField<N>& field) {
        return ReadBytes(field.bytes.data(), static_cast<int32_t>(N));
    }
    void SkipBytes();
    // Four 16-bit channels (red, green, blue, unused), each 0 or c*256+255.
    QMColor ReadColor();
    // Four 32-bit edges: top, left, bottom, right.
    QMRect ReadRect();
    // A record whose own packed stream is the next bytes item; false (the
    // record untouched) when the next item is no bytes item.
    bool ReadNested(QLPackObject& record);
    // The next bytes item into a new block the caller owns, or 0 when the
    // next item is no bytes item.
    TxBlockRef ReadBlock();
    // What the rest of the stream unpacks to; 0 when nothing is left.
    int32_t GetUnpackedSize() const;

private:
    bool ReadBytes(uint8_t* buffer, int32_t capacity);

    TxMemoryGlobals* fMemory;
    TxPacker fPacker;
};
