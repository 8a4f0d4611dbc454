#pragma once

// The progress reports of long jobs. Every live progress display
// (QMProgressInterface) hears every one of them, whoever posts it.

#include <cstdint>
#include <string>
#include <utility>

#include "QMMessage.h"

namespace QMProgressMessages {

extern const char* const kStartProgress;      // "Start Progress"
extern const char* const kIncrementProgress;  // "Increment Progress"
// Stopping has no class: it is the bare name, posted with PostNamedMessage.
extern const char* const kStopProgress;       // "Stop Progress"

class QMStartProgressMessage : public QMMessage {
public:
    // range: lower bound, upper bound.
    QMStartProgressMessage(std::string text, std::pair<int32_t, int32_t> range)
        : fText(std::move(text)), fRange(range) {}
    std::string GetName() const override { return kStartProgress; }
    std::string GetText() const { return fText; }
    std::pair<int32_t, int32_t> GetRange() const { return fRange; }

private:
    std::string fText;
    std::pair<int32_t, int32_t> fRange;
};

class QMIncrementProgressMessage : public QMMessage {
public:
    // An empty text leaves the display's text as it is.
    QMIncrementProgressMessage(int32_t steps, std::string text) : fText(std::move(text)), fSteps(steps) {}
    std::string GetName() const override { return kIncrementProgress; }
    std::string GetText() const { return fText; }
    int32_t GetSteps() const { return fSteps; }

private:
    std::string fText;
    int32_t fSteps;
};

}  // namespace QMProgressMessages
