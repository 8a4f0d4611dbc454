/*
 * Looks up eSpeak NG and the PulseAudio simple client at run time, so this code needs neither at
 * link time. Each accessor opens its library on the first call, fills a table of entry points and
 * hands out the same table from then on, or null when the library or one of its calls is absent.
 */
#include "QPSpeechLibraries.h"

#include <dlfcn.h>

#include <optional>

#include "QPDynamicLibrary.h"

namespace {

// Never closed: the synthesiser keeps process-wide state and the sound
// server's client its threads and types.
void* Open(const char* name) { return dlopen(name, RTLD_NOW | RTLD_LOCAL); }

}  // namespace

const QPEspeakCalls* QPEspeak() {
    // The initialiser runs once, even when threads race to the first call. A failure is kept as
    // well: a library installed later is not found until the program restarts.
    static const std::optional<QPEspeakCalls> loaded = []() -> std::optional<QPEspeakCalls> {
        void* library = Open("libespeak-ng.so.1");
        if (!library) return std::nullopt;
        QPEspeakCalls calls{};
        // All or nothing: the first name that fails to resolve drops the partly filled table, so
        // callers need not check single entries.
        if (!QPResolveCall(library, "espeak_ng_InitializePath", calls.initializePath) ||
            !QPResolveCall(library, "espeak_ng_Initialize", calls.initialize) ||
            !QPResolveCall(library, "espeak_ng_ClearErrorContext", calls.clearErrorContext) ||
            !QPResolveCall(library, "espeak_ng_InitializeOutput", calls.initializeOutput) ||
            !QPResolveCall(library, "espeak_ng_GetSampleRate", calls.getSampleRate) ||
            !QPResolveCall(library, "espeak_ListVoices", calls.listVoices) ||
            !QPResolveCall(library, "espeak_SetSynthCallback", calls.setSynthCallback) ||
            !QPResolveCall(library, "espeak_SetVoiceByName", calls.setVoiceByName) ||
            !QPResolveCall(library, "espeak_SetParameter", calls.setParameter) ||
            !QPResolveCall(library, "espeak_Synth", calls.synth))
            return std::nullopt;
        return calls;
    }();
    // Points into the static, so callers must not free it.
    return loaded ? &*loaded : nullptr;
}

const QPPulseCalls* QPPulse() {
    static const std::optional<QPPulseCalls> loaded = []() -> std::optional<QPPulseCalls> {
        void* simple = Open("libpulse-simple.so.0");
        if (!simple) return std::nullopt;
        // pa_strerror is the client library's, which the simple one brings.
        QPPulseCalls calls{};
        if (!QPResolveCall(simple, "pa_simple_new", calls.simpleNew) ||
            !QPResolveCall(simple, "pa_simple_write", calls.write) ||
            !QPResolveCall(simple, "pa_simple_drain", calls.drain) ||
            !QPResolveCall(simple, "pa_simple_flush", calls.flush) ||
            !QPResolveCall(simple, "pa_simple_free", calls.free) ||
            !QPResolveCall(simple, "pa_strerror", calls.strerror))
            return std::nullopt;
        return calls;
    }();
    // Null here says nothing about the synthesiser; the two load independently.
    return loaded ? &*loaded : nullptr;
}
