// The font dialog's controls merged into the caller's format, as a table:
// what each control state gives, and which attributes stay undecided.

#include "QPFontDialogMerge.h"

#include <gtest/gtest.h>

#include "QMFontDesc.h"
#include "QMFontStyle.h"

namespace {

using QMFontStyle::kAllCaps;
using QMFontStyle::kBold;
using QMFontStyle::kItalic;
using QMFontStyle::kStrikeout;
using QMFontStyle::kUnderline;
using State = QPEffectState;

// A selection in Courier Prime 14 that is bold, struck out and underlined
// throughout, and italic in part.
QMFontDesc Caller() {
    QMFontDesc caller = QMFontDesc::QMFontDescWithName("Courier Prime");
    caller.SetSize(14);
    caller.SetStyle(kBold | kStrikeout | kUnderline);
    // Italic is left out, which marks it as mixed. All caps is valid but absent from the style
    // above, so it is off throughout.
    caller.SetValidStyles(kBold | kStrikeout | kUnderline | kAllCaps);
    return caller;
}

// Control states that agree with Caller() on face, size, bold, strikeout and underline, so each
// test changes only what it is about. The style text and its flag are separate fields and must be
// changed together.
QPFontControls Controls() {
    QPFontControls controls;
    controls.faceText = "Courier Prime";
    controls.styleText = "Bold";
    controls.styleBold = true;
    controls.sizeText = "14";
    controls.strikeout = State::kChecked;
    controls.underline = State::kChecked;
    return controls;
}

// The middle three fields are set on the controls; style and valid are the bits expected after the
// merge.
struct StyleCase {
    const char* name;
    State strikeout;
    std::string styleText;
    bool styleBold;
    int32_t style;
    int32_t valid;
};

TEST(QPFontDialogMerge, EffectAndStyleControls) {
    // Masks both results, so style bits outside these five cannot affect the comparison.
    const int32_t five = kBold | kItalic | kUnderline | kStrikeout | kAllCaps;
    const StyleCase cases[] = {
        {"strikeout checked", State::kChecked, "Bold", true, kBold | kStrikeout | kUnderline, five},
        {"strikeout cleared", State::kCleared, "Bold", true, kBold | kUnderline, five},
        // A grey box keeps the caller's bit, not valid.
        {"strikeout grey", State::kIndeterminate, "Bold", true, kBold | kStrikeout | kUnderline, five & ~kStrikeout},
        {"italic chosen", State::kChecked, "Italic", false, kItalic | kStrikeout | kUnderline, five},
        // No style chosen: bold and italic as the caller had them, not valid.
        {"no style", State::kChecked, "", false, kBold | kStrikeout | kUnderline, five & ~(kBold | kItalic)},
    };
    for (const StyleCase& c : cases) {
        QPFontControls controls = Controls();
        controls.strikeout = c.strikeout;
        controls.styleText = c.styleText;
        controls.styleBold = c.styleBold;
        // The table has no italic column; the flag comes from the text, so \"Italic\" sets it
        // while \"Bold\" and the empty text do not.
        controls.styleItalic = c.styleText.ends_with("Italic");
        // A fresh copy for each row, because the merge writes into it and a bit left by one row
        // would reach the next.
        QMFontDesc working = Caller();
        QPMergeFontControls(Caller(), controls, false, working);
        EXPECT_EQ(working.GetStyle() & five, c.style) << c.name;
        EXPECT_EQ(working.GetValidStyles() & five, c.valid) << c.name;
    }
}

TEST(QPFontDialogMerge, SizeTexts) {
    // The caller's size is 14, so a result of 12 shows the fallback and not a kept size. Zero,
    // negative, too large and non-numeric texts all fall back to 12, and that 12 still counts as a
    // valid, decided size.
    const std::pair<const char*, int32_t> cases[] = {{"14", 14}, {"1", 1}, {"144", 144}, {"200", 12},
                                                     {"0", 12},  {"-3", 12}, {"abc", 12}, {"12pt", 12}};
    for (const auto& [text, size] : cases) {
        QPFontControls controls = Controls();
        controls.sizeText = text;
        QMFontDesc working = Caller();
        QPMergeFontControls(Caller(), controls, false, working);
        EXPECT_EQ(working.GetSize(), size) << text;
        EXPECT_TRUE(working.IsSizeValid()) << text;
    }
    // An empty size keeps the caller's, not valid.
    QPFontControls controls = Controls();
    // Empty differs from unreadable: \"abc\" gives a valid 12, while no text leaves the 14
    // undecided.
    controls.sizeText.clear();
    QMFontDesc working = Caller();
    QPMergeFontControls(Caller(), controls, false, working);
    EXPECT_EQ(working.GetSize(), 14);
    EXPECT_FALSE(working.IsSizeValid());
}

TEST(QPFontDialogMerge, ATwoFontSelectionKeepsItsNameUntilConfirmed) {
    QMFontDesc caller = Caller();
    // Marks the selection as holding more than one font; the name stays in the descriptor but is
    // not decided.
    caller.SetFontValid(false);
    QPFontControls controls = Controls();
    controls.faceText.clear();
    QMFontDesc working = caller;
    QPMergeFontControls(caller, controls, false, working);
    EXPECT_EQ(working.GetName(), "Courier Prime");
    EXPECT_FALSE(working.IsFontValid());
    // Confirmed, the face box is no longer read: the name held stands, valid.
    controls.faceText = "Ignored";
    // 99 is within the accepted sizes, so it would show up if the confirmed merge still read the
    // size box.
    controls.sizeText = "99";
    // Works on the result of the first merge, so the name and the size of 14 checked below are
    // those already held there.
    QPMergeFontControls(caller, controls, true, working);
    EXPECT_EQ(working.GetName(), "Courier Prime");
    EXPECT_TRUE(working.IsFontValid());
    EXPECT_EQ(working.GetSize(), 14);
}

TEST(QPFontDialogMerge, ColoursAreTaken) {
    QPFontControls controls = Controls();
    // Red for the text and blue for the highlight, so swapped colours would fail. Components run
    // up to 65535, not 255.
    controls.textColor = QMColor::QMColorFromComponents(65535, 0, 0);
    controls.highlightColor = QMColor::QMColorFromComponents(0, 0, 65535);
    QMFontDesc working = Caller();
    QPMergeFontControls(Caller(), controls, false, working);
    EXPECT_EQ(working.GetTextColor(), controls.textColor);
    EXPECT_EQ(working.GetBackgroundColor(), controls.highlightColor);
    // Taking the highlight colour also marks it as decided.
    EXPECT_TRUE(working.IsBackgroundColorValid());
}

}  // namespace
