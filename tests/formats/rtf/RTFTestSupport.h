#pragma once

// Runs the RTF reader over bytes in memory and keeps what it hands on:
// the runs with their formats, or (text mode) the plain bytes.

#include <memory>
#include <string>
#include <vector>

#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMRTFReader.h"

namespace rtftest {

struct Run {
    std::string text;
    QMRTFFormat format;
};

class RecordingSink : public QMRTFSink {
public:
    void Write(const std::string& text, const QMRTFFormat& format) override { runs.push_back({text, format}); }
    int32_t GetPageWidth() override { return 468; }

    std::string Text() const {
        std::string all;
        for (const Run& run : runs) all += run.text;
        return all;
    }
    // The first run holding the text.
    const Run* Find(const std::string& text) const {
        for (const Run& run : runs)
            if (run.text.find(text) != std::string::npos) return &run;
        return nullptr;
    }
    std::vector<Run> runs;
};

// The reader over a copy of the bytes, run to its end.
struct Reading {
    explicit Reading(const std::string& bytes) : block(int32_t(bytes.size()) + 1, 1024) {
        block.Write(bytes.data(), int32_t(bytes.size()));
        in = std::make_unique<QMIStream>(block);
        in->Rewind();
        reader = std::make_unique<QMRTFReader>(*in, sink);
        while (reader->Step(progress)) ++steps;
    }
    QMMemObject block;
    std::unique_ptr<QMIStream> in;
    RecordingSink sink;
    std::unique_ptr<QMRTFReader> reader;
    int32_t progress = 0;
    int32_t steps = 1;
};

}  // namespace rtftest
