/*
 * Checks the stored form and the equality rules of a paragraph's formatting. QMParagraphSpec holds
 * the plain values, and QMParagraphDesc adds validity markers that say which of them count. The
 * byte tests compare a written object with hex typed by hand and read such bytes back, so a change
 * in field order or width fails here. The equality tests pin down which differences are
 * overlooked.
 */
#include "QMParagraphDesc.h"

#include <gtest/gtest.h>

#include "QMTestSupport.h"
#include "TextTestSupport.h"

using qmtest::Hex;
using qmtest::ToHex;
using texttest::BytesOf;
using texttest::ReadFrom;

namespace {

// The style-sheet id record (StyleID 0, ParagraphStyleID 0, Consistent
// true) and then the first, left and right indents, space before,
// spacing, new page, alignment and leading.
const char* const kDefaultSpecBytes =
    "0000000a 00000000 00000000 0001"
    "00000000 00000000 00000264 00000000 00000000 0000 00000000 00000000";

// The right indent starts at 612, the 00000264 in the expected bytes, while the other indents
// start at zero.
TEST(QMParagraphSpecTest, DefaultWritesTheHandWrittenBytes) {
    const QMParagraphSpec spec;
    EXPECT_EQ(spec.GetRightIndent(), 612);
    EXPECT_EQ(spec.GetSpacing(), 0);
    EXPECT_TRUE(spec.GetStyleSheetID().IsConsistent());
    EXPECT_EQ(ToHex(BytesOf(spec)), ToHex(Hex(kDefaultSpecBytes)));
}

// The fields mostly hold different values, so two fields read in swapped order fail a check.
// Writing the object again must give the same bytes, which ties the writer to the reader.
TEST(QMParagraphSpecTest, ReadsEveryFieldFromItsPlace) {
    // Style 7, paragraph style -3, not consistent; indents 36, 72, 504;
    // space before 12; double spacing; new page; centred; tight.
    const std::string bytes = Hex(
        "0000000a 00000007 fffffffd 0000"
        "00000024 00000048 000001f8 0000000c 00020000 0001 00000001 ffffffff");
    QMParagraphSpec spec;
    ReadFrom(bytes, spec);
    EXPECT_EQ(spec.GetStyleSheetID().GetStyleID(), 7);
    // The field is signed: fffffffd reads back as -3.
    EXPECT_EQ(spec.GetStyleSheetID().GetParagraphStyleID(), -3);
    EXPECT_FALSE(spec.GetStyleSheetID().IsConsistent());
    EXPECT_EQ(spec.GetFirstIndent(), 36);
    EXPECT_EQ(spec.GetLeftIndent(), 72);
    EXPECT_EQ(spec.GetRightIndent(), 504);
    EXPECT_EQ(spec.GetSpaceBefore(), 12);
    EXPECT_EQ(spec.GetSpacing(), 0x20000);
    EXPECT_TRUE(spec.GetNewPage());
    EXPECT_EQ(spec.GetAlignment(), kQMAlignCenter);
    EXPECT_EQ(spec.GetLeading(), kQMLeadingTight);
    EXPECT_EQ(BytesOf(spec), bytes);
}

TEST(QMParagraphSpecTest, EqualityIgnoresStyleIdConsistencyAndParagraphStyleSign) {
    const auto a = QMParagraphSpec::QMParagraphSpecWithValues(QMStyleSheetID::QMStyleSheetIDWithValues(1, 5, true),
                                                              0, 0, 612, 0, 0, 0, false, 0);
    const auto b = QMParagraphSpec::QMParagraphSpecWithValues(QMStyleSheetID::QMStyleSheetIDWithValues(2, -5, false),
                                                              0, 0, 612, 0, 0, 0, false, 0);
    // Paragraph styles 5 and -5 match by magnitude, and the specs stay equal although the style
    // ids (1 and 2) and the consistency flags differ.
    EXPECT_TRUE(a.GetStyleSheetID().HasSameParagraphStyle(b.GetStyleSheetID()));
    EXPECT_TRUE(a.Equals(b));
    QMParagraphSpec c = b;
    // The leading is a plain value, so a change there alone must break equality.
    c.SetLeading(1);
    EXPECT_FALSE(a.Equals(c));
    EXPECT_TRUE(QMStyleSheetID().IsEmpty());
    EXPECT_TRUE(QMStyleSheetID::QMStyleSheetIDWithValues(0, 4, true).DiffersInParagraphStyle(QMStyleSheetID()));
}

TEST(QMParagraphDescTest, SettersMarkTheirAttributeValid) {
    QMParagraphDesc desc;
    EXPECT_FALSE(desc.IsLeftIndentValid());
    desc.SetLeftIndent(90);
    EXPECT_TRUE(desc.IsLeftIndentValid());
    EXPECT_FALSE(desc.IsFirstIndentValid());
    // Clearing the marker does not reset the value; the 90 stays readable.
    desc.SetLeftIndentValid(false);
    EXPECT_EQ(desc.GetLeftIndent(), 90);

    const auto indents = QMParagraphDesc::QMParagraphDescWithIndents(10, 20, 30);
    EXPECT_TRUE(indents.IsFirstIndentValid() && indents.IsLeftIndentValid() && indents.IsRightIndentValid());
    EXPECT_FALSE(indents.IsSpacingValid());
    EXPECT_TRUE(QMParagraphDesc::QMParagraphDescWithNewPage(true).IsPageBreakValid());
}

TEST(QMParagraphDescTest, MarkersFollowTheSpecInTheirOwnOrder) {
    auto desc = QMParagraphDesc::QMParagraphDescWithLeftIndent(0);
    desc.SetLeading(0);
    // Both values set are zero, so the spec part keeps its default bytes and just the markers
    // differ. Of the nine two-byte markers the second is the left indent and the ninth the
    // leading. In the spec's bytes the left indent comes third, after the style id and the first
    // indent.
    const std::string expected = std::string(Hex(kDefaultSpecBytes)) +
                                 Hex("0000 0001 0000 0000 0000 0000 0000 0000 0001");
    EXPECT_EQ(ToHex(BytesOf(desc)), ToHex(expected));
    QMParagraphDesc back;
    ReadFrom(expected, back);
    EXPECT_TRUE(back.Equals(desc));
    EXPECT_TRUE(back.IsLeadingValid());
    EXPECT_FALSE(back.IsAlignmentValid());
}

TEST(QMParagraphDescTest, EqualityAndMatchesLookOnlyAtValidAttributes) {
    auto a = QMParagraphDesc::QMParagraphDescWithSpacing(0x18000);
    auto b = QMParagraphDesc::QMParagraphDescWithSpacing(0x18000);
    b.SetAlignmentValid(false);
    // The qualified call runs the base setter, which stores 2 without marking the alignment valid.
    b.QMParagraphSpec::SetAlignment(2);  // an invalid value does not count
    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(a.MatchesSpacing(b));
    // Neither side has a valid alignment here. Equals passes over such an attribute, but a match
    // needs more than two invalid sides.
    EXPECT_FALSE(a.MatchesAlignment(b));
    b.SetAlignment(2);
    EXPECT_TRUE(a.NotEquals(b));

    const auto all = QMParagraphDesc::QMParagraphDescFromSpec(QMParagraphSpec());
    auto other = all;
    // The new id has another style id and consistency but the same paragraph style, 0, so it still
    // matches.
    other.SetStyleSheetID(QMStyleSheetID::QMStyleSheetIDWithValues(9, 0, false));
    EXPECT_TRUE(all.Equals(other));
    EXPECT_TRUE(all.MatchesStyleSheetID(other));
    QMParagraphDesc none;
    none.SetAllValid(true);
    none.SetAllValid(false);
    EXPECT_FALSE(none.IsAlignmentValid() || none.IsStyleSheetIDValid() || none.IsLeadingValid());
}

}  // namespace
