/*
 * Checks the words that stand for style bits, alignment, spacing, leading and tab kinds, in both
 * directions, and the test for an RTF start. The tables differ in how strict they are: alignment
 * words and the RTF signature ignore case, while style, leading and tab words must match exactly.
 * They also differ in how they report an unknown value: no style bits, nullopt, or tab kind 0 with
 * an empty word.
 */
#include "QMParagraphWords.h"
#include "QMRTFSignature.h"
#include "QMStyleWords.h"
#include "QMTabKindWords.h"

#include <gtest/gtest.h>

TEST(QMStyleWords, WritesInTheFormatsOrder) {
    EXPECT_EQ(StyleToWords(0), "");
    EXPECT_EQ(StyleToWords(0x1 | 0x2), "Bold+Italic");
    // All caps comes before strikeout although its bit is higher.
    EXPECT_EQ(StyleToWords(0x800 | 0x8000 | 0x4), "Underline+AllCaps+Strikeout");
    // The mask sets the low 18 bits, of which only twelve have a word.
    EXPECT_EQ(StyleToWords(0x3FFFF),
              "Bold+Italic+Underline+AllCaps+Strikeout+DottedUnderline+DoubleUnderline+"
              "WordUnderline+SuperScript+SubScript+AllLower+SmallCaps");
    // Bits without a word, and everything above the low 24 bits, are not written.
    EXPECT_EQ(StyleToWords(0x8 | 0x40 | 0x400 | 0x4000), "");
    // The top byte is dropped, which leaves 0x2, the italic bit.
    EXPECT_EQ(StyleToWords(0xFF000002), "Italic");
}

TEST(QMStyleWords, ReadsExactWordsAndIgnoresTheRest) {
    EXPECT_EQ(StyleFromWords(""), 0u);
    // A repeated word sets the same bit again, and an unknown one adds nothing.
    EXPECT_EQ(StyleFromWords("Bold+Bold+Heavy"), QMStyleBits::kBold);
    EXPECT_EQ(StyleFromWords("bold+ITALIC"), 0u);
    // Stray plus signs make empty pieces, which are skipped.
    EXPECT_EQ(StyleFromWords("+SmallCaps++Italic+"), QMStyleBits::kSmallCaps | QMStyleBits::kItalic);
    EXPECT_EQ(StyleFromWords("Bold Italic"), 0u);
    // Walks the low 24 bits one at a time. A bit without a word writes an empty string and so
    // reads back as 0, not as itself.
    for (uint32_t bit = 1; bit < 0x1000000; bit <<= 1) {
        const std::string word = StyleToWords(bit);
        EXPECT_EQ(StyleFromWords(word), word.empty() ? 0u : bit) << std::hex << bit;
    }
}

TEST(QMParagraphWords, Alignment) {
    const std::string_view words[] = {"Left", "Center", "Right", "Full", "ForceLeft", "ForceRight"};
    for (int32_t code = 0; code < 6; ++code) {
        EXPECT_EQ(AlignmentToWord(code), words[code]);
        EXPECT_EQ(AlignmentFromWord(words[code]), code);
    }
    EXPECT_EQ(AlignmentFromWord("center"), 1);
    EXPECT_EQ(AlignmentFromWord("CENTER"), 1);
    EXPECT_EQ(AlignmentFromWord("forceright"), 5);
    EXPECT_EQ(AlignmentFromWord("Centre"), std::nullopt);
    EXPECT_EQ(AlignmentFromWord("Center "), std::nullopt);
    EXPECT_EQ(AlignmentFromWord(""), std::nullopt);
    EXPECT_EQ(AlignmentToWord(6), std::nullopt);
    EXPECT_EQ(AlignmentToWord(-1), std::nullopt);
}

TEST(QMParagraphWords, SpacingAndLeading) {
    // Spacing is fixed point with 0x10000 as one line: 0x18000 / 0x10000 = 1.5. Single spacing is
    // the exception, stored as 0.
    const std::pair<int32_t, std::string_view> spacings[] = {
        {0, "1"}, {0x18000, "1.5"}, {0x20000, "2"}, {0x30000, "3"}};
    for (const auto& [value, word] : spacings) {
        EXPECT_EQ(SpacingToWord(value), word);
        EXPECT_EQ(SpacingFromWord(word), value);
    }
    // This would be 2.5 lines, and the next value a literal 1.0; neither has a word, so a caller
    // must be ready for nullopt.
    EXPECT_EQ(SpacingToWord(0x28000), std::nullopt);
    EXPECT_EQ(SpacingToWord(0x10000), std::nullopt);
    for (std::string_view unknown : {"single", "1.0", "2.5", ""})
        EXPECT_EQ(SpacingFromWord(unknown), std::nullopt) << unknown;

    const std::pair<int32_t, std::string_view> leadings[] = {
        {-2, "Very Tight"}, {-1, "Tight"}, {0, "Regular"}, {1, "Loose"}};
    for (const auto& [value, word] : leadings) {
        EXPECT_EQ(LeadingToWord(value), word);
        EXPECT_EQ(LeadingFromWord(word), value);
    }
    EXPECT_EQ(LeadingToWord(2), std::nullopt);
    EXPECT_EQ(LeadingToWord(-3), std::nullopt);
    EXPECT_EQ(LeadingFromWord("loose"), std::nullopt);
    EXPECT_EQ(LeadingFromWord("VeryTight"), std::nullopt);
}

TEST(QMTabKindWords, BothWays) {
    // The empty first entry lets a kind from 1 to 4 serve as its own index.
    const std::string_view words[] = {"", "Left", "Center", "Right", "Decimal"};
    for (int32_t kind = 1; kind <= 4; ++kind) {
        EXPECT_EQ(TabKindToWord(kind), words[kind]);
        EXPECT_EQ(TabKindFromWord(words[kind]), kind);
    }
    EXPECT_EQ(TabKindToWord(0), "");
    EXPECT_EQ(TabKindToWord(7), "");
    EXPECT_EQ(TabKindToWord(-1), "");
    // An unknown kind does not survive the round trip: 7 becomes an empty word, which reads back
    // as 0.
    EXPECT_EQ(TabKindFromWord(TabKindToWord(7)), 0);
    EXPECT_EQ(TabKindFromWord("left"), 0);
    EXPECT_EQ(TabKindFromWord("Full"), 0);
}

// The signature is an opening brace, a backslash and the letters rtf. Exactly five bytes are
// enough, four are too few, and a leading space already spoils the match.
TEST(QMRTFSignature, FirstFiveBytesInAnyCase) {
    EXPECT_TRUE(HasRTFSignature("{\\rtf1\\ansi"));
    EXPECT_TRUE(HasRTFSignature("{\\RTF1"));
    EXPECT_TRUE(HasRTFSignature("{\\rTf"));
    EXPECT_FALSE(HasRTFSignature(" {\\rtf1"));
    EXPECT_FALSE(HasRTFSignature("{\\rt"));
    EXPECT_FALSE(HasRTFSignature(""));
    EXPECT_FALSE(HasRTFSignature("<?xml version"));
}
