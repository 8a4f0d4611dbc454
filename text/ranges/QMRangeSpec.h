#pragma once

// A range spec names a stretch of text (the selection, the whole
// text, the paragraphs of the selection ...) without holding its offsets:
// the text resolves it just before it acts. The literal start and end are
// INT_MAX and 0 while not set. An anchor, when set, makes the spec denote
// that position instead.
//
// Specs are copied by kind: NewInstance makes a default spec of the same
// kind and CopyTo copies this spec's state into it; Clone does both.

#include <climits>
#include <cstdint>
#include <memory>

#include "QMGenericRange.h"
#include "QMRect.h"

class QMRangeSpecAccessor;
class QMTextPosition;

class QMRangeSpec {
public:
    QMRangeSpec() = default;
    QMRangeSpec(int32_t start, int32_t end) : fStart(start), fEnd(end) {}
    explicit QMRangeSpec(const QMGenericRange<int>& range) : fStart(range.GetStart()), fEnd(range.GetEnd()) {}
    static QMRangeSpec QMRangeSpecFromOffsets(int32_t start, int32_t end) { return QMRangeSpec(start, end); }
    // An insertion point.
    static QMRangeSpec QMRangeSpecAtOffset(int32_t offset) { return QMRangeSpec(offset, offset); }
    // The position, resolved when used; the caller keeps it alive meanwhile.
    static QMRangeSpec QMRangeSpecForObject(const QMTextPosition& position);
    virtual ~QMRangeSpec() = default;

    // Asks the accessor afresh every time: the same spec names a different
    // stretch once the text or its selection changed.
    virtual QMGenericRange<int> Resolve(QMRangeSpecAccessor& accessor) const;

    virtual std::unique_ptr<QMRangeSpec> NewInstance() const { return std::make_unique<QMRangeSpec>(); }
    // `target` is of this spec's kind (made by NewInstance).
    virtual void CopyTo(QMRangeSpec& target) const;
    std::unique_ptr<QMRangeSpec> Clone() const;

    int32_t GetStart() const { return fStart; }
    int32_t GetEnd() const { return fEnd; }
    QMGenericRange<int> GetOffsets() const { return QMGenericRange<int>(fStart, fEnd); }
    void SetOffsets(int32_t start, int32_t end) {
        fStart = start;
        fEnd = end;
    }
    const QMTextPosition* GetAnchor() const { return fAnchor; }
    void SetAnchor(const QMTextPosition* anchor) { fAnchor = anchor; }

    static constexpr int32_t kUnsetStart = INT32_MAX;
    static constexpr int32_t kUnsetEnd = 0;

    QMRangeSpec(const QMRangeSpec&) = default;
    QMRangeSpec& operator=(const QMRangeSpec&) = default;

private:
    int32_t fStart = kUnsetStart;
    int32_t fEnd = kUnsetEnd;
    const QMTextPosition* fAnchor = nullptr;  // not owned
};

// The kinds without state of their own. The template keeps each kind's
// NewInstance in one line.
template <class Kind>
class QMPlainRangeSpec : public QMRangeSpec {
public:
    std::unique_ptr<QMRangeSpec> NewInstance() const override { return std::make_unique<Kind>(); }
};

// The selection of the text the spec is resolved against.
class QMSelectionRangeSpec : public QMPlainRangeSpec<QMSelectionRangeSpec> {
public:
    QMGenericRange<int> Resolve(QMRangeSpecAccessor& accessor) const override;
};
// The whole text.
class QMDocumentRangeSpec : public QMPlainRangeSpec<QMDocumentRangeSpec> {
public:
    QMGenericRange<int> Resolve(QMRangeSpecAccessor& accessor) const override;
};
// The part of the text visible in its view.
class QMVisibleRangeSpec : public QMPlainRangeSpec<QMVisibleRangeSpec> {
public:
    QMGenericRange<int> Resolve(QMRangeSpecAccessor& accessor) const override;
};

// The text on one page (0-based; a negative index is stored as 0).
class QMPageRangeSpec : public QMRangeSpec {
public:
    explicit QMPageRangeSpec(int32_t pageIndex = 0) : fPageIndex(pageIndex < 0 ? 0 : pageIndex) {}
    std::unique_ptr<QMRangeSpec> NewInstance() const override { return std::make_unique<QMPageRangeSpec>(); }
    void CopyTo(QMRangeSpec& target) const override;
    QMGenericRange<int> Resolve(QMRangeSpecAccessor& accessor) const override;
    int32_t GetPageIndex() const { return fPageIndex; }

private:
    int32_t fPageIndex;
};

// The text between the offsets at two corners of a rectangle of the view;
// a rectangle without width and height is the offset at its corner.
class QMRectangleRangeSpec : public QMRangeSpec {
public:
    explicit QMRectangleRangeSpec(const QMRect& rect = QMRect()) : fRect(rect) {}
    std::unique_ptr<QMRangeSpec> NewInstance() const override { return std::make_unique<QMRectangleRangeSpec>(); }
    void CopyTo(QMRangeSpec& target) const override;
    QMGenericRange<int> Resolve(QMRangeSpecAccessor& accessor) const override;
    const QMRect& GetRect() const { return fRect; }

private:
    QMRect fRect;
};

// The selection seen from one of its ends: with the moving-end flag 1 the
// end that moves when the selection is extended, with 0 the fixed one.
class QMAnchoredRangeSpec : public QMRangeSpec {
public:
    explicit QMAnchoredRangeSpec(int32_t movingEnd = 1) : fMovingEnd(movingEnd) {}
    std::unique_ptr<QMRangeSpec> NewInstance() const override { return std::make_unique<QMAnchoredRangeSpec>(); }
    void CopyTo(QMRangeSpec& target) const override;
    // The caret at the chosen end of the selection.
    QMGenericRange<int> Resolve(QMRangeSpecAccessor& accessor) const override;
    int32_t GetMovingEnd() const { return fMovingEnd; }

private:
    int32_t fMovingEnd;
};
