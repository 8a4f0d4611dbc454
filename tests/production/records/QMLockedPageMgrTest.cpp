/*
 * Checks the list of locked pages: its stored form, and how locks keep page labels stable while
 * the text around them changes. A lock is a text position with a label and a lock level; pages
 * that the layout starts between two locks get labels derived from the lock before them.
 * FakePagedText supplies the layout, and LockedFixture ties it to a manager. An edit takes two
 * steps: AdjustForEdit moves the locks, then the test sets the page starts a new layout would
 * give, so the starts and the locks must be kept in agreement by hand.
 */
#include "QMLockedPageMgr.h"

#include <gtest/gtest.h>

#include "QMException.h"
#include "StreamBytes.h"

namespace {

std::string RunBytes(int32_t position, int32_t levelIndex, int32_t lockLevel, const std::string& label) {
    return RecordBytes(Int32Bytes(position) + Int32Bytes(levelIndex) + Int32Bytes(lockLevel) + StringBytes(label));
}

}  // namespace

TEST(QMLockedPageMgr, ALockedListEndsWithAMarkerThatReadingDrops) {
    QMLockedPageMgr empty;
    // An empty list is a bare zero count, with no marker after it.
    EXPECT_EQ(WriteToBytes(empty), Int32Bytes(0));

    QMLockedPageMgr locked;
    locked.SetRuns({QMPageRun(0, 0, 0, "1"), QMPageRun(300, 1, 0, "2")});
    // The count of 3 includes the closing marker, which has the same shape as a page run but
    // negative numbers and an empty label.
    const std::string bytes =
        Int32Bytes(3) + RunBytes(0, 0, 0, "1") + RunBytes(300, 1, 0, "2") + RunBytes(-555, -1, -1, "");
    EXPECT_EQ(WriteToBytes(locked), bytes);

    QMLockedPageMgr read;
    ReadFromBytes(bytes, read);
    EXPECT_EQ(read.GetRuns(), locked.GetRuns());
    // The record has no field for this id, so it is -1 after reading.
    EXPECT_EQ(read.GetRuns()[1].GetRevisionIDAtPageCreation(), -1);
}

TEST(QMLockedPageMgr, ARecordCutShortThrowsAndKeepsTheRuns) {
    QMLockedPageMgr locked;
    locked.SetRuns({QMPageRun(0, 0, 0, "1"), QMPageRun(300, 1, 0, "2")});
    const std::string whole = WriteToBytes(locked);
    // The cuts fall inside the count, inside the first run and one byte before the end. The single
    // run labelled 9 must still be there after each failure.
    for (size_t cut : {size_t{2}, size_t{10}, whole.size() - 1}) {
        QMLockedPageMgr read;
        read.SetRuns({QMPageRun(0, 0, 0, "9")});
        EXPECT_THROW(ReadFromBytes(whole.substr(0, cut), read), QMException) << cut;
        EXPECT_EQ(read.GetRuns().size(), 1u) << cut;
    }
}

namespace {

// A text of pages given by their starts; the pages follow edits as a
// re-layout would, by the test setting new starts.
class FakePagedText : public QMLockedPageText {
public:
    // Ascending, with the first page at 0; GetPageIndexAt depends on that order.
    std::vector<int32_t> starts{0};
    int32_t length = 0;
    int32_t firstPage = 1;
    int redraws = 0;

