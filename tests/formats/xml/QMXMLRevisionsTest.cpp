// "Revisions": the sets and display settings read from a hand-written file
// (bad IDs and repeats dropped, page colours taken or chosen from the
// name), written in the file's forms and read back.

#include <gtest/gtest.h>

#include "QMRevisionMgr.h"
#include "QMSPText.h"
#include "QMXMLRevisionsNode.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;


// Reads Revisions sections into a script's revision manager and checks the sets and display
// settings it then holds, both for a fixture file and for short sections built in the tests. Sets
// are compared by their IDs in stored order, which also shows what was dropped. The active set is
// an index into that list in memory but an ID in the file, so the list must be right before the
// index means anything. The last tests write the section, check its text and read it back.
QMRevisionMgr& RevisionsOf(QMSPDocument& document) { return document.GetSPText().GetTextData().GetRevisionMgr(); }

// Keeps the order of the list, so a comparison fails on sets that are reordered as well as on
// missing or repeated ones.
std::vector<int32_t> SetIDs(const QMRevisionMgr& revisions) {
    std::vector<int32_t> ids;
    for (const QMRevisionObject& set : revisions.GetRevisionSets()) ids.push_back(set.GetID());
    return ids;
}

class QMXMLRevisionsTest : public ScriptSectionTest {};

TEST_F(QMXMLRevisionsTest, AHandWrittenSectionGivesItsSetsAndSettings) {
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/revisions.qmx")), script);
    QMRevisionMgr& revisions = RevisionsOf(script);
    // 0, -2, letters, a missing ID and the second 3 are dropped.
    ASSERT_EQ(SetIDs(revisions), (std::vector<int32_t>{1, 3, 5, 7}));
    const auto& sets = revisions.GetRevisionSets();
    EXPECT_EQ(sets[0].GetName(), "Blue Revision");
    EXPECT_EQ(sets[0].GetPageColor(), kQMRevisionPageColors[1]);  // no "PageColor": blue from the name
    EXPECT_EQ(sets[0].GetColor(), QMColor(0, 0xFFFF, 0));
    // Both style bits are set; the write test below shows this pair in the file as
    // Underline+Strikeout.
    EXPECT_EQ(sets[0].GetStyle(), 0x4u | 0x800u);
    EXPECT_EQ(sets[0].GetMark(), "#");
    EXPECT_TRUE(sets[0].IsFullRevision());
    EXPECT_EQ(sets[1].GetPageColor(), kQMRevisionPageColors[5]);  // 1234 is no page colour: goldenrod
    EXPECT_EQ(sets[1].GetMark(), "*");
    EXPECT_EQ(sets[1].GetColor(), QMColor(0xFFFF, 0, 0));  // missing: red
    EXPECT_FALSE(sets[1].IsFullRevision());
    EXPECT_EQ(sets[2].GetPageColor(), kQMRevisionPageColors[3]);  // a page colour is taken as it is
    EXPECT_EQ(sets[3].GetName(), "Revision");
    EXPECT_EQ(sets[3].GetPageColor(), kQMRevisionPageColors[0]);
    EXPECT_EQ(sets[3].GetColor(), QMColor(0xFFFF, 0, 0));  // a colour word is no colour
    EXPECT_TRUE(revisions.GetRevisionMode());
    EXPECT_TRUE(revisions.GetShowPageColor());  // missing: the revision mode
    // An index, not an ID: among the sets 1, 3, 5, 7 the index 2 is the set with ID 5, which is
    // how the file names it.
    EXPECT_EQ(revisions.GetActiveSetIndex(), 2);
    EXPECT_EQ(revisions.GetMarkLocation(), 72);
    EXPECT_TRUE(revisions.GetShowAllMarks());
    EXPECT_EQ(revisions.GetRevisionsShown(), QMRevisionsShown::kAll);  // missing, a show flag on
}

