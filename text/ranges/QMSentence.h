#pragma once

// A sentence of a text: its characters (as the text interface reads them,
// case styles not applied, object marks dropped) and the offset of its
// first character. A sentence carries its closing punctuation, the blanks
// after it and, when one follows them, the return.

#include <cstdint>
#include <string>
#include <utility>

#include "QMGenericRange.h"

class QMRangeSpecAccessor;
class QMTextInterface;

class QMSentence {
public:
    // An empty text; the start is 0.
    QMSentence() = default;
    QMSentence(std::string text, int32_t start) : fText(std::move(text)), fStart(start) {}
    virtual ~QMSentence() = default;
    QMSentence(const QMSentence&) = default;
    QMSentence& operator=(const QMSentence&) = default;

    const std::string& GetText() const { return fText; }
    int32_t GetStart() const { return fStart; }
    // (start, start + text length).
    QMGenericRange<int> GetRange() const;
    // The range without its trailing blanks and returns; (0, 0) for an
    // empty text, (start, start) for a text of blanks and returns only.
    QMGenericRange<int> GetTrimmedRange() const;

private:
    std::string fText;
    int32_t fStart = 0;
};

// '!', '.', ';' and '?': the characters the page-break rules take as the
// end of a clause.
bool IsSentencePunctuation(uint8_t character);

// The sentence around the offset (clamped into the document range). A
// position on the blanks or punctuation after a sentence belongs to it.
QMSentence QMFindSentenceAt(QMRangeSpecAccessor& accessor, QMTextInterface& text, int32_t offset);
