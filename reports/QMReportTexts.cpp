/*
 * Looks up the reports' texts by index and formats texts and numbers with free functions that
 * share no state.
 */
#include "QMReportTexts.h"

#include <cctype>

#include "QMStringResourceID.h"
#include "QMStringResourceKeys.h"

std::string QMReportText(int32_t index) {
    return QMStringResourceID{QMStringKeys::kQuillmateTable, index}.GetResourceString();
}

std::string QMReportMoreText(int32_t index) {
    return QMStringResourceID{QMStringKeys::kAdditionalStringsTable, index}.GetResourceString();
}

std::string QMReportFormat(const std::string& format, std::initializer_list<std::string> args) {
    std::string out;
    auto next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        // A "%" as the last character is copied as it stands. Widths are not read: "%5d" gives
        // "%5d" and takes no argument.
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        const char c = format[++i];
        if (c == '%') {
            out += '%';
        } else if (c == 'd' || c == 's') {
            if (next != args.end()) out += *next++;
        } else {
            out += '%';
            out += c;
        }
    }
    if (out.size() > 999) out.resize(999);
    return out;
}

std::string QMGroupedNumber(int32_t number) {
    // Widened before the sign is turned, since the lowest int32_t has no positive counterpart.
    const std::string digits = std::to_string(number < 0 ? -static_cast<int64_t>(number) : number);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits is left: 1234567 gets one before the 2 and
        // one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return number < 0 ? "-" + out : out;
}

int32_t QMReportPercent(int32_t a, int32_t b) {
    // The product is taken in 64 bits so that it cannot overflow; 2 of 3 gives 66.
    return b < 1 ? 0 : static_cast<int32_t>(static_cast<int64_t>(a) * 100 / b);
}

std::string QMReportUpper(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        // The unsigned copy matters, as toupper is undefined for most negative values. From 0xE0
        // on a small letter lies 0x20 above its capital, as 0xE9 above 0xC9; 0xF7 is the division
        // sign.
        if (u < 128)
            c = static_cast<char>(std::toupper(u));
        else if ((u >= 0xE0 && u <= 0xFE && u != 0xF7))
            c = static_cast<char>(u - 0x20);
    }
    return out;
}
