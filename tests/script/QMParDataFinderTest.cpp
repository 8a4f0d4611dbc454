/*
 * Exercises the finder that collects paragraphs carrying a bookmark or label, steps between them
 * and writes an edited list back. Build fills the records from the text behind a display;
 * FindNext, Find and GoToParagraphData then move the selection through that display. The bookmarks
 * dialog model is tested on the same script, with its edits held back until Apply. Since selection
 * and paragraph data both live in the real text object, the tests read results from there rather
 * than from the finder.
 */
#include "QMParDataFinder.h"
#include "QMEditBookmarksDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "QMParDataObject.h"
#include "QMSceneNumberMgr.h"
#include "QMTextDisplay.h"
#include "RealScriptSupport.h"

// The Go To and bookmark lists over a script on the real text object and
// its scene numbering. The pane that shows the text is a stand-in that
// selects through the text itself.

namespace {

using R = QMGenericRange<int>;

// The pane: selects in the text it shows and remembers what it was asked
// to show.
class FakeDisplay : public QMTextDisplay {
public:
    // The text is borrowed, not owned, so it must outlive the display.
    explicit FakeDisplay(QMTextInterface* text) : fText(text) {}
    void Activate() override { ++activations; }
    QMTextInterface* GetTextInterface() override { return fText; }
    void SelectRange(const QMRangeSpec& range, QMRedraw redraw) override { fText->SelectRange(range, redraw); }
    // Records the request without moving the selection, so a selection seen by a test comes from a
    // different call. The range is resolved at once, which stores the offsets as they were at that
    // moment.
    void SelectRangeAndShow(int32_t mode, const QMRangeSpec& range) override {
        shown.push_back({mode, fText->ResolveRange(range)});
    }

    int32_t activations = 0;
    std::vector<std::pair<int32_t, R>> shown;

private:
    QMTextInterface* fText;
};

// Eleven Action paragraphs of 49 characters each, so paragraphs start at
// 0, 50, 100 ... 500; bookmarks at 100 and 400, a label at 250.
struct BookmarkedScript : RealScript {
    // The base class is constructed first, so the text and its number manager already exist when
    // the reference and the display are bound to them.
    BookmarkedScript() : numbers(*Text().GetSceneNumberMgr()), display(&Tx()) {
        std::vector<std::pair<std::string, const char*>> paragraphs;
        // Runs from 'a' to 'k'. Each paragraph's 49 letters and its return take 50 positions,
        // which gives the round offsets used below.
        for (char c = 'a'; c < 'a' + 11; ++c) paragraphs.push_back({std::string(49, c), "Action"});
        Put(paragraphs);
        numbers.SetParDataText(QMParDataKind::kBookmark, "Act One", 100);
        numbers.SetParDataText(QMParDataKind::kBookmark, "Midpoint", 400);
        numbers.SetParDataText(QMParDataKind::kLabel, "Label", 250);
    }
    R Selection() { return Tx().GetSelectionRange(); }
    std::string Bookmark(int32_t offset) {
        const QMSPParagraphRun* run = Text().GetParagraphDataMgr().FindRun(offset);
        // A paragraph without a run and one whose run holds no bookmark give the same result.
        return run ? run->GetBookmark() : "";
    }

    QMSceneNumberMgr& numbers;
    FakeDisplay display;
};

class QMParDataFinderTest : public ::testing::Test, public BookmarkedScript {};

// Reduces the records to name and offset pairs, keeping their order, so a whole list can be
// compared at once.
std::vector<std::pair<std::string, int32_t>> Listed(const QMParDataFinder& finder) {
    std::vector<std::pair<std::string, int32_t>> listed;
    for (const QMParDataObject& record : finder.GetRecords()) listed.push_back({record.GetName(), record.GetOffset()});
    return listed;
}

}  // namespace

TEST_F(QMParDataFinderTest, ListsTheParagraphsOfTheKindInTextOrder) {
    QMParDataFinder finder;
    finder.Build(QMParDataKind::kBookmark, &display);
    EXPECT_EQ(Listed(finder), (std::vector<std::pair<std::string, int32_t>>{{"Act One", 100}, {"Midpoint", 400}}));
    // Building again on the same finder replaces the records: the two bookmarks are gone and only
    // the label remains.
    finder.Build(QMParDataKind::kLabel, &display);
    EXPECT_EQ(finder.GetKind(), QMParDataKind::kLabel);
    EXPECT_EQ(Listed(finder), (std::vector<std::pair<std::string, int32_t>>{{"Label", 250}}));
}

