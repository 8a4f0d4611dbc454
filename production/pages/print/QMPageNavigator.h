#pragma once

// The pages a printout takes and the order it walks them in. Built from
// the page count, the direction and the page-range text ("1-3, 5 7-" or
// page labels such as "12A"; empty takes every page). Each page is
// selected or excluded; the current page walks the selected ones forwards
// or, when printing backwards, from the last to the first.
//
// Reading a range text: a label is a run of letters and digits that
// starts with a digit. A label after a hyphen closes a range from the last
// label read alone (the first page when there was none, also after a
// comma), so "3, -5" takes pages 3 to 5 and "1-3-5" pages 1 to 5; a text
// ending in a hyphen runs to the last page. A comma or a space takes a
// label read alone. A label no page has, or any other character, stops
// the reading with an error text for the user; pages taken before it
// stay taken, and a printout with an error prints nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class QMPrintDirection { kForwards, kBackwards };

// The page index a label names, or -1 when no page has it.
using QMPageLabelLookup = std::function<int32_t(const std::string& label)>;

class QMPageNavigator {
public:
    static constexpr int32_t kNoPage = -1;

    // Labels are looked up by `lookup`; without one they are the page
    // numbers 1 to pageCount.
    QMPageNavigator(int32_t pageCount, QMPrintDirection direction, const std::string& rangeText,
                    QMPageLabelLookup lookup = {});

    int32_t GetPageCount() const { return int32_t(fSelected.size()); }
    void Select(int32_t page) { Set(page, true); }
    // The pages from the smaller to the larger index; only those of the
    // table.
    void SelectRange(int32_t from, int32_t to);
    void Exclude(int32_t page) { Set(page, false); }
    bool IsSelected(int32_t page) const;
    int32_t CountSelected() const;

    // The first selected page in the walking direction; kNoPage when none.
    void MoveToFirst();
    // The next selected page in the walking direction; kNoPage past the end.
    void MoveToNext();
    bool HasCurrent() const { return fCurrent != kNoPage; }
    int32_t GetCurrent() const { return fCurrent; }
    QMPrintDirection GetDirection() const { return fDirection; }

    // Empty unless the range text could not be read.
    const std::string& GetError() const { return fError; }

private:
    void Set(int32_t page, bool selected);
    void Parse(const std::string& text, const QMPageLabelLookup& lookup);
    // Each answers false when the reading must stop.
    bool ReadLabel(const std::string& text, size_t& at, const QMPageLabelLookup& lookup);
    // The first selected page at or beyond `page` in the walking direction.
    int32_t Seek(int32_t page) const;

    std::vector<bool> fSelected;
    QMPrintDirection fDirection;
    int32_t fCurrent = kNoPage;
    std::string fError;
    // The reading's state: where a range starts, whether a hyphen opened
    // one, whether a label read alone waits to be taken.
    int32_t fRangeStart = 0;
    bool fInRange = false;
    bool fPending = false;
};
