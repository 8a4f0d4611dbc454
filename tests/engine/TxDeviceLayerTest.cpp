/*
 * Checks the layer between documents and the graphics platform, using a test platform that logs
 * calls and counts open window contexts and live fonts. Contexts are counted: the first use opens
 * the window's context, nested uses share it, and the last release gives it back, also when
 * drawing throws. On top of that the tests cover drawing brackets, clipping, offscreen bands, lent
 * contexts, and the choice and caching of fonts. Much of it depends on strict pairing, so many
 * tests end by checking that use counts and open contexts are back at zero.
 */
#include "TxDeviceLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "TxDeviceFonts.h"
#include "TxDisplay_p.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDrawLines.h"
#include "TxEdit.h"
#include "TxEngineFixture.h"
#include "TxForeignDC.h"
#include "TxGeometry.h"
#include "TxOffscreen.h"
#include "TxRegion.h"
#include "TxShape.h"
#include "TxTestGraphics.h"
#include "TxUtilities.h"

namespace {

constexpr uint32_t kWindow = 5;

// The document is disposed of in the destructor body, before the members go, because it needs both
// the engine and the platform. Members are then destroyed in reverse order, the engine ahead of
// the platform it draws its memory from.
class TxDeviceLayerTest : public ::testing::Test {
protected:
    TxDeviceLayerTest() { platform->AddWindow(kWindow); }
    ~TxDeviceLayerTest() override {
        if (document != 0) TxDisposeDocument(document);
    }

    TxDocRef NewWindowDocument() {
        // Engine rectangles run top, left, bottom, right, so this area is 200 high and 300 wide.
        // One shape serves for both area arguments, and the test still owns it after the document
        // is made, hence the disposal below. The fixture remembers one document, so call this once
        // per test.
        TxRect visible{0, 0, 200, 300};
        TxBlockRef shape = TxNewShape(&engine.globals, &visible);
        document = TxNewDocument(&engine.globals, int32_t(kWindow), shape, shape, 0, 0);
        TxDisposeShape(shape);
        return document;
    }

    // Looks the device up afresh on each call, since the record it lies in can move while the
    // document is not locked.
    TxDevice& Device() { return *TxDocumentDevice(document); }

