// What one wheel turn does to a scene pane, by the desktop's lines a
// notch: a page, or whole rows (three lines a row, at least one row a
// turn); a fine-grained wheel's parts of a notch add up; a turn the other
// way starts the count again.

#include <gtest/gtest.h>

#include "QPScenePane.h"

namespace {

struct Turn {
    int32_t lines;
    int32_t delta;
    QPSceneWheel::Kind kind;
    int32_t steps;
    bool forward;
};

}  // namespace

TEST(QPSceneWheel, EachNotchMovesRowsOrAPageAsTheDesktopSays) {
    const Turn turns[] = {
        {3, 120, QPSceneWheel::kRows, 1, true},    // the usual three lines: a row
        {3, -120, QPSceneWheel::kRows, 1, false},
        {1, -120, QPSceneWheel::kRows, 1, false},  // 1 to 5 lines: a row
        {5, -120, QPSceneWheel::kRows, 1, false},
        {6, -120, QPSceneWheel::kRows, 2, false},  // 6 lines: two rows
        {3, -360, QPSceneWheel::kRows, 3, false},  // three notches at once
        {-1, 120, QPSceneWheel::kPage, 1, true},   // a page a notch
        {-1, -240, QPSceneWheel::kPage, 1, false},
        {0, 120, QPSceneWheel::kNone, 0, false},   // no lines: left alone
        {3, 0, QPSceneWheel::kNone, 0, false},
    };
    for (const Turn& turn : turns) {
        QPSceneWheel::State state;
        const QPSceneWheel wheel = QPSceneWheel::For(turn.lines, turn.delta, state);
        EXPECT_EQ(wheel.kind, turn.kind) << turn.lines << " " << turn.delta;
        EXPECT_EQ(wheel.steps, turn.steps) << turn.lines << " " << turn.delta;
        if (turn.kind != QPSceneWheel::kNone) {
            EXPECT_EQ(wheel.forward, turn.forward) << turn.lines << " " << turn.delta;
        }
    }
}

TEST(QPSceneWheel, PartsOfANotchAddUpAndATurnBackStartsAgain) {
    QPSceneWheel::State state;
    // A fine-grained wheel: a third of a notch still moves a row, and the
    // thirds are counted.
    EXPECT_EQ(QPSceneWheel::For(3, -40, state).steps, 1);
    EXPECT_FLOAT_EQ(state.remainder, 0.0f);
    EXPECT_EQ(QPSceneWheel::For(3, -20, state).steps, 1);
    EXPECT_FLOAT_EQ(state.remainder, 0.5f);
    EXPECT_EQ(QPSceneWheel::For(3, -20, state).steps, 1);
    EXPECT_FLOAT_EQ(state.remainder, 0.0f);
    // Six lines by parts: 4.5 lines, then 1.5 more make six, two rows.
    EXPECT_EQ(QPSceneWheel::For(6, -90, state).steps, 1);
    EXPECT_FLOAT_EQ(state.remainder, 0.5f);
    EXPECT_EQ(QPSceneWheel::For(6, -110, state).steps, 2);
    EXPECT_FLOAT_EQ(state.remainder, 0.0f);
    // Half a line left over, then a turn the other way: the half is
    // dropped (kept, the third of a notch would leave half a line again).
    QPSceneWheel::For(3, -20, state);
    EXPECT_FLOAT_EQ(state.remainder, 0.5f);
    const QPSceneWheel back = QPSceneWheel::For(3, 40, state);
    EXPECT_TRUE(back.forward);
    EXPECT_EQ(back.steps, 1);
    EXPECT_FLOAT_EQ(state.remainder, 0.0f);
    QPSceneWheel::For(3, 20, state);
    // A page drops it too.
    QPSceneWheel::For(-1, 120, state);
    EXPECT_FLOAT_EQ(state.remainder, 0.0f);
}
