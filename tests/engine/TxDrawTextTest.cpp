/*
 * Checks how one run of text reaches the device: its position, font, colours, letter case,
 * spacing, boxes and underlines. A test sets the text and its attributes, builds a position with
 * At and passes both to Draw, which finds the draw procedure in the style and calls it inside a
 * drawing bracket. Draw answers the logged text and line calls, while the moved pen comes back
 * through the position and the text top through fState. Draw clears the log each time, so
 * TextContext tells of the latest call only.
 */
#include "TxDrawText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxEditShift_p.h"
#include "TxEngineFixture.h"
#include "TxFormat.h"
#include "TxHooks.h"
#include "TxMeasure.h"
#include "TxNamedStyles.h"
#include "TxOffscreen.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxTestGraphics.h"

namespace {

using Calls = std::vector<std::string>;

// Every character of the test device advances 6 units (half an em at 12
// points and 72 dots per inch); the 12-point ascent is 11, so text drawn on
// baseline 20 has its top at 20 - 11 - 1 = 8.
class TxDrawTextTest : public ::testing::Test {
protected:
    TxDrawTextTest() {
        TxSetDefaultResolution(72);
        platform->metrics.advance = 0.5;
        fDoc = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
    }
    ~TxDrawTextTest() override {
        TxDisposeDocument(fDoc);
        TxSetDefaultResolution(kTxScreenResolution);
    }

    void SetText(const std::string& text) {
        fText = text;
        TxShiftForInsertion(fDoc, 0, int32_t(text.size()), -1);
    }
    // Only the attribute marked in the mask changes, the others stay as they are. The default of
    // -1 turns an attribute on and 0 turns it off again.
    void SetAttribute(int32_t start, int32_t end, int attribute, int16_t value = -1) {
        TxStyleInfo style{}, mask{};
        style.attributes[attribute] = value;
        mask.attributes[attribute] = -1;
        TxRange range{start, end};
        TxSetStyleInfo(fDoc, &range, style, mask, 0);
    }
    // A piece of one line from pen 10 on baseline 20, 20 units high.
    static TxDrawPosition At(int32_t pen = 10, uint16_t lineFlags = kTxPieceLineStart | kTxPieceLineEnd) {
        // The record is static because the position keeps a pointer to it after the return. All
        // positions share it, so a later At changes the flags an earlier position sees: draw with
        // one before making the next.
        static TxLineRecord line;
        line = TxLineRecord{};
        line.flags = lineFlags;
        TxDrawPosition position;
        position.pen = pen;
        position.baseline = 20;
        // The width of 66 holds eleven characters of 6 units. A test whose edges matter sets the
        // right side itself.
        position.pieceRect = TxRect{5, pen, 25, pen + 66};
        position.line = &line;
        return position;
    }
    // Draws [start, start + count) of the text through the style's draw
    // procedure inside a drawing bracket; answers the text and line calls.
    Calls Draw(int32_t start, int32_t count, TxDrawPosition& position, int32_t extra = 0, int32_t mode = 3,
               const std::function<void(TxDrawState&)>& adjust = nullptr) {
        TxDrawingBracket bracket(fDoc);
        TxInitStyleWalker(fDoc, start, &fState.walker, false);
        // The adjustment comes after the walker has been set up, which would overwrite it, and
        // before the procedure is looked up, so it may change the style in force without touching
        // the document.
        if (adjust) adjust(fState);
        platform->Log().clear();
        auto draw = TxLookupProc<TxStyleProcTraits<kTxStyleProcDraw>::Proc>(
            fState.walker.style.procs[kTxStyleProcDraw]);
        draw(fDoc, &fState, Bytes(), start, count, &position, extra, mode);
        return DrawingCalls();
    }
    Calls DrawingCalls() {
        Calls out;
        for (const std::string& entry : platform->Log()) {
            std::string call = entry.substr(entry.find("] ") + 2);
            if (call.rfind("TextOut", 0) == 0 || call.rfind("ExtTextOut", 0) == 0 || call.rfind("DrawLine", 0) == 0)
                out.push_back(call);
        }
        return out;
    }
    // The context the last text call of the log went to.
    std::string TextContext() {
        // The context is the part of a log entry before "] ", so two texts drawn to different
        // contexts give different strings here.
        std::vector<std::string> texts = platform->LogOf("TextOut");
        return texts.empty() ? std::string() : texts.back().substr(0, texts.back().find("] "));
    }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(fText.data()); }

