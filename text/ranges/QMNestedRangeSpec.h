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

protected:
    // The inner spec's range; a kind resolved without an inner spec fails
    // with a QMException rather than reading through a null pointer.
    QMGenericRange<int> ResolveInner(QMRangeSpecAccessor& accessor) const;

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
    // Without the closing return.
    static QMParagraphRangeSpec QMParagraphRangeSpecOfRange(const QMRangeSpec& inner) { return {inner, 1}; }
    // With the closing return.
    static QMParagraphRangeSpec InitWholeParagraph(const QMRangeSpec& inner) { return {inner, 0}; }
    std::unique_ptr<QMRangeSpec> NewInstance() const override { return std::make_unique<QMParagraphRangeSpec>(); }
    void CopyTo(QMRangeSpec& target) const override;
    QMGenericRange<int> Resolve(QMRangeSpecAccessor& accessor) const override;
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
    // From the first letter after the last '.', '?' or '!' before the
    // start to the first letter after the first mark past it (or the
    // paragraph's end); a sentence keeps the spaces after its mark.
    QMGenericRange<int> Resolve(QMRangeSpecAccessor& accessor) const override;
};

// The character at the start of the inner range.
class QMCharacterRangeSpec : public QMNestedRangeSpec {
public:
    // Over a clone of a selection spec.
    QMCharacterRangeSpec();
    explicit QMCharacterRangeSpec(const QMRangeSpec& inner) : QMNestedRangeSpec(inner) {}
    std::unique_ptr<QMRangeSpec> NewInstance() const override { return std::make_unique<QMCharacterRangeSpec>(); }
    QMGenericRange<int> Resolve(QMRangeSpecAccessor& accessor) const override;
};

// The laid-out line at the start of the inner range, without its last
// character (its break or closing return).
class QMLineRangeSpec : public QMNestedRangeSpec {
public:
    QMLineRangeSpec() = default;
    explicit QMLineRangeSpec(const QMRangeSpec& inner) : QMNestedRangeSpec(inner) {}
    std::unique_ptr<QMRangeSpec> NewInstance() const override { return std::make_unique<QMLineRangeSpec>(); }
    QMGenericRange<int> Resolve(QMRangeSpecAccessor& accessor) const override;
};

// The word at the start of the inner range. With inside-only set, a caret
// at or outside the word's edges stays the caret.
class QMWordRangeSpec : public QMNestedRangeSpec {
public:
    QMWordRangeSpec() = default;
    QMWordRangeSpec(const QMRangeSpec& inner, bool insideOnly) : QMNestedRangeSpec(inner), fInsideOnly(insideOnly) {}
    static QMWordRangeSpec InitAround(const QMRangeSpec& inner) { return {inner, false}; }
    std::unique_ptr<QMRangeSpec> NewInstance() const override { return std::make_unique<QMWordRangeSpec>(); }
    void CopyTo(QMRangeSpec& target) const override;
    QMGenericRange<int> Resolve(QMRangeSpecAccessor& accessor) const override;
    bool IsInsideOnly() const { return fInsideOnly; }

private:
    bool fInsideOnly = false;
};

// The inner range adjusted so that removing it leaves the spacing right:
// a following or preceding space goes with it, and in the whole-paragraphs
// mode whole paragraphs take their closing return.
class QMSmartExtendRangeSpec : public QMNestedRangeSpec {
public:
    // The modes (kept as a number, as a copied spec carries it).
    static constexpr int32_t kSpacing = 0;
    static constexpr int32_t kWholeParagraphs = 1;

    // Over a clone of a selection spec, the spacing mode.
    QMSmartExtendRangeSpec();
    QMSmartExtendRangeSpec(const QMRangeSpec& inner, int32_t mode) : QMNestedRangeSpec(inner), fMode(mode) {}
    static QMSmartExtendRangeSpec Init(const QMRangeSpec& inner, int32_t mode) { return {inner, mode}; }
    std::unique_ptr<QMRangeSpec> NewInstance() const override { return std::make_unique<QMSmartExtendRangeSpec>(); }
    void CopyTo(QMRangeSpec& target) const override;
    QMGenericRange<int> Resolve(QMRangeSpecAccessor& accessor) const override;
    int32_t GetMode() const { return fMode; }

private:
    int32_t fMode = 0;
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
    static QMRangeSpecStartOrEnd QMRangeSpecStartOrEndAtStart(const QMRangeSpec& inner) { return {inner, kStart}; }
    static QMRangeSpecStartOrEnd InitAtEnd(const QMRangeSpec& inner) { return {inner, kEnd}; }
    QMRangeSpecStartOrEnd(const QMRangeSpecStartOrEnd& other);
    QMRangeSpecStartOrEnd& operator=(const QMRangeSpecStartOrEnd& other);

    std::unique_ptr<QMRangeSpec> NewInstance() const override { return std::make_unique<QMRangeSpecStartOrEnd>(); }
    void CopyTo(QMRangeSpec& target) const override;
    QMGenericRange<int> Resolve(QMRangeSpecAccessor& accessor) const override;
    int32_t GetWhichEnd() const { return fWhichEnd; }

private:
    int32_t fWhichEnd = kStart;
};
