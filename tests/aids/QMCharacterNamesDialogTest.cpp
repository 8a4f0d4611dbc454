/*
 * Tests the lookup of character names by prefix and the adding of a name to Typefill. One test
 * reads the shipped database byte by byte to confirm its layout; others go through LookUp, which
 * returns matches in title case and hands file problems to ReportProblem. A dialog takes a text,
 * or null where only lookups matter, and the path of a database, so damaged files can be tried
 * too. Beeps go to the process-wide user liaison, which a test that swaps it has to put back.
 */
#include "QMCharacterNamesDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "QMNameDatabase.h"
#include "QMTestSupport.h"
#include "QMTypefillLists.h"
#include "QMUserLiason.h"
#include "TypefillKeys.h"
#include "TypefillScript.h"

namespace {

using Names = std::vector<std::string>;

// The names database the program ships.
const std::string kShipped = std::string(QM_SOURCE_DATA_DIR) + "/Names/Name Database.qmdat";

class CountingBeeps : public QMNullUserLiason {
public:
    void Beep(int) override { ++beeps; }
    int beeps = 0;
};

class ReportingDialog : public QMCharacterNamesDialog {
public:
    using QMCharacterNamesDialog::QMCharacterNamesDialog;
    std::vector<std::string> problems;

protected:
    void ReportProblem(const std::string& problem) override { problems.push_back(problem); }
};

// A capital starts the name and follows a space or a hyphen, but not an apostrophe or a digit,
// which gives O'neil and R2d2. A first byte of \xC9 is kept and counts as the first letter, so the
// M after it becomes small.
TEST(QMCharacterNamesDialogTest, TitleCaseCapitalisesEveryWord) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"MARY", "Mary"}, {"mary", "Mary"}, {"MARY-JO", "Mary-Jo"}, {"O'NEIL", "O'neil"}, {"ANNE MARIE", "Anne Marie"},
        {"R2D2", "R2d2"}, {"\xC9MILE", "\xC9mile"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(QMCharacterNamesDialog::TitleCase(c.stored), c.shown) << c.stored;
}

// The shipped file as the lookup reads it: every letter's index entry at
// its first name, the names grouped A to Z and alphabetical, the last
// letter running to the end of the file.
TEST(QMCharacterNamesDialogTest, TheShippedDatabaseHoldsEveryNameUnderItsLetter) {
    std::ifstream file(kShipped, std::ios::binary);
    ASSERT_TRUE(file) << kShipped;
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Numbers are stored with the highest byte first: bytes 0, 0, 0 and 0x68 give 104. at() throws
    // past the end, so a cut-off file fails the test and is not read out of bounds.
    const auto int32At = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes.at(at + i));
        return static_cast<int32_t>(v);
    };
    // The index holds 26 offsets of 4 bytes, 104 in all, after this 4-byte size, so the first name
    // record starts at 108.
    ASSERT_EQ(int32At(0), 104);
    // -1 stands for a letter without names, and the index has to hold -1 for such a letter as
    // well.
    std::vector<int32_t> firstOf(26, -1);
    Names names;
    for (size_t at = 108; at < bytes.size();) {
        const int32_t length = int32At(at);
        ASSERT_GT(length, 0);
        std::string name = bytes.substr(at + 4, size_t(length));
        for (char& c : name) c = char(c ^ QMNameDatabase::kScramble);
        ASSERT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
        if (firstOf[size_t(name[0] - 'A')] == -1) firstOf[size_t(name[0] - 'A')] = int32_t(at);
        names.push_back(name);
        // A record is a 4-byte length and then the name, so a four-letter name moves the position
        // by 8. Ending exactly at the file's end is fine; going past it means a cut-off last name,
        // which substr shortens silently.
        at += 4 + size_t(length);
        ASSERT_LE(at, bytes.size());
    }
    for (int letter = 0; letter < 26; ++letter) EXPECT_EQ(int32At(4 + 4 * size_t(letter)), firstOf[size_t(letter)]);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    EXPECT_GT(names.size(), 5000u);
}

