// The Qt menu an item list makes: what a writer sees in it (entries,
// separators, check marks, the "Synonyms" sub-menu) and the item that
// comes back for the entry chosen.

#include "QPContextMenu.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include "QPMenuResources.h"

namespace {

// Takes the kind before the two flags, unlike the constructor, which wants it last; most items
// here need a kind more often than a flag.
std::shared_ptr<QMContextMenuItem> Item(const std::string& title, int32_t id, const std::string& kind = {},
                                        bool enabled = true, bool checked = false) {
    return std::make_shared<QMContextMenuItem>(title, id, enabled, checked, kind);
}

// The menu as text: "-" a separator, "[x]" checked, "(off)" disabled,
// "Name>" a sub-menu followed by its entries in braces.
std::string Shown(const QMenu& menu) {
    // Separators are tested first, then sub-menus, which are written by recursion. Check and
    // disabled marks are added to plain entries alone, so a disabled sub-menu would look like an
    // enabled one. Titles keep their "&" marks.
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
    // Two things make a separator: the kind "seperator", spelled just so, and the title "-", even
    // with a command number. Items with an empty title or the command 0 are skipped, so 102 and
    // "Nothing" vanish. The "thesaurus" items leave their places and gather in a sub-menu at the
    // end, without the untitled 202. Other kinds, such as "color" and "spelling", stay in line.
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
    // With nothing before the sub-menu, no separator or blank entry is put in front of it.
    EXPECT_EQ(Shown(*QPContextMenuImp::BuildMenu({Item("glad", 1, "thesaurus"), Item("happy", 2, "thesaurus")})),
              "Synonyms>{glad | happy}");
    // Without a synonym there is no empty sub-menu.
    EXPECT_EQ(Shown(*QPContextMenuImp::BuildMenu({Item("Cut", 1)})), "Cut");
}

TEST(QPContextMenuTest, AMenuThatHasASynonymsSubMenuGetsNoSecond) {
    auto fromList = Item("cheerful", 300);
    // An item that names a sub-menu is placed inside it. As the menu then has its "Synonyms"
    // already, the later thesaurus item "glad" is left out altogether rather than merged into it.
    fromList->subMenu = "Synonyms";
    EXPECT_EQ(Shown(*QPContextMenuImp::BuildMenu({Item("Cut", 1), fromList, Item("glad", 2, "thesaurus")})),
              "Cut | Synonyms>{cheerful}");
}

TEST(QPContextMenuTest, TheChosenEntryAnswersTheFirstItemOfItsCommand) {
    const QMContextMenuItems items{Item("First", 7), Item("Second", 7, "color"), Item("Other", 8)};
    const std::unique_ptr<QMenu> menu = QPContextMenuImp::BuildMenu(items);
    // Entry 1 is "Second", but the lookup goes by command number, and "First" carries 7 as well
    // and comes earlier in the list. Items sharing a command therefore cannot be told apart by the
    // result.
    const QMContextMenuItem chosen = QPContextMenuImp::ResultOf(items, menu->actions().at(1));
    EXPECT_EQ(chosen.title, "First");
    EXPECT_EQ(chosen.commandID, 7);
    // Command 0 is the answer for no choice, which fits with BuildMenu() leaving out items that
    // carry it.
    EXPECT_EQ(QPContextMenuImp::ResultOf(items, nullptr).commandID, 0);  // dismissed

    // An entry that no item made answers its own title without "&".
    QMenu other;
    QAction* entry = other.addAction(QStringLiteral("&Print Cards"));
    // The action's data holds the command number. No item in the list has 900, so the result is
    // built from the entry itself: its title, its number, and an empty kind.
    entry->setData(900);
    const QMContextMenuItem foreign = QPContextMenuImp::ResultOf(items, entry);
    EXPECT_EQ(foreign.title, "Print Cards");
    EXPECT_EQ(foreign.commandID, 900);
    EXPECT_EQ(foreign.kind, "");
    EXPECT_TRUE(foreign.enabled);
}

TEST(QPContextMenuTest, MenusOfChoicesShowTheirChecks) {
    // Titles and checks are paired by position, so "Scene" takes the first flag and "Page" the
    // second.
    EXPECT_EQ(Shown(*QPContextMenuImp::BuildMenu(QMContextMenu::MakeItems({"Scene", "Page"}, {true, false}))),
              "Scene[x] | Page");
}

TEST(QPContextMenuTest, ACommandMenuHasSeparatorsForZero) {
    const std::unique_ptr<QMenu> menu = QPContextMenuImp::BuildCommandMenu({1, 0, 2});
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    EXPECT_EQ(menu->actions()[2]->data().toInt(), 2);
}

// A resource of two top-level menus, the second never shown.
constexpr QPMenuEntry kTwoMenus[] = {
    {0, kQPMenuPopup, "_POPUP_"}, {1, 10, "&One"},   {1, kQPMenuSeparator, ""}, {1, kQPMenuPopup, "&More"},
    {2, 11, "&Two"},              {2, kQPMenuPopup, "&Deeper"}, {3, 12, "Th&ree"},  {1, 13, "&Four"},
    {0, kQPMenuPopup, "Other"},   {1, 99, "Never"},
};

TEST(QPContextMenuTest, AResourceShowsItsFirstMenuWithTheItemsAfterIt) {
    // The first number of an entry is its depth, and an entry belongs to the nearest popup above
    // it that is one level shallower. "Th&ree" at depth 3 sits in "&Deeper", and "&Four" at depth
    // 1 returns to the top menu, closing two levels at once. The popup at depth 0 is the menu
    // itself, so its title "_POPUP_" does not show, and the next depth 0 ends the reading before
    // "Never".
    QPRegisterMenuResource(9001, kTwoMenus);
    const std::unique_ptr<QMenu> menu =
        QPContextMenuImp::BuildResourceMenu(9001, {Item("Extra", 20), Item("glad", 21, "thesaurus")}, false);
    ASSERT_NE(menu, nullptr);
    // The list's items follow the resource's own entries, with the same rule for synonyms as in a
    // menu made from a list alone.
    EXPECT_EQ(Shown(*menu), "&One | - | &More>{&Two | &Deeper>{Th&ree}} | &Four | Extra | Synonyms>{glad}");
    // A resource that does not exist shows nothing.
    EXPECT_EQ(QPContextMenuImp::BuildResourceMenu(4242, {Item("Extra", 20)}, false), nullptr);
}

TEST(QPContextMenuTest, TheTextWindowsMenuHoldsTheEditCommandsAndTheStyles) {
    const std::unique_ptr<QMenu> menu = QPContextMenuImp::BuildResourceMenu(kQPTextWindowMenu, {}, false);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Shown(*menu),
              "Cu&t | &Copy | &Paste | - | &Insert Non-Speaking Character | &Style>{&Plain Text | &Bold | &Italic | "
              "&Underline | - | &Double Underline | &Word Underline | D&otted Underline | Stri&keout | Su&perscript | "
              "Subs&cript | &All Caps | All &Lower Case | S&mall Caps}");
    std::vector<int32_t> commands;
    for (const QAction* action : menu->actions()) commands.push_back(action->data().toInt());
    // The separator and the "&Style" sub-menu both read as 0, since neither carries a command of
    // its own.
    EXPECT_EQ(commands, (std::vector<int32_t>{57635, 57634, 57637, 0, 34002, 0}));
    EXPECT_NE(QPContextMenuImp::BuildResourceMenu(kQPEditMenu, {}, false), nullptr);
}

