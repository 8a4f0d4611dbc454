/*
 * Replaces the string and integer writers with ones that emit readable characters; nothing marks
 * where a value ends, so 12 followed by 3 reads back as 123 unless the caller writes a separator.
 */
#include "QMOTextStream.h"

#include <string>

QMOTextStream::QMOTextStream(QMMemObject& block) : QMOStream(block) {}

QMOTextStream::QMOTextStream(QMFileStream& file) : QMOStream(file) {}

QMOStream& QMOTextStream::WriteString(const QMString& text) {
    return WriteBytes(text.data(), static_cast<int32_t>(text.size()));
}

QMOStream& QMOTextStream::WriteString(const std::string& text) {
    return WriteBytes(text.data(), static_cast<int32_t>(text.size()));
}

QMOStream& QMOTextStream::WriteInt32(int32_t value) {
    const std::string digits = std::to_string(value);
    return WriteBytes(digits.data(), static_cast<int32_t>(digits.size()));
}

QMOStream& QMOTextStream::WriteInt16(int16_t value) { return WriteInt32(value); }

QMOStream& QMOTextStream::WriteLine(std::string_view text, bool newline) {
    WriteBytes(text.data(), static_cast<int32_t>(text.size()));
    static const char kLineEnd[] = "\r\n";
    // The array holds CR and then LF, so a count of 1 sends the CR alone.
    return WriteBytes(kLineEnd, newline ? 2 : 1);
}