TEST(QMParDataFinder, EveryParagraphIsVisitedOnceEmptyOnesAndTheLastIncluded) {
    RealScript f;
    f.Put({{"A", "Action"}, {"", "Action"}, {"", "Action"}, {"B", "Action"}});
    QMSceneNumberMgr& numbers = *f.Text().GetSceneNumberMgr();
    // "A" and its return occupy 0 and 1, the empty paragraphs are just their returns at 2 and 3,
    // and "B" starts at 4. All share one name, so records must not be merged by name.
    for (int32_t offset : {0, 2, 3, 4}) numbers.SetParDataText(QMParDataKind::kBookmark, "m", offset);
    FakeDisplay display(&f.Tx());
    QMParDataFinder finder;
    finder.Build(QMParDataKind::kBookmark, &display);
    EXPECT_EQ(Listed(finder), (std::vector<std::pair<std::string, int32_t>>{{"m", 0}, {"m", 2}, {"m", 3}, {"m", 4}}));
}

TEST_F(QMParDataFinderTest, NextAndPreviousStepFromTheCaretAndWrap) {
    // With bookmarks at 100 and 400, going forward from 500 wraps to 100. From 50, ahead of both,
    // either direction expects 100. A caret standing on a bookmark moves to the other one, as from
    // 100 to 400.
    const struct {
        int32_t caret;
        QMDirection direction;
        int32_t expected;
    } cases[] = {
        {250, QMDirection::kForward, 400}, {250, QMDirection::kBackward, 100}, {500, QMDirection::kForward, 100},
        {500, QMDirection::kBackward, 400}, {50, QMDirection::kBackward, 100}, {50, QMDirection::kForward, 100},
        {100, QMDirection::kForward, 400}, {400, QMDirection::kBackward, 100},
    };
    QMParDataFinder finder;
    finder.Build(QMParDataKind::kBookmark, &display);
    for (const auto& c : cases) {
        const bool next = c.direction == QMDirection::kForward;
        SCOPED_TRACE(testing::Message() << "caret " << c.caret << (next ? " next" : " previous"));
        // Each pass sets its own caret because the search starts from the current selection; this
        // also lets one finder serve all the cases.
        Tx().SelectRange(QMRangeSpec(c.caret, c.caret), QMRedraw::kNo);
        finder.FindNext(c.direction, &display, "");
        // The paragraph without its closing return.
        EXPECT_EQ(Selection(), R(c.expected, c.expected + 49));
    }
}

TEST_F(QMParDataFinderTest, GoingToARecordActivatesTheDisplayAndShowsTheParagraph) {
    QMParDataFinder finder;
    finder.Build(QMParDataKind::kBookmark, &display);
    // Record 1 is "Midpoint", since the list is in text order.
    GoToParagraphData(finder.GetRecords()[1], display);
    EXPECT_EQ(Selection(), R(400, 449));
    EXPECT_EQ(display.activations, 1);
    EXPECT_EQ(display.shown, (std::vector<std::pair<int32_t, R>>{{QMTextDisplay::kShowInThirds, R(400, 449)}}));
}

TEST_F(QMParDataFinderTest, FindsANameRegardlessOfCaseButNotOfLength) {
    QMParDataFinder finder;
    finder.Build(QMParDataKind::kBookmark, &display);
    finder.Find("MIDPOINT", &display);
    EXPECT_EQ(Selection(), R(400, 449));
    // These differ from a bookmark by a missing letter, an extra letter or a doubled space. A miss
    // leaves the selection alone, so it stays where the successful search put it.
    for (const char* other : {"Midpoin", "Midpoints", "Act  One", ""}) {
        SCOPED_TRACE(other);
        finder.Find(other, &display);
        EXPECT_EQ(Selection(), R(400, 449));
    }
}

TEST_F(QMParDataFinderTest, WritingBackReplacesEveryStringOfTheKind) {
    QMParDataFinder finder;
    finder.Build(QMParDataKind::kBookmark, &display);
    finder.GetRecords().erase(finder.GetRecords().begin());
    // After the erase, index 0 is the former "Midpoint" at 400, so this renames that bookmark.
    finder.GetRecords()[0].SetName("Climax");
    finder.GetRecords().push_back(QMParDataObject("End", 500));
    // Paragraphs of this kind that are no longer listed lose their string, which is why 100 ends
    // up without one although nothing names it here.
    finder.ApplyTo(Text());
    EXPECT_EQ(Bookmark(100), "");
    EXPECT_EQ(Bookmark(400), "Climax");
    EXPECT_EQ(Bookmark(500), "End");
    // Strings of other kinds stay.
    EXPECT_EQ(Text().GetParagraphDataMgr().FindRun(250)->GetLabel(), "Label");
}

