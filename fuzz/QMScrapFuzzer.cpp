// libFuzzer entry: arbitrary bytes pasted as a clipboard scrap.

#include <cstddef>
#include <cstdint>

#include "QMScrapFuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    qmfuzz::PasteScrapBytes(data, size);
    return 0;
}
