/*
 * Splits a byte stream into lines. ReadLine takes its bytes through Peek, which has Fill load the
 * next block of up to 64 KB only once the current one is used up, so a line may run across blocks.
 */
#include "QMTextLineReader.h"

#include "QMIStream.h"

namespace {
constexpr size_t kBufferSize = 64 * 1024;
}

QMTextLineReader::QMTextLineReader(QMIStream& in) : fIn(in), fBuffer(kBufferSize) {}

void QMTextLineReader::Rewind() {
    fIn.SetPosition(0);
    fAt = fSize = 0;
    fBufferStart = 0;
}

int32_t QMTextLineReader::GetLength() const { return fIn.GetLength(); }

bool QMTextLineReader::Fill() {
    if (fAt < fSize) return true;
    // Adds the used block before fSize changes, which keeps GetPosition right: after a full first
    // block it is 65536 with fAt at 0.
    fBufferStart += static_cast<int32_t>(fSize);
    fAt = 0;
    fSize = static_cast<size_t>(fIn.ReadAvailable(fBuffer.data(), static_cast<int32_t>(fBuffer.size())));
    return fSize > 0;
}

bool QMTextLineReader::Peek(char& c) {
    if (!Fill()) return false;
    c = fBuffer[fAt];
    return true;
}

bool QMTextLineReader::ReadLine(std::string& line) {
    line.clear();
    char c = 0;
    if (!Peek(c)) return false;
    while (Peek(c)) {
        ++fAt;
        if (c == '\n') return true;
        if (c == '\r') {
            // This Peek may refill the buffer, so a CR LF pair cut by the end of a block still
            // counts as one line end.
            if (Peek(c) && c == '\n') ++fAt;
            return true;
        }
        // Whole runs up to the next line end at once.
        const size_t from = fAt - 1;
        size_t to = fAt;
        while (to < fSize && fBuffer[to] != '\r' && fBuffer[to] != '\n') ++to;
        line.append(fBuffer.data() + from, to - from);
        fAt = to;
    }
    return true;
}
