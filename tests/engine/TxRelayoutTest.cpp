// Changes that are not edits reach the layout: after each, the lines laid
// out incrementally equal a layout of the document from scratch and differ
// from the lines before (the change shows). Text is measured in the style
// drawing shows, and a word that an edit joins across a block boundary is
// laid out as one word.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TxBlockLayoutFixture.h"
#include "TxDocInfo.h"
#include "TxEdit.h"
#include "TxFormat.h"
#include "TxLinks.h"
#include "TxNamedStyles.h"
#include "TxParInfo.h"
#include "TxRecords.h"
#include "TxStyleInfo.h"
#include "TxStyleQueries.h"

namespace {

// Every character 9 units wide.
int32_t MeasureNine(TxDocRef, const TxStyleInfo*, const uint8_t*, int32_t count, int32_t* positions) {
    // Fills count + 1 positions, the last being the right edge: for 3 characters 0, 9, 18, 27.
    for (int32_t i = 0; i <= count; ++i) positions[i] = 9 * i;
    return 9 * count;
}

// Rectangles run top, left, bottom, right, so the 12 is the left inset.
void InsetLeft(TxDocRef, int32_t, TxRect* insets) { *insets = TxRect{0, 12, 0, 0}; }

// Gives each case a known document, and helpers to change it and read the placed pieces. Tests lay
// out, change something, lay out again and compare the result with a layout from scratch.
class TxRelayoutTest : public TxBlockLayoutTest {
protected:
    // Three paragraphs in two blocks, in a column ten characters wide
    // (6 units a character).
    void Reset() {
        // A new document drops the named styles, links, areas and hooks of the case before, which
        // would otherwise change the starting lines. The paragraphs are [0,15), [15,41) and
        // [41,66); the last one is the second block.
        TxDisposeDocument(fDoc);
        fDoc = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
        fText = "aaaa bbbb cccc\rdddd ee\tff gggg hhhh iiii\r";
        const std::string second = "jjjj kkkk llll mmmm nnnn\r";
        SetPages({{0, 0, 1000, 60}}, false);
        SetBlocks({fText, second});
        fText += second;
        // This gets the address of the member, so a test that edits the document's text makes the
        // same edit in fText.
        UseParagraphsOf(&fText);
        LayOutAll();
    }
    // A named style of 24 points (fBig).
    int16_t BigStyle() {
        TxStyleInfo big = TxGetStyleRecord(fDoc, 0);
        // Point sizes are fixed point with 16 fraction bits.
        big.pointSize = 24 << 16;
        fBig = int16_t(TxAddNamedStyle(fDoc, big, nullptr));
        return fBig;
    }
    // Makes the named style 36 points.
    void GrowBigStyle() {
        // Needs a BigStyle call since the last Reset, because fBig keeps its old value when the
        // document is replaced.
        TxStyleInfo bigger;
        TxGetNamedStyle(fDoc, fBig, &bigger);
        bigger.pointSize = 36 << 16;
        TxChangeNamedStyle(fDoc, fBig, bigger, nullptr, 0);
    }
    // The callback fills in both the values and the mask: a field takes effect where its mask is
    // -1, and fields left at 0 in the mask keep what the paragraphs have.
    void SetPar(TxRange range, const std::function<void(TxParInfo&, TxParInfo&)>& set) {
        TxParInfo par{}, mask{};
        set(par, mask);
        TxSetParInfo(fDoc, &range, par, mask, 0);
    }
    // The right edge of the piece that starts at `offset`.
    int32_t PieceRight(int32_t offset) {
        // Matches a piece's exact start, so an offset in the middle of a piece gives -1.
        for (const TxPlacedPiece& p : AllPieces())
            if (p.offset == offset) return p.rect.right;
        return -1;
    }

