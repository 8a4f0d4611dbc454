#pragma once

// The font families installed on this machine, as fontconfig lists them
// (every family name of every font, as `fc-list : family` shows them), for
// the program's font table (QMFontTable::SetSource). A monospaced family
// counts as modern (0x30); the others tell no family.

#include <vector>

#include "QMFontTable.h"

std::vector<QMFontTable::Entry> QPInstalledFontFamilies();
