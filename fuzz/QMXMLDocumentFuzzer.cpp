// libFuzzer entry: arbitrary bytes opened as a document file.

#include <cstddef>
#include <cstdint>

#include "QMXMLDocumentFuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    qmfuzz::ReadXMLDocumentBytes(data, size);
    return 0;
}
