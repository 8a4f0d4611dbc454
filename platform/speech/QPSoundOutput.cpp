/*
 * Plays 16-bit mono samples through PulseAudio's simple blocking interface. QPOpenSoundOutput
 * opens the stream and hands it to an object that owns and finally frees it. When no stream can be
 * opened the caller gets a QPNullSoundOutput, so the result is not null.
 */
#include "QPSoundOutput.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include "QMLog.h"

namespace {

// A blocking stream to the sound server: Write returns as the server takes
// the samples, so it keeps time itself.
class QPPulseSoundOutput : public QPSoundOutput {
public:
    explicit QPPulseSoundOutput(pa_simple* stream) : fStream(stream) {}
    ~QPPulseSoundOutput() override {
        // Draining waits until the buffered samples have been played, so destruction can block;
        // Discard beforehand drops them.
        pa_simple_drain(fStream, nullptr);
        pa_simple_free(fStream);
    }
    void Write(const int16_t* samples, size_t count) override {
        int error = 0;
        // PulseAudio counts in bytes, hence the multiplication. Only the first failure is logged,
        // so a lost server does not fill the log.
        if (pa_simple_write(fStream, samples, count * sizeof(int16_t), &error) < 0 && !fWarned) {
            fWarned = true;
            QMLog::Warning(std::string("Sound output failed: ") + pa_strerror(error));
        }
    }
    void Discard() override { pa_simple_flush(fStream, nullptr); }
    bool KeepsTime() const override { return true; }
    bool IsAudible() const override { return true; }

private:
    pa_simple* fStream;
    bool fWarned = false;
};

}  // namespace

std::unique_ptr<QPSoundOutput> QPOpenSoundOutput(int sampleRate) {
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_S16LE;
    spec.rate = static_cast<uint32_t>(sampleRate);
    spec.channels = 1;
    // A short buffer, so that Stop and Pause are heard at once.
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<uint32_t>(-1);
    // A tenth of a second in bytes: at 22050 samples a second, 2205 samples or 4410 bytes. The
    // fields set to -1 leave the choice to the server.
    buffer.tlength = static_cast<uint32_t>(sampleRate / 10 * sizeof(int16_t));
    buffer.prebuf = static_cast<uint32_t>(-1);
    buffer.minreq = static_cast<uint32_t>(-1);
    buffer.fragsize = static_cast<uint32_t>(-1);
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "Quillmate", PA_STREAM_PLAYBACK, nullptr, "Reading aloud", &spec,
                                      nullptr, &buffer, &error);
    if (stream == nullptr) return std::make_unique<QPNullSoundOutput>();
    return std::make_unique<QPPulseSoundOutput>(stream);
}
