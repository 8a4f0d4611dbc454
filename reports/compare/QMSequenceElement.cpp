/*
 * Cuts a script's text into the paragraphs and words that a compare matches. Each constructor
 * resolves a range around an offset and copies its characters with case styles ignored and object
 * marks kept. Both push the end past the offset, since a walk takes its next element from there;
 * EndOfText alone yields an empty range.
 */
#include "QMSequenceElement.h"

#include <algorithm>

#include "QMException.h"
#include "QMNestedRangeSpec.h"
#include "QMSPTxTextBase.h"
#include "QMScript.h"
#include "QMTextOptions.h"
#include "QMTxText.h"

QMTxText& QMScriptTextObject(QMScript& script) {
    auto* base = dynamic_cast<QMSPTxTextBase*>(&script.GetText().GetBase());
    // The cast gives null for a text base of another kind; throwing here lets callers use the
    // reference unchecked.
    if (!base) throw QMException("This script's text cannot be compared.", 0);
    return base->GetTxText();
}

QMParagraphElement::QMParagraphElement(QMScript& script, int32_t offset, int32_t source)
    : QMSequenceElement(&script, source) {
    QMTxText& text = QMScriptTextObject(script);
    const QMRangeSpec at = QMRangeSpec::QMRangeSpecAtOffset(offset);
    fText = text.GetText(QMParagraphRangeSpec::QMParagraphRangeSpecOfRange(at), QMCaseStyles::kIgnore,
                         QMObjectMarks::kKeep);
    const QMGenericRange<int> whole = text.ResolveRange(QMParagraphRangeSpec::InitWholeParagraph(at));
    // For an offset inside the paragraph this start lies before the offset, unlike a word
    // element's.
    fStart = whole.GetStart();
    // Every element moves a walk through the text on: one that ended where
    // it starts would hold the walk in place for ever.
    fEnd = std::max(whole.GetEnd(), offset + 1);
}

QMWordElement::QMWordElement(QMScript& script, int32_t offset, int32_t source) : QMSequenceElement(&script, source) {
    QMTxText& text = QMScriptTextObject(script);
    const int32_t length = text.GetTextLength();
    auto wordAround = [&](int32_t at) {
        return text.ResolveRange(QMWordRangeSpec::InitAround(QMRangeSpec::QMRangeSpecAtOffset(at)));
    };
    QMGenericRange<int> word = wordAround(offset);
    // A range that ends at the offset lies wholly before it, so the lookup moves one character on,
    // unless the text ends here.
    if (word.GetEnd() == offset && offset < length) word = wordAround(offset + 1);
    // The gap before the next word is an element of its own: offset 3 with a word at 5 to 9 gives
    // 3 to 5.
    if (offset < word.GetStart()) {
        fStart = offset;
        fEnd = word.GetStart();
    } else {
        fStart = word.GetStart();
        fEnd = word.GetEnd();
    }
    // The element starts at the offset and takes at least one character,
    // so that a walk through the text always moves on.
    if (fStart != offset || fEnd <= offset) {
        // An offset inside a word takes the rest of it: offset 4 in a word at 2 to 7 gives 4 to 7.
        fStart = offset;
        fEnd = std::max(fEnd, offset + 1);
    }
    fEnd = std::min(fEnd, std::max(length, offset + 1));
    while (fEnd < length && text.GetCharAt(fEnd) == ' ') ++fEnd;
    // Read once the range has taken in the trailing blanks, so they count in the comparison: "cat
    // " and "cat" differ.
    fText = text.GetText(QMRangeSpec(fStart, fEnd), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

QMWordElement QMWordElement::EndOfText(QMScript& script, int32_t textEnd, int32_t source) {
    QMWordElement element;
    element.fScript = &script;
    element.fSource = source;
    // The lone return makes the ends of two scripts compare equal, whatever their offsets.
    element.fText.push_back('\r');
    element.fStart = textEnd;
    element.fEnd = textEnd;
    element.fLastInDocument = true;
    return element;
}
