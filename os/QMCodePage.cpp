/*
 * Converts text between Windows-1252 bytes, code points and UTF-8, and classes and changes the
 * case of single bytes. Both directions meet at the code point: DecodeUTF8 and AppendUTF8 handle
 * the UTF-8 side, FromCodePoint and ToCodePoint the code page, with kHigh as the only table
 * between them. FromUTF8 puts one fixed replacement for what does not fit, while TextFromUTF8 goes
 * through TextByteFor, which looks for a near letter and notes the loss. The tables are constant;
 * the only state touched is the record in QMLostLetters.
 */
#include "QMCodePage.h"

#include <array>
#include <cstdint>

#include "QMLostLetters.h"

namespace {

// 0x80..0x9F; 0 marks the bytes that map to the C1 control of their number.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Puts the low six bits in the last byte and works upwards. U+20AC takes three bytes: 0xE0 | 2 is
// E2, 0x80 | 0x02 is 82, 0x80 | 0x2C is AC. The value is taken as given; surrogates and the upper
// limit are checked in DecodeUTF8, not here.
void AppendUTF8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Returns -1 for an
// invalid sequence (overlong, surrogate, truncated or out of range), in
// which case i moves past one byte only.
int32_t DecodeUTF8(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        // A continuation byte without a lead (0x80..0xBF), or 0xF8 and above, which start no
        // sequence.
        ++i;
        return -1;
    }
    if (i + length > text.size()) {
        ++i;
        return -1;
    }
    for (int k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) {
            // Stepping past the lead alone keeps the byte that broke the sequence: for C3 41 the
            // first call answers -1 and the next one reads the "A".
            ++i;
            return -1;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Indexed by length, 2 to 4: the smallest code point that needs that many bytes. C0 AF would
    // give 0x2F, below 0x80, and is refused as overlong.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += length;
    return static_cast<int32_t>(cp);
}

// The nearest Windows-1252 byte of each code point of Latin Extended-A
// and -B (U+0100..U+024F) and Latin Extended Additional (U+1E00..U+1EFF):
// the letter without its marks (ligatures and letters without a base
// letter have none, 0). Written as octal escapes where not plain ASCII.
constexpr char kLatinExtended[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg"  // U+0100
    "GgGgHhHhIiIiIiIiIi\000\000JjKkkLlLlLlL"  // U+0120
    "lLlNnNnNnnNnOoOoOo\000\000RrRrRrSsSsSs"  // U+0140
    "\000\000TtTtTtUuUuUuUuUuUuWwYy\000ZzZz\000\000s"  // U+0160
    "bB\000\000\000\000OCc\000D\000\000\000E\000E\000\000\000\000\000IIKkl\000\000\000nO"  // U+0180
    "Oo\000\000\000\000\000\000\000\000\000tTtTUu\000VYyZz\000\000\000\000\000\000\000\000\000"  // U+01A0
    "\000\000\000\000\000\000\000\000\000\000\000\000\000AaIiOoUuUuUuUuUueAa"  // U+01C0
    "Aa\306\346GgGgKkOoOo\000\000j\000\000\000Gg\000\000NnAa\306\346\330\370"  // U+01E0
    "AaAaEeEeIiIiOoOoRrRrUuUuSsTt\000\000Hh"  // U+0200
    "\000d\000\000\000\000AaEeOoOoOoOoYylntj\000\000ACcLTs"  // U+0220
    "z\000\000BU\000EeJjQqRrYy";  // U+0240
// An octal escape ends after three digits, so a letter right after \000 stays a letter of its own;
// a hex escape would swallow a following A to F.
constexpr char kLatinAdditional[] =
    "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFf"  // U+1E00
    "GgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"  // U+1E20
    "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRr"  // U+1E40
    "SsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"  // U+1E60
    "WwWwWwWwWwXxXxYyZzZzZzhtwy\000s\000\000\000\000"  // U+1E80
    "AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"  // U+1EA0
    "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOo"  // U+1EC0
    "OoOoUuUuUuUuUuUuUuYyYyYyYy\000\000\000\000\000\000";  // U+1EE0
// One char for each code point, the closing null left out of the count. A letter dropped or added
// in a row would shift all that follow, and these stop the build when the total is off.
static_assert(sizeof kLatinExtended - 1 == 0x250 - 0x100);
static_assert(sizeof kLatinAdditional - 1 == 0x1F00 - 0x1E00);

// The byte is in Windows-1252, so U+2015 gets 0x97, the code page's long dash.
struct StandIn {
    char32_t codePoint;
    char byte;
};

// Punctuation of other widths and kinds, by its plain form.
constexpr StandIn kPunctuation[] = {
    {0x2002, ' '}, {0x2003, ' '}, {0x2004, ' '}, {0x2005, ' '}, {0x2006, ' '}, {0x2007, ' '},
    {0x2008, ' '}, {0x2009, ' '}, {0x200A, ' '}, {0x2010, '-'}, {0x2011, '-'}, {0x2012, '-'},
    {0x2015, '\x97'}, {0x202F, ' '}, {0x2032, '\''}, {0x2033, '"'}, {0x2043, '-'}, {0x2044, '/'},
    {0x205F, ' '}, {0x2212, '-'},
};

}  // namespace

std::string QMCodePage::CodePointToUTF8(char32_t codePoint) {
    std::string out;
    AppendUTF8(out, codePoint);
    return out;
}

// Indexes the tables by distance from the block's start: U+0141 is entry 0x41 of the first, "L". A
// character with a byte of its own is not looked for here: U+0160 has a 0 in the table and "A" is
// in no table, so both give "?". That is why TextByteFor asks FromCodePoint first.
char QMCodePage::StandInFor(char32_t codePoint) {
    char byte = 0;
    if (codePoint >= 0x100 && codePoint < 0x250) byte = kLatinExtended[codePoint - 0x100];
    else if (codePoint >= 0x1E00 && codePoint < 0x1F00) byte = kLatinAdditional[codePoint - 0x1E00];
    for (const StandIn& punctuation : kPunctuation)
        if (punctuation.codePoint == codePoint) byte = punctuation.byte;
    return byte != 0 ? byte : '?';
}

char QMCodePage::TextByteFor(char32_t codePoint) {
    const int byte = FromCodePoint(codePoint);
    if (byte >= 0) return static_cast<char>(byte);
    const char standIn = StandInFor(codePoint);
    QMLostLetters::Note(codePoint, standIn);
    return standIn;
}

std::string QMCodePage::TextFromUTF8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const int32_t cp = DecodeUTF8(utf8, i);
        out += TextByteFor(cp < 0 ? char32_t(0xFFFD) : static_cast<char32_t>(cp));
    }
    return out;
}

