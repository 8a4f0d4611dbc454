#pragma once

// Reads arbitrary bytes as a document file, the way opening one does: the
// factory refuses what is no document (with a reason), anything it takes
// is read into a new script or text document. A document that reads is
// saved again and must read back with the same text. Shared by the fuzz
// target and the regression test that replays its corpus.
//
// Failing to open, or a read that throws QMException, is an answer;
// anything else (a crash, a sanitizer report, another exception, a hang)
// is a bug.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "QMElementDefaults.h"
#include "QMException.h"
#include "QMExitHandlers.h"
#include "QMRangeSpec.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "QMXMLDocumentFactory.h"
#include "QMXercesXMLFactory.h"
#include "TxTestGraphics.h"

namespace qmfuzz {

// A plain text document over a text object of its own.
class FuzzTextDocument : public QMTxDocument {
public:
    FuzzTextDocument() : fText(nullptr, this) {}
    QMTxText* GetText() const override { return const_cast<QMTxText*>(&fText); }
    int32_t GetPageCount() override { return 1; }

private:
    QMTxText fText;
};

inline std::string TextOf(QMTxDocument& document) {
    QMTxText& text = *document.GetText();
    return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

inline std::unique_ptr<QMTxDocument> NewDocumentFor(const QMXMLDocument& xml) {
    if (xml.GetDocumentType() != "Script") return std::make_unique<FuzzTextDocument>();
    auto script = std::make_unique<QMSPDocument>();
    InstallStandardElements(script->GetScript().GetElementList(), QMElementShortcuts::kDigits);
    return script;
}

// Answers whether the bytes opened and read as a document.
inline bool ReadXMLDocumentBytes(const uint8_t* data, size_t size) {
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    QMBuildDefaultElement();
    QMXMLFactory::SetInstance(new QMXercesXMLFactory);
    QMXMLDocumentFactory::SetInstance(new QMXMLDocumentFactory);
    struct AtEnd {
        ~AtEnd() { QMExitHandlers::RunAll(); }
    } atEnd;
    std::string why;
    const auto xml = QMXMLDocumentFactory::Instance()->OpenDocumentString(
        std::string(reinterpret_cast<const char*>(data), size), &why);
    if (!xml) {
        if (why.empty()) std::abort();  // refused without a reason
        return false;
    }
    const std::unique_ptr<QMTxDocument> document = NewDocumentFor(*xml);
    try {
        xml->ReadIntoDocument(*document, "fuzz");
    } catch (const QMException&) {
        return false;
    }
    const std::string text = TextOf(*document);
    const std::string written = QMXMLDocumentFactory::Instance()->CreateDocumentFor(*document)->WriteAll();
    const auto again = QMXMLDocumentFactory::Instance()->OpenDocumentString(written, &why);
    if (!again) std::abort();  // what was written does not open
    const std::unique_ptr<QMTxDocument> reread = NewDocumentFor(*again);
    again->ReadIntoDocument(*reread, "fuzz");
    if (TextOf(*reread) != text) std::abort();  // what was written reads back otherwise
    return true;
}

}  // namespace qmfuzz
