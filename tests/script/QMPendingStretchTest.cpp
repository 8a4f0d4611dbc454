/*
 * Checks that ranges added one by one grow into a single stretch, that taking it leaves nothing
 * pending, and that a text change moves the stretch and widens it to the edited place.
 */
#include "QMPendingStretch.h"

#include <gtest/gtest.h>

namespace {

using R = QMGenericRange<int>;

TEST(QMPendingStretch, GrowsOverWhatIsAddedAndIsTakenOnce) {
    QMPendingStretch stretch;
    EXPECT_FALSE(stretch.IsPending());
    stretch.Add(R(40, 50));
    stretch.Add(R(10, 20));
    ASSERT_TRUE(stretch.IsPending());
    EXPECT_EQ(stretch.Take(), R(10, 50));
    EXPECT_FALSE(stretch.IsPending());
}

TEST(QMPendingStretch, FollowsTheTextAndTakesTheEditIn) {
    struct Case {
        const char* what;
        int32_t first, delta;
        R expected;
    };
    // Deleting 4 characters at 2 first moves [10,30) to [6,26); taking in the edit at 2 then gives
    // [2,26).
    const Case cases[] = {
        {"typed before it", 5, 3, R(5, 33)},
        {"typed inside it", 15, 2, R(10, 32)},
        {"typed after it", 40, 1, R(10, 41)},
        {"deleted before it", 2, -4, R(2, 26)},
        {"deleted over its start", 8, -5, R(8, 25)},
        {"deleted over all of it", 5, -40, R(5, 5)},
    };
    for (const Case& c : cases) {
        QMPendingStretch stretch;
        stretch.Add(R(10, 30));
        stretch.TextChanged(c.first, c.delta);
        EXPECT_EQ(stretch.Take(), c.expected) << c.what;
    }
}

}  // namespace