TEST(QPContextMenuTest, AResourceEntryChosenAnswersItsCommandAndTitleWithoutTheAccessKey) {
    const QMContextMenuItems items{Item("Zorbulon", 40402, "spelling")};
    const std::unique_ptr<QMenu> menu = QPContextMenuImp::BuildResourceMenu(kQPTextWindowMenu, items, false);
    // The list has no item for 57635, so the title comes from the entry "Cu&t", with its mark
    // removed.
    const QMContextMenuItem cut = QPContextMenuImp::ResultOf(items, menu->actions().at(0));
    EXPECT_EQ(cut.title, "Cut");
    EXPECT_EQ(cut.commandID, 57635);
    EXPECT_EQ(cut.kind, "");
    // The list's item was appended last. Its number is found in `items`, so its kind survives,
    // which the menu entry alone could not supply.
    const QMContextMenuItem spelling = QPContextMenuImp::ResultOf(items, menu->actions().back());
    EXPECT_EQ(spelling.kind, "spelling") << "an item of the list comes back as it was";
}

TEST(QPContextMenuTest, WithUpdatedStatesOnlyTheResourcesEntriesAskTheCommands) {
    std::vector<int32_t> asked;
    // The callback is kept outside any one menu and captures `asked` by reference. It must be
    // reset to nullptr before this test ends, or a later menu could call it with a dangling
    // reference.
    QPContextMenuImp::SetCommandStates([&asked](QAction& entry) {
        asked.push_back(entry.data().toInt());
        entry.setEnabled(entry.data().toInt() == 57637);  // only Paste
    });
    const std::unique_ptr<QMenu> menu =
        QPContextMenuImp::BuildResourceMenu(kQPEditMenu, {Item("Zorbulon", 40402, "spelling")}, true);
    QPContextMenuImp::SetCommandStates(nullptr);
    // The resource's three commands were asked in menu order. The list's 40402 was not, so
    // "Zorbulon" keeps its own enabled state although the callback would have disabled it.
    EXPECT_EQ(asked, (std::vector<int32_t>{57635, 57634, 57637}));
    EXPECT_EQ(Shown(*menu), "Cu&t(off) | &Copy(off) | &Paste | Zorbulon");
    // Without the flag nothing is asked.
    asked.clear();
    QPContextMenuImp::SetCommandStates([&asked](QAction& entry) { asked.push_back(entry.data().toInt()); });
    QPContextMenuImp::BuildResourceMenu(kQPEditMenu, {}, false);
    QPContextMenuImp::SetCommandStates(nullptr);
    EXPECT_TRUE(asked.empty());
}

}  // namespace