    std::string fText;
    int16_t fBig = 0;
    // Carries the index of the named paragraph style from a case's prepare step to its change
    // step.
    int32_t fParStyle = 0;
};

// One case: prepare sets up what the change needs and is laid out before the comparison starts, so
// that its own effect is not taken for that of the change.
struct Change {
    const char* what;
    std::function<void()> prepare;  // before the lines compared with
    std::function<void()> change;
};

TEST_F(TxRelayoutTest, EveryChangeReachesTheLines) {
    // The word "bbbb" in the first paragraph.
    const TxRange word{5, 9};
    const TxRange second{15, 41};  // the second paragraph
    auto nothing = [] {};
    const std::vector<Change> changes = {
        {"a paragraph's left indent", nothing,
         [&] { SetPar(second, [](TxParInfo& p, TxParInfo& m) { p.leftIndent = 12, m.leftIndent = -1; }); }},
        {"space before a paragraph in the next block", nothing,
         [&] {
             // The range is empty; it reaches the paragraph at 41, the first of the second block.
             SetPar({41, 41}, [](TxParInfo& p, TxParInfo& m) { p.spaceBefore = 7, m.spaceBefore = -1; });
         }},
        {"a word's point size", nothing, [&] { TxSetPointSize(fDoc, 24, &word, 0); }},
        {"a tab stop", nothing,
         [&] { TxSetTab(fDoc, &second, TxTab{1, 0, 50, 0}, 0); }},
        {"style flags that hide text", nothing,
         [&] { TxSetStyleFlags(fDoc, &word, ~0u, 0x20, 0); }},
        {"a named style's new size",
         [&] { TxApplyNamedStyle(fDoc, &word, BigStyle(), 0); },
         [&] { GrowBigStyle(); }},
        {"a style sheet applied", nothing,
         [&] {
             TxStyleInfo big = TxGetStyleRecord(fDoc, 0);
             big.pointSize = 24 << 16;
             TxParInfo par = TxGetParRecord(fDoc, 0);
             par.leftIndent = 18;
             int32_t n = TxDefineStyleSheet(fDoc, "Big", &big, TxGetFontRecord(fDoc, 0), &par);
             TxApplyStyleSheet(fDoc, &second, n, 0);
         }},
        {"no wrap", nothing,
         [&] { TxSetAttributes(fDoc, TxGetAttributes(fDoc) | kTxAttrNoWrap); }},
        {"hidden text collapsed",
         [&] {
             // Hidden text must exist beforehand, or the collapsing attribute would have nothing
             // to show.
             TxStyleInfo style{}, mask{};
             style.attributes[kTxAttrHidden] = 1;
             mask.attributes[kTxAttrHidden] = -1;
             TxSetStyleInfo(fDoc, &word, style, mask, 0);
         },
         [&] { TxSetAttributes(fDoc, TxGetAttributes(fDoc) | kTxAttrHiddenCollapsed); }},
        {"a new page area", nothing,
         [&] {
             // The column shrinks from 60 to 48 units, which is 8 characters instead of 10. The
             // test disposes of the shape itself after the call, here and in the exclusion cases.
             TxRect narrow{0, 0, 1000, 48};
             TxBlockRef shape = TxNewShape(&fEngine.globals, &narrow);
             TxSetAreas(fDoc, 0, shape, 0);
             TxDisposeBlock(shape);
         }},
        {"a page rectangle of other sides", nothing,
         [&] {
             // From 12 to 90 is 78 units, so the lines start further right and hold 13 characters.
             TxRect wide{0, 12, 1000, 90};
             TxSetAreaRects(fDoc, &wide, nullptr);
         }},
        {"the page area moved", nothing, [&] { TxOffsetAreas(fDoc, 7, 11, kTxAreaPage); }},
        // Its lines move with it.
        {"the page area moved down", nothing, [&] { TxOffsetAreas(fDoc, 0, 11, kTxAreaPage); }},
        {"the page area moved with its exclusions",
         [&] {
             TxRect box{0, 30, 20, 60};
             TxBlockRef shape = TxNewShape(&fEngine.globals, &box);
             TxSetAreas(fDoc, 0, 0, shape);
             TxDisposeBlock(shape);
         },
         [&] { TxOffsetAreas(fDoc, 0, 13, kTxAreaPage | kTxAreaExclusion); }},
        {"an exclusion moved",
         [&] {
             // The box takes the right half of the column for the top 20 units, leaving 30 units
             // or 5 characters beside it. The change moves it down to between 30 and 50, which
             // gives the first lines their full width back.
             TxRect box{0, 30, 20, 60};
             TxBlockRef shape = TxNewShape(&fEngine.globals, &box);
             TxSetAreas(fDoc, 0, 0, shape);
             TxDisposeBlock(shape);
         },
         [&] { TxOffsetAreas(fDoc, 0, 30, kTxAreaExclusion); }},
        {"page insets from new hooks",
         [&] { SetPages({{0, 0, 1000, 60}}, true); },
         [&] {
             TxDocumentHooks hooks;
             // Reading the hooks first keeps the other slots as they are.
             TxGetDocumentHooks(fDoc, &hooks);
             hooks.slot[kTxHookPageInsets] = TxRegisterProc(&InsetLeft);
             TxSetDocumentHooks(fDoc, hooks, true);
         }},
        {"a measuring procedure for every style", nothing,
         [&] {
             TxProcId procs[kTxStyleProcCount];
             const TxStyleInfo plain = TxGetStyleRecord(fDoc, 0);
             // The other procedures are kept and just the measuring one is replaced. At 9 units a
             // character the 60 unit column holds 6 characters instead of 10.
             std::copy(std::begin(plain.procs), std::end(plain.procs), procs);
             procs[kTxStyleProcMeasure] = TxRegisterProc(&MeasureNine);
             TxSetStyleProcsWhere(fDoc, procs, plain, 0, 0, 0, 0, true, 0);
         }},
        {"the layout invalidated after limits set without it",
         [&] { SetPages({{0, 0, 45, 60}}, true); },
         [&] {
             TxDocInfo info;
             TxGetDocInfo(fDoc, &info);
             info.orphanLimit = 3;
             // The false keeps this call from invalidating the layout, so the new limit has to
             // reach the lines through TxInvalidateAll. The pages are 45 units high because the
             // limit matters only where a paragraph splits between pages.
             TxSetDocInfo(fDoc, info, false, 0);
             TxInvalidateAll(fDoc, TxRecompute::Yes, TxRecompute::No);
         }},
        {"a named paragraph style now starting a page",
         [&] {
             SetPages({{0, 0, 45, 60}}, true);
             fParStyle = TxAddNamedParStyle(fDoc, TxGetParRecord(fDoc, 0));
             const TxRange third{41, 66};
             TxApplyNamedParStyle(fDoc, &third, fParStyle, 0);
         },
         [&] {
             TxParInfo heading;
             TxGetNamedParStyle(fDoc, fParStyle, &heading);
             // The paragraph is not touched itself: the page break must reach it through the named
             // style it was given.
             heading.parFlags |= kTxParPageBreakBefore;
             TxChangeNamedParStyle(fDoc, fParStyle, heading, 0);
         }},
        {"widow and orphan limits with invalidation",
         [&] { SetPages({{0, 0, 45, 60}}, true); },
         [&] {
             TxDocInfo info;
             TxGetDocInfo(fDoc, &info);
             info.orphanLimit = info.widowLimit = 3;
             TxSetDocInfo(fDoc, info, true, 0);
         }},
        {"a link in a larger style", nothing,
         [&] {
             int16_t big = BigStyle();
             TxNewLinkSource(fDoc, &word, "big", nullptr, big, big, big, 0);
         }},
        {"a link turning to its larger style",
         [&] {
             int16_t big = BigStyle();
             // Just the middle one of the three styles is large, so the link looks plain until the
             // change picks that state. Offset 6 in that call lies inside the word.
             TxNewLinkSource(fDoc, &word, "big", nullptr, 0, big, 0, 0);
         },
         [&] { TxSetLinkSourceStyles(fDoc, 6, 1, 0); }},
        {"a link removed",
         [&] {
             int16_t big = BigStyle();
             TxNewLinkSource(fDoc, &word, "big", nullptr, big, big, big, 0);
         },
         [&] { TxRemoveLinkSource(fDoc, 6, 0); }},
        {"the named style a link shows changed",
         [&] {
             // The word's own style record stays the same when the named style grows, so the
             // layout has to find the text through its link. The next case does this through the
             // based-on attribute.
             int16_t big = BigStyle();
             TxNewLinkSource(fDoc, &word, "big", nullptr, big, big, big, 0);
         },
         [&] { GrowBigStyle(); }},
        {"the named style text is based on changed",
         [&] {
             TxStyleInfo based{}, mask{};
             based.attributes[kTxAttrBasedOn] = BigStyle();
             mask.attributes[kTxAttrBasedOn] = -1;
             TxSetStyleInfo(fDoc, &word, based, mask, 0);
         },
         [&] { GrowBigStyle(); }},
    };
    // The second LayOutAll works from the lines already there. That the pieces differ from those
    // before proves the case tests something; that they equal a fresh layout proves no stale line
    // was kept.
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Reset();
        c.prepare();
        LayOutAll();
        const std::vector<TxPlacedPiece> before = AllPieces();
        c.change();
        LayOutAll();
        const std::vector<TxPlacedPiece> after = AllPieces();
        EXPECT_NE(after, before) << "the change did not show";
        EXPECT_EQ(after, FreshLayout());
    }
}

