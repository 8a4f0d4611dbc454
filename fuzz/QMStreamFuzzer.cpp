// libFuzzer entry: arbitrary bytes through the stream readers.

#include <cstddef>
#include <cstdint>

#include "QMStreamFuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    qmfuzz::ReadAll(data, size);
    return 0;
}
