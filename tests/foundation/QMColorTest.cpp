/*
 * Checks how a colour moves between three forms: 16-bit components, a packed value with eight bits
 * per component and red in the low byte, and a stream record. Packing divides by 257 and unpacking
 * multiplies by it, so a packed value survives the round trip while components can lose detail.
 * The system colours are state shared by the whole process: a reader is installed, a refresh takes
 * its answers, and the getters then return them. Tests that install a reader remove it and refresh
 * again, because the first expectations on system colours need the defaults in place.
 */
#include "QMColor.h"

#include <gtest/gtest.h>

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMTestSupport.h"
#include "StreamTestSupport.h"

using qmtest::Data;
using qmtest::Hex;
using qmtest::ToHex;
using qmtest::Written;

namespace {

constexpr QMColorRef RGBRef(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

TEST(QMColorTest, PlatformValuesScaleByTwoHundredFiftySeven) {
    // 128 * 257 is 32896 and 255 * 257 is 65535, so the full byte range covers the full component
    // range.
    const QMColor color(RGBRef(0, 128, 255));
    EXPECT_EQ(color, QMColor(0, 32896, 65535));
    EXPECT_EQ(color.ToRGB(), RGBRef(0, 128, 255));
    EXPECT_TRUE(color.EqualsColorRef(RGBRef(0, 128, 255)));
    // 256 / 257 truncates to 0, so green vanishes from the packed value.
    EXPECT_EQ(QMColor(65535, 256, 0).ToRGB(), RGBRef(255, 0, 0));
    // Components out of range never spill into the next byte.
    EXPECT_EQ(QMColor(70000, -5, 0).ToRGB() & 0xFF00FF00u, 0u);

    QMColor assigned;
    assigned.AssignColorRef(RGBRef(1, 2, 3));
    EXPECT_EQ(assigned, QMColor(257, 514, 771));
}

TEST(QMColorTest, ValidComponents) {
    EXPECT_TRUE(QMColor::IsValidComponent(0));
    EXPECT_TRUE(QMColor::IsValidComponent(65535));
    EXPECT_FALSE(QMColor::IsValidComponent(65536));
    EXPECT_FALSE(QMColor::IsValidComponent(-1));
}

TEST(QMColorTest, StreamsAsThreeNamedIntegers) {
    // Each component takes four bytes, high byte first, in the order red, green, blue.
    const auto bytes = Written([](QMOStream& o) { WriteColor(o, QMColor(65535, 0, 256)); });
    EXPECT_EQ(ToHex(bytes), ToHex(Hex("00 00 FF FF  00 00 00 00  00 00 01 00")));
    Data data(bytes);
    QMIStream in(data.block);
    QMColor read(1, 1, 1);
    ReadColor(in, read);
    EXPECT_EQ(read, QMColor(65535, 0, 256));
}

TEST(QMColorTest, AColorCutShortStartsFromBlack) {
    Data data(Hex("00 00 FF FF"));
    QMIStream in(data.block);
    // The nines show that missing components become 0 instead of keeping what the target held.
    QMColor read(9, 9, 9);
    ReadColor(in, read);
    EXPECT_EQ(read, QMColor(65535, 0, 0));
}

TEST(QMColorTest, SystemColorsComeFromTheReaderOrTheDefaults) {
    EXPECT_EQ(QMColor::WindowColor(), QMColor(65535, 65535, 65535));
    EXPECT_EQ(QMColor::WindowTextColor(), QMColor());

    std::vector<QMSystemColorKind> asked;
    // The lambda holds a reference to the local vector, so it must be uninstalled before this test
    // returns.
    QMColor::SetSystemColorReader([&](QMSystemColorKind kind) {
        asked.push_back(kind);
        return RGBRef(static_cast<uint32_t>(kind), 0, 0);
    });
    QMColor::RefreshSystemColors();
    using K = QMSystemColorKind;
    // One refresh asks for ten colours in this fixed order, with k3DLight requested twice.
    EXPECT_EQ(asked, (std::vector<K>{K::k3DLight, K::kButtonShadow, K::k3DDarkShadow, K::kButtonFace, K::k3DLight,
                                     K::kWindowText, K::kWindow, K::kHighlightText, K::kHighlight,
                                     K::kAppWorkspace}));
    EXPECT_EQ(QMColor::SecondLightColor(), QMColor::LightColor());
    EXPECT_EQ(QMColor::HighlightColor(), QMColor(RGBRef(static_cast<uint32_t>(K::kHighlight), 0, 0)));
    EXPECT_EQ(QMColor::AppWorkspaceColor().GetRed(), static_cast<int32_t>(K::kAppWorkspace) * 257);

    QMColor::SetSystemColorReader(nullptr);
    QMColor::RefreshSystemColors();
    EXPECT_EQ(QMColor::WindowColor(), QMColor(65535, 65535, 65535));
}

}  // namespace

TEST(QMColorTest, PackingTruncatesEachComponentDividedBy257) {
    struct Case {
        QMColor color;
        QMColorRef packed;
    };
    // The rows around 257 pin the truncation: 513 / 257 gives 1, and only 514 reaches 2.
    const Case cases[] = {
        {QMColor(0, 0, 0), 0},
        {QMColor(65535, 65535, 65535), 0x00FFFFFFu},
        {QMColor::QMColorFromColorRef(RGBRef(18, 52, 86)), 18u + 52u * 256u + 86u * 65536u},
        {QMColor(256, 0, 0), 0},
        {QMColor(257, 0, 0), 1},
        {QMColor(513, 0, 0), 1},
        {QMColor(514, 0, 0), 2},
    };
    for (const auto& c : cases) EXPECT_EQ(c.color.ToRGB(), c.packed) << c.color.GetRed();
    EXPECT_EQ(QMColor::QMColorFromColorRef(RGBRef(18, 52, 86)).GetGreen(), 52 * 257);
}

TEST(QMColorTest, EqualityHasNoTolerance) {
    // 257 and 258 both pack to 1, yet equality compares the full components and tells them apart.
    const QMColor a = QMColor::QMColorFromComponents(257, 0, 0);
    const QMColor b = QMColor::QMColorFromComponents(258, 0, 0);
    EXPECT_EQ(a.ToRGB(), b.ToRGB());
    EXPECT_FALSE(a.Equals(b));
    EXPECT_TRUE(a.Equals(QMColor(257, 0, 0)));
    EXPECT_FALSE(QMColor(1, 2, 3).Equals(QMColor(1, 2, 4)));
}

TEST(QMColorTest, ButtonShadowCopiesKeepTheColourOfTheirTime) {
    QMColor::SetSystemColorReader([](QMSystemColorKind) { return RGBRef(10, 20, 30); });
    QMColor::RefreshSystemColors();
    // Held by value, so the later refresh cannot change it.
    const QMColor before = QMColor::ButtonShadowColor();
    QMColor::SetSystemColorReader([](QMSystemColorKind kind) {
        return kind == QMSystemColorKind::kButtonShadow ? RGBRef(40, 50, 60) : RGBRef(1, 1, 1);
    });
    QMColor::RefreshSystemColors();
    const QMColor after = QMColor::ButtonShadowColor();
    // An empty function removes the reader just as nullptr does, and the refresh brings the
    // defaults back before the copies are compared.
    QMColor::SetSystemColorReader({});
    QMColor::RefreshSystemColors();
    EXPECT_EQ(before.ToRGB(), RGBRef(10, 20, 30));
    EXPECT_EQ(after.ToRGB(), RGBRef(40, 50, 60));
    EXPECT_EQ(QMColor::Light3DColor().ToRGB(), QMColor::DefaultSystemColor(QMSystemColorKind::k3DLight));
}
