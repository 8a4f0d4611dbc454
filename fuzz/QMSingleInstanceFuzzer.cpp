// libFuzzer entry: arbitrary bytes as a second start's request to the
// running copy.

#include <cstddef>
#include <cstdint>

#include "QMSingleInstanceFuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    qmfuzz::ReadSingleInstanceRequest(data, size);
    return 0;
}
