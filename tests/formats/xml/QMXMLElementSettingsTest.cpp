// "ElementSettings": a hand-written run merged into a script's element
// list (replacing, appending, refusing a taken shortcut), space before
// between points in the file and lines in the element, and a written list
// read back.

#include <gtest/gtest.h>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMGraphics.h"
#include "QMGraphicsFactory.h"
#include "QMXMLElementSettingsSection.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

const QMElement& Named(QMSPDocument& document, const char* name) {
    const QMElement* element = document.GetScript().GetElementList().FindByName(name);
    EXPECT_NE(element, nullptr) << name;
    static const QMElement none;
    return element ? *element : none;
}

// A screen whose lines are as high as the font's size in points.
class LineHeightScreen : public QMNullGraphicsFactory {
public:
    int32_t GetLineHeightAtResolution(const QMFontSpec& font, int32_t dotsPerInch) override {
        return font.GetSize() * dotsPerInch / 72;
    }
};

class QMXMLElementSettingsTest : public testing::Test {
protected:
    QMXMLElementSettingsTest() : previous(QMGraphicsFactory::Instance()) {
        QMGraphicsFactory::SetInstance(&screen);
        GiveStandardElements(script);
    }
    ~QMXMLElementSettingsTest() override { QMGraphicsFactory::SetInstance(previous); }
    // The fixture with the Character element's shortcut put in for Action.
    std::string Fixture() {
        std::string bytes = qmtest::ReadFile(qmtest::Fixture("xml/element-settings.qmx"));
        const std::string marker = "SHORTCUT-OF-CHARACTER";
        bytes.replace(bytes.find(marker), marker.size(), Named(script, "Character").GetShortcut());
        return bytes;
    }
    QMGraphicsFactory* previous;
    LineHeightScreen screen;
    XMLEngine engine;
    QMSPDocument script;
};

TEST_F(QMXMLElementSettingsTest, TheRunMergesIntoTheListAndRefusesATakenShortcut) {
    const int32_t before = script.GetScript().GetElementList().GetCount();
    const std::string actionShortcut = Named(script, "Action").GetShortcut();
    const std::string characterShortcut = Named(script, "Character").GetShortcut();
    ASSERT_FALSE(characterShortcut.empty());
    ReadXML(Fixture(), script);
    EXPECT_EQ(script.GetScript().GetElementList().GetCount(), before + 1);  // Montage; no "Type" adds nothing
    EXPECT_EQ(Named(script, "Action").GetShortcut(), actionShortcut);
    EXPECT_EQ(Named(script, "Character").GetShortcut(), characterShortcut);
    EXPECT_EQ(Named(script, "Dialogue").GetShortcut(), "F12");
    EXPECT_EQ(Named(script, "Action").GetParagraphSpec().GetLeftIndent(), 90);
    EXPECT_EQ(Named(script, "Character").GetParagraphSpec().GetLeftIndent(), 252);  // the later one wins
    const QMElement& montage = Named(script, "Montage");
    EXPECT_EQ(montage.GetParagraphSpec().GetLeftIndent(), 144);
    EXPECT_EQ(montage.GetShortcut(), "");
    EXPECT_EQ(montage.GetReturnKey(), "Action");
    EXPECT_EQ(montage.GetPaginateAs(), "Action");
    EXPECT_EQ(montage.GetFontSpec().GetName(), Named(script, "Action").GetFontSpec().GetName());
    EXPECT_EQ(ElementNames(script), (std::vector<std::string>{"Montage", "Action"}));
}

// The file's points are lines of the element's font, halves upward.
TEST_F(QMXMLElementSettingsTest, SpaceBeforeIsPointsInTheFileAndLinesInTheElement) {
    ASSERT_EQ(QMGraphics::GetLineHeightAtResolution(Named(script, "Action").GetFontSpec(), 72), 12);
    ReadXML(Fixture(), script);
    EXPECT_EQ(Named(script, "Action").GetParagraphSpec().GetSpaceBefore(), 2);    // 18 points
    EXPECT_EQ(Named(script, "Dialogue").GetParagraphSpec().GetSpaceBefore(), 1);  // 17 points
    const ScratchFile file(WriteXML(script));
    const std::string tree = IndependentTree(file.Path());
    EXPECT_NE(tree.find("('SpaceBefore', '24')"), std::string::npos) << tree;
}

