/*
 * Checks what is drawn beside the text itself: the marks at line, paragraph and tab ends and on
 * blanks, and the leader that fills a tab's gap. A test sets the text, then Symbols or Leader
 * opens a drawing bracket, fills a draw state by hand, clears the platform's log and makes one
 * call. TextCalls turns the log into the strings that are compared, so a test sees position,
 * characters, colour and font size together. SetText has to come first, because the style walker
 * reads the document and the hook is handed the bytes kept in fText.
 */
#include "TxDrawSpecial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDrawText.h"
#include "TxEditShift_p.h"
#include "TxEngineFixture.h"
#include "TxFormat.h"
#include "TxGeometry.h"
#include "TxHooks.h"
#include "TxProcTable.h"
#include "TxTestGraphics.h"

namespace {

using Calls = std::vector<std::string>;

// Characters advance 6 units (half an em at 12 points and 72 dots per
// inch); the 12-point ascent is 11.
class TxDrawSpecialTest : public ::testing::Test {
protected:
    TxDrawSpecialTest() {
        // At 72 dots per inch a point is one dot, so 12-point text shows up as "font -12". The
        // resolution is set before the document is made and put back in the destructor, since it
        // belongs to no single document.
        TxSetDefaultResolution(72);
        platform->metrics.advance = 0.5;
        fDoc = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
    }
    ~TxDrawSpecialTest() override {
        TxDisposeDocument(fDoc);
        TxSetDefaultResolution(kTxScreenResolution);
    }
    void SetText(const std::string& text) {
        fText = text;
        TxShiftForInsertion(fDoc, 0, int32_t(text.size()), -1);
    }
    // A log entry names its context up to "] ", which is cut off. Font and other setup calls are
    // dropped, so a change in them does not break the expectations.
    Calls TextCalls() {
        Calls out;
        for (const std::string& entry : platform->Log()) {
            std::string call = entry.substr(entry.find("] ") + 2);
            if (call.rfind("TextOut", 0) == 0 || call.rfind("DrawLine", 0) == 0) out.push_back(call);
        }
        return out;
    }
    // Calls kTxHookDrawSpecial for the piece [first, first + count)
    // whose text ended at pen 34 on baseline 20, the piece starting at 10.
    Calls Symbols(int32_t first, int32_t count, uint32_t flags) {
        TxDrawingBracket bracket(fDoc);
        TxDrawState state;
        TxInitStyleWalker(fDoc, first, &state.walker, false);
        TxDrawPosition position;
        position.pen = 34;
        position.baseline = 20;
        // The order is top, left, bottom, right. The right edge, 34, is also the pen: four
        // characters of 6 units from 10.
        position.pieceRect = TxRect{5, 10, 25, 34};
        platform->Log().clear();
        TxCallHook<kTxHookDrawSpecial>(fDoc, &state, reinterpret_cast<const uint8_t*>(fText.data()), first, count,
                                       &position, flags);
        return TextCalls();
    }
    Calls Leader(uint8_t leader, const TxRect& gap) {
        TxDrawingBracket bracket(fDoc);
        TxDrawState state;
        TxInitStyleWalker(fDoc, 0, &state.walker, true);
        // The leader is drawn at the top held in the state, which gives the 8 in the expected
        // calls.
        state.textTop = 8;
        // The tab's piece was drawn just before, in its style's font.
        TxSelectFontOfStyle(fDoc, state.walker.style, &state.walker.font, nullptr, 0, 1);
        TxTab tab{1, leader, 100, 0};
        platform->Log().clear();
        auto proc = TxLookupProc<TxParProcTraits<kTxParProcLeader>::Proc>(state.walker.paragraph.procs[kTxParProcLeader]);
        proc(fDoc, &state, &tab, &gap);
        return TextCalls();
    }

    TxTestPlatformScope platform;
    TxEngineFixture fEngine;
    TxDocRef fDoc = 0;
    std::string fText;
};

TEST_F(TxDrawSpecialTest, EndSymbolsAndBlankMarks) {
    SetText("ab c\rxy\n\tz");
    // The marks are the globals' symbol strings in the 12-point symbol font,
    // placed by its ascent (top 9); the blank's mark is centred in it.
    EXPECT_EQ(Symbols(0, 5, kTxPieceLineEnd | kTxPieceParagraphEnd),
              (Calls{"TextOut 34,9 '\xb6' #000000 font -12", "TextOut 22,9 '.' #000000 font -12"}));
    struct Case {
        int32_t first, count;
        uint32_t flags;
        std::string symbol;
    };
    // Offsets count the breaks and the tab: x is at 5, the line break at 7, the tab at 8 and z at
    // 9, the last of ten characters.
    const Case cases[] = {
        {5, 3, kTxPieceLineEnd | kTxPieceLineBreakEnd, "\xb5"},
        {8, 1, kTxPieceEndsWithTab, "\x95"},
        {5, 2, kTxPieceLineEnd | kTxPieceContainerBreak, "\xa5"},
        {9, 1, kTxPieceLineEnd, "\xb5"},  // reaches the text end
    };
    for (const Case& c : cases)
        EXPECT_EQ(Symbols(c.first, c.count, c.flags), (Calls{"TextOut 34,9 '" + c.symbol + "' #000000 font -12"}))
            << "piece at " << c.first;
    EXPECT_TRUE(Symbols(5, 2, kTxPieceLineEnd).empty()) << "a line broken inside the text has no symbol";
}

TEST_F(TxDrawSpecialTest, TheSymbolFontIsMadeOnceAndFollowsTheScale) {
    SetText("a b");
    Symbols(0, 3, kTxPieceLineEnd);
    int32_t made = platform->FontsCreated();
    Symbols(0, 3, kTxPieceLineEnd);
    EXPECT_EQ(platform->FontsCreated(), made);

    // Doubling the scale needs a 24-dot font, so the font kept from the calls above must not be
    // used again.
    TxSetScaling(fDoc, TxScaling{0, 0, TxMakeScale(2, 1)}, 0);
    Calls scaled = Symbols(0, 3, kTxPieceLineEnd);
    ASSERT_FALSE(scaled.empty());
    EXPECT_NE(scaled.back().find("font -24"), std::string::npos) << scaled.back();
}

TEST_F(TxDrawSpecialTest, TabLeaderFillsTheGapUpToItsRightEdge) {
    SetText("a\tb");
    // 8 dots (48 units) fit a 50-unit gap; they end at its right edge.
    EXPECT_EQ(Leader('.', TxRect{5, 10, 25, 60}), (Calls{"TextOut 12,8 '........' #000000 font -12"}));
    EXPECT_TRUE(Leader('.', TxRect{5, 10, 25, 15}).empty()) << "narrower than one leader character";
    EXPECT_TRUE(Leader(0, TxRect{5, 10, 25, 60}).empty()) << "no leader";

    // The mask picks out the underline as the one attribute to change; its value comes from the
    // other record.
    TxStyleInfo underline{}, mask{};
    underline.attributes[kTxAttrUnderline] = 1;
    mask.attributes[kTxAttrUnderline] = -1;
    TxRange all{0, 3};
    TxSetStyleInfo(fDoc, &all, underline, mask, 0);
    Calls calls = Leader('.', TxRect{5, 10, 25, 60});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], "DrawLine 10,26 61,26 #000000 1") << "the line runs under the whole gap";
}

}  // namespace