    TxTestPlatformScope platform;  // before the engine, which takes its memory context from it
    TxEngineFixture engine;
    TxDocRef document = 0;
};

TEST_F(TxDeviceLayerTest, WindowContextIsHeldUntilTheLastRelease) {
    NewWindowDocument();
    TxDevice& device = Device();
    TxGraphicsContext* first = TxGetDeviceDC(&device);
    ASSERT_NE(first, nullptr);
    // A font is selected before the engine selects its own, so there is something to restore. The
    // engine's font must survive the first release, as one use is still open, and give way to this
    // one only at the last.
    TxFontHandle before = platform->CreateFont(TxLogFont{});
    first->SelectFont(before);
    TxStyleInfo style = engine.globals.defaultStyle;
    TxSelectStyleFont(&engine.globals, &device, &style, &engine.globals.defaultFont);
    EXPECT_EQ(TxGetDeviceDC(&device), first);
    EXPECT_EQ(platform->OpenWindowContexts(), 1);

    TxReleaseDeviceDC(&device);
    EXPECT_EQ(device.useCount, 1);
    EXPECT_EQ(platform->OpenWindowContexts(), 1);
    EXPECT_NE(first->GetSelectedFont(), before);

    TxReleaseDeviceDC(&device);
    EXPECT_EQ(device.useCount, 0);
    EXPECT_EQ(platform->OpenWindowContexts(), 0);
    EXPECT_EQ(first->GetSelectedFont(), before) << "the font selected before the engine's first is put back";
    EXPECT_EQ(device.context, nullptr);
}

TEST_F(TxDeviceLayerTest, ReleasingTooOftenDoesNothingFurther) {
    NewWindowDocument();
    // There is no use to end here, so the count must stay at 0. Were it to drop to -1, the next
    // use would only bring it back to 0 and the pairing of open and release would be off by one.
    TxReleaseDeviceDC(&Device());
    EXPECT_EQ(Device().useCount, 0);
    EXPECT_EQ(platform->OpenWindowContexts(), 0);
    // The next use still gives the window's context back when it ends.
    TxGetDeviceDC(&Device());
    EXPECT_EQ(platform->OpenWindowContexts(), 1);
    TxReleaseDeviceDC(&Device());
    EXPECT_EQ(platform->OpenWindowContexts(), 0);
    EXPECT_EQ(Device().context, nullptr);
}

TEST_F(TxDeviceLayerTest, PaletteMakesColoursPaletteRelative) {
    NewWindowDocument();
    TxColor red = TxRGBToColor(255, 0, 0);
    TxGetDeviceDC(&Device());
    // Platform colours hold red in the lowest byte, so full red is 0x0000FF. With a palette set,
    // the same value carries an extra flag.
    EXPECT_EQ(TxDeviceColor(Device(), red), 0x0000FFu);
    TxReleaseDeviceDC(&Device());

    // The palette is set while no use is open, and the context is then obtained anew.
    TxSetDevicePalette(document, 7);
    TxGetDeviceDC(&Device());
    EXPECT_EQ(TxDeviceColor(Device(), red), 0x0000FFu | kTxPaletteRelative);
    TxReleaseDeviceDC(&Device());
}

// Each bracket adds one use and one entry on the device's state stack, and its destructor takes
// both away. Leaving the inner bracket must keep the document's device current; only leaving the
// outer one returns to the engine's default device.
TEST_F(TxDeviceLayerTest, BracketsNestAndUseCountsReturnToZero) {
    NewWindowDocument();
    EXPECT_EQ(TxGetCurrentDrawingDevice(&engine.globals), &engine.globals.defaultDevice);
    {
        TxDrawingBracket outer(document);
        EXPECT_EQ(TxGetCurrentDrawingDevice(&engine.globals), &Device());
        EXPECT_EQ(Device().useCount, 1);
        {
            TxDrawingBracket inner(document);
            EXPECT_EQ(Device().useCount, 2);
            EXPECT_EQ(TxGetBlockCount(Device().stateStack), 2);
        }
        EXPECT_EQ(Device().useCount, 1);
        EXPECT_EQ(TxGetCurrentDrawingDevice(&engine.globals), &Device());
    }
    EXPECT_EQ(Device().useCount, 0);
    EXPECT_EQ(TxGetBlockCount(Device().stateStack), 0);
    EXPECT_EQ(TxGetLockCount(document), 0);
    EXPECT_EQ(platform->OpenWindowContexts(), 0);
    EXPECT_EQ(TxGetCurrentDrawingDevice(&engine.globals), &engine.globals.defaultDevice);
}

TEST_F(TxDeviceLayerTest, BracketSetsTheBackgroundColour) {
    NewWindowDocument();
    // The context is fetched and given back at once because only the pointer is wanted. The test
    // platform hands out the same object for the window again, so its state can be read while the
    // bracket has it in use.
    auto* context = static_cast<TxTestContext*>(platform->GetWindowContext(kWindow));
    platform->ReleaseWindowContext(kWindow, context);
    TxColor grey = TxRGBToColor(0x80, 0x80, 0x80);
    {
        TxDrawingBracket bracket(document, &grey);
        EXPECT_EQ(context->BackColor(), 0x808080u);
    }
    EXPECT_EQ(Device().background, grey) << "the colour passed in replaces the device's";

    // A document that fills its own background keeps it whatever is passed.
    TxSetBackgroundColor(document, TxRGBToColor(0, 0, 0xFF));
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    // With this flag the document's own blue wins over the white passed in. Blue is the highest
    // byte of a platform colour, so 0xFF0000 is expected.
    info.flags |= kTxInfoFillBackground;
    TxSetDocInfo(document, info, false, 0);
    TxColor white = TxRGBToColor(255, 255, 255);
    TxDrawingBracket bracket(document, &white);
    EXPECT_EQ(context->BackColor(), 0xFF0000u);
}

TEST_F(TxDeviceLayerTest, ClipIsTheVisibleAreaWithoutTheExclusionArea) {
    NewWindowDocument();
    TxRect hole{50, 100, 80, 150};
    TxBlockRef exclusion = TxNewShape(&engine.globals, &hole);
    TxSetAreas(document, 0, 0, exclusion);
    TxDisposeShape(exclusion);
    platform->Log().clear();
    TxSetDrawingClip(document, kTxClipNormal, 0);
    auto* context = static_cast<TxTestContext*>(platform->GetWindowContext(kWindow));
    platform->ReleaseWindowContext(kWindow, context);
    ASSERT_NE(context->Clip(), nullptr);
    TxRegion clip = *context->Clip();
    // The clip may be cut into rectangles in more than one way, so the test compares its area and
    // not its pieces. Platform rectangles run left, top, right, bottom, so the hole reads {100,
    // 50, 150, 80} here. It is 50 wide and 30 high, which leaves 60000 - 1500 = 58500.
    int64_t area = 0;
    for (const TxPlatformRect& r : clip) {
        area += int64_t(r.right - r.left) * (r.bottom - r.top);
        EXPECT_TRUE(TxIntersectRegions({r}, {{100, 50, 150, 80}}).empty());
    }
    EXPECT_EQ(area, 300 * 200 - 50 * 30);
    EXPECT_EQ(Device().clipFlags, 0u);

    // A pending update region limits the clip further.
    TxRegion pending{{0, 0, 10, 10}};
    TxSetPendingUpdate(document, &pending);
    TxSetDrawingClip(document, kTxClipNormal, 0);
    // The pending region lies inside the visible area and clear of the hole, so the intersection
    // is the region itself.
    EXPECT_EQ(*context->Clip(), pending);
    EXPECT_EQ(Device().useCount, 0);
}

TEST_F(TxDeviceLayerTest, OffscreenDrawingIsDoneInBands) {
    NewWindowDocument();
    // 300 units wide at 32 bits: (300 / 8 + 1) * 32 = 1216 bytes a row.
    engine.globals.offscreenByteLimit = 1216 * 60;
    TxDrawingBracket bracket(document);
    platform->Log().clear();
    TxRect area{0, 0, 200, 300};
    TxRect band;
    TxPoint offset;
    std::vector<TxRect> bands;
    // Beginning supplies the first band. Each end call copies the finished band to the window and
    // either fills in the next one and answers 0, or answers nonzero when the area is done. The
    // body therefore runs before the first test of the condition.
    TxBeginOffscreen(document, area, &band, &offset, 0);
    do {
        EXPECT_TRUE(TxIsOffscreenActive(document));
        EXPECT_EQ(TxGetCurrentDrawingDevice(&engine.globals), &engine.globals.defaultDevice);
        bands.push_back(band);
    } while (!TxEndOffscreen(document, 0, &band, &offset));
    EXPECT_FALSE(TxIsOffscreenActive(document));

    ASSERT_EQ(bands.size(), 4u);  // bands of 61 rows
    EXPECT_EQ(bands.front().top, 0);
    EXPECT_EQ(bands.back().bottom, 200);
    // Bands must meet exactly: a gap would leave rows undrawn and an overlap would draw them
    // twice.
    for (size_t i = 1; i < bands.size(); ++i) EXPECT_EQ(bands[i].top, bands[i - 1].bottom);
    std::vector<std::string> copies = platform->LogOf("CopyPixels");
    ASSERT_EQ(copies.size(), 4u);
    EXPECT_EQ(copies[0], "[window 5] CopyPixels 0,0,300,61 from memory 2 0,0");
    EXPECT_EQ(platform->LogOf("SelectNewBitmap").size(), 4u);
    EXPECT_EQ(TxGetCurrentDrawingDevice(&engine.globals), &Device());
}

TEST_F(TxDeviceLayerTest, SmallOffscreenAreaIsOneBand) {
    NewWindowDocument();
    TxDrawingBracket bracket(document);
    TxRect band;
    TxPoint offset;
    TxBeginOffscreen(document, {10, 20, 40, 60}, &band, &offset, 0);
    EXPECT_EQ(band, (TxRect{10, 20, 40, 60}));
    // Nested offscreen drawing makes no second bitmap.
    TxRect inner;
    // The inner area lies within the outer one and is drawn into the bitmap already in use. Its
    // end call answers 1 without copying; the single copy happens when the outer drawing ends.
    TxBeginOffscreen(document, {10, 20, 20, 30}, &inner, &offset, 0);
    EXPECT_EQ(TxEndOffscreen(document, 0, &inner, &offset), 1);
    EXPECT_EQ(TxEndOffscreen(document, 0, &band, &offset), 1);
    EXPECT_EQ(platform->LogOf("SelectNewBitmap").size(), 1u);
    EXPECT_EQ(platform->LogOf("CopyPixels").size(), 1u);
}

TEST_F(TxDeviceLayerTest, OffscreenDrawingGivesBackTheDeviceThatWasCurrent) {
    NewWindowDocument();
    TxRect band;
    TxPoint offset;
    TxBeginOffscreen(document, {0, 0, 20, 30}, &band, &offset, 0);
    EXPECT_EQ(TxEndOffscreen(document, 0, &band, &offset), 1);
    // Outside any bracket the document's device must not stay current: its
    // record is not locked and may move or go.
    EXPECT_EQ(TxGetCurrentDrawingDevice(&engine.globals), &engine.globals.defaultDevice);
    EXPECT_EQ(Device().useCount, 0);
}

TEST_F(TxDeviceLayerTest, StylesDifferingOnlyInColourShareOneFont) {
    TxStyleInfo black = engine.globals.defaultStyle;
    TxStyleInfo red = black;
    red.textColor = TxRGBToColor(255, 0, 0);
    TxStyleInfo bold = black;
    bold.attributes[kTxAttrBold] = -1;
    const TxFontInfo& font = engine.globals.defaultFont;
    // The engine may hold cached fonts already, so growth is measured from here. Black and red add
    // one entry between them and bold adds another, hence two.
    int32_t before = TxFontCacheCount(&engine.globals);
    TxFontHandle a = TxGetStyleFontAt(&engine.globals, 72, &black, &font);
    TxFontHandle b = TxGetStyleFontAt(&engine.globals, 72, &red, &font);
    TxFontHandle c = TxGetStyleFontAt(&engine.globals, 72, &bold, &font);
    EXPECT_EQ(a, b);
    EXPECT_EQ(black.fontCacheIndex, red.fontCacheIndex);
    EXPECT_NE(a, c);
    EXPECT_EQ(TxFontCacheCount(&engine.globals), before + 2);
    const TxLogFont* logFont = platform->FontOf(c);
    // At 72 units to the inch, 12 points are 12 units. The negative sign asks for the height of
    // the characters and not of the whole cell, as in Windows logical fonts.
    EXPECT_EQ(logFont->height, -12);
    EXPECT_EQ(logFont->weight, 700);
    EXPECT_STREQ(logFont->faceName, "Courier New");
}

// The test device knows its faces as a real one does: a name it does not
// know, such as one with a stray length byte in front, is drawn in a
// narrower stand-in, so a wrong name shows in every line laid out with it.
TEST_F(TxDeviceLayerTest, AFaceTheDeviceDoesNotKnowMeasuresAsItsStandIn) {
    TxFontInfo known = engine.globals.defaultFont;
    TxFontInfo unknown = known;
    // The literal is split because "C" is a hex digit and would otherwise be read as part of the
    // escape. The stray byte 0x11 is 17, the length of the name behind it, so the record's own
    // length byte becomes 18 and the name starts with a control character.
    const std::string stray = "\x11" "Courier Quillmate";
    unknown.faceName[0] = uint8_t(stray.size());
    std::copy(stray.begin(), stray.end(), unknown.faceName + 1);
    auto advanceOfA = [&](const TxFontInfo& font) {
        TxStyleInfo style = engine.globals.defaultStyle;
        std::unique_ptr<TxGraphicsContext> context = platform->CreateDisplayContext();
        context->SelectFont(TxGetStyleFontAt(&engine.globals, 72, &style, &font));
        TxFixed advances[256];
        context->GetCharAdvances(advances);
        return advances['a'] / 65536.0;
    };
    EXPECT_NEAR(advanceOfA(known), 7.2, 0.001);
    EXPECT_NEAR(advanceOfA(unknown), 6.0, 0.001);
}

TEST_F(TxDeviceLayerTest, LogicalFontFaceIsCutToItsField) {
    TxFontInfo font = engine.globals.defaultFont;
    // The record's name may be 63 characters long, but the logical font's field holds 31 and a
    // terminating zero. The height at 96 units to the inch is 12 * 96 / 72 = 16, again negative.
    font.faceName[0] = 63;
    std::fill(font.faceName + 1, font.faceName + 64, 'F');
    TxLogFont logFont = TxBuildLogFont(engine.globals.defaultStyle, font, 96);
    EXPECT_EQ(std::string(logFont.faceName), std::string(31, 'F'));
    EXPECT_EQ(logFont.height, -16);
}

// The length byte is passed apart from the name so that a record can claim a length its name does
// not have. The name goes in behind it and must not exceed 63 characters; the remaining fields are
// zero.
TxFontInfo NamedFont(const std::string& face, int length) {
    TxFontInfo font{};
    font.faceName[0] = uint8_t(length);
    std::copy(face.begin(), face.end(), font.faceName + 1);
    return font;
}

TEST_F(TxDeviceLayerTest, CompletionLimitsNamesAndLooksUpFaces) {
    NewWindowDocument();
    struct Case {
        const char* what;
        TxFontInfo font;
        int length;
        uint16_t flags;
    };
    TxFontInfo alternate = NamedFont("Nowhere", 7);
    alternate.altName[0] = 7;
    std::copy_n("Courier", 7, alternate.altName + 1);
    TxFontInfo longName = NamedFont(std::string(63, 'x'), 63);
    // The name has 63 characters but its length byte says 64, which completion must cut back to
    // 63.
    TxFontInfo tooLong = NamedFont(std::string(63, 'x'), 64);
    TxFontInfo unconverted{};
    // Six characters take the terminating zero along, and the name starts at index 0 with no
    // length byte. The flag tells completion to turn it into the counted form, here with length 5.
    std::copy_n("Arial", 6, unconverted.faceName);
    unconverted.fontFlags = kTxFontNameUnconverted;
    const Case cases[] = {
        {"installed", NamedFont("Courier New", 11), 11, kTxFontFaceExists},
        {"missing", NamedFont("Nowhere", 7), 7, kTxFontFaceMissing},
        {"found as alternate", alternate, 7, kTxFontFoundAsAlternate},
        {"at the limit", longName, 63, kTxFontFaceMissing},
        {"past the limit", tooLong, 63, kTxFontFaceMissing},
        {"zero-terminated", unconverted, 5, kTxFontFaceExists},
    };
    // Each case is taken by value because the hook writes into the record it is given.
    for (Case c : cases) {
        TxCallHook<kTxHookFontCompletion>(document, &c.font);
        EXPECT_EQ(c.font.faceName[0], c.length) << c.what;
        // Only the bits under this mask are compared, so other flags the hook may set do not
        // matter.
        EXPECT_EQ(c.font.fontFlags & 0x2F, c.flags) << c.what;
        EXPECT_EQ(c.font.languageSelector, 0x101) << c.what;
        EXPECT_EQ(c.font.outputPrecision, 7) << c.what;
        EXPECT_EQ(c.font.quality, 1) << c.what;
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(unconverted.faceName), 6), std::string("Arial\0", 6));
}