    TxTestPlatformScope platform;
    TxEngineFixture fEngine;
    TxDocRef fDoc = 0;
    std::string fText;
    TxDrawState fState;
};

TEST_F(TxDrawTextTest, ARunIsDrawnAtItsTextTopAndMovesThePen) {
    SetText("Hello world");
    TxDrawPosition at = At();
    EXPECT_EQ(Draw(0, 11, at), (Calls{"TextOut 10,8 'Hello world' #000000 font -12"}));
    // Eleven characters of 6 units move the pen from 10 to 76.
    EXPECT_EQ(at.pen, 76);
    EXPECT_EQ(fState.textTop, 8);
}

TEST_F(TxDrawTextTest, BackgroundAndDrawModes) {
    SetText("abcd");
    TxRange yellow{2, 4};
    TxSetBackColor(fDoc, 0xFF, 0xFF, 0, &yellow, 0);
    TxDrawPosition at = At();
    EXPECT_EQ(Draw(0, 2, at, 0, 2), (Calls{"TextOut 10,8 'ab' #000000 on #ffffff font -12"})) << "kTxDrawDirect is opaque";
    // Taken at once, as the next Draw clears the log.
    std::string direct = TextContext();
    at = At();
    EXPECT_EQ(Draw(2, 2, at, 0, 3), (Calls{"TextOut 10,8 'cd' #000000 on #ffff00 font -12"}))
        << "an own background draws opaque in any mode";

    // Offscreen the band was erased already: the text goes over it
    // transparently, an own background still opaque.
    TxDrawingBracket bracket(fDoc);
    TxRect band;
    TxPoint offset;
    // The bracket above stays open until the offscreen drawing has ended; the brackets that Draw
    // opens lie inside it.
    TxBeginOffscreen(fDoc, TxRect{0, 0, 40, 100}, &band, &offset, 0);
    at = At();
    // Mode 2, which drew on white above, must now show no background. The calls are kept and
    // compared once the offscreen drawing is over.
    Calls plain = Draw(0, 2, at, 0, 2);
    std::string offscreen = TextContext();
    at = At();
    Calls own = Draw(2, 2, at, 0, 2);
    // The call is repeated until it answers true. The body is empty because the text has been
    // drawn already.
    while (!TxEndOffscreen(fDoc, 0, &band, &offset)) {
    }
    EXPECT_EQ(plain, (Calls{"TextOut 10,8 'ab' #000000 font -12"}));
    EXPECT_EQ(own, (Calls{"TextOut 10,8 'cd' #000000 on #ffff00 font -12"}));
    EXPECT_NE(offscreen, direct) << "drawn into the offscreen bitmap's context";
}

TEST_F(TxDrawTextTest, LetterCaseAndSmallCapitals) {
    SetText("Hello");
    SetAttribute(0, 5, kTxAttrAllCaps);
    TxDrawPosition at = At();
    EXPECT_EQ(Draw(0, 5, at), (Calls{"TextOut 10,8 'HELLO' #000000 font -12"}));

    // All capitals are turned off first, so that the next result comes from small capitals alone.
    SetAttribute(0, 5, kTxAttrAllCaps, 0);
    SetAttribute(0, 5, kTxAttrSmallCaps);  // 75 percent: 9 points, ascent 8
    at = At();
    EXPECT_EQ(Draw(0, 5, at), (Calls{"TextOut 10,8 'H' #000000 font -12", "TextOut 16,11 'ELLO' #000000 font -9"}))
        << "lower case in the companion's smaller capitals, on the same baseline";
    // The H advances 6. The four letters at 9 points advance 4.5 each, 18 together, and their top
    // is 20 - 8 - 1 = 11.
    EXPECT_EQ(at.pen, 10 + 6 + 18);
}

