/*
 * Checks the state the engine sets up at start-up and the small conversions that stand beside it.
 * Most engine tests take a started engine from TxEngineFixture. The shutdown test builds its own
 * memory and globals, because it has to read the memory count before start-up and again after
 * shutdown. Procedures are reached through ids, so the tests also pin what a lookup does with a
 * wrong form, an unknown id and the id 0.
 */
#include "TxGlobals.h"

#include <gtest/gtest.h>

#include <cstring>

#include "TxEngineFixture.h"
#include "TxProcTable.h"
#include "TxUtilities.h"

namespace {

TEST(TxGlobalsTest, StartUpFillsLimitsDefaultsAndHooks) {
    TxEngineFixture engine;
    const TxGlobals& g = engine.globals;
    EXPECT_EQ(g.textBlockLimit, 4096);
    EXPECT_EQ(g.offscreenByteLimit, 0x1000000);
    EXPECT_EQ(g.minContainerWidth, 16);
    EXPECT_EQ(g.defaultPar.defaultTabSpacing, 24);
    EXPECT_EQ(g.specialChars[kTxCharParagraph], 13);
    EXPECT_EQ(g.specialChars[kTxCharForwardDelete], 127);
    EXPECT_EQ(g.specialStrings[15][0], 1);
    EXPECT_EQ(g.specialStrings[15][1], 133);  // the ellipsis
    // Sizes are fixed-point with 0x10000 as one, so 0xC0000 is 12 points.
    EXPECT_EQ(g.defaultStyle.pointSize, 0xC0000);
    EXPECT_EQ(g.defaultStyle.backColor, (TxColor{0xFFFF, 0xFFFF, 0xFFFF, 0}));
    EXPECT_EQ(g.furtherValues[0], -1);
    EXPECT_EQ(g.fileHandlers, 0u);  // built by the first save or read
    // Id 0 looks up to a null procedure, so a slot left at 0 would have nothing to call.
    for (TxProcId id : g.defaultHooks.slot) EXPECT_NE(id, 0u);
    for (TxProcId id : g.defaultStyle.procs) EXPECT_NE(id, 0u);
    for (TxProcId id : g.defaultPar.procs) EXPECT_NE(id, 0u);
    for (const TxMeasureCacheEntry& cache : g.measureCaches) {
        EXPECT_EQ(cache.blockStart, -1);
        EXPECT_EQ(TxGetBlockFlags(cache.positions) & kTxPurgeLevelMask, 224);
    }
}

TEST(TxGlobalsTest, ShutdownReleasesEveryGlobalBlock) {
    TxMemoryGlobals memory;
    TxInitMemory(&memory, 0);
    // The baseline is read after TxInitMemory, so only what start-up allocates has to be given
    // back.
    int32_t before = TxGetMemoryUsed(&memory, 0, false);
    TxGlobals globals;
    TxInitEngine(&globals, &memory);
    TxShutdown(&globals);
    EXPECT_EQ(TxGetMemoryUsed(&memory, 0, false), before);
    EXPECT_EQ(memory.allocationTotal, 2048);
    TxDisposeMemory(&memory);
}

int gGlobalsNotified = 0;
// Counts a notice only when its verb is 0; another verb leaves the count as it is.
void CountNotice(TxGlobals*, TxDocRef, int32_t verb) { gGlobalsNotified += verb == 0 ? 1 : 0; }

TEST(TxGlobalsTest, InstallingDefaultHooksTellsTheNotificationProcedure) {
    TxEngineFixture engine;
    // The procedure goes in after start-up, so the single notice expected below comes from the
    // explicit install.
    engine.globals.notifyProc = &CountNotice;
    gGlobalsNotified = 0;
    TxInstallDefaultHooks(&engine.globals);
    EXPECT_EQ(gGlobalsNotified, 1);
}

TEST(TxGlobalsTest, ProceduresAreCalledOnlyInTheirOwnForm) {
    TxEngineFixture engine;
    TxProcId cutter = engine.globals.defaultHooks.slot[kTxHookRunCutter];
    // The template argument states the form the caller expects. The same id asked for as an edit
    // hook throws instead of returning a pointer that would be called with the wrong arguments.
    auto proc = TxLookupProc<TxHookTraits<kTxHookRunCutter>::Proc>(cutter);
    EXPECT_EQ(proc(0, nullptr, 0, 17), 17);  // the default cuts nothing
    EXPECT_THROW(TxLookupProc<TxHookTraits<kTxHookEdit>::Proc>(cutter), TxCheckError);
    EXPECT_THROW(TxLookupProc<TxHookTraits<kTxHookEdit>::Proc>(999999), TxCheckError);
    EXPECT_EQ(TxLookupProc<TxHookTraits<kTxHookEdit>::Proc>(0), nullptr);
}

TEST(TxUtilitiesTest, FixedRoundingAndColours) {
    // Halves go upwards, also below zero: 1.5 becomes 2, while -1.5 becomes -1.
    struct { TxFixed in, out; } rounds[] = {{0x18000, 0x20000}, {0x17FFF, 0x10000}, {-0x18000, -0x10000}, {0, 0}};
    for (auto r : rounds) EXPECT_EQ(TxRoundFixed(r.in), r.out) << std::hex << r.in;
    // A channel byte moves to the high half and the low half fills with ones, so 0x80 gives
    // 0x80FF; 0 stays 0.
    struct { uint8_t in; uint16_t out; } channels[] = {{0, 0}, {1, 0x1FF}, {255, 0xFFFF}, {0x80, 0x80FF}};
    for (auto c : channels) {
        TxColor color = TxRGBToColor(c.in, c.in, c.in);
        EXPECT_EQ(color.red, c.out);
        EXPECT_EQ(color.fourth, 0);
        EXPECT_EQ(TxColorToRGB(color), TxMakeColorRef(c.in, c.in, c.in));
    }
    EXPECT_TRUE(TxColorsEqual({1, 2, 3, 4}, {1, 2, 3, 9}));  // the fourth channel is not compared
}

TEST(TxUtilitiesTest, RectanglesTowardsThePlatformAreClamped) {
    TxPoint offset{10, 20};
    // The engine's order is top, left, bottom, right and the platform's is left, top, right,
    // bottom. The offset is added before the clamp: left is -20000 + 20, cut to -16380, while
    // right is 5 + 20 = 25.
    TxPlatformRect r = TxRectToPlatform({0, -20000, 20000, 5}, &offset);
    EXPECT_EQ(r, (TxPlatformRect{-16380, 10, 25, 16380}));
    EXPECT_EQ(TxRectToEngine({1, 2, 3, 4}), (TxRect{2, 1, 4, 3}));
    TxRect wide{0, -9000, 10, 9000};
    // Only left and right are limited; top and bottom keep their values.
    TxClampRectWidth(&wide);
    EXPECT_EQ(wide, (TxRect{0, -8192, 10, 8192}));
}

TEST(TxUtilitiesTest, StyleBitsUnderlineKindsAndPascalStrings) {
    TxStyleInfo style{};
    // Bit n stands for attributes[n], so 0x80000005 turns on 0, 2 and 31, the last being the top
    // bit of the word.
    TxBitsToMask(0x80000005u, &style);
    EXPECT_EQ(style.attributes[0], -1);
    EXPECT_EQ(style.attributes[1], 0);
    EXPECT_EQ(style.attributes[31], -1);
    EXPECT_EQ(TxMaskToBits(style), 0x80000005u);

    struct {
        int attribute;
        uint32_t flags;
        int32_t kind;
    } kinds[] = {{kTxAttrDoubleUnderline, 0, kTxLineDouble},
                 {kTxAttrDottedUnderline, 0, kTxLineDotted},
                 {kTxAttrWordUnderline, 0, kTxLineWords},
                 {kTxAttrOverline, 0, kTxLineOver},
                 {kTxAttrWordUnderline, kTxStyleUnderlineSpaces, kTxLineUnderSpaces},
                 {kTxAttrUnderline, kTxStyleUnderlineSpaces, kTxLineUnderSpaces},
                 {kTxAttrUnderline, 0, 0}};
    for (auto k : kinds) {
        TxStyleInfo s{};
        s.attributes[k.attribute] = -1;
        s.styleFlags = k.flags;
        EXPECT_EQ(TxUnderlineKind(s), k.kind) << "attribute " << k.attribute;
    }

    uint8_t buffer[300];
    std::strcpy(reinterpret_cast<char*>(buffer), "Courier");
    // The text moves up one byte to make room for the length, so a plain front-to-back copy would
    // overwrite characters not yet read.
    TxCToPascal(buffer, reinterpret_cast<char*>(buffer));  // in place
    EXPECT_EQ(buffer[0], 7);
    EXPECT_EQ(buffer[1], 'C');
    char back[300];
    TxPascalToC(back, buffer);
    EXPECT_STREQ(back, "Courier");
    // A length of 400 kept in one byte would wrap to 144.
    std::string longText(400, 'x');
    TxCToPascal(buffer, longText.c_str());
    EXPECT_EQ(buffer[0], 255);  // cut, never wrapped around
}

}  // namespace
