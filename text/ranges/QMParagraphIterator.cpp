#include "QMParagraphIterator.h"

#include "QMNestedRangeSpec.h"
#include "QMProgramRangeSpecs.h"
#include "QMTextInterface.h"
#include "QMTextPosition.h"

QMParagraphIteratorImp::QMParagraphIteratorImp(QMTextInterface& text, int32_t offset, bool atEnd)
    : fText(&text), fAtEnd(atEnd) {
    ResolveAround(offset);
}

void QMParagraphIteratorImp::ResolveAround(int32_t offset) {
    const QMRangeSpec caret = QMRangeSpec::QMRangeSpecAtOffset(offset);
    const QMGenericRange<int> paragraph = fText->ResolveRange(QMParagraphRangeSpec::InitWholeParagraph(caret));
    fStart = paragraph.GetStart();
    fEnd = paragraph.GetEnd();
}

void QMParagraphIteratorImp::Advance() {
    if (fAtEnd) return;
    // The last paragraph is followed by the end; a paragraph that ends
    // before it starts (a text changed under the iterator) ends the walk
    // too, rather than walking back over paragraphs already seen.
    if (fEnd >= fText->ResolveRange(QMProgramRangeSpecs::Document()).GetEnd() || fEnd < fStart) {
        fAtEnd = true;
        return;
    }
    ResolveAround(fEnd);
}

bool QMParagraphIteratorImp::Equals(const QMParagraphIteratorImp& other) const {
    if (other.fAtEnd) return fAtEnd;
    // An iterator that has passed a paragraph counts as having reached it,
    // so a walk whose last paragraph lies before its first ends at once
    // instead of running on past the end of the text forever.
    if (fAtEnd || fStart >= other.fEnd) return true;
    return fStart == other.fStart && fEnd == other.fEnd;
}

QMParagraphIterator& QMParagraphIterator::Advance() {
    fImp->Advance();
    return *this;
}

QMParagraphIterator QMParagraphIterator::AdvanceAfter() {
    QMParagraphIterator before(std::make_shared<QMParagraphIteratorImp>(*fImp));
    fImp->Advance();
    return before;
}

QMParagraphIterator QMParagraphIterator::AdvanceBy(int32_t count) {
    for (int32_t i = 0; i < count; ++i) fImp->Advance();
    return *this;
}

int32_t QMParagraphIterator::Distance(QMParagraphIterator& first, const QMParagraphIterator& last) {
    int32_t steps = 0;
    while (first.NotEquals(last) && !first.fImp->IsAtEnd()) {
        first.Advance();
        ++steps;
    }
    return steps;
}

QMParagraphIterator QMTextInterface::CreateParagraphIterator(const QMTextPosition& position) {
    return QMParagraphIterator(std::make_shared<QMParagraphIteratorImp>(*this, GetOffset(position), false));
}

QMParagraphIterator QMTextInterface::CreateParagraphIteratorEnd() {
    return QMParagraphIterator(std::make_shared<QMParagraphIteratorImp>(*this, 0, true));
}
