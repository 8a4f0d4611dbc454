#pragma once

// Tells, a character at a time from the end, whether the text before the
// caret can still end in an alias trigger of a macro list. For each
// distance k from a trigger's end (0 is its last character) it keeps the
// bytes that some trigger has there; a candidate whose byte k places from
// its end is not among them cannot grow into a trigger. Only the last 32
// characters of a trigger are entered, so a longer trigger never matches.

#include <array>
#include <bitset>
#include <cstddef>
#include <string>

#include "QMMacroObject.h"

class QMMacroParser {
public:
    static constexpr size_t kDepth = 32;

    // The program's one parser.
    static QMMacroParser& Instance();

    // Rebuilds the tables when forced or when the list is another than the
    // one they were built from.
    void Build(const QMMacroList& macros, bool force);
    // Whether a trigger can still end in the candidate; `found` is the
    // macro whose trigger is the whole candidate, or null. The list is the
    // one the tables were built from.
    bool Match(const QMMacroList& macros, const std::string& candidate, const QMMacroObject*& found) const;

private:
    const QMMacroList* fBuiltFrom = nullptr;  // compared, never read
    std::array<std::bitset<256>, kDepth> fPossible;
    std::bitset<256> fFinal;
};

// Ends a word for aliases: white space, the separators, the double quotes
// and dashes of the code page, the paragraph return and the sentence marks.
bool QMIsAliasWordBreak(unsigned char c);
