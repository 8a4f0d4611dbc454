/*
 * Checks how lines are laid out for right-to-left text. The first tests feed hand-made pieces to
 * the two geometric steps, turning runs round in place and mirroring a line inside its area. The
 * later ones use a document whose direction comes from the locale in the environment, and which a
 * paragraph can override. They follow a change of locale through TxCheckDirectionChange, which
 * marks blocks, to TxMirrorBlockLines, which moves the finished lines without a new layout.
 */
#include "TxDirection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMTestSupport.h"
#include "TxDeviceLayer.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxEditShift_p.h"
#include "TxEngineFixture.h"
#include "TxFormat.h"
#include "TxLayoutFixture.h"
#include "TxMemory.h"
#include "TxPageLayout.h"
#include "TxShape.h"
#include "TxTestGraphics.h"
#include "TxTextBlock.h"

namespace {

// TxRect is filled as top, left, bottom, right, so the horizontal extent sits in the second and
// fourth places. The area and bounds rectangles in these tests read the same way.
TxLineRecord Piece(int32_t left, int32_t right, bool rtl) {
    TxLineRecord p;
    p.flags = rtl ? kTxPieceRightToLeft : 0;
    p.rect = TxRect{0, left, 10, right};
    return p;
}

std::vector<std::pair<int32_t, int32_t>> Extents(const std::vector<TxLineRecord>& pieces) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const TxLineRecord& p : pieces) out.emplace_back(p.rect.left, p.rect.right);
    return out;
}

// Neighbouring right-to-left pieces form a run, and each piece is mirrored within that run's
// extent while the array order stays. For the run from 10 to 40, a piece at 20 to 35 moves to 10 +
// 40 - 35 = 15 up to 10 + 40 - 20 = 30. A run of one piece therefore stays put.
TEST(TxDirection, RightToLeftRunsAreTurnedRoundInPlace) {
    struct Case {
        const char* name;
        std::vector<TxLineRecord> pieces;
        std::vector<std::pair<int32_t, int32_t>> expected;
    };
    const std::vector<Case> cases = {
        {"left to right only", {Piece(0, 10, false), Piece(10, 20, false)}, {{0, 10}, {10, 20}}},
        {"a single right-to-left piece", {Piece(0, 10, false), Piece(10, 20, true)}, {{0, 10}, {10, 20}}},
        {"a run between left-to-right pieces",
         {Piece(0, 10, false), Piece(10, 20, true), Piece(20, 35, true), Piece(35, 40, true), Piece(40, 50, false)},
         {{0, 10}, {30, 40}, {15, 30}, {10, 15}, {40, 50}}},
        {"two runs", {Piece(0, 4, true), Piece(4, 10, true), Piece(10, 12, false), Piece(12, 15, true), Piece(15, 16, true)},
         {{6, 10}, {0, 6}, {10, 12}, {13, 16}, {12, 13}}},
    };
    // The case is copied because the pieces are reordered in place and the table is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        TxReorderRtlPieces(c.pieces.data(), int32_t(c.pieces.size()));
        EXPECT_EQ(Extents(c.pieces), c.expected);
    }
}

TEST(TxDirection, MirroringMovesEachRunAndIsItsOwnInverse) {
    std::vector<TxLineRecord> pieces = {Piece(0, 10, false), Piece(10, 20, true), Piece(20, 30, true),
                                        Piece(30, 40, false)};
    const std::vector<TxLineRecord> original = pieces;
    TxRect bounds{0, 0, 10, 40};
    const TxRect area{0, 0, 500, 100};
    // The area runs from 0 to 100, so an extent moves to 100 - right up to 100 - left. The
    // right-to-left run from 10 to 30 goes to 70 to 90 as a whole, and its first piece stays
    // first, at 70 to 80. The bounds are mirrored by the same call.
    TxMirrorLinePieces(pieces.data(), int32_t(pieces.size()), &bounds, area);
    // Each run takes the mirror place of its extent; inside the
    // right-to-left run the pieces keep their order.
    EXPECT_EQ(Extents(pieces), (std::vector<std::pair<int32_t, int32_t>>{{90, 100}, {70, 80}, {80, 90}, {60, 70}}));
    EXPECT_EQ(bounds, (TxRect{0, 60, 10, 100}));
    TxMirrorLinePieces(pieces.data(), int32_t(pieces.size()), &bounds, area);
    EXPECT_EQ(pieces, original);
    EXPECT_EQ(bounds, (TxRect{0, 0, 10, 40}));
}

