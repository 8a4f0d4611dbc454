/*
 * Parses text a byte at a time on top of the raw reads of QMIStream. PeekByte shows the next byte
 * and puts the position back, so the word and number readers decide first and step over a byte
 * only once they accept it. ReadLine works in chunks instead and then moves the position to where
 * the line really ended. The stream position is the state these methods share.
 */
#include "QMITextStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

bool IsSpace(int byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

bool IsDigit(int byte) { return byte >= '0' && byte <= '9'; }

bool IsLineEnd(char byte) { return byte == '\r' || byte == '\n'; }

constexpr int32_t kChunk = 100;

}  // namespace

QMITextStream::QMITextStream(QMFileStream& file) : QMIStream(file) {}

QMITextStream::QMITextStream(QMStreamIMP& imp) : QMIStream(imp) {}

// The answer is 0 to 255 or -1, so a byte of 255 cannot be mistaken for the end of the text.
int QMITextStream::PeekByte() {
    unsigned char byte;
    if (ReadAvailable(&byte, 1) != 1) return -1;
    SetPosition(GetPosition() - 1);
    return byte;
}

void QMITextStream::SkipWhitespace() {
    for (int byte = PeekByte(); byte >= 0 && IsSpace(byte); byte = PeekByte()) SetPosition(GetPosition() + 1);
}

QMIStream& QMITextStream::ReadString(QMString& text) {
    SkipWhitespace();
    for (int byte = PeekByte(); byte >= 0 && !IsSpace(byte); byte = PeekByte()) {
        text.push_back(static_cast<char>(byte));
        SetPosition(GetPosition() + 1);
    }
    return *this;
}

QMIStream& QMITextStream::ReadInt32(int32_t& value) {
    SkipWhitespace();
    bool negative = false;
    int byte = PeekByte();
    if (byte == '+' || byte == '-') {
        negative = byte == '-';
        SetPosition(GetPosition() + 1);
        byte = PeekByte();
    }
    // The magnitude stops growing at 2^31 (INT32_MIN's), so that no digit
    // string can overflow; the result is then clamped to the 32-bit range.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    bool anyDigit = false;
    // Digits are consumed even after the limit is hit, so the next read starts behind the whole
    // number. "2147483648" stops at 2^31 and clamps to 2147483647, while "-2147483648" comes out
    // exact.
    for (; byte >= 0 && IsDigit(byte); byte = PeekByte()) {
        anyDigit = true;
        magnitude = std::min(magnitude * 10 + (byte - '0'), kLimit);
        SetPosition(GetPosition() + 1);
    }
    if (!anyDigit) {
        value = -1;
        return *this;
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    value = static_cast<int32_t>(std::clamp<int64_t>(signedValue, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
    return *this;
}

QMIStream& QMITextStream::ReadInt16(int16_t& value) {
    int32_t number = value;
    ReadInt32(number);
    // Going through uint16_t keeps the low bits: 70000 becomes 4464.
    value = static_cast<int16_t>(static_cast<uint16_t>(number));
    return *this;
}

std::string QMITextStream::ReadLine() {
    std::string line;
    const int32_t start = GetPosition();
    char chunk[kChunk];
    for (;;) {
        const int32_t n = ReadAvailable(chunk, kChunk);
        if (n <= 0) break;
        char* end = std::find_if(chunk, chunk + n, IsLineEnd);
        line.append(chunk, static_cast<size_t>(end - chunk));
        if (end != chunk + n) break;
    }
    // The last chunk may have read past the line. In "ab\r\n\r\ncd" the line has 2 bytes, so the
    // position goes back to 2 and the loop below moves it to 6, at the "c".
    SetPosition(start + static_cast<int32_t>(line.size()));
    // Swallow the whole run of line ends, blank lines included.
    for (;;) {
        const int32_t at = GetPosition();
        const int32_t n = ReadAvailable(chunk, kChunk);
        if (n <= 0) break;
        const auto ends = static_cast<int32_t>(std::find_if_not(chunk, chunk + n, IsLineEnd) - chunk);
        SetPosition(at + ends);
        if (ends < n) break;
    }
    return line;
}