TEST_F(QMXMLElementSettingsTest, AWrittenListReadsBackIntoAFreshScript) {
    ReadXML(Fixture(), script);
    const std::string bytes = WriteXML(script);
    const ScratchFile file(bytes);
    const std::string tree = IndependentTree(file.Path());
    EXPECT_NE(tree.find("1 ElementSettings [('Type', 'Montage')]"), std::string::npos) << tree;
    EXPECT_NE(tree.find("2 Behavior [('PaginateAs', 'Action'), ('ReturnKey', 'Action'), ('Shortcut', '')]"),
              std::string::npos)
        << tree;
    QMSPDocument back;
    GiveStandardElements(back);
    ReadXML(bytes, back);
    EXPECT_EQ(back.GetScript().GetElementList().GetCount(), script.GetScript().GetElementList().GetCount());
    EXPECT_EQ(Named(back, "Montage").GetParagraphSpec().GetLeftIndent(), 144);
    EXPECT_EQ(Named(back, "Action").GetParagraphSpec().GetSpaceBefore(), 2);
    EXPECT_EQ(ElementNames(back), (std::vector<std::string>{"Montage", "Action"}));
}

// A screen on which a 12-point face is 16 points high (ascent and descent,
// as Courier Prime's), while its lines stand on the 12-point grid.
class FaceHeightScreen : public QMNullGraphicsFactory {
public:
    int32_t GetLineHeightAtResolution(const QMFontSpec& font, int32_t dotsPerInch) override {
        return font.GetSize() * 4 / 3 * dotsPerInch / 72;
    }
};

// The space before of three elements as a file gives it, in points.
std::string SpaceBeforeRun(const char* heading, const char* action, const char* character) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>
<Quillmate DocumentType="Script" Template="No" Version="2">)";
    for (const auto& [type, points] : {std::pair<const char*, const char*>{"Scene Heading", heading},
                                       {"Action", action},
                                       {"Character", character}})
        xml += std::string("<ElementSettings Type=\"") + type + "\"><FontSpec Font=\"Courier Quillmate\" Size=\"12\"/>" +
               "<ParagraphSpec SpaceBefore=\"" + points + "\"/></ElementSettings>";
    return xml + "<Content><Paragraph Type=\"Action\"><Text>He waits.</Text></Paragraph></Content></Quillmate>";
}

// A file holds a grid line (12 points for 12-point Courier) a line of
// space before; files that earlier versions wrote in the face's own
// height (16 points a line) keep the lines they meant.
TEST(QMXMLElementSpaceBefore, TheFilesPointsAreGridLinesAndEarlierFilesKeepTheirLines) {
    struct Case {
        const char* heading;
        const char* action;
        const char* character;
        std::vector<int32_t> lines;
    };
    const Case cases[] = {
        {"24", "12", "12", {2, 1, 1}},  // the grid
        {"36", "12", "0", {3, 1, 0}},   // three lines, not two and a quarter
        {"32", "16", "16", {2, 1, 1}},  // written in face heights
        {"48", "16", "16", {3, 1, 1}},  // 48 is three face heights, since 16 is no grid line
        {"48", "24", "12", {4, 2, 1}},  // all on the grid: four
        {"18", "17", "6", {2, 1, 1}},   // between lines: the nearest, halves upward
    };
    FaceHeightScreen screen;
    QMGraphicsFactory* previous = QMGraphicsFactory::Instance();
    QMGraphicsFactory::SetInstance(&screen);
    XMLEngine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.heading) + " " + c.action + " " + c.character);
        QMSPDocument script;
        GiveStandardElements(script);
        ReadXML(SpaceBeforeRun(c.heading, c.action, c.character), script);
        const std::vector<int32_t> lines = {Named(script, "Scene Heading").GetParagraphSpec().GetSpaceBefore(),
                                            Named(script, "Action").GetParagraphSpec().GetSpaceBefore(),
                                            Named(script, "Character").GetParagraphSpec().GetSpaceBefore()};
        EXPECT_EQ(lines, c.lines);
    }
    // Written back, a line is a grid line whatever the face's height.
    QMSPDocument script;
    GiveStandardElements(script);
    ReadXML(SpaceBeforeRun("32", "16", "16"), script);
    const ScratchFile file(WriteXML(script));
    const std::string tree = IndependentTree(file.Path());
    EXPECT_NE(tree.find("('SpaceBefore', '24')"), std::string::npos) << tree;
    EXPECT_EQ(tree.find("'32'"), std::string::npos) << tree;
    QMGraphicsFactory::SetInstance(previous);
}

TEST(QMXMLElementParagraphDesc, AFontWithoutLineHeightLeavesTheSpaceBefore) {
    QMParagraphSpec spec;
    spec.SetSpaceBefore(3);
    QMParagraphDesc desc;
    desc.SetSpaceBefore(24);
    desc.SetLeftIndent(10);
    ApplyElementParagraphDesc(spec, desc, QMFontSpec("", 0, 0, QMColor(), QMColor(), 0, 0));
    EXPECT_EQ(spec.GetSpaceBefore(), 3);
    EXPECT_EQ(spec.GetLeftIndent(), 10);
}

}  // namespace
