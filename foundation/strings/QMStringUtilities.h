#pragma once

// Free functions over the program's narrow strings (bytes in the
// Windows-1252 code page). Case folding and character classes always follow
// the classic C locale, whatever locale the program runs in: only the ASCII
// letters fold, and the bytes 128 to 255 have no class. None of them keeps
// state.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// Remove the characters of `set` from the end, the start or both ends.
// A text made only of set characters becomes empty.
void TrimRight(std::string& text, std::string_view set);
void TrimLeft(std::string& text, std::string_view set);
void Trim(std::string& text, std::string_view set);

// The decimal text of the number, as "%d" writes it.
std::string IntToString(int32_t number);

// A length-prefixed string of the legacy format: the first byte gives the
// length, the next bytes the characters, cut at the first zero byte. A length
// that runs past the end of the argument is cut to the bytes that are there.
std::string PascalToString(std::string_view lengthPrefixed);

// Every line end (CR, LF or CR LF) becomes CR LF.
std::string ConvertLineEnds(std::string_view text);
std::string RemoveLineFeeds(std::string_view text);
// Removes every "&"; a doubled "&&" loses both.
std::string StripMnemonics(std::string_view text);
// Removes each occurrence of `c`, except one that directly follows a removed
// occurrence: so "&&" in a menu text survives as one "&".
std::string RemoveCharacter(std::string_view text, char c);
// A file name without its extension, everything before the last ".":
// "Pilot.v2.qmx" gives "Pilot.v2"; a name without a dot stays whole.
std::string StripExtension(std::string_view name);

// Replaces every occurrence of `find` in `text`, matching ASCII letters
// without regard to case. With `preserveCase`, an occurrence whose first two
// characters are capitals gets the replacement in capitals. With `wholeWord`,
// an occurrence counts only when it is exactly a word of the text (periods
// separate words, apostrophes join them). The search resumes after each
// inserted replacement, so a replacement holding `find` is not searched again.
// An empty `find` changes nothing.
void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement,
                bool preserveCase, bool wholeWord);

// Case-sensitive replacement of every occurrence; an empty `find` returns the
// text unchanged.
std::string ReplaceAllExact(std::string_view text, std::string_view find, std::string_view replacement);

// Every character of the text that occurs in `set` becomes `replacement`.
std::string ReplaceCharactersInSet(std::string_view text, std::string_view set, char replacement);

// Control bytes 0 to 31, except bell, tab, line feed and carriage return,
// become blanks.
std::string ControlCharactersToSpaces(std::string_view text);

// Spells out the capital letters E and I with diaeresis and A with acute
// accent ("E-UMLAUT", "I-UMLAUT", "A-ACCENT"); nothing else changes.
std::string AccentedLettersToNames(std::string_view text);

// The one-byte search texts of AccentedLettersToNames (Windows-1252).
inline constexpr std::string_view kCapitalEDiaeresis = "\xCB";
inline constexpr std::string_view kCapitalIDiaeresis = "\xCF";
inline constexpr std::string_view kCapitalAAcute = "\xC1";

// The word holding `position`, or the one that begins right after it, as
// (start, end). A separator is white space or punctuation, except the
// underscore and, when their flags are set, the period and the apostrophe.
// A position at or past the end gives (length, length).
std::pair<size_t, size_t> FindWordAround(std::string_view text, size_t position,
                                         bool periodJoins, bool apostropheJoins);

// Classic C locale classes, independent of the process locale.
constexpr bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr char ToAsciiUpper(char c) { return IsAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char ToAsciiLower(char c) { return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
std::string ToAsciiUpper(std::string_view text);
std::string ToAsciiLower(std::string_view text);
// Same length and equal when ASCII letters are folded.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
