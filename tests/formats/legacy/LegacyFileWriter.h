#pragma once

// Writes older (version-4) documents byte by byte for the tests: packed
// record streams, keyed items and the 20-byte file header, each laid out
// as the format fixes it, without the reader's own code.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace legacyfile {

// A packed stream: kind bytes 1 (16-bit) and 2 (32-bit) followed by an
// optional '-' and upper-case hexadecimal digits; kind 0, the length in
// hexadecimal, ',' and the bytes for a bytes item; kind 3 at the end.
class Packed {
public:
    Packed& N16(int32_t value) { return Number(1, value); }
    Packed& N32(int32_t value) { return Number(2, value); }
    Packed& Bytes(const std::string& bytes) {
        fBytes += '\0';
        fBytes += Hex(static_cast<uint32_t>(bytes.size()));
        fBytes += ',';
        fBytes += bytes;
        return *this;
    }
    // A length byte and the characters.
    Packed& Text(const std::string& text) { return Bytes(std::string(1, static_cast<char>(text.size())) + text); }
    Packed& Nested(const Packed& record) { return Bytes(record.Stream()); }
    // Channels of 8 bits stored as c * 256 + 255 (0 stays 0).
    Packed& Color(int red, int green, int blue) {
        for (int c : {red, green, blue}) N16(c == 0 ? 0 : c * 256 + 255);
        return N16(0);
    }
    Packed& Rect(int32_t top, int32_t left, int32_t bottom, int32_t right) {
        return N32(top).N32(left).N32(bottom).N32(right);
    }
    // The stream closed by its end marker.
    std::string Stream() const { return fBytes + '\x03'; }

private:
    static std::string Hex(uint32_t value) {
        char text[16];
        std::snprintf(text, sizeof text, "%X", value);
        return text;
    }
    Packed& Number(char kind, int32_t value) {
        fBytes += kind;
        if (value < 0) fBytes += '-';
        fBytes += Hex(value < 0 ? static_cast<uint32_t>(-static_cast<int64_t>(value)) : static_cast<uint32_t>(value));
        return *this;
    }
    std::string fBytes;
};

// A list item: a 16-bit count, then each record nested.
inline Packed List(const std::vector<Packed>& records, int32_t count) {
    Packed list;
    list.N16(count);
    for (const Packed& record : records) list.Nested(record);
    return list;
}
inline Packed List(const std::vector<Packed>& records) { return List(records, static_cast<int32_t>(records.size())); }

// A keyed item: its key (4 hexadecimal digits), its data length (8) and
// value (8), then the data.
inline std::string Item(int32_t key, const std::string& data, uint32_t value = 0) {
    char header[21];
    std::snprintf(header, sizeof header, "%04X%08X%08X", static_cast<uint32_t>(key) & 0xFFFF,
                  static_cast<uint32_t>(data.size()), value);
    return std::string(header, 20) + data;
}

inline std::string BigEndian32(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The file header: its length (20), a file-type code and four values the
// reader passes over.
inline std::string Header(uint32_t length = 20) {
    return BigEndian32(length) + "QMS4" + std::string("\0\1\0\2", 4) + BigEndian32(7) + std::string("\0\3\0\4", 4);
}

// Splits an engine file before its end item (key FFFE) so that record
// items can go in between.
inline std::string::size_type EndItemAt(const std::string& engineFile) {
    std::string::size_type at = 0;
    while (at + 20 <= engineFile.size()) {
        if (engineFile.compare(at, 4, "FFFE") == 0) return at;
        at += 20 + std::stoul(engineFile.substr(at + 4, 8), nullptr, 16);
    }
    return std::string::npos;
}

}  // namespace legacyfile
