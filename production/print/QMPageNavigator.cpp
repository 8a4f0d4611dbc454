/*
 * Turns a typed page range into one flag per page and then walks the selected pages in print
 * direction. The constructor parses first and seeks afterwards, because the starting page depends
 * on the flags. Pages count from 0 inside and from 1 in the default lookup; a caller's own lookup
 * can map other labels. Text that does not parse leaves no page selected and sets fError.
 */
#include "QMPageNavigator.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsSeparator(char c) { return c == ',' || std::isspace(static_cast<unsigned char>(c)); }

// The page a decimal page number names, or -1.
int32_t LookUpNumber(const std::string& label, int32_t pageCount) {
    // Nine digits always fit an int, so std::stoi below cannot overflow and throw.
    if (label.empty() || label.size() > 9) return -1;
    if (!std::all_of(label.begin(), label.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return -1;
    const int32_t number = std::stoi(label);
    // In a document of 10 pages "5" gives 4, while "0" and "11" give -1.
    return number >= 1 && number <= pageCount ? number - 1 : -1;
}

}  // namespace

QMPageNavigator::QMPageNavigator(int32_t pageCount, QMPrintDirection direction, const std::string& rangeText,
                                 QMPageLabelLookup lookup)
    : fSelected(size_t(std::max(pageCount, 0)), false), fDirection(direction) {
    if (!lookup) lookup = [count = GetPageCount()](const std::string& label) { return LookUpNumber(label, count); };
    Parse(rangeText, lookup);
    MoveToFirst();
}

void QMPageNavigator::Parse(const std::string& text, const QMPageLabelLookup& lookup) {
    // Empty text counts as blank too, because std::all_of is true for an empty range; blank text
    // selects every page.
    const bool blank = std::all_of(text.begin(), text.end(), IsSeparator);
    if (blank) {
        std::fill(fSelected.begin(), fSelected.end(), true);
        return;
    }
    size_t at = 0;
    // A word also ends at a hyphen, so a page label that contains one cannot reach the lookup
    // whole.
    const auto word = [&]() {
        const size_t start = at;
        while (at < text.size() && !IsSeparator(text[at]) && text[at] != '-') ++at;
        return text.substr(start, at - start);
    };
    while (at < text.size()) {
        if (IsSeparator(text[at])) {
            ++at;
            continue;
        }
        const std::string first = word();
        // A missing start means the first page and a missing end the last: "-3" selects pages 0 to
        // 2, and "5-" runs from page 4 to the end.
        int32_t from = first.empty() ? 0 : lookup(first);
        int32_t to = from;
        if (at < text.size() && text[at] == '-') {
            ++at;
            const std::string last = word();
            to = last.empty() ? GetPageCount() - 1 : lookup(last);
        }
        // One bad piece rejects the whole text. The upper bounds are checked as well, since a
        // caller's lookup may answer any number.
        if (from < 0 || to < 0 || from >= GetPageCount() || to >= GetPageCount()) return Fail(text);
        // A range may be typed backwards: "5-3" selects pages 2 to 4, just as "3-5" does.
        for (int32_t page = std::min(from, to); page <= std::max(from, to); ++page) Select(page);
    }
}

void QMPageNavigator::Fail(const std::string& text) {
    // Also clears the pages that earlier, valid pieces had selected.
    std::fill(fSelected.begin(), fSelected.end(), false);
    fError = "\"" + text + "\" is not a page range of this document. Give page numbers such as 1-3, 5.";
}

void QMPageNavigator::Set(int32_t page, bool selected) {
    if (page >= 0 && page < GetPageCount()) fSelected[size_t(page)] = selected;
}

bool QMPageNavigator::IsSelected(int32_t page) const {
    return page >= 0 && page < GetPageCount() && fSelected[size_t(page)];
}

int32_t QMPageNavigator::CountSelected() const {
    return int32_t(std::count(fSelected.begin(), fSelected.end(), true));
}

// The search includes the given page itself. A start outside the document ends at once with
// kNoPage, which covers an empty document and a step past either end.
int32_t QMPageNavigator::Seek(int32_t page) const {
    const int32_t step = fDirection == QMPrintDirection::kForwards ? 1 : -1;
    for (; page >= 0 && page < GetPageCount(); page += step)
        if (fSelected[size_t(page)]) return page;
    return kNoPage;
}

void QMPageNavigator::MoveToFirst() {
    fCurrent = Seek(fDirection == QMPrintDirection::kForwards ? 0 : GetPageCount() - 1);
}

void QMPageNavigator::MoveToNext() {
    // Once the walk has ended it stays ended until MoveToFirst starts it again.
    if (fCurrent == kNoPage) return;
    fCurrent = Seek(fCurrent + (fDirection == QMPrintDirection::kForwards ? 1 : -1));
}