TEST_F(TxDeviceLayerTest, EmptyFontRecordIsLeftAlone) {
    NewWindowDocument();
    // A record without a name is passed through the same hook. The language selector staying 0,
    // where the named records above receive 0x101, shows that completion stops before it fills in
    // anything.
    TxFontInfo font{};
    TxCallHook<kTxHookFontCompletion>(document, &font);
    EXPECT_EQ(font.fontFlags, 0);
    EXPECT_EQ(font.languageSelector, 0);
}

TEST_F(TxDeviceLayerTest, FaceExistsUnderEitherName) {
    TxFontInfo font = NamedFont("Nowhere", 7);
    font.altName[0] = 5;
    std::copy_n("Arial", 5, font.altName + 1);
    // The last argument decides whether the alternate name counts: the main name is not installed,
    // while the alternate is.
    EXPECT_FALSE(TxFontFaceExists(&engine.globals, &font, false));
    EXPECT_TRUE(TxFontFaceExists(&engine.globals, &font, true));
}

TEST_F(TxDeviceLayerTest, ForeignContextIsLentAndGivenBack) {
    NewWindowDocument();
    // A use is open before the lending starts, so there is a live context to put back. The copy
    // taken next records the device with that use counted.
    TxGetDeviceDC(&Device());
    TxDevice before = Device();
    TxTestContext lent(*platform, "lent");
    // The scale of 2 to 1 doubles coordinates, so (10, 5) must arrive at (20, 10).
    TxScaling scaling{0, 0, TxMakeScale(2, 1)};
    {
        TxForeignDCScope scope(document, &lent, scaling);
        EXPECT_EQ(Device().context, &lent);
        EXPECT_EQ(Device().useCount, before.useCount + 1);
        EXPECT_EQ(lent.GetMapMode(), TxMapMode::Anisotropic);
        EXPECT_EQ(lent.LogicalToDevice({10, 5}), (TxPlatformPoint{20, 10}));
        // Drawing in between goes to the lent context.
        TxDrawingBracket bracket(document);
        TxEraseRect(&engine.globals, {0, 0, 10, 10}, nullptr, nullptr);
    }
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // first fill logged went to the lent context.
    EXPECT_EQ(platform->LogOf("FillRect").front().rfind("[lent]", 0), 0u);
    EXPECT_EQ(Device().context, before.context);
    EXPECT_EQ(Device().window, before.window);
    EXPECT_EQ(Device().storedContext, before.storedContext);
    EXPECT_EQ(Device().scale, before.scale);
    EXPECT_EQ(Device().useCount, before.useCount);
    EXPECT_EQ(lent.GetMapMode(), TxMapMode::Anisotropic) << "the lent context keeps the mapping it was given";
    TxReleaseDeviceDC(&Device());
}

