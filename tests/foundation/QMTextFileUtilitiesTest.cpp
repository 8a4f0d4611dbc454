/*
 * Checks writing a text to a file and splitting a character cue into its name and parenthetical.
 * The file tests run in a temporary folder with a native file-system factory registered around
 * each one. They write through a QMFileSpec and then look at the result through std::filesystem
 * paths, so the check does not depend on the code under test.
 */
#include "QMTextFileUtilities.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QMException.h"
#include "QMFileSpec.h"
#include "QMFileSystemFactory.h"
#include "QMTestSupport.h"
#include "QPFileSystemFactory.h"

namespace {

class QMTextFileUtilitiesTest : public testing::Test {
protected:
    void SetUp() override { QMFileSystemFactory::SetInstance(new QPFileSystemFactory); }
    void TearDown() override { QMFileSystemFactory::DestroyInstance(); }

    // The name is appended without a separator, so this relies on Folder() ending in one.
    QMFileSpec Spec(const std::string& name) const { return QMFileSpec::QMFileSpecFromPath(fDir.Folder() + name); }
    std::filesystem::path PathOf(const std::string& name) const { return fDir.Path() / name; }

    qmtest::TempDir fDir;
};

}  // namespace

TEST_F(QMTextFileUtilitiesTest, EmptyTextWritesNothing) {
    WriteTextToFile("", Spec("missing.txt"));
    EXPECT_FALSE(std::filesystem::exists(PathOf("missing.txt")));
    qmtest::WriteFile(PathOf("old.txt"), "old");
    WriteTextToFile("", Spec("old.txt"));
    EXPECT_EQ(qmtest::ReadFile(PathOf("old.txt")), "old");
}

TEST_F(QMTextFileUtilitiesTest, WritesExactlyTheNewText) {
    WriteTextToFile("INT. HOUSE\r\n", Spec("new.qmx"));
    EXPECT_EQ(qmtest::ReadFile(PathOf("new.qmx")), "INT. HOUSE\r\n");

    qmtest::WriteFile(PathOf("long.qmx"), std::string(5000, 'x'));
    // The text has a line feed and a NUL inside. The explicit length of 18 keeps the part after
    // the NUL, which must reach the file unchanged.
    const std::string text("short \x93text\x94\n\0tail", 18);
    WriteTextToFile(text, Spec("long.qmx"));
    // The two entries counted below are new.qmx and long.qmx.
    EXPECT_EQ(qmtest::ReadFile(PathOf("long.qmx")), text);  // the old tail is gone
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fDir.Path()), {}), 2);
}

TEST_F(QMTextFileUtilitiesTest, UnwritableTargetRaisesAndKeepsTheOldFile) {
    EXPECT_THROW(WriteTextToFile("text", QMFileSpec::QMFileSpecFromPath(fDir.Folder() + "no/such/folder/a.txt")),
                 QMFileException);

    // The check above still holds for the superuser; only the read-only file is left out.
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    qmtest::WriteFile(PathOf("locked.txt"), "keep me");
    ::chmod(PathOf("locked.txt").c_str(), 0444);
    EXPECT_THROW(WriteTextToFile("new", Spec("locked.txt")), QMFileException);
    EXPECT_EQ(qmtest::ReadFile(PathOf("locked.txt")), "keep me");
}

struct CueCase {
    const char* cue;
    const char* trimmed;
    const char* suffix;
};

class QMCueSplitting : public testing::TestWithParam<CueCase> {};

TEST_P(QMCueSplitting, SplitsNameAndLastParenthetical) {
    // The name ends at the first parenthesis and the suffix starts at the last one, so the (O.S.)
    // of "BOB (O.S.) (CONT'D)" is in neither. An unclosed parenthesis runs to the end, without
    // trailing blanks.
    EXPECT_EQ(TrimAtParenthesis(GetParam().cue), GetParam().trimmed);
    EXPECT_EQ(GetParentheticalSuffix(GetParam().cue), GetParam().suffix);
}

INSTANTIATE_TEST_SUITE_P(Cases, QMCueSplitting,
                         testing::Values(CueCase{"  JOHN (V.O.)", "JOHN", "(V.O.)"},
                                         CueCase{"BOB (O.S.) (CONT'D)", "BOB", "(CONT'D)"},
                                         CueCase{"(V.O.)", "", "(V.O.)"},
                                         CueCase{"\tMARY \r", "MARY", ""},
                                         CueCase{"ANN (O.S. \t", "ANN", "(O.S."},
                                         CueCase{"", "", ""}));