// A paragraph change builds only the lines around it again: the lines of
// the paragraph before it stay as they were.
TEST_F(TxRelayoutTest, ARangeChangeKeepsTheLinesBeforeIt) {
    Reset();
    const TxTextBlock block = TxGetTextBlock(fDoc, 0);
    int32_t marked;
    {
        // A mark no layout would make: the first line reaches past the page.
        TxBlockLock lock(block.lines);
        TxLineRecord& first = lock.As<TxLineRecord>()[0];
        first.rect.right += 1000;
        marked = first.rect.right;
    }
    SetPar({15, 41}, [](TxParInfo& p, TxParInfo& m) { p.leftIndent = 12, m.leftIndent = -1; });
    LayOutAll();
    // Building the line again would have computed its right edge anew and lost the extra 1000
    // units.
    EXPECT_EQ(Records(0)[0].rect.right, marked) << "the first paragraph was laid out again";
    bool indented = false;
    for (const TxPlacedPiece& p : AllPieces())
        if (p.offset == 15) indented = p.rect.left == 12;
    EXPECT_TRUE(indented) << "the second paragraph did not move";
}

// Text based on a named style of 24 points, or in a link whose current
// style is 24 points, measures as 24 points (12 units a character), as it
// is drawn.
TEST_F(TxRelayoutTest, TextMeasuresInTheStyleItIsDrawnIn) {
    Reset();
    // A page 600 units wide holds 50 characters even at 12 units each, so no paragraph wraps and
    // the pieces at 0 and 15 both begin at the left edge. Their right edges are then simply their
    // widths, 48 units.
    SetPages({{0, 0, 1000, 600}}, false);
    const int16_t big = BigStyle();
    TxStyleInfo based{}, mask{};
    based.attributes[kTxAttrBasedOn] = big;
    mask.attributes[kTxAttrBasedOn] = -1;
    const TxRange first{0, 4};
    TxSetStyleInfo(fDoc, &first, based, mask, 0);
    const TxRange linked{15, 19};
    TxNewLinkSource(fDoc, &linked, "cue", nullptr, big, big, big, 0);
    LayOutAll();
    EXPECT_EQ(PieceRight(0), 4 * 12);
    EXPECT_EQ(PieceRight(15), 4 * 12);
    const std::vector<TxPlacedPiece> laidOut = AllPieces();
    EXPECT_EQ(laidOut, FreshLayout());
    // The link back in its plain style measures 6 units a character again.
    const int16_t plain = int16_t(TxAddNamedStyle(fDoc, TxGetStyleRecord(fDoc, 0), nullptr));
    // All three styles become plain, so the width is 4 * 6 = 24 whichever state the link is in.
    TxChangeLinkSource(fDoc, 15, nullptr, nullptr, nullptr, plain, plain, plain, 0);
    LayOutAll();
    EXPECT_EQ(PieceRight(15), 4 * 6);
}

