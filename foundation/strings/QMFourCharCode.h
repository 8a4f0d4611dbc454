#pragma once

// A four-character type code ("QMdc", "RTF ") packed into 32 bits with the
// first character in the most significant byte, or a plain number with no
// text (clipboard formats, the "none" file type).

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

class QMFourCharCode {
public:
    QMFourCharCode() = default;
    // Keeps the first four characters; a shorter text packs padded with blanks.
    explicit QMFourCharCode(std::string_view text);
    explicit QMFourCharCode(const char* text) : QMFourCharCode(std::string_view(text)) {}

    static QMFourCharCode QMFourCharCodeFromNumber(uint32_t number);

    uint32_t GetValue() const { return fCode; }
    // The text, or for a numeric code the number in decimal.
    std::string GetText() const;

    // Packs up to four characters, padded with blanks. Bytes are taken as
    // unsigned, so a character above 0x7F touches only its own byte.
    static constexpr uint32_t Pack(std::string_view text) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            const auto c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
            value = (value << 8) | c;
        }
        return value;
    }

    // Codes are the same when their packed values are: a code read from a
    // file as a number equals the code made from its four characters, and
    // equality agrees with the order that maps keyed by codes use.
    friend bool operator==(const QMFourCharCode& a, const QMFourCharCode& b) { return a.fCode == b.fCode; }
    friend bool operator<(const QMFourCharCode& a, const QMFourCharCode& b) { return a.fCode < b.fCode; }

private:
    std::string fText;
    uint32_t fCode = 0;
};
