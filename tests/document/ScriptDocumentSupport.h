#pragma once

// A script document over the real text engine with the four elements the
// tests need, each its own paragraph style, and helpers that put
// paragraphs and scene summaries into it and move it through bytes.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QMDataStream.h"
#include "QMEmbeddedRef.h"
#include "QMFontSpec.h"
#include "QMMemObject.h"
#include "QMParagraphDesc.h"
#include "QMParagraphRun.h"
#include "QMSPDocument.h"
#include "QMSceneSummaries.h"
#include "QMScript.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "TxTestGraphics.h"
#include "ScriptStyles.h"

namespace doctest {

using ::Paragraphs;

inline const char* const kElementNames[] = {"Scene Heading", "Action", "Character", "Dialogue"};

// Gives the document's script the four elements, each with a paragraph
// style of its own (left indents 72, 108, 144, 180).
inline void AddElements(QMSPDocument& document) {
    int32_t indent = 72;
    for (const char* name : kElementNames) {
        document.GetScript().GetElementList().Append(DefineCourierElement(*document.GetText(), name, indent, 540));
        indent += 36;
    }
}

// The paragraphs, each with its element, replacing nothing.
inline void Put(QMSPDocument& document, const Paragraphs& paragraphs) {
    InsertParagraphs(*document.GetText(), document.GetScript().GetElementList(), paragraphs);
}

inline void SetSummary(QMSPDocument& document, int32_t offset, const std::string& summary) {
    QMSPParagraphRun run;
    run.SetSummary(summary);
    document.GetSPText().GetParagraphDataMgr().SetRunData(run, offset);
}

// The summary of the run of the paragraph at the offset; "<none>" without
// a run.
inline std::string SummaryAt(QMSPDocument& document, int32_t offset) {
    auto* run = RunOf(document.GetSPText().GetParagraphDataMgr().FindRun(offset));
    return run ? run->GetSummary() : "<none>";
}

inline std::string Chars(QMSPDocument& document) {
    return document.GetSPText().GetText({0, document.GetSPText().GetTextLength()});
}

inline std::string ElementNames(QMSPDocument& document) {
    std::string names;
    for (const QMElement& element : document.GetScript().GetElementList().GetElements())
        names += element.GetName() + ";";
    return names;
}

// The offsets of the summary embeds left in the live text.
inline std::vector<int32_t> SummaryEmbeds(QMSPDocument& document) {
    std::vector<int32_t> offsets;
    QMTxText& tx = *document.GetText();
    for (int32_t at = 0;; at += 2) {
        QMEmbeddedRef found;
        at = tx.FindEmbeddedRef(found, at, QMEmbeddedRefKind::kSceneSummary);
        if (at < 0) return offsets;
        offsets.push_back(at);
    }
}

inline std::string WriteBytes(QMSPDocument& document) {
    QMMemObject block(1024, 1024);
    {
        QMODataStream out(block);
        document.Write(out);
    }
    return std::string(block.GetData(), static_cast<size_t>(block.GetLength()));
}

inline void ReadBytes(QMSPDocument& document, const std::string& bytes) {
    document.ReadFromMemory(bytes.data(), static_cast<int32_t>(bytes.size()));
}

inline int32_t OffsetOf(QMSPDocument& document, const std::string& what) {
    return static_cast<int32_t>(Chars(document).find(what));
}

// The text engine, started once for a test.
struct Engine {
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
};

// A script document with the four elements; the engine must run.
struct ScriptDocument {
    ScriptDocument() { AddElements(document); }
    int32_t Offset(const std::string& what) { return OffsetOf(document, what); }

    QMSPDocument document;
};

}  // namespace doctest