    int32_t GetPageCount() const override { return static_cast<int32_t>(starts.size()); }
    int32_t GetPageStart(int32_t page) const override {
        // Asking for the page after the last gives the text length, so the end of a page can be
        // found as the start of the next.
        return page < GetPageCount() ? starts[static_cast<size_t>(page)] : length;
    }
    int32_t GetPageIndexAt(int32_t offset) const override {
        // Finds the last page starting at or before the offset, so an offset on a page start
        // belongs to that page and one past the text to the last page.
        int32_t page = 0;
        while (page + 1 < GetPageCount() && starts[static_cast<size_t>(page) + 1] <= offset) ++page;
        return page;
    }
    int32_t GetTextLength() const override { return length; }
    int32_t GetFirstPageNumber() const override { return firstPage; }
    void InvalidateAll() override { ++redraws; }
};

std::vector<std::string> PageLabels(const QMLockedPageMgr& mgr, const FakePagedText& text) {
    std::vector<std::string> labels;
    for (int32_t start : text.starts) labels.push_back(mgr.GetPageLabel(start));
    return labels;
}

struct LockedFixture : ::testing::Test {
    // Declared ahead of the manager, which is given its address, so the text is destroyed after
    // it.
    FakePagedText text;
    QMLockedPageMgr mgr;
    void SetUp() override { mgr.SetText(&text); }
    // Inserts at an offset: the text grows and every later page start moves.
    void Insert(int32_t at, int32_t count) {
        // The text and its starts change before the manager hears of the edit. A page starting
        // exactly at the insertion point keeps its start, so the new text opens that page, the
        // same rule the manager applies to its locks.
        text.length += count;
        for (int32_t& s : text.starts)
            if (s > at) s += count;
        mgr.AdjustForEdit(count, at);
    }
};

using Labels = std::vector<std::string>;

}  // namespace

TEST_F(LockedFixture, LockingNumbersThePagesFromTheHeadersFirstPage) {
    text.starts = {0, 100, 200};
    text.length = 300;
    EXPECT_EQ(mgr.GetPageLabel(150), "");
    mgr.LockPages();
    EXPECT_EQ(PageLabels(mgr, text), (Labels{"1", "2", "3"}));
    EXPECT_GT(text.redraws, 0);

    QMLockedPageMgr other;
    // Set before LockPages, since the labels given at locking start from this number.
    text.firstPage = 5;
    other.SetText(&text);
    other.LockPages();
    EXPECT_EQ(PageLabels(other, text), (Labels{"5", "6", "7"}));
}

TEST_F(LockedFixture, PagesThatGrowTakeLetterSuffixesAndKeepThemWhenLocked) {
    text.starts = {0, 100, 200};
    text.length = 300;
    mgr.LockPages();
    // Page 2 grows by two pages before the lock at page 3.
    Insert(150, 200);
    // The insertion moved the third lock from 200 to 400. The starts 160 and 240 lie between the
    // locks at 100 and 400, so they take their letters from page 2.
    text.starts = {0, 100, 160, 240, 400};
    EXPECT_EQ(PageLabels(mgr, text), (Labels{"1", "2", "2A", "2B", "3"}));
    mgr.LockPages();
    EXPECT_EQ(PageLabels(mgr, text), (Labels{"1", "2", "2A", "2B", "3"}));
    EXPECT_EQ(mgr.GetHighestLockLevel(), 1);
    EXPECT_TRUE(mgr.HasAPages());

    // 2A grows: the new page is 2AA, locked or not.
    Insert(200, 100);
    // The locks of 2B and 3 moved to 340 and 500, while 2A stayed at 160. The new start at 250
    // lies between 2A and 2B, so it extends the label 2A instead of taking the next free letter.
    // Locking it makes six locks, the newest on a level of its own.
    text.starts = {0, 100, 160, 250, 340, 500};
    EXPECT_EQ(PageLabels(mgr, text), (Labels{"1", "2", "2A", "2AA", "2B", "3"}));
    mgr.LockPages();
    EXPECT_EQ(PageLabels(mgr, text), (Labels{"1", "2", "2A", "2AA", "2B", "3"}));

    // Unlocking the last level drops only the lock of the AA page.
    mgr.UnlockLevel(false);
    EXPECT_EQ(mgr.GetHighestLockLevel(), 1);
    EXPECT_EQ(mgr.GetRuns().size(), 5u);
}

TEST_F(LockedFixture, AGrownPageBeforeALockedAPageIsLabelledWithASmallA) {
    text.starts = {0, 100, 200};
    text.length = 300;
    mgr.LockPages();
    Insert(150, 100);
    text.starts = {0, 100, 180, 300};
    mgr.LockPages();  // 2A locked at 180
    Insert(120, 50);   // page 2 grows again, before 2A
    // The second insertion moves the lock of 2A from 180 to 230 and that of page 3 to 350. The
    // start at 170 comes after page 2 but before 2A, so neither 2A nor 2B would fit; the small
    // letter marks a place ahead of the locked 2A.
    text.starts = {0, 100, 170, 230, 350};
    EXPECT_EQ(PageLabels(mgr, text), (Labels{"1", "2", "2aA", "2A", "3"}));
}

