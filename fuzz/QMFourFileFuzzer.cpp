// libFuzzer entry: arbitrary bytes opened as an older (version-4) script
// document.

#include <cstddef>
#include <cstdint>

#include "QMFourFileFuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    qmfuzz::ReadFourFileBytes(data, size);
    return 0;
}
