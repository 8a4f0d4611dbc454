/*
 * Checks lengths typed by a user and the small text helpers for display. A text is read as a
 * number with an optional unit word, held as inches together with the unit it was typed in, and
 * formatted or changed from there. The unit codes are 0 for inches, 1 for centimetres, 2 for
 * millimetres and 3 for points, at 72 points to the inch. A text that cannot be read gives an
 * invalid length, so callers have to ask IsValid before they use the value.
 */
#include "QMMeasurement.h"

#include <gtest/gtest.h>

#include <string>

#include "QMFontSpec.h"

namespace {

TEST(QMMeasurement, ReadsANumberAndAUnitWord) {
    const struct {
        const char* text;
        bool valid;
        double inches;
        int32_t unit;
    } cases[] = {
        {"2.54 cm", true, 1.0, 1},
        {"36pt", true, 0.5, 3},
        {"1\"", true, 1.0, 0},
        {"1in", true, 1.0, 0},
        {"1 INCHES", true, 1.0, 0},
        {"25.4 mm", true, 1.0, 2},
        {"144 PT.", true, 2.0, 3},
        {"1.5", true, 1.5, 0},       // the default unit
        {"  3  ", true, 3.0, 0},
        {"2 ft", false, 0, 0},        // no unit called ft
        {"cm", false, 0, 0},          // no number
        {"", false, 0, 0},
        {"1e999 in", false, 0, 0},    // too large to hold
        {"2 in and more", true, 2.0, 0},     // one word is read, the rest ignored
    };
    for (const auto& c : cases) {
        const QMMeasurement length(c.text, 0);
        EXPECT_EQ(length.IsValid(), c.valid) << c.text;
        // An invalid length has no value or unit worth comparing; the zeros in those rows are only
        // fillers.
        if (!c.valid) continue;
        EXPECT_NEAR(length.GetInches(), c.inches, 1e-12) << c.text;
        EXPECT_EQ(length.GetUnit(), c.unit) << c.text;
    }
    // Only the first 15 characters are read: a word after them is not.
    const QMMeasurement late(std::string("1") + std::string(14, ' ') + "cm", 0);
    EXPECT_TRUE(late.IsValid());
    EXPECT_DOUBLE_EQ(late.GetInches(), 1.0);
    // With 12 spaces the word ends exactly at the fifteenth character, so ft is still read and
    // makes the text invalid.
    EXPECT_FALSE(QMMeasurement(std::string("1") + std::string(12, ' ') + "ft", 0).IsValid());
    // Without a word the caller's default unit applies.
    EXPECT_NEAR(QMMeasurement("72", 3).GetInches(), 1.0, 1e-12);
    EXPECT_EQ(QMMeasurement::Parse("5.08", QMMeasurement::Unit::kCentimetres).GetUnit(), 1);
}

// The decimals depend on the unit: three for inches, one for centimetres, none for millimetres and
// points, so 25.4 mm shows as 25. An unknown unit code such as 9 falls back to inches.
TEST(QMMeasurement, FormatsInTheUnitAsked) {
    const QMMeasurement inch(1.0, 0);
    EXPECT_EQ(inch.Format(0), "1.000\"");
    EXPECT_EQ(inch.Format(1), "2.5 cm");
    EXPECT_EQ(inch.Format(2), "25 mm");
    EXPECT_EQ(inch.Format(3), "72 pt");
    EXPECT_EQ(inch.Format(9), "1.000\"");
    // Made from a number in a unit, it keeps inches as its unit.
    const QMMeasurement points(36.0, 3);
    EXPECT_DOUBLE_EQ(points.GetInches(), 0.5);
    EXPECT_EQ(points.GetUnit(), 0);
}

// Plain numbers given to Subtract are inches. The sum is 2 cm + 2.54 cm - 1.27 cm = 3.27 cm, then
// negated, and the unit stays the one first typed.
TEST(QMMeasurement, ArithmeticKeepsUnitAndValidity) {
    QMMeasurement length("2 cm", 0);
    length.Add(QMMeasurement(1.0, 0));
    length.Subtract(0.5);
    length.Negate();
    EXPECT_NEAR(length.GetCentimetres(), -(2.0 + 2.54 - 1.27), 1e-12);
    EXPECT_EQ(length.GetUnit(), 1);
    EXPECT_TRUE(length.IsValid());
    // The setters replace the length and do not add to it: 18 points are 18 / 72 = 0.25 inch.
    length.SetPoints(18);
    EXPECT_DOUBLE_EQ(length.GetInches(), 0.25);
    length.SetMillimetres(50.8);
    EXPECT_NEAR(length.GetInches(), 2.0, 1e-12);
}

TEST(QMMeasurement, UnitWordsAndRounding) {
    EXPECT_TRUE(QMMeasurement::IsUnitWord("pts"));
    EXPECT_FALSE(QMMeasurement::IsUnitWord("ft"));
    EXPECT_EQ(QMMeasurement::UnitFromWord("", 2), 2);
    EXPECT_EQ(QMMeasurement::UnitFromWord("Cm", 0), 1);
    // An unknown word silently gives the fallback unit, so a caller that must reject it has to ask
    // IsUnitWord first.
    EXPECT_EQ(QMMeasurement::UnitFromWord("yards", 3), 3);
    EXPECT_EQ(QMMeasurement::RoundToInt(2.5), 3);
    // Halves go up, towards positive infinity, and not away from zero: 2.5 becomes 3 but -2.5
    // becomes -2.
    EXPECT_EQ(QMMeasurement::RoundToInt(-2.5), -2);
    EXPECT_EQ(GetDefaultMeasurementUnit(), 0);
}

// The sign is not counted as a digit when grouping, and an extension is what follows the last dot,
// without the dot. Today's text changes daily, so it is only checked for not being empty.
TEST(QMDisplayTexts, NumbersExtensionsAndFonts) {
    EXPECT_EQ(FormatWithThousands(1234567, ","), "1,234,567");
    EXPECT_EQ(FormatWithThousands(999, ","), "999");
    EXPECT_EQ(FormatWithThousands(1000, "."), "1.000");
    EXPECT_EQ(FormatWithThousands(-123456, ","), "-123,456");
    EXPECT_EQ(GetFileExtension("draft"), "");
    EXPECT_EQ(GetFileExtension("draft.v2.qmx"), "qmx");
    EXPECT_EQ(DescribeFontSpec(QMFontSpec("Courier Prime", 12, 0, QMColor(), QMColor(), 0, 0)), "Courier Prime 12");
    EXPECT_FALSE(GetTodayText().empty());
}

}  // namespace
