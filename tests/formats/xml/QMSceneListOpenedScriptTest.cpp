// The scene list of an opened script: the walk over the engine text's
// characters and style runs must find the scenes the walk over the text's
// paragraphs finds, over the whole benchmark script and over stretches of
// it, with the caret anywhere, and over small scripts whose first heading,
// last paragraph or dual-dialogue block make the edge cases.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMScript.h"
#include "BenchmarkScriptSupport.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;
using SceneWalk = QMScript::QMSceneWalk;

std::vector<int32_t> SceneHeadingOffsets(const std::vector<QMScene>& scenes) {
    std::vector<int32_t> offsets;
    for (const QMScene& scene : scenes) offsets.push_back(scene.GetHeadingOffset());
    return offsets;
}

std::vector<int32_t> CollectSceneHeadings(QMSPDocument& document, QMGenericRange<int> range, SceneWalk walk) {
    return SceneHeadingOffsets(document.GetScript().CollectScenes(QMRangeSpec(range), walk));
}

class QMSceneListOpenedScriptTest : public testing::Test {
protected:
    XMLEngine engine;
};

}  // namespace

TEST_F(QMSceneListOpenedScriptTest, BothWalksFindTheSameScenesOfTheWholeScriptAndOfItsStretches) {
    auto document = ReadBenchmarkScript();
    ASSERT_TRUE(document);
    QMScript& script = document->GetScript();
    QMSPText& text = document->GetSPText();
    const int32_t length = text.GetTextLength();
    const QMGenericRange<int> whole(0, length);
    const std::vector<int32_t> expected = CollectSceneHeadings(*document, whole, SceneWalk::kParagraphs);
    ASSERT_GT(expected.size(), 100u);
    // The list the read built, and the whole text collected again.
    EXPECT_EQ(SceneHeadingOffsets(script.GetScenes()), expected);
    EXPECT_EQ(CollectSceneHeadings(*document, whole, SceneWalk::kFastest), expected);

    const int32_t heading = expected[expected.size() / 2];
    const int32_t midScene = (expected[10] + expected[11]) / 2;
    const std::vector<QMGenericRange<int>> ranges = {
        {heading, heading},                   // a caret's place at a heading
        {midScene, midScene},                 // and inside a scene
        {0, expected[3]},                     // up to a heading
        {midScene, expected[20] + 1},         // from inside a scene to just past a heading
        {heading, length},                    // to the text's end
        {expected.back() - 1, length},        // the paragraph before the last heading on
        {1, 2},                               // inside the first paragraph
        {length, length},                     // the text's end
    };
    for (const QMGenericRange<int>& range : ranges) {
        SCOPED_TRACE(std::to_string(range.GetStart()) + "-" + std::to_string(range.GetEnd()));
        EXPECT_EQ(CollectSceneHeadings(*document, range, SceneWalk::kFastest),
                  CollectSceneHeadings(*document, range, SceneWalk::kParagraphs));
    }
    // The caret at a heading and at the start of the paragraph after one:
    // there the typing style speaks for the element, in both walks.
    for (const int32_t caret : {heading, text.GetParagraphRange(heading).GetEnd(), expected.back()}) {
        SCOPED_TRACE(caret);
        text.GetBase().SetSelection({caret, caret});
        EXPECT_EQ(CollectSceneHeadings(*document, whole, SceneWalk::kFastest),
                  CollectSceneHeadings(*document, whole, SceneWalk::kParagraphs));
        EXPECT_EQ(CollectSceneHeadings(*document, whole, SceneWalk::kFastest), expected);
    }
}

TEST_F(QMSceneListOpenedScriptTest, SmallScriptsGiveTheSameScenesInBothWalks) {
    const auto p = [](const char* type, const char* text) {
        return std::string("<Paragraph Type=\"") + type + "\"><Text>" + text + "</Text></Paragraph>";
    };
    const std::string block =
        "<Paragraph Type=\"General\"><DualDialogue>" + p("Character", "ANN") + p("Dialogue", "a") +
        p("Character", "BO") + p("Dialogue", "b") + "</DualDialogue></Paragraph>";
    struct Script {
        const char* what;
        std::string xml;
        std::vector<int32_t> expected;  // the headings' offsets
    };
    const std::vector<Script> scripts = {
        {"text before the first heading", p("Action", "Fade in.") + p("Scene Heading", "INT. A") + p("Action", "x"),
         {9}},
        {"headings one after another", p("Scene Heading", "INT. A") + p("Scene Heading", "INT. B") +
                                           p("Scene Heading", "INT. C") + p("Action", "x"),
         {0, 7, 14}},
        {"a heading as the last paragraph", p("Scene Heading", "INT. A") + p("Action", "x") +
                                                p("Scene Heading", "INT. B"),
         {0, 9}},
        {"an empty paragraph that ends the text", p("Scene Heading", "INT. A") + p("Action", "x") +
                                                      p("Action", ""),
         {0}},
        {"a dual-dialogue block inside a scene", p("Scene Heading", "INT. A") + block + p("Action", "x") +
                                                     p("Scene Heading", "INT. B") + p("Action", "y"),
         {0, 12}},
        {"no heading at all", p("Action", "x") + p("Action", "y"), {}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.what);
        auto document = ReadScript(kScriptFileHead + "<Content>" + script.xml + "</Content></Quillmate>");
        ASSERT_TRUE(document);
        QMSPText& text = document->GetSPText();
        document->GetText()->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(0), QMRedraw::kNo);
        const QMGenericRange<int> whole(0, text.GetTextLength());
        EXPECT_EQ(CollectSceneHeadings(*document, whole, SceneWalk::kParagraphs), script.expected);
        EXPECT_EQ(CollectSceneHeadings(*document, whole, SceneWalk::kFastest), script.expected);
        EXPECT_EQ(SceneHeadingOffsets(document->GetScript().GetScenes()), script.expected);
    }
}
