// libFuzzer entry: arbitrary bytes opened as a script document file.

#include <cstddef>
#include <cstdint>

#include "QMSPDocumentFuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    qmfuzz::ReadScriptDocumentBytes(data, size);
    return 0;
}
