/*
 * Checks the string lists that QMStringResourceMgr loads from the text files of a folder and
 * serves by list name and index. The fixture loads a prepared folder and keeps the messages logged
 * meanwhile, and the lookup table and the file-order test then use that manager. The other tests
 * build small folders of their own. Wherever the log matters, the sink is swapped in before the
 * manager is constructed, since loading already logs, and the old one is put back afterwards.
 */
#include "QMStringResourceMgr.h"

#include "QMException.h"
#include "QMLog.h"
#include "QMTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The expected text is a std::string, not a plain pointer, because one case holds a NUL byte in
// the middle and needs its explicit length of 5.
struct LookupCase {
    const char* table;
    int32_t index;
    std::string expected;
};

class QMStringResourceMgrFixture : public testing::TestWithParam<LookupCase> {
protected:
    // The manager is shared by the cases of a suite, so the folder is not read again for each
    // lookup. The sink is restored right after loading, which limits sLog to load messages.
    static void SetUpTestSuite() {
        fOldSink = QMLog::SetSink([](std::string_view m) { sLog.emplace_back(m); });
        sManager = new QMStringResourceMgr(qmtest::Fixture("stringlists"));
        QMLog::SetSink(fOldSink);
    }
    static void TearDownTestSuite() {
        delete sManager;
        sManager = nullptr;
    }
    static inline QMStringResourceMgr* sManager = nullptr;
    static inline std::vector<std::string> sLog;
    static inline QMLog::Sink fOldSink;
};

TEST_P(QMStringResourceMgrFixture, FindsTheText) {
    const auto& c = GetParam();
    EXPECT_EQ(sManager->FindString({c.table, c.index}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, QMStringResourceMgrFixture,
    testing::Values(
        // Two files of one list: the first serves its own indexes, the
        // second the indexes the first does not reach. Blank lines take no index.
        LookupCase{"Core", 0, "A0"}, LookupCase{"Core", 10, "A10"}, LookupCase{"Core", 39, "A39"},
        LookupCase{"Core", 50, "B50"}, LookupCase{"Core", 79, "B79"}, LookupCase{"Core", 80, ""},
        LookupCase{"Core", -1, ""}, LookupCase{"core", 0, ""}, LookupCase{"Missing", 0, ""},
        // Entries before the last name line belong to the list it names;
        // one-byte lines are entries, "//" lines are comments.
        LookupCase{"Edge", 0, "First entry before the name"}, LookupCase{"Edge", 1, "#"},
        LookupCase{"Edge", 2, "/"}, LookupCase{"Edge", 3, "/x"}, LookupCase{"Draft", 0, ""},
        // Escapes are resolved on lookup.
        LookupCase{"Edge", 4, "ab"}, LookupCase{"Edge", 5, "end"}, LookupCase{"Edge", 6, "\\n"},
        LookupCase{"Edge", 7, "one\ntwo"}, LookupCase{"Edge", 8, "tab\there"}, LookupCase{"Edge", 9, "Last"},
        LookupCase{"Edge", 10, ""},
        // A byte-order mark hides the name line: the list stays unnamed.
        LookupCase{"Bom", 0, ""}, LookupCase{"", 0, "\xEF\xBB\xBF##Bom"},
        LookupCase{"Nul", 0, std::string("ab\0cd", 5)}));

// This uses the parameterized fixture without a parameter, so GetParam must not be called here.
TEST_F(QMStringResourceMgrFixture, ReadsTextFilesOfTheFolderOnlyInFileNameOrder) {
    std::vector<std::string> names;
    for (const auto& list : sManager->GetLists()) names.push_back(list->GetName());
    // 10-core-a, 20-core-b, 30-edge, 40-BOM.TXT, 50-nul, 60-nameless; not
    // the .bak file and not the subfolder.
    EXPECT_EQ(names, (std::vector<std::string>{"Core", "Core", "Edge", "", "Nul", ""}));
    ASSERT_EQ(sLog.size(), 1u);  // the list that names no list
    EXPECT_NE(sLog[0].find("40-BOM.TXT"), std::string::npos);
}

TEST(QMStringResourceMgr, UnescapeTable) {
    // A backslash takes the next character with it: n, r, t and the backslash itself give their
    // character, others vanish, as in a\qb to ab. The result is not scanned again, so a doubled
    // backslash before n gives a backslash and an n, not a line break. Capital N, R and T are no
    // escapes.
    const std::pair<std::string, std::string> cases[] = {
        {"a\\qb", "ab"},     {"x\\", "x"},       {"\\\\n", "\\n"},   {"a\\nb", "a\nb"},
        {"\\r\\t", "\r\t"},  {"\\N\\R\\T", ""},  {"plain", "plain"}, {"", ""},
    };
    for (const auto& [entry, text] : cases) EXPECT_EQ(QMStringResourceMgr::Unescape(entry), text) << entry;
}

TEST(QMStringResourceMgr, MissingFolderLoadsNothingQuietly) {
    qmtest::TempDir dir;
    // A fresh temporary folder has no Resources subfolder, so the path does not exist.
    QMStringResourceMgr manager(dir.Path() / "Resources");
    EXPECT_TRUE(manager.GetLists().empty());
    EXPECT_EQ(manager.FindString({"Core", 0}), "");
}

TEST(QMStringResourceMgr, OrderDoesNotDependOnTheListingAndBadFilesAreSkipped) {
    qmtest::TempDir dir;
    // Made in the reverse of their name order.
    qmtest::WriteFile(dir.Path() / "b.txt", "##X\nfrom b\n");
    qmtest::WriteFile(dir.Path() / "a.txt", "##X\nfrom a\n");
    // The link leads nowhere, so the file cannot be opened. Its name sorts first, which shows that
    // one failure does not stop the files after it.
    std::filesystem::create_symlink(dir.Path() / "nowhere", dir.Path() / "0-dangling.txt");
    std::vector<std::string> log;
    const auto old = QMLog::SetSink([&](std::string_view m) { log.emplace_back(m); });
    QMStringResourceMgr manager(dir.Path());
    // The sink writes into the local log, so it must be replaced before that goes out of scope.
    QMLog::SetSink(old);
    // Both files define index 0 of list X, and the file first by name wins although it was written
    // second.
    EXPECT_EQ(manager.FindString({"X", 0}), "from a");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("0-dangling.txt"), std::string::npos);
}

}  // namespace

TEST(QMStringResourceMgr, AnUnusedTextIsServedWithOneWarningPerKey) {
    qmtest::TempDir dir;
    qmtest::WriteFile(dir.Path() / "core.txt", "##Core\n(not used)\nBold\n(not used)\n");
    std::vector<std::string> log;
    const auto old = QMLog::SetSink([&](std::string_view m) { log.emplace_back(m); });
    const QMStringResourceMgr manager(dir.Path());
    EXPECT_EQ(manager.FindString({"Core", 1}), "Bold");
    EXPECT_TRUE(log.empty());
    // Index 0 is asked for twice but warned about once. Index 2 holds the same text and still gets
    // its own warning, because the key counts and not the text.
    EXPECT_EQ(manager.FindString({"Core", 0}), "(not used)");
    EXPECT_EQ(manager.FindString({"Core", 0}), "(not used)");
    EXPECT_EQ(manager.FindString({"Core", 2}), "(not used)");
    QMLog::SetSink(old);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "string resource \"Core\" 0 is asked for but has no text of its own",
                       "string resource \"Core\" 2 is asked for but has no text of its own"}));
}
