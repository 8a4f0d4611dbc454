/*
 * Checks the conversion between UTF-8 and a one-byte code page, and the record of letters lost on
 * the way. FromUTF8 puts one fixed mark in place of what it cannot map, while TextFromUTF8 looks
 * for the nearest letter. The latter also notes each replaced letter in the innermost
 * QMLostLetters alive at that moment; no collector is passed in, so its scope decides what it
 * sees. DescribeUTF8 then turns such notes into a message.
 */
#include "QMCodePage.h"

#include <gtest/gtest.h>

#include <vector>

#include "QMLostLetters.h"

// Takes in the bytes the code page leaves unassigned and the zero byte, so no two bytes may share
// a UTF-8 form.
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
    // A well-formed character gives one mark however many bytes it has, while malformed input
    // below gives one per byte. The literal is split because "b" would otherwise be read as a hex
    // digit.
    EXPECT_EQ(QMCodePage::FromUTF8("a\xE4\xB8\xAD" "b"), "a?b");       // CJK character
    EXPECT_EQ(QMCodePage::FromUTF8("\xC0\xAF"), "??");                  // overlong
    EXPECT_EQ(QMCodePage::FromUTF8("\xED\xA0\x80"), "???");             // surrogate
    EXPECT_EQ(QMCodePage::FromUTF8("x\xE2\x82", '_'), "x__");           // truncated
}

TEST(QMCodePage, ALetterTheCodePageLacksStandsInAsItsNearestLetterElseAQuestionMark) {
    const struct {
        char32_t codePoint;
        char standIn;
    } cases[] = {
        {0x0105, 'a'}, {0x0104, 'A'}, {0x0142, 'l'}, {0x0141, 'L'}, {0x0144, 'n'}, {0x017C, 'z'},
        {0x0151, 'o'}, {0x1E6D, 't'}, {0x01B0, 'u'}, {0x2011, '-'}, {0x2212, '-'}, {0x2009, ' '},
        {0x0133, '?'},  // the ligature ij: no one letter
        {0x4E2D, '?'}, {0x1D11E, '?'}, {0x03B1, '?'},
    };
    for (const auto& c : cases) EXPECT_EQ(QMCodePage::StandInFor(c.codePoint), c.standIn) << std::hex << uint32_t(c.codePoint);
}

TEST(QMCodePage, TextTakenInNotesEachLetterItCouldNotKeepOnceInTheOrderMet) {
    const QMLostLetters lost;
    // "Łódź? Zażółć" and a CJK character, then ł again.
    EXPECT_EQ(QMCodePage::TextFromUTF8("\xC5\x81\xC3\xB3" "d\xC5\xBA Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xE4\xB8\xAD\xC5\x82"),
              "L\xF3" "dz Zaz\xF3lc ?l");
    const std::vector<QMLostLetters::Letter> expected = {
        {0x0141, 'L'}, {0x017A, 'z'}, {0x017C, 'z'}, {0x0142, 'l'}, {0x0107, 'c'}, {0x4E2D, '?'}};
    EXPECT_EQ(lost.GetLetters(), expected);
    EXPECT_EQ(QMLostLetters::DescribeUTF8({{0x0105, 'a'}, {0x4E2D, '?'}}), "\xC4\x85 \xE2\x86\x92 a, \xE4\xB8\xAD \xE2\x86\x92 ?");
}

TEST(QMCodePage, OnlyTheInnermostCollectorNotesAndNoneMeansNothingIsNoted) {
    EXPECT_EQ(QMCodePage::TextFromUTF8("\xC4\x85"), "a");  // no collector: taken all the same
    const QMLostLetters outer;
    {
        const QMLostLetters inner;
        QMCodePage::TextFromUTF8("\xC4\x85\xFF");  // an invalid byte stands for U+FFFD
        EXPECT_EQ(inner.GetLetters(), (std::vector<QMLostLetters::Letter>{{0x0105, 'a'}, {0xFFFD, '?'}}));
    }
    // What the inner collector noted is not passed on when it goes.
    EXPECT_TRUE(outer.IsEmpty());
    QMCodePage::TextFromUTF8("caf\xC3\xA9");  // all in the code page
    EXPECT_TRUE(outer.IsEmpty());
}

TEST(QMCodePage, AMessageNamesTwoDozenLettersAndCountsTheRest) {
    std::vector<QMLostLetters::Letter> letters;
    // Thirty different letters: 24 are named, which leaves the 6 that the message counts.
    for (char32_t c = 0x4E00; c < 0x4E00 + 30; ++c) letters.push_back({c, '?'});
    const std::string text = QMLostLetters::DescribeUTF8(letters);
    EXPECT_EQ(text.substr(text.size() - std::string(" and 6 more").size()), " and 6 more");
}
