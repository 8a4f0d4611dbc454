/*
 * Checks that ChooseFontDesc lets the installed chooser edit a copy of the caller's descriptor and
 * answers that copy only when the choice is confirmed. ScriptedChooser makes its edits either way,
 * so a cancelled run shows that they are dropped. ChooserScope keeps the chooser installed for one
 * block, and the call made after such a block runs with none.
 */
#include "QMChooseFontDesc.h"

#include <gtest/gtest.h>

#include "QMCommonDialogFactory.h"

namespace {

// A font chooser in which the writer picks 14 points and bold, then
// confirms or cancels.
class ScriptedChooser : public QMCommonDialogFactory {
public:
    explicit ScriptedChooser(bool confirm) : fConfirm(confirm) {}
    bool ChooseFont(QMFontDesc& descriptor) override {
        // Recorded before the edits, so a test can compare what the chooser was shown with the
        // original.
        shown = descriptor;
        descriptor.SetSize(14);
        descriptor.SetStyle(0x1);
        return fConfirm;
    }
    QMFontDesc shown;

private:
    bool fConfirm;
};

class ChooserScope {
public:
    explicit ChooserScope(ScriptedChooser* chooser) { QMCommonDialogFactory::SetInstance(chooser); }
    // Removal sits in a destructor so that it also happens when a failed ASSERT leaves the test
    // early.
    ~ChooserScope() { QMCommonDialogFactory::DestroyInstance(); }
};

TEST(QMChooseFontDescTest, AConfirmedChoiceAnswersTheEditedCopyWithItsMarkers) {
    auto* chooser = new ScriptedChooser(true);
    const ChooserScope scope(chooser);
    const QMFontDesc original = QMFontDesc::QMFontDescWithName("Courier Quillmate");
    const QMFontChoice choice = ChooseFontDesc(original);
    EXPECT_TRUE(chooser->shown.Equals(original));
    ASSERT_TRUE(choice.chosen);
    const QMFontDesc chosen = choice.GetFontDesc();
    EXPECT_EQ(chosen.GetName(), "Courier Quillmate");
    EXPECT_EQ(chosen.GetSize(), 14);
    EXPECT_TRUE(chosen.IsFontValid());
    EXPECT_TRUE(chosen.IsSizeValid());
    // Only what the chooser set becomes valid: the style bit 0x1 and the size, while the text
    // colour stays unmarked.
    EXPECT_EQ(chosen.GetValidStyles(), 0x1);
    EXPECT_FALSE(chosen.IsTextColorValid());
    // The caller's descriptor is never touched.
    EXPECT_FALSE(original.IsSizeValid());
}

TEST(QMChooseFontDescTest, ACancelledOrMissingChooserAnswersADefaultDescriptor) {
    const QMFontDesc original = QMFontDesc::QMFontDescWithSize(30);
    {
        const ChooserScope scope(new ScriptedChooser(false));
        const QMFontChoice choice = ChooseFontDesc(original);
        EXPECT_FALSE(choice.chosen);
        EXPECT_TRUE(choice.GetFontDesc().Equals(QMFontDesc()));
    }
    const QMFontChoice none = ChooseFontDesc(original);
    EXPECT_FALSE(none.chosen);
    EXPECT_FALSE(none.GetFontDesc().IsAnyValid());
}

}  // namespace
