#include "QMCodePage.h"

#include <gtest/gtest.h>

TEST(QMCodePage, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(QMCodePage::FromUTF8(QMCodePage::ToUTF8(all)), all);
}

struct CodePageCase {
    unsigned char byte;
    const char* utf8;
};

class QMCodePageBytes : public testing::TestWithParam<CodePageCase> {};

TEST_P(QMCodePageBytes, ConvertsBothWays) {
    const auto& c = GetParam();
    const std::string one(1, static_cast<char>(c.byte));
    EXPECT_EQ(QMCodePage::ToUTF8(one), c.utf8);
    EXPECT_EQ(QMCodePage::FromUTF8(c.utf8), one);
}

INSTANTIATE_TEST_SUITE_P(Table, QMCodePageBytes,
    testing::Values(CodePageCase{'A', "A"},
                    CodePageCase{0x80, "\xE2\x82\xAC"},   // euro sign
                    CodePageCase{0x92, "\xE2\x80\x99"},   // right single quote
                    CodePageCase{0x96, "\xE2\x80\x93"},   // en dash
                    CodePageCase{0x97, "\xE2\x80\x94"},   // em dash
                    CodePageCase{0x81, "\xC2\x81"},       // unassigned: C1 control
                    CodePageCase{0xE9, "\xC3\xA9"},       // e acute
                    CodePageCase{0xFF, "\xC3\xBF"}));

TEST(QMCodePage, UnmappableAndInvalidBecomeReplacement) {
    EXPECT_EQ(QMCodePage::FromUTF8("a\xE4\xB8\xAD" "b"), "a?b");       // CJK character
    EXPECT_EQ(QMCodePage::FromUTF8("\xC0\xAF"), "??");                  // overlong
    EXPECT_EQ(QMCodePage::FromUTF8("\xED\xA0\x80"), "???");             // surrogate
    EXPECT_EQ(QMCodePage::FromUTF8("x\xE2\x82", '_'), "x__");           // truncated
}
