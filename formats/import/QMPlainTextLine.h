#pragma once

// One non-empty line of a plain-text script as the text import sees it:
// its text without indent, trailing blanks and scene number, and the
// shape of it that tells the elements apart (indent, capitals,
// parentheses, sentence end, words, the blank lines above it).
//
// Bytes are the program's code page (Windows-1252): its accented letters
// count as letters, so "CAFÉ" is in capitals and "Café" is not.

#include <cstdint>
#include <string>
#include <string_view>

#include "QMCodePage.h"
#include "QMElementType.h"

namespace QMPlainTextChars {

using QMCodePage::IsLetter;
using QMCodePage::IsLower;
using QMCodePage::IsUpper;
inline bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// A character that shows something: not a blank, not a control character,
// not a byte the code page leaves undefined.
bool IsVisible(unsigned char c);
// Word separators: blanks, line ends and the punctuation that splits words
// (quotation mark, #, &, parentheses, *, +, comma, full stop, /, colon,
// semicolon, =, @, square brackets, ^, `, braces, |, ~ and the broken bar).
// The hyphen, the apostrophe, "!" and "?" belong to words.
bool IsSeparator(unsigned char c);
// Blanks and control characters (tabs, returns, the form feeds between
// the pages of a printout), which the import trims from lines.
inline bool IsTrimmed(unsigned char c) { return c <= ' ' || c == 0x7F; }

}  // namespace QMPlainTextChars

// The element type codes the import gives lines.
namespace QMPlainTextType = QMElementTypeCode;

struct QMPlainTextLine {
    std::string text;         // trimmed, scene number taken off
    int32_t indent = 0;       // spaces and tabs before the first visible character
    int32_t words = 0;
    int32_t blankLinesBefore = 0;
    bool allCaps = true;      // no lower-case letter (a trailing "(...)" after a name not looked at)
    bool hasOpenParen = false;
    bool startsWithParen = false;
    bool hasCloseParen = false;
    bool endsWithCloseParen = false;
    bool endsSentence = false;     // ends with "!", "." or "?"
    bool letterToUpper = false;    // begins with a letter and ends with a capital
    bool endsUpper = false;
    bool numbered = false;         // a scene number was taken off the front
    bool numberedAtBothEnds = false;
    std::string sceneNumber;
    int32_t type = QMPlainTextType::kNone;
    int32_t number = -1;           // the line's number in the input, from 0

    // The record of a raw line (without its line end) that follows
    // `blankLines` blank lines. A line without visible text gives an empty
    // record (IsEmpty).
    static QMPlainTextLine Make(std::string_view raw, int32_t blankLines);

    bool IsEmpty() const { return text.empty(); }
    int32_t Length() const { return static_cast<int32_t>(text.size()); }

    // A page number or a continuation mark of a printout: "(CONTINUED)",
    // "CONTINUED:", "CONTINUED", "(MORE)", "MORE", a number up to 499 of
    // at most five characters, or "Page " and a number.
    bool IsPageMarker() const;
    // "(MORE)" or "MORE": a speech goes on after the page break.
    bool IsMoreMark() const { return text == "(MORE)" || text == "MORE"; }
    // Before its first "(", trimmed: the speaker's name of a cue.
    std::string NamePart() const;
    bool BeginsWith(std::string_view prefix) const { return text.starts_with(prefix); }
};

// The text a line puts into the script: the line trimmed, without its
// scene number (at either end), and without control characters other
// than tabs.
std::string QMPlainTextInsertedText(const QMPlainTextLine& line);
