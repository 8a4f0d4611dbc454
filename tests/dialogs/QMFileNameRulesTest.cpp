// The save and open dialogs' name rules, and the question before a file
// is replaced, which leaves the existing file whole on disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "AlertRecorder.h"
#include "QMDialogTypes.h"
#include "QMExitHandlers.h"
#include "QMFileNameRules.h"
#include "QMTestSupport.h"

namespace {

using namespace QMFileNameRules;

// Label and pattern alternate, each closed by a bar, so this string holds two entries and ends in
// a bar that must not count as a third.
const std::string kScriptFilter = "Quillmate Document (*.qmx)|*.qmx|Quillmate Template (*.qmxt)|*.qmxt|";

// In the second filter the first entry offers *.qmx;*.qmxt but contributes only .qmx, so the list
// keeps one extension per entry and its index matches the entry's.
TEST(QMFileNameRules, FilterExtensionsAreTheFirstPatternOfEachEntry) {
    EXPECT_EQ(FilterExtensions(kScriptFilter), (std::vector<std::string>{".qmx", ".qmxt"}));
    EXPECT_EQ(FilterExtensions("Scripts (*.qmx;*.qmxt)|*.qmx;*.qmxt|Text|*.txt|"),
              (std::vector<std::string>{".qmx", ".txt"}));
}

// An extension that the filter offers is replaced by the default one; any other ending is taken as
// part of the name and the default is added after it. Only the last ending counts: "Act
// 1.draft.qmxt" loses .qmxt and keeps .draft. The default comes without a dot, the filter's
// extensions with one.
TEST(QMFileNameRules, TheNameASaveDialogStartsWith) {
    const std::vector<std::string> scripts = {".qmx", ".qmxt"};
    const std::vector<std::string> withText = {".qmx", ".txt"};
    struct Case {
        std::string name;
        std::vector<std::string> filter;
        std::string expected;
    } cases[] = {
        {"Draft.qmx", scripts, "Draft.qmx"},
        {"Notes.txt", scripts, "Notes.txt.qmx"},  // .txt is not offered: kept
        {"Notes.txt", withText, "Notes.qmx"},
        {"Untitled", scripts, "Untitled.qmx"},
        {"Act 1.draft.qmxt", scripts, "Act 1.draft.qmx"},
    };
    for (const Case& c : cases) EXPECT_EQ(InitialName(c.name, "qmx", c.filter), c.expected) << c.name;
}

// Here an existing .qmx or .qmxt is swapped for the new one, while AcceptedPath below only ever
// adds: Draft.qmx switched to .qmxt is Draft.qmxt here, but Draft.qmx.qmxt there.
TEST(QMFileNameRules, ATypeSwitchReplacesTheExtensionInTheField) {
    EXPECT_EQ(ApplyTypeExtension("Draft.qmx", ".qmxt"), "Draft.qmxt");
    EXPECT_EQ(ApplyTypeExtension("Draft", ".qmxt"), "Draft.qmxt");
    EXPECT_EQ(ApplyTypeExtension("Draft.qmxt", ".qmx"), "Draft.qmx");
}

// The extension is added unless the path already ends in it, so accepting the same path twice
// would not double it. An empty selection leaves the path alone.
TEST(QMFileNameRules, TheAcceptedPathEndsInTheSelectedTypesExtension) {
    struct Case {
        std::string path, selected, expected;
    } cases[] = {
        {"/home/w/Draft", ".qmx", "/home/w/Draft.qmx"},
        {"/home/w/Draft.QMX", ".qmx", "/home/w/Draft.QMX"},  // compared lower-cased
        {"/home/w/Draft.qmx", ".qmxt", "/home/w/Draft.qmx.qmxt"},
        {"/home/w.v2/Draft", ".qmx", "/home/w.v2/Draft.qmx"},  // a dot in a folder is no extension
        {"/home/w/Draft", "", "/home/w/Draft"},  // an open dialog
    };
    for (const Case& c : cases) EXPECT_EQ(AcceptedPath(c.path, c.selected), c.expected) << c.path;
}

class QMReplaceQuestionTest : public testing::Test {
protected:
    void SetUp() override {
        // ConfirmReplace may raise an alert, and alerts carry a dialog type, so the types are
        // built before a test starts.
        QMBuildDialogTypes();
        QMDialogFactory::SetInstance(fAlerts = new qmtest::AlertRecorder);
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the test body reads it.
        std::ofstream(fPath) << "INT. KITCHEN - NIGHT";
    }
    void TearDown() override { QMExitHandlers::RunAll(); }
    std::string OnDisk() const {
        std::ifstream in(fPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Answers the question with a fixed reply and keeps its text, so a test can tell an accepted
    // file from one that was never asked about.
    QMReplaceAnswer Confirm(bool yes) {
        return ConfirmReplace(fPath, [&](const std::string& question) {
            fQuestions.push_back(question);
            return yes;
        });
    }

    qmtest::TempDir fDir;
    // Built from fDir, so it must stay declared after it: members are initialised in the order of
    // declaration.
    std::string fPath = (fDir.Path() / "Draft.qmx").string();
    qmtest::AlertRecorder* fAlerts = nullptr;
    std::vector<std::string> fQuestions;
};

// Accepting only gives permission. The old text must still be there afterwards, so a save that
// fails later has not already cost the user the file.
TEST_F(QMReplaceQuestionTest, YesAcceptsAndLeavesTheExistingFileWhole) {
    EXPECT_EQ(Confirm(true), QMReplaceAnswer::kAccept);
    EXPECT_EQ(fQuestions, std::vector<std::string>{fPath + " already exists. Do you want to replace it?"});
    EXPECT_EQ(OnDisk(), "INT. KITCHEN - NIGHT");
    EXPECT_TRUE(fAlerts->alerts.empty());
}

TEST_F(QMReplaceQuestionTest, NoKeepsTheDialogOpen) {
    EXPECT_EQ(Confirm(false), QMReplaceAnswer::kRefuse);
    EXPECT_EQ(OnDisk(), "INT. KITCHEN - NIGHT");
}

// Points fPath at a name that does not exist in the folder. The empty question list proves that
// the acceptance did not come from the scripted yes.
TEST_F(QMReplaceQuestionTest, ANewNameIsAcceptedWithoutAQuestion) {
    fPath = (fDir.Path() / "New.qmx").string();
    EXPECT_EQ(Confirm(true), QMReplaceAnswer::kAccept);
    EXPECT_TRUE(fQuestions.empty());
}

// The scripted answer is yes, so the refusal can only come from the file's permissions. The alert
// has to name the file.
TEST_F(QMReplaceQuestionTest, AReadOnlyFileIsRefusedWithAnAlert) {
    // Root passes over the permission bits, so chmod could not make the file unwritable and the
    // case cannot be set up.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    ::chmod(fPath.c_str(), 0444);
    EXPECT_EQ(Confirm(true), QMReplaceAnswer::kRefuse);
    ASSERT_EQ(fAlerts->alerts.size(), 1u);
    EXPECT_NE(fAlerts->alerts[0].find("Draft.qmx"), std::string::npos);
    EXPECT_EQ(OnDisk(), "INT. KITCHEN - NIGHT");
}

}  // namespace