TEST_F(QMXMLRevisionsTest, PageColoursFollowTheFirstColourWordOfTheName) {
    // Case does not matter, and the colour may stand among other words. "pink and blue" gives blue
    // although pink comes first in the name, so the order in which the colours are tried decides.
    // A name without a known colour, or an empty one, gets entry 0.
    const struct {
        const char* name;
        size_t color;
    } cases[] = {{"Blue", 1}, {"pink and blue", 1}, {"YELLOW", 3}, {"light green", 4}, {"Goldenrod", 5},
                 {"buff", 6}, {"Salmon pages", 7}, {"cherry", 8}, {"Tan", 9}, {"Final", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(PageColorFromName(c.name), kQMRevisionPageColors[c.color]) << c.name;
}

TEST_F(QMXMLRevisionsTest, UnreadableSettingsTakeTheirDefaults) {
    // The sets have the IDs 2 and 4, so ActiveSet 4 gives index 1, while 9 matches no set and
    // gives index 0. The default location is 558 points, or 7.75 inches. RevisionsShown is matched
    // by case, so "last" is not read as Last. When it is readable it wins over ShowAllSets, which
    // decides only in the last case.
    const struct {
        const char* attributes;
        int32_t location;
        QMRevisionsShown shown;
        int32_t active;
    } cases[] = {
        {"Location=\"-1\" ActiveSet=\"9\"", 558, QMRevisionsShown::kActive, 0},
        {"Location=\"abc\" RevisionsShown=\"last\"", 558, QMRevisionsShown::kActive, 0},
        {"Location=\"7.5\" RevisionsShown=\"Last\" ActiveSet=\"4\"", 540, QMRevisionsShown::kLast, 1},
        {"ShowAllSets=\"Yes\" RevisionsShown=\"Active\"", 558, QMRevisionsShown::kActive, 0},
        {"ShowAllSets=\"Yes\"", 558, QMRevisionsShown::kAll, 0},
    };
    for (const auto& c : cases) {
        const auto document = Read(kScriptFileHead + "<Revisions " + c.attributes +
                                   "><Revision ID=\"2\"/><Revision ID=\"4\"/></Revisions></Quillmate>");
        QMRevisionMgr& revisions = RevisionsOf(*document);
        EXPECT_EQ(revisions.GetMarkLocation(), c.location) << c.attributes;
        EXPECT_EQ(revisions.GetRevisionsShown(), c.shown) << c.attributes;
        EXPECT_EQ(revisions.GetActiveSetIndex(), c.active) << c.attributes;
        // No case gives ShowPageColor, which then follows the revision mode; that is off here
        // because its attribute is missing too.
        EXPECT_FALSE(revisions.GetShowPageColor()) << c.attributes;
    }
}

TEST_F(QMXMLRevisionsTest, AnEmptySectionLeavesNoSetsAndAMissingOneKeepsThem) {
    RevisionsOf(script).GetRevisionSets().push_back(QMRevisionObject::DefaultSet());
    ReadXML(kScriptFileHead + "<Content/></Quillmate>", script);
    EXPECT_EQ(SetIDs(RevisionsOf(script)), (std::vector<int32_t>{1}));
    // Reads over the same script, which still holds set 1 from the step above, so an empty list
    // proves that the empty section cleared it.
    ReadXML(kScriptFileHead + "<Revisions/></Quillmate>", script);
    EXPECT_TRUE(RevisionsOf(script).GetRevisionSets().empty());
}

TEST_F(QMXMLRevisionsTest, SetsAreWrittenInTheFileFormsAndReadBack) {
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/revisions.qmx")), script);
    RevisionsOf(script).SetMarkLocation(75);
    const std::string bytes = WriteXML(script);
    const ScratchFile file(bytes);
    const std::string tree = IndependentTree(file.Path());
    // The index 2 is written as the ID 5, and 75 points as 1.04 inches. RevisionsShown is written
    // out even though the fixture leaves it to be worked out from a show flag, so reading back
    // does not depend on that rule.
    EXPECT_NE(tree.find("1 Revisions [('ActiveSet', '5'), ('Location', '1.04'), ('RevisionMode', 'Yes'), "
                        "('RevisionsShown', 'All'), ('ShowAllMarks', 'Yes'), ('ShowAllSets', 'No'), "
                        "('ShowPageColor', 'Yes')]"),
              std::string::npos)
        << tree;
    // Colours have four hex digits for each channel, so full green is 0000 FFFF 0000. The page
    // colour chosen from the name on reading is now written as a value of its own.
    EXPECT_NE(tree.find("2 Revision [('Color', '#0000FFFF0000'), ('FullRevision', 'Yes'), ('ID', '1'), "
                        "('Mark', '#'), ('Name', 'Blue Revision'), ('PageColor', '#C6C6EDEDFEFE'), "
                        "('Style', 'Underline+Strikeout')]"),
              std::string::npos)
        << tree;
    const auto back = Read(bytes);
    EXPECT_EQ(SetIDs(RevisionsOf(*back)), (std::vector<int32_t>{1, 3, 5, 7}));
    EXPECT_EQ(RevisionsOf(*back).GetMarkLocation(), 75);
    EXPECT_EQ(RevisionsOf(*back).GetActiveSetIndex(), 2);
    // The unusable page colour 1234 was replaced by goldenrod on the first read, and that
    // replacement is what the file now carries.
    EXPECT_EQ(RevisionsOf(*back).GetRevisionSets()[1].GetPageColor(), kQMRevisionPageColors[5]);
}

// A script without sets writes its default set, active.
TEST_F(QMXMLRevisionsTest, AScriptWithoutSetsWritesItsDefaultSet) {
    RevisionsOf(script).GetRevisionSets().clear();
    const auto back = Read(WriteXML(script));
    // Stops here if the list is not exactly one set, since the next line takes its first element.
    ASSERT_EQ(SetIDs(RevisionsOf(*back)), (std::vector<int32_t>{1}));
    EXPECT_EQ(RevisionsOf(*back).GetRevisionSets()[0].GetName(), "Red");
}

}  // namespace
