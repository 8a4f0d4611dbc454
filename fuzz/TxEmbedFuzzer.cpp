// libFuzzer entry: arbitrary bytes through the embedded-object (key-20)
// item reader.

#include <cstddef>
#include <cstdint>

#include "TxEmbedFuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    txfuzz::ReadEmbedItem(data, size);
    return 0;
}
