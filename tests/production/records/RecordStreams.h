#pragma once

// Stream objects to bytes and back, for tests that check the bytes a
// record leaves on disk against fixtures written by hand.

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

inline void ReadFromBytes(const std::string& bytes, QMStreamObject& object) {
    QMMemObject block(static_cast<int32_t>(bytes.size()) + 1, 256);
    block.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    QMIStream in(block);
    in.Rewind();
    object.Read(in);
}

// Big-endian pieces of hand-written fixtures.
inline std::string Int32Bytes(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    return {char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}
inline std::string StringBytes(const std::string& text) { return Int32Bytes(static_cast<int32_t>(text.size())) + text; }
inline std::string BoolBytes(bool value) { return {char(0), char(value ? 1 : 0)}; }
inline std::string RecordBytes(const std::string& body) { return Int32Bytes(static_cast<int32_t>(body.size())) + body; }
