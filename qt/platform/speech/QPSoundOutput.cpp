/*
 * Opens a mono 16-bit playback stream on the sound server and wraps it as an output. When the
 * client library does not load or the stream does not open, callers get the silent output instead,
 * so the result is never null.
 */
#include "QPSoundOutput.h"

#include "QMLog.h"
#include "QPSpeechLibraries.h"

namespace {

// A blocking stream to the sound server: Write returns as the server takes
// the samples, so it keeps time itself.
class QPPulseSoundOutput : public QPSoundOutput {
public:
    QPPulseSoundOutput(const QPPulseCalls& pulse, pa_simple* stream) : fPulse(pulse), fStream(stream) {}
    ~QPPulseSoundOutput() override {
        // Draining blocks until the queued samples have been heard; freeing first would cut off
        // the end of the speech.
        fPulse.drain(fStream, nullptr);
        fPulse.free(fStream);
    }
    void Write(const int16_t* samples, size_t count) override {
        int error = 0;
        // Only the first failure is logged, since a lost server would fail again on every block.
        if (fPulse.write(fStream, samples, count * sizeof(int16_t), &error) < 0 && !fWarned) {
            fWarned = true;
            QMLog::Warning(std::string("Sound output failed: ") + fPulse.strerror(error));
        }
    }
    void Discard() override { fPulse.flush(fStream, nullptr); }
    bool KeepsTime() const override { return true; }
    bool IsAudible() const override { return true; }

private:
    const QPPulseCalls& fPulse;
    pa_simple* fStream;
    bool fWarned = false;
};

}  // namespace

std::unique_ptr<QPSoundOutput> QPOpenSoundOutput(int sampleRate) {
    const QPPulseCalls* pulse = QPPulse();
    if (pulse == nullptr) return std::make_unique<QPNullSoundOutput>();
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
    pa_simple* stream = pulse->simpleNew(nullptr, "Quillmate", PA_STREAM_PLAYBACK, nullptr, "Reading aloud", &spec,
                                      nullptr, &buffer, &error);
    if (stream == nullptr) return std::make_unique<QPNullSoundOutput>();
    return std::make_unique<QPPulseSoundOutput>(*pulse, stream);
}
