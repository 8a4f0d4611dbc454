#pragma once

// Fonts named by stored records: the program's substitute for a name, and
// whether a face is installed.

#include <string>

// The font mapping table's substitute for the name; the name itself when
// the table has none.
std::string QMSubstituteFontName(const std::string& name);
bool QMIsFontInstalled(const std::string& name);
