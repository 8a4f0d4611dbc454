#pragma once

// Reads arbitrary bytes as the settings file, as the program does at
// start; shared by the fuzz target and the regression test that replays
// its corpus.
//
// Reading never fails (bad lines are skipped and counted). What was read
// is written out the way the program saves its settings, and that must
// read back with no bad line and write out again to the same bytes: a
// file the program wrote itself always reads as it was written.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "QMRegistryFile.h"

namespace qmfuzz {

inline void ReadSettingsFile(const uint8_t* data, size_t size) {
    const QMRegistryFile::ParseResult read =
        QMRegistryFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string written = QMRegistryFile::Format(read.root);
    const QMRegistryFile::ParseResult again = QMRegistryFile::Parse(written);
    if (again.badLines != 0) std::abort();                          // its own file has bad lines
    if (QMRegistryFile::Format(again.root) != written) std::abort();  // and reads back otherwise
}

}  // namespace qmfuzz
