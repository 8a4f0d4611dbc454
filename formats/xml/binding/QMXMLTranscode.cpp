#include "QMXMLTranscode.h"

#include <xercesc/util/XMLChar.hpp>

#include "QMCodePage.h"
#include "QMLostLetters.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Copies printable ASCII units (0x20 to 0x7F) from `text` at `i` on into
// `bytes` at `used` on, each its own byte, up to the first unit that is
// not; both indexes move past what was copied. Eight units at a time
// where the processor has the instructions for it.
void CopyPrintableASCII(const XMLCh* text, size_t length, size_t& i, char* bytes, size_t& used) {
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi16(0x20);
    const __m128i span = _mm_set1_epi16(0x60);
    const __m128i below = _mm_set1_epi16(-1);
    while (i + 8 <= length) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        // Less the space, a printable unit is 0 to 0x5F; any other is
        // negative or above (as signed 16-bit numbers).
        const __m128i shifted = _mm_sub_epi16(units, space);
        const __m128i printable = _mm_and_si128(_mm_cmpgt_epi16(shifted, below), _mm_cmplt_epi16(shifted, span));
        if (_mm_movemask_epi8(printable) != 0xFFFF) break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + used), _mm_packus_epi16(units, units));
        i += 8;
        used += 8;
    }
#endif
    while (i < length && text[i] >= 0x20 && text[i] < 0x80) bytes[used++] = char(text[i++]);
}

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
    char* const bytes = out.data();
    for (size_t i = 0; i < length; ++i) {
        // Printable ASCII, most of any text, is itself.
        CopyPrintableASCII(text, length, i, bytes, used);
        if (i == length) break;
        const char16_t unit = text[i];
        if (unit < 0x80) {
            // What XML 1.0 does not allow (an XML 1.1 file may hold it)
            // could not be written again: it is not taken in either.
            if (unit >= 0x20 || unit == u'\t' || unit == u'\n' || unit == u'\r') out[used++] = char(unit);
            continue;
        }
        if (IsHighSurrogate(unit) && i + 1 < length && IsLowSurrogate(text[i + 1])) {
            const char32_t point = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            ++i;
            out[used++] = QMCodePage::TextByteFor(point);
            continue;
        }
        if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            out[used++] = QMCodePage::TextByteFor(0xFFFD);
            continue;
        }
        if (!xercesc::XMLChar1_0::isXMLChar(unit)) continue;
        out[used++] = QMCodePage::TextByteFor(unit);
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

std::string QMFromXMLMessage(const XMLCh* text) {
    // The innermost collector takes the notes: this one, which is dropped.
    const QMLostLetters notNoted;
    return QMFromXMLString(text);
}
