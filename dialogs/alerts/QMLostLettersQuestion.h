#pragma once

// Before text that brought letters the program cannot keep is kept (a file
// opened, a paste, a key), the writer is told which letters they are and
// what would stand in their place, and decides: go on with the stand-ins,
// or keep nothing. Nothing is asked when no letter was lost; without a
// dialog factory nothing goes ahead unasked.

#include <string>

#include "QMLostLetters.h"

// The messages' openings, the reason and the questions.
namespace QMLostLettersTexts {
// "<name> holds letters that Quillmate cannot keep:"
inline constexpr const char* kFileHolds = " holds letters that Quillmate cannot keep:";
inline constexpr const char* kPasteHolds = "The text you are pasting holds letters that Quillmate cannot keep:";
inline constexpr const char* kTyped = "The letter you typed cannot be kept by Quillmate:";
inline constexpr const char* kWhy =
    "Quillmate keeps its text in the Western European letters of Windows-1252, which has no place for them: "
    "each would become the letter after its arrow.";
inline constexpr const char* kOpenQuestion = "Open it that way? Saving it afterwards writes the letters after the arrows in their place.";
inline constexpr const char* kPasteQuestion = "Paste it that way?";
inline constexpr const char* kTypeQuestion = "Type that letter instead?";
inline constexpr const char* kOpen = "Open";
inline constexpr const char* kPaste = "Paste";
inline constexpr const char* kType = "Type";
}  // namespace QMLostLettersTexts

// True when nothing was lost or the writer keeps the stand-ins. `message`
// opens the question; `question` ends it, after the reason; `goOn` is the
// first button's text.
bool QMKeepsStandIns(const QMLostLetters& lost, const std::string& message, const std::string& question,
                     const std::string& goOn);

// The letters by their code points, in the code page: "U+0105 as a,
// U+0142 as l".
std::string QMDescribeLostCodePoints(const std::vector<QMLostLetters::Letter>& letters);
