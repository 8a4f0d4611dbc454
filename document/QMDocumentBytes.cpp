#include "QMDocumentBytes.h"

#include <vector>

#include "QMDataStream.h"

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

namespace {

// Where the record at `start` says it ends: its length comes first, in a
// data stream after the record's link and id. -1 when not even that much
// can be read.
int64_t DeclaredEnd(QMIStream& in, int32_t start) {
    const int32_t at = in.GetPosition();
    const int32_t before = dynamic_cast<QMIDataStream*>(&in) != nullptr ? 8 : 0;
    int64_t end = -1;
    if (int64_t(start) + before + 4 <= in.GetLength()) {
        in.SetPosition(start + before);
        int32_t length = 0;
        in.ReadInt32(length);
        end = int64_t(start) + before + 4 + length;
    }
    in.SetPosition(at);
    return end;
}

}  // namespace

std::string QMDescribeDamage(QMIStream& in, const std::string& part, int32_t start, const std::string& reason) {
    const int32_t at = in.GetPosition();
    const int32_t length = in.GetLength();
    const int64_t end = DeclaredEnd(in, start);
    const std::string from = " (from byte " + std::to_string(start) + ")";
    if (at >= length || end < 0 || end > length)
        return "the file ends inside " + part + from + ": it is cut short or damaged";
    std::string message = "the file is damaged in " + part + from + ", at byte " + std::to_string(at);
    // The stream's and the engine's own words say no more than this does.
    if (!reason.empty() && reason != "Corrupted file" && reason != "File error") message += ": " + reason;
    return message;
}
