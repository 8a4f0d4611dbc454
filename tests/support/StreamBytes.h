#pragma once

// Writes stream objects to bytes and reads them back, and the big-endian
// pieces that hand-written fixtures are made of, for tests that check the
// bytes a record leaves on disk.

#include <string>

#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMStreamObject.h"

inline std::string WriteToBytes(const QMStreamObject& object) {
    QMMemObject block(64, 256);
    {
        QMOStream out(block);
        object.Write(out);
    }
    return std::string(block.GetData(), static_cast<size_t>(block.GetLength()));
}

// Reads the bytes as one object record (its length first), as a parent
// record reads its members.
inline void ReadRecordFromBytes(const std::string& bytes, QMStreamObject& object) {
    QMMemObject block(static_cast<int32_t>(bytes.size()) + 1, 256);
    block.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    QMIStream in(block);
    in.Rewind();
    in.ReadObject(object);
}

// Reads the bytes as the object's own fields, without a record around them.
inline void ReadFromBytes(const std::string& bytes, QMStreamObject& object) {
    QMMemObject block(static_cast<int32_t>(bytes.size()) + 1, 256);
    block.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    QMIStream in(block);
    in.Rewind();
    object.Read(in);
}

inline std::string Int32Bytes(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    return {char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}
inline std::string StringBytes(const std::string& text) {
    return Int32Bytes(static_cast<int32_t>(text.size())) + text;
}
inline std::string BoolBytes(bool value) { return {char(0), char(value ? 1 : 0)}; }
inline std::string RecordBytes(const std::string& body) {
    return Int32Bytes(static_cast<int32_t>(body.size())) + body;
}
// A colour as its three 32-bit components.
inline std::string ColorBytes(int32_t red, int32_t green, int32_t blue) {
    return Int32Bytes(red) + Int32Bytes(green) + Int32Bytes(blue);
}
// A font spec record body: name, size, style, text colour, background
// colour, custom style, adornment style.
inline std::string FontBody(const std::string& name, int32_t size) {
    return StringBytes(name) + Int32Bytes(size) + Int32Bytes(0) + ColorBytes(0, 0, 0) +
           ColorBytes(65535, 65535, 65535) + Int32Bytes(0) + Int32Bytes(0);
}