// Every character of the test device advances 6 units.
class TxDirectionDocTest : public TxLayoutTest {
protected:
    TxDirectionDocTest() {
        TxSetShapeRects(TxGetPageArea(fDoc), {{0, 0, 1000, 60}});
    }
    // Needs SetText first, because the range is taken from the text's length. A value of -1 means
    // right to left, 1 left to right, and 0 follows the document. The mask picks out value2 as the
    // field to set.
    void SetOwnDirection(int16_t direction) {
        TxParInfo par{}, mask{};
        par.value2 = direction;
        mask.value2 = -1;
        TxRange range{0, int32_t(fText.size())};
        TxSetParInfo(fDoc, &range, par, mask, 0);
    }
    // Gives block 0 one line of the text with the rectangle, as layout would.
    void GiveBlockOneLine(const TxRect& rect) {
        TxTextBlock block = TxGetTextBlock(fDoc, 0);
        TxLineRecord line;
        line.flags = kTxPieceValid | kTxPieceLineStart | kTxPieceParagraphStart | kTxPieceLineEnd;
        line.rect = rect;
        TxLineRecord terminator;
        terminator.flags = kTxPieceTerminator;
        terminator.offset = uint16_t(fText.size());
        // The block needs two records, the line and a terminator whose offset is the end of the
        // text. The count is set before locking so that both slots exist when they are written,
        // and the inner scope drops the lock before the block is stored.
        TxSetBlockCount(block.lines, 2);
        {
            TxBlockLock lock(block.lines);
            lock.As<TxLineRecord>()[0] = line;
            lock.As<TxLineRecord>()[1] = terminator;
        }
        block.bounds = rect;
        block.flags = kTxBlockValid;
        TxSetTextBlock(fDoc, 0, block);
    }
    TxLineRecord FirstLine() {
        TxTextBlock block = TxGetTextBlock(fDoc, 0);
        TxBlockLock lock(block.lines);
        return lock.As<TxLineRecord>()[0];
    }
};

// A value2 of 0 gives the document's direction, so its answer turns round with the locale, while 1
// and -1 hold whatever the document does. The new locale counts only once TxCheckDirectionChange
// has taken it over.
TEST_F(TxDirectionDocTest, AParagraphTakesItsOwnDirectionElseTheDocuments) {
    SetText("abc");
    TxParInfo format{};
    EXPECT_EQ(TxGetParDirection(fDoc, format), kTxLeftToRight);
    format.value2 = -1;
    EXPECT_EQ(TxGetParDirection(fDoc, format), kTxRightToLeft);
    qmtest::ScopedEnv language("LC_ALL", "he_IL.UTF-8");
    ASSERT_TRUE(TxCheckDirectionChange(fDoc));
    format.value2 = 0;
    EXPECT_EQ(TxGetParDirection(fDoc, format), kTxRightToLeft);
    format.value2 = 1;
    EXPECT_EQ(TxGetParDirection(fDoc, format), kTxLeftToRight);
}

