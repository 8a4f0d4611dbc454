#pragma once

// Sequences of paragraph or word elements, and the longest common
// subsequence of two of them, which decides what stayed the same. Written
// once over the element kind; paragraphs and words behave alike.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "QMNestedRangeSpec.h"
#include "QMSequenceElement.h"
#include "QMTxText.h"

template <class Element>
using QMSequence = std::deque<Element>;

// Rows of 32-bit integers; rows may differ in length.
class OldMatrix {
public:
    OldMatrix(size_t rowLength, size_t rowCount) : fRows(rowCount, std::vector<int32_t>(rowLength, 0)) {}
    void AddRow(std::vector<int32_t> row) { fRows.push_back(std::move(row)); }
    std::vector<int32_t>& operator[](size_t row) { return fRows[row]; }
    const std::vector<int32_t>& operator[](size_t row) const { return fRows[row]; }
    size_t GetRowCount() const { return fRows.size(); }

private:
    std::vector<std::vector<int32_t>> fRows;
};

// Cuts [start, end) of the script into elements, in text order. The last
// element gets the last-in-document flag when the range ends where the
// script's text ends.
template <class Element>
void BuildSequence(QMScript& script, QMSequence<Element>& sequence, int32_t start, int32_t end, int32_t source) {
    for (int32_t offset = start; offset < end;) {
        sequence.push_back(Element(script, offset, source));
        offset = sequence.back().GetEnd();
    }
    QMTxText& text = QMScriptTextObject(script);
    const int32_t textEnd =
        text.ResolveRange(QMRangeSpecStartOrEnd::InitAtEnd(QMDocumentRangeSpec())).GetEnd();
    if (!sequence.empty() && end == textEnd) sequence.back().SetLastInDocument(true);
}

namespace QMSequenceDetail {

// One level of the threshold search, kept sparse: the indexes of the first
// sequence (from 1) that lowered the level's threshold, each with the
// position in the second sequence it lowered it to, in index order. Every
// other index holds 0.
using ThresholdRow = std::vector<std::pair<int32_t, int32_t>>;

}  // namespace QMSequenceDetail

// Fills `matches` (expected empty) with copies of the elements of `a` that
// form a longest common subsequence of `a` and `b`, in order: a threshold
// search level by level, traced back from the last level.
template <class Element>
void FindCommonSubsequence(const QMSequence<Element>& a, const QMSequence<Element>& b, QMSequence<Element>& matches) {
    using QMSequenceDetail::ThresholdRow;
    const int32_t n = static_cast<int32_t>(a.size());
    const int32_t m = static_cast<int32_t>(b.size());
    if (n == 0 || m == 0) return;

    // Each distinct text of b gets a number from 1 in order of first
    // appearance; a text of a that b lacks has 0.
    std::unordered_map<std::string_view, int32_t> numbers;
    numbers.reserve(b.size());
    std::vector<int32_t> numberOfB(static_cast<size_t>(m));
    for (int32_t p = 0; p < m; ++p) {
        auto [found, added] = numbers.emplace(b[size_t(p)].GetText(), int32_t(numbers.size()) + 1);
        numberOfB[size_t(p)] = found->second;
    }
    const int32_t distinct = static_cast<int32_t>(numbers.size());
    std::vector<int32_t> numberOfA(static_cast<size_t>(n) + 1, 0);
    for (int32_t j = 1; j <= n; ++j) {
        const auto found = numbers.find(a[size_t(j - 1)].GetText());
        numberOfA[size_t(j)] = found == numbers.end() ? 0 : found->second;
    }

    // Row s: a sentinel 0, then the positions (from 1) of text s in b in
    // ascending order. Row 0 reads [0, 0].
    OldMatrix positions(1, size_t(distinct) + 1);
    positions[0].push_back(0);
    std::vector<int32_t> count(size_t(distinct) + 1, 0);
    for (int32_t p = 1; p <= m; ++p) {
        const int32_t s = numberOfB[size_t(p - 1)];
        positions[size_t(s)].push_back(p);
        ++count[size_t(s)];
    }

    std::vector<ThresholdRow> rows(1);  // level 0: all zeros
    std::vector<int32_t> starts{0};
    std::vector<int32_t> pointer(size_t(distinct) + 1);
    for (int32_t k = 1;; ++k) {
        for (int32_t s = 1; s <= distinct; ++s) pointer[size_t(s)] = count[size_t(s)];
        pointer[0] = 1;
        const ThresholdRow& previous = rows[size_t(k - 1)];
        const int32_t from = starts[size_t(k - 1)];
        // The previous level's value at its first index (0 at level 0),
        // and the next of its entries past that index.
        auto next = std::upper_bound(previous.begin(), previous.end(), std::make_pair(from, INT32_MAX));
        int32_t threshold = next == previous.begin() || k == 1 ? 0 : std::prev(next)->second;
        int32_t best = m + 1;
        ThresholdRow row;
        int32_t rowStart = 0;
        for (int32_t j = from + 1; j <= n; ++j) {
            const int32_t s = numberOfA[size_t(j)];
            const std::vector<int32_t>& list = positions[size_t(s)];
            int32_t& at = pointer[size_t(s)];
            while (list[size_t(at - 1)] > threshold) --at;
            const int32_t position = list[size_t(at)];
            if (position < best && position > threshold) {
                best = position;
                if (row.empty()) rowStart = j;
                row.emplace_back(j, position);
            }
            if (next != previous.end() && next->first == j) {
                if (next->second > 0) threshold = next->second;
                ++next;
            }
        }
        if (row.empty()) break;
        rows.push_back(std::move(row));
        starts.push_back(rowStart);
    }

    // From the last level down: at each level the last index at or before
    // the place reached that holds a value.
    int32_t limit = n;
    for (size_t k = rows.size() - 1; k >= 1; --k) {
        const ThresholdRow& row = rows[k];
        auto found = std::upper_bound(row.begin(), row.end(), std::make_pair(limit, INT32_MAX));
        if (found == row.begin()) break;  // cannot happen: every level has an entry below the one above
        --found;
        matches.push_front(a[size_t(found->first - 1)]);
        limit = found->first - 1;
    }
}

// Every element of the list becomes a match.
template <class Element>
void MarkMatched(QMSequence<Element>& matches) {
    for (Element& element : matches) element.SetSource(QMSequenceSource::kMatched);
}

// Moves `p` on to the first element of `sequence` equal to the match at
// `q` (to the end when `q` is at the end of the matches); never backwards.
// Answers the number of elements passed.
template <class Element>
int32_t AdvanceToMatch(typename QMSequence<Element>::const_iterator& p, const QMSequence<Element>& sequence,
                       typename QMSequence<Element>::const_iterator q, const QMSequence<Element>& matches) {
    int32_t passed = 0;
    if (q == matches.end()) {
        passed = static_cast<int32_t>(sequence.end() - p);
        p = sequence.end();
        return passed;
    }
    while (p != sequence.end() && !(*p == *q)) {
        ++p;
        ++passed;
    }
    return passed;
}

template <class Iterator, class Container>
void AdvanceUnlessAtEnd(Iterator& position, const Container& container) {
    if (position != container.end()) ++position;
}
