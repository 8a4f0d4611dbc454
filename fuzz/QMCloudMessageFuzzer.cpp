// libFuzzer entry: arbitrary bytes as a cloud server's answer.

#include <cstddef>
#include <cstdint>

#include "QMCloudMessageFuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    qmfuzz::ReadCloudAnswer(data, size);
    return 0;
}
