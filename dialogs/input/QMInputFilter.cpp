/*
 * Decides whether an edit to an input dialog's text is accepted, and reads whole numbers out of
 * text. Edits in progress pass; on the final check NumberRangeFilter rebuilds the text the edit
 * would leave, reads it with QMTextToInt and compares it with its bounds. A value outside them
 * raises the alert before the call returns false.
 */
#include "QMInputFilter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>

#include "QMAlert.h"
#include "QMDialogTypes.h"

bool Filter::Accept(const std::string&, int32_t, int32_t, const std::string&, bool) { return true; }

NumberRangeFilter::NumberRangeFilter(std::pair<int32_t, int32_t> bounds)
    : Filter(kDigitsOnly, -1), fLow(bounds.first), fHigh(bounds.second) {}

bool NumberRangeFilter::Accept(const std::string& current, int32_t start, int32_t end, const std::string& inserted,
                               bool final) {
    // The text the edit would leave; a range outside the text is cut to it.
    const size_t size = current.size();
    const size_t from = std::min(size, static_cast<size_t>(std::max(0, start)));
    // The lower limit is from, so an end before the start removes nothing: start 4 and end 2 in
    // "abcdef" just insert at 4.
    const size_t to = std::clamp(static_cast<size_t>(std::max(0, end)), from, size);
    const std::string proposed = current.substr(0, from) + inserted + current.substr(to);
    // An unfinished entry may lie outside the bounds: with 10 to 20, the "1" typed first for "15"
    // has to pass.
    if (!final) return true;
    // An empty entry reads as 0, so it passes when the bounds include 0.
    const int32_t value = QMTextToInt(proposed);
    if (value >= fLow && value <= fHigh) return true;
    char message[96];
    std::snprintf(message, sizeof message, "Please enter a value between %d and %d.", fLow, fHigh);
    ShowAlert(message, "", kQMAlertButtonsOK, InformationDialogType());
    return false;
}

int32_t QMTextToInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    // One past the largest int32_t, so that "-2147483648" can be read in full. Capping at each
    // digit keeps the 64-bit product from overflowing however many digits follow.
    const int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(limit, value * 10 + (text[i] - '0'));
    value = negative ? -value : value;
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
