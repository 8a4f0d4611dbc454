#include "QMCollabPassphrase.h"

#include <gtest/gtest.h>

#include <set>

// RFC 4231 test cases 2 and 6.
TEST(QMCollabPassphrase, HashesMatchThePublishedVectors) {
    using namespace QMCollabPassphrase;
    EXPECT_EQ(Answer("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(Answer(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First"),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(QMCollabPassphrase, ChallengesDifferAndAnswersCompareWhole) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) seen.insert(QMCollabPassphrase::MakeChallenge());
    EXPECT_EQ(seen.size(), 50u);
    EXPECT_EQ(seen.begin()->size(), 64u);
    EXPECT_TRUE(QMCollabPassphrase::SameInConstantTime("abc", "abc"));
    EXPECT_FALSE(QMCollabPassphrase::SameInConstantTime("abc", "abd"));
    EXPECT_FALSE(QMCollabPassphrase::SameInConstantTime("abc", "abcd"));
    EXPECT_FALSE(QMCollabPassphrase::SameInConstantTime("", "a"));
}
