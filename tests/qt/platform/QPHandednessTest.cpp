/*
 * Checks the preference for the writing hand and what follows from it for menus and scroll bars.
 * The first fixture gives each test an empty settings directory and writes through the real
 * preferences, then reads the stored value back through a separate store. The table tests instead
 * pass the tablet flag, the hand and the system's alignment directly, so tablet behaviour is
 * covered on a desktop computer too.
 */
#include "QPHandedness.h"

#include <gtest/gtest.h>

#include <optional>

#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QPPreferencesFactory.h"

namespace {

// The preferences in a settings file of their own.
class QPHandednessStore : public ::testing::Test {
protected:
    // The members are built before this body runs, so the default store is reset when the
    // configuration directory already points to the temporary one.
    QPHandednessStore() {
        QMRegistryStore::ResetDefault();
        QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
    }
    ~QPHandednessStore() override {
        QMPreferencesFactory::DestroyInstance();
        QMRegistryStore::ResetDefault();
    }

    // Opens the settings file afresh, so the answer shows what was really written and not what the
    // preferences remember.
    std::optional<QMRegistryValue> Stored() const {
        return QMRegistryStore(dir.Path() / "Quillmate" / "registry.conf")
            .GetValue("SOFTWARE\\Quillmate\\Quillmate\\9.0", "Handedness");
    }

    // Must stay before config, which takes its path from it.
    qmtest::TempDir dir;
    qmtest::ScopedEnv config{"XDG_CONFIG_HOME", dir.Path().string()};
};

// 2 is the value that follows the system, and it is also the default.
TEST_F(QPHandednessStore, NothingStoredMeansTheSystemsChoice) { EXPECT_EQ(QPGetHandedness(), 2); }

TEST_F(QPHandednessStore, TheChoiceIsAnIntegerInTheSettingsFile) {
    for (const int32_t handedness : {0, 1, 2}) {
        QPSetHandedness(handedness);
        EXPECT_EQ(Stored(), std::optional(QMRegistryValue::Integer(handedness)));
        EXPECT_EQ(QPGetHandedness(), handedness);
    }
}

// On a desktop computer the preference changes nothing, whatever is stored.
TEST_F(QPHandednessStore, ADesktopComputerIgnoresTheStoredHand) {
    // The expectations below hold only where the machine itself is not a tablet.
    ASSERT_FALSE(QPIsTabletPC());
    QPSetHandedness(1);
    EXPECT_FALSE(QPMenusDropRightAligned());
    EXPECT_EQ(QPMenuDropPoint(QPoint(300, 40), 120), QPoint(300, 40));
    QPSetHandedness(0);
    EXPECT_FALSE(QPScrollBarOnLeft());
}

// The first three fields are the input, the last two the expected answers. In the rows below the
// two answers are never both true.
struct HandRow {
    bool tablet;
    int32_t handedness;
    bool systemRightAligned;
    bool menusRightAligned;
    bool scrollBarOnLeft;
};

class QPHandednessTable : public ::testing::TestWithParam<HandRow> {};

TEST_P(QPHandednessTable, MenusOpenAndScrollBarsSitAwayFromThePenHand) {
    const HandRow& row = GetParam();
    EXPECT_EQ(QPMenusDropRightAligned(row.tablet, row.handedness, row.systemRightAligned), row.menusRightAligned);
    EXPECT_EQ(QPScrollBarOnLeft(row.tablet, row.handedness, row.systemRightAligned), row.scrollBarOnLeft);
}

INSTANTIATE_TEST_SUITE_P(Hands, QPHandednessTable,
                         ::testing::Values(
                             // A tablet: 0 and 1 decide, 2 follows the system.
                             HandRow{true, 0, true, false, true}, HandRow{true, 1, false, true, false},
                             HandRow{true, 2, false, false, true}, HandRow{true, 2, true, true, false},
                             // An unknown value follows the system for menus and is right-handed.
                             HandRow{true, 7, true, true, false},
                             // A desktop: the system's menus, never a left scroll bar.
                             HandRow{false, 0, false, false, false}, HandRow{false, 1, true, true, false},
                             HandRow{false, 2, false, false, false}));

}  // namespace
