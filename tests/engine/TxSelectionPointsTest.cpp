/*
 * Checks the two directions between text offsets and places on the page: an offset becomes a caret
 * or character rectangle, and a point becomes the nearest offset, link or style run. A test sets
 * its text in blocks, applies formats and lays everything out before asking, since the answers
 * come from laid-out lines. Expected numbers follow from the fixed 6-unit advance: a caret before
 * offset n on an unwrapped left-to-right line that starts at offset 0 stands at 6n. Points are
 * given vertical first and rectangles as top, left, bottom, right. Later tests cover stored
 * selection points, scaling and shapes.
 */
#include "TxSelectionPoints.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "TxBlockLayoutFixture.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentQueries.h"
#include "TxEdit.h"
#include "TxFormat.h"
#include "TxHooks.h"
#include "TxLineLookup.h"
#include "TxGeometry.h"
#include "TxInvalidate.h"
#include "TxLinks.h"
#include "TxShape.h"
#include "TxShapeText.h"
#include "TxTabs.h"
#include "TxSelectionList.h"

namespace {

// Every character of the recording device advances 6 units, so a line of
// the 60-unit page holds 10 characters.
class TxSelectionPointsTest : public TxBlockLayoutTest {
protected:
    // The page is 1000 units high and 60 wide, at the origin, so page and document coordinates
    // agree unless a test sets other pages.
    TxSelectionPointsTest() { SetPages({{0, 0, 1000, 60}}, false, false); }

    // Builds the 73-character text that the round-trip tests share and lays it out last, after the
    // formats that change its line breaks.
    void Sample() {
        // Soft line ends, a tab, a paragraph set right to left and a larger
        // style, in two blocks that part at a paragraph end.
        fText = "one two three four\tfive\rsix seven eight\rwords here\r";
        const std::string second = "alpha beta gamma delta";
        SetBlocks({fText, second});
        // Document offsets run on across blocks, so fText has to hold both of them joined: the
        // second block begins at offset 51, and SoftLineEnds looks up characters by document
        // offset.
        fText += second;
        // Offsets 4 to 13 are "two three"; the larger size gives the first paragraph lines of
        // different heights.
        TxRange big{4, 13};
        TxSetPointSize(fDoc, 18, &big, 0);
        // Offsets 24 to 40 are the whole second paragraph with its break, so no other paragraph
        // changes direction.
        TxRange rtl{24, 40};
        TxParInfo par{}, mask{};
        par.value2 = -1;
        mask.value2 = -1;
        TxSetParInfo(fDoc, &rtl, par, mask, 0);
        LayOutAll();
    }

    // Goes through the document's point-to-offset hook instead of a direct call, so what is tested
    // is the answer the document itself would get. Mode 0 takes the nearest boundary.
    TxSelectPoint HitAt(const TxPoint& p, int32_t mode = 0) {
        TxSelectPoint out;
        TxCallHook<kTxHookPointToOffset>(fDoc, &p, mode, &out);
        return out;
    }

    // Offsets where a line starts without a break before it.
    std::vector<int32_t> SoftLineEnds() {
        std::vector<int32_t> out;
        // A start after '\r' is left out because the break itself separates the two places. A
        // start without one is a single offset with two caret places: the end of the line before
        // and the start of this one. Offset 0 is excluded first, as it has no character before it
        // to look at.
        for (int32_t start : LineStarts())
            if (start > 0 && fText[size_t(start) - 1] != '\r') out.push_back(start);
        return out;
    }

