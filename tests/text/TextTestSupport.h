/*
 * Carries objects through an in-memory block, so a test can compare the exact bytes written or
 * feed chosen bytes to a reader.
 */
#pragma once

// Writing objects into memory and reading them back, for the text tests.

#include <functional>
#include <string>

#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMStreamObject.h"

namespace texttest {

inline std::string Written(const std::function<void(QMOStream&)>& write) {
    QMMemObject block(0, 256);
    QMOStream out(block);
    write(out);
    // The explicit length keeps the zero bytes that binary records contain.
    return std::string(block.GetData(), block.GetLength());
}

inline std::string BytesOf(const QMStreamObject& object) {
    return Written([&](QMOStream& out) { object.Write(out); });
}

inline void ReadFrom(const std::string& bytes, QMStreamObject& object) {
    QMMemObject block(0, 256);
    block.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    // Rewinds the block so that reading starts at the first byte.
    block.SetPosition(0);
    QMIStream in(block);
    object.Read(in);
}

}  // namespace texttest
