/*
 * Reads the input in blocks, filters each through Clean and appends the result once a step; the
 * last byte of a block is carried over so that a CR LF pair split between two blocks still gives
 * one return.
 */
#include "QMTextCleaner.h"

#include "QMIStream.h"

namespace {

// Windows-1252 leaves these five bytes without a character.
bool IsUndefined(unsigned char c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

}  // namespace

int32_t QMTextCleaner::GetStepCount() { return fLength >= 0 ? fLength : GetInput()->GetLength(); }

std::string QMTextCleaner::Clean(std::string_view block, char& previous) {
    std::string kept;
    kept.reserve(block.size());
    for (char ch : block) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            // The LF of a CR LF pair adds nothing.
            if (previous != '\r') kept += '\r';
            // Remembering the LF makes LF LF two returns, so blank lines survive.
            previous = ch;
            continue;
        }
        previous = ch;
        if (c == '\r' || c == '\t' || (c >= 0x20 && c != 0x7F && !IsUndefined(c))) kept += ch;
    }
    return kept;
}

bool QMTextCleaner::DoStep(int32_t& counter) {
    QMIStream& in = *GetInput();
    // The length is taken once, and GetStepCount answers with it from then on.
    if (fLength < 0) fLength = in.GetLength();
    std::string cleaned;
    char block[kBlockSize];
    for (int32_t i = 0; i < kBlocksPerStep; ++i) {
        const int32_t read = in.ReadAvailable(block, kBlockSize);
        if (read <= 0) break;
        cleaned += Clean(std::string_view(block, static_cast<size_t>(read)), fPrevious);
    }
    AppendText(cleaned);
    // The counter follows the bytes read, not the bytes kept, so dropped bytes do not hold back
    // the progress.
    counter = in.GetPosition();
    return counter < fLength && in.CanRead();
}