    // Filled by Sample only; tests that set their own blocks leave it empty and must not call
    // SoftLineEnds.
    std::string fText;
};

// Round trip: the caret rectangle of each offset is computed, then its middle is hit tested and
// must give the offset back. Soft line ends go through twice, once as the start of a line and
// once, with the trailing flag, as the end of the line before.
TEST_F(TxSelectionPointsTest, TheCaretRectangleHitsBackItsOwnOffset) {
    Sample();
    const std::vector<int32_t> soft = SoftLineEnds();
    ASSERT_GE(soft.size(), 4u) << "the sample must wrap";
    const std::vector<TxPlacedPiece> pieces = AllPieces();
    // "six seven " takes the ten characters of a line, 24 to 34, so "eight" at 34 starts the next
    // one. Ending at 60 without starting at 0 proves that the line really is set from the right;
    // otherwise the round trip would cover left-to-right text alone.
    ASSERT_TRUE(std::any_of(pieces.begin(), pieces.end(), [](const TxPlacedPiece& p) {
        return p.offset == 34 && p.rect.left > 0 && p.rect.right == 60;
    })) << "a right-to-left paragraph's lines end at the page's right";
    struct Probe {
        int32_t offset;
        bool trailing;
    };
    std::vector<Probe> probes;
    // The bound is inclusive because the position after the last character is a caret position
    // too.
    for (int32_t o = 0; o <= int32_t(fText.size()); ++o) probes.push_back({o, false});
    for (int32_t o : soft) probes.push_back({o, true});
    // Places a writer cannot tell apart (a right-to-left line's hanging
    // blank) may answer any of the offsets drawn there.
    std::map<std::tuple<int32_t, int32_t, int32_t>, std::vector<int32_t>> samePlace;
    std::vector<TxRect> rects;
    // This pass has to finish before any hit is tested: whether a place is ambiguous is known only
    // once each probe has been entered in samePlace. The rectangles stay in probe order so that
    // the second pass can pair them by index.
    for (const Probe& probe : probes) {
        TxSelectPoint point = TxMakeSelectPoint(probe.offset);
        if (probe.trailing) point.flags |= kTxPointTrailing;
        const TxRect r = TxGetPointCaretRect(fDoc, point);
        rects.push_back(r);
        samePlace[{r.top, r.left, r.bottom}].push_back(probe.offset);
    }
    for (size_t n = 0; n < probes.size(); ++n) {
        const Probe& probe = probes[n];
        const TxRect& r = rects[n];
        SCOPED_TRACE("offset " + std::to_string(probe.offset) + (probe.trailing ? " trailing" : ""));
        ASSERT_EQ(r.right - r.left, 1);
        ASSERT_GT(r.bottom, r.top);
        // Half the height keeps the point well inside the line, away from its neighbours, and the
        // left edge is the character boundary itself, so rounding to the nearest boundary cannot
        // move it.
        const TxSelectPoint hit = HitAt(TxPoint{(r.top + r.bottom) / 2, r.left});
        const std::vector<int32_t>& candidates = samePlace[{r.top, r.left, r.bottom}];
        if (candidates.size() == 1) {
            EXPECT_EQ(hit.offset, probe.offset);
            // The text's end may carry the trailing flag or not: it shows
            // in one place either way.
            if (probe.offset < int32_t(fText.size())) {
                EXPECT_EQ((hit.flags & kTxPointTrailing) != 0, probe.trailing);
            }
        } else {
            // Several probes share this rectangle, so the point alone cannot tell them apart; the
            // answer need only be one of them, and the trailing flag is not compared.
            EXPECT_NE(std::find(candidates.begin(), candidates.end(), hit.offset), candidates.end());
        }
    }
}

TEST_F(TxSelectionPointsTest, ASoftLineEndShowsAtTheLinesEndOnlyWhenTrailing) {
    Sample();
    const int32_t end = SoftLineEnds().front();
    TxSelectPoint leading = TxMakeSelectPoint(end);
    TxSelectPoint trailing = TxMakeSelectPoint(end, kTxPointNeedsLocating | kTxPointTrailing);
    const TxRect a = TxGetPointCaretRect(fDoc, leading);
    const TxRect b = TxGetPointCaretRect(fDoc, trailing);
    EXPECT_EQ(a.left, 0) << "the next line's start";
    EXPECT_LT(b.top, a.top) << "the end of the line before";
    EXPECT_GT(b.left, 0);
    // Locating a point clears its needs-locating flag but must keep the trailing flag, or the
    // caret would jump to the start of the next line.
    TxLocateSelectPoint(fDoc, &trailing);
    EXPECT_TRUE(trailing.flags & kTxPointTrailing);
    EXPECT_FALSE(trailing.flags & kTxPointNeedsLocating);
}

TEST_F(TxSelectionPointsTest, PointsOutsideTheTextAnswerADefinedPosition) {
    Sample();
    const TxRect text = TxGetTextBounds(fDoc, false);
    int32_t lastLineStart = LineStarts().back();
    struct Case {
        const char* name;
        TxPoint point;
        int32_t offset;
    };
    // The vertical position decides first: above the text gives 0 and below it gives the end, even
    // when the point is far to the left. Within a line, the horizontal position is limited to the
    // ends of that line. The extreme integers check that no distance computed on the way overflows
    // into a wrong answer.
    const std::vector<Case> cases = {
        {"above the text", {-500, 30}, 0},
        {"far left of the first line", {1, -9999}, 0},
        {"below the last line", {text.bottom + 400, 5}, int32_t(fText.size())},
        {"far right of the last line", {text.bottom - 1, 99999}, int32_t(fText.size())},
        {"beyond every coordinate", {INT32_MAX, INT32_MIN}, int32_t(fText.size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HitAt(c.point).offset, c.offset);
    }
    EXPECT_GE(lastLineStart, 0);
}

TEST_F(TxSelectionPointsTest, AnEmptyTextOrAnEmptyPageAnswersOffsetZero) {
    EXPECT_EQ(HitAt({50, 50}).offset, 0);
    TxRect caret;
    // With no text the offset asked for does not matter: the result 1 reports that there is no
    // range to show.
    EXPECT_EQ(TxGetCaretRect(fDoc, 12345, &caret), 1) << "no range";
    SetPages({{0, 0, 0, 0}}, false, true);
    SetBlocks({"some text\rmore"});
    LayOutAll();
    const TxSelectPoint hit = HitAt({3, 3});
    // A page without any area leaves no exact answer to expect; the offset must just stay within
    // the 14 characters.
    EXPECT_GE(hit.offset, 0);
    EXPECT_LE(hit.offset, 14);
}

TEST_F(TxSelectionPointsTest, OffsetsAreResolvedIntoTheText) {
    SetBlocks({"abcdef"});
    LayOutAll();
    TxRect atEnd, pastEnd, negative, start;
    TxGetCaretRect(fDoc, 6, &atEnd);
    TxGetCaretRect(fDoc, 600, &pastEnd);
    TxGetCaretRect(fDoc, -7, &negative);
    TxGetCaretRect(fDoc, 0, &start);
    // Offsets outside the text are limited to its ends: 600 gives the caret of 6, and -7 that of
    // 0. The end stands at 36, six characters of 6 units.
    EXPECT_EQ(pastEnd, atEnd);
    EXPECT_EQ(negative, start);
    EXPECT_EQ(atEnd.left, 36);
}

TEST_F(TxSelectionPointsTest, ClickingBetweenBoundariesTakesTheNearestOrTheOneBefore) {
    SetBlocks({"abcdef\rxyz"});
    LayOutAll();
    struct Case {
        int32_t h;
        int32_t mode;
        int32_t offset;
    };
    // Boundaries at 0, 6, 12, ...; the paragraph break's far side is not
    // offered, so a click right of the first line stays before the break.
    const std::vector<Case> cases = {{2, 0, 0}, {4, 0, 1}, {4, kTxHitAtOrBefore, 0}, {11, kTxHitAtOrBefore, 1},
                                     {59, 0, 6}, {40, 0, 6}};
    // At 4 the nearest boundary is 6, hence offset 1, while kTxHitAtOrBefore goes back to 0; at 11
    // it goes back to 6, again offset 1. Both 40 and 59 lie beyond the last letter and give 6, not
    // 7, which would be the start of the next line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        EXPECT_EQ(HitAt({2, c.h}, c.mode).offset, c.offset);
    }
}

TEST_F(TxSelectionPointsTest, CaretPositionsSkipHiddenTextAndHalfCharacters) {
    SetBlocks({"abHIDDENcd"});
    TxStyleInfo style{}, mask{};
    style.attributes[kTxAttrHidden] = 1;
    mask.attributes[kTxAttrHidden] = -1;
    TxRange hidden{2, 8};
    TxSetStyleInfo(fDoc, &hidden, style, mask, 0);
    EXPECT_EQ(TxValidCaretOffset(fDoc, 4), 4) << "shown hidden text is text";
    // Only the document attribute changes here, not the style: the same offset 4, inside the
    // hidden run 2 to 8, now moves forward to the end of the run.
    TxSetAttributes(fDoc, TxGetAttributes(fDoc) | kTxAttrHiddenCollapsed);
    EXPECT_EQ(TxValidCaretOffset(fDoc, 4), 8);
    EXPECT_EQ(TxValidCaretOffset(fDoc, 2), 2) << "before the hidden text";
    EXPECT_EQ(TxValidCaretOffset(fDoc, 99), 10);
}

TEST_F(TxSelectionPointsTest, RangeBoundsCoverTheLinesBetweenTheEnds) {
    SetBlocks({"aaaa bbbb cccc dddd"});
    LayOutAll();
    TxRect bounds;
    // Lines start at 0 and 10, so both ends of the range stand 12 units from the left, on
    // different lines. Joining the two caret rectangles alone would give a narrow strip; the
    // bounds have to reach back to 0, where the second line begins.
    TxRange range{2, 12};
    TxGetRangeBounds(fDoc, &range, TxCoords::Document, TxScaled::No, &bounds);
    const TxRect first = TxGetPointCaretRect(fDoc, TxMakeSelectPoint(2));
    const TxRect last = TxGetPointCaretRect(fDoc, TxMakeSelectPoint(12));
    EXPECT_EQ(bounds.top, first.top);
    EXPECT_EQ(bounds.bottom, last.bottom);
    EXPECT_EQ(bounds.left, 0) << "the second line is covered whole";
    // An empty range still has bounds, one unit wide like a caret.
    TxRange none{3, 3};
    TxGetRangeBounds(fDoc, &none, TxCoords::Document, TxScaled::No, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 1);
}

TEST_F(TxSelectionPointsTest, WindowPointsAreClassified) {
    SetBlocks({"abc"});
    LayOutAll();
    TxSetShapeRects(TxGetVisibleArea(fDoc), {{0, 0, 100, 100}});
    // The shape's bounds are recomputed after its rectangles are replaced, so that the
    // classification sees the new area.
    TxRecomputeShapeBounds(TxGetVisibleArea(fDoc));
    // Comparing with the mask itself requires all of its bits; a test for non-zero would pass with
    // just one of them.
    EXPECT_EQ(TxWindowToDocPoint(fDoc, {2, 3}, nullptr) & 0x000B, 0x000B);
    const uint16_t below = TxWindowToDocPoint(fDoc, {500, 3}, nullptr);
    EXPECT_TRUE(below & kTxPointBelowText);
    EXPECT_FALSE(below & kTxPointInVisible);
    TxSetShapeRects(TxGetVisibleArea(fDoc), {{0, 0, 0, 0}});
    TxRecomputeShapeBounds(TxGetVisibleArea(fDoc));
    EXPECT_FALSE(TxWindowToDocPoint(fDoc, {0, 0}, nullptr) & kTxPointInVisible) << "a zero-size window holds nothing";
}

// Three events make a located point stale: an edit, an invalidation and a change of scaling. The
// points are located again before each one, so a flag found afterwards comes from that event and
// not from an earlier one.
TEST_F(TxSelectionPointsTest, PointsNeedLocatingAfterEditsAndInvalidation) {
    SetBlocks({"one two three four five"});
    LayOutAll();
    TxSetSelectPoints(fDoc, {TxMakeSelectPoint(2), TxMakeSelectPoint(14)}, 1);
    TxForEachSelectPoint(fDoc, [this](TxSelectPoint& p) { TxLocateSelectPoint(fDoc, &p); });
    for (const TxSelectPoint& p : TxGetSelectPoints(fDoc)) ASSERT_FALSE(p.flags & kTxPointNeedsLocating);

    // Three characters go in at 5: the point at 2 lies before them and stays, the one at 14 moves
    // to 17.
    TxInsertText(fDoc, reinterpret_cast<const uint8_t*>("abc"), 3, 5, kTxInsertBulk, 0, 0);
    std::vector<TxSelectPoint> points = TxGetSelectPoints(fDoc);
    EXPECT_EQ(points[0].offset, 2);
    EXPECT_EQ(points[1].offset, 17) << "the end after the insertion moved";
    EXPECT_TRUE(points[1].flags & kTxPointNeedsLocating);

    TxForEachSelectPoint(fDoc, [this](TxSelectPoint& p) { TxLocateSelectPoint(fDoc, &p); });
    // Neither 2 nor 17 lies within 10 to 12, yet both points must be located again, since a new
    // layout of that text can move lines around it.
    TxInvalidateText(fDoc, 10, 12);
    for (const TxSelectPoint& p : TxGetSelectPoints(fDoc)) EXPECT_TRUE(p.flags & kTxPointNeedsLocating);

    TxForEachSelectPoint(fDoc, [this](TxSelectPoint& p) { TxLocateSelectPoint(fDoc, &p); });
    TxScaling scaling;
    scaling.scale = TxMakeScale(2, 1);
    TxSetScaling(fDoc, scaling, 0);
    for (const TxSelectPoint& p : TxGetSelectPoints(fDoc)) EXPECT_TRUE(p.flags & kTxPointNeedsLocating);
}

// A window point is hit tested as the program's windows hand it over: the
// device origin stays in unless the caller takes it off, an extra offset
// moves the point, the document's scaling is taken off.
TEST_F(TxSelectionPointsTest, WindowPointsBecomeTheOffsetsUnderThem) {
    SetBlocks({"abcdef\rxyz"});
    LayOutAll();
    // Offset 7 is the "x" that starts the second line; two units below its top is the same depth
    // that the cases use in the first line.
    const int32_t second = TxGetPointCaretRect(fDoc, TxMakeSelectPoint(7)).top + 2;
    TxSetDeviceOrigin(fDoc, {0, 30});
    const TxPoint lessOrigin{0, -30};
    const TxPoint down{second - 2, 0};
    struct Case {
        const char* name;
        TxPoint point;
        const TxPoint* extra;
        int32_t offset;
    };
    const std::vector<Case> cases = {
        {"the origin stays in", {2, 13}, nullptr, 2},
        {"the origin taken off", {2, 43}, &lessOrigin, 2},
        {"moved a line down", {2, 13}, &down, 9},
    };
    // Without lessOrigin, 13 is used as it is and rounds to the boundary at 12, offset 2. With it,
    // 43 less 30 gives the same 13. The last case keeps 13 but moves down to the second line, two
    // characters after 7, hence 9.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TxPointToOffset(fDoc, c.point, c.extra), c.offset);
    }
    TxScaling scaling;
    scaling.scale = TxMakeScale(2, 1);
    TxSetScaling(fDoc, scaling, 0);
    // Halving {4, 26} gives {2, 13}, the point of the first case.
    EXPECT_EQ(TxPointToOffset(fDoc, {4, 26}, nullptr), 2) << "a point of the doubled text";
}

