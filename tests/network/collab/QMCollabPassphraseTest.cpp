#include "QMCollabPassphrase.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) out += {kDigits[c >> 4], kDigits[c & 15]};
    return out;
}

}  // namespace

// FIPS 180-4 examples and RFC 4231 test cases 2 and 6.
TEST(QMCollabPassphrase, HashesMatchThePublishedVectors) {
    using namespace QMCollabPassphrase;
    EXPECT_EQ(Hex(Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Hex(Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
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
