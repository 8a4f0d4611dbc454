// The font dialog as the writer uses it: it opens on the selection's
// format, undecided attributes start empty or grey, and OK hands back the
// edited copy.

#include "QPFontDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include "QMFontStyle.h"

namespace {

TEST(QPFontDialogTest, OpensAtTheSelectionsFormat) {
    QMFontDesc current = QMFontDesc::QMFontDescWithName("Liberation Mono");
    current.SetSize(14);
    current.SetStyle(QMFontStyle::kBold | QMFontStyle::kUnderline);
    current.SetValidStyles(QMFontStyle::kAllStyles);  // one format throughout
    QPFontDialog dialog(current);
    EXPECT_EQ(dialog.FaceBox()->currentText(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(dialog.SizeBox()->currentText(), QStringLiteral("14"));
    EXPECT_EQ(dialog.StyleBox()->currentText(), QStringLiteral("Bold"));
    EXPECT_EQ(dialog.UnderlineBox()->checkState(), Qt::Checked);
    EXPECT_EQ(dialog.StrikeoutBox()->checkState(), Qt::Unchecked);
    EXPECT_FALSE(dialog.StrikeoutBox()->isTristate());
    EXPECT_FALSE(dialog.isVisible());
}

TEST(QPFontDialogTest, AMixedSelectionStartsUndecidedAndStaysSoUnlessSet) {
    QMFontDesc mixed;  // nothing valid
    mixed.SetName("Courier Prime");
    mixed.SetFontValid(false);
    mixed.SetStyle(QMFontStyle::kStrikeout);
    mixed.SetValidStyles(0);
    QPFontDialog dialog(mixed);
    EXPECT_TRUE(dialog.FaceBox()->currentText().isEmpty());
    EXPECT_TRUE(dialog.SizeBox()->currentText().isEmpty());
    EXPECT_EQ(dialog.StyleBox()->currentIndex(), -1);
    EXPECT_EQ(dialog.StrikeoutBox()->checkState(), Qt::PartiallyChecked);

    dialog.UnderlineBox()->setCheckState(Qt::Unchecked);  // grey -> cleared
    dialog.SizeBox()->setEditText(QStringLiteral("200"));
    dialog.accept();
    const QMFontDesc& result = dialog.Result();
    // The grey strikeout keeps the selection's bit, not valid.
    EXPECT_TRUE(result.GetStyle() & QMFontStyle::kStrikeout);
    EXPECT_FALSE(result.GetValidStyles() & QMFontStyle::kStrikeout);
    EXPECT_TRUE(result.GetValidStyles() & QMFontStyle::kUnderline);
    EXPECT_EQ(result.GetSize(), 12);
    // After OK the name held is the selection's, marked valid.
    EXPECT_EQ(result.GetName(), "Courier Prime");
    EXPECT_TRUE(result.IsFontValid());
    EXPECT_FALSE(result.IsAdornmentStyleValid());
}

TEST(QPFontDialogTest, AllUppercaseShowsThePreviewInCapitals) {
    QPFontDialog dialog(QMFontDesc::QMFontDescWithStyles(0));
    EXPECT_EQ(dialog.PreviewText(), QStringLiteral("This is some sample text"));
    QTest::mouseClick(dialog.AllUppercaseBox(), Qt::LeftButton);
    EXPECT_EQ(dialog.PreviewText(), QStringLiteral("THIS IS SOME SAMPLE TEXT"));
}

TEST(QPFontDialogTest, ChosenAttributesKeepTheOthers) {
    QMFontDesc descriptor = QMFontDesc::QMFontDescWithTextColor(QMColor::QMColorFromComponents(65535, 0, 0));
    descriptor.SetStyle(QMFontStyle::kItalic | QMFontStyle::kSmallCaps);
    QPFontDialog dialog(descriptor);
    dialog.FaceBox()->setEditText(QStringLiteral("Courier Prime"));
    dialog.SizeBox()->setEditText(QStringLiteral("18"));
    dialog.StyleBox()->setCurrentText(QStringLiteral("Bold"));
    dialog.accept();
    const QMFontDesc& result = dialog.Result();
    EXPECT_EQ(result.GetName(), "Courier Prime");
    EXPECT_EQ(result.GetSize(), 18);
    // Bold added, italic taken off, small capitals (not in the dialog) kept.
    EXPECT_EQ(result.GetStyle(), QMFontStyle::kBold | QMFontStyle::kSmallCaps);
    EXPECT_EQ(result.GetTextColor(), QMColor::QMColorFromComponents(65535, 0, 0));
}

}  // namespace
