#pragma once

// Writes plain text through the stream interface: numbers in decimal,
// strings as their bare bytes, whole lines ending in CR or CR LF. Nothing
// separates consecutive values unless the caller writes it. Operations not
// replaced here keep their binary encoding; booleans, counts and C strings
// come out as text because they are written through the replaced ones.

#include <string>
#include <string_view>

#include "QMOStream.h"

class QMOTextStream : public QMOStream {
public:
    explicit QMOTextStream(QMMemObject& block);
    explicit QMOTextStream(QMFileStream& file);

    QMOStream& WriteString(const QMString& text) override;
    QMOStream& WriteString(const std::string& text) override;
    // As "%d" formats it: a minus sign when negative, no padding.
    QMOStream& WriteInt32(int32_t value) override;
    QMOStream& WriteInt16(int16_t value) override;

    // The text, a carriage return, and a line feed when `newline` is set.
    QMOStream& WriteLine(std::string_view text, bool newline);
};
