// The Print Cards choices: what each layout handler lets the writer change,
// the layout and card size it leaves, and the opening's starting grid.

#include "QMPrintCardsDialog.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(QMPrintCardsDialogTest, EachLayoutEnablesItsControlsAndKeepsTheCardSizeOnlyOffIndexCards) {
    const struct {
        const char* name;
        std::function<void(QMPrintCardsDialog&)> choose;
        QMPrintCardsEnabling enabled;
        QMCardLayout layout;
        QMCardSize size;  // after 4x6 was chosen first
        int across, down;  // after 2 and 4 were chosen: only an opening starts again from 3 and 5
    } cases[] = {
        {"index cards", &QMPrintCardsDialog::ChooseIndexCards, {true, false, false, false, false},
         QMCardLayout::kIndexCards, QMCardSize::k3x5, 2, 4},
        {"index card paper", &QMPrintCardsDialog::ChooseIndexCardPaper, {false, false, false, false, false},
         QMCardLayout::kIndexCardPaper, QMCardSize::k4x6, 2, 4},
        {"custom", &QMPrintCardsDialog::ChooseCustom, {false, true, true, true, true}, QMCardLayout::kCustom,
         QMCardSize::k4x6, 2, 4},
        {"opening", &QMPrintCardsDialog::InitializeCards, {true, false, false, false, false},
         QMCardLayout::kIndexCards, QMCardSize::k3x5, 3, 5},
    };
    for (const auto& c : cases) {
        QMPrintCardsDialog choices;
        choices.ChooseCustom();
        choices.SetCardSize(int(QMCardSize::k4x6));
        choices.SetCardsAcross(2);
        choices.SetCardsDown(4);
        c.choose(choices);
        EXPECT_EQ(choices.GetEnabling(), c.enabled) << c.name;
        EXPECT_EQ(choices.GetLayout(), int(c.layout)) << c.name;
        EXPECT_EQ(choices.GetCardSize(), int(c.size)) << c.name;
        EXPECT_EQ(choices.GetCardsAcross(), c.across) << c.name;
        EXPECT_EQ(choices.GetCardsDown(), c.down) << c.name;
    }
}

}  // namespace
