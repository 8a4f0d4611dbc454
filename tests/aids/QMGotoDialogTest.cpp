// The Go to tab's model over a script on the real text object: the targets
// it offers a script and a text that is no script, the names it gathers for
// a target, and whether Next and Previous can go.

#include "QMGotoDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMDisplayMgr.h"
#include "QMRevisionMgr.h"
#include "QMTextDisplay.h"
#include "RealScriptSupport.h"
#include "TextDisplayFakes.h"

namespace goto_dialog_test {

struct Script : RealScript {
    Script() : display(&Tx()) {
        Put({{"Jo comes in.", "Action"}, {"JO", "Character"}, {"Hello.", "Dialogue"}});
        QMRevisionObject blue;
        blue.SetID(1);
        blue.SetName("Blue");
        Text().GetTextData().GetRevisionMgr().GetRevisionSets() = {blue};
    }
    TextOnlyDisplay display;
    // The active display and pane, as the main window would answer.
    ActiveTextDisplay displays;
};

class QMGotoDialogTest : public ::testing::Test, public Script {};

TEST_F(QMGotoDialogTest, AScriptOffersEveryTargetAndItsNames) {
    QMGotoDialog model;
    displays.display = &display;
    displays.scriptPane = true;
    EXPECT_EQ(QMGotoDialog::Targets(),
              (std::vector<std::string>{"Page", "Scene", "Paragraph", "Bookmark", "Revision", "Header label"}));
    for (int target = 0; target < QMGotoDialog::kTargetCount; ++target) EXPECT_TRUE(QMGotoDialog::CanStep(target));

    EXPECT_EQ(model.TargetNames(QMGotoDialog::kParagraph),
              (std::vector<std::string>{"Action", "Character", "Parenthetical", "Dialogue"}));
    EXPECT_EQ(model.TargetNames(QMGotoDialog::kRevision), std::vector<std::string>{"Blue"});
    EXPECT_TRUE(model.TargetNames(QMGotoDialog::kBookmark).empty());
    EXPECT_TRUE(model.Items().GetRecords().empty());
}

TEST_F(QMGotoDialogTest, OutsideAScriptPaneOnlyPagesStep) {
    displays.display = &display;
    displays.scriptPane = false;
    EXPECT_TRUE(QMGotoDialog::CanStep(QMGotoDialog::kPage));
    EXPECT_FALSE(QMGotoDialog::CanStep(QMGotoDialog::kScene));
    EXPECT_FALSE(QMGotoDialog::CanStep(QMGotoDialog::kRevision));
}

TEST_F(QMGotoDialogTest, WithoutAScriptOnlyPagesAndWithoutATextNoNavigation) {
    QMGotoDialog model;
    EXPECT_EQ(QMGotoDialog::Targets(), std::vector<std::string>{"Page"});
    EXPECT_FALSE(QMGotoDialog::CanStep(QMGotoDialog::kPage));
    EXPECT_TRUE(model.TargetNames(QMGotoDialog::kPage).empty());
    EXPECT_TRUE(model.TargetNames(QMGotoDialog::kParagraph).empty());
}

}  // namespace goto_dialog_test