TEST_F(TxDeviceLayerTest, GivingBackAtUseCountZeroStaysAtZero) {
    NewWindowDocument();
    TxTestContext lent(*platform, "lent");
    TxGraphicsContext* previous = TxUseForeignDC(document, &lent, TxScaling{});
    TxRestoreDC(document, previous);
    // The second call has no lending left to undo. The count must stay at 0, because a negative
    // one would upset the next use.
    TxRestoreDC(document, previous);
    EXPECT_EQ(Device().useCount, 0);
}

TEST_F(TxDeviceLayerTest, PointsAndPixels) {
    NewWindowDocument();
    struct Case {
        int32_t resolution;
        TxFixed points;
        TxFixed pixels;
    };
    // Pixels are points * resolution / 72, cut to whole units: 12 points at 96 give 16. A
    // resolution of 0 leaves the value unchanged, which also avoids scaling everything to nothing.
    const Case cases[] = {{72, 12 * kTxFixedOne, 12 * kTxFixedOne},
                          {96, 12 * kTxFixedOne, 16 * kTxFixedOne},
                          {96, 10 * kTxFixedOne, 13 * kTxFixedOne},  // 13.33 rounds down
                          {0, 7 * kTxFixedOne, 7 * kTxFixedOne}};
    for (const Case& c : cases) {
        Device().verticalResolution = c.resolution;
        EXPECT_EQ(TxPointsToPixels(document, c.points), c.pixels) << c.resolution;
    }
    // The loop leaves the resolution at 0, so it is set again before the way back is checked: 16 *
    // 72 / 96 = 12.
    Device().verticalResolution = 96;
    EXPECT_EQ(TxPixelsToPoints(document, 16 * kTxFixedOne), 12 * kTxFixedOne);
}

