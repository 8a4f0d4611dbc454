/*
 * Checks a font description that pairs each value (name, size, style bits, colours, custom and
 * adornment styles) with a mark saying whether that value counts. The tests pin down how setters
 * and named constructors change the marks, how equality uses them, and how value and marks go
 * through a stream. Calls qualified with QMFontSpec:: change a value alone, which lets a test put
 * a value and its mark out of step.
 */
#include "QMFontDesc.h"

#include <gtest/gtest.h>

#include "QMFontStyle.h"
#include "QMTestSupport.h"
#include "TextTestSupport.h"

using qmtest::Hex;
using qmtest::ToHex;
using texttest::BytesOf;
using texttest::ReadFrom;

namespace {

// "Courier" 12 points, bold and italic, black on white, revision 2, marked
// misspelled; font, size, those two style bits, custom and adornment valid.
const char* const kCourierDescBytes =
    "00000007 436f7572696572 0000000c 00000003"
    "00000000 00000000 00000000"
    "0000ffff 0000ffff 0000ffff"
    "00000002 ffffffff"
    "0001 0001 00000003 0000 0000 0001 0001";

// The colours go in through the base class, so they are written to the stream while their two
// flags stay 0. SetStyle also sets the mask: bold with italic gives style 3 and valid styles 3, as
// the expected bytes have it.
QMFontDesc CourierDesc() {
    QMFontDesc desc;
    desc.SetName("Courier");
    desc.SetSize(12);
    desc.SetStyle(QMFontStyle::kBold | QMFontStyle::kItalic);
    desc.QMFontSpec::SetTextColor(QMColor(0, 0, 0));
    desc.QMFontSpec::SetBackgroundColor(QMColor(65535, 65535, 65535));
    desc.SetCustomStyle(2);
    desc.SetAdornmentStyle(-1);
    return desc;
}

TEST(QMFontDescTest, RoundTripsThroughTheHandWrittenBytes) {
    const QMFontDesc desc = CourierDesc();
    EXPECT_EQ(ToHex(BytesOf(desc)), ToHex(Hex(kCourierDescBytes)));

    QMFontDesc back;
    // Starts with every mark set, so the text colour can only end up invalid if reading clears
    // marks as well as setting them.
    back.SetAllValid(true);
    ReadFrom(Hex(kCourierDescBytes), back);
    EXPECT_TRUE(back.Equals(desc));
    EXPECT_EQ(back.GetName(), "Courier");
    EXPECT_EQ(back.GetValidStyles(), 3);
    EXPECT_FALSE(back.IsTextColorValid());
    EXPECT_EQ(back.GetAdornmentStyle(), -1);
    EXPECT_EQ(BytesOf(back), Hex(kCourierDescBytes));
}

TEST(QMFontDescTest, StyleConstructorsChooseWhichBitsAreValid) {
    struct Case {
        QMFontDesc desc;
        int32_t style;
        int32_t valid;
    };
    const Case cases[] = {
        {QMFontDesc::QMFontDescWithStyles(0), 0, QMFontStyle::kAllStyles},
        {QMFontDesc::QMFontDescWithStyles(QMFontStyle::kBold), QMFontStyle::kBold, QMFontStyle::kAllStyles},
        {QMFontDesc::QMFontDescAddingStyles(QMFontStyle::kUnderline), QMFontStyle::kUnderline, QMFontStyle::kUnderline},
        {QMFontDesc::QMFontDescClearingStyles(QMFontStyle::kSmallCaps), 0, QMFontStyle::kSmallCaps},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.desc.GetStyle(), c.style);
        EXPECT_EQ(c.desc.GetValidStyles(), c.valid);
        EXPECT_FALSE(c.desc.IsFontValid());
    }
    QMFontDesc desc = QMFontDesc::QMFontDescWithStyles(QMFontStyle::kBold);
    // SetStyle narrows the mask to the bits it is given: here it drops from kAllStyles to 0, and
    // nothing in the description is valid any more.
    desc.SetStyle(0);
    EXPECT_EQ(desc.GetValidStyles(), 0);
    EXPECT_FALSE(desc.IsAnyValid());
}

