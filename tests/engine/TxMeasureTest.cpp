/*
 * Checks the measuring of text: where each character stands, how fractions of a unit and
 * justification extra are carried along, and which class bits a character gets. The test platform
 * supplies the advances and the resolution is set to 72, so that a point is one unit and the
 * expected positions can be worked out by hand. Many tests go through the fixture's Positions,
 * which hands the bytes straight to the measuring call; the document is there for its device and
 * style records and needs no text of its own. The small capitals tests build on the same fixture
 * with a narrower advance.
 */
#include "TxMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TxDeviceFonts.h"
#include "TxDeviceLayer.h"
#include "TxDisplay_p.h"
#include "TxDocument.h"
#include "TxEditShift_p.h"
#include "TxEngineFixture.h"
#include "TxFormat.h"
#include "TxGeometry.h"
#include "TxHooks.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxStyleWalker.h"
#include "TxTestGraphics.h"

namespace {

// Members are set up before the constructor's body runs, so the document is made with the test
// platform and the engine already in place. The destructor's body runs before they go, so the
// document is disposed of while both still exist.
class TxMeasureTest : public ::testing::Test {
protected:
    TxMeasureTest() {
        // Has to come before the document is made, so that the document takes up this resolution.
        // The default is shared by the whole process, which is why the destructor puts the usual
        // one back for the tests that follow.
        TxSetDefaultResolution(72);
        document = TxNewDocument(&engine.globals, kTxScreenDevice, 0, 0, 0, 0);
    }
    ~TxMeasureTest() override {
        TxDisposeDocument(document);
        TxSetDefaultResolution(kTxScreenResolution);
    }

    // Measures the text in the given style, or in the engine's default one. Entry i of the result
    // is where character i starts and the last entry is the width of the whole text, hence one
    // entry more than there are characters. The classes are one for each character and are asked
    // for only when a vector is passed.
    std::vector<int32_t> Positions(const std::string& text, int32_t extra = 0, const TxStyleInfo* style = nullptr,
                                   std::vector<uint16_t>* classes = nullptr) {
        std::vector<int32_t> positions(text.size() + 1);
        if (classes != nullptr) classes->resize(text.size());
        TxMeasureText(document, style != nullptr ? style : &engine.globals.defaultStyle,
                      reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()), extra, positions.data(),
                      classes != nullptr ? classes->data() : nullptr);
        return positions;
    }

    TxTestPlatformScope platform;
    TxEngineFixture engine;
    TxDocRef document = 0;
};

TEST_F(TxMeasureTest, TwelvePointCourierHoldsTenCharactersAnInch) {
    // Positions are the running sum with its fraction cut off: 7.2 gives 7, five characters give
    // 36 and sixty give 432. Rounding each width by itself would give 420 for the sixty. The 61st
    // character shows that the next one no longer fits.
    std::vector<int32_t> positions = Positions(std::string(61, 'a'));
    ASSERT_EQ(positions[1], 7) << "premise: 'a' advances 7.2 units, the fraction carried";
    EXPECT_EQ(positions[5], 36);
    EXPECT_EQ(positions[10], 72);
    EXPECT_EQ(positions[60], 432) << "a six-inch line holds exactly 60 characters";
    EXPECT_GT(positions[61], 432);
}

TEST_F(TxMeasureTest, ExtraSpaceCarriesItsFractionAcrossBreaks) {
    platform->metrics.advance = 0.5;  // 6 units at 12 points
    std::vector<int32_t> plain = Positions("ab cd ef");
    // The breaks are the characters at 2 and 5, so entries 3 and 6 are the first positions that
    // show each break's share of the extra.
    std::vector<int32_t> spread = Positions("ab cd ef", 7);
    EXPECT_EQ(spread[3] - plain[3], 3) << "3.5 units at the first break, the half carried";
    EXPECT_EQ(spread[6] - plain[6], 7) << "and 4 at the second";
    EXPECT_EQ(spread[8] - plain[8], 7);
}

