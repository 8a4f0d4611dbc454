/*
 * Checks the font and drawing layer under the text engine, from finding a face to text in a
 * window's backing image. The fixture is itself the engine on Qt, so tests use its platform and
 * globals as their own members. Fonts take one path throughout: a font is created or looked up
 * from a style, selected into a display context, and that context then answers widths and metrics.
 * Expected metrics are computed from the installed font file, not asked of Qt. The last test goes
 * through the engine instead, drawing into a registered window by way of a document.
 */
#include "QPGraphicsPlatform.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "QPBackedWindow.h"
#include "QPEngineOnQt.h"
#include "QPGraphicsContext.h"
#include "TxDeviceFonts.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxShape.h"
#include "TxUtilities.h"

namespace {

// If the file is not there the reader returns zeros, and the tests that use it stop at their check
// of unitsPerEm.
const char* const kCourierPrime = "/usr/share/fonts/opentype/courier-prime/Courier Prime.otf";

// The units per em and the horizontal header's ascent, descent and line
// gap of an installed font file, read from the file itself.
struct FontFileMetrics {
    // In font units. Scaling to a size is size * value / unitsPerEm, so this must be checked to be
    // above zero before dividing.
    int unitsPerEm = 0;
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

// Walks the OpenType table directory: the table count is at byte 4, and from byte 12 on there is
// one 16-byte entry per table, with the tag first and the table's offset 8 bytes in. Only two
// tables are read.
FontFileMetrics ReadFontFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Font files are big-endian. The bytes go through uint8_t because a plain char may be signed,
    // and a byte of 0x80 or more would then spoil the sum. For example 0x03 0xE8 gives 1000.
    auto u16 = [&](size_t at) { return (uint8_t(data[at]) << 8) | uint8_t(data[at + 1]); };
    // Narrowing to 16 bits brings the sign back: 0xFF38 is -200.
    auto s16 = [&](size_t at) { return int(int16_t(u16(at))); };
    auto u32 = [&](size_t at) { return (uint32_t(u16(at)) << 16) | uint32_t(u16(at + 2)); };
    FontFileMetrics metrics;
    // A file that is missing or too short for the header leaves all the values at zero.
    if (data.size() < 12) return metrics;
    for (int i = 0, n = u16(4); i < n; ++i) {
        size_t entry = 12 + 16 * size_t(i);
        std::string tag = data.substr(entry, 4);
        size_t offset = u32(entry + 8);
        if (tag == "head") metrics.unitsPerEm = u16(offset + 18);
        if (tag == "hhea") {
            metrics.ascent = s16(offset + 4);
            // The file gives the descent as a negative distance below the baseline. It is turned
            // positive here, as the context's metrics have it.
            metrics.descent = -s16(offset + 6);
            metrics.lineGap = s16(offset + 8);
        }
    }
    return metrics;
}

class QPGraphicsPlatformTest : public ::testing::Test, public QPEngineOnQt {
protected:
    // An ASSERT cannot be used in a constructor, so a failure here is recorded and the test body
    // still runs.
    QPGraphicsPlatformTest() { EXPECT_TRUE(fontAliasesLoaded); }