char32_t QMCodePage::ToCodePoint(unsigned char byte) {
    // A 0 in the table falls through to the byte's own number, as do the bytes outside this range.
    if (byte >= 0x80 && byte <= 0x9F && kHigh[byte - 0x80] != 0) return kHigh[byte - 0x80];
    return byte;
}

// Below 0x80 and from 0xA0 to 0xFF the code point is the byte. The rest are searched for in kHigh,
// read the same way as in ToCodePoint: U+20AC gives 0x80 and U+0081 gives 0x81, but U+0080 gives
// -1, since byte 0x80 is taken.
int QMCodePage::FromCodePoint(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (size_t k = 0; k < kHigh.size(); ++k) {
        const char32_t mapped = kHigh[k] != 0 ? kHigh[k] : static_cast<char32_t>(0x80 + k);
        if (mapped == cp) return static_cast<int>(0x80 + k);
    }
    return -1;
}

std::string QMCodePage::ToUTF8(std::string_view text) {
    std::string out;
    // A guess, not a limit: a byte can grow to three, and the string then grows by itself.
    out.reserve(text.size() + text.size() / 4);
    for (char c : text) AppendUTF8(out, ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string QMCodePage::FromUTF8(std::string_view utf8, char replacement) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const int32_t cp = DecodeUTF8(utf8, i);
        const int byte = cp < 0 ? -1 : FromCodePoint(static_cast<char32_t>(cp));
        // One byte out for each sequence decoded, so the result is never longer than the input.
        out += byte < 0 ? replacement : static_cast<char>(byte);
    }
    return out;
}

// Empty input counts as valid, and so does plain ASCII.
bool QMCodePage::IsValidUTF8(std::string_view bytes) {
    // The decoder's own rules: no overlong forms, no surrogates.
    for (size_t i = 0; i < bytes.size();)
        if (DecodeUTF8(bytes, i) < 0) return false;
    return true;
}

bool QMCodePage::IsUpper(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= 0xC0 && c <= 0xDE) return c != 0xD7;
    return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F;
}

bool QMCodePage::IsLower(unsigned char c) {
    if (c >= 'a' && c <= 'z') return true;
    // 0xDF, like 0x83 below, is a small letter without a capital here, so IsLower is true although
    // ToUpper leaves it alone.
    if (c >= 0xDF) return c != 0xF7;
    return c == 0x83 || c == 0x9A || c == 0x9C || c == 0x9E;
}

char QMCodePage::ToUpper(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Starts at 0xE0 to leave out 0xDF and stops at 0xFE because 0xFF less 0x20 would be 0xDF, the
    // sharp s. The pairs in the switch do not lie 0x20 apart.
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7))
        return static_cast<char>(byte - 0x20);
    switch (byte) {
        case 0x9A: return '\x8A';
        case 0x9C: return '\x8C';
        case 0x9E: return '\x8E';
        case 0xFF: return '\x9F';
        default: return c;
    }
}

char QMCodePage::ToLower(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // 0xD7 is left out as it would turn into 0xF7, one sign into another.
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
        return static_cast<char>(byte + 0x20);
    switch (byte) {
        case 0x8A: return '\x9A';
        case 0x8C: return '\x9C';
        case 0x8E: return '\x9E';
        case 0x9F: return '\xFF';
        default: return c;
    }
}
