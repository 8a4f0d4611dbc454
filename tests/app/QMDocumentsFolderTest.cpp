// The documents folder: the stored one, else the desktop's (then stored),
// else the home folder at once, never a question asked again and again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "QMCoreStartupBindings.h"
#include "QMDirectoryFactory.h"
#include "QMDirectorySpec.h"
#include "QMDocumentsFolder.h"
#include "QMPreference.h"
#include "QMPreferenceKeys.h"
#include "QMRegistryStore.h"
#include "QMStartup.h"
#include "QMTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Runs each test against a home folder of its own inside a temporary directory, with HOME and
// XDG_CONFIG_HOME pointing there, so the answer depends on what the test sets up. A test makes
// folders, may name one as the desktop's, starts the program's bindings, then compares the folder
// returned with the one kept in the preferences.
class QMDocumentsFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // The fixture's members are built before SetUp, so both variables already point into the
        // temporary home here.
        QMRegistryStore::ResetDefault();
        fs::create_directories(fRoot.Path() / "home" / "config");
    }
    void TearDown() override { QMRegistryStore::ResetDefault(); }

    std::string Home() const { return (fRoot.Path() / "home").string(); }
    // `$HOME` in the argument is written as it stands; expanding it is left to the code that reads
    // the file.
    void UserDirs(const std::string& documents) {
        qmtest::WriteFile(fRoot.Path() / "home" / "config" / "user-dirs.dirs",
                          "XDG_DOCUMENTS_DIR=\"" + documents + "\"\n");
    }
    // Reads the preference itself, so a test can tell a folder that was kept from one merely
    // returned.
    std::string Stored() {
        QMDirectorySpec stored;
        QMPreference().GetDirectorySpec(QMPrefKeys::kDocumentsFolder, stored);
        return stored.GetPath();
    }

    // Must stay ahead of the two variables, whose initialisers take their paths from it.
    qmtest::TempDir fRoot;
    qmtest::ScopedEnv fHome{"HOME", (fRoot.Path() / "home").string()};
    qmtest::ScopedEnv fConfig{"XDG_CONFIG_HOME", (fRoot.Path() / "home" / "config").string()};
};

TEST_F(QMDocumentsFolderTest, TheDesktopsDocumentsFolderIsTakenAndKept) {
    fs::create_directories(Home() + "/Scripts");
    UserDirs("$HOME/Scripts");
    QMStartup startup(QMCoreStartupBindings());
    // `$HOME/Scripts` comes back expanded and with a closing slash.
    EXPECT_EQ(QMGetDocumentsFolder(), Home() + "/Scripts/");
    EXPECT_EQ(Stored(), Home() + "/Scripts/");
}

TEST_F(QMDocumentsFolderTest, AStoredFolderWins) {
    // The folder has to exist, since a stored one that is missing is passed over, as the next test
    // shows.
    fs::create_directories(Home() + "/Drafts");
    QMStartup startup(QMCoreStartupBindings());
    QMPreference().SetDirectorySpec(QMPrefKeys::kDocumentsFolder, QMDirectoryFactory::Instance()->MakeDirectorySpec(Home() + "/Drafts/"));
    EXPECT_EQ(QMGetDocumentsFolder(), Home() + "/Drafts/");
}

TEST_F(QMDocumentsFolderTest, AFolderThatCannotBeHadFallsBackToHomeWithoutKeepingIt) {
    // Neither a stored folder nor the desktop's exists.
    UserDirs("$HOME/Gone");
    QMStartup startup(QMCoreStartupBindings());
    QMPreference().SetDirectorySpec(QMPrefKeys::kDocumentsFolder,
                                    QMDirectoryFactory::Instance()->MakeDirectorySpec(Home() + "/Removed/"));
    EXPECT_EQ(QMGetDocumentsFolder(), Home() + "/");
    EXPECT_EQ(QMGetDocumentsFolder(), Home() + "/") << "asked again, the same answer at once";
    EXPECT_NE(Stored(), Home() + "/") << "the home folder is for this run only";
}

}  // namespace
