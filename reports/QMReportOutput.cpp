/*
 * Fits text to a width and implements the in-memory output, which keeps characters and only counts
 * the applied elements.
 */
#include "QMReportOutput.h"

// Halves the range of possible lengths, which needs a width that never shrinks as text grows. mid
// rounds up so that low = mid moves on. Five characters of 7.2 points in a width of 20 try 3 (21,
// too wide), then 1 and 2, and give 2.
std::string QMReportOutput::TruncateText(const std::string& text, int32_t width, const QMFontSpec& font) {
    if (MeasureText(text, font) <= width) return text;
    size_t low = 0, high = text.size();
    while (low < high) {
        const size_t mid = (low + high + 1) / 2;
        if (MeasureText(text.substr(0, mid), font) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return text.substr(0, low);
}

void QMPlainReportOutput::ApplyElement(const QMReportElementWithIndent&) { ++fApplied; }

int32_t QMPlainReportOutput::MeasureText(const std::string& text, const QMFontSpec& font) {
    return static_cast<int32_t>(static_cast<int64_t>(text.size()) * font.GetSize() * 6 / 10);
}

std::vector<std::string> QMPlainReportOutput::GetLines() const {
    // Starting with one line gives empty text one empty line; "A\r" gives "A" and an empty line.
    std::vector<std::string> lines(1);
    for (const char c : fText) {
        if (c == '\r')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}
