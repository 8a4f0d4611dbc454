/*
 * Turns a page-range text into a table of selected pages and walks that table in the printing
 * direction. The constructor sizes the table, parses the text into it and places the current page.
 * Parse handles hyphens and separators and leaves labels to ReadLabel; both share the range start
 * and the two flags that say what the last characters meant. Selecting or excluding a page later
 * does not move the current page, so a caller that changes the table must call MoveToFirst before
 * walking.
 */
#include "QMPageNavigator.h"

#include <algorithm>
#include <cctype>

#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"

namespace {

bool IsSeparator(char c) { return c == ',' || std::isspace(static_cast<unsigned char>(c)); }

// The page a decimal page number names, or -1.
int32_t LookUpNumber(const std::string& label, int32_t pageCount) {
    // Nine digits stay below the int32_t limit of 2,147,483,647, so std::stoi cannot overflow and
    // throw; longer labels name no page.
    if (label.empty() || label.size() > 9) return -1;
    if (!std::all_of(label.begin(), label.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return -1;
    const int32_t number = std::stoi(label);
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
    // A text of separators alone asks for no particular pages.
    if (std::all_of(text.begin(), text.end(), IsSeparator)) {
        // Empty text also lands here, because std::all_of is true for an empty range.
        std::fill(fSelected.begin(), fSelected.end(), true);
        return;
    }
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '-') {
            ++at;
            fInRange = true;
            fPending = false;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            if (!ReadLabel(text, at, lookup)) return;
        } else if (IsSeparator(c)) {
            ++at;
            // In "5 7-" the blank takes page index 4, and the 7 then starts a new range.
            if (fPending) Select(fRangeStart);
            fInRange = fPending = false;
        } else {
            fError = MakeResourceString(QMStringKeys::kQuillmatePageRangeCharacter) + c + "'";
            return;
        }
    }
    // The text can end with work still open: with 10 pages, "7-" takes indexes 6 to 9, and a final
    // "7" is taken alone.
    if (fInRange) SelectRange(fRangeStart, GetPageCount() - 1);
    else if (fPending) Select(fRangeStart);
}

bool QMPageNavigator::ReadLabel(const std::string& text, size_t& at, const QMPageLabelLookup& lookup) {
    const size_t start = at;
    while (at < text.size() && std::isalnum(static_cast<unsigned char>(text[at]))) ++at;
    const std::string label = text.substr(start, at - start);
    const int32_t page = lookup(label);
    if (page < 0 || page >= GetPageCount()) {
        fError = MakeResourceString(QMStringKeys::kQuillmateNoSuchPage) + "\"" + label + "\"" +
                 MakeResourceString(QMStringKeys::kQuillmateNoSuchPageEnd);
        return false;
    }
    if (fInRange) {
        // fRangeStart keeps its value, which is how "1-3-5" goes on from page 1: first indexes 0
        // to 2, then 0 to 4.
        SelectRange(fRangeStart, page);
        fInRange = fPending = false;
    } else {
        fRangeStart = page;
        fPending = true;
    }
    return true;
}

void QMPageNavigator::SelectRange(int32_t from, int32_t to) {
    // Either order works: "5-3" takes indexes 2 to 4 just as "3-5" does.
    for (int32_t page = std::min(from, to); page <= std::max(from, to); ++page) Select(page);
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
    // Without this return, walking forwards from -1 would seek from page 0 and start over.
    if (fCurrent == kNoPage) return;
    fCurrent = Seek(fCurrent + (fDirection == QMPrintDirection::kForwards ? 1 : -1));
}
