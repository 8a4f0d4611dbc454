#pragma once

// Runs the RTF reader over bytes in memory and keeps what it hands on:
// the runs with their formats, or (text mode) the plain bytes; and the
// program's RTF export of a document into bytes.

#include <memory>
#include <string>
#include <vector>

#include "QMDocument.h"
#include "QMExportFormatIDs.h"
#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMRTFExportObjectFactory.h"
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

// The RTF export in place of the export factory while it lives.
struct RTFExportFactoryScope {
    RTFExportFactoryScope() { QMCoreExportObjectFactory::SetInstance(new QMRTFExportObjectFactory); }
    ~RTFExportFactoryScope() { QMCoreExportObjectFactory::DestroyInstance(); }
};

// What the RTF export writes of the document.
inline std::string ExportRTF(QMDocument& document) {
    QMMemObject block(1024, 1024);
    auto exporter =
        QMCoreExportObjectFactory::Instance()->CreateExportObject(QMExportFormatID::kRichText, document, "Scripts", block);
    const char* bytes = nullptr;
    const int32_t length = exporter->ExportToText(&bytes);
    return std::string(bytes ? bytes : "", size_t(length));
}

}  // namespace rtftest
