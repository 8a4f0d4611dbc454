/*
 * Loads the Hunspell shared library at run time and hands out its C functions as a table. The
 * first Load opens the library and looks up the functions; later calls return the same outcome,
 * good or bad, without trying again. UseLibraryName therefore has an effect only before the first
 * Load, and Failure has a text to give only after a failed one.
 */
#include "QMHunspellLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace {

struct Library {
    std::once_flag once;
    std::string fileName = QMHunspellLibrary::kLibraryName;
    QMHunspellCalls calls{};
    bool loaded = false;
    std::string failure;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

template <class Call>
bool Resolve(void* handle, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(handle, name));
    return call != nullptr;
}

void LoadOnce(Library& library) {
    // Never closed: dictionaries may be open until the process ends.
    void* handle = dlopen(library.fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        library.failure = "the spelling library (" + library.fileName + ") could not be loaded" +
                          (why ? std::string(": ") + why : std::string());
        return;
    }
    QMHunspellCalls& calls = library.calls;
    // The functions count as a set: one missing name ends the lookup with `loaded` still false, so
    // Load returns null and a half-filled table is never handed out.
    if (!Resolve(handle, "Hunspell_create", calls.create) || !Resolve(handle, "Hunspell_destroy", calls.destroy) ||
        !Resolve(handle, "Hunspell_get_dic_encoding", calls.dictionaryEncoding) ||
        !Resolve(handle, "Hunspell_spell", calls.spell) || !Resolve(handle, "Hunspell_suggest", calls.suggest) ||
        !Resolve(handle, "Hunspell_free_list", calls.freeList)) {
        library.failure = "the spelling library (" + library.fileName + ") lacks a call the program needs";
        return;
    }
    library.loaded = true;
}

}  // namespace

namespace QMHunspellLibrary {

const QMHunspellCalls* Load() {
    Library& library = TheLibrary();
    std::call_once(library.once, [&] { LoadOnce(library); });
    return library.loaded ? &library.calls : nullptr;
}

const std::string& Failure() { return TheLibrary().failure; }

void UseLibraryName(const std::string& fileName) { TheLibrary().fileName = fileName; }

}  // namespace QMHunspellLibrary