TEST_F(TxDrawTextTest, JustifiedPositionsAndExplicitAdvances) {
    SetText("ab cd abcd");
    // Five characters have six positions, the last being the end of the run. The blank reaches
    // from 12 to 20, 2 units more than its own 6, which is the "justify 2/1" below; the end at 32
    // puts the pen at 42.
    const int32_t spread[] = {0, 6, 12, 20, 26, 32};
    TxDrawPosition at = At();
    at.positions = spread;
    EXPECT_EQ(Draw(0, 5, at), (Calls{"TextOut 10,8 'ab cd' justify 2/1 #000000 font -12"}))
        << "the extra goes to the break character";
    EXPECT_EQ(at.pen, 42);

    // No break character to take the extra: every character is placed, the
    // fractions carried (4 units over 4 characters, then 5 over 4).
    at = At();
    EXPECT_EQ(Draw(6, 4, at, 4), (Calls{"ExtTextOut 10,8 'abcd' [7 7 7 7] clip 6,5,80,25 #000000 font -12"}));
    at = At();
    // Each character is due 6 + 5/4 = 7.25 units. The running ends 7.25, 14.5, 21.75 and 29 are
    // cut to 7, 14, 21 and 29, so the last character gets the 8 and the pen stops at 10 + 29 = 39.
    EXPECT_EQ(Draw(6, 4, at, 5), (Calls{"ExtTextOut 10,8 'abcd' [7 7 7 8] clip 6,5,80,25 #000000 font -12"}));
    EXPECT_EQ(at.pen, 39);

    TxStyleInfo spaced{}, mask{};
    // Half a unit per character runs through the same carrying: ends at 6.5, 13, 19.5 and 26 give
    // the advances 6, 7, 6 and 7.
    spaced.letterSpacing = kTxFixedOne / 2;
    mask.letterSpacing = -1;
    TxRange all{0, 10};
    TxSetStyleInfo(fDoc, &all, spaced, mask, 0);
    at = At();
    EXPECT_EQ(Draw(6, 4, at), (Calls{"ExtTextOut 10,8 'abcd' [6 7 6 7] clip 6,5,80,25 #000000 font -12"}));
}

TEST_F(TxDrawTextTest, OptionalHyphenAtALineEnd) {
    SetText(std::string("hy\x1f") + "hy-");
    TxDrawPosition at = At(10, kTxPieceLineStart | kTxPieceLineEnd | kTxPieceHyphenBreak);
    // The character 0x1f is not drawn itself. The piece ends in a hyphen break, so a hyphen
    // follows the 12 units of "hy" at 22 and moves the pen on to 28.
    EXPECT_EQ(Draw(0, 3, at), (Calls{"TextOut 10,8 'hy' #000000 font -12", "TextOut 22,8 '-' #000000 font -12"}));
    EXPECT_EQ(at.pen, 28);
    at = At(10, kTxPieceLineStart | kTxPieceLineEnd | kTxPieceHyphenBreak);
    EXPECT_EQ(Draw(3, 3, at), (Calls{"TextOut 10,8 'hy-' #000000 font -12"})) << "a real hyphen is not doubled";
}

TEST_F(TxDrawTextTest, ABoxLeavesOutTheEdgesBetweenBoxedRuns) {
    SetText("aaabbb");
    SetAttribute(0, 6, kTxAttrBox);
    // Bold on the first half splits the text into two style runs that share the box attribute, so
    // the edge between them is the one to leave out.
    SetAttribute(0, 3, kTxAttrBold);
    TxDrawPosition first = At(10, kTxPieceLineStart);
    // Three characters end at 28. The edges run to 27 and 24, one unit inside the right and bottom
    // of the rectangle.
    first.pieceRect.right = 28;
    EXPECT_EQ(Draw(0, 3, first), (Calls{"TextOut 10,8 'aaa' #000000 font -12 bold",
                                        "DrawLine 10,5 27,5 #000000 1", "DrawLine 10,24 27,24 #000000 1",
                                        "DrawLine 10,5 10,24 #000000 1"}));
    TxDrawPosition second = At(28, kTxPieceLineEnd);
    second.pieceRect.right = 46;
    EXPECT_EQ(Draw(3, 3, second), (Calls{"TextOut 28,8 'bbb' #000000 font -12", "DrawLine 28,5 45,5 #000000 1",
                                         "DrawLine 28,24 45,24 #000000 1", "DrawLine 45,5 45,24 #000000 1"}));
}

