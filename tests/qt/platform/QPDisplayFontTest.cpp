/*
 * Checks the QFont made from a font specification, mainly through QFontInfo, which reports the
 * face and size Qt really matched and not those requested. A missing Courier Prime therefore shows
 * up as another family name. The expected pixel sizes hold for a screen of 96 dots per inch.
 */
#include "QPDisplayFont.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

#include "QMFontSpec.h"
#include "QMFontStyle.h"

namespace {

QMFontSpec CourierPrime(int32_t size, int32_t style) {
    return QMFontSpec("Courier Prime", size, style, QMColor(0, 0, 0), QMColor(65535, 65535, 65535), 0, 0);
}

// Pixels are points * 96 / 72, rounded: 12 gives 16, 10 gives 13.33 and so 13, 11 gives 14.67 and
// so 15.
struct SizeRow {
    int32_t points;
    int pixels;  // at 96 dots per inch, to the nearest pixel
};

class QPDisplayFontSizes : public ::testing::TestWithParam<SizeRow> {};

// The shipped screenplay face, as the screen really resolves it.
TEST_P(QPDisplayFontSizes, CourierPrimeIsAsTallAsItsPointsOnTheScreen) {
    // Asserted first, because at another resolution the pixel column of the table would not apply.
    ASSERT_EQ(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()), 96) << "the premise";
    const QFontInfo shown(QPMakeDisplayFont(CourierPrime(GetParam().points, 0)));
    EXPECT_EQ(shown.family(), "Courier Prime");
    EXPECT_EQ(shown.pixelSize(), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Points, QPDisplayFontSizes,
                         ::testing::Values(SizeRow{12, 16}, SizeRow{10, 13}, SizeRow{11, 15}, SizeRow{72, 96}));

TEST(QPDisplayFont, TheStyleBitsChooseWeightSlantAndLines) {
    using namespace QMFontStyle;
    const QFont boldItalic = QPMakeDisplayFont(CourierPrime(12, kBold | kItalic));
    const QFontInfo shown(boldItalic);
    EXPECT_EQ(shown.family(), "Courier Prime");
    EXPECT_EQ(shown.pixelSize(), 16);
    EXPECT_EQ(shown.weight(), QFont::Bold);
    EXPECT_TRUE(shown.italic());
    // Underline and strikeout are read from the QFont itself, while weight and slant come from the
    // matched face.
    EXPECT_FALSE(boldItalic.underline());
    EXPECT_FALSE(boldItalic.strikeOut());

    const QFont lined = QPMakeDisplayFont(CourierPrime(12, kUnderline | kStrikeout));
    // The line styles must not leak into weight or slant.
    EXPECT_EQ(QFontInfo(lined).weight(), QFont::Normal);
    EXPECT_FALSE(QFontInfo(lined).italic());
    EXPECT_TRUE(lined.underline());
    EXPECT_TRUE(lined.strikeOut());
}

// A format with no size keeps a usable default rather than a font no
// pixels tall.
TEST(QPDisplayFont, ASizeOfNothingKeepsTheDefaultSize) {
    // Zero and a negative size are treated alike; the exact default is left open, as long as it is
    // above zero.
    for (const int32_t points : {0, -12}) {
        const QFontInfo shown(QPMakeDisplayFont(CourierPrime(points, 0)));
        EXPECT_EQ(shown.family(), "Courier Prime");
        EXPECT_GT(shown.pixelSize(), 0) << points;
    }
}

}  // namespace