TEST_F(TxSelectionPointsTest, OutsideThePageAPointAnswersAnEndOfTheTextWithItsStyleRun) {
    SetPages({{20, 0, 1000, 60}}, false, false);
    SetBlocks({"abcdef\rxyz"});
    TxStyleInfo bold{}, mask{};
    bold.attributes[kTxAttrBold] = 1;
    mask.attributes[kTxAttrBold] = -1;
    const TxRange boldRange{1, 3};
    // Bold on 1 to 3 splits the text into the style runs 0 to 1, 1 to 3 and 3 to 10, which tell
    // the answers below apart.
    TxSetStyleInfo(fDoc, &boldRange, bold, mask, 0);
    LayOutAll();
    TxStyleInfo style{};
    TxRange run;
    EXPECT_EQ(TxPointToOffsetEx(fDoc, {5, 13}, 0, &style, &run), 0) << "above the page";
    EXPECT_EQ(run, (TxRange{0, 1}));
    // The offset 10 lies after the last character, so the run reported is the one that ends there.
    // The style may be null when only the run is wanted.
    EXPECT_EQ(TxPointToOffsetEx(fDoc, {2000, 13}, 0, nullptr, &run), 10) << "below the page";
    EXPECT_EQ(run, (TxRange{3, 10})) << "never past the text's end";
    EXPECT_EQ(TxPointToOffsetEx(fDoc, {22, 13}, 0, &style, &run), 2);
    EXPECT_EQ(style.attributes[kTxAttrBold], 1);
    EXPECT_EQ(run, boldRange);
    EXPECT_EQ(TxPointToOffsetEx(fDoc, {22, 11}, kTxHitAtOrBefore, nullptr, nullptr), 1);
}

