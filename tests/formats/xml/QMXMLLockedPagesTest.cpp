// "LockedPages" and "DeletedText": hand-written records read against the
// text they point into (places past its end dropped), written back in the
// file's forms.

#include <gtest/gtest.h>

#include "QMDeletionMgr.h"
#include "QMLockedPageMgr.h"
#include "QMSPText.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;


QMLockedPageMgr& LockedPagesOf(QMSPDocument& document) { return document.GetSPText().GetTextData().GetLockedPageMgr(); }
QMDeletionMgr& DeletionsOf(QMSPDocument& document) { return document.GetScript().GetDeletionMgr(); }

struct LockedPage {
    int32_t position, lockLevel, levelIndex;
    std::string label;
    int32_t revision;
    friend bool operator==(const LockedPage&, const LockedPage&) = default;
};

std::vector<LockedPage> LockedPageListOf(QMSPDocument& document) {
    std::vector<LockedPage> pages;
    for (const QMPageRun& run : LockedPagesOf(document).GetPageRuns())
        pages.push_back({run.GetPosition(), run.GetLockLevel(), run.GetLevelIndex(), run.GetPageNumber(),
                         run.GetRevisionIDAtPageCreation()});
    return pages;
}

std::vector<std::pair<int32_t, int32_t>> DeletedPlacesOf(QMSPDocument& document) {
    std::vector<std::pair<int32_t, int32_t>> places;
    for (const QMDeletionRun& run : DeletionsOf(document).GetDeletionRuns())
        places.emplace_back(run.GetOffset(), run.GetRevisionID());
    return places;
}

class QMXMLLockedPagesTest : public ScriptSectionTest {};

TEST_F(QMXMLLockedPagesTest, LockedPagesOutsideTheTextAreDropped) {
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/locked-pages.qmx")), script);
    ASSERT_EQ(script.GetSPText().GetTextLength(), 19);
    // No position, not a number, negative and past the end are dropped; at
    // the end is kept and gets the label of its place.
    const std::vector<LockedPage> pages = LockedPageListOf(script);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], (LockedPage{0, 0, 0, "1", 2}));
    EXPECT_EQ(pages[1], (LockedPage{10, 0, -1, "1A", -1}));  // level -5: 0; "abc": -1
    EXPECT_EQ(pages[2].position, 19);
    EXPECT_FALSE(pages[2].label.empty());
}

TEST_F(QMXMLLockedPagesTest, DeletedPlacesOutsideTheTextAreDroppedAndEveryOtherKeepsItsSet) {
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/locked-pages.qmx")), script);
    // No revision ID: dropped; past the end: dropped; ID 9 names no set of
    // the file but is still a deletion; -1 is one without a set.
    EXPECT_EQ(DeletedPlacesOf(script),
              (std::vector<std::pair<int32_t, int32_t>>{{4, 2}, {12, 9}, {14, -1}, {19, 2}}));
}

// A place whose set the file does not have, or that has no set, survives
// any number of saves and opens: the second save writes the first's bytes.
TEST_F(QMXMLLockedPagesTest, DeletedPlacesWithoutAKnownSetSurviveTwoSavesAndOpens) {
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/locked-pages.qmx")), script);
    const std::string first = WriteXML(script);
    const auto once = Read(first);
    const std::string second = WriteXML(*once);
    const auto twice = Read(second);
    EXPECT_EQ(DeletedPlacesOf(*twice), DeletedPlacesOf(script));
    EXPECT_NE(second.find("<DeletedTextLocation Offset=\"12\" RevisionID=\"9\"/>"), std::string::npos) << second;
    EXPECT_NE(second.find("<DeletedTextLocation Offset=\"14\" RevisionID=\"-1\"/>"), std::string::npos) << second;
    EXPECT_EQ(second, first);
}

TEST_F(QMXMLLockedPagesTest, RecordsAreWrittenInTheFileFormsAndReadBack) {
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/locked-pages.qmx")), script);
    const std::string bytes = WriteXML(script);
    const ScratchFile file(bytes);
    const std::string tree = IndependentTree(file.Path());
    EXPECT_NE(tree.find("2 LockedPage [('LevelIndex', '0'), ('LockLevel', '0'), ('PageNumber', '1'), "
                        "('Position', '0'), ('RevisionIDAtPageCreation', '2')]"),
              std::string::npos)
        << tree;
    // No revision at creation: none written.
    EXPECT_NE(tree.find("2 LockedPage [('LevelIndex', '-1'), ('LockLevel', '0'), ('PageNumber', '1A'), "
                        "('Position', '10')]"),
              std::string::npos)
        << tree;
    EXPECT_NE(tree.find("2 DeletedTextLocation [('Offset', '4'), ('RevisionID', '2')]"), std::string::npos) << tree;
    const auto back = Read(bytes);
    EXPECT_EQ(LockedPageListOf(*back), LockedPageListOf(script));
    EXPECT_EQ(DeletedPlacesOf(*back), DeletedPlacesOf(script));
}

TEST_F(QMXMLLockedPagesTest, MissingSectionsKeepTheRecordsAndNoDeletionsWriteNoSection) {
    ReadXML(kScriptFileHead +
                "<Content><Paragraph Type=\"Action\"><Text>He waits.</Text></Paragraph></Content></Quillmate>",
            script);
    DeletionsOf(script).AddDeletion(1, 3);
    LockedPagesOf(script).SetRuns({QMPageRun(0, 0, 0, "1")});
    ReadXML(kScriptFileHead + "<Content/></Quillmate>", script);
    EXPECT_EQ(DeletedPlacesOf(script), (std::vector<std::pair<int32_t, int32_t>>{{3, 1}}));
    EXPECT_EQ(LockedPageListOf(script).size(), 1u);
    // A "LockedPages" with nothing usable leaves no locked page.
    ReadXML(kScriptFileHead + "<LockedPages><LockedPage Position=\"-1\"/></LockedPages></Quillmate>", script);
    EXPECT_TRUE(LockedPageListOf(script).empty());
    const auto empty = Read(kScriptFileHead + "<Content/></Quillmate>");
    const std::string bytes = WriteXML(*empty);
    EXPECT_EQ(bytes.find("DeletedText"), std::string::npos);
    EXPECT_NE(bytes.find("<LockedPages/>"), std::string::npos);
}

}  // namespace