TEST_F(LockedFixture, LettersPastZContinueWithTwoLetters) {
    EXPECT_EQ(QMLockedPageMgr::LetterSuffix(0), "A");
    EXPECT_EQ(QMLockedPageMgr::LetterSuffix(25), "Z");
    EXPECT_EQ(QMLockedPageMgr::LetterSuffix(26), "AA");
    EXPECT_EQ(QMLockedPageMgr::LetterSuffix(27), "AB");
    // There are 26 one-letter and 676 two-letter suffixes, numbered from 0, so index 702 is the
    // first with three letters.
    EXPECT_EQ(QMLockedPageMgr::LetterSuffix(26 + 26 * 26), "AAA");

    // Twenty-eight pages grow after the last-but-one locked page.
    text.starts = {0, 100, 200};
    text.length = 300;
    mgr.LockPages();
    // Only the layout changes here; the locks stay at 0, 100 and 200. The start at 110 + i is thus
    // the page with suffix index i after page 2.
    text.starts = {0, 100};
    for (int32_t i = 0; i < 28; ++i) text.starts.push_back(110 + i);
    text.starts.push_back(200);
    EXPECT_EQ(mgr.GetPageLabel(110 + 25), "2Z");
    EXPECT_EQ(mgr.GetPageLabel(110 + 26), "2AA");
    EXPECT_EQ(mgr.GetPageLabel(110 + 27), "2AB");
}

TEST_F(LockedFixture, EmptyingALockedPageJoinsItsLabelToThePageBefore) {
    text.length = 1500;
    for (int32_t i = 0; i < 15; ++i) text.starts.push_back((i + 1) * 100);
    // The loop also added 1500, which is the end of the text and not a page start. Fifteen pages
    // remain, the last starting at 1400.
    text.starts.resize(15);
    mgr.LockPages();
    // Delete all of page 13 (1200..1300).
    text.length -= 100;
    text.starts.erase(text.starts.begin() + 12);
    for (size_t i = 12; i < text.starts.size(); ++i) text.starts[i] -= 100;
    // The locks of pages 13 and 14 both land on 1200, which leaves page 13 without text. Its lock
    // goes, and its label joins the one before, so that no page number disappears from the script.
    mgr.AdjustForEdit(-100, 1200);
    EXPECT_EQ(mgr.GetRuns().size(), 14u);
    EXPECT_EQ(mgr.GetPageLabel(1150), "12-13");
    EXPECT_EQ(mgr.GetPageLabel(1200), "14");
    EXPECT_EQ(mgr.GetRuns()[12].GetPosition(), 1200);
    // Joining keeps the outer numbers, whichever side already holds a range.
    EXPECT_EQ(QMLockedPageMgr::JoinPageLabels("12-13", "14"), "12-14");
    EXPECT_EQ(QMLockedPageMgr::JoinPageLabels("12", "13-14"), "12-14");
}

TEST_F(LockedFixture, EditsMoveLaterPageStartsButTypingAtAPageStartOpensThatPage) {
    text.starts = {0, 100, 200};
    text.length = 300;
    mgr.LockPages();
    mgr.AdjustForEdit(5, 100);  // typed at the very start of page 2
    EXPECT_EQ(mgr.GetRuns()[1].GetPosition(), 100);
    EXPECT_EQ(mgr.GetRuns()[2].GetPosition(), 205);
    mgr.AdjustForEdit(3, 99);  // typed before it
    EXPECT_EQ(mgr.GetRuns()[1].GetPosition(), 103);
    // A deletion over a page start puts the page start at the deletion.
    mgr.AdjustForEdit(-20, 95);
    // The earlier edits left the locks at 103 and 208. Deleting 95 to 115 covers the first, which
    // drops to 95, and shifts the second by 20 to 188.
    EXPECT_EQ(mgr.GetRuns()[1].GetPosition(), 95);
    EXPECT_EQ(mgr.GetRuns()[2].GetPosition(), 188);
}

