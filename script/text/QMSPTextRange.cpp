/*
 * Works out which script elements a stretch of text touches, and narrows that stretch before
 * typing replaces it. The questions are answered from the script's current text and from the two
 * offsets fStart and fEnd, so answers can change once text is deleted or an offset moves.
 * AdjustForTyping is the entry to the narrowing: it chooses by the element at the end, and
 * TrimCueToDialogue and KeepParentheticalBrackets then call each other as needed. Callers read
 * GetRange afterwards, since earlier offsets may be stale.
 */
#include "QMSPTextRange.h"

#include "QMElement.h"
#include "QMNestedRangeSpec.h"
#include "QMProgramRangeSpecs.h"
#include "QMSPText.h"
#include "QMScript.h"

namespace {
// These are compared with what QMElement::GetTypeCode answers and must stay equal to its codes.
constexpr int32_t kSceneHeading = 3;
constexpr int32_t kCharacter = 5;
constexpr int32_t kParenthetical = 6;
constexpr int32_t kDialogue = 7;
}  // namespace

QMSPTextRange::QMSPTextRange(QMScript& script, QMGenericRange<int> range)
    : fScript(script), fStart(range.GetStart()), fEnd(range.GetEnd()) {}

QMSPTextRange QMSPTextRange::QMSPTextRangeFromSelection(QMScript& script) {
    return QMSPTextRangeFromSpec(script, QMProgramRangeSpecs::Selection());
}

QMSPTextRange QMSPTextRange::QMSPTextRangeFromSpec(QMScript& script, const QMRangeSpec& range) {
    return QMSPTextRange(script, script.GetText().Resolve(range));
}

QMSPText& QMSPTextRange::Text() const { return fScript.GetText(); }

int32_t QMSPTextRange::TypeAt(int32_t offset) const { return QMElement::GetTypeCode(fScript.GetElementAt(offset)); }

int32_t QMSPTextRange::FirstType() const { return QMElement::GetTypeCode(FirstElement()); }

int32_t QMSPTextRange::LastType() const { return QMElement::GetTypeCode(LastElement()); }

bool QMSPTextRange::IsReturnAt(int32_t offset) const {
    return offset >= 0 && offset < Text().GetTextLength() && Text().GetCharAt(offset) == '\r';
}

// For "JOHN\r" at 10-15 this gives 14.
int32_t QMSPTextRange::TextEndOf(int32_t offset) const {
    const int32_t end = Text().GetParagraphRange(offset).GetEnd();
    return IsReturnAt(end - 1) ? end - 1 : end;
}

QMGenericRange<int> QMSPTextRange::ParagraphOfStart() const { return Text().GetParagraphRange(fStart); }

QMGenericRange<int> QMSPTextRange::ParagraphOfEnd() const { return Text().GetParagraphRange(fEnd); }

bool QMSPTextRange::StartsWithReturn() const { return fEnd - fStart >= 1 && IsReturnAt(fStart); }

bool QMSPTextRange::EndsWithReturn() const { return fEnd - fStart >= 1 && IsReturnAt(fEnd - 1); }

bool QMSPTextRange::EndParagraphIsLast() const { return ParagraphOfEnd().GetEnd() >= Text().GetTextLength(); }

const QMElement* QMSPTextRange::FirstElement() const { return fScript.GetElementAt(fStart); }

const QMElement* QMSPTextRange::LastElement() const {
    // With "JOHN\r" at 10-15 selected, fEnd is already in the next paragraph; offset 14 still
    // belongs to the cue.
    return fScript.GetElementAt(EndsWithReturn() ? fEnd - 1 : fEnd);
}

const QMElement* QMSPTextRange::NextParagraphElement() const {
    if (EndParagraphIsLast()) return nullptr;
    return fScript.GetElementAt(ParagraphOfEnd().GetEnd());
}

bool QMSPTextRange::HasSceneHeading() const {
    int32_t a = fStart;
    while (a < fEnd) {
        if (TypeAt(a) == kSceneHeading) return true;
        const int32_t next = Text().GetParagraphRange(a).GetEnd();
        // A paragraph end that does not advance would loop forever.
        if (next <= a) break;
        a = next;
    }
    return TypeAt(a) == kSceneHeading;
}

bool QMSPTextRange::StartsInCueOrParenthetical() const {
    const int32_t first = FirstType();
    return (first == kCharacter && !StartsWithReturn()) || first == kParenthetical;
}

void QMSPTextRange::AdjustForTyping() {
    if (EndsWithReturn()) return;
    const int32_t last = LastType();
    if (last == kDialogue) {
        if (StartsInCueOrParenthetical()) TrimCueToDialogue();
    } else if (last == kParenthetical) {
        KeepParentheticalBrackets();
    }
}

void QMSPTextRange::TrimCueToDialogue() {
    const QMGenericRange<int> first = ParagraphOfStart();
    const int32_t firstTextEnd = TextEndOf(fStart);
    if (fStart == first.GetStart() || fStart == firstTextEnd) {
        // With "JOHN\r" at 10-15 and "Hello\r" at 15-21, a selection of 10-17 becomes 15-17, so
        // the cue survives whole.
        if (fEnd < TextEndOf(fEnd)) fStart = ParagraphOfEnd().GetStart();
        else if (LastType() == kParenthetical) fStart = firstTextEnd;
        return;
    }
    if (fStart > firstTextEnd) return;
    // What follows the cue up to the end goes, with a space after it, but
    // the opening bracket of a parenthetical stays.
    const QMSmartExtendRangeSpec tail(QMRangeSpec(first.GetEnd(), fEnd), QMSmartExtendRangeSpec::kSpacing);
    const int32_t xe = Text().ResolveRange(tail).GetEnd();
    // Starting after the first paragraph's return keeps that return, so the two paragraphs do not
    // merge.
    int32_t d = first.GetEnd();
    if (LastType() == kParenthetical && Text().GetCharAt(d) == '(') ++d;
    if (d < xe) Text().RemoveRange({d, xe});
    // fStart lies before the deleted text and is still valid; the old fEnd is not, so it is set
    // anew from fStart.
    fEnd = TextEndOf(fStart);
    // The end now lies in the first paragraph, so this holds when the range began in a
    // parenthetical, whose closing bracket must stay.
    if (LastType() == kParenthetical) KeepParentheticalBrackets();
}

void QMSPTextRange::KeepParentheticalBrackets() {
    const bool nextIsDialogue = QMElement::GetTypeCode(NextParagraphElement()) == kDialogue;
    if (FirstType() == kCharacter && !StartsWithReturn() && (fEnd < TextEndOf(fEnd) || nextIsDialogue))
        TrimCueToDialogue();
    // Asked again because the trim may have moved fStart from the cue into the parenthetical.
    if (FirstType() != kParenthetical) return;
    const int32_t paragraphStart = ParagraphOfStart().GetStart();
    const int32_t textEnd = TextEndOf(fEnd);
    // Both brackets are selected, so the whole parenthetical may be replaced.
    if (fStart <= paragraphStart && fEnd >= textEnd) return;
    // In "(low)\r" at 15-21, a selection of 17-20 becomes 17-19, and one of 15-18 becomes 16-18
    // below.
    if (fEnd == textEnd && Text().GetCharAt(textEnd - 1) == ')') fEnd = textEnd - 1;
    if (fStart == paragraphStart && Text().GetCharAt(paragraphStart) == '(') fStart = paragraphStart + 1;
}