TEST_F(TxSelectionPointsTest, ACharactersRectangleSpansItOnItsLine) {
    SetBlocks({"ab\tcd\rxyz"});
    const TxRange all{0, 10};
    // The tab stop at 30 makes the tab span 12 to 30 instead of one 6-unit advance, so "c" starts
    // at 30.
    TxSetTab(fDoc, &all, TxTab{kTxTabLeft, 0, 30, 0}, 0);
    LayOutAll();
    const auto caret = [this](int32_t offset) { return TxGetPointCaretRect(fDoc, TxMakeSelectPoint(offset)); };
    // "ab" and the tab are one piece, which carries the tab's reference.
    TxRect rect;
    EXPECT_EQ(TxGetCharRect(fDoc, 1, TxCoords::Document, TxScaled::No, &rect), kTxTabReference);
    EXPECT_EQ(rect, (TxRect{caret(1).top, 6, caret(1).bottom, 12}));
    // The tab reaches its stop.
    TxGetCharRect(fDoc, 2, TxCoords::Document, TxScaled::No, &rect);
    EXPECT_EQ(rect.right, caret(3).left);
    EXPECT_EQ(rect.right, 30);
    // "c" belongs to the second piece of the line, so the value returned is the one in that
    // piece's record.
    EXPECT_EQ(TxGetCharRect(fDoc, 3, TxCoords::Document, TxScaled::No, &rect), Records(0)[1].extra);
    EXPECT_EQ(rect, (TxRect{caret(3).top, 30, caret(3).bottom, 36}));

    TxSetSelectionRange(fDoc, {7, 7});
    TxRect atCaret, scrolledScaled;
    // Offset -1 stands for the caret of the selection, set just before at 7: the "y", second on
    // its line, from 6 to 12.
    TxGetCharRect(fDoc, -1, TxCoords::Document, TxScaled::No, &atCaret);
    EXPECT_EQ(atCaret, (TxRect{caret(7).top, 6, caret(7).bottom, 12})) << "the caret's character";
    TxScaling scaling;
    scaling.scale = TxMakeScale(2, 1);
    TxSetScaling(fDoc, scaling, 0);
    // The text has not been scrolled, so scrolled coordinates add nothing and the factor of 2
    // alone doubles each edge of atCaret, which was taken before the scaling was set.
    TxGetCharRect(fDoc, 7, TxCoords::Scrolled, TxScaled::Yes, &scrolledScaled);
    EXPECT_EQ(scrolledScaled, (TxRect{2 * atCaret.top, 12, 2 * atCaret.bottom, 24}));
}

