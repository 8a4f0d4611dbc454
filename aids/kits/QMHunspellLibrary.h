#pragma once

// Hunspell, loaded through its C interface when a dictionary is first
// opened rather than when the program starts. The dictionaries are read on
// a thread of their own once the first script window shows, so the
// library's loading goes there too, off the start's path; and a library
// the program does not name is one less that every symbol look-up of the
// start passes through.

#include <hunspell/hunspell.h>

#include <string>

struct QMHunspellCalls {
    decltype(&Hunspell_create) create;
    decltype(&Hunspell_destroy) destroy;
    decltype(&Hunspell_get_dic_encoding) dictionaryEncoding;
    decltype(&Hunspell_spell) spell;
    decltype(&Hunspell_suggest) suggest;
    decltype(&Hunspell_free_list) freeList;
    decltype(&Hunspell_stem) stem;
};

namespace QMHunspellLibrary {

// The library's file name.
inline constexpr const char* kLibraryName = "libhunspell-1.7.so.0";

// The calls, loading the library the first time (once per process, from
// any thread); null when it or a call cannot be found.
const QMHunspellCalls* Load();
// Why Load() answered null ("" when it has not or it succeeded).
const std::string& Failure();

// Loads the named file instead, when called before the first Load(): for
// tests of a library that cannot be found.
void UseLibraryName(const std::string& fileName);

}  // namespace QMHunspellLibrary
