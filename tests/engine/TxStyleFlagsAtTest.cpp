/*
 * Asks for the style flags at an offset and for the bounds of the run around it, using one flagged
 * run inside plain text.
 */
#include "TxStyleFlagsAt.h"

#include <gtest/gtest.h>

#include "TxBlockFixture.h"
#include "TxRecords.h"
#include "TxStyleInfo.h"

namespace {

class TxStyleFlagsAtTest : public TxBlockTest {};

TEST_F(TxStyleFlagsAtTest, FlagsAndBoundsOfTheRunAtAnOffset) {
    SetBlocks({"plain FIELD tail"});
    Restyle(6, 11, [](TxStyleInfo& s) { s.styleFlags = kTxStyleTextNotifications; });

    TxRange run;
    EXPECT_EQ(TxGetStyleFlagsAt(fDoc, 8, &run), kTxStyleTextNotifications);
    EXPECT_EQ(run, (TxRange{6, 11}));
    // A run's end is exclusive: offset 11 already belongs to the plain run after FIELD.
    EXPECT_EQ(TxGetStyleFlagsAt(fDoc, 11, &run), 0u);
    EXPECT_EQ(run, (TxRange{11, 16})) << "the last run ends at the text end, not at its terminator";
    EXPECT_EQ(TxGetStyleFlagsAt(fDoc, 500, &run), 0u) << "offsets past the text are clamped";
    EXPECT_EQ(run, (TxRange{11, 16}));
    TxSetSelectionRange(fDoc, {7, 7});
    // The run pointer may be null when just the flags are wanted.
    EXPECT_EQ(TxGetStyleFlagsAt(fDoc, -1, nullptr), kTxStyleTextNotifications) << "-1 is the selection point";
}

}  // namespace
