// "MoresAndContinueds" and "SceneNumberOptions": hand-written files read
// over a script's settings, the defaults a file without them gives, and
// the settings written in the file's forms and read back.

#include <gtest/gtest.h>

#include "QMDefaultFonts.h"
#include "QMMoreContinued.h"
#include "QMSPText.h"
#include "QMSceneNumberMgr.h"
#include "QMXMLMoresAndContinuedsNode.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;


// Reads settings from XML into a script, or writes them out and reads them back, then checks the
// values on the script's own managers. Each case uses either the fixture's script, set up
// beforehand so that kept and reset values can be told apart, or a new document returned by Read.
// The two sections treat absence differently: without MoresAndContinueds the marks go back to
// their defaults, while without SceneNumberOptions the script keeps what it held. Written files
// are also checked as a tree listing, so a mistake shared by writer and reader would still show.
QMSceneNumberMgr& NumbersOf(QMSPDocument& document) { return *document.GetSPText().GetSceneNumberMgr(); }

class QMXMLProductionSettingsTest : public ScriptSectionTest {};

TEST_F(QMXMLProductionSettingsTest, MoreAndContinuedSettingsAreReadOverTheDefaults) {
    script.GetScript().GetMoreContinued().SetSceneTopText("held before");
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/mores-continueds.qmx")), script);
    const QMMoreContinued& marks = script.GetScript().GetMoreContinued();
    EXPECT_EQ(marks.GetMoreText(), "(more)");
    EXPECT_EQ(marks.GetContinuedText(), "(CONT'D)");  // empty: the default
    EXPECT_FALSE(marks.GetBottomOfPage());            // "NO"
    EXPECT_TRUE(marks.GetTopOfNext());                // "0" keeps the default
    EXPECT_FALSE(marks.automaticCharacterContinueds);
    EXPECT_TRUE(marks.GetSceneBottomOfPage());
    EXPECT_TRUE(marks.GetSceneTopOfNext());
    EXPECT_TRUE(marks.GetNumberedContinued());
    EXPECT_EQ(marks.GetSceneBottomText(), "(CONT.)");
    EXPECT_EQ(marks.GetSceneTopText(), "CONTINUED:");  // missing: the default, not what the script held
    EXPECT_EQ(marks.GetFontSpec().GetSize(), 10);
    EXPECT_EQ(marks.GetFontSpec().GetStyle(), 0x1);
}

TEST_F(QMXMLProductionSettingsTest, AFileWithoutTheSectionGivesTheDefaultMarks) {
    // The three values set here all differ from the defaults expected below, so the test fails if
    // the read leaves the marks alone when the section is missing.
    QMMoreContinued& marks = script.GetScript().GetMoreContinued();
    marks.SetMoreText("x");
    marks.SetSceneBottomOfPage(true);
    marks.SetNumberedContinued(true);
    ReadXML(kScriptFileHead + "<Content/></Quillmate>", script);
    const QMMoreContinued& read = script.GetScript().GetMoreContinued();
    EXPECT_EQ(read.GetMoreText(), "(MORE)");
    EXPECT_EQ(read.GetContinuedText(), "(CONT'D)");
    EXPECT_EQ(read.GetSceneBottomText(), "(CONTINUED)");
    EXPECT_EQ(read.GetSceneTopText(), "CONTINUED:");
    EXPECT_TRUE(read.GetBottomOfPage());
    EXPECT_TRUE(read.GetTopOfNext());
    EXPECT_FALSE(read.GetSceneBottomOfPage());
    EXPECT_FALSE(read.GetSceneTopOfNext());
    EXPECT_FALSE(read.GetNumberedContinued());
    EXPECT_TRUE(read.automaticCharacterContinueds);
    EXPECT_EQ(read.GetFontSpec().GetName(), kDefaultScriptFontName);
    EXPECT_EQ(read.GetFontSpec().GetSize(), 12);
    EXPECT_EQ(read.GetFontSpec().GetTextColor(), QMColor(0, 0, 0));
    EXPECT_EQ(read.GetFontSpec().GetBackgroundColor(), QMColor(0xFFFF, 0xFFFF, 0xFFFF));
}

// "SceneBreaks" is found after "DialogueBreaks", and among all children
// when that is missing.
TEST_F(QMXMLProductionSettingsTest, SceneBreaksAreFoundAfterTheDialogueBreaks) {
    // In the third case SceneBreaks stands before DialogueBreaks. The search starts after
    // DialogueBreaks and finds nothing, and there is no second search among all children, so the
    // flag stays at its default of false.
    const struct {
        const char* children;
        bool sceneTop;
    } cases[] = {
        {"<SceneBreaks SceneTopOfNext=\"Yes\"/>", true},
        {"<DialogueBreaks/><Other/><SceneBreaks SceneTopOfNext=\"Yes\"/>", true},
        {"<SceneBreaks SceneTopOfNext=\"Yes\"/><DialogueBreaks/>", false},
    };
    for (const auto& c : cases) {
        const auto document =
            Read(kScriptFileHead + "<MoresAndContinueds>" + c.children + "</MoresAndContinueds></Quillmate>");
        EXPECT_EQ(document->GetScript().GetMoreContinued().GetSceneTopOfNext(), c.sceneTop) << c.children;
    }
}

