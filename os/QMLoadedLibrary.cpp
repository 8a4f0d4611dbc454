/*
 * Opens a shared library on first demand and keeps the outcome, so a failed load is not tried
 * again and a later Load answers from fLoaded without running its own resolve.
 */
#include "QMLoadedLibrary.h"

#include <dlfcn.h>

#include <utility>

bool QMResolveSymbol(void* library, const char* name, void*& symbol) {
    symbol = dlsym(library, name);
    return symbol != nullptr;
}

QMLoadedLibrary::QMLoadedLibrary(std::string what, std::string fileName)
    : fWhat(std::move(what)), fFileName(std::move(fileName)) {}

bool QMLoadedLibrary::Load(const std::function<const char*(void* handle)>& resolve) {
    std::call_once(fOnce, [&] {
        const std::string named = fWhat + " (" + fFileName + ")";
        // RTLD_NOW makes an unresolved symbol fail here instead of at some later call.
        void* handle = dlopen(fFileName.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            fFailure = named + " could not be loaded" + (why ? std::string(": ") + why : std::string());
            return;
        }
        if (const char* missing = resolve(handle)) {
            fFailure = named + " has no call " + missing;
            return;
        }
        fLoaded = true;
    });
    return fLoaded;
}