TEST_F(TxSelectionPointsTest, TheLinkUnderAWindowPoint) {
    SetPages({{0, 0, 1000, 200}}, false, false);
    SetBlocks({"see the map here"});
    LayOutAll();
    const TxRange source{4, 7}, target{8, 11};
    ASSERT_TRUE(TxNewLinkSource(fDoc, &source, "map", nullptr, 0, 0, 0, 0));
    ASSERT_TRUE(TxNewLinkTarget(fDoc, &target, "here", nullptr, 0, 0));
    LayOutAll();
    // The point lies in the second letter of the link, yet the answer is the link's start, 4.
    // Sources and targets are looked up separately, so a point over one kind gives -1 for the
    // other.
    EXPECT_EQ(TxLinkSourceAtPoint(fDoc, {2, 5 * 6 + 1}), 4);
    EXPECT_EQ(TxLinkSourceAtPoint(fDoc, {2, 1}), -1);
    EXPECT_EQ(TxLinkTargetAtPoint(fDoc, {2, 9 * 6 + 1}), 8);
    EXPECT_EQ(TxLinkTargetAtPoint(fDoc, {2, 5 * 6 + 1}), -1);
}

// New area rectangles give the text bounds the page's top at once; their
// bottom stays the laid-out text's until the text is laid out again, down
// the page with it.
TEST_F(TxSelectionPointsTest, NewAreaRectsGiveTheTextBoundsThePagesTop) {
    SetBlocks({"aaaa bbbb cccc"});
    LayOutAll();
    const int32_t height = TxGetDocumentHeight(fDoc, false);
    ASSERT_GT(height, 30);
    // The column is still 60 units wide, so the lines break as before and only the position
    // changes. The top moves down by 30 at once, which shortens the height by 30; passing true
    // lays the text out first and brings the full height back.
    const TxRect page{30, 100, 1000, 160}, visible{0, 0, 500, 500};
    TxSetAreaRects(fDoc, &page, &visible);
    EXPECT_EQ(TxGetDocumentHeight(fDoc, false), height - 30);
    EXPECT_EQ(TxGetDocumentHeight(fDoc, true), height);
}