TEST_F(TxDrawTextTest, LinesOfAStyle) {
    struct Case {
        int attribute;
        Calls lines;
    };
    // Four characters reach from 10 to 34. Underlines start one unit below the baseline of 20, an
    // overline lies on the text top of 8, and hidden text gets a grey line at 17.
    const Case cases[] = {
        {kTxAttrDoubleUnderline, {"DrawLine 10,21 34,21 #000000 1", "DrawLine 10,23 34,23 #000000 1"}},
        {kTxAttrDottedUnderline, {"DrawLine 10,21 34,21 #000000 1 dotted"}},
        {kTxAttrOverline, {"DrawLine 10,8 34,8 #000000 1"}},
        {kTxAttrHidden, {"DrawLine 10,17 34,17 #808080 1"}},
    };
    for (const Case& c : cases) {
        // A new document for each case keeps the attribute of the case before from adding its own
        // lines.
        TxDisposeDocument(fDoc);
        fDoc = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
        SetText("ab c");
        SetAttribute(0, 4, c.attribute);
        TxDrawPosition at = At();
        Calls calls = Draw(0, 4, at);
        ASSERT_FALSE(calls.empty());
        // The first call is the text; what remains are the lines to compare.
        calls.erase(calls.begin());
        EXPECT_EQ(calls, c.lines) << "attribute " << c.attribute;
    }
}

TEST_F(TxDrawTextTest, WordUnderlineSkipsBlanksAndPunctuation) {
    SetText(" ab, cd    ");
    SetAttribute(0, 11, kTxAttrWordUnderline);
    TxDrawPosition at = At();
    // "ab" covers offsets 1 to 3, so its line runs from 16 to 28, and "cd" covers 5 to 7, from 40
    // to 52. The comma and the blanks between them break the line.
    Calls calls = Draw(0, 8, at);
    EXPECT_EQ(calls, (Calls{"TextOut 10,8 ' ab, cd ' #000000 font -12", "DrawLine 16,21 28,21 #000000 1",
                            "DrawLine 40,21 52,21 #000000 1"}));
    at = At();
    EXPECT_EQ(Draw(8, 3, at).size(), 1u) << "blanks only: no underline";
}

TEST_F(TxDrawTextTest, PositionsAreClampedAndInvisibleTextDrawsNothing) {
    SetText("ab");
    // Both values lie beyond what is passed to the device and are held at 16380 and -16380, the
    // baseline after the ascent has been taken off.
    TxDrawPosition at = At(20000);
    at.baseline = -30000;
    EXPECT_EQ(Draw(0, 2, at), (Calls{"TextOut 16380,-16380 'ab' #000000 font -12"}));

    at = At();
    EXPECT_TRUE(Draw(0, 2, at, 0, 3, [](TxDrawState& s) { s.walker.style.styleFlags |= kTxStyleInvisible; }).empty());
    // Invisible text also leaves the pen where it was.
    EXPECT_EQ(at.pen, 10);
}

TEST_F(TxDrawTextTest, DisplayStyleAndRelativeSize) {
    SetText("link");
    TxStyleInfo bold = TxGetStyleRecord(fDoc, 0);
    bold.attributes[kTxAttrBold] = 1;
    int32_t id = TxAddNamedStyle(fDoc, bold, nullptr);
    TxDrawPosition at = At();
    // The document's own style stays plain; the bold comes from the display style set in the
    // walker alone.
    EXPECT_EQ(Draw(0, 4, at, 0, 3, [id](TxDrawState& s) { s.walker.displayStyleId = id; }),
              (Calls{"TextOut 10,8 'link' #000000 font -12 bold"}));

    TxStyleInfo half = TxGetStyleRecord(fDoc, 0);
    half.attributes[kTxAttrRelativeSize] = 6;  // six twelfths of 12 points
    TxStyleInfo used{};
    // The record passed in keeps its relative size. The one filled in holds the reduced size with
    // the relative size back at 0, so it stands on its own.
    TxDefaultSelectFontProc(fDoc, &half, nullptr, &used, 0, 0);
    EXPECT_EQ(used.pointSize, 6 * kTxFixedOne);
    EXPECT_EQ(used.attributes[kTxAttrRelativeSize], 0);
    EXPECT_EQ(used.ascent, 5) << "metrics of the size in force";
}

}  // namespace
