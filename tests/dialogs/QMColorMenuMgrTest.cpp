// The highlight-colour menu: its entries, the check mark on the current
// colour, and the colour each choice gives back.

#include "QMColorMenuMgr.h"
#include "QMCommandIDs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A popup that answers the item of a given command (0: dismissed).
class PickingMenu : public QMContextMenuImp {
public:
    explicit PickingMenu(int32_t pick) : fPick(pick) {}
    // Returns a copy of the first item with the wanted command, as a click on it would. The test
    // against 0 keeps a dismissed menu from matching an item whose command is 0; it falls through
    // to a default item instead.
    QMContextMenuItem PopUpItems(const QMContextMenuItems& items, const QMPoint&, int32_t) override {
        for (const auto& item : items)
            if (item->commandID == fPick && fPick != 0) return *item;
        return QMContextMenuItem();
    }

private:
    int32_t fPick;
};

class PickingFactory : public QMContextMenuFactory {
public:
    // The popup copies pick when it is made, so a test sets pick before it calls PickColour and
    // may change it between calls.
    std::unique_ptr<QMContextMenuImp> CreateImp() override { return std::make_unique<PickingMenu>(pick); }
    int32_t pick = 0;
};

class ColourMenus : public QMColorMenuMgr {
public:
    // Replaces the colour dialog with a callback that reads the two members below. It captures
    // this, so the object must stay where it was built, and the callback may run only after
    // construction, because the members are initialised later than the base class.
    ColourMenus()
        : QMColorMenuMgr([this](const QMColor&, QMColor& chosen) {
              ++dialogs;
              if (!dialogAnswer) return false;
              chosen = *dialogAnswer;
              return true;
          }) {}
    // Empty means the user cancels the colour dialog: the callback then returns false and leaves
    // the chosen colour untouched.
    std::optional<QMColor> dialogAnswer;
    int dialogs = 0;
};

class QMColorMenuMgrTest : public testing::Test {
protected:
    // Keeps a plain pointer to the installed factory so that tests can set pick. The pointer is
    // good only until DestroyInstance.
    void SetUp() override { QMContextMenuFactory::SetInstance(factory = new PickingFactory); }
    void TearDown() override { QMContextMenuFactory::DestroyInstance(); }

    // Returns titles instead of a count, so a failed comparison names the entries that were
    // wrongly checked.
    static std::vector<std::string> Checked(const QMContextMenuItems& items) {
        std::vector<std::string> checked;
        for (const auto& item : items)
            if (item->checked) checked.push_back(item->title);
        return checked;
    }

    PickingFactory* factory = nullptr;
    ColourMenus menus;
    const QMColor white{65535, 65535, 65535};
    // Equal to none of the swatches, so the menu has to treat it as a custom colour.
    const QMColor current{100, 200, 300};
};

// The empty titles are the breaks between groups. White checks None, a colour that is also a
// swatch checks that swatch, and any other tested here checks Custom..., so one entry is marked in
// each of the three cases.
TEST_F(QMColorMenuMgrTest, TheMenuListsTheSwatchesInGroupsWithOneCheckMark) {
    const QMContextMenuItems items = menus.BuildColourItems(white);
    std::vector<std::string> titles;
    for (const auto& item : items) titles.push_back(item->title);
    EXPECT_EQ(titles, (std::vector<std::string>{" None", "", " Bright Yellow", " Bright Green", " Bright Blue",
                                                " Bright Pink", " Bright Orange", "", " Red", " Orange", " Yellow",
                                                " Green", " Blue", " Purple", " Grey", "", " Custom..."}));
    EXPECT_EQ(Checked(items), std::vector<std::string>{" None"});
    // Each swatch shows the colour it gives; None and Custom... show none.
    for (const auto& item : items)
        if (item->swatch) {
            EXPECT_EQ(*item->swatch, QMHighlightColourOf(item->commandID)) << item->title;
        }
    // The loop above would also pass if no item had a swatch, so one is checked by value: index 2
    // is Bright Yellow, after None and the first break.
    EXPECT_EQ(items[2]->swatch, QMColor(65535, 65535, 0));
    EXPECT_FALSE(items.front()->swatch);
    EXPECT_FALSE(items.back()->swatch);
    EXPECT_EQ(Checked(menus.BuildColourItems(current)), std::vector<std::string>{" Custom..."});
    EXPECT_EQ(Checked(menus.BuildColourItems(QMColor(54227, 54227, 54227))), std::vector<std::string>{" Grey"});
}

// Starts from a current colour that differs from the first three results, so an ignored choice
// would show. The last row picks nothing and must give the current colour back.
TEST_F(QMColorMenuMgrTest, EachChoiceGivesItsColour) {
    struct Case {
        int32_t pick;
        QMColor colour;
    };
    const Case cases[] = {
        {34026, QMColor(54227, 54227, 54227)},  // Grey
        {34014, QMColor(65535, 65535, 65535)},  // None
        {34016, QMColor(13107, 65535, 0)},      // Bright Green
        {0, QMColor(100, 200, 300)},            // dismissed: the current colour
    };
    for (const Case& c : cases) {
        factory->pick = c.pick;
        EXPECT_EQ(menus.PickColour(QMPoint(), current), c.colour) << c.pick;
    }
    // Plain swatches, None and a dismissed menu must not open the colour dialog.
    EXPECT_EQ(menus.dialogs, 0);
}

// The first pick finds dialogAnswer empty and so counts as a cancel; the second gets a colour. The
// count of 2 shows that the dialog was asked both times, so the unchanged first result came from
// the cancel.
TEST_F(QMColorMenuMgrTest, CustomAsksTheColourDialogAndCancelKeepsTheColour) {
    factory->pick = QMCommandIDs::kHighlightCustom;
    EXPECT_EQ(menus.PickColour(QMPoint(), current), current);
    menus.dialogAnswer = QMColor(65535, 32896, 0);
    EXPECT_EQ(menus.PickColour(QMPoint(), current), QMColor(65535, 32896, 0));
    EXPECT_EQ(menus.dialogs, 2);
}

TEST_F(QMColorMenuMgrTest, WithoutAPlatformMenuNothingIsChosen) {
    QMContextMenuFactory::DestroyInstance();
    EXPECT_EQ(menus.PickColour(QMPoint(), current), current);
    // Puts the fixture back as SetUp left it: factory would otherwise point at a destroyed object,
    // and TearDown expects an instance to destroy.
    QMContextMenuFactory::SetInstance(factory = new PickingFactory);
}

}  // namespace
