#pragma once

// A small script document over the real text engine (the test device's
// Courier at the tests' indents: headings 1 inch from the page's left,
// action 1.5, cues 2, speeches 2.5) and the program's export factory.

#include <cstdint>
#include <memory>
#include <string>

#include "QMExportObjectFactory.h"
#include "QMMemObject.h"
#include "QMParagraphDesc.h"
#include "QMRangeSpec.h"
#include "QMTestSupport.h"
#include "../../document/ScriptDocumentSupport.h"

namespace exporttest {

using namespace doctest;

// The kitchen scene of the hand-written expected files: typographic
// quotes, a character outside ASCII, two scene headings.
inline Paragraphs KitchenScene() {
    return {{"INT. KITCHEN - NIGHT", "Scene Heading"},
            {"Ann\x92s kettle sings \x93loud\x94 & <clear>.", "Action"},
            {"ANN", "Character"},
            {"Caf\xE9 au lait?", "Dialogue"},
            {"EXT. GARDEN - DAY", "Scene Heading"}};
}

// The export factory for the scope of a test.
struct ExportFactoryScope {
    ExportFactoryScope() { QMCoreExportObjectFactory::SetInstance(new QMExportObjectFactory); }
    ~ExportFactoryScope() { QMCoreExportObjectFactory::DestroyInstance(); }
};

// What the export of that identifier writes, through the memory variant.
inline std::string ExportBytes(QMDocument& document, const std::string& identifier) {
    QMMemObject block(1024, 1024);
    auto exporter = QMCoreExportObjectFactory::Instance()->CreateExportObject(identifier, document, "Scripts", block);
    const char* bytes = nullptr;
    const int32_t length = exporter->ExportToText(&bytes);
    return std::string(bytes ? bytes : "", size_t(length));
}

// Space before (points) and line spacing (16.16) of the paragraph at the offset.
inline void SetSpacing(QMSPDocument& document, int32_t offset, int32_t spaceBefore, int32_t spacing) {
    QMTxText& text = *document.GetText();
    QMParagraphDesc format = text.GetParagraphFormat(QMRangeSpec(offset, offset));
    format.SetSpaceBefore(spaceBefore);
    format.SetSpacing(spacing);
    text.SetParagraphFormat(format, QMRangeSpec(offset, offset));
}

}  // namespace exporttest
