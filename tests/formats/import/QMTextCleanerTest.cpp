// Plain text into a text document: line ends become returns, control
// bytes go, the code page's letters stay; a CR LF split between two
// blocks is still one return.

#include <gtest/gtest.h>

#include <string>

#include "ImportTestSupport.h"
#include "QMTextCleaner.h"

using namespace importtest;

namespace {

struct CleanCase {
    std::string in;
    std::string out;
};

class QMTextCleanerRules : public testing::TestWithParam<CleanCase> {};

}  // namespace

TEST_P(QMTextCleanerRules, Clean) {
    char previous = 0;
    EXPECT_EQ(QMTextCleaner::Clean(GetParam().in, previous), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, QMTextCleanerRules,
    testing::Values(CleanCase{"one\r\ntwo", "one\rtwo"}, CleanCase{"one\ntwo\n\nthree", "one\rtwo\r\rthree"},
                    CleanCase{"one\rtwo\r\r", "one\rtwo\r\r"}, CleanCase{"a\tb c", "a\tb c"},
                    CleanCase{std::string("a\0b\x01\x07\x1B[0m\x7F", 10), "ab[0m"},
                    CleanCase{"caf\xE9 \x93quoted\x94 \x81", "caf\xE9 \x93quoted\x94 "}));

TEST(QMTextCleaner, FillsTheTextAcrossBlocksAndSteps) {
    doctest::Engine engine;
    StandardScript target;
    // 30,000 bytes: several steps of ten 1 KB blocks, with a CR LF split
    // between the first two blocks.
    std::string bytes = std::string(1023, 'x') + "\r\n";
    while (bytes.size() < 30000) bytes += "line\r\n";
    Input input(bytes);
    QMTextCleaner cleaner(target.document.GetText(), &input.stream, "notes.txt");
    EXPECT_EQ(cleaner.GetStepCount(), int32_t(bytes.size()));
    EXPECT_EQ(cleaner.Import(), 0);
    std::string expected;
    for (size_t at = 0; at < bytes.size(); ++at)
        if (bytes[at] != '\n') expected += bytes[at];
    const std::string got = target.Chars();
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
}
