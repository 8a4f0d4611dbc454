#include "QMXMLTranscode.h"

#include <xercesc/util/XMLChar.hpp>

#include "QMCodePage.h"

namespace {

constexpr char kReplacement = '?';

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string QMToXMLString(std::string_view text) {
    std::u16string out(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The code page is ASCII below 0x80: most of any file is, and this
        // runs for every name and value read.
        out[i] = byte < 0x80 ? char16_t(byte) : char16_t(QMCodePage::ToCodePoint(byte));
    }
    return out;
}

std::string QMFromXMLString(const XMLCh* text, size_t length) {
    std::string out;
    if (!text) return out;
    // Never longer than the units: a pair gives one character.
    out.resize(length);
    size_t used = 0;
    for (size_t i = 0; i < length; ++i) {
        const char16_t unit = text[i];
        if (unit < 0x80) {
            out[used++] = char(unit);
            continue;
        }
        // A pair stands for one character beyond the code page's reach.
        if (IsHighSurrogate(unit) && i + 1 < length && IsLowSurrogate(text[i + 1])) {
            ++i;
            out[used++] = kReplacement;
            continue;
        }
        const int byte = QMCodePage::FromCodePoint(unit);
        out[used++] = byte < 0 ? kReplacement : char(byte);
    }
    out.resize(used);
    return out;
}

std::string QMFromXMLString(const XMLCh* text) {
    if (!text) return {};
    size_t length = 0;
    while (text[length] != 0) ++length;
    return QMFromXMLString(text, length);
}

namespace {

bool IsXMLChar(char32_t point) { return xercesc::XMLChar1_0::isXMLChar(XMLCh(point)); }

}  // namespace

std::u16string QMToFilteredXMLString(std::string_view text) {
    std::u16string out(text.size(), u'\0');
    size_t used = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Printable ASCII is most of any text and always allowed.
        if (byte >= 0x20 && byte < 0x80) {
            out[used++] = char16_t(byte);
            continue;
        }
        const char32_t point = QMCodePage::ToCodePoint(byte);
        if (IsXMLChar(point)) out[used++] = char16_t(point);
    }
    out.resize(used);
    return out;
}

std::string QMFilterXMLText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (IsXMLChar(QMCodePage::ToCodePoint(static_cast<unsigned char>(c)))) out.push_back(c);
    }
    return out;
}