TEST_F(TxMeasureTest, ControlsHyphensAndInvisibleStyles) {
    // The literal is split after \x1f because the d that follows is a hexadecimal digit and would
    // otherwise be read as part of the escape.
    std::vector<int32_t> positions = Positions(std::string("a\rb\nc\x1f" "d-", 8));
    auto width = [&](int i) { return positions[size_t(i + 1)] - positions[size_t(i)]; };
    EXPECT_EQ(width(1), 0) << "paragraph end";
    EXPECT_EQ(width(3), 0) << "line end";
    EXPECT_EQ(width(5), width(7)) << "the optional hyphen is as wide as the hyphen";

    // An invisible style still fills both arrays, with zeros, so a caller can read them as it does
    // for other styles.
    TxStyleInfo invisible = engine.globals.defaultStyle;
    invisible.styleFlags |= kTxStyleInvisible;
    std::vector<uint16_t> classes;
    std::vector<int32_t> none = Positions("abc", 0, &invisible, &classes);
    EXPECT_EQ(none, (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(classes, (std::vector<uint16_t>{0, 0, 0}));
}

TEST_F(TxMeasureTest, CharacterClasses) {
    struct Case {
        uint8_t c;
        uint32_t mask;
        uint32_t expected;
    };
    const Case cases[] = {
        {' ', 0xFFFF, 0x07},          {'\r', 0xFFFF, 0x147},       {'\n', 0xFFFF, 0x247},
        {'\t', 0xFFFF, 0x447},        {12, 0xFFFF, 0x8047},        {14, 0xFFFF, 0x4047},
        {31, 0xFFFF, 0x39},           {127, 0xFFFF, 0x80},         {'a', 0xFFFF, 0x30},
        {'-', 0xFFFF, 0x32},          {'.', 0xFFFF, 0x14},         {',', 0xFFFF, 0x14},
        {'\'', 0xFFFF, 0x30},         {0x93, 0xFFFF, 0x14},        {'7', 0x40000, 0x40000},
        {'Q', 0x100000, 0x100000},    {'q', 0x100000, 0},          {'.', 0x80000, 0x80000},
        {'"', kTxClassQuoteMask, 0x04000000}, {0x92, kTxClassQuoteMask, 0x28000000},
        {'?', kTxClassPunctuation, kTxClassPunctuation}, {'q', kTxClassNone, kTxClassNone},
    };
    // The answer is cut down to the bits that the mask asks for: 'a' gives 0x30 under 0xFFFF,
    // while 'q' asked only for 0x100000 gives 0 and 'Q' gives that bit.
    for (const Case& c : cases)
        EXPECT_EQ(TxCharacterClass(&engine.globals, engine.globals.defaultStyle, &c.c, 1, 0, c.mask), c.expected)
            << "byte " << int(c.c);
}

// The bytes are the curly quotes of Windows code page 1252.
TEST_F(TxMeasureTest, SmartQuotes) {
    EXPECT_EQ(TxSmartQuote(&engine.globals, TxQuoteSide::Opening, TxQuoteKind::Double), 0x93);
    EXPECT_EQ(TxSmartQuote(&engine.globals, TxQuoteSide::Closing, TxQuoteKind::Double), 0x94);
    EXPECT_EQ(TxSmartQuote(&engine.globals, TxQuoteSide::Opening, TxQuoteKind::Single), 0x91);
    EXPECT_EQ(TxSmartQuote(&engine.globals, TxQuoteSide::Closing, TxQuoteKind::Single), 0x92);
}

TEST_F(TxMeasureTest, FontMetricsOfAStyle) {
    TxStyleInfo style = engine.globals.defaultStyle;
    style.attributes[kTxAttrDoubleUnderline] = -1;
    TxDefaultFontProc(document, &style, &engine.globals.defaultFont);
    EXPECT_EQ(style.ascent, 11);   // 12 * 1827 / 2048 rounded
    EXPECT_EQ(style.descent, 5);   // 12 * 838 / 2048 rounded
    EXPECT_EQ(style.leading, 2) << "double underline adds two units of leading";
    // The procedure has to let go of the device it used for the metrics; a count left above zero
    // would mean it is still held.
    EXPECT_EQ(TxDocumentDevice(document)->useCount, 0);
}

TEST_F(TxMeasureTest, AStylesOwnWidthsMarkItsRecordAndAreMeasured) {
    TxStyleInfo style = TxGetStyleRecord(document, 0);
    // A copy as measuring and drawing hold it, its font looked up.
    style.platformFont = 77;
    style.fontCacheIndex = 3;
    // One width for each byte value. With 5 units everywhere, "abc" comes to 15, which the font's
    // own advances would not give.
    int32_t widths[256];
    std::fill(widths, widths + 256, 5);
    TxSetStyleCharWidths(document, &style, widths);
    EXPECT_TRUE(TxGetStyleRecord(document, 0).recordState & kTxStyleOwnWidths)
        << "the record is found although the copy carries a font";
    EXPECT_EQ(Positions("abc", 0, &style).back(), 15);
}

// A font's bytes are measured as texts first hold them: a text of bytes
// already measured, of bytes new to the font and of both in any order is
// placed by each byte's own advance.
TEST_F(TxMeasureTest, EachTextIsPlacedByTheAdvancesOfItsOwnBytes) {
    platform->metrics.advance = 0.5;           // 6 units at 12 points
    platform->metrics.advanceOf['i'] = 0.25;   // 3
    platform->metrics.advanceOf['W'] = 1.0;    // 12
    platform->metrics.advanceOf['m'] = 0.75;   // 9
    const struct {
        const char* text;
        std::vector<int32_t> positions;
    } cases[] = {
        {"ii", {0, 3, 6}},
        {"Wii", {0, 12, 15, 18}},
        {"imWa", {0, 3, 12, 24, 30}},
        {"maW\r", {0, 9, 15, 27, 27}},
        {"aaaa", {0, 6, 12, 18, 24}},
    };
    // The order of the cases matters, since they share one document and its font: "ii" brings in
    // only i, "Wii" adds W to a known byte, "imWa" mixes known and new ones, and "aaaa" holds
    // nothing new.
    for (const auto& c : cases) EXPECT_EQ(Positions(c.text), c.positions) << c.text;
}

// A measure is the running sum of each character's width as the widths
// mode gives it (letter spacing, the justification extra and the carried
// fraction included), however the measure adds them up: stretches of one
// text measured one after the other with the fraction carried, bytes first
// met in the middle of a stretch, letter spacing of either sign, spread
// extra with and without breaks.
TEST_F(TxMeasureTest, PositionsAreTheRunningSumOfTheWidthsModesWidths) {
    platform->metrics.advance = 0.6;
    platform->metrics.advanceOf['i'] = 0.27;
    platform->metrics.advanceOf['W'] = 0.93;
    platform->metrics.advanceOf[0xE9] = 0.61;
    const struct {
        std::string text;
        TxFixed letterSpacing;
        int32_t extra;
    } cases[] = {
        {"INT. HOUSE - NIGHT\r", 0, 0},
        {"Wii iW \xE9t\xE9 mW", 0, 0},
        {"Wii iW \xE9t\xE9 mW", kTxFixedOne / 3, 0},
        {"Wii iW \xE9t\xE9 mW", -kTxFixedOne / 7, 0},
        {"ab cd ef gh", 0, 7},
        {"abcdefgh", 0, 5},
        {"ab cd ef gh", kTxFixedOne / 5, 9},
        {std::string(500, 'a') + "\r", 0, 0},
    };
    for (const auto& c : cases) {
        TxStyleInfo style = TxGetStyleRecord(document, 0);
        style.letterSpacing = c.letterSpacing;
        TxFontInfo font = TxFontRecordOfStyle(document, &engine.globals, style);
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.text.data());
        const int32_t count = int32_t(c.text.size());
        // Two stretches of one sum, the first ending part way into the text.
        for (const int32_t split : {count, count / 3, 1}) {
            std::vector<int32_t> measured(size_t(count) + 1);
            // Starts with a quarter of a unit, as if earlier text had left it over, so that a
            // measure which ignores the fraction handed in is found out.
            TxFixed carry = kTxFixedOne / 4;
            // The extra is shared out by length and the second stretch gets the remainder, so none
            // is lost in the division: with 7 units, 11 characters and a split at 3, the first
            // gets 1 and the second 6.
            const int32_t extraFirst = c.extra * split / count;
            int32_t total = TxMeasureText(document, &style, bytes, split, extraFirst, measured.data(), nullptr, &carry);
            std::vector<int32_t> rest(size_t(count - split) + 1);
            if (split < count)
                total += TxMeasureText(document, &style, bytes + split, count - split, c.extra - extraFirst,
                                       rest.data(), nullptr, &carry);
            // The second stretch's positions start again from zero, so each is moved along by the
            // position where the first stretch ended.
            for (int32_t i = 1; i <= count - split; ++i) measured[size_t(split + i)] = measured[size_t(split)] + rest[size_t(i)];

            // The same two stretches again through the widths mode, with a carry of its own that
            // starts at the same quarter, give the sum to compare with.
            std::vector<int32_t> expected(size_t(count) + 1, 0);
            TxFixed expectedCarry = kTxFixedOne / 4;
            std::vector<int32_t> widths(static_cast<size_t>(count));
            // Breaks are counted within each stretch, since each call spreads its own share of the
            // extra over its own breaks.
            const auto breaks = [&](int32_t from, int32_t n) { return TxCountBreakChars(bytes + from, n, ' '); };
            TxCharacterPositions(&engine.globals, TxDocumentDevice(document), &style, &font, kTxPositionsWidths, bytes,
                                 split, extraFirst, breaks(0, split), widths.data(), &expectedCarry);
            if (split < count)
                TxCharacterPositions(&engine.globals, TxDocumentDevice(document), &style, &font, kTxPositionsWidths,
                                     bytes + split, count - split, c.extra - extraFirst, breaks(split, count - split),
                                     widths.data() + split, &expectedCarry);
            for (int32_t i = 0; i < count; ++i) expected[size_t(i + 1)] = expected[size_t(i)] + widths[size_t(i)];
            EXPECT_EQ(measured, expected) << c.text << " split at " << split;
            EXPECT_EQ(total, expected.back()) << c.text;
            // The carry is compared as well as the positions: a wrong one could leave this
            // stretch's whole units right and shift only the text measured after it.
            EXPECT_EQ(carry, expectedCarry) << c.text << " split at " << split;
        }
    }
}

}  // namespace

