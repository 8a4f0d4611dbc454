#include "QMCollabPassphrase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>

#include "QMOpenSSLLibrary.h"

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

// The hashing library is loaded when first needed; one that cannot be found
// stops a session from starting, and a hash asked for all the same is a
// clear error, never a crash. The library is loaded once per process, so
// the check runs in a fresh one.
TEST(QMCollabPassphrase, WithoutTheLibraryNoSessionStartsAndHashingSaysWhy) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QMOpenSSLLibrary::UseLibraryName("libssl-none.so.3");
            if (QMCollabPassphrase::Ready()) std::exit(1);
            try {
                QMCollabPassphrase::Answer("Jefe", "what do ya want for nothing?");
            } catch (const std::runtime_error& error) {
                std::fprintf(stderr, "error: %s\n", error.what());
                std::exit(0);
            }
            std::exit(2);
        },
        testing::ExitedWithCode(0), "error: the TLS library \\(libssl-none.so.3\\) could not be loaded");
}
