#pragma once

// Writing into and reading from memory for the stream tests.

#include <functional>
#include <string>

#include "QMMemObject.h"
#include "QMOStream.h"

namespace qmtest {

inline std::string Written(const std::function<void(QMOStream&)>& write) {
    QMMemObject block(0, 256);
    QMOStream out(block);
    write(out);
    return std::string(block.GetData(), block.GetLength());
}

// A memory block holding the bytes, for input streams.
struct Data {
    explicit Data(const std::string& bytes) : block(0, 256) {
        block.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    QMMemObject block;
};

}  // namespace qmtest
