/*
 * Checks both directions between a font descriptor and Qt's font dialog, without showing the
 * dialog. A descriptor's name, size and styles become the dialog's starting font, and a chosen
 * QFont is then written back into a descriptor. Writing back merges: what a QFont can express is
 * overwritten, and the rest of the descriptor stays.
 */
#include "QPCommonDialogFactory.h"

#include <QFontDialog>
#include <gtest/gtest.h>

#include "QMFontDesc.h"
#include "QMFontStyle.h"

namespace {

TEST(QPCommonDialogFactoryTest, TheFontDialogStartsAtTheSelectionsFont) {
    QMFontDesc current = QMFontDesc::QMFontDescWithName("Liberation Mono");
    current.SetSize(14);
    current.SetStyle(QMFontStyle::kBold | QMFontStyle::kUnderline);
    const std::unique_ptr<QFontDialog> dialog = QPCommonDialogFactory::CreateFontDialog(current);
    const QFont shown = dialog->currentFont();
    EXPECT_EQ(shown.family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(shown.pointSize(), 14);
    EXPECT_TRUE(shown.bold());
    EXPECT_FALSE(shown.italic());
    EXPECT_TRUE(shown.underline());
    // Creating the dialog must not show it; that is left to the caller.
    EXPECT_FALSE(dialog->isVisible());
}

TEST(QPCommonDialogFactoryTest, AChosenFontSetsItsAttributesAndKeepsTheOthers) {
    QMFontDesc descriptor = QMFontDesc::QMFontDescWithTextColor(QMColor::QMColorFromComponents(65535, 0, 0));
    descriptor.SetStyle(QMFontStyle::kItalic | QMFontStyle::kSmallCaps);
    QFont chosen(QStringLiteral("Courier Prime"));
    chosen.setPointSize(18);
    chosen.setBold(true);
    QPCommonDialogFactory::TakeChosenFont(chosen, descriptor);
    EXPECT_EQ(descriptor.GetName(), "Courier Prime");
    EXPECT_EQ(descriptor.GetSize(), 18);
    EXPECT_TRUE(descriptor.IsFontValid());
    EXPECT_TRUE(descriptor.IsSizeValid());
    // Bold added, italic taken off, small capitals (no Qt flag) kept.
    EXPECT_EQ(descriptor.GetStyle(), QMFontStyle::kBold | QMFontStyle::kSmallCaps);
    // The mask keeps the four styles that a QFont carries. All four must be valid, even those that
    // are off, so that a style switched off counts as a choice and not as unknown.
    EXPECT_EQ(descriptor.GetValidStyles() & (QMFontStyle::kBold | QMFontStyle::kItalic | QMFontStyle::kUnderline |
                                             QMFontStyle::kStrikeout),
              QMFontStyle::kBold | QMFontStyle::kItalic | QMFontStyle::kUnderline | QMFontStyle::kStrikeout);
    // A QFont has no text colour, so the one set at the start must survive.
    EXPECT_TRUE(descriptor.IsTextColorValid());
}

}  // namespace
