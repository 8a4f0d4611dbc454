#pragma once

// Capitalises the first letter of a typed sentence. It follows the keys
// typed one after another (each at the offset just after the previous one)
// through a small state machine of sentence ends; a letter typed after an
// end and a blank, or at the start of a paragraph, is turned into its
// upper-case key. A period ends a sentence unless the word before it is one
// of the program's abbreviations ("e.g."). A key typed anywhere else starts
// the machine again.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "QMGenericRange.h"

class QMKeyEvent;

class QMAutoCapitalizer {
public:
    // Fills the program's abbreviation list the first time one is made.
    QMAutoCapitalizer();
    ~QMAutoCapitalizer() = default;
    QMAutoCapitalizer(const QMAutoCapitalizer&) = default;
    QMAutoCapitalizer& operator=(const QMAutoCapitalizer&) = default;

    // Sees the key typed at the selection; the paragraphs are those of the
    // selection. May replace the event's key by its upper-case letter.
    void HandleTypedKey(QMKeyEvent& event, QMGenericRange<int> selection, QMGenericRange<int> paragraphs);

    // The program-wide list, filled once from the string resources.
    static const std::vector<std::string>& GetAbbreviations();
    // Replaces the list by the words of a resource text (words with their
    // periods, separated by two characters such as ", ").
    static void SetAbbreviations(std::string_view resourceText);

private:
    enum State : int32_t {
        kPlain = 0,
        kAfterExclamation = 1,
        kAfterPeriod = 2,
        kSentenceStart = 3,
        kAfterTwoPeriods = 4,
        kAfterPeriodBlank = 6
    };
    // Whether the key's letter is to be capitalised.
    bool Advance(uint8_t ch);
    void Reset();

    int32_t fState = kPlain;
    int32_t fLastOffset = 0;
    std::string fTyped;
};

// Whether the typed text ends in an abbreviation: a text of fewer than 5
// characters always counts as one; otherwise the word four characters
// before its end (periods kept) is looked up in the list, ignoring case.
bool IsAbbreviation(std::string_view typed);
