/*
 * Scrolls a text of a hundred equal lines in a small window and checks where it ends up, what it
 * announces and whether it draws. Each line takes 70 offsets and 16 units, so line n starts at
 * offset n * 70 and at height n * 16, and the tests work out their targets from that. Results are
 * read as the engine's scroll position, as a character's top relative to the window, as posted
 * messages, or as logged drawing calls. The message record and the drawing log keep growing, so
 * tests clear them just before the step they measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "QMTxScrapText.h"
#include "TextEditSupport.h"
#include "TxDocument.h"
#include "TxScroll.h"
#include "WindowSurfaceSupport.h"

namespace {

using texttest::PostRecorder;

constexpr const char* kScrolled = "Scroll Position Changed";
// Equal to the line height, so one vertical unit moves the view by exactly one line.
constexpr int32_t kLineUnit = 16;
constexpr int32_t kColumnUnit = 10;

// A 300 by 200 window onto a page 600 units wide that holds 100 lines of
// 16 units (70 characters each, so each line is one paragraph).
class QMTxTextScrollerTest : public texttest::TextEditTest {
protected:
    void SetUp() override {
        platform->AddWindow(7);
        auto [surface, imp] = texttest::WindowOfSize(300, 200);
        window = imp;
        text.SetPaintSurface(surface, QMForce::kNo);
        text.SetViewRect(QMRect(0, 0, 600, 4000));
        std::string lines;
        // The 69 letters take about 497 units, within the page width of 600, so no line wraps. The
        // return brings each to 70 characters.
        for (int i = 0; i < 100; ++i) lines += std::string(69, char('a' + i % 26)) + "\r";
        Put(lines);
        TxSetScrollUnits(text.GetEngineDocument(), kColumnUnit, kLineUnit, 0, 0);
        // All 100 lines, 1600 units, fit on the page of 4000, so laying out page 0 covers the
        // whole text before any position is read.
        text.LayOutThroughPage(0);
    }
    // The engine's scroll position (horizontal, vertical).
    std::pair<int32_t, int32_t> Position(QMTxText& which) {
        const TxPoint p = TxGetScrollPosition(which.GetEngineDocument());
        return {p.h, p.v};
    }
    std::pair<int32_t, int32_t> Position() { return Position(text); }
    // Measured from the top of the window: 0 is the first visible unit, negative values lie above
    // it, and 200 or more below it.
    int32_t TopOf(int32_t offset) { return text.GetCharRect(QMCoords::kScrolled, QMScaled::kNo, QMTextPosition(offset)).y; }
    // Counts only messages sent by the fixture's text, so those from a second text in the same
    // test do not add to it.
    int32_t ScrollPosts() {
        return int32_t(std::count(posts.posts.begin(), posts.posts.end(),
                                  std::make_pair(std::string(kScrolled), text.AsSender())));
    }

    // Device calls that move or paint the window's pixels.
    int32_t PixelWork() {
        // Looks for names in the device log, counting an entry once even if it holds both. The log
        // also contains the work of SetUp until a test clears it.
        int32_t count = 0;
        for (const std::string& entry : platform->Log())
            if (entry.find("Pixels") != std::string::npos || entry.find("TextOut") != std::string::npos) ++count;
        return count;
    }

    std::shared_ptr<texttest::RecordingSurface> window;
    PostRecorder posts{{kScrolled}};
};

TEST_F(QMTxTextScrollerTest, ScrollingByPartsMovesOnlyTheAxesAsked) {
    // The amounts move the content, so negative values scroll forward: -50 and -100 give the
    // position (50, 100).
    text.ScrollBy(-50, -100);
    ASSERT_EQ(Position(), std::make_pair(50, 100));
    posts.posts.clear();

    text.ScrollByParts(QMScrollPart::kToStart, QMScrollPart::kNone);
    EXPECT_EQ(Position(), std::make_pair(0, 100));

    text.ScrollByParts(QMScrollPart::kNone, QMScrollPart::kUnitForward);
    EXPECT_EQ(Position(), std::make_pair(0, 100 + kLineUnit));
    text.ScrollByParts(QMScrollPart::kUnitForward, QMScrollPart::kNone);
    EXPECT_EQ(Position(), std::make_pair(kColumnUnit, 100 + kLineUnit));

    EXPECT_EQ(ScrollPosts(), 3);
    EXPECT_EQ(window->GetOrigin(), text.GetScrollPosition()) << "the surface follows";
    EXPECT_EQ(text.NotifyListener(0, QMDelivery::kNow), QMTextChange::kScrolled);
}

TEST_F(QMTxTextScrollerTest, AVisibleRangeStaysStillWhenBroughtIntoViewTheLeastWay) {
    text.ScrollBy(0, -10 * kLineUnit);
    posts.posts.clear();
    const int32_t visibleLine = 12 * 70;
    text.ScrollRangeIntoView(QMScrollMode::kLeast, QMRangeSpec(visibleLine, visibleLine + 5));
    EXPECT_EQ(Position(), std::make_pair(0, 10 * kLineUnit));
    EXPECT_EQ(ScrollPosts(), 0);

    const int32_t below = 40 * 70;
    text.ScrollRangeIntoView(QMScrollMode::kLeast, QMRangeSpec(below, below));
    EXPECT_GE(TopOf(below), 0);
    EXPECT_LE(TopOf(below) + kLineUnit, 200);
    EXPECT_EQ(ScrollPosts(), 1);
}

TEST_F(QMTxTextScrollerTest, ToTopAlwaysPutsTheRangeAtTheVisibleTop) {
    for (int32_t line : {30, 3, 3}) {
        posts.posts.clear();
        text.ScrollRangeIntoView(QMScrollMode::kToTop, QMRangeSpec(line * 70, line * 70 + 2));
        EXPECT_EQ(TopOf(line * 70), 0) << line;
        EXPECT_EQ(ScrollPosts(), 1) << line;
    }
}

TEST_F(QMTxTextScrollerTest, NearTopLeavesAnEighthOfTheView) {
    text.ScrollRangeIntoView(QMScrollMode::kNearTop, QMRangeSpec(30 * 70, 30 * 70));
    EXPECT_EQ(TopOf(30 * 70), 200 / 8);
}

TEST_F(QMTxTextScrollerTest, TheActiveEndIsShownOnlyWhileTheTextScrollsVertically) {
    text.SelectRange(QMRangeSpec::QMRangeSpecAtOffset(70), QMRedraw::kNo);
    text.SetSelection(QMRangeSpec(70, 50 * 70), QMRedraw::kNo);
    posts.posts.clear();
    text.SetVerticalAutoScroll(false);
    EXPECT_FALSE(text.IsVerticalAutoScroll());
    text.ScrollActiveEndIntoView();
    EXPECT_EQ(Position(), std::make_pair(0, 0));
    EXPECT_EQ(ScrollPosts(), 0);

    text.SetVerticalAutoScroll(true);
    text.ScrollActiveEndIntoView();
    EXPECT_GT(Position().second, 0);
    EXPECT_LE(TopOf(50 * 70) + kLineUnit, 200);
    EXPECT_EQ(ScrollPosts(), 1);
}

TEST_F(QMTxTextScrollerTest, WhileDrawingIsSuspendedNothingIsDrawnAndTheDisplayIsLeftAlone) {
    texttest::DisplayRecorder display;
    text.SetDisplay(&display);
    text.SuspendDrawing();
    platform->Log().clear();
    text.ScrollByParts(QMScrollPart::kNone, QMScrollPart::kPageForward);
    text.ScrollRangeIntoView(QMScrollMode::kToTop, QMRangeSpec(60 * 70, 60 * 70));
    EXPECT_GT(Position().second, 0) << "it still scrolls";
    EXPECT_EQ(display.calls, "");
    EXPECT_EQ(PixelWork(), 0);

    text.ResumeDrawing(QMRedraw::kNo);
    // A single "BE" for the resume and this scroll together shows that resuming with kNo drew
    // nothing itself.
    text.ScrollRangeIntoView(QMScrollMode::kToTop, QMRangeSpec(10 * 70, 10 * 70));
    EXPECT_EQ(display.calls, "BE");
    EXPECT_GT(PixelWork(), 0);
}

TEST_F(QMTxTextScrollerTest, AShrunkTextPullsItsScrollBackButNotForAnotherTextsMessage) {
    // Declared before the text that holds a pointer to it, so that it is destroyed after it.
    texttest::FlagRecorder otherListener;
    QMTxText other(nullptr, &otherListener);
    other.InsertText("some words", QMProgramRangeSpecs::Document(), QMKeepFormat::kNo, QMRedraw::kNo);
    text.ScrollByParts(QMScrollPart::kNone, QMScrollPart::kToEnd);
    const int32_t bottom = Position().second;
    ASSERT_GT(bottom, 0);

    // The raw deletion leaves five lines but does not correct the scroll position, which sets up
    // the state the test needs: a view past the end of its text.
    text.DeleteRangeRaw(QMRangeSpec(0, 95 * 70));
    text.LayOutThroughPage(0);
    ASSERT_GT(bottom, TxGetMaxScroll(text.GetEngineDocument()).v) << "premise: past the shorter text's end";
    posts.posts.clear();

    other.DeleteText(QMRangeSpec(0, 5));
    EXPECT_EQ(Position().second, bottom) << "another text's message is not ours";
    EXPECT_EQ(ScrollPosts(), 0);

    text.DeleteText(QMRangeSpec(0, 1));
    EXPECT_LE(Position().second, TxGetMaxScroll(text.GetEngineDocument()).v);
    EXPECT_LT(Position().second, bottom);
    EXPECT_EQ(ScrollPosts(), 1);
}

TEST_F(QMTxTextScrollerTest, ResumingWithRedrawDrawsTheTextIntoTheDisplayEvenUnbalanced) {
    texttest::DisplayRecorder display;
    text.SetDisplay(&display);
    platform->Log().clear();
    // The result says whether drawing is still suspended. With no suspension open, the call
    // returns false and still redraws; below, after two suspensions, one resume returns true and
    // draws nothing.
    EXPECT_FALSE(text.ResumeDrawing(QMRedraw::kYes));
    EXPECT_FALSE(text.IsDrawingSuspended());
    EXPECT_EQ(display.calls, "BE");
    EXPECT_GT(PixelWork(), 0);

    text.SuspendDrawing();
    text.SuspendDrawing();
    display.calls.clear();
    EXPECT_TRUE(text.ResumeDrawing(QMRedraw::kYes));
    EXPECT_EQ(display.calls, "") << "still suspended";
}

TEST_F(QMTxTextScrollerTest, ARangeIsBroughtOutFromUnderACoveringRectangle) {
    const QMRect lowerHalf(0, 100, 300, 100);
    text.ScrollToAvoidRect(lowerHalf, QMRangeSpec(2 * 70, 2 * 70));
    EXPECT_EQ(Position(), std::make_pair(0, 0)) << "line 2 shows above the rectangle";

    text.ScrollToAvoidRect(lowerHalf, QMRangeSpec(30 * 70, 30 * 70));
    EXPECT_EQ(TopOf(30 * 70), 100 / 6) << "a sixth of the free room below the top";
    EXPECT_EQ(text.NotifyListener(0, QMDelivery::kNow), QMTextChange::kScrolled);
}

TEST_F(QMTxTextScrollerTest, TheSurfaceAndTheScrollPositionFollowEachOther) {
    text.SetSelection(QMRangeSpec::QMRangeSpecAtOffset(40 * 70), QMRedraw::kNo);
    text.ScrollToSelectionStart();
    EXPECT_LE(TopOf(40 * 70) + kLineUnit, 200);
    EXPECT_EQ(window->GetOrigin(), text.GetScrollPosition());

    auto [moved, imp] = texttest::WindowOfSize(300, 120);
    // The origin has to be set before the surface is bound, since binding is when the text takes
    // its scroll position from it.
    imp->SetOrigin(QMPoint(0, 64));
    text.SetPaintSurface(moved, QMForce::kNo);
    EXPECT_EQ(Position(), std::make_pair(0, 64)) << "a new surface scrolls the text to its origin";
    // Both units now read 32 in place of the 16 and 10 that SetUp gave the engine, so code relying
    // on its own units must set them again after a new surface is bound.
    EXPECT_EQ(text.GetVerticalScrollUnit(), 32);
    EXPECT_EQ(text.GetHorizontalScrollUnit(), 32);
}

}  // namespace

namespace {

// Text that goes in far below the window, typed over by a replacement or
// pasted from a scrap, is brought into view with its caret.
TEST_F(QMTxTextScrollerTest, ReplacingAndPastingBringTheCaretIntoView) {
    const int32_t end = text.GetTextLength();
    ASSERT_GT(TopOf(end), 200) << "the text's end lies below the window";
    text.ReplaceText("END", QMRangeSpec(end, end));
    EXPECT_GE(TopOf(end + 3), 0);
    EXPECT_LT(TopOf(end + 3), 200);

    // Going back to the top makes the paste scroll on its own account; otherwise the view left by
    // the replacement would satisfy the checks.
    text.SetScrollPosition(QMPoint(0, 0));
    ASSERT_EQ(Position().second, 0);
    QMTxText source(nullptr, nullptr);
    const std::string more = "MORE";
    // The source text is filled directly through the engine, so only the paste below acts on the
    // text under test.
    TxInsertText(source.GetEngineDocument(), reinterpret_cast<const uint8_t*>(more.data()), 4, 0, kTxInsertBulk, 0,
                 0);
    const int32_t at = text.GetTextLength();
    ASSERT_GT(TopOf(at), 200);
    text.PasteScrap(*source.CopyRange(QMRangeSpec(0, 4)), QMRangeSpec(at, at));
    EXPECT_GE(TopOf(at), 0);
    EXPECT_LT(TopOf(at), 200);
}

// A key typed far below the window brings the caret into view, and so
// does undoing it after the view went back to the top.
TEST_F(QMTxTextScrollerTest, TypingAndUndoingBringTheChangeIntoView) {
    const int32_t end = text.GetTextLength();
    ASSERT_GT(TopOf(end), 200) << "the text's end lies below the window";
    Select(end, end);
    Type("Z");
    EXPECT_GE(TopOf(end + 1), 0);
    EXPECT_LT(TopOf(end + 1), 200);

    text.SetScrollPosition(QMPoint(0, 0));
    ASSERT_GT(TopOf(end), 200);
    // The caret was out of view again, so the undo has to scroll by itself. The length check shows
    // that the typed letter is really gone.
    undoMgr.UndoLast();
    ASSERT_EQ(text.GetTextLength(), end);
    EXPECT_GE(TopOf(end), 0);
    EXPECT_LT(TopOf(end), 200);
}

}  // namespace
