/*
 * Compares FormatString with snprintf over a range of conversions, then covers results too long
 * for the reference buffer and the empty result. Targets start as "old", which tells replacing
 * from appending and from leaving alone.
 */
#include "QMFormatString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Each format with its argument, checked against the C library's own
// formatting of the same pair.
template <class T>
std::string Reference(const char* format, T value) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

TEST(FormatString, AgreesWithSnprintf) {
    const auto check = [](const char* format, auto value) {
        std::string target = "old";
        FormatString(target, format, value);
        EXPECT_EQ(target, Reference(format, value)) << format;
    };
    check(" (%d)", 3);
    // Written as a subtraction because 2147483648 does not fit an int, and %d needs an int
    // argument.
    check("%d", -2147483647 - 1);
    check("%5d|", 42);
    check("%-5d|", 0);
    check("%05d", -42);
    check("%x", 0xBEEFu);
    check("%X", 0xBEEFu);
    check("%u", 4294967295u);
    check("%ld", 1234567890123L);
    check("%.2f", 3.14159);
    check("%10.3e", -0.000123);
    check("%g", 1e21);
    check("%s", "\\par ");
    check("%-8s|", "ab");
    check("%.3s", "abcdef");
    check("%c", 'Q');
    check("100%%", 0);
    check("\\fs%d ", 24);
}

TEST(FormatString, KeepsLongResultsWhole) {
    for (const size_t length : {999u, 1000u, 5000u}) {
        // Compared with the text itself, since Reference cuts its result at 255 characters.
        const std::string long_text(length, 'x');
        std::string target = "old";
        FormatString(target, "%s", long_text.c_str());
        EXPECT_EQ(target, long_text) << length;
    }
}

// Formatting to nothing therefore cannot be used to clear a string.
TEST(FormatString, AnEmptyResultLeavesTheTarget) {
    std::string target = "old";
    FormatString(target, "%s", "");
    EXPECT_EQ(target, "old");
}

}  // namespace
