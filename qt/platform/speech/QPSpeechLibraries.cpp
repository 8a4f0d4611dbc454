/*
 * Looks up the speech and sound functions at run time and gives them out as tables of function
 * pointers. Each table is built on the first call and kept in a function-local static, which C++
 * initialises once even when several threads arrive together.
 */
#include "QPSpeechLibraries.h"

#include <dlfcn.h>

#include <optional>

#include "QMLoadedLibrary.h"

namespace {

// Never closed: the synthesiser keeps process-wide state and the sound
// server's client its threads and types.
void* Open(const char* name) { return dlopen(name, RTLD_NOW | RTLD_LOCAL); }

}  // namespace

const QPEspeakCalls* QPEspeak() {
    // A failure is remembered too: a library installed while the program runs is not found until
    // the next start.
    static const std::optional<QPEspeakCalls> loaded = []() -> std::optional<QPEspeakCalls> {
        void* library = Open("libespeak-ng.so.1");
        if (!library) return std::nullopt;
        QPEspeakCalls calls{};
        // All or nothing: the first name that does not resolve discards the table, so callers need
        // not test single pointers.
        if (!QMResolveCall(library, "espeak_ng_InitializePath", calls.initializePath) ||
            !QMResolveCall(library, "espeak_ng_Initialize", calls.initialize) ||
            !QMResolveCall(library, "espeak_ng_ClearErrorContext", calls.clearErrorContext) ||
            !QMResolveCall(library, "espeak_ng_InitializeOutput", calls.initializeOutput) ||
            !QMResolveCall(library, "espeak_ng_GetSampleRate", calls.getSampleRate) ||
            !QMResolveCall(library, "espeak_ListVoices", calls.listVoices) ||
            !QMResolveCall(library, "espeak_SetSynthCallback", calls.setSynthCallback) ||
            !QMResolveCall(library, "espeak_SetVoiceByName", calls.setVoiceByName) ||
            !QMResolveCall(library, "espeak_SetParameter", calls.setParameter) ||
            !QMResolveCall(library, "espeak_Synth", calls.synth))
            return std::nullopt;
        return calls;
    }();
    // Points into the static, so callers may keep it and must not free it.
    return loaded ? &*loaded : nullptr;
}

const QPPulseCalls* QPPulse() {
    // Separate from the synthesiser's table, so either can be missing while the other works.
    static const std::optional<QPPulseCalls> loaded = []() -> std::optional<QPPulseCalls> {
        void* simple = Open("libpulse-simple.so.0");
        if (!simple) return std::nullopt;
        // pa_strerror is the client library's, which the simple one brings.
        QPPulseCalls calls{};
        if (!QMResolveCall(simple, "pa_simple_new", calls.simpleNew) ||
            !QMResolveCall(simple, "pa_simple_write", calls.write) ||
            !QMResolveCall(simple, "pa_simple_drain", calls.drain) ||
            !QMResolveCall(simple, "pa_simple_flush", calls.flush) ||
            !QMResolveCall(simple, "pa_simple_free", calls.free) ||
            !QMResolveCall(simple, "pa_strerror", calls.strerror))
            return std::nullopt;
        return calls;
    }();
    return loaded ? &*loaded : nullptr;
}
