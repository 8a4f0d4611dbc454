#pragma once

// Small text helpers shared by several subsystems: writing a whole text
// into a file and splitting a character cue such as "JOHN (V.O.)".

#include <string>

class QMFileSpec;

// Replaces the file's contents with the text's bytes as they are (no line
// end conversion, no terminator). The new contents go to a temporary file
// that replaces the old one only once it is whole, so a failed write leaves
// the old file as it was. An empty text writes nothing and creates no
// file. Throws QMFileException when the file cannot be written.
void WriteTextToFile(const std::string& text, const QMFileSpec& spec);

// The text before the first "(", without leading or trailing blanks (tab,
// carriage return, space): "  JOHN (V.O.)" gives "JOHN".
std::string TrimAtParenthesis(const std::string& text);

// The last parenthetical of the text, from its "(" to the end, without
// surrounding blanks: "BOB (O.S.) (CONT'D)" gives "(CONT'D)"; empty when
// there is no "(".
std::string GetParentheticalSuffix(const std::string& text);
