// Menus of plain choices: one item per title, with the commands that turn
// back into the index of the choice, and the check marks they were given.

#include "QMContextMenuFactory.h"

#include <gtest/gtest.h>

namespace {

TEST(QMContextMenuMakeItems, ThreeTitlesGiveCommandsMinusTwoToMinusFour) {
    const QMContextMenuItems items = QMContextMenu::MakeItems({"Scene", "Page", "Length"}, {false, true, false});
    ASSERT_EQ(items.size(), 3u);
    const char* titles[] = {"Scene", "Page", "Length"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->title, titles[i]);
        EXPECT_EQ(items[i]->commandID, -2 - int32_t(i));
        EXPECT_TRUE(items[i]->enabled);
        EXPECT_EQ(items[i]->kind, "");
        EXPECT_EQ(QMContextMenu::ChoiceOf(items[i]->commandID), int(i));
    }
    EXPECT_EQ((std::vector<bool>{items[0]->checked, items[1]->checked, items[2]->checked}),
              (std::vector<bool>{false, true, false}));
    EXPECT_EQ(QMContextMenu::ChoiceOf(0), -1);  // dismissed
}

TEST(QMContextMenuMakeItems, ChecksThatDoNotMatchTheTitlesCheckNothing) {
    for (const std::vector<bool>& checks : {std::vector<bool>{true, true}, std::vector<bool>{true, true, true, true},
                                            std::vector<bool>{}}) {
        for (const auto& item : QMContextMenu::MakeItems({"A", "B", "C"}, checks))
            EXPECT_FALSE(item->checked) << checks.size() << " flags";
    }
}

}  // namespace
