// The Qt menu an item list makes: what a writer sees in it (entries,
// separators, check marks, the "Synonyms" sub-menu) and the item that
// comes back for the entry chosen.

#include "QPContextMenu.h"

#include <QMenu>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<QMContextMenuItem> Item(const std::string& title, int32_t id, const std::string& kind = {},
                                        bool enabled = true, bool checked = false) {
    return std::make_shared<QMContextMenuItem>(title, id, enabled, checked, kind);
}

// The menu as text: "-" a separator, "[x]" checked, "(off)" disabled,
// "Name>" a sub-menu followed by its entries in braces.
std::string Shown(const QMenu& menu) {
    std::string shown;
    for (const QAction* action : menu.actions()) {
        if (!shown.empty()) shown += " | ";
        if (action->isSeparator()) {
            shown += "-";
        } else if (action->menu()) {
            shown += action->text().toStdString() + ">{" + Shown(*action->menu()) + "}";
        } else {
            shown += action->text().toStdString();
            if (action->isChecked()) shown += "[x]";
            if (!action->isEnabled()) shown += "(off)";
        }
    }
    return shown;
}

TEST(QPContextMenuTest, SeparatorsSkippedItemsChecksAndSynonyms) {
    const QMContextMenuItems items{
        Item("Cut", 100),           Item("", 0, "seperator"),  Item("-", 101),
        Item("", 102),              Item("Nothing", 0),        Item("Paste", 103, "", false),
        Item("glad", 200, "thesaurus"), Item("Bold", 104, "", true, true), Item("happy", 201, "thesaurus"),
        Item("colour", 105, "color"), Item("speling", 106, "spelling"),  Item("", 202, "thesaurus"),
    };
    EXPECT_EQ(Shown(*QPContextMenuImp::BuildMenu(items)),
              "Cut | - | - | Paste(off) | Bold[x] | colour | speling | Synonyms>{glad | happy}");
}

TEST(QPContextMenuTest, OnlySynonymsMakeAMenuOfJustTheSubMenu) {
    EXPECT_EQ(Shown(*QPContextMenuImp::BuildMenu({Item("glad", 1, "thesaurus"), Item("happy", 2, "thesaurus")})),
              "Synonyms>{glad | happy}");
    // Without a synonym there is no empty sub-menu.
    EXPECT_EQ(Shown(*QPContextMenuImp::BuildMenu({Item("Cut", 1)})), "Cut");
}

TEST(QPContextMenuTest, AMenuThatHasASynonymsSubMenuGetsNoSecond) {
    auto fromList = Item("cheerful", 300);
    fromList->subMenu = "Synonyms";
    EXPECT_EQ(Shown(*QPContextMenuImp::BuildMenu({Item("Cut", 1), fromList, Item("glad", 2, "thesaurus")})),
              "Cut | Synonyms>{cheerful}");
}

TEST(QPContextMenuTest, TheChosenEntryAnswersTheFirstItemOfItsCommand) {
    const QMContextMenuItems items{Item("First", 7), Item("Second", 7, "color"), Item("Other", 8)};
    const std::unique_ptr<QMenu> menu = QPContextMenuImp::BuildMenu(items);
    const QMContextMenuItem chosen = QPContextMenuImp::ResultOf(items, menu->actions().at(1));
    EXPECT_EQ(chosen.title, "First");
    EXPECT_EQ(chosen.commandID, 7);
    EXPECT_EQ(QPContextMenuImp::ResultOf(items, nullptr).commandID, 0);  // dismissed

    // An entry that no item made answers its own title without "&".
    QMenu other;
    QAction* entry = other.addAction(QStringLiteral("&Print Cards"));
    entry->setData(900);
    const QMContextMenuItem foreign = QPContextMenuImp::ResultOf(items, entry);
    EXPECT_EQ(foreign.title, "Print Cards");
    EXPECT_EQ(foreign.commandID, 900);
    EXPECT_EQ(foreign.kind, "");
    EXPECT_TRUE(foreign.enabled);
}

TEST(QPContextMenuTest, MenusOfChoicesShowTheirChecks) {
    EXPECT_EQ(Shown(*QPContextMenuImp::BuildMenu(QMContextMenu::MakeItems({"Scene", "Page"}, {true, false}))),
              "Scene[x] | Page");
}

TEST(QPContextMenuTest, ACommandMenuHasSeparatorsForZero) {
    const std::unique_ptr<QMenu> menu = QPContextMenuImp::BuildCommandMenu({1, 0, 2});
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    EXPECT_EQ(menu->actions()[2]->data().toInt(), 2);
}

}  // namespace
