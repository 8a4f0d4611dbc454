#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "QPEngineOnQt.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDrawState.h"
#include "TxEdit.h"
#include "TxFormat.h"
#include "TxGlobals.h"
#include "TxHooks.h"
#include "TxMemory.h"
#include "TxProcTable.h"
#include "TxShape.h"
#include "TxStyleWalker.h"

namespace {

// The engine's text drawing on the Qt device: the lines a style draws land
// on whole pixel rows of the window's backing image, under the words only
// where the style asks for it.
class QPDrawTextTest : public ::testing::Test, public QPEngineWindow {
protected:
    QPDrawTextTest() : QPEngineWindow(200, 100, kVisible, kVisible) {}
    static constexpr TxRect kVisible{0, 0, 100, 200};

    // Draws the text in one style attribute from pen 20 on baseline 40.
    void DrawWith(const std::string& text, int attribute) {
        TxInsertText(document, reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()), 0, kTxInsertBulk,
                     0, 0);
        TxStyleInfo style{}, mask{};
        style.attributes[attribute] = 1;
        mask.attributes[attribute] = -1;
        TxRange all{0, int32_t(text.size())};
        TxSetStyleInfo(document, &all, style, mask, 0);
        TxDrawingBracket bracket(document);
        TxDrawState state;
        TxInitStyleWalker(document, 0, &state.walker, false);
        TxDrawPosition position;
        position.pen = 20;
        position.baseline = 40;
        position.pieceRect = TxRect{25, 20, 50, 120};
        auto draw = TxLookupProc<TxStyleProcTraits<kTxStyleProcDraw>::Proc>(state.walker.style.procs[kTxStyleProcDraw]);
        draw(document, &state, reinterpret_cast<const uint8_t*>(text.data()), 0, int32_t(text.size()), &position, 0,
             3);
    }
    bool Dark(int x, int y) { return window.BackingImage().pixelColor(x, y).lightness() < 100; }
    int DarkLeftOfThePen() {
        int dark = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 18; ++x) dark += Dark(x, y) ? 1 : 0;
        return dark;
    }
};

// "ab  cd" at 7.2 units a character: "ab" spans 20..34, the blanks 34..48,
// "cd" 48..63; the underline row is one below the baseline.
TEST_F(QPDrawTextTest, WordUnderlineLeavesTheBlanksBare) {
    DrawWith("ab  cd", kTxAttrWordUnderline);
    EXPECT_TRUE(Dark(25, 41));
    EXPECT_FALSE(Dark(41, 41)) << "no line under the blanks";
    EXPECT_TRUE(Dark(55, 41));
    EXPECT_FALSE(Dark(70, 41)) << "nothing past the text";
}

// A plain underline and a strike-out lie under and through "abcd" (20..48)
// alone: Qt draws them from the glyph run's origin, which must be the pen.
TEST_F(QPDrawTextTest, UnderlineSpansTheTextAlone) {
    DrawWith("abcd", kTxAttrUnderline);
    EXPECT_EQ(DarkLeftOfThePen(), 0);
    bool solidRow = false;
    for (int y = 38; y <= 43 && !solidRow; ++y) {
        solidRow = true;
        for (int x = 21; x <= 47; ++x) solidRow = solidRow && Dark(x, y);
    }
    EXPECT_TRUE(solidRow) << "one unbroken line under the four letters";
}

TEST_F(QPDrawTextTest, StrikeOutSpansTheTextAlone) {
    DrawWith("abcd", kTxAttrStrikeOut);
    EXPECT_EQ(DarkLeftOfThePen(), 0);
}

TEST_F(QPDrawTextTest, DoubleUnderlineIsTwoSharpRows) {
    DrawWith("ab  cd", kTxAttrDoubleUnderline);
    EXPECT_TRUE(Dark(41, 41));
    EXPECT_FALSE(Dark(41, 42)) << "a clear row between the two lines";
    EXPECT_TRUE(Dark(41, 43));
    EXPECT_FALSE(Dark(41, 44));
}

// Justification spreads the extra over the break characters, whole units
// each and the remainder to the first ones, the same way when it narrows.
TEST_F(QPDrawTextTest, JustificationSpreadsTheWholeExtraEitherWay) {
    TxLogFont logFont{};
    logFont.height = -24;
    logFont.weight = 400;
    std::strcpy(logFont.faceName, "Courier Prime");
    TxFontHandle font = platform.CreateFont(logFont);
    // The left edge of the last bar of "|  |  |" drawn with the given extra.
    auto lastBar = [&](int32_t extra) {
        window.BackingImage().fill(Qt::white);
        TxGraphicsContext* context = platform.GetWindowContext(windowId);
        context->SelectFont(font);
        context->SetTextColor(0);
        context->SetTextJustification(extra, 4);
        const std::string text = "|  |  |";
        context->TextOut(10, 10, reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()));
        platform.ReleaseWindowContext(windowId, context);
        for (int x = 199; x >= 0; --x)
            if (Dark(x, 25)) {
                while (x > 0 && Dark(x - 1, 25)) --x;
                return x;
            }
        return -1;
    };
    int32_t plain = lastBar(0);
    ASSERT_GT(plain, 0);
    EXPECT_EQ(lastBar(6) - plain, 6);
    EXPECT_EQ(lastBar(-6) - plain, -6) << "four blanks narrowed by 1.5 units each";
    platform.DeleteFont(font);
}

}  // namespace
