// libFuzzer entry: arbitrary bytes through the RTF reader.

#include <cstddef>
#include <cstdint>

#include "QMRTFFuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    qmfuzz::ReadRTF(data, size);
    return 0;
}
