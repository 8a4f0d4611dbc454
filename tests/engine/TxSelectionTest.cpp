/*
 * Tests how mouse gestures, direct calls and caret keys turn into a selection in a document with a
 * narrow, predictable page. Each test first sets and lays out its text, because a gesture at an
 * offset goes in as a window point taken from that offset's caret rectangle. Results come back as
 * start and end offsets, or through callbacks that leave what they heard in file-level variables.
 * The fixture clears the records of highlight updates, tracking and scrolling before each test;
 * those for embedded objects and links are left to the tests that use them.
 */
#include "TxSelection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TxBlockLayoutFixture.h"
#include "TxDirection.h"
#include "TxDocumentQueries.h"
#include "TxEdit.h"
#include "TxEditKeys.h"
#include "TxEmbed.h"
#include "TxFormat.h"
#include "TxLinks.h"
#include "TxSelectionDisplay.h"
#include "TxSelectionList.h"
#include "TxSelectionPoints.h"

namespace {

int gHighlightUpdates = 0;
void CountHighlightUpdate(TxDocRef) { ++gHighlightUpdates; }

struct Tracked {
    int calls = 0;
    int32_t verb = -1;
    int32_t result = 0;
};
Tracked gTracked;
// Runs for clicks, drags and releases alike, so calls counts the steps while the other fields hold
// only the latest one.
void RecordTracked(TxDocRef, int32_t verb, int32_t, int32_t result, const TxSelectPoint*, const TxSelectPoint*) {
    ++gTracked.calls;
    gTracked.verb = verb;
    gTracked.result = result;
}

struct Scrolled {
    int calls = 0;
    // The 9s are values the scrolling test never expects, so its check for v == 0 passes only once
    // the hook has written a 0.
    int32_t h = 9;
    int32_t v = 9;
};
Scrolled gScrolled;
void RecordScroll(TxDocRef, int32_t h, int32_t v, TxPoint*, int32_t) {
    ++gScrolled.calls;
    gScrolled.h = h;
    gScrolled.v = v;
}

// The window is the document: no scroll, no origin, no scaling. Each
// character is 6 units wide and a line of the 60-unit page holds 10.
class TxSelectionTest : public TxBlockLayoutTest {
protected:
    TxSelectionTest() {
        // Rectangles are top, left, bottom, right and points are vertical before horizontal: this
        // page is 1000 high and 60 wide.
        SetPages({{0, 0, 1000, 60}}, false, false);
        // The view is only 200 high, so a point 500 down lies below it, which the scrolling test
        // relies on.
        TxSetShapeRects(TxGetVisibleArea(fDoc), {{0, 0, 200, 60}});
        TxRecomputeShapeBounds(TxGetVisibleArea(fDoc));
        SetHook(kTxHookAfterDrag, TxRegisterProc(&RecordTracked));
        SetHook(kTxHookAutoScroll, TxRegisterProc(&RecordScroll));
        TxSetHighlightUpdateProc(&CountHighlightUpdate);
        gHighlightUpdates = 0;
        gTracked = {};
        gScrolled = {};
    }
    // The highlight callback is set without naming a document, so it would stay in force after
    // this test if it were not taken out here.
    ~TxSelectionTest() override { TxSetHighlightUpdateProc(nullptr); }

