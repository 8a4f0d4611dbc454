#include "QPConvert.h"

#include <gtest/gtest.h>

#include "QMCodePage.h"

#include <string>

namespace {

TEST(QPConvertTest, TextCrossesBetweenTheCodePageAndQt) {
    // "Café" with curly quotes and an em dash, in Windows-1252.
    const std::string program = "\x93" "Caf\xE9\x94 \x97 ok";
    const QString qt = QPToQString(program);
    EXPECT_EQ(qt, QString::fromUtf8("\u201CCaf\u00E9\u201D \u2014 ok"));
    EXPECT_EQ(QPFromQString(qt), program);
    // Embedded NULs survive: the length is the view's, not strlen's.
    EXPECT_EQ(QPToQString(std::string_view("a\0b", 3)).size(), 3);
    // What the code page cannot hold comes back as '?'.
    EXPECT_EQ(QPFromQString(QString::fromUtf8("\u4E2D!")), "?!");
}

// Every byte, the unassigned five and the controls included, becomes the
// character its UTF-8 form names.
TEST(QPConvertTest, EveryByteBecomesTheCharacterOfItsUTF8Form) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, char(byte));
        const std::string utf8 = QMCodePage::ToUTF8(one);
        EXPECT_EQ(QPToQString(one), QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))) << "byte " << byte;
    }
}

TEST(QPConvertTest, ColoursKeepSixteenBitsAChannel) {
    const QColor colour = QPToQColor(QMColor(0xFFFF, 0x8000, 0));
    EXPECT_EQ(colour.rgba64(), QRgba64::fromRgba64(0xFFFF, 0x8000, 0, 0xFFFF));
}

TEST(QPConvertTest, RectanglesKeepTheirWidthAndHeight) {
    const QRect rect = QPToQRect(QMRect(3, 4, 10, 20));
    EXPECT_EQ(rect, QRect(QPoint(3, 4), QPoint(12, 23)));
}

}  // namespace
