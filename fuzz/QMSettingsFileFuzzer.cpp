// libFuzzer entry: arbitrary bytes as the settings file.

#include <cstddef>
#include <cstdint>

#include "QMSettingsFileFuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    qmfuzz::ReadSettingsFile(data, size);
    return 0;
}