    // Layout has to follow the text, because At reads caret rectangles and these come from the
    // laid out lines.
    void Text(const std::vector<std::string>& blocks) {
        SetBlocks(blocks);
        LayOutAll();
    }
    // A window point just right of the offset's caret: it hits the offset.
    TxPoint At(int32_t offset) {
        // With 6 units to a character, 1 unit to the right is still in its left half, so the
        // nearest caret is the one at this offset.
        const TxRect r = TxGetPointCaretRect(fDoc, TxMakeSelectPoint(offset));
        return {r.top + 1, r.left + 1};
    }
    int32_t Track(int32_t verb, int32_t offset, int32_t modifiers) {
        return TxDragSelect(fDoc, At(offset), verb, modifiers, 0, false);
    }
    std::pair<int32_t, int32_t> Selection() {
        int32_t start = -1, end = -1;
        TxGetSelection(fDoc, &start, &end);
        return {start, end};
    }
};

// "one two three four five": one 0-3, two 4-7, three 8-13, four 14-18.
const std::string kWords = "one two three four five";

// Each row plays a whole gesture: verb 0 presses, 1 drags and 2 releases. In the word drag from 5
// to 10 the press takes "two " (4-8) and the drag reaches into "three " (8-14), giving 4-14. Going
// back from 9 to 1, the clicked word stays whole and the range runs from 0 to its far end, 14.
TEST_F(TxSelectionTest, Gestures) {
    struct Step {
        int32_t verb;
        int32_t offset;
        int32_t modifiers;
    };
    struct Case {
        const char* name;
        uint32_t attributes;
        std::pair<int32_t, int32_t> before;  // set first unless (-1, -1)
        std::vector<Step> steps;
        std::pair<int32_t, int32_t> selected;
    };
    const int32_t drag = kTxSelDragging;
    // For the shift-clicks on 4-14 the distance to each end decides. Offset 6 is 2 from the start
    // and 8 from the end, so the start moves; 16 is nearer the end; 9 is 5 from both, and the tie
    // goes to the end.
    const std::vector<Case> cases = {
        {"a click puts the caret", 0, {-1, -1}, {{0, 5, 0}, {2, 5, 0}}, {5, 5}},
        {"a click and a drag select", 0, {-1, -1}, {{0, 5, 0}, {1, 10, drag}, {2, 10, drag}}, {5, 10}},
        {"a drag back to the click leaves a caret", 0, {-1, -1}, {{0, 5, 0}, {1, 10, drag}, {1, 5, drag}, {2, 5, drag}},
         {5, 5}},
        {"a double click takes the word and its blanks", 0, {-1, -1}, {{0, 5, kTxSelWord}, {2, 5, kTxSelWord}}, {4, 8}},
        {"without blanks when the document says so", kTxAttrWordsWithoutBlanks, {-1, -1},
         {{0, 5, kTxSelWord}, {2, 5, kTxSelWord}}, {4, 7}},
        {"a word drag forward", 0, {-1, -1}, {{0, 5, kTxSelWord}, {1, 10, kTxSelWord | drag}, {2, 10, drag}}, {4, 14}},
        {"a word drag backward keeps the clicked word", 0, {-1, -1},
         {{0, 9, kTxSelWord}, {1, 1, kTxSelWord | drag}, {2, 1, drag}}, {0, 14}},
        {"shift-click nearer the start moves the start", 0, {4, 14}, {{0, 6, kTxSelExtend}, {2, 6, 0}}, {6, 14}},
        {"shift-click nearer the end moves the end", 0, {4, 14}, {{0, 16, kTxSelExtend}, {2, 16, 0}}, {4, 16}},
        {"shift-click halfway moves the end", 0, {4, 14}, {{0, 9, kTxSelExtend}, {2, 9, 0}}, {4, 9}},
        {"shift-click from a caret", 0, {3, 3}, {{0, 12, kTxSelExtend}, {2, 12, 0}}, {3, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text({kWords});
        TxSetAttributes(fDoc, TxGetAttributes(fDoc) | c.attributes);
        if (c.before.first >= 0) TxSetSelection(fDoc, c.before.first, c.before.second, 0, TxRedraw::No);
        for (const Step& s : c.steps) Track(s.verb, s.offset, s.modifiers);
        EXPECT_EQ(Selection(), c.selected);
        // A caret counts as no selection, so equal ends expect 0.
        EXPECT_EQ(TxGetSelectionCount(fDoc), c.selected.first == c.selected.second ? 0 : 1);
        // The rows share one document, so an attribute left on would change the word ranges of the
        // rows after it.
        TxSetAttributes(fDoc, TxGetAttributes(fDoc) & ~c.attributes);
    }
}

// The order of the two points carries meaning during a drag. Pressing at 10 and dragging to 3
// keeps 10 first, and the release turns them into 3 and 10, so before the release the first point
// can't be taken as the lower one.
TEST_F(TxSelectionTest, AReleaseOrdersTheRangeLowToHigh) {
    Text({kWords});
    Track(kTxTrackClick, 10, 0);
    Track(kTxTrackDrag, 3, kTxSelDragging);
    std::vector<TxSelectPoint> points = TxGetSelectPoints(fDoc);
    EXPECT_EQ(points[0].offset, 10) << "while tracking the fixed end comes first";
    Track(kTxTrackRelease, 3, kTxSelDragging);
    points = TxGetSelectPoints(fDoc);
    EXPECT_EQ(points[0].offset, 3);
    EXPECT_EQ(points[1].offset, 10);
    EXPECT_EQ(gTracked.calls, 3) << "the tracked hook hears every step";
}

// The press at 9 takes "three " (8-14) and the drag to 16 adds "four " (14-19). Offsets 15 and 17
// lie in that same word, so the range stays 8-19 and no highlight update is due. Offset 20 is in
// "five" (19-23), which moves the end and costs one update.
TEST_F(TxSelectionTest, ADragInsideTheDoubleClickedWordChangesNothingOnScreen) {
    Text({kWords});
    Track(kTxTrackClick, 9, kTxSelWord);
    Track(kTxTrackDrag, 16, kTxSelWord | kTxSelDragging);
    const int before = gHighlightUpdates;
    Track(kTxTrackDrag, 15, kTxSelWord | kTxSelDragging);
    Track(kTxTrackDrag, 17, kTxSelWord | kTxSelDragging);
    EXPECT_EQ(gHighlightUpdates, before);
    Track(kTxTrackDrag, 20, kTxSelWord | kTxSelDragging);
    EXPECT_EQ(gHighlightUpdates, before + 1);
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{8, 23}));
}

// Formatting a double-clicked word leaves the blank the word took along as
// it was; the same range selected by a drag formats the blank too.
TEST_F(TxSelectionTest, FormattingADoubleClickedWordLeavesItsTrailingBlank) {
    TxStyleInfo bold{}, mask{};
    bold.attributes[kTxAttrBold] = 1;
    mask.attributes[kTxAttrBold] = 1;
    auto shown = [this] {
        std::string out;
        for (int32_t at = 0; at < TxGetTextLength(fDoc); ++at)
            out += TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, at)).attributes[kTxAttrBold] ? 'B' : '.';
        return out;
    };
    Text({kWords});
    Track(kTxTrackClick, 5, kTxSelWord);
    // The release must not lose how the range was made: the formatting comes after it and still
    // leaves the blank at 7 alone.
    Track(kTxTrackRelease, 5, kTxSelWord);
    ASSERT_EQ(Selection(), (std::pair<int32_t, int32_t>{4, 8})) << "premise: the word takes its blank";
    TxSetStyleInfo(fDoc, nullptr, bold, mask, 0);
    EXPECT_EQ(shown(), "....BBB................");
    Text({kWords});
    Track(kTxTrackClick, 4, 0);
    Track(kTxTrackDrag, 8, kTxSelDragging);
    Track(kTxTrackRelease, 8, kTxSelDragging);
    // The offsets equal those of the double click, so a different result can only come from how
    // the range was selected.
    ASSERT_EQ(Selection(), (std::pair<int32_t, int32_t>{4, 8}));
    TxSetStyleInfo(fDoc, nullptr, bold, mask, 0);
    EXPECT_EQ(shown(), "....BBBB...............");
}

