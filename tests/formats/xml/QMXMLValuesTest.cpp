// The value forms of attributes and the character and paragraph attribute
// vocabularies, as tables of text and values.

#include <gtest/gtest.h>

#include "QMFontStyle.h"
#include "QMXMLCursor.h"
#include "QMXMLFontSpecAttributes.h"
#include "QMXMLParagraphAttributes.h"
#include "QMXMLValues.h"
#include "QMXercesXMLFactory.h"

namespace {

// Checks conversions between text and values in both directions: first the plain functions for
// yes/no, points, colours, styles and reals, then the two attribute classes that carry a paragraph
// or font descriptor to and from an element. The early tests loop over tables and print the input
// on failure. The later ones share a fixture holding a factory and a cursor: attributes are set on
// the cursor's current element and read into a fresh descriptor. They look at its valid flags as
// well as its values, since unusable text mostly leaves a field unset.
struct YesNoCase {
    const char* text;
    bool defaultValue;
    bool expected;
};

TEST(QMXMLValues, YesNoReadsExactlyYesAndNoElseTheDefault) {
    // "Yes" and "No" are paired with the opposite default, so the result can only come from the
    // text.
    const YesNoCase cases[] = {{"Yes", false, true}, {"No", true, false}, {"yes", false, false},
                               {"", true, true},     {"YES", true, true}, {"No ", false, false}};
    for (const YesNoCase& c : cases) EXPECT_EQ(ParseYesNo(c.text, c.defaultValue), c.expected) << c.text;
    EXPECT_EQ(FormatYesNo(true), "Yes");
    EXPECT_EQ(FormatYesNo(false), "No");
    EXPECT_TRUE(IsYesOrNo("No"));
    EXPECT_FALSE(IsYesOrNo("no"));
}

struct PointCase {
    const char* text;
    std::pair<int32_t, int32_t> expected;
};

TEST(QMXMLValues, PointsAreTwoCommaSeparatedNumbers) {
    // One bad part gives up the whole point: "-5,6" is {0, 0}, not {0, 6}. An empty first part is
    // different: it reads as -1 and the 6 is kept.
    const PointCase cases[] = {{"12,340", {12, 340}},   {" 12 , 34 ", {12, 34}}, {"12;34", {0, 0}},
                               {"1,2,3", {0, 0}},       {"-5,6", {0, 0}},        {"x,6", {0, 0}},
                               {",6", {-1, 6}},         {"7", {0, 0}}};
    for (const PointCase& c : cases) EXPECT_EQ(ParsePoint(c.text), c.expected) << c.text;
    EXPECT_EQ(FormatPoint({12, 340}), "12,340");
}

TEST(QMXMLValues, ColoursAreAHashAndTwelveHexDigits) {
    // Each channel takes four digits padded with zeros, so 0x1234, 0 and 0xABCD become 1234, 0000
    // and ABCD. Writing uses capitals; reading takes either case.
    EXPECT_EQ(FormatColor(QMColor(0x1234, 0, 0xABCD)), "#12340000ABCD");
    EXPECT_EQ(FormatColor(QMColor(0xFFFF, 0xFFFF, 0xFFFF)), "#FFFFFFFFFFFF");
    EXPECT_TRUE(IsColorText("#12340000abcd"));
    EXPECT_EQ(ParseColor("#12340000abcd"), QMColor(0x1234, 0, 0xABCD));
    EXPECT_EQ(ParseColor("#12340000AbCd"), ParseColor("#12340000ABCD"));
    // Eleven digits, a stray letter, or too long: no colour, the cleared one.
    for (const char* bad : {"#12340000ABC", "#12340000ABCG", "#12340000ABCDE", "", "12340000ABCD"}) {
        EXPECT_FALSE(IsColorText(bad)) << bad;
        EXPECT_EQ(ParseColor(bad), QMColor()) << bad;
    }
}

struct StyleCase {
    int32_t bits;
    const char* text;
};

TEST(QMXMLValues, StyleWordsAreNamesJoinedByPlusInTheTableOrder) {
    // 0x8005 is 0x8000 + 0x4 + 0x1, one word for each bit. A bit without a word, such as
    // 0x40000000, adds nothing, not even a plus.
    const StyleCase written[] = {{0x3, "Bold+Italic"},
                                 {0x8005, "Bold+Underline+AllCaps"},
                                 {0, ""},
                                 {0x20000 | 0x1000, "SuperScript+SmallCaps"},
                                 {0x40000000, ""}};
    for (const StyleCase& c : written) EXPECT_EQ(FormatStyles(c.bits), c.text) << std::hex << c.bits;
    // Reading takes the words in any order and skips empty parts and unknown words:
    // "Italic+Bold+Shadow" is 0x2 + 0x1, and "bold" in the wrong case is 0.
    const StyleCase read[] = {{0x3, "Italic+Bold+Shadow"}, {0, "bold"}, {0x800, "++Strikeout+"}, {0, ""}};
    for (const StyleCase& c : read) EXPECT_EQ(ParseStyles(c.text), c.bits) << c.text;
}

TEST(QMXMLValues, RealsHaveTheirDecimals) {
    EXPECT_EQ(FormatReal(1.5, 2), "1.50");
    EXPECT_EQ(FormatReal(75 / 72.0, 2), "1.04");
}

// An element with attributes to read, on a cursor of the XML library.
class AttributesOn : public testing::Test {
protected:
    AttributesOn() : cursor(factory.CreateXML()) { cursor->NewDocument("Paragraph"); }
    // Adds to whatever the current element already carries; a test that needs a bare element calls
    // NewDocument first.
    void Set(std::initializer_list<std::pair<const char*, const char*>> attributes) {
        for (const auto& [name, value] : attributes) cursor->SetAttribute(name, value);
    }