TEST(QMFontDescTest, DefaultAndSingleAttributeConstructors) {
    const QMFontDesc none;
    EXPECT_FALSE(none.IsAnyValid());
    EXPECT_EQ(none.GetSize(), 12);
    EXPECT_EQ(none.GetName(), GetDefaultFontName());
    EXPECT_TRUE(none.GetTextColor().Equals(QMColor::WindowTextColor()));

    const auto sized = QMFontDesc::QMFontDescWithSize(14);
    EXPECT_TRUE(sized.IsSizeValid());
    EXPECT_FALSE(sized.IsFontValid());
    EXPECT_TRUE(QMFontDesc::QMFontDescWithTextColor(QMColor(1, 2, 3)).IsTextColorValid());
    EXPECT_TRUE(QMFontDesc::QMFontDescWithBackgroundColor(QMColor(1, 2, 3)).IsBackgroundColorValid());
    EXPECT_TRUE(QMFontDesc::QMFontDescWithCustomStyle(4).IsCustomStyleValid());
    EXPECT_TRUE(QMFontDesc::QMFontDescWithName("Arial").IsFontValid());

    const QMFontSpec spec("Times", 10, 0x800, QMColor(), QMColor(), 0, 0);
    const auto all = QMFontDesc::QMFontDescFromSpec(spec);
    EXPECT_EQ(all.GetValidStyles(), QMFontStyle::kAllStyles);
    EXPECT_TRUE(all.IsFontValid() && all.IsAdornmentStyleValid());
    EXPECT_TRUE(spec.Equals(all));
}

TEST(QMFontDescTest, EqualityComparesWholeStyleWordsAndOnlyValidValues) {
    auto a = QMFontDesc::QMFontDescAddingStyles(QMFontStyle::kBold);
    auto b = a;
    // The mask stays at bold, yet the added italic bit still makes the two differ: style words are
    // compared unmasked.
    b.QMFontSpec::SetStyle(QMFontStyle::kBold | QMFontStyle::kItalic);  // a bit outside the mask
    EXPECT_TRUE(a.NotEquals(b));

    auto c = QMFontDesc::QMFontDescWithSize(12);
    auto d = QMFontDesc::QMFontDescWithSize(12);
    d.QMFontSpec::SetName("Something else");  // not valid: ignored
    EXPECT_TRUE(c.Equals(d));
    // Marking the name valid on one side only is enough to end the equality.
    d.SetFontValid(true);
    EXPECT_FALSE(c.Equals(d));

    const QMFontSpec lower("courier", 12, 0, QMColor(), QMColor(), 0, 0);
    const QMFontSpec upper("Courier", 12, 0, QMColor(), QMColor(), 0, 0);
    EXPECT_FALSE(lower.Equals(upper));
    EXPECT_TRUE(upper.HasStyles(0));
}

TEST(QMFontDescTest, AKeyMissingFromTheStreamKeepsItsValue) {
    // A keyed stream that answers every key but "ValidStyles".
    class WithoutValidStyles : public QMIStream {
    public:
        using QMIStream::QMIStream;
        bool BeginKey(std::string_view name) override { return name != "ValidStyles"; }
    };
    QMFontDesc written = CourierDesc();
    // Differs from the target's 0x30, so a mask taken from the stream would show.
    written.SetValidStyles(0x7);
    const std::string bytes = BytesOf(written);
    // Without the ValidStyles value the stream holds the other values only.
    const std::string withoutMask = bytes.substr(0, bytes.size() - 12) + bytes.substr(bytes.size() - 8);
    QMMemObject block(0, 256);
    block.Write(withoutMask.data(), static_cast<int32_t>(withoutMask.size()));
    block.SetPosition(0);
    WithoutValidStyles in(block);
    QMFontDesc target = QMFontDesc::QMFontDescClearingStyles(0x30);
    target.Read(in);
    EXPECT_EQ(target.GetValidStyles(), 0x30);
    // Comes from the last flag in the stream, so it also shows that reading stayed aligned after
    // the skipped mask.
    EXPECT_TRUE(target.IsAdornmentStyleValid());
    EXPECT_EQ(target.GetName(), "Courier");
}

}  // namespace