// Points located in the lines are located again when blocks are merged or
// split, when the text's direction flips and when collapsing hidden text
// starts: the lines they stood in are built again.
TEST_F(TxSelectionTest, PointsAreLocatedAgainWhenBlocksDirectionOrCollapsingChange) {
    const struct {
        const char* name;
        // Returns void because ASSERT_TRUE leaves its function with a bare return. A failed
        // assertion in a change therefore ends just that lambda, and the loop goes on.
        std::function<void()> change;
    } cases[] = {
        {"blocks merged",
         [this] {
             TxTextBlock first = TxGetTextBlock(fDoc, 0);
             first.flags |= kTxBlockMergeNext;
             TxSetTextBlock(fDoc, 0, first);
             ASSERT_TRUE(TxBalanceTextBlocks(fDoc));
         }},
        {"direction flipped",
         [this] {
             // Stores the opposite of the current text direction in the document, so that the
             // check finds a difference to act on.
             TxDocLock(fDoc)->direction = -TxGetTextDirection();
             ASSERT_TRUE(TxCheckDirectionChange(fDoc));
         }},
        {"hidden text collapsed", [this] { TxSetAttributes(fDoc, TxGetAttributes(fDoc) | kTxAttrHiddenCollapsed); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Text({"one two ", "three four"});
        TxSetSelection(fDoc, 2, 12, 0, TxRedraw::No);
        // The points are located up front and the next line makes sure of it; a flag already set
        // would let the final check pass without the change doing anything.
        TxForEachSelectPoint(fDoc, [this](TxSelectPoint& p) { TxLocateSelectPoint(fDoc, &p); });
        for (const TxSelectPoint& p : TxGetSelectPoints(fDoc)) ASSERT_FALSE(p.flags & kTxPointNeedsLocating);
        c.change();
        for (const TxSelectPoint& p : TxGetSelectPoints(fDoc)) EXPECT_TRUE(p.flags & kTxPointNeedsLocating);
        TxSetAttributes(fDoc, TxGetAttributes(fDoc) & ~kTxAttrHiddenCollapsed);
    }
}

// The break is at 7 and the text ends at 27, so -9 and 999 resolve to 0 and 27. By words, 1-5
// grows to 0-7 and stops before the break. By lines, "three four" fills the 10 characters of the
// page and the blank after it still belongs to that line, which gives 8-19.
TEST_F(TxSelectionTest, SettingTheSelection) {
    Text({"one two\rthree four five six"});
    struct Case {
        const char* name;
        std::pair<int32_t, int32_t> before;
        int32_t start;
        int32_t end;
        int32_t modifiers;
        std::pair<int32_t, int32_t> selected;
    };
    const std::vector<Case> cases = {
        {"equal ends make a caret", {0, 0}, 5, 5, 0, {5, 5}},
        {"ends in any order", {0, 0}, 9, 2, 0, {2, 9}},
        {"offsets are resolved", {0, 0}, -9, 999, 0, {0, 27}},
        {"words", {0, 0}, 1, 5, kTxSelWord, {0, 7}},
        {"paragraphs", {0, 0}, 9, 9, kTxSelParagraph, {8, 27}},
        {"lines", {0, 0}, 10, 10, kTxSelLine, {8, 19}},
        {"-1 with extend keeps the caret, not snapped", {5, 5}, -1, 10, kTxSelExtend | kTxSelWord, {5, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed before each row because the row with extend builds on the caret already there.
        TxSetSelection(fDoc, c.before.first, c.before.second, 0, TxRedraw::No);
        TxSetSelection(fDoc, c.start, c.end, c.modifiers, TxRedraw::No);
        EXPECT_EQ(Selection(), c.selected);
    }
    TxSetSelection(fDoc, 1, 3, 0, TxRedraw::No);
    TxSetSelection(fDoc, 9, 12, kTxSelAddRange, TxRedraw::No);
    EXPECT_EQ(TxGetSelectionCount(fDoc), 2);
    // Two ranges are reported as one span, from the first start to the last end, so the gap from 3
    // to 9 does not show in it.
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{1, 12}));
}

// Offset 14 names two places, the end of "three " and the start of "fours", and the trailing flag
// tells them apart. The line end reached from 15 needs no flag: it is 19, before the break, and
// belongs to one line only.
TEST_F(TxSelectionTest, KeyboardVerbs) {
    // Lines: "one two " (0-8), "three " (8-14), "fours\r" (14-20), "x\tyz" (20-24).
    Text({"one two three fours\rx\tyz"});
    struct Case {
        const char* name;
        std::pair<int32_t, int32_t> before;
        std::vector<int32_t> verbs;
        std::pair<int32_t, int32_t> selected;
        bool trailing;
    };
    const int32_t x = kTxVerbExtend;
    // Extending by lines goes on when the moving end is already at the edge: from 14 the first
    // line end reaches 19 and the second the end of the next line, 24. Word steps pass a word with
    // its blank, 0 to 4 to 8, but a break or a tab is a step of its own, 19 to 20 and 21 to 22.
    const std::vector<Case> cases = {
        {"text start", {10, 10}, {kTxVerbTextStart}, {0, 0}, false},
        {"text end", {10, 10}, {kTxVerbTextEnd}, {24, 24}, false},
        {"extend to the text end", {10, 10}, {kTxVerbTextEnd | x}, {10, 24}, false},
        {"line start", {11, 11}, {kTxVerbLineStart}, {8, 8}, false},
        {"a soft line's end is after its last character, trailing", {9, 9}, {kTxVerbLineEnd}, {14, 14}, true},
        {"a paragraph's line end is before its break", {15, 15}, {kTxVerbLineEnd}, {19, 19}, false},
        {"extend to the line start, then the line before", {8, 8}, {kTxVerbLineStart | x}, {0, 8}, false},
        {"extend to the line end, then the next line", {14, 14}, {kTxVerbLineEnd | x, kTxVerbLineEnd | x}, {14, 24}, false},
        {"no line start before the text start", {0, 0}, {kTxVerbLineStart | x}, {0, 0}, false},
        {"next word", {0, 0}, {kTxVerbNextWord}, {4, 4}, false},
        {"next word twice", {0, 0}, {kTxVerbNextWord, kTxVerbNextWord}, {8, 8}, false},
        {"previous word", {10, 10}, {kTxVerbPreviousWord}, {8, 8}, false},
        {"the next word from a paragraph break is one step", {19, 19}, {kTxVerbNextWord}, {20, 20}, false},
        {"the next word from a tab is one step", {21, 21}, {kTxVerbNextWord}, {22, 22}, false},
        {"extend by words", {4, 4}, {kTxVerbNextWord | x, kTxVerbNextWord | x}, {4, 14}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TxSetSelection(fDoc, c.before.first, c.before.second, 0, TxRedraw::No);
        for (int32_t verb : c.verbs) TxMoveCaretByKey(fDoc, verb, TxRedraw::No);
        EXPECT_EQ(Selection(), c.selected);
        // The flag is compared for carets only, so the false in rows that select a range is not
        // checked.
        if (c.selected.first == c.selected.second) {
            EXPECT_EQ((TxGetCaretPoint(fDoc).flags & kTxPointTrailing) != 0, c.trailing);
        }
    }
    // The trailing caret shows at the end of the soft line, not the next
    // line's start.
    TxSetSelection(fDoc, 9, 9, 0, TxRedraw::No);
    TxMoveCaretByKey(fDoc, kTxVerbLineEnd, TxRedraw::No);
    TxRect caret;
    TxGetCaretRect(fDoc, -1, &caret);
    EXPECT_EQ(caret.top, TxGetPointCaretRect(fDoc, TxMakeSelectPoint(9)).top);
}

// Moving up and down keeps the column the caret started from, not the one it lands in. From 7 the
// short line stops it at 12, which is column 2, yet the next press goes to 13 + 7 = 20; a column
// taken afresh at 12 would give 15.
TEST_F(TxSelectionTest, EditingKeysStepByWordsAndKeepTheColumnUpAndDown) {
    // Lines: "abcdefghi " (0-10) | "ab\r" (10-13) | block 2: "klmnopqrs" (13-22).
    Text({"abcdefghi ab\r", "klmnopqrs"});
    const uint8_t keys[] = {kTxKeyRightArrow, kTxKeyLeftArrow, kTxKeyUpArrow, kTxKeyDownArrow};
    // The first argument is an index into keys: 0 is right, 1 left, 2 up and 3 down.
    const auto press = [&](int key, int32_t flags) { TxProcessKeyChar(fDoc, keys, key, flags, 0); };
    TxSetSelection(fDoc, 0, 0, 0, TxRedraw::No);
    press(0, kTxKeyWords);
    EXPECT_EQ(Selection().first, 10);
    press(1, kTxKeyWords);
    EXPECT_EQ(Selection().first, 0);

    TxSetSelection(fDoc, 7, 7, 0, TxRedraw::No);
    press(3, 0);
    EXPECT_EQ(Selection().first, 12) << "the short line's end, before its break";
    press(3, 0);
    EXPECT_EQ(Selection().first, 20) << "the goal column in the next block";
    press(2, 0);
    press(2, 0);
    EXPECT_EQ(Selection().first, 7) << "and back up to the column it started from";
    press(2, 0);
    EXPECT_EQ(Selection().first, 0) << "up from the first line goes to the text start";
    TxSetSelection(fDoc, 20, 20, 0, TxRedraw::No);
    press(3, 0);
    EXPECT_EQ(Selection().first, 22) << "down from the last line goes to the text end";

    TxSetSelection(fDoc, 4, 4, 0, TxRedraw::No);
    press(3, kTxKeyExtend);
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{4, 12}));
}

int32_t gEmbedVerb = -1;
// Answers 1 for the press alone, but records the verb in every case, so the test can see that the
// release arrived too.
int32_t TakeTheClick(TxDocRef, TxEmbedRef*, int32_t, int32_t verb, int32_t, void*, intptr_t) {
    gEmbedVerb = verb;
    return verb == kTxEmbedMouseDown ? 1 : 0;
}
int32_t RefuseTheClick(TxDocRef, TxEmbedRef*, int32_t, int32_t, int32_t, void*, intptr_t) { return 0; }

TEST_F(TxSelectionTest, AClickAnEmbeddedObjectTakesLeavesTheSelection) {
    Text({"abcdef"});
    const TxRect box{0, 0, 10, 12};
    TxInsertEmbed(fDoc, TxNewEmbedRef(&fEngine.memory, kTxEmbedBox, &box, 1, 0, 0, 0, TxEmbedSharing::Own), 2, 0,
                  &TakeTheClick, 0, 0);
    TxInsertEmbed(fDoc, TxNewEmbedRef(&fEngine.memory, kTxEmbedBox, &box, 1, 0, 0, 0, TxEmbedSharing::Own), 6, 0,
                  &RefuseTheClick, 0, 0);
    // The insertions change what stands on the line, so the caret rectangles read below need a new
    // layout.
    LayOutAll();
    TxSetSelection(fDoc, 0, 1, 0, TxRedraw::No);
    gTracked = {};
    const TxRect object = TxGetPointCaretRect(fDoc, TxMakeSelectPoint(2));
    const TxPoint onObject{object.top + 2, object.left + 2};
    EXPECT_NE(TxDragSelect(fDoc, onObject, kTxTrackClick, 0, 0, false), 0);
    EXPECT_EQ(gEmbedVerb, kTxEmbedMouseDown);
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{0, 1})) << "the object took the click";
    EXPECT_EQ(gTracked.calls, 1) << "the tracked hook still hears it";
    EXPECT_NE(gTracked.result, 0);
    TxDragSelect(fDoc, onObject, kTxTrackRelease, 0, 0, false);
    EXPECT_EQ(gEmbedVerb, kTxEmbedMouseUp) << "the object keeps the mouse until the release";
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{0, 1}));

    const TxRect other = TxGetPointCaretRect(fDoc, TxMakeSelectPoint(6));
    EXPECT_EQ(TxDragSelect(fDoc, {other.top + 2, other.left + 1}, kTxTrackClick, 0, 0, false), 0);
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{6, 6})) << "a refused click selects as usual";
}