// For a deletion, chars must be the text that stands at that offset: its length sets how much is
// deleted from both the document and fText.
struct JoinCase {
    const char* what;
    std::vector<std::string> blocks;
    bool insert;
    int32_t at;
    std::string chars;  // inserted, or as many deleted
};

// A word that an edit joins across a block boundary lays out as the same
// text does in one block.
TEST_F(TxRelayoutTest, AWordJoinedAcrossBlocksIsOneWord) {
    // Offset 9 is where the second block starts in each case. Typing "xy" there makes "aaaa
    // bbbbxy", 11 characters in a column of 10, so the whole word must move to the next line; the
    // deletions make the single word "bbbbcccc".
    const std::vector<JoinCase> cases = {
        {"the blank that starts a block deleted", {"aaaa bbbb", " cccc dddd eeee"}, false, 9, " "},
        {"typing at a block's start after a word", {"aaaa bbbb", " cccc dddd eeee"}, true, 9, "xy"},
        {"a deletion at a block's start", {"aaaa bbbb", " x cccc dddd eeee"}, false, 9, " x "},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        fText = c.blocks[0] + c.blocks[1];
        SetBlocks(c.blocks);
        LayOutAll();
        TxChangeReport report;
        if (c.insert) {
            fText.insert(size_t(c.at), c.chars);
            TxInsertCore(fDoc, reinterpret_cast<const uint8_t*>(c.chars.data()), int32_t(c.chars.size()), c.at,
                         &report, kTxInsertBulk);
        } else {
            fText.erase(size_t(c.at), c.chars.size());
            // The end is passed by address, so it needs a variable of its own.
            int32_t end = c.at + int32_t(c.chars.size());
            TxDeleteCore(fDoc, c.at, &end, &report);
        }
        LayOutAll();
        // Saved before SetBlocks replaces the text with the same characters in one block, where no
        // boundary can split the word.
        const std::vector<int32_t> lines = LineStarts();
        SetBlocks({fText});
        LayOutAll();
        EXPECT_EQ(lines, LineStarts());
    }
}

}  // namespace
