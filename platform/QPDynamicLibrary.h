#pragma once

// Calls of a shared library loaded at run time (dlopen): a library the
// program uses seldom is loaded when first needed, not at every start.

#include <dlfcn.h>

// Looks the named call up in the library; false when it has none.
template <class Call>
bool QPResolveCall(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}
