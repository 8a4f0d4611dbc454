/*
 * Converts booleans, pairs, colours, style sets and real numbers to and from attribute text, and
 * reads the document's version number. The conversions keep no state; the parsers signal unusable
 * text through a fallback value, not an error. Colour parsing relies on the same check that
 * callers use to tell a usable colour from the fallback. Only the version lookup touches the
 * cursor, which it moves to the root and puts back.
 */
#include "QMXMLValues.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "QMFontStyle.h"
#include "QMXMLCursor.h"

namespace {

constexpr char kYes[] = "Yes";
constexpr char kNo[] = "No";
constexpr int32_t kVersionWithoutDocument = 2;

// The letters, brackets and punctuation of a US keyboard: a pair holding
// one of them is no pair.
constexpr std::string_view kNotInPairs =
    "qwertyuiop[]\\asdfghjkl;'zxcvbnm./`-=~!@#$%^&*()_+QWERTYUIOP{}|ASDFGHJKL:\"ZXCVBNM<>?";

struct StyleName {
    int32_t bit;
    const char* name;
};
// The table order is the order of names in written text. Formatting and parsing both run over this
// table, so a new entry takes effect in both.
constexpr std::array<StyleName, 12> kStyleNames = {{{QMFontStyle::kBold, "Bold"},
                                                    {QMFontStyle::kItalic, "Italic"},
                                                    {QMFontStyle::kUnderline, "Underline"},
                                                    {QMFontStyle::kAllCaps, "AllCaps"},
                                                    {QMFontStyle::kStrikeout, "Strikeout"},
                                                    {QMFontStyle::kDottedUnderline, "DottedUnderline"},
                                                    {QMFontStyle::kDoubleUnderline, "DoubleUnderline"},
                                                    {QMFontStyle::kWordUnderline, "WordUnderline"},
                                                    {QMFontStyle::kSuperscript, "SuperScript"},
                                                    {QMFontStyle::kSubscript, "SubScript"},
                                                    {QMFontStyle::kAllLowerCase, "AllLower"},
                                                    {QMFontStyle::kSmallCaps, "SmallCaps"}}};

// "%d": leading blanks and a sign, then digits; -1 when there are none.
int32_t ScanInt(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    const long value = std::strtol(start, &end, 10);
    // The end pointer tells "0" from text without a number, since strtol returns 0 for both. Text
    // after the digits is ignored: "12 x" gives 12.
    return end == start ? -1 : int32_t(value);
}

int32_t HexValue(std::string_view digits) {
    // The copy supplies the terminating zero that strtol needs; scanning the view's own memory
    // would run on into the digits of the next component.
    return int32_t(std::strtol(std::string(digits).c_str(), nullptr, 16));
}

}  // namespace

std::string FormatYesNo(bool value) { return value ? kYes : kNo; }

bool IsYesOrNo(std::string_view text) { return text == kYes || text == kNo; }

bool ParseYesNo(std::string_view text, bool defaultValue) {
    if (text == kYes) return true;
    if (text == kNo) return false;
    return defaultValue;
}

std::string FormatPoint(std::pair<int32_t, int32_t> pair) {
    return std::to_string(pair.first) + "," + std::to_string(pair.second);
}

std::pair<int32_t, int32_t> ParsePoint(std::string_view text) {
    std::string compact;
    // Blanks go even from inside a number, so "1 2, 3" is read as (12, 3).
    for (const char c : text)
        if (c != ' ') compact.push_back(c);
    if (compact.find_first_of(kNotInPairs) != std::string::npos) return {0, 0};
    const size_t comma = compact.find(',');
    // Exactly one comma is accepted. An empty piece is still a piece: "12," gives (12, -1).
    if (comma == std::string::npos || compact.find(',', comma + 1) != std::string::npos) return {0, 0};
    return {ScanInt(compact.substr(0, comma)), ScanInt(compact.substr(comma + 1))};
}

bool IsColorText(std::string_view text) {
    if (text.size() != 13) return false;
    for (const char c : text)
        if (c != '#' && !std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

QMColor ParseColor(std::string_view text) {
    if (!IsColorText(text)) return QMColor();
    // A "#" among the digits reads as no digit (the scan stops there).
    return QMColor(HexValue(text.substr(1, 4)), HexValue(text.substr(5, 4)), HexValue(text.substr(9, 4)));
}

std::string FormatColor(const QMColor& color) {
    char text[16];
    // The mask holds each component to four digits, so the text is 13 characters plus the
    // terminator and fits the buffer. A component of -1 is written as FFFF.
    std::snprintf(text, sizeof text, "#%.4X%.4X%.4X", unsigned(color.GetRed()) & 0xFFFF,
                  unsigned(color.GetGreen()) & 0xFFFF, unsigned(color.GetBlue()) & 0xFFFF);
    return text;
}

std::string FormatStyles(int32_t styles) {
    std::string text;
    // Names come out in table order: 0x8001 gives "Bold+AllCaps". No named bits give an empty
    // text.
    for (const StyleName& style : kStyleNames) {
        if (!(styles & style.bit)) continue;
        if (!text.empty()) text += "+";
        text += style.name;
    }
    return text;
}

int32_t ParseStyles(std::string_view text) {
    int32_t styles = 0;
    while (!text.empty()) {
        const size_t plus = text.find('+');
        // Without a further "+", plus is npos and the token is the rest of the text. Unknown and
        // empty tokens match nothing, and a repeated name sets the same bit again.
        const std::string_view token = text.substr(0, plus);
        for (const StyleName& style : kStyleNames)
            if (token == style.name) styles |= style.bit;
        if (plus == std::string_view::npos) break;
        text.remove_prefix(plus + 1);
    }
    return styles;
}

std::string FormatReal(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

int32_t GetDocumentVersion(QMXMLCursor& cursor) {
    const QMXML::Node root = cursor.GetRootElement();
    if (!root) return kVersionWithoutDocument;
    // Callers may be in the middle of reading another element, so their position is saved before
    // the move to the root and restored after the attribute is read.
    const QMXML::Node at = cursor.GetCursor();
    cursor.SetCursor(root);
    const int32_t version = cursor.GetIntAttribute("Version");
    cursor.SetCursor(at);
    return version;
}
