#pragma once

// Range specs that derive their range from an inner spec they own:
// each holds its own clone of the spec it was given, never a shared one.

#include "QMRangeSpec.h"

class QMNestedRangeSpec : public QMRangeSpec {
public:
    QMNestedRangeSpec() = default;
    // Keeps a clone of `inner`; the caller keeps its own.
    explicit QMNestedRangeSpec(const QMRangeSpec& inner) : fInner(inner.Clone()) {}

    std::unique_ptr<QMRangeSpec> NewInstance() const override { return std::make_unique<QMNestedRangeSpec>(); }
    // Replaces the target's inner spec by a clone of this one's.
    void CopyTo(QMRangeSpec& target) const override;

    // Null for a kind made by NewInstance before anything was copied into it.
    const QMRangeSpec* GetInner() const { return fInner.get(); }

private:
    std::unique_ptr<QMRangeSpec> fInner;
};

// The paragraphs around the inner range; with exclude-return 1 without the
// closing return of the last one.
class QMParagraphRangeSpec : public QMNestedRangeSpec {
public:
    QMParagraphRangeSpec() = default;
    QMParagraphRangeSpec(const QMRangeSpec& inner, int32_t excludeReturn)
        : QMNestedRangeSpec(inner), fExcludeReturn(excludeReturn) {}
    std::unique_ptr<QMRangeSpec> NewInstance() const override { return std::make_unique<QMParagraphRangeSpec>(); }
    void CopyTo(QMRangeSpec& target) const override;
    int32_t GetExcludeReturn() const { return fExcludeReturn; }

private:
    int32_t fExcludeReturn = 0;
};

// The sentence at the start of the inner range.
class QMSentenceRangeSpec : public QMNestedRangeSpec {
public:
    QMSentenceRangeSpec() = default;
    explicit QMSentenceRangeSpec(const QMRangeSpec& inner) : QMNestedRangeSpec(inner) {}
    std::unique_ptr<QMRangeSpec> NewInstance() const override { return std::make_unique<QMSentenceRangeSpec>(); }
};

// One end of the inner range: 0 its start, 1 its end.
class QMRangeSpecStartOrEnd : public QMNestedRangeSpec {
public:
    static constexpr int32_t kStart = 0;
    static constexpr int32_t kEnd = 1;

    // Over a clone of a selection spec, at its start.
    QMRangeSpecStartOrEnd();
    QMRangeSpecStartOrEnd(const QMRangeSpec& inner, int32_t whichEnd)
        : QMNestedRangeSpec(inner), fWhichEnd(whichEnd) {}
    QMRangeSpecStartOrEnd(const QMRangeSpecStartOrEnd& other);
    QMRangeSpecStartOrEnd& operator=(const QMRangeSpecStartOrEnd& other);

    std::unique_ptr<QMRangeSpec> NewInstance() const override { return std::make_unique<QMRangeSpecStartOrEnd>(); }
    void CopyTo(QMRangeSpec& target) const override;
    int32_t GetWhichEnd() const { return fWhichEnd; }

private:
    int32_t fWhichEnd = kStart;
};