// The ranges under a shape: a rectangle over part of the first line and one
// over the whole of the last two lines.
TEST_F(TxSelectionPointsTest, TheTextUnderAShape) {
    SetBlocks({"aaaa\rbbbb\rcccc"});
    LayOutAll();
    const TxRect first = TxGetPointCaretRect(fDoc, TxMakeSelectPoint(0));
    const TxRect last = TxGetPointCaretRect(fDoc, TxMakeSelectPoint(14));
    const TxRect second = TxGetPointCaretRect(fDoc, TxMakeSelectPoint(5));
    TxBlockRef shape = TxNewShape(&fEngine.globals, nullptr);
    TxSetShapeRects(shape, {{first.top, 7, first.bottom, 17}, {second.top, 0, last.bottom, 60}});
    // From 7 to 17 the rectangle only partly covers characters 1 and 2, which span 6 to 18, and
    // both count. The second rectangle covers two lines, whose text is joined into one range, with
    // the break between them included.
    EXPECT_EQ(TxGetTextRangesInShape(fDoc, shape), (std::vector<TxRange>{{1, 3}, {5, 14}}));
    TxSetShapeRects(shape, {{last.bottom + 50, 0, last.bottom + 80, 60}});
    EXPECT_TRUE(TxGetTextRangesInShape(fDoc, shape).empty()) << "below the text";
    TxDisposeShape(shape);
}

