/*
 * Checks that names and numbers map both ways: a name gets a number from 0xC000 to 0xFFFF, gets it
 * again in any ASCII case, and the number leads back to the first spelling.
 */
#include "QMRegisteredNames.h"

#include <gtest/gtest.h>

TEST(QMRegisteredNames, SameNameSameNumber) {
    const uint32_t first = QMRegisteredNames::Register("QMTreeItemDoubleClicked");
    EXPECT_GE(first, 0xC000u);
    EXPECT_LE(first, 0xFFFFu);
    EXPECT_EQ(QMRegisteredNames::Register("QMTreeItemDoubleClicked"), first);
    EXPECT_EQ(QMRegisteredNames::Register("qmtreeitemdoubleclicked"), first);
    EXPECT_EQ(QMRegisteredNames::NameOf(first), "QMTreeItemDoubleClicked");

    const uint32_t other = QMRegisteredNames::Register("QM5 Scenes");
    EXPECT_NE(other, first);
    EXPECT_EQ(QMRegisteredNames::NameOf(other), "QM5 Scenes");
}

TEST(QMRegisteredNames, EmptyAndUnknown) {
    // 0 means no registration, so it leads back to an empty name.
    EXPECT_EQ(QMRegisteredNames::Register(""), 0u);
    EXPECT_EQ(QMRegisteredNames::NameOf(0), "");
    EXPECT_EQ(QMRegisteredNames::NameOf(1), "");
    EXPECT_EQ(QMRegisteredNames::NameOf(0xFFFF), "");
}