TEST_F(QMParDataFinderTest, ATextThatIsNoScriptsGivesAnEmptyListThatDoesNothing) {
    QMTxText plain(nullptr, nullptr);
    plain.InsertText("Some text\rMore", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    plain.SelectRange(QMRangeSpec(3, 3), QMRedraw::kNo);
    FakeDisplay plainDisplay(&plain);
    QMParDataFinder finder;
    // Filled from the script first, so the next Build has to clear two old records and not merely
    // add nothing.
    finder.Build(QMParDataKind::kBookmark, &display);
    finder.Build(QMParDataKind::kBookmark, &plainDisplay);
    EXPECT_TRUE(finder.GetRecords().empty());
    finder.FindNext(QMDirection::kForward, &plainDisplay, "");
    finder.Find("Act One", &plainDisplay);
    EXPECT_EQ(plain.GetSelectionRange(), R(3, 3));
    EXPECT_EQ(plainDisplay.activations, 0);
    // A null display is accepted and also gives an empty list.
    finder.Build(QMParDataKind::kBookmark, nullptr);
    EXPECT_TRUE(finder.GetRecords().empty());
}

// The Bookmarks dialog's model edits a copy of the list; only Apply
// writes it over the script's bookmarks.
TEST_F(QMParDataFinderTest, TheBookmarksModelEditsAListThatOnlyApplyWritesBack) {
    {
        QMEditBookmarksDialog dialog(display);
        ASSERT_EQ(dialog.GetCount(), 2);
        dialog.Rename("Midpoint", 0);  // the same name as the other: both stay
        // The list has indexes 0 and 1, so 5, -1 and 2 are all out of range and change nothing.
        dialog.Delete(5);
        dialog.Rename("Nowhere", -1);
        dialog.Rename("Nowhere", 2);
        EXPECT_EQ(dialog.GetName(0), "Midpoint");
        EXPECT_EQ(dialog.GetName(1), "Midpoint");
        EXPECT_EQ(dialog.GetName(2), "");
        // Both entries now have the same name, so reaching 400 shows that the index, not the name,
        // decides where to go.
        dialog.GoTo(1);
        EXPECT_EQ(Selection(), R(400, 449));
        // Dropped without Apply (Cancel): the script is as it was.
    }
    EXPECT_EQ(Bookmark(100), "Act One");
    EXPECT_EQ(Bookmark(400), "Midpoint");
    {
        QMEditBookmarksDialog dialog(display);
        dialog.Rename("Opening", 0);
        dialog.Apply();
    }
    EXPECT_EQ(Bookmark(100), "Opening");
    EXPECT_EQ(Bookmark(400), "Midpoint");
    {
        QMEditBookmarksDialog dialog(display);
        dialog.Delete(0);
        // Deleting moves the remaining entry up, so index 0 is the second bookmark this time.
        dialog.Delete(0);
        EXPECT_EQ(dialog.GetCount(), 0);
        // Applying an empty list still writes: it clears the bookmarks at 100 and 400.
        dialog.Apply();
    }
    EXPECT_EQ(Bookmark(100), "");
    EXPECT_EQ(Bookmark(400), "");
    EXPECT_EQ(Bookmark(250), "");
    // The label is another kind: untouched.
    EXPECT_EQ(numbers.FindParDataText(QMParDataKind::kLabel, "Label"), 250);
}

// Text added while the dialog is open moves the bookmarked paragraphs:
// Goto and OK find them where they are now.
TEST_F(QMParDataFinderTest, TheBookmarksModelFollowsTextAddedWhileItIsOpen) {
    QMEditBookmarksDialog dialog(display);
    // The inserted text has no return, so it only lengthens the first paragraph to 99 characters.
    // The later starts move by 50: 100 becomes 150 and 400 becomes 450.
    Tx().InsertText(std::string(50, 'x'), QMRangeSpec(0, 0), QMKeepFormat::kYes, QMRedraw::kNo);
    dialog.GoTo(0);
    EXPECT_EQ(Selection().GetStart(), 150);
    dialog.Rename("Opening", 0);
    dialog.Apply();
    EXPECT_EQ(Bookmark(150), "Opening");
    EXPECT_EQ(Bookmark(450), "Midpoint");
    // Offset 100 is now the start of the second paragraph; a bookmark here would mean the old
    // offset had been written.
    EXPECT_EQ(Bookmark(100), "");
}
