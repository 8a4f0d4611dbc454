// The Go to tab's model over a script on the real text object: the targets
// it offers a script and a text that is no script, the names it gathers for
// a target, and what it tells the window about Next and Previous.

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

// Notes what the model asks the window to show.
class Window : public QMGotoDialog {
public:
    std::vector<std::string> targets, pageLabels, revisions, elements;
    int target = 0;
    int formsShown = 0;
    bool textActive = false, scriptPane = false;

protected:
    void ShowPageLabels(const std::vector<std::string>& labels) override { pageLabels = labels; }
    void ShowScenes() override {}
    void ShowRevisions(const std::vector<std::string>& names) override { revisions = names; }
    void ShowElements(const std::vector<std::string>& names) override { elements = names; }
    void ShowBookmarks() override {}
    void ShowHeaderLabels() override {}
    int GetTargetIndex() const override { return target; }
    void ShowTargets(const std::vector<std::string>& names) override { targets = names; }
    void TargetChanged() override {
        ++formsShown;
        ShowTargetNames(target);
        UpdateNavigation();
    }
    void EnableNavigation(bool text, bool script) override { textActive = text, scriptPane = script; }
};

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
    Window window;
    displays.display = &display;
    displays.scriptPane = true;
    window.Refresh();
    EXPECT_EQ(window.targets,
              (std::vector<std::string>{"Page", "Scene", "Paragraph", "Bookmark", "Revision", "Header label"}));
    EXPECT_EQ(window.formsShown, 1);
    EXPECT_TRUE(window.textActive);
    EXPECT_TRUE(window.scriptPane);

    window.target = QMGotoDialog::kParagraph;
    window.ShowTargetNames(window.target);
    EXPECT_EQ(window.elements, (std::vector<std::string>{"Action", "Character", "Parenthetical", "Dialogue"}));
    window.target = QMGotoDialog::kRevision;
    window.ShowTargetNames(window.target);
    EXPECT_EQ(window.revisions, std::vector<std::string>{"Blue"});
}

TEST_F(QMGotoDialogTest, WithoutAScriptOnlyPagesAndWithoutATextNoNavigation) {
    Window window;
    window.Refresh();
    EXPECT_EQ(window.targets, std::vector<std::string>{"Page"});
    EXPECT_FALSE(window.textActive);
    EXPECT_TRUE(window.pageLabels.empty());
}

}  // namespace goto_dialog_test
