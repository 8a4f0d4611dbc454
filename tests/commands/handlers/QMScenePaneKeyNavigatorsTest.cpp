/*
 * Checks how navigation keys move or extend the selection in a grid of scene items, and how they
 * scroll it. A fake pane supplies the grid's measurements and carries out the selection requests,
 * while scrolling requests are just written down. For each key a handler is created for the pane
 * and the event, then run. The outcome depends on a stored preference, so settings of the test's
 * own are set up before a handler is created.
 */
#include "QMScenePaneKeyNavigators.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "KeyNavigationSupport.h"
#include "QMAppPrefs.h"
#include "QMPreferencesFactory.h"
#include "QMPrefsDataStore.h"
#include "QMRegistryStore.h"
#include "QMScenePane.h"
#include "QMTestSupport.h"
#include "QPPreferencesFactory.h"
#include "QPPrefsDataStore.h"

namespace {

namespace Keys = QMKeyCodes;

// Ten items in rows of three, two rows in view; records what the keys ask.
class GridPane : public QMScenePane {
public:
    int32_t GetItemCount() override { return 10; }
    int32_t GetColumnCount() override { return 3; }
    int32_t GetItemHeight() override { return itemHeight; }
    // Not a multiple of the item height on purpose of the arithmetic: 250 over 100 gives two whole
    // rows, so a page is 6 items or 200 pixels.
    int32_t GetVisibleHeight() override { return 250; }
    // The set is ordered, so its first entry is the lowest selected item; -1 stands for no
    // selection.
    int32_t GetFirstSelectedItem() override { return selected.empty() ? -1 : *selected.begin(); }
    // Also moves the anchor from which a later extension starts. A negative item clears the
    // selection and leaves the anchor at -1.
    void Select(int32_t item) override {
        selected.clear();
        anchor = item;
        if (item >= 0) selected.insert(item);
    }
    // Rebuilds the range from the anchor, which stays put, so the selection can grow or shrink in
    // either direction. With anchor 4, item 7 gives 4 to 7 and item 3 gives 3 and 4. An anchor of
    // -1 is skipped when filling the set.
    void ExtendSelectionTo(int32_t item) override {
        selected.clear();
        for (int32_t i = std::min(anchor, item); i <= std::max(anchor, item); ++i)
            if (i >= 0) selected.insert(i);
    }
    // Requests are noted as text in the order they arrive, which keeps scrolling by pixels,
    // showing an item and bringing it to the top distinguishable in one list.
    void ScrollBy(int32_t pixels) override { calls.push_back("scroll " + std::to_string(pixels)); }
    void ShowItem(int32_t item) override { calls.push_back("show " + std::to_string(item)); }
    void ScrollToItem(int32_t item) override { calls.push_back("top " + std::to_string(item)); }