    // The 12-point style of the default font record, selected into a memory
    // context at the program's resolution.
    std::unique_ptr<TxGraphicsContext> CourierContext(TxStyleInfo style) {
        auto context = platform.CreateDisplayContext();
        // At 72 dots an inch one unit is one point, which lets the tests compare widths and
        // heights with point sizes directly.
        context->SelectFont(TxGetStyleFontAt(&globals, 72, &style, &globals.defaultFont));
        return context;
    }
};

TEST_F(QPGraphicsPlatformTest, ScreenplayFacesResolveToCourierPrime) {
    for (const char* face : {"Courier Quillmate", "Courier New", "Courier"}) {
        TxLogFont logFont{};
        logFont.height = -12;
        std::strcpy(logFont.faceName, face);
        // QFontInfo tells which family was really matched. The QFont alone would only repeat the
        // name it was asked for.
        EXPECT_EQ(QFontInfo(platform.FontOf(platform.CreateFont(logFont))).family(), "Courier Prime") << face;
        EXPECT_TRUE(platform.FaceExists(face)) << face;
    }
    EXPECT_FALSE(platform.FaceExists("No Such Face Anywhere"));
}

TEST_F(QPGraphicsPlatformTest, TwelvePointCourierHasTheFontFilesMetrics) {
    auto context = CourierContext(globals.defaultStyle);
    TxFixed advances[256];
    context->GetCharAdvances(advances);
    double em = 12.0;
    // Advances are fixed-point numbers with 16 fraction bits. Divided by 65536 and by the size
    // they are a share of the em: 7.2 / 12 = 0.6.
    EXPECT_NEAR(advances['a'] / 65536.0 / em, 0.6, 0.001);
    EXPECT_EQ(advances['a'], advances['W']) << "a fixed-pitch face";

    FontFileMetrics file = ReadFontFile(kCourierPrime);
    ASSERT_GT(file.unitsPerEm, 0);
    TxTextMetrics metrics = context->GetTextMetrics();
    // The context answers whole units, so the file's scaled value is rounded to the nearest one
    // before comparing.
    EXPECT_EQ(metrics.ascent, std::lround(em * file.ascent / file.unitsPerEm));
    EXPECT_EQ(metrics.descent, std::lround(em * file.descent / file.unitsPerEm));
    EXPECT_EQ(metrics.externalLeading, std::lround(em * file.lineGap / file.unitsPerEm));
}

// The metrics are kept per font: one context asked in turn about fonts of
// two sizes answers each its own, the first again after the second.
TEST_F(QPGraphicsPlatformTest, EachFontAnswersItsOwnMetrics) {
    FontFileMetrics file = ReadFontFile(kCourierPrime);
    ASSERT_GT(file.unitsPerEm, 0);
    auto context = platform.CreateDisplayContext();
    // Each size comes round twice, so the second round would show metrics kept from the other
    // size.
    for (int points : {12, 24, 12, 24}) {
        TxStyleInfo style = globals.defaultStyle;
        // Point sizes are fixed-point too: 12 is stored as 12 * 65536 = 786432.
        style.pointSize = points << 16;
        context->SelectFont(TxGetStyleFontAt(&globals, 72, &style, &globals.defaultFont));
        const TxTextMetrics metrics = context->GetTextMetrics();
        EXPECT_EQ(metrics.ascent, std::lround(double(points) * file.ascent / file.unitsPerEm)) << points;
        EXPECT_EQ(metrics.descent, std::lround(double(points) * file.descent / file.unitsPerEm)) << points;
        // Internal leading is what ascent and descent together take beyond the em.
        EXPECT_EQ(metrics.internalLeading, metrics.ascent + metrics.descent - points) << points;
    }
}

// A face measures each character when first asked for it: the advances
// asked for a few at a time, in any order, are those of the whole table,
// for a fixed-pitch and a proportional face.
TEST_F(QPGraphicsPlatformTest, AdvancesAskedAFewAtATimeAreTheWholeTables) {
    for (const char* face : {"Courier Prime", "DejaVu Sans", "Liberation Serif"}) {
        TxLogFont logFont{};
        logFont.height = -12;
        // One of the faces is asked for in bold, so that a second weight is measured as well.
        logFont.weight = std::strcmp(face, "DejaVu Sans") == 0 ? 700 : 400;
        std::strcpy(logFont.faceName, face);
        // The expected table comes from a platform of its own, so that asking for it does not
        // measure the characters in the platform under test beforehand.
        QPGraphicsPlatform whole;
        auto wholeContext = whole.CreateDisplayContext();
        wholeContext->SelectFont(whole.CreateFont(logFont));
        TxFixed expected[256];
        wholeContext->GetCharAdvances(expected);

        auto context = platform.CreateDisplayContext();
        context->SelectFont(platform.CreateFont(logFont));
        TxFixed asked[256];
        // No advance is -1, so the mark shows which entries have not been written yet.
        std::fill(std::begin(asked), std::end(asked), -1);
        const std::string first = "Wim, wham!";
        context->GetCharAdvancesOf(reinterpret_cast<const uint8_t*>(first.data()), int32_t(first.size()), asked);
        for (char c : first) EXPECT_EQ(asked[uint8_t(c)], expected[uint8_t(c)]) << face << " " << c;
        EXPECT_EQ(asked[uint8_t('x')], -1) << "only the bytes asked for are given";
        // Steps through 255, 248 and so on down to 3, adding a mirrored and a halved byte each
        // time. The first round asks for 255, 0 and 127, so the requests jump about and repeat
        // bytes already measured.
        for (int c = 255; c >= 0; c -= 7) {
            const uint8_t few[] = {uint8_t(c), uint8_t(255 - c), uint8_t(c / 2)};
            context->GetCharAdvancesOf(few, 3, asked);
        }
        TxFixed all[256];
        // Asked on the context that has already answered some bytes, so known and newly measured
        // advances have to fit together in one table.
        context->GetCharAdvances(all);
        for (int c = 0; c < 256; ++c) EXPECT_EQ(all[c], expected[c]) << face << " byte " << c;
    }
}

TEST_F(QPGraphicsPlatformTest, SixInchLineHoldsSixtyCharacters) {
    auto context = CourierContext(globals.defaultStyle);
    const int32_t line = 6 * 72;
    std::string text(61, 'x');
    // The extent is rounded to whole units because 7.2 has no exact fixed-point form. Sixty
    // characters come to 432, just the line's width, and 61 to 439.
    auto units = [&](int count) {
        return int32_t(std::lround(context->GetTextExtent(reinterpret_cast<const uint8_t*>(text.data()), count) /
                                   65536.0));
    };
    EXPECT_LE(units(60), line);
    EXPECT_GT(units(61), line);
}

TEST_F(QPGraphicsPlatformTest, EngineDrawsIntoTheWindowsBackingImage) {
    QPBackedWindow window;
    window.resize(200, 100);
    uint32_t id = platform.RegisterWindow(&window);
    // The sides run top, left, bottom, right: 100 high and 200 wide, like the window.
    TxRect visible{0, 0, 100, 200};
    TxBlockRef shape = TxNewShape(&globals, &visible);
    TxDocRef document = TxNewDocument(&globals, int32_t(id), shape, shape, 0, 0);
    TxDisposeShape(shape);
    TxColor blue = TxRGBToColor(0, 0, 255);
    {
        // The bracket directs the engine's drawing to the document's window, with blue as the
        // background that erasing paints. Its block ends before the image is read.
        TxDrawingBracket bracket(document, &blue);
        TxEraseRect(&globals, {10, 10, 20, 20}, nullptr, nullptr);
        // The context is only borrowed and has to be released while the bracket is still open.
        TxGraphicsContext* context = TxGetDeviceDC(TxGetCurrentDrawingDevice(&globals));
        TxStyleInfo style = globals.defaultStyle;
        TxSelectStyleFont(&globals, TxGetCurrentDrawingDevice(&globals), &style, &globals.defaultFont);
        context->SetBackMode(TxBackMode::Transparent);
        context->TextOut(50, 40, reinterpret_cast<const uint8_t*>("MMMM"), 4);
        TxReleaseDeviceDC(TxGetCurrentDrawingDevice(&globals));
    }
    const QImage& image = window.BackingImage();
    EXPECT_EQ(image.pixelColor(15, 15), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 255, 255));
    int dark = 0;
    // Four characters of 7.2 units take about 29 columns, so the search from 50 to 79 spans the
    // whole word. It lies clear of the blue square, which ends at 20.
    for (int x = 50; x < 80; ++x)
        for (int y = 40; y < 55; ++y) dark += image.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 10) << "the text was drawn";
    // The document goes first, while the window id it was made with is still registered.
    TxDisposeDocument(document);
    platform.UnregisterWindow(id);
}

}  // namespace
