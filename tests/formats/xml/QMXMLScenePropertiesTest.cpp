// "SceneProperties": a scene heading's title, summary, colour and arc
// beats read from a hand-written file and written back with the heading.

#include <gtest/gtest.h>

#include "QMNamedColor.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

constexpr int32_t kSecondHeading = 31;

// None, red, blue: the script's named scene colours.
void GiveSceneColors(QMSPDocument& document) {
    document.GetSPText().GetTextData().GetNamedColors() = {QMNamedColor("None", QMColor(-1, -1, -1)),
                                                           QMNamedColor("Red", QMColor(0xFFFF, 0, 0)),
                                                           QMNamedColor("Blue", QMColor(0, 0, 0xFFFF))};
}

class QMXMLScenePropertiesTest : public testing::Test {
protected:
    QMXMLScenePropertiesTest() {
        GiveStandardElements(script);
        GiveSceneColors(script);
    }
    std::unique_ptr<QMSPDocument> Read(const std::string& bytes) {
        auto document = std::make_unique<QMSPDocument>();
        GiveStandardElements(*document);
        GiveSceneColors(*document);
        ReadXML(bytes, *document);
        return document;
    }
    XMLEngine engine;
    QMSPDocument script;
};

TEST_F(QMXMLScenePropertiesTest, AHandWrittenSceneGetsItsTitleSummaryColourAndArcBeats) {
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/scene-properties.qmx")), script);
    const QMScene first(&script.GetSPText(), 0);
    EXPECT_EQ(first.GetHeadingText(), "INT. DINER - NIGHT");
    EXPECT_EQ(first.GetTitle(), "The diner");
    EXPECT_EQ(first.GetSummary(), "Rosa closes.\rNobody leaves.");
    EXPECT_EQ(first.GetColorValue(), 1);
    // Keyed in capitals, the first of a name kept, a nameless one passed over.
    const std::vector<QMCastEntry> beats = first.GetStoredCastList().GetEntries();
    ASSERT_EQ(beats.size(), 2u);
    EXPECT_EQ(beats[0], (QMCastEntry{"ABE", "", false}));
    EXPECT_EQ(beats[1], (QMCastEntry{"ROSA", "tired", false}));
    // A colour no named colour has leaves the scene's as it was.
    const QMScene second(&script.GetSPText(), kSecondHeading);
    EXPECT_EQ(second.GetHeadingText(), "EXT. STREET - NIGHT");
    EXPECT_EQ(second.GetColorValue(), 0);
    EXPECT_EQ(second.GetSummary(), "");
}

TEST_F(QMXMLScenePropertiesTest, ScenePropertiesAreWrittenWithTheHeadingAndReadBack) {
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/scene-properties.qmx")), script);
    const std::string bytes = WriteXML(script);
    const ScratchFile file(bytes);
    const std::string tree = IndependentTree(file.Path());
    EXPECT_NE(tree.find("3 SceneProperties [('Color', '#FFFF00000000'), ('Length', "), std::string::npos) << tree;
    EXPECT_NE(tree.find("('Title', 'The diner')]"), std::string::npos) << tree;
    EXPECT_NE(tree.find("('Style', '')] 'Nobody leaves.'"), std::string::npos) << tree;
    EXPECT_NE(tree.find("5 CharacterArcBeat [('Name', 'ROSA')] 'tired'"), std::string::npos) << tree;
    // The second scene has no colour, no summary and no beats: an empty
    // "SceneArcBeats" all the same. The action paragraph has no properties.
    EXPECT_NE(tree.find("3 SceneProperties [('Length', "), std::string::npos) << tree;
    EXPECT_EQ(tree.find("4 Summary", tree.find("('Title', '')")), std::string::npos) << tree;
    EXPECT_NE(tree.find("4 SceneArcBeats [] ''\n3 Text [] 'EXT. STREET - NIGHT'"), std::string::npos) << tree;
    const auto back = Read(bytes);
    const QMScene first(&back->GetSPText(), 0);
    EXPECT_EQ(first.GetSummary(), "Rosa closes.\rNobody leaves.");
    EXPECT_EQ(first.GetTitle(), "The diner");
    EXPECT_EQ(first.GetColorValue(), 1);
    EXPECT_EQ(first.GetStoredCastList().GetCount(), 2);
    EXPECT_EQ(Chars(*back->GetText()), Chars(*script.GetText()));
}

// A new script knows the standard scene colours: a scene coloured in a
// file keeps its colour through an open, a save and another open.
TEST(QMXMLSceneColors, ASavedSceneColourComesBackInANewScript) {
    XMLEngine engine;
    const std::string file =
        "<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\"><Content>"
        "<Paragraph Type=\"Scene Heading\"><SceneProperties Color=\"#FFFFC8C80000\"/><Text>INT. DINER</Text></Paragraph>"
        "<Paragraph Type=\"Scene Heading\"><SceneProperties Color=\"#808080808080\"/><Text>EXT. ROAD</Text></Paragraph>"
        "<Paragraph Type=\"Scene Heading\"><Text>INT. CAR</Text></Paragraph>"
        "</Content></Quillmate>";
    const auto opened = NewLetterScript();
    ReadXML(file, *opened);
    const auto colorsOf = [](QMSPDocument& document) {
        std::vector<std::string> names;
        for (const int32_t at : {0, 11, 21}) names.push_back(QMScene(&document.GetSPText(), at).GetNamedColor().GetName());
        return names;
    };
    EXPECT_EQ(colorsOf(*opened), (std::vector<std::string>{"Orange", "Grey", "No Color"}));
    const std::string saved = WriteXML(*opened);
    EXPECT_NE(saved.find("Color=\"#FFFFC8C80000\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("Color=\"#808080808080\""), std::string::npos) << saved;
    const auto reopened = NewLetterScript();
    ReadXML(saved, *reopened);
    EXPECT_EQ(colorsOf(*reopened), colorsOf(*opened));
    EXPECT_EQ(WriteXML(*reopened), saved);
}

}  // namespace