TEST_F(TxSelectionPointsTest, TheSelectedRangesAsAList) {
    SetBlocks({"aaaa bbbb cccc dddd"});
    TxSetSelectPoints(fDoc, {TxMakeSelectPoint(14), TxMakeSelectPoint(10), TxMakeSelectPoint(0), TxMakeSelectPoint(4)},
                      2);
    // Each pair of points is one range, whichever end comes first: 14 and 10 become 10 to 14, and
    // the ranges are then sorted by position.
    EXPECT_EQ(TxGetSelectionList(fDoc, false), (std::vector<TxRange>{{0, 4}, {10, 14}})) << "ordered and sorted";
    TxSetSelectPoints(fDoc, {TxMakeSelectPoint(2), TxMakeSelectPoint(8), TxMakeSelectPoint(6), TxMakeSelectPoint(12)},
                      2);
    // The ranges 2 to 8 and 6 to 12 share 6 to 8; the later one is cut to start at 8, so no
    // character is handled twice.
    EXPECT_EQ(TxGetSelectionList(fDoc, false), (std::vector<TxRange>{{2, 8}, {8, 12}})) << "no overlaps";
    TxSetSelectPoints(fDoc, {TxMakeSelectPoint(7), TxMakeSelectPoint(7)}, 0);
    // A bare caret is an empty range: it is left out with false and listed with true.
    EXPECT_TRUE(TxGetSelectionList(fDoc, false).empty());
    EXPECT_EQ(TxGetSelectionList(fDoc, true), (std::vector<TxRange>{{7, 7}}));
}

}  // namespace
