#pragma once

// A stretch of a script's text, asked about in terms of its elements: the
// element of its first and last paragraph, the one after it, whether it
// holds a scene heading. Before typed text replaces a selection it adjusts
// itself (AdjustForTyping) so that the typing neither breaks a character
// cue from its dialogue nor strips a parenthetical of its brackets; that
// adjustment may delete text.
//
// It lives on the stack of one operation and owns nothing.

#include <cstdint>

#include "QMGenericRange.h"

class QMElement;
class QMRangeSpec;
class QMSPText;
class QMScript;

class QMSPTextRange {
public:
    // The selection of the script's text.
    static QMSPTextRange QMSPTextRangeFromSelection(QMScript& script);
    static QMSPTextRange QMSPTextRangeFromSpec(QMScript& script, const QMRangeSpec& range);

    QMScript& GetScript() const { return fScript; }
    QMGenericRange<int> GetRange() const { return {fStart, fEnd}; }

    // The paragraph holding the start (end), its closing return included.
    QMGenericRange<int> ParagraphOfStart() const;
    QMGenericRange<int> ParagraphOfEnd() const;
    // An empty range neither starts nor ends with a return.
    bool StartsWithReturn() const;
    bool EndsWithReturn() const;
    bool EndParagraphIsLast() const;
    // Null where the paragraph's style belongs to no element.
    const QMElement* FirstElement() const;
    // The element at the end, or before it when the range ends with a
    // return.
    const QMElement* LastElement() const;
    // The element of the paragraph after the end's; null after the last.
    const QMElement* NextParagraphElement() const;
    bool HasSceneHeading() const;
    // In a cue (not at its closing return only) or a parenthetical.
    bool StartsInCueOrParenthetical() const;

    void AdjustForTyping();
    // The range starts in a cue or parenthetical and reaches into a later
    // paragraph: it keeps only the part in one of them, deleting what lies
    // between when the range starts inside the cue's text.
    void TrimCueToDialogue();
    // The range stops inside a parenthetical's brackets.
    void KeepParentheticalBrackets();

private:
    QMSPTextRange(QMScript& script, QMGenericRange<int> range);

    QMSPText& Text() const;
    int32_t TypeAt(int32_t offset) const;
    int32_t FirstType() const;
    int32_t LastType() const;
    // Where the text of the paragraph holding the offset ends: at its
    // closing return, or at the text's end for a last paragraph without
    // one.
    int32_t TextEndOf(int32_t offset) const;
    bool IsReturnAt(int32_t offset) const;

    QMScript& fScript;
    int32_t fStart;
    int32_t fEnd;
};
