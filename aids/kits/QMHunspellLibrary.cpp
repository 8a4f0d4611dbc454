/*
 * Resolves seven Hunspell C functions from the shared library into one process-wide table of
 * pointers. One function-local object holds both the library and the table, so Load(), Failure()
 * and UseLibraryName() work on the same state. A caller that wants another file has to name it
 * before the first Load().
 */
#include "QMHunspellLibrary.h"

#include "QMLoadedLibrary.h"

namespace {

struct Library {
    // Never closed: dictionaries may be open until the process ends.
    QMLoadedLibrary file{"the spelling library", QMHunspellLibrary::kLibraryName};
    QMHunspellCalls calls{};
};

Library& TheLibrary() {
    static Library library;
    return library;
}

}  // namespace

namespace QMHunspellLibrary {

const QMHunspellCalls* Load() {
    Library& library = TheLibrary();
    QMHunspellCalls& calls = library.calls;
    // The callback answers the name of the first function it cannot resolve, or null once the
    // table is complete, so a partly filled table does not reach a caller.
    const bool loaded = library.file.Load([&](void* handle) -> const char* {
        if (!QMResolveCall(handle, "Hunspell_create", calls.create)) return "Hunspell_create";
        if (!QMResolveCall(handle, "Hunspell_destroy", calls.destroy)) return "Hunspell_destroy";
        if (!QMResolveCall(handle, "Hunspell_get_dic_encoding", calls.dictionaryEncoding))
            return "Hunspell_get_dic_encoding";
        if (!QMResolveCall(handle, "Hunspell_spell", calls.spell)) return "Hunspell_spell";
        if (!QMResolveCall(handle, "Hunspell_suggest", calls.suggest)) return "Hunspell_suggest";
        if (!QMResolveCall(handle, "Hunspell_free_list", calls.freeList)) return "Hunspell_free_list";
        if (!QMResolveCall(handle, "Hunspell_stem", calls.stem)) return "Hunspell_stem";
        return nullptr;
    });
    return loaded ? &calls : nullptr;
}

const std::string& Failure() { return TheLibrary().file.Failure(); }

void UseLibraryName(const std::string& fileName) { TheLibrary().file.UseFileName(fileName); }

}  // namespace QMHunspellLibrary