TEST_F(TxDeviceLayerTest, DisposedEngineDeletesItsFonts) {
    TxStyleInfo style = engine.globals.defaultStyle;
    TxGetStyleFontAt(&engine.globals, 72, &style, &engine.globals.defaultFont);
    EXPECT_GT(platform->LiveFontCount(), 0);
    TxShutdown(&engine.globals);
    EXPECT_EQ(platform->LiveFontCount(), 0);
    // The engine is started again so that the fixture is torn down with an initialised engine.
    TxInitEngine(&engine.globals, &engine.memory);
}

// With its log off the test device writes nothing down, and a call set to
// fail still fails.
TEST_F(TxDeviceLayerTest, WithTheLogOffNothingIsLoggedAndAFailingCallStillFails) {
    NewWindowDocument();
    const std::string words = "Hello world";
    TxInsertText(document, reinterpret_cast<const uint8_t*>(words.data()), int32_t(words.size()), 0, kTxInsertBulk, 0,
                 0);
    // Logging goes off only after the insertion, and the log is then cleared, so whatever appears
    // in it would come from the drawing below.
    platform->logging = TxTestLogging::kOff;
    platform->Log().clear();
    TxDrawDocumentInRect(document, TxRect{0, 0, 200, 300}, kTxDrawDirectNoErase);
    EXPECT_EQ(platform->Log(), std::vector<std::string>{});
    // The failure is triggered by the name of the call and must not depend on that call being
    // logged.
    platform->failingCall = "TextOut";
    EXPECT_THROW(TxDrawDocumentInRect(document, TxRect{0, 0, 200, 300}, kTxDrawDirectNoErase), TxTestDeviceFailure);
    EXPECT_EQ(platform->OpenWindowContexts(), 0);
}

