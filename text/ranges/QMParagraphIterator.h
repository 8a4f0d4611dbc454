#pragma once

// Walks the paragraphs of a text, each as (start, end) with its closing
// return. Copies of an iterator share one state, so advancing any copy
// advances all of them; AdvanceAfter answers a detached copy of the state
// before the step. An iterator moves forward only; past the last paragraph
// it is at end and equals the end sentinel. An iterator also equals any
// paragraph it has passed, so a walk up to a paragraph before its start
// ends at once. It is valid while the text
// lives and its paragraphs are not changed under it.

#include <cstdint>
#include <memory>

#include "QMGenericRange.h"

class QMTextInterface;

class QMParagraphIteratorImp {
public:
    // At the paragraph that holds the offset.
    QMParagraphIteratorImp(QMTextInterface& text, int32_t offset, bool atEnd);

    void Advance();
    QMGenericRange<int> Get() const { return QMGenericRange<int>(fStart, fEnd); }
    bool IsAtEnd() const { return fAtEnd; }
    bool Equals(const QMParagraphIteratorImp& other) const;

private:
    void ResolveAround(int32_t offset);

    int32_t fStart = INT32_MAX;
    int32_t fEnd = 0;
    QMTextInterface* fText;  // not owned
    bool fAtEnd;
};

class QMParagraphIterator {
public:
    explicit QMParagraphIterator(std::shared_ptr<QMParagraphIteratorImp> imp) : fImp(std::move(imp)) {}

    QMGenericRange<int> Get() const { return fImp->Get(); }
    QMParagraphIterator& Advance();
    // A detached copy of the current state; this iterator moves on.
    QMParagraphIterator AdvanceAfter();
    // This iterator (and so every copy) moved count times.
    QMParagraphIterator AdvanceBy(int32_t count);
    bool Equals(const QMParagraphIterator& other) const { return fImp->Equals(*other.fImp); }
    bool NotEquals(const QMParagraphIterator& other) const { return !Equals(other); }

    // The steps that bring first to last; first (with its copies) is left
    // equal to last. Stops at the end when last is never reached.
    static int32_t Distance(QMParagraphIterator& first, const QMParagraphIterator& last);

private:
    std::shared_ptr<QMParagraphIteratorImp> fImp;
};
