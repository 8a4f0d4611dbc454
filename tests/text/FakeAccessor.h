/*
 * Answers range queries from one string, with half-open offsets worked out afresh at each call, so
 * a test may change the public fields between queries. GetAnchorOffset passes the accessor itself
 * to the position, which can then query it in turn. Paragraph and word scans expect an offset from
 * 0 to the text's length, while GetCharAt takes whatever offset it is given.
 */
#pragma once

// A range-spec accessor over a plain string: paragraphs end after each
// return (13), words are runs of letters and digits, lines are given as
// their start offsets, and the selection and its anchor are set by hand.

#include <cctype>
#include <string>
#include <vector>

#include "QMRangeSpecAccessor.h"
#include "QMTextPosition.h"

class FakeAccessor : public QMRangeSpecAccessor {
public:
    explicit FakeAccessor(std::string text) : fText(std::move(text)) {}

    QMGenericRange<int> GetParagraphRange(int32_t offset) override {
        // An offset on a return belongs to the paragraph it ends: in "ab\rcd", offset 2 gives {0,
        // 3} and offset 3 gives {3, 5}.
        int32_t start = offset;
        while (start > 0 && fText[start - 1] != '\r') --start;
        int32_t end = offset;
        while (end < Length() && fText[end] != '\r') ++end;
        if (end < Length()) ++end;
        return {start, end};
    }
    QMGenericRange<int> GetWordRange(int32_t offset) override {
        auto isWord = [&](int32_t i) { return i >= 0 && i < Length() && std::isalnum(uint8_t(fText[i])); };
        // An offset just behind a word still finds it, and one that touches no word gives an empty
        // range.
        int32_t start = offset;
        while (isWord(start - 1)) --start;
        int32_t end = offset;
        while (isWord(end)) ++end;
        return {start, end};
    }
    QMGenericRange<int> GetLineRange(int32_t offset) override {
        int32_t start = 0;
        int32_t end = Length();
        // The starts must ascend. With {0, 10, 20}, offset 10 gives {10, 20}; with no starts the
        // whole text is one line.
        for (int32_t lineStart : fLineStarts) {
            if (lineStart <= offset) start = lineStart;
            else { end = lineStart; break; }
        }
        return {start, end};
    }
    QMGenericRange<int> GetPageRange(int32_t page) override { return {page * 100, page * 100 + 100}; }
    QMGenericRange<int> GetSelectionRange() override { return fSelection; }
    QMGenericRange<int> GetDocumentRange() override { return {0, Length()}; }
    int32_t GetAnchorOffset(const QMTextPosition& position) override { return position.Resolve(*this); }
    int32_t OffsetAtPoint(const QMPoint& point) override { return point.y * 10 + point.x; }
    int32_t GetSelectionAnchor() override { return fAnchor; }
    QMGenericRange<int> GetVisibleRange() override { return {2, 4}; }
    uint8_t GetCharAt(int32_t offset) override {
        return offset >= 0 && offset < Length() ? uint8_t(fText[offset]) : 0;
    }

    int32_t Length() const { return static_cast<int32_t>(fText.size()); }

    std::string fText;
    std::vector<int32_t> fLineStarts;
    QMGenericRange<int> fSelection{0, 0};
    int32_t fAnchor = -1;
};