// A device that fails in the middle of drawing text: the exception leaves
// the engine, and the window's context is given back on the way out.
TEST_F(TxDeviceLayerTest, AFailingDrawGivesTheWindowsContextBack) {
    NewWindowDocument();
    const std::string words = "Hello world";
    TxInsertText(document, reinterpret_cast<const uint8_t*>(words.data()), int32_t(words.size()), 0, kTxInsertBulk, 0,
                 0);
    // Nothing may be open before the failing draws, or the zero checks after them would prove
    // nothing about the draw itself.
    ASSERT_EQ(platform->OpenWindowContexts(), 0);

    // One failure strikes while text is being output, the other while the clip is being set. In
    // both the use count must return to 0 along with the context, otherwise later releases would
    // not reach the last use.
    for (const char* call : {"TextOut", "SelectClip"}) {
        platform->failingCall = call;
        EXPECT_THROW(TxDrawDocumentInRect(document, TxRect{0, 0, 200, 300}, kTxDrawDirectNoErase),
                     TxTestDeviceFailure)
            << call;
        EXPECT_EQ(platform->OpenWindowContexts(), 0) << call;
        EXPECT_EQ(Device().useCount, 0) << call;
    }
    // The document still draws afterwards.
    platform->failingCall.clear();
    platform->Log().clear();
    TxDrawDocumentInRect(document, TxRect{0, 0, 200, 300}, kTxDrawDirectNoErase);
    // Text may be output through either call, so the check fails only when neither was logged.
    EXPECT_FALSE(platform->LogOf("TextOut").empty() && platform->LogOf("ExtTextOut").empty());
    EXPECT_EQ(platform->OpenWindowContexts(), 0);
}

}  // namespace
