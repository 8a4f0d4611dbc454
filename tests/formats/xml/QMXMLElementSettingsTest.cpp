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
