#pragma once

// The rules by which the Macros dialog edits a macro list: the name a new
// macro gets, and the activate-in text of a macro as a choice among the
// script's elements and back.

#include <string>
#include <vector>

#include "QMMacroObject.h"

// The prefix followed by one more than the largest number that follows
// the prefix (its last character left out, blanks skipped) in a name of
// the list; a name whose rest is no number counts as -1. The prefix
// followed by 1 when no name begins with it.
std::string QMNewMacroName(const QMMacroList& macros, const std::string& prefix);

// Which of the element names an activate-in text selects: every one for
// "All" or an empty text, none for the none text, else each name that a
// piece ended by the list's end mark names exactly (a last piece without
// its mark is left out).
std::vector<bool> QMActivateInSelection(const std::string& activateIn, const std::vector<std::string>& names,
                                        const std::string& noneText);

// The activate-in text of a choice among the names: "All" when every name
// is chosen, the none text when none is, else the chosen names in order,
// each followed by the end mark, at most 64 of them and never longer than
// 255 characters (the first name that would pass it ends the list).
std::string QMActivateInText(const std::vector<std::string>& names, const std::vector<bool>& chosen,
                             const std::string& noneText);