TEST_F(TxDirectionDocTest, ARightToLeftParagraphsLinesEndAtTheAreasRight) {
    SetText("aaaa");
    SetOwnDirection(-1);
    TxPageLines lines = LayOutPage();
    // Four characters, 24 units, mirrored inside the 60-unit area.
    EXPECT_EQ(lines.pieces[0].rect.left, 36);
    EXPECT_EQ(lines.pieces[0].rect.right, 60);
    EXPECT_EQ(lines.bounds.right, 60);
    SetOwnDirection(1);
    EXPECT_EQ(LayOutPage().pieces[0].rect.left, 0);
}

// The first check takes over the new direction, so a second one under the same locale finds no
// change. Going back before the lines were mirrored clears the mark again, since those lines
// already suit the old direction.
TEST_F(TxDirectionDocTest, ADirectionChangeMarksBlocksAndTwoChangesCancel) {
    SetText("abc");
    qmtest::ScopedEnv rtl("LC_ALL", "ar_EG.UTF-8");
    EXPECT_TRUE(TxCheckDirectionChange(fDoc));
    EXPECT_FALSE(TxCheckDirectionChange(fDoc));
    EXPECT_TRUE(TxGetTextBlock(fDoc, 0).flags & kTxBlockMirrorOnly);
    {
        qmtest::ScopedEnv ltr("LC_ALL", "en_GB.UTF-8");
        EXPECT_TRUE(TxCheckDirectionChange(fDoc));
        EXPECT_FALSE(TxGetTextBlock(fDoc, 0).flags & kTxBlockMirrorOnly);
    }
}

TEST_F(TxDirectionDocTest, MirroringABlockMovesTheLinesThatFollowTheDocument) {
    SetText("abc");
    GiveBlockOneLine(TxRect{0, 0, 10, 18});
    qmtest::ScopedEnv rtl("LC_ALL", "he_IL.UTF-8");
    ASSERT_TRUE(TxCheckDirectionChange(fDoc));
    // The line from 0 to 18 lands at 60 - 18 = 42 up to 60. Mirroring also moves the block's
    // bounds and clears the mark, so that the same change is not applied twice.
    TxMirrorBlockLines(fDoc, 0);
    EXPECT_EQ(FirstLine().rect, (TxRect{0, 42, 10, 60}));
    TxTextBlock block = TxGetTextBlock(fDoc, 0);
    EXPECT_EQ(block.bounds, (TxRect{0, 42, 10, 60}));
    EXPECT_FALSE(block.flags & kTxBlockMirrorOnly);

    // A paragraph with a direction of its own stays where it is.
    SetOwnDirection(1);
    GiveBlockOneLine(TxRect{0, 0, 10, 18});
    TxMirrorBlockLines(fDoc, 0);
    EXPECT_EQ(FirstLine().rect, (TxRect{0, 0, 10, 18}));
}

TEST_F(TxDirectionDocTest, ANewDocumentTakesTheSystemsDirection) {
    // The locale must be set before the document is created, because that is when the document
    // takes its direction.
    qmtest::ScopedEnv rtl("LC_ALL", "he_IL.UTF-8");
    TxDocRef hebrew = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
    TxSetShapeRects(TxGetPageArea(hebrew), {{0, 0, 1000, 60}});
    const std::string text = "aaaa";
    // This only tells the document how long its text is; the characters themselves are handed to
    // TxLayoutPageLines below.
    TxShiftForInsertion(hebrew, 0, int32_t(text.size()), -1);
    EXPECT_FALSE(TxCheckDirectionChange(hebrew)) << "already the system's direction";
    TxPageCursor cursor = TxOpenPageCursor(hebrew);
    TxPageLines lines =
        TxLayoutPageLines(hebrew, reinterpret_cast<const uint8_t*>(text.data()), 0, int32_t(text.size()), &cursor);
    // Laid out from the right from the start.
    EXPECT_EQ(lines.pieces[0].rect.left, 36);
    EXPECT_EQ(lines.pieces[0].rect.right, 60);
    // The fixture does not know this second document, so the test disposes of it itself.
    TxDisposeDocument(hebrew);
}

}  // namespace
