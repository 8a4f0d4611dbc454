// libFuzzer entry: arbitrary bytes through the engine file reader.

#include <cstddef>
#include <cstdint>

#include "TxDocumentFuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    txfuzz::ReadDocument(data, size);
    return 0;
}
