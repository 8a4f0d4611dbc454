#include "QMNameDatabase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A big-endian int32.
std::string BE(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// A stored name: its length, then its bytes scrambled with 0x5A.
std::string Stored(const std::string& name) {
    std::string bytes = BE(uint32_t(name.size()));
    for (char c : name) bytes += char(c ^ 0x5A);
    return bytes;
}

// Written by hand from the layout: the index record (length 104, then A at
// 108, B at 123, C to Y -1, Z at 135), then ANN (108..114), Adam
// (115..122), BOB (123..129), B (130..134), ZOE (135..141).
std::string Fixture() {
    std::string bytes = BE(104);
    for (int letter = 0; letter < 26; ++letter) {
        uint32_t at = 0xFFFFFFFF;
        if (letter == 0) at = 108;
        if (letter == 1) at = 123;
        if (letter == 25) at = 135;
        bytes += BE(at);
    }
    bytes += Stored("ANN") + Stored("Adam") + Stored("BOB") + Stored("B") + Stored("ZOE");
    return bytes;
}

TEST(QMNameDatabaseTest, FixtureHasTheOffsetsOfItsIndex) {
    const std::string bytes = Fixture();
    ASSERT_EQ(bytes.size(), 142u);
    // The first name of B and of Z lie where the index says.
    EXPECT_EQ(bytes.substr(123, 4), BE(3));
    EXPECT_EQ(bytes.substr(135, 4), BE(3));
}

TEST(QMNameDatabaseTest, LooksUpPrefixesIgnoringCaseInFileOrder) {
    const std::string bytes = Fixture();
    struct Case {
        const char* prefix;
        Names names;
    } cases[] = {
        {"a", {"ANN", "Adam"}}, {"A", {"ANN", "Adam"}}, {"ad", {"Adam"}}, {"AN", {"ANN"}},
        // One letter stops at the next letter's first name.
        {"b", {"BOB", "B"}},
        // A prefix longer than a name never matches it.
        {"bo", {"BOB"}}, {"bobby", {}},
        // The last letter with names reads to the end of the file.
        {"z", {"ZOE"}},
        // A letter without names.
        {"c", {}}, {"", {}},
    };
    for (const Case& c : cases) {
        const auto found = QMNameDatabase::LookUpInBytes(bytes, c.prefix);
        EXPECT_EQ(found.names, c.names) << c.prefix;
        EXPECT_EQ(found.problem, "") << c.prefix;
    }
}

TEST(QMNameDatabaseTest, PrefixNotStartingWithALetterFindsNothing) {
    const auto found = QMNameDatabase::LookUpInBytes(Fixture(), "1A");
    EXPECT_TRUE(found.names.empty());
    EXPECT_TRUE(found.notALetter);
}

TEST(QMNameDatabaseTest, DamagedDatabasesGiveNoNamesAndSaySo) {
    const std::string good = Fixture();
    std::string pastEnd = good;
    pastEnd.replace(123, 4, BE(0x7FFFFFF0));  // BOB's length runs far past the file
    std::string negative = good;
    negative.replace(123, 4, BE(0xFFFFFFFE));
    std::string indexPastEnd = good;
    indexPastEnd.replace(8, 4, BE(5000));  // B's first name beyond the file
    std::string indexInsideIndex = good;
    indexInsideIndex.replace(8, 4, BE(20));
    std::string wrongLength = good;
    wrongLength.replace(0, 4, BE(12));
    for (const std::string& bytes :
         {good.substr(0, 60), good.substr(0, 125), pastEnd, negative, indexPastEnd, indexInsideIndex, wrongLength,
          std::string()}) {
        const auto found = QMNameDatabase::LookUpInBytes(bytes, "b");
        EXPECT_TRUE(found.names.empty());
        EXPECT_NE(found.problem, "");
    }
}

TEST(QMNameDatabaseTest, MissingFileGivesNoNamesAndSaysSo) {
    const auto found = QMNameDatabase::LookUpNames("/nonexistent/Names/Name Database.qmdat", "a");
    EXPECT_TRUE(found.names.empty());
    EXPECT_NE(found.problem.find("could not be found"), std::string::npos);
}

TEST(QMNameDatabaseTest, ReadsTheFileOnDisk) {
    const auto path = std::filesystem::temp_directory_path() / "qm-names-test.qmdat";
    std::ofstream(path, std::ios::binary) << Fixture();
    EXPECT_EQ(QMNameDatabase::LookUpNames(path.string(), "ad").names, Names{"Adam"});
    std::filesystem::remove(path);
}

}  // namespace