    std::set<int32_t> selected;
    int32_t anchor = -1;
    int32_t itemHeight = 100;
    std::vector<std::string> calls;
};

struct GridCase {
    bool mimic;
    uint32_t code;
    QMModifiers mods;
    int32_t current;  // -1: nothing selected
    std::set<int32_t> selected;
};

// The program's preferences in a settings file of the test's own.
class ScenePanePrefs {
public:
    // The members below are built before this body runs, so the settings directory is already
    // redirected when the default store is reset. The preference is set last, once the new
    // instances are in place.
    explicit ScenePanePrefs(bool mimic) {
        QMRegistryStore::ResetDefault();
        QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
        QMPrefsDataStore::SetInstance(new QPPrefsDataStore);
        QMAppPrefs::SetNavigationKeysMimicWord(mimic);
    }
    // Runs while the temporary directory and the environment variable still exist, since members
    // are destroyed after this body.
    ~ScenePanePrefs() {
        QMPrefsDataStore::DestroyInstance();
        QMPreferencesFactory::DestroyInstance();
        QMRegistryStore::ResetDefault();
    }

private:
    qmtest::TempDir fConfig;
    // Must stay declared after `fConfig`, whose path it uses.
    qmtest::ScopedEnv fEnv{"XDG_CONFIG_HOME", fConfig.Path().string()};
};

class QMScenePaneKeyNavigatorsTest : public testing::TestWithParam<GridCase> {
protected:
    // Built before the test body, so the preference of the case is in force when the handler is
    // created.
    ScenePanePrefs prefs{GetParam().mimic};
};

TEST_P(QMScenePaneKeyNavigatorsTest, TheKeyMovesTheSelectionThroughTheGrid) {
    const GridCase c = GetParam();
    GridPane pane;
    // Sets the anchor too, so Shift cases extend from this item: Shift+Down from 4 aims at 7, one
    // row of three further, and selects 4 to 7.
    pane.Select(c.current);
    const QMKeyEvent event(c.mods, 0, QMKey::QMKeyFromCode(c.code));
    // The key counts as handled even where the selection cannot move, as with Down from 8, which
    // has no item below it.
    EXPECT_TRUE(QMCreateScenePaneKeyHandler(pane, event)->HandleKey());
    EXPECT_EQ(pane.selected, c.selected);
}

using namespace keytest::modifiers;

//   0 1 2
//   3 4 5
//   6 7 8
//   9
INSTANTIATE_TEST_SUITE_P(
    Grid, QMScenePaneKeyNavigatorsTest,
    testing::Values(GridCase{true, Keys::kDownArrow, kNone, 4, {7}}, GridCase{true, Keys::kUpArrow, kCtrl, 4, {1}},
                    GridCase{true, Keys::kDownArrow, kShift, 4, {4, 5, 6, 7}},
                    GridCase{true, Keys::kDownArrow, kShift, 8, {8, 9}},  // last row: to the last item
                    GridCase{true, Keys::kDownArrow, kNone, 8, {8}},
                    GridCase{true, Keys::kRightArrow, kNone, 5, {6}},
                    GridCase{true, Keys::kLeftArrow, kShift, 5, {4, 5}},
                    GridCase{true, Keys::kPageDown, kNone, 1, {7}},  // two rows of three
                    GridCase{true, Keys::kPageDown, kNone, -1, {5}},
                    GridCase{true, Keys::kPageUp, kNone, 4, {0}},
                    GridCase{true, Keys::kHome, kNone, 5, {3}}, GridCase{true, Keys::kEnd, kShift, 3, {5}},
                    GridCase{true, Keys::kEnd, kNone, 9, {9}}, GridCase{true, Keys::kHome, kCtrl, 5, {0}},
                    GridCase{true, Keys::kEnd, kCtrlShift, 5, {5, 6, 7, 8, 9}},
                    GridCase{true, Keys::kRightArrow, kNone, -1, {0}},
                    GridCase{true, Keys::kEnd, kNone, -1, {}},
                    GridCase{false, Keys::kUpArrow, kCtrl, 7, {0}}, GridCase{false, Keys::kDownArrow, kCtrl, 1, {9}},
                    GridCase{false, Keys::kLeftArrow, kCtrl, 5, {3}},
                    GridCase{false, Keys::kRightArrow, kCtrl, 3, {5}},
                    GridCase{false, Keys::kRightArrow, kCtrl, -1, {}},
                    GridCase{false, Keys::kDownArrow, kNone, 1, {4}},
                    GridCase{false, Keys::kPageDown, kNone, 1, {1}},
                    GridCase{false, Keys::kEnd, kCtrl, 4, {4}}));

TEST(QMScenePaneKeysTest, WithoutMimicThePageAndEndKeysOnlyScroll) {
    const ScenePanePrefs prefs(false);
    GridPane pane;
    pane.Select(4);
    QMCreateScenePaneKeyHandler(pane, QMKeyEvent(QMKey::QMKeyFromCode(Keys::kPageDown)))->HandleKey();
    QMCreateScenePaneKeyHandler(pane, QMKeyEvent(QMKey::QMKeyFromCode(Keys::kEnd)))->HandleKey();
    // Page Down scrolls two whole rows of 100 pixels, and End brings item 9, the last of ten, to
    // the top. Item 4 stays selected throughout.
    EXPECT_EQ(pane.calls, (std::vector<std::string>{"scroll 200", "top 9"}));
    EXPECT_EQ(pane.selected, std::set<int32_t>{4});
    // Items of no height: the page keys are not taken.
    pane.itemHeight = 0;
    // With a height of 0 no number of rows fills the view, so there is no page step to scroll by.
    EXPECT_FALSE(QMCreateScenePaneKeyHandler(pane, QMKeyEvent(QMKey::QMKeyFromCode(Keys::kPageUp)))->HandleKey());
    // Other keys get a handler that takes nothing.
    EXPECT_FALSE(QMCreateScenePaneKeyHandler(pane, QMKeyEvent(QMKey::QMKeyFromCode(Keys::kTab)))->HandleKey());
}

}  // namespace