TEST(QMCharacterNamesDialogTest, LooksUpThePrefixInTheShippedDatabaseIgnoringCaseInTitleCase) {
    ReportingDialog dialog(nullptr, kShipped);
    const Names lower = dialog.LookUp("mar");
    EXPECT_EQ(dialog.LookUp("MAR"), lower);
    ASSERT_GT(lower.size(), 10u);
    for (const std::string& name : lower) EXPECT_EQ(name.substr(0, 3), "Mar") << name;
    EXPECT_NE(std::find(lower.begin(), lower.end(), "Mary"), lower.end());
    EXPECT_NE(std::find(lower.begin(), lower.end(), "Mark"), lower.end());
    // A name shorter than the prefix never matches; a whole name matches itself.
    EXPECT_EQ(dialog.LookUp("Maryanne").size(), 1u);
    EXPECT_TRUE(dialog.LookUp("Maryannexyz").empty());
    // The last letter reads to the end of the file.
    EXPECT_FALSE(dialog.LookUp("z").empty());
    EXPECT_TRUE(dialog.problems.empty());
}

TEST(QMCharacterNamesDialogTest, APrefixThatIsNoLetterBeepsAndAnEmptyOneFindsNothing) {
    CountingBeeps beeps;
    QMUserLiason* before = QMUserLiason::Instance();
    QMUserLiason::SetInstance(&beeps);
    ReportingDialog dialog(nullptr, kShipped);
    // Fills the name list first, so the empty GetNames below shows that a refused prefix also
    // clears the earlier matches.
    dialog.LookUp("mar");
    EXPECT_TRUE(dialog.LookUp("1mar").empty());
    EXPECT_TRUE(dialog.GetNames().empty());
    EXPECT_EQ(beeps.beeps, 1);
    EXPECT_TRUE(dialog.LookUp("").empty());
    EXPECT_EQ(beeps.beeps, 1);
    // beeps is local, so the old instance has to return before the test ends. The checks above are
    // EXPECTs, which do not leave the test early.
    QMUserLiason::SetInstance(before);
    EXPECT_TRUE(dialog.problems.empty());
}

TEST(QMCharacterNamesDialogTest, ADatabaseThatCannotBeReadIsReportedWithItsFileAndGivesNoNames) {
    qmtest::TempDir folder;
    const std::string damaged = (folder.Path() / "Name Database.qmdat").string();
    // The length 9 is given because the leading zero bytes would otherwise end the string. The
    // file announces 104 bytes and holds 5 more. The temporary stream closes with the statement,
    // so the bytes are written out before the lookup.
    std::ofstream(damaged, std::ios::binary) << std::string("\0\0\0\x68short", 9);
    const struct {
        std::string path;
        const char* cause;
    } cases[] = {
        {(folder.Path() / "missing.qmdat").string(), "could not be found"},
        {damaged, "is damaged"},
        {folder.Path().string(), "is not a file"},
    };
    for (const auto& c : cases) {
        ReportingDialog dialog(nullptr, c.path);
        EXPECT_TRUE(dialog.LookUp("a").empty());
        ASSERT_EQ(dialog.problems.size(), 1u) << c.path;
        EXPECT_NE(dialog.problems[0].find("\"" + c.path + "\""), std::string::npos) << dialog.problems[0];
        EXPECT_NE(dialog.problems[0].find(c.cause), std::string::npos) << dialog.problems[0];
    }
}

// A name added from the dialog is then completed by Typefill in a cue.
TEST(QMCharacterNamesDialogTest, ANameAddedToTypefillCompletesACue) {
    InstalledTypefill typefill;
    TypefillScript s;
    ReportingDialog dialog(&s.Text(), kShipped);
    ASSERT_TRUE(dialog.CanAddToTypefill());
    EXPECT_TRUE(dialog.AddToTypefill("Marisol"));
    EXPECT_FALSE(dialog.AddToTypefill("MARISOL"));  // listed already, ignoring case
    EXPECT_FALSE(dialog.AddToTypefill(""));
    EXPECT_EQ(QMTypefillLists(s.Text()).NamesOfType(0), Names{"Marisol"});

    s.PutAndGoToEnd({{"She waits.", "Action"}, {"", "Character"}});
    // Typed in small letters to match "Marisol" regardless of case; four of its seven letters are
    // there, so "sol" is left to suggest.
    Type(s.Text(), "mari");
    EXPECT_EQ(typefill->GetState(), 1);
    EXPECT_EQ(typefill->GetSuggestion(), "sol");

    ReportingDialog noScript(nullptr, kShipped);
    EXPECT_FALSE(noScript.CanAddToTypefill());
    EXPECT_FALSE(noScript.AddToTypefill("Marisol"));
}

}  // namespace
