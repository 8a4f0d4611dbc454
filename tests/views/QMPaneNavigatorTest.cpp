// The pane navigators over a four-scene script: index cards select the
// scene's card, the script's text puts its caret at the scene's start and
// shows it, an unknown note changes nothing, a pane that is neither gets a
// navigator that does nothing; and a card pane whose script goes lets go
// of it.

#include "QMPaneNavigator.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMSceneListPane.h"
#include "QMTextDisplay.h"
#include "QMTxText.h"
#include "SceneViewSupport.h"

namespace {

// The script's text as a display: what the navigator selects, and what it
// asked to be shown.
class ScriptDisplay : public QMTextDisplay {
public:
    explicit ScriptDisplay(QMTextInterface& text) : fText(text) {}
    void Activate() override {}
    QMTextInterface* GetTextInterface() override { return &fText; }
    void SelectRange(const QMRangeSpec& range, QMRedraw redraw) override { fText.SelectRange(range, redraw); }
    void SelectRangeAndShow(int32_t mode, const QMRangeSpec& range) override {
        fText.SelectRange(range, QMRedraw::kYes);
        shown = fText.ResolveRange(range);
        shownMode = mode;
    }
    std::optional<QMGenericRange<int>> shown;
    int32_t shownMode = -1;

private:
    QMTextInterface& fText;
};

class PaneNavigatorTest : public testing::Test, public FourScenes {};

}  // namespace

TEST_F(PaneNavigatorTest, CardsSelectTheScenesCardAndAnUnknownNoteChangesNothing) {
    GridCardPane cards(&Script());
    std::unique_ptr<QMPaneNavigator> navigator = QMMakePaneNavigator(&cards);
    ASSERT_NE(dynamic_cast<QMScenePaneNavigator*>(navigator.get()), nullptr);
    navigator->NavigateToScene(2);
    EXPECT_EQ(cards.GetSelectedItems(), std::vector<int32_t>{2});
    for (const int32_t id : {-1, 999}) {
        navigator->NavigateToScriptNote(id, true);
        EXPECT_EQ(cards.GetSelectedItems(), std::vector<int32_t>{2}) << id;
    }
}

TEST_F(PaneNavigatorTest, TheScriptsTextPutsItsCaretAtTheScenesStartAndShowsIt) {
    QMTxText& text = QMTxTextOf(Script().GetText());
    ScriptDisplay display(text);
    std::unique_ptr<QMPaneNavigator> navigator = QMMakePaneNavigator(&display);
    ASSERT_NE(dynamic_cast<QMScriptTextPaneNavigator*>(navigator.get()), nullptr);
    const int32_t start = Script().GetScene(2).GetRange().GetStart();
    ASSERT_GT(start, 0);
    navigator->NavigateToScene(2);
    EXPECT_EQ(text.GetSelectionRange(), QMGenericRange<int>(start, start));
    ASSERT_TRUE(display.shown.has_value());
    EXPECT_EQ(*display.shown, QMGenericRange<int>(start, start));
    EXPECT_EQ(display.shownMode, QMTextDisplay::kShowInThirds);

    // A scene that is not there and a note no one has: nothing moves.
    display.shown.reset();
    navigator->NavigateToScene(17);
    navigator->NavigateToScriptNote(42, true);
    EXPECT_EQ(text.GetSelectionRange(), QMGenericRange<int>(start, start));
    EXPECT_FALSE(display.shown.has_value());
}

TEST_F(PaneNavigatorTest, APaneThatShowsNeitherGetsANavigatorThatDoesNothing) {
    for (QMDisplayPane* pane : {static_cast<QMDisplayPane*>(nullptr)}) {
        std::unique_ptr<QMPaneNavigator> navigator = QMMakePaneNavigator(pane);
        ASSERT_NE(dynamic_cast<QMNullPaneNavigator*>(navigator.get()), nullptr);
        navigator->NavigateToScene(1);
        navigator->NavigateToScriptNote(1, true);
    }
}

// The script of a card pane goes first (its document closed): the pane
// hears it, and from then on shows and reaches nothing of it.
TEST_F(PaneNavigatorTest, ACardPaneLetsGoOfItsScriptWhenTheScriptGoes) {
    auto other = std::make_unique<SecondScript>();
    doctest::Put(other->document, {{"INT. E", "Scene Heading"}, {"Empty.", "Action"}});
    other->Script().RefreshSceneList();
    GridCardPane cards(&other->Script());
    cards.AttachScript();
    ASSERT_GT(cards.ItemCount(), 0);
    cards.SelectOnly(0);
    other.reset();
    EXPECT_EQ(cards.GetPaneScript(), nullptr);
    EXPECT_EQ(cards.ItemCount(), 0);
    EXPECT_TRUE(cards.GetSelectedItems().empty());
    QMMakePaneNavigator(&cards)->NavigateToScriptNote(1, true);
}
