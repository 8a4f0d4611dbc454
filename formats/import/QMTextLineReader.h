#pragma once

// Reads an input stream line by line through a buffer: one raw line a
// call, without its line end (CR LF, LF or a lone CR), blank lines
// included, so that the reader's caller can count them.

#include <cstdint>
#include <string>
#include <vector>

class QMIStream;

class QMTextLineReader {
public:
    // The stream stays the caller's and outlives the reader.
    explicit QMTextLineReader(QMIStream& in);

    // Back to the start of the input.
    void Rewind();
    // The next line; false (and an empty line) at the end of the input.
    bool ReadLine(std::string& line);
    // The bytes read so far.
    int32_t GetPosition() const { return fBufferStart + static_cast<int32_t>(fAt); }
    int32_t GetLength() const;

private:
    // False when nothing is left.
    bool Fill();
    bool Peek(char& c);

    QMIStream& fIn;
    std::vector<char> fBuffer;
    size_t fAt = 0;
    size_t fSize = 0;
    int32_t fBufferStart = 0;
};
