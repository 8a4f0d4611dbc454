#pragma once

// The speech synthesiser (espeak-ng) and the sound server's simple client
// (PulseAudio), loaded when reading aloud is first set up rather than when
// the program starts: between them they bring some twenty shared objects
// (the sound server's client with its audio codecs, D-Bus and systemd
// libraries, ALSA), which every start would otherwise map and relocate.
// Each library is loaded once per process, from any thread; a library
// that is not installed (or lacks a call) gives null, and reading aloud
// is then off or silent as when the synthesiser or the server is missing.

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <pulse/error.h>
#include <pulse/simple.h>

struct QPEspeakCalls {
    decltype(&espeak_ng_InitializePath) initializePath;
    decltype(&espeak_ng_Initialize) initialize;
    decltype(&espeak_ng_ClearErrorContext) clearErrorContext;
    decltype(&espeak_ng_InitializeOutput) initializeOutput;
    decltype(&espeak_ng_GetSampleRate) getSampleRate;
    decltype(&espeak_ListVoices) listVoices;
    decltype(&espeak_SetSynthCallback) setSynthCallback;
    decltype(&espeak_SetVoiceByName) setVoiceByName;
    decltype(&espeak_SetParameter) setParameter;
    decltype(&espeak_Synth) synth;
};

struct QPPulseCalls {
    decltype(&pa_simple_new) simpleNew;
    decltype(&pa_simple_write) write;
    decltype(&pa_simple_drain) drain;
    decltype(&pa_simple_flush) flush;
    decltype(&pa_simple_free) free;
    decltype(&pa_strerror) strerror;
};

// The synthesiser's calls, or null when its library cannot be loaded.
const QPEspeakCalls* QPEspeak();
// The sound server client's calls, or null when its library cannot be loaded.
const QPPulseCalls* QPPulse();
