// libFuzzer entry: arbitrary bytes through the import of a plain text file opened as a script.

#include <cstddef>
#include <cstdint>

#include "QMImportFuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    qmfuzz::ImportBytes(qmfuzz::ImportKind::kPlainText, data, size);
    return 0;
}