std::vector<std::pair<int32_t, int32_t>> gLinkCalls;
void ListenToLink(TxDocRef, TxLinkRecord*, int32_t verb, int32_t start, const char*) {
    gLinkCalls.emplace_back(verb, start);
}

TEST_F(TxSelectionTest, LinksHearClicksAndReleases) {
    Text({kWords});
    TxRange range{4, 7};
    ASSERT_TRUE(TxNewLinkSource(fDoc, &range, "two", &ListenToLink, 0, 0, 0, 0));
    gLinkCalls.clear();
    // The result is the complement of the link's start, ~4 or -5. In that form even a start of 0
    // would give -1, distinct from the 0 for a click outside.
    EXPECT_EQ(Track(kTxTrackClick, 5, 0), ~4);
    EXPECT_EQ(Track(kTxTrackRelease, 5, 0), ~4);
    EXPECT_EQ(Track(kTxTrackClick, 5, kTxSelWord), ~4);
    EXPECT_EQ(Track(kTxTrackClick, 12, 0), 0) << "outside the link";
    EXPECT_EQ(gLinkCalls, (std::vector<std::pair<int32_t, int32_t>>{
                              {kTxLinkClick, 4}, {kTxLinkRelease, 4}, {kTxLinkDoubleClick, 4}}));
}

