/*
 * Checks how a named colour compares, how it reports having no colour, and what its stream record
 * contains. Records are compared as whole byte strings and then read back into a fresh object.
 */
#include "QMNamedColor.h"

#include <gtest/gtest.h>

#include "StreamBytes.h"

namespace {

TEST(QMNamedColorTest, OneMadeWithoutAColourHasNoColourAndDiffersFromBlack) {
    const QMNamedColor none;
    EXPECT_EQ(none.GetNumber(), -1);
    EXPECT_EQ(none.GetName(), "");
    EXPECT_EQ(none.GetColor(), QMColor(-1, -1, -1));
    EXPECT_TRUE(none.IsNoColor());
    EXPECT_FALSE(none == QMNamedColor("", QMColor(0, 0, 0)));
    EXPECT_FALSE(QMNamedColor("Black", QMColor(0, 0, 0)).IsNoColor());
}

TEST(QMNamedColorTest, EqualityIgnoresTheCaseOfTheNameButNotTheColourOrTheLength) {
    const QMColor blue(0, 0, 0xFFFF);
    struct Case {
        QMNamedColor other;
        bool equal;
    };
    // The last case differs from blue by a single step, 0xFFFE against 0xFFFF, so components are
    // compared exactly.
    const Case cases[] = {
        {QMNamedColor("BLUE", blue), true},
        {QMNamedColor(blue, "blue"), true},
        {QMNamedColor("Blue ", blue), false},
        {QMNamedColor("Blu", blue), false},
        {QMNamedColor("Blue", QMColor(0, 0, 0xFFFE)), false},
    };
    const QMNamedColor named("Blue", blue);
    for (const Case& c : cases) EXPECT_EQ(named == c.other, c.equal) << c.other.GetName();
}

TEST(QMNamedColorTest, TheRecordHoldsTheNameAndTheColourButNotTheNumber) {
    QMNamedColor named("Red", QMColor(0xFFFF, 0, 0));
    named.SetNumber(4);
    EXPECT_EQ(WriteToBytes(named), StringBytes("Red") + ColorBytes(0xFFFF, 0, 0));
    QMNamedColor read;
    ReadFromBytes(WriteToBytes(named), read);
    // Equality leaves the number out too: named has 4 while read still has its initial -1.
    EXPECT_TRUE(read == named);
    EXPECT_EQ(read.GetNumber(), -1);
}

}  // namespace
