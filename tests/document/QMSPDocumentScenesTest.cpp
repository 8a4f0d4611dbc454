// A script's scenes through the document: the scene list, the scene lengths
// measured by the script's own rules and the summaries, written to bytes and
// read back, and the scene lengths and pages the bytes record.

#include <gtest/gtest.h>

#include <string>

#include "QMPrintAreaInfo.h"
#include "QMSPTxTextBase.h"
#include "QMScene.h"
#include "ScriptDocumentSupport.h"
#include "TxInvalidate.h"

using namespace doctest;

namespace {

// Lays the script text out on its own pages: the default paper, the body
// between the script's effective margins.
void LayOut(QMSPDocument& document) {
    TxInvalidateAllText(document.GetText()->GetEngineDocument());
    document.GetText()->GetPageCount(QMLayout::kUpdate);
}

std::string Int32(uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}
std::string String(const std::string& text) { return Int32(uint32_t(text.size())) + text; }
// An object record without an id: two unset ids, the body's size, the body.
std::string Record(const std::string& body) { return std::string(8, '\xFF') + Int32(uint32_t(body.size())) + body; }

// Three scenes after a line of leading text: a short one with a summary, a
// long one of twelve lines and an empty one at the end.
Paragraphs ThreeScenes() {
    Paragraphs script = {{"Fade in.", "Action"},
                         {"INT. KITCHEN - DAY", "Scene Heading"},
                         {"Ann cooks.", "Action"},
                         {"EXT. GARDEN - NIGHT", "Scene Heading"}};
    for (int i = 0; i < 11; ++i) script.push_back({"Bob digs.", "Action"});
    script.push_back({"INT. SHED", "Scene Heading"});
    return script;
}

// The four elements at the left indents of the shared fixture, over the
// text's full width, so that every paragraph here is one line.
struct OneLineScript {
    OneLineScript() {
        int32_t indent = 72;
        for (const char* name : kElementNames) {
            QMParagraphDesc paragraph = QMParagraphDesc::QMParagraphDescWithLeftIndent(indent);
            indent += 36;
            const QMFontSpec font("Courier", 12, 0, QMColor(0, 0, 0), QMColor(255, 255, 255), 0, 0);
            document.GetText()->DefineStyle(font, paragraph, QMChangeExisting::kNo);
            QMElement element;
            element.SetName(name);
            element.GetParagraphSpec().SetStyleSheetID(paragraph.GetStyleSheetID());
            document.GetScript().GetElementList().Append(element);
        }
        Put(document, ThreeScenes());
        LayOut(document);
    }
    QMSPDocument document;
};

struct SceneRow {
    std::string heading;
    std::string length;
    std::string summary;
};

std::vector<SceneRow> Rows(QMSPDocument& document) {
    QMScript& script = document.GetScript();
    std::vector<SceneRow> rows;
    for (int32_t i = 0; i < script.GetSceneCount(); ++i) {
        const QMScene scene = script.GetScene(i);
        rows.push_back({scene.GetHeadingText(), scene.GetLengthText(), scene.GetSummary()});
    }
    return rows;
}

}  // namespace

TEST(QMSPDocumentScenes, ThreeScenesSurviveWriteAndReadWithTheirLengthsAndSummaries) {
    Engine engine;
    // Letter paper with inch margins: 648 points of usable height, 81 to an
    // eighth.
    ASSERT_EQ(QMPrintAreaInfo().GetPageRect().height, 792);
    OneLineScript source;
    auto* pages = dynamic_cast<QMSPTxText*>(source.document.GetText());
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->GetPageRect().height, 792);
    SetSummary(source.document, OffsetOf(source.document, "INT. KITCHEN"), "Ann learns to cook.");
    const std::string bytes = WriteBytes(source.document);

    QMSPDocument copy;
    ReadBytes(copy, bytes);
    LayOut(copy);
    ASSERT_EQ(copy.GetScript().GetSceneCount(), 3);
    const std::vector<SceneRow> rows = Rows(copy);
    const SceneRow expected[] = {{"INT. KITCHEN - DAY", "1/8", "Ann learns to cook."},
                                 {"EXT. GARDEN - NIGHT", "3/8", ""},
                                 {"INT. SHED", "1/8", ""}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].heading, expected[i].heading);
        EXPECT_EQ(rows[i].length, expected[i].length);
        EXPECT_EQ(rows[i].summary, expected[i].summary);
    }
    EXPECT_EQ(copy.GetScript().GetLeadingTextLength(), "1/8");
    EXPECT_TRUE(SummaryEmbeds(copy).empty());
}

TEST(QMSPDocumentScenes, TheBytesRecordEachSceneLengthAndPage) {
    Engine engine;
    OneLineScript source;
    const std::string bytes = WriteBytes(source.document);
    // The leading text's length, one length a scene, "PAGE", one page label
    // a scene.
    const std::string lengths = Record(Int32(4) + String("1/8") + String("1/8") + String("3/8") + String("1/8"));
    const std::string pages = String("PAGE") + Record(Int32(3) + String("1") + String("1") + String("1"));
    EXPECT_NE(bytes.find(lengths + pages), std::string::npos);
}
