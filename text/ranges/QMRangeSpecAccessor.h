#pragma once

// The elementary questions through which a range spec is resolved against
// a text: the paragraph, word or line at an offset, the text of a page,
// the selection, the whole text, the offset at a point. The text answers
// them (the engine wrapper); a spec combines the answers.

#include <cstdint>

#include "QMGenericRange.h"
#include "QMPoint.h"

class QMRangeSpec;
class QMTextPosition;

class QMRangeSpecAccessor {
public:
    virtual ~QMRangeSpecAccessor() = default;

    // The paragraph holding the offset; its end is past the closing return.
    virtual QMGenericRange<int> GetParagraphRange(int32_t offset) = 0;
    virtual QMGenericRange<int> GetWordRange(int32_t offset) = 0;
    // The laid-out line holding the offset.
    virtual QMGenericRange<int> GetLineRange(int32_t offset) = 0;
    // The text on a page (0-based).
    virtual QMGenericRange<int> GetPageRange(int32_t pageIndex) = 0;
    virtual QMGenericRange<int> GetSelectionRange() = 0;
    // (0, text length).
    virtual QMGenericRange<int> GetDocumentRange() = 0;
    virtual int32_t GetAnchorOffset(const QMTextPosition& position) = 0;
    virtual int32_t OffsetAtPoint(const QMPoint& point) = 0;
    // The fixed end of the selection; -1 where the text keeps none.
    virtual int32_t GetSelectionAnchor() { return -1; }
    virtual QMGenericRange<int> GetVisibleRange() = 0;
    // The byte at the offset, 0 where there is none.
    virtual uint8_t GetCharAt(int32_t offset) = 0;

    QMGenericRange<int> ResolveRange(const QMRangeSpec& spec);
};
