/*
 * Formats printf arguments into a string sized to fit, and leaves the target alone when the result
 * is empty or fails.
 */
#include "QMFormatString.h"

#include <cstdarg>
#include <cstdio>

void FormatString(std::string& target, const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    va_list measure;
    // vsnprintf uses up the list it reads, so measuring takes a copy.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length > 0) {
        // The first pass measured; the second writes, terminator included.
        std::string result(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(result.data(), result.size(), format, args);
        result.resize(static_cast<size_t>(length));
        target = std::move(result);
    }
    va_end(args);
}
