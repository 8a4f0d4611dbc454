/*
 * Copies range specs without the caller knowing their kind. Clone gets a default spec from the
 * virtual NewInstance and has the virtual CopyTo fill it in. An override that adds a field runs
 * its base's CopyTo first, then casts the target and sets the field only if the cast succeeds.
 * Nested specs clone the spec they work on, so a copy can be changed or destroyed independently.
 */
#include "QMRangeSpec.h"

#include "QMNestedRangeSpec.h"
#include "QMTextPosition.h"

void QMRangeSpec::CopyTo(QMRangeSpec& target) const {
    target.fStart = fStart;
    target.fEnd = fEnd;
    // Only the pointer is copied, so both specs refer to the same position, which must outlive
    // each of them.
    target.fAnchor = fAnchor;
}

std::unique_ptr<QMRangeSpec> QMRangeSpec::Clone() const {
    auto copy = NewInstance();
    CopyTo(*copy);
    return copy;
}

void QMAnchoredRangeSpec::CopyTo(QMRangeSpec& target) const {
    QMRangeSpec::CopyTo(target);
    if (auto* anchored = dynamic_cast<QMAnchoredRangeSpec*>(&target)) anchored->fMovingEnd = fMovingEnd;
}

void QMNestedRangeSpec::CopyTo(QMRangeSpec& target) const {
    auto* nested = dynamic_cast<QMNestedRangeSpec*>(&target);
    // A target of another kind is left untouched. Self-assignment through operator= also ends
    // here.
    if (!nested || nested == this) return;
    // A spec without an inner one clears the target's, so nothing of its former state remains.
    nested->fInner = fInner ? fInner->Clone() : nullptr;
}

void QMParagraphRangeSpec::CopyTo(QMRangeSpec& target) const {
    QMNestedRangeSpec::CopyTo(target);
    if (auto* paragraph = dynamic_cast<QMParagraphRangeSpec*>(&target)) paragraph->fExcludeReturn = fExcludeReturn;
}

QMRangeSpecStartOrEnd::QMRangeSpecStartOrEnd() : QMNestedRangeSpec(QMSelectionRangeSpec()) {}

QMRangeSpecStartOrEnd::QMRangeSpecStartOrEnd(const QMRangeSpecStartOrEnd& other) : QMNestedRangeSpec() {
    other.CopyTo(*this);
}

QMRangeSpecStartOrEnd& QMRangeSpecStartOrEnd::operator=(const QMRangeSpecStartOrEnd& other) {
    other.CopyTo(*this);
    return *this;
}

void QMRangeSpecStartOrEnd::CopyTo(QMRangeSpec& target) const {
    QMNestedRangeSpec::CopyTo(target);
    if (auto* ends = dynamic_cast<QMRangeSpecStartOrEnd*>(&target)) ends->fWhichEnd = fWhichEnd;
}

QMTextPosition QMTextPosition::QMTextPositionFromSpec(const QMRangeSpecStartOrEnd& spec) {
    QMTextPosition position;
    position.fUseSpec = true;
    // The assignment clones the inner spec, so the caller's spec may go away; an anchor inside it
    // must still live.
    position.fSpec = spec;
    return position;
}

void QMPageRangeSpec::CopyTo(QMRangeSpec& target) const {
    QMRangeSpec::CopyTo(target);
    if (auto* page = dynamic_cast<QMPageRangeSpec*>(&target)) page->fPageIndex = fPageIndex;
}

void QMRectangleRangeSpec::CopyTo(QMRangeSpec& target) const {
    QMRangeSpec::CopyTo(target);
    if (auto* rectangle = dynamic_cast<QMRectangleRangeSpec*>(&target)) rectangle->fRect = fRect;
}

QMCharacterRangeSpec::QMCharacterRangeSpec() : QMNestedRangeSpec(QMSelectionRangeSpec()) {}

void QMWordRangeSpec::CopyTo(QMRangeSpec& target) const {
    QMNestedRangeSpec::CopyTo(target);
    if (auto* word = dynamic_cast<QMWordRangeSpec*>(&target)) word->fInsideOnly = fInsideOnly;
}

QMSmartExtendRangeSpec::QMSmartExtendRangeSpec() : QMNestedRangeSpec(QMSelectionRangeSpec()) {}

void QMSmartExtendRangeSpec::CopyTo(QMRangeSpec& target) const {
    QMNestedRangeSpec::CopyTo(target);
    if (auto* smart = dynamic_cast<QMSmartExtendRangeSpec*>(&target)) smart->fMode = fMode;
}
