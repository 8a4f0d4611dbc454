#pragma once

// A shared library loaded at run time (dlopen) the first time a feature
// needs it, once per process and from any thread, rather than named by the
// program and loaded at every start. It is never closed: a library such as
// OpenSSL keeps process-wide state until the process ends.

#include <functional>
#include <mutex>
#include <string>

// Looks the named call up in the loaded library; false when it has none.
bool QMResolveSymbol(void* library, const char* name, void*& symbol);
template <class Call>
bool QMResolveCall(void* library, const char* name, Call& call) {
    void* symbol = nullptr;
    const bool found = QMResolveSymbol(library, name, symbol);
    call = reinterpret_cast<Call>(symbol);
    return found;
}

class QMLoadedLibrary {
public:
    // What the library is to the writer ("the spelling library"), and its
    // file name.
    QMLoadedLibrary(std::string what, std::string fileName);

    // Loads the library and has `resolve` look its calls up, the first
    // time only; `resolve` answers the name of a call it could not find,
    // or null. True when the library and every call were found.
    bool Load(const std::function<const char*(void* handle)>& resolve);
    // Why Load() answered false ("" before the first Load() or after one
    // that succeeded), naming the library and its file.
    const std::string& Failure() const { return fFailure; }

    // Loads the named file instead, when called before the first Load():
    // for tests of a library that cannot be found.
    void UseFileName(std::string fileName) { fFileName = std::move(fileName); }

private:
    std::once_flag fOnce;
    std::string fWhat;
    std::string fFileName;
    std::string fFailure;
    bool fLoaded = false;
};