TEST_F(QMXMLProductionSettingsTest, MoreAndContinuedSettingsAreWrittenAndReadBack) {
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/mores-continueds.qmx")), script);
    const std::string bytes = WriteXML(script);
    const ScratchFile file(bytes);
    const std::string tree = IndependentTree(file.Path());
    // Each entry starts with its depth, the root being 0, so these elements sit inside the
    // section. Values come out in the writer's forms, not as they were read: "NO" is written as
    // No, and the flag given as "0", which kept its default, is written as Yes.
    EXPECT_NE(tree.find("2 DialogueBreaks [('AutomaticCharacterContinueds', 'No'), ('BottomOfPage', 'No'), "
                        "('DialogueBottom', '(more)'), ('DialogueTop', \"(CONT'D)\"), ('TopOfNext', 'Yes')]"),
              std::string::npos)
        << tree;
    EXPECT_NE(tree.find("2 SceneBreaks [('ContinuedNumber', 'Yes'), ('SceneBottom', '(CONT.)'), "
                        "('SceneBottomOfPage', 'Yes'), ('SceneTop', 'CONTINUED:'), ('SceneTopOfNext', 'Yes')]"),
              std::string::npos)
        << tree;
    const auto back = Read(bytes);
    const QMMoreContinued& marks = back->GetScript().GetMoreContinued();
    EXPECT_EQ(marks.GetMoreText(), "(more)");
    EXPECT_FALSE(marks.automaticCharacterContinueds);
    EXPECT_TRUE(marks.GetNumberedContinued());
    EXPECT_EQ(marks.GetFontSpec().GetSize(), 10);
}

TEST_F(QMXMLProductionSettingsTest, SceneNumberOptionsAreReadFromAHandWrittenFile) {
    // The reference is taken before the read and used after it, so the read has to fill the
    // script's existing manager and not put another in its place.
    QMSceneNumberMgr& numbers = NumbersOf(script);
    QMFontSpec font = numbers.GetFontSpec();
    // A colour other than black is set first, so that a colour kept through the read can be told
    // from a default one.
    font.SetTextColor(QMColor(0x1111, 0x2222, 0x3333));
    numbers.SetFontSpec(font);
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/scene-number-options.qmx")), script);
    EXPECT_FALSE(numbers.GetShowNumbersOnLeft());
    EXPECT_TRUE(numbers.GetShowNumbersOnRight());  // "yes" is no flag: unchanged
    // Lengths are held in points, 72 to the inch, so 90 is 1.25 inches and 540 is 7.5 inches.
    EXPECT_EQ(numbers.GetLeftLocation(), 90);
    EXPECT_EQ(numbers.GetRightLocation(), 540);
    EXPECT_EQ(numbers.GetFontSpec().GetName(), kDefaultScriptFontName);  // not installed
    EXPECT_EQ(numbers.GetFontSpec().GetSize(), 14);
    EXPECT_EQ(numbers.GetFontSpec().GetStyle(), 0x2);
    EXPECT_EQ(numbers.GetFontSpec().GetTextColor(), QMColor(0x1111, 0x2222, 0x3333));  // absent: kept
}

TEST_F(QMXMLProductionSettingsTest, SceneNumberLocationsTakeAnyLengthOfZeroOrMore) {
    // A bare number counts as inches: 7.5 x 72 = 540. With a unit, 1.25in gives 90, 2.54cm is one
    // inch and gives 72, and 36pt stays 36. Zero is a valid place, but a negative, unreadable or
    // empty value leaves the 54 points of a new script.
    const struct {
        const char* text;
        int32_t points;
    } cases[] = {{"7.5", 540}, {"1.25in", 90}, {"2.54cm", 72}, {"36pt", 36}, {"0", 0},
                 {"-1", 54},   {"abc", 54},    {"", 54}};
    for (const auto& c : cases) {
        const auto document =
            Read(kScriptFileHead + "<SceneNumberOptions LeftLocation=\"" + c.text + "\"/></Quillmate>");
        EXPECT_EQ(NumbersOf(*document).GetLeftLocation(), c.points) << c.text;
    }
}

TEST_F(QMXMLProductionSettingsTest, SceneNumberOptionsAreWrittenInInchesAndReadBack) {
    // 75 points is 1.0416... inches and is written as 1.04, which reads back as 74.88 points. The
    // reader must round to the nearest point, as cutting off the fraction would give 74. Two
    // decimals are enough for any whole point, since the error is at most 0.005 inch, or 0.36
    // point.
    NumbersOf(script).SetLeftLocation(75);
    NumbersOf(script).SetShowNumbersOnRight(false);
    const std::string bytes = WriteXML(script);
    const ScratchFile file(bytes);
    const std::string tree = IndependentTree(file.Path());
    EXPECT_NE(tree.find("1 SceneNumberOptions [('LeftLocation', '1.04'), ('RightLocation', '7.38'), "
                        "('ShowNumbersOnLeft', 'Yes'), ('ShowNumbersOnRight', 'No')]"),
              std::string::npos)
        << tree;
    const auto back = Read(bytes);
    EXPECT_EQ(NumbersOf(*back).GetLeftLocation(), 75);
    EXPECT_FALSE(NumbersOf(*back).GetShowNumbersOnRight());
}

TEST_F(QMXMLProductionSettingsTest, AFileWithoutSceneNumberOptionsKeepsTheScriptsOptions) {
    // Neither value is what a new script has, 54 points and numbers shown on the left, so a reset
    // to the defaults would be noticed here.
    NumbersOf(script).SetLeftLocation(100);
    NumbersOf(script).SetShowNumbersOnLeft(false);
    ReadXML(kScriptFileHead + "<Content/></Quillmate>", script);
    EXPECT_EQ(NumbersOf(script).GetLeftLocation(), 100);
    EXPECT_FALSE(NumbersOf(script).GetShowNumbersOnLeft());
}

}  // namespace
