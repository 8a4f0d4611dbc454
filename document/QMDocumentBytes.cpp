#include "QMDocumentBytes.h"

#include <vector>

std::unique_ptr<QMMemObject> QMCopyWholeStream(QMIStream& in) {
    const int32_t length = in.GetLength();
    auto bytes = std::make_unique<QMMemObject>(length, 4096);
    in.SetPosition(0);
    std::vector<char> chunk(65536);
    for (int32_t got = 0; (got = in.ReadAvailable(chunk.data(), int32_t(chunk.size()))) > 0;)
        bytes->Write(chunk.data(), got);
    bytes->SetPosition(0);
    return bytes;
}
