// The benchmark's saved 200-page script opened as the tests of whole
// scripts need it: read into a new script, or opened as the script window
// opens a file.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QMMultiPageText.h"
#include "QMSPDocument.h"
#include "XMLTestSupport.h"

namespace xmltest {

inline const char* const kBenchmarkScript = QM_SOURCE_DATA_DIR "/../bench/data/script-200.qmx";

// A new script with the benchmark file read into it, nothing laid out yet.
inline std::unique_ptr<QMSPDocument> ReadBenchmarkScript() {
    auto document = std::make_unique<QMSPDocument>();
    document->SetNewDocumentDefaults();
    std::string why;
    auto xml = QMXMLDocumentFactory::Instance()->OpenDocumentFile(SpecOf(kBenchmarkScript), &why);
    EXPECT_NE(xml, nullptr) << why;
    if (!xml) return nullptr;
    document->LoadFromXML(*xml, "script-200.qmx");
    return document;
}

// As the script window opens a file: a new script, the file read into it,
// its pages shown and every page laid out.
inline std::unique_ptr<QMSPDocument> OpenBenchmarkScript() {
    auto document = ReadBenchmarkScript();
    if (!document) return nullptr;
    document->RegisterObservers();
    auto* pages = dynamic_cast<QMMultiPageText*>(document->GetText());
    EXPECT_NE(pages, nullptr);
    if (!pages) return nullptr;
    pages->ShowPages();
    pages->LayOutAll();
    return document;
}

}  // namespace xmltest