TEST_F(TxSelectionTest, DraggingOutsideTheVisibleAreaScrolls) {
    Text({kWords});
    Track(kTxTrackClick, 5, 0);
    // The point is 10 down and 20 to the left of the view, so only the horizontal amount is set,
    // and it is positive. The true at the end asks for scrolling.
    TxDragSelect(fDoc, {10, -20}, kTxTrackDrag, kTxSelDragging, 0, true);
    EXPECT_EQ(gScrolled.calls, 1);
    EXPECT_EQ(gScrolled.h, 1);
    EXPECT_EQ(gScrolled.v, 0);
    TxDragSelect(fDoc, {500, 10}, kTxTrackDrag, kTxSelDragging, 0, true);
    EXPECT_EQ(gScrolled.v, -1);
    TxSetAttributes2(fDoc, TxGetAttributes2(fDoc) | 0x80000);  // no horizontal scrolling
    // The same point as in the first drag. Its vertical 10 lies between 0 and 200, so without the
    // horizontal part there is nothing left to scroll for.
    TxDragSelect(fDoc, {10, -20}, kTxTrackDrag, kTxSelDragging, 0, true);
    EXPECT_EQ(gScrolled.calls, 2) << "inside once the horizontal part is ignored";
    TxDragSelect(fDoc, {10, 20}, kTxTrackDrag, kTxSelDragging, 0, false);
    EXPECT_EQ(gScrolled.calls, 2) << "only when asked";
}

}  // namespace