    // Must stay declared before the cursor, because the constructor makes the cursor from it, and
    // members are initialised in declaration order.
    QMXercesXMLFactory factory;
    std::unique_ptr<QMXMLCursor> cursor;
};

using QMXMLParagraphAttributesTest = AttributesOn;

TEST_F(QMXMLParagraphAttributesTest, IndentsReadAsLengthsInInchesAndWriteWithTwoDecimals) {
    for (const char* indent : {"1.5", "1.5 in", "1.5INCHES"}) {
        // A fresh descriptor for each spelling, so that a valid flag left by the one before cannot
        // pass the check.
        QMParagraphDesc desc;
        cursor->SetAttribute("LeftIndent", indent);
        QMXMLParagraphAttributes(*cursor).Read(desc);
        EXPECT_TRUE(desc.IsLeftIndentValid()) << indent;
        // The descriptor counts 72 to the inch: 1.5 * 72 = 108. A bare number is taken as inches.
        EXPECT_EQ(desc.GetLeftIndent(), 108) << indent;
    }
    QMParagraphDesc written;
    written.SetLeftIndent(75);
    QMXMLParagraphAttributes(*cursor).Write(written);
    EXPECT_EQ(cursor->GetAttribute("LeftIndent"), "1.04");
    QMParagraphDesc back;
    QMXMLParagraphAttributes(*cursor).Read(back);
    // 75 / 72 is written as 1.04, and 1.04 * 72 is 74.88, so reading has to round to the nearest
    // unit; cutting off the fraction would give 74.
    EXPECT_EQ(back.GetLeftIndent(), 75);
    // A foot is no unit: the indent keeps its value.
    QMParagraphDesc unchanged;
    cursor->SetAttribute("LeftIndent", "1.5 ft");
    QMXMLParagraphAttributes(*cursor).Read(unchanged);
    EXPECT_FALSE(unchanged.IsLeftIndentValid());
}

TEST_F(QMXMLParagraphAttributesTest, WordsAreExactAndValuesWithoutAWordAreNotWritten) {
    Set({{"Alignment", "center"}, {"Spacing", "3"}, {"Leading", "Very Tight"}, {"StartsNewPage", "yes"},
         {"SpaceBefore", "-4"}});
    QMParagraphDesc desc;
    QMXMLParagraphAttributes(*cursor).Read(desc);
    EXPECT_FALSE(desc.IsAlignmentValid());
    // Spacing is held with 16 fractional bits, so "3" becomes 3 * 0x10000.
    EXPECT_EQ(desc.GetSpacing(), 0x30000);
    EXPECT_EQ(desc.GetLeading(), kQMLeadingVeryTight);
    // Unlike the misspelt alignment, "yes" still marks the page break as valid, but with the value
    // false.
    EXPECT_TRUE(desc.IsPageBreakValid());
    EXPECT_FALSE(desc.GetNewPage());
    EXPECT_FALSE(desc.IsSpaceBeforeValid());

    // Starts a new element without the attributes set above, so the checks below see only what
    // Write put there.
    cursor->NewDocument("ParagraphSpec");
    QMParagraphDesc odd;
    odd.SetAlignment(9);
    odd.SetSpacing(0x12345);
    odd.SetLeading(kQMLeadingLoose);
    QMXMLParagraphAttributes(*cursor).Write(odd);
    EXPECT_FALSE(cursor->HasAttribute("Alignment"));
    EXPECT_FALSE(cursor->HasAttribute("Spacing"));
    // Leaving out the two values before it does not stop Write from going on to the leading.
    EXPECT_EQ(cursor->GetAttribute("Leading"), "Loose");
}

using QMXMLFontSpecAttributesTest = AttributesOn;

TEST_F(QMXMLFontSpecAttributesTest, OnlyWhatTheElementGivesChangesTheDescriptor) {
    struct Case {
        std::initializer_list<std::pair<const char*, const char*>> attributes;
        bool (*check)(const QMFontDesc&);
    };
    // An empty Style and one of unknown words both name no style, yet differ: the empty one states
    // that every style is off and makes all the bits valid, while "Shadow+Outline" makes none
    // valid. A size of 0 and a revision of -1 count as not given, whereas an adornment that is no
    // number is stored as -1.
    const Case cases[] = {
        {{{"Size", "0"}}, [](const QMFontDesc& d) { return !d.IsAnyValid(); }},
        {{{"Size", "14"}}, [](const QMFontDesc& d) { return d.IsSizeValid() && d.GetSize() == 14 && !d.IsFontValid(); }},
        {{{"Style", ""}},
         [](const QMFontDesc& d) { return d.GetStyle() == 0 && d.GetValidStyles() == QMFontStyle::kAllStyles; }},
        {{{"Style", "Bold+Italic"}}, [](const QMFontDesc& d) { return d.GetStyle() == 3; }},
        {{{"Style", "Shadow+Outline"}}, [](const QMFontDesc& d) { return d.GetValidStyles() == 0; }},
        {{{"Color", "#FFFF0"}}, [](const QMFontDesc& d) { return !d.IsTextColorValid(); }},
        {{{"Background", "#FFFF00000000"}},
         [](const QMFontDesc& d) { return d.GetBackgroundColor() == QMColor(0xFFFF, 0, 0); }},
        {{{"RevisionID", "-1"}}, [](const QMFontDesc& d) { return !d.IsCustomStyleValid(); }},
        {{{"RevisionID", "3"}}, [](const QMFontDesc& d) { return d.GetCustomStyle() == 3; }},
        {{{"AdornmentStyle", "x"}}, [](const QMFontDesc& d) { return d.GetAdornmentStyle() == -1; }},
    };
    for (const Case& c : cases) {
        cursor->NewDocument("FontSpec");
        Set(c.attributes);
        QMFontDesc desc;
        QMXMLFontSpecAttributes(*cursor).Read(desc);
        // The message reads the first attribute, so each case needs at least one.
        EXPECT_TRUE(c.check(desc)) << c.attributes.begin()->first << "=" << c.attributes.begin()->second;
    }
}

TEST_F(QMXMLFontSpecAttributesTest, StyleIsWrittenWholeWhenAnyStyleBitIsValid) {
    QMFontDesc desc;
    desc.SetStyle(QMFontStyle::kBold | QMFontStyle::kItalic);
    // Set after the style, so the descriptor holds both bits while none of them counts as valid.
    desc.SetValidStyles(0);
    QMXMLFontSpecAttributes(*cursor).Write(desc);
    EXPECT_FALSE(cursor->HasAttribute("Style"));
    desc.SetValidStyles(QMFontStyle::kBold);
    QMXMLFontSpecAttributes(*cursor).Write(desc);
    // Only bold is valid here, but italic is written too: the valid bits decide whether the
    // attribute appears, not which words it holds.
    EXPECT_EQ(cursor->GetAttribute("Style"), "Bold+Italic");
}

}  // namespace
