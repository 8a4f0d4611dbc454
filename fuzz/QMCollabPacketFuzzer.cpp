// libFuzzer entry: arbitrary bytes from a collaboration peer through the
// packet reader of a connection.

#include <cstddef>
#include <cstdint>

#include "QMCollabPacketFuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    qmfuzz::ReadCollabBytes(data, size);
    return 0;
}
