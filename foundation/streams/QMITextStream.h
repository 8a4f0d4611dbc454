#pragma once

// Reads plain text through the stream interface: numbers as decimal
// digits, strings as words, and whole lines. Bytes are the program's code
// page and are never converted. Every operation not replaced here keeps
// its binary meaning, and the algorithms built on the replaced ones
// (booleans, counts) read text through them.
//
// Whitespace is the C locale's: space, tab, line feed, vertical tab, form
// feed and carriage return; bytes of 128 and above never are.

#include <string>

#include "QMIStream.h"

class QMITextStream : public QMIStream {
public:
    explicit QMITextStream(QMFileStream& file);
    explicit QMITextStream(QMStreamIMP& imp);

    using QMIStream::ReadString;
    // Skips whitespace and appends the next word; the byte that ends the
    // word is left unread. At the end of the text the target keeps its value.
    QMIStream& ReadString(QMString& text) override;
    // Skips whitespace and reads an optional sign and decimal digits. No
    // number there (or only a sign) gives -1; a number beyond the 32-bit
    // range gives the nearest 32-bit value.
    QMIStream& ReadInt32(int32_t& value) override;
    // The same, keeping the low 16 bits.
    QMIStream& ReadInt16(int16_t& value) override;

    // The next line without its line end. A line ends at CR, LF, CR LF or
    // any run of them, so blank lines are skipped; at the end of the text
    // the line is empty.
    std::string ReadLine();

    // A word is at least one byte.
    int32_t MinStringSize() const override { return 1; }

private:
    // The next byte without consuming it, or -1 at the end.
    int PeekByte();
    void SkipWhitespace();
};