TEST_F(LockedFixture, LockBoundsInsideARangeAndJoiningKeys) {
    text.starts = {0, 100, 200};
    text.length = 300;
    mgr.LockPages();
    // A line from 90 to 130 ends at the lock bound 100.
    EXPECT_EQ(mgr.NextLockBound(90, 90, 130), 100);
    EXPECT_EQ(mgr.NextLockBound(100, 100, 130), -1);  // not after a
    EXPECT_EQ(mgr.NextLockBound(120, 120, 200), -1);  // end is exclusive
    EXPECT_EQ(mgr.NextLockBound(120, 120, 201), 200);
    EXPECT_TRUE(mgr.IsLockBoundary(200));
    EXPECT_FALSE(mgr.IsLockBoundary(150));
    EXPECT_EQ(mgr.GetLockedPageIndexAt(150), 1);

    // Both keys would remove the character at 99, the last one before the locked page at 100. A
    // selection, as in 100 to 104, or a forward delete at 100 itself leaves that character alone
    // and so joins nothing.
    EXPECT_TRUE(mgr.WouldJoinLockedPage(kQMKeyBackspace, 100, 100));
    EXPECT_TRUE(mgr.WouldJoinLockedPage(kQMKeyForwardDelete, 99, 99));
    EXPECT_FALSE(mgr.WouldJoinLockedPage(kQMKeyBackspace, 0, 0));  // the first page
    EXPECT_FALSE(mgr.WouldJoinLockedPage(kQMKeyBackspace, 100, 104));
    EXPECT_FALSE(mgr.WouldJoinLockedPage(kQMKeyForwardDelete, 100, 100));
}

TEST_F(LockedFixture, UnlockingRelockingAndNewLockedPages) {
    text.starts = {0, 100, 200, 300};
    text.length = 400;
    mgr.LockPages();
    EXPECT_EQ(mgr.UnlockPage(50), QMUnlockResult::kFirstPageRefused);
    EXPECT_EQ(mgr.GetRuns().size(), 4u);
    EXPECT_EQ(mgr.UnlockPage(150), QMUnlockResult::kUnlocked);
    EXPECT_EQ(mgr.GetRuns().size(), 3u);
    // This is the lock at 200, which had index 2 until the lock at 100 was removed.
    EXPECT_EQ(mgr.GetRuns()[1].GetLevelIndex(), 1);  // the page after moved down

    mgr.LockNewPage(150);
    EXPECT_TRUE(mgr.HasRunAt(150));
    // Offset 160 lies inside the page locked at 150, so the label goes to that lock.
    mgr.SetPageNumberLabel(160, "7X");
    EXPECT_EQ(mgr.GetPageLabel(160), "7X");

    text.starts = {0, 100, 200, 250, 300};
    mgr.RelockFrom(20);
    // Relocking numbers the current layout afresh: the new page at 250 gets a plain 4 instead of a
    // letter.
    EXPECT_EQ(PageLabels(mgr, text), (Labels{"1", "2", "3", "4", "5"}));

    mgr.UnlockLevel(true);
    EXPECT_FALSE(mgr.HasLockedPages());
}

TEST_F(LockedFixture, FindingAPageByItsLabel) {
    text.starts = {0, 100, 200};
    text.length = 300;
    mgr.LockPages();
    Insert(150, 100);
    text.starts = {0, 100, 180, 300};
    // Page 2A at 180 is not locked, so its label is derived and not stored, yet the search finds
    // it, whatever the case of the letter. A label that no page bears gives -1, as does text
    // without a number.
    EXPECT_EQ(mgr.FindPageByLabel("2a"), 180);
    EXPECT_EQ(mgr.FindPageByLabel("3"), 300);
    EXPECT_EQ(mgr.FindPageByLabel("9"), -1);
    EXPECT_EQ(mgr.FindPageByLabel("2B"), -1);
    EXPECT_EQ(mgr.FindPageByLabel("x"), -1);
}

TEST_F(LockedFixture, ReadingFillsMissingLabels) {
    text.starts = {0, 100};
    text.length = 200;
    // Both pages are stored with empty labels, and the second has become 2 once reading is done;
    // the count again includes the marker.
    const std::string bytes =
        Int32Bytes(3) + RunBytes(0, 0, 0, "") + RunBytes(100, 1, 0, "") + RunBytes(-555, -1, -1, "");
    ReadFromBytes(bytes, mgr);
    ASSERT_EQ(mgr.GetRuns().size(), 2u);
    EXPECT_EQ(mgr.GetRuns()[1].GetPageNumber(), "2");
}