namespace {

// Adds a small capitals style to the measuring fixture. The base constructor has already made the
// document by the time the advance is changed here, which is still before any test measures with
// it.
class TxMeasureSmallCapsTest : public TxMeasureTest {
protected:
    TxMeasureSmallCapsTest() {
        platform->metrics.advance = 0.5;  // 6 units at 12 points, 4.5 at 9
        caps = engine.globals.defaultStyle;
        caps.attributes[kTxAttrSmallCaps] = -1;  // 75 percent
    }
    TxStyleInfo caps;
};

TEST_F(TxMeasureSmallCapsTest, LowerCaseIsMeasuredInTheSmallerCompanion) {
    // The capital takes 6 units and each small one 4.5, in one sum across the change of size: 6,
    // 10.5, 15, 19.5 and 24, with the fractions cut off.
    EXPECT_EQ(Positions("Hello", 0, &caps), (std::vector<int32_t>{0, 6, 10, 15, 19, 24}));
}

TEST_F(TxMeasureSmallCapsTest, ExtraSpaceIsSharedByBreaksAcrossRunsWithItsFractionCarried) {
    // Runs "x ", "Y", " z"; 3 units over two breaks is 1.5 a break: the
    // first run takes 1 and carries a half, the third takes 2.
    std::vector<int32_t> plain = Positions("x Y z", 0, &caps);
    std::vector<int32_t> spread = Positions("x Y z", 3, &caps);
    EXPECT_EQ(spread[2] - plain[2], 1);
    // "Y" holds no break, so it takes none of the extra and only passes the carried half on to the
    // last run.
    EXPECT_EQ(spread[3] - plain[3], 1);
    EXPECT_EQ(spread[5] - plain[5], 3);
}

TEST_F(TxMeasureTest, ScaledWidthDifference) {
    platform->metrics.advance = 0.5;
    TxStyleInfo ten = engine.globals.defaultStyle;
    ten.pointSize = 10 * kTxFixedOne;
    const uint8_t text[] = "aaaaa";
    // Starts at -1, a value the test does not expect back, so that the 0 below shows the call has
    // written its result. The empty text at the end must likewise replace the 1 left by the call
    // before it.
    int32_t scaled = -1;
    EXPECT_EQ(TxScaledWidthDifference(document, &ten, text, 5, &scaled), 0);
    EXPECT_EQ(scaled, 0) << "unscaled";
    // 4/3: 25 units scaled are 33; the 13-unit face made for 96 dots per
    // inch gives 32.5, so 32.
    TxSetScaling(document, TxScaling{0, 0, TxMakeScale(4, 3)}, 0);
    EXPECT_EQ(TxScaledWidthDifference(document, &ten, text, 5, &scaled), 1);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(TxScaledWidthDifference(document, &ten, text, 0, &scaled), 0);
    EXPECT_EQ(scaled, 0) << "empty text";
}

TEST_F(TxMeasureTest, CharacterInformationOfTheStyleInForce) {
    const uint8_t text[] = "abc";
    // Lengthens the style runs by three characters without putting any into a text block; the
    // bytes themselves are passed straight to the procedure in classAt.
    TxShiftForInsertion(document, 0, 3, -1);
    TxStyleInfo bold{}, mask{};
    bold.attributes[kTxAttrBold] = 1;
    mask.attributes[kTxAttrBold] = -1;
    TxRange last{2, 3};
    TxSetStyleInfo(document, &last, bold, mask, 0);
    // Asks as a caller in the engine would: a walker is set at the offset, and the procedure comes
    // from the style the walker finds there, so a change of runs shows in the next call.
    auto classAt = [&](int32_t offset) {
        TxStyleWalker walker;
        TxInitStyleWalker(document, offset, &walker, false);
        auto info = TxLookupProc<TxStyleProcTraits<kTxStyleProcCharInfo>::Proc>(walker.style.procs[kTxStyleProcCharInfo]);
        return info(document, &walker, text, 3, offset, 0xFFFF);
    };
    // 0x30 is what a plain letter gives in the table of classes above. Offset 1 is the last
    // character before the bold run at 2, and there 0x06 is added.
    EXPECT_EQ(classAt(0), 0x30u);
    EXPECT_EQ(classAt(1), 0x36u) << "the style changes after it";
    EXPECT_EQ(classAt(2), 0x30u) << "the text ends after it";

    TxRange first{0, 1};
    TxStyleInfo hidden{}, hiddenMask{};
    hidden.attributes[kTxAttrHidden] = 1;
    hiddenMask.attributes[kTxAttrHidden] = -1;
    TxSetStyleInfo(document, &first, hidden, hiddenMask, 0);
    EXPECT_NE(classAt(0), 0u);
    // The hidden style alone leaves the character its classes; they drop to 0 only once the
    // document collapses hidden text. The flag is added to the attributes already set, so the
    // others are kept.
    TxSetAttributes(document, TxGetAttributes(document) | kTxAttrHiddenCollapsed);
    EXPECT_EQ(classAt(0), 0u) << "the caret passes over hidden text";
}

}  // namespace
