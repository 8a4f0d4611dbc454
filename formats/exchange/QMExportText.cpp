/*
 * Byte filters for exported text, each deciding from a byte's unsigned value. Two of them replace
 * bytes in place and keep the length, while the other two build a new string because their output
 * can grow. QMStraightenQuotes has to run before QMEscapeHTML, which turns the quote bytes into
 * references that it would no longer recognise.
 */
#include "QMExportText.h"

#include "QMCodePage.h"

namespace {

bool IsUnassigned(unsigned char byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

bool IsUnwritableControl(unsigned char byte) {
    return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\f' && byte != '\r') || byte == 0x7F;
}

}  // namespace

void QMStraightenQuotes(std::string& text) {
    for (char& c : text) {
        // Where char is signed, byte 145 reads as -111, so the comparisons need the unsigned
        // value.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 145 || byte == 146) c = '\'';
        if (byte == 147 || byte == 148) c = '"';
    }
}

std::string QMWindowsLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            // Skips the LF of a pair already written, so CR LF LF gives two line ends and not
            // three.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

void QMSubstituteUnwritable(std::string& text) {
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnassigned(byte) || IsUnwritableControl(byte)) c = kQMExportSubstitute;
    }
}

std::string QMEscapeHTML(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '&') {
            out += "&amp;";
        } else if (IsUnassigned(byte) || IsUnwritableControl(byte)) {
            out += kQMExportSubstitute;
        } else if (byte >= 0x80) {
            // The branch above has taken out the unassigned bytes, so only bytes that name a
            // character are converted here.
            out += "&#" + std::to_string(static_cast<uint32_t>(QMCodePage::ToCodePoint(byte))) + ";";
        } else {
            out += c;
        }
    }
    return out;
}
