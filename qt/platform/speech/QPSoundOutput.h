#pragma once

// Where spoken samples go: the sound server when one answers, else a
// null output that keeps time without a sound, so that reading aloud (and
// the paragraph it highlights) runs the same on a machine without sound.
// Used on the speech worker thread only. Samples are 16-bit signed mono.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class QPSoundOutput {
public:
    virtual ~QPSoundOutput() = default;
    // Plays the samples. An output that does not take them at the speed
    // they play (KeepsTime false) leaves the worker to keep time.
    virtual void Write(const int16_t* samples, size_t count) = 0;
    // Drops what is waiting to be heard.
    virtual void Discard() = 0;
    virtual bool KeepsTime() const = 0;
    // Whether a real sound device hears the samples.
    virtual bool IsAudible() const = 0;
};

// Takes the samples and throws them away; the worker keeps time.
class QPNullSoundOutput : public QPSoundOutput {
public:
    void Write(const int16_t*, size_t) override {}
    void Discard() override {}
    bool KeepsTime() const override { return false; }
    bool IsAudible() const override { return false; }
};

// The desktop's sound server at the rate, or the null output when none
// answers.
std::unique_ptr<QPSoundOutput> QPOpenSoundOutput(int sampleRate);
