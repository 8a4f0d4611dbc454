#include "QMFourCharCode.h"

#include <gtest/gtest.h>

#include <map>

TEST(QMFourCharCode, PacksFirstCharacterHigh) {
    EXPECT_EQ(QMFourCharCode("eLEM").GetValue(), 0x654C454Du);
    EXPECT_EQ(QMFourCharCode("ab").GetValue(), 0x61622020u);    // padded with blanks
    EXPECT_EQ(QMFourCharCode("abcdef").GetText(), "abcd");      // first four kept
    EXPECT_EQ(QMFourCharCode("abcdef").GetValue(), QMFourCharCode("abcd").GetValue());
    // A byte above 0x7F stays in its own byte.
    EXPECT_EQ(QMFourCharCode("a\xE9zz").GetValue(), 0x61E97A7Au);
}

TEST(QMFourCharCode, NumericCodes) {
    const auto none = QMFourCharCode::QMFourCharCodeFromNumber(26);
    EXPECT_EQ(none.GetValue(), 26u);
    EXPECT_EQ(none.GetText(), "26");
    EXPECT_FALSE(none == QMFourCharCode("26"));
}

TEST(QMFourCharCode, EqualityIsThatOfThePackedValue) {
    // A code read from a header as a number is the code of its characters.
    EXPECT_TRUE(QMFourCharCode::QMFourCharCodeFromNumber(0x46434632u) == QMFourCharCode("FCF2"));
    EXPECT_TRUE(QMFourCharCode("ab") == QMFourCharCode("ab  "));
    EXPECT_FALSE(QMFourCharCode("TEXT") == QMFourCharCode("TEXt"));
}

TEST(QMFourCharCode, OrdersByValue) {
    std::map<QMFourCharCode, int> byCode{{QMFourCharCode("TEXT"), 1}, {QMFourCharCode("ABCD"), 2}};
    EXPECT_EQ(byCode.begin()->second, 2);
    EXPECT_EQ(byCode.at(QMFourCharCode("TEXT")), 1);
}
