/*
 * Checks the choice of what to redraw after an edit and in which draw mode, without drawing
 * anything. TxResolveEditDrawMode turns the asking mode 1 into a real one, and TxPlanTypedRedraw
 * decides between typed characters alone, a range, the whole text or nothing. The layout reports
 * are written by hand, and the document supplies only its text, attributes, justification and
 * scale.
 */
#include <gtest/gtest.h>

#include "TxBlockFixture.h"
#include "TxEdit.h"
#include "TxEditRedraw_p.h"
#include "TxFormat.h"
#include "TxLineMeasure.h"
#include "TxStyleInfo.h"

namespace {

class TxEditRedrawTest : public TxBlockTest {};

TEST_F(TxEditRedrawTest, BestModeBecomesDirectForOneLineElseOffscreen) {
    TxLayoutChange one{4, 9, 1, kTxChangeOneLine, 1};
    TxLayoutChange many{4, 40, 3, 0, 3};
    EXPECT_EQ(TxResolveEditDrawMode(1, &one), 3);
    EXPECT_EQ(TxResolveEditDrawMode(1, &many), 5);
    EXPECT_EQ(TxResolveEditDrawMode(1, nullptr), 5);
    EXPECT_EQ(TxResolveEditDrawMode(2, &one), 2) << "other modes stand";
    // An empty range leaves nothing to redraw, whatever the mode.
    EXPECT_EQ(TxPlanRangeRedraw(0, 0, 5, &one).kind, TxRedrawKind::Nothing);
}

TEST_F(TxEditRedrawTest, TypedCharactersAloneAreDrawnOnlyWhenThatMatchesAFullRedraw) {
    SetBlocks({"abcdef"});
    TxLayoutChange one{2, 6, 1, kTxChangeOneLine, 1};
    TxLayoutChange two{2, 20, 2, 0, 2};
    struct Case {
        uint32_t styleFlags;
        const TxLayoutChange* report;
        int32_t drawMode;
        bool wholeText;
        uint32_t attributes;
        TxRedrawKind kind;
        int32_t mode;
    };
    // The first case meets every condition for drawing the letter alone. Each later one changes a
    // single condition, so a wrong plan points at the rule that failed.
    const Case cases[] = {
        {0, &one, 1, false, 0, TxRedrawKind::TypedChars, 1},
        {kTxStyleTwoByteFont, &one, 1, false, 0, TxRedrawKind::Range, 5},
        {0, &two, 1, false, 0, TxRedrawKind::Range, 5},
        {0, &one, 1, false, kTxAttrShowInvisibles, TxRedrawKind::Range, 5},
        {0, &one, 1, true, 0, TxRedrawKind::WholeText, 5},
        {0, &one, 4, false, 0, TxRedrawKind::Range, 4},
        {0, &one, 0, false, 0, TxRedrawKind::Nothing, 0},
    };
    for (const Case& c : cases) {
        TxSetAttributes(fDoc, c.attributes);
        TxRedrawPlan plan = TxPlanTypedRedraw(fDoc, c.styleFlags, *c.report, c.drawMode, c.wholeText, 5, 1);
        EXPECT_EQ(plan.kind, c.kind) << c.styleFlags << " " << c.drawMode << " " << c.attributes;
        EXPECT_EQ(plan.drawMode, c.mode) << c.styleFlags << " " << c.drawMode << " " << c.attributes;
    }
    TxSetAttributes(fDoc, 0);
    // Two characters typed at 4 end at 6, the end of the text, so nothing behind them has moved.
    TxRedrawPlan typed = TxPlanTypedRedraw(fDoc, 0, one, 1, false, 4, 2);
    EXPECT_EQ(typed.start, 4);
    EXPECT_EQ(typed.end, 6);
    // One character typed at 3 ends at 4, with "ef" still after it.
    EXPECT_EQ(TxPlanTypedRedraw(fDoc, 0, one, 1, false, 3, 1).kind, TxRedrawKind::Range)
        << "characters typed before others on their line: the rest of the line moves";
    // A centred or right-set line moves as a whole when a letter is added
    // at its end: the letter is not drawn alone.
    for (const int16_t justification : {kTxJustifyCentre, kTxJustifyRight, kTxJustifyLeft}) {
        TxParInfo par{}, mask{};
        mask.justification = -1;
        par.justification = justification;
        const TxRange all{0, TxGetTextLength(fDoc)};
        TxSetParInfo(fDoc, &all, par, mask, 0);
        EXPECT_EQ(TxPlanTypedRedraw(fDoc, 0, one, 1, false, 5, 1).kind,
                  justification == kTxJustifyLeft ? TxRedrawKind::TypedChars : TxRedrawKind::Range)
            << justification;
    }
    // The loop ended with left justification, which allows the letter alone, so the scale is all
    // that can turn the plan into a range. The value packs 2 into the upper and 1 into the lower
    // 16 bits.
    TxScaling scaled;
    scaled.scale = (2 << 16) | 1;
    TxSetScaling(fDoc, scaled, 0);
    EXPECT_EQ(TxPlanTypedRedraw(fDoc, 0, one, 1, false, 5, 1).kind, TxRedrawKind::Range) << "a scaled document";
}

}  // namespace
