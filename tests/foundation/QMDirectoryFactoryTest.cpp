/*
 * Checks which folders the directory factory names for a program path, a source data folder and
 * the user's environment. The fixture builds a throwaway tree and points HOME into it, with the
 * XDG variables and TMPDIR unset, so that the defaults can be predicted. Each test then creates
 * folders or sets variables to steer the choice. Most getters only name a place, whether or not it
 * exists, but the cloud folder getter throws when its folder is absent. Expected paths end in a
 * slash, except where no home folder is known and the path is empty.
 */
#include "QMDirectoryFactory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "QMException.h"
#include "QMScopedFileSystemFactory.h"
#include "QMTestSupport.h"
#include "QMUserFolders.h"
#include "QPDirectorySpec.h"
#include "QPQuillmateDirectoryFactory.h"

namespace fs = std::filesystem;

namespace {

// A program installed as <temp>/prefix/bin/quillmate, and a user whose
// folders all lie under <temp>.
class QMDirectoryFactoryTest : public ::testing::Test {
protected:
    // share/quillmate is deliberately not created under prefix: its presence decides between the
    // installed data and the source data, so tests that want it make it themselves.
    void SetUp() override {
        fs::create_directories(fTemp.Path() / "prefix" / "bin");
        fs::create_directories(fTemp.Path() / "source" / "data");
        fs::create_directories(fTemp.Path() / "home");
    }
    // The temporary folder with its closing slash, so relative parts can be appended directly.
    std::string T() const { return fTemp.Folder(); }
    // The program file itself is never created; its path alone is enough to work out the folders.
    QPQuillmateDirectoryFactory Factory() const {
        return QPQuillmateDirectoryFactory(T() + "prefix/bin/quillmate", T() + "source/data");
    }

    qmtest::ScopedFileSystemFactory fFileSystem;
    // Must be declared before fHome, whose initialiser uses it; members are built in declaration
    // order.
    qmtest::TempDir fTemp;
    qmtest::ScopedEnv fHome{"HOME", fTemp.Folder() + "home"};
    // With no value given the variable is unset, which keeps the settings of the machine running
    // the tests out of the results.
    qmtest::ScopedEnv fDataHome{"XDG_DATA_HOME", std::nullopt};
    qmtest::ScopedEnv fConfigHome{"XDG_CONFIG_HOME", std::nullopt};
    qmtest::ScopedEnv fDataDirs{"XDG_DATA_DIRS", std::nullopt};
    qmtest::ScopedEnv fTempDir{"TMPDIR", std::nullopt};
};

}  // namespace

TEST_F(QMDirectoryFactoryTest, InstalledProgramFolders) {
    // Both data folders now exist, and the installed one wins.
    fs::create_directories(fTemp.Path() / "prefix" / "share" / "quillmate");
    const auto factory = Factory();
    const std::string data = T() + "prefix/share/quillmate/";
    EXPECT_EQ(factory.GetApplicationDirectorySpec().GetPath(), T() + "prefix/bin/");
    EXPECT_TRUE(factory.GetProgramDirectorySpec() == factory.GetApplicationDirectorySpec());
    EXPECT_EQ(factory.GetDataDirectorySpec().GetPath(), data);
    EXPECT_EQ(factory.GetTemplatesDirectorySpec().GetPath(), data + "Templates/");
    EXPECT_EQ(factory.GetResourcesDirectorySpec().GetPath(), data + "Resources/");
    EXPECT_EQ(factory.GetSpellingDirectorySpec().GetPath(), data + "Spelling and Thesaurus/");
    EXPECT_EQ(factory.GetTutorialDirectorySpec().GetPath(), data + "Tutorial/");
    EXPECT_EQ(factory.GetMiscDirectorySpec().GetPath(), data + "Misc/");
    // The path is normalised: the "." step drops out and a closing slash is added.
    EXPECT_EQ(factory.MakeDirectorySpec("/a/./b").GetPath(), "/a/b/");
    EXPECT_EQ(factory.GetAcceptanceTestDirectorySpec().GetPath(), T() + "Test/Acceptance/FIT/");
    EXPECT_EQ(factory.GetAcceptanceTestDataDirectorySpec().GetPath(), T() + "Test/Acceptance/Data/");
    // Named, not created.
    EXPECT_FALSE(factory.GetTemplatesDirectorySpec().Exists());
}

TEST_F(QMDirectoryFactoryTest, BuildTreeProgramUsesTheSourceData) {
    // Without share/quillmate beside bin, the source data folder passed to the constructor is
    // used.
    EXPECT_EQ(Factory().GetDataDirectorySpec().GetPath(), T() + "source/data/");
    EXPECT_EQ(Factory().GetResourcesDirectorySpec().GetPath(), T() + "source/data/Resources/");
    // Neither there: the installed place is named, and does not exist.
    fs::remove_all(fTemp.Path() / "source");
    EXPECT_EQ(Factory().GetDataDirectorySpec().GetPath(), T() + "prefix/share/quillmate/");
    EXPECT_FALSE(Factory().GetDataDirectorySpec().Exists());
}

TEST_F(QMDirectoryFactoryTest, TheRealProgramFolderIsThatOfTheRunningFile) {
    // Without arguments the factory works from the running executable, which Linux exposes as the
    // link /proc/self/exe.
    const QPQuillmateDirectoryFactory factory;
    const fs::path program = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(factory.GetApplicationDirectorySpec().GetPath(), program.parent_path().string() + "/");
    EXPECT_TRUE(factory.GetApplicationDirectorySpec().Exists());
}

TEST_F(QMDirectoryFactoryTest, UserFoldersFollowTheXDGEnvironment) {
    // The same factory serves both halves of this test, so it must look at the environment on each
    // call; values saved at construction would fail the second half.
    const auto factory = Factory();
    EXPECT_EQ(factory.GetUserAppDataDirectorySpec().GetPath(), T() + "home/.local/share/");
    EXPECT_EQ(factory.GetDocumentsDirectorySpec().GetPath(), T() + "home/");
    EXPECT_EQ(factory.GetCommonAppDataDirectorySpec().GetPath(), "/usr/local/share/");
    EXPECT_EQ(factory.GetTempDirectorySpec().GetPath(), "/tmp/");

    qmtest::ScopedEnv data("XDG_DATA_HOME", T() + "xdg-data");
    qmtest::ScopedEnv config("XDG_CONFIG_HOME", T() + "xdg-config");
    // The relative entry is skipped and the first absolute one wins, so /usr/share is not reached.
    qmtest::ScopedEnv shared("XDG_DATA_DIRS", "relative:/opt/share/:/usr/share");
    qmtest::ScopedEnv temp("TMPDIR", T() + "tmp");
    fs::create_directories(fTemp.Path() / "xdg-config");
    // Only the documents entry matters here, and its $HOME expands to the fixture's home. Before
    // this file existed, the documents folder was the home folder itself.
    qmtest::WriteFile(fTemp.Path() / "xdg-config" / "user-dirs.dirs",
                      "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                      "XDG_DOCUMENTS_DIR=\"$HOME/My Scripts\"\n");
    EXPECT_EQ(factory.GetUserAppDataDirectorySpec().GetPath(), T() + "xdg-data/");
    EXPECT_EQ(factory.GetDocumentsDirectorySpec().GetPath(), T() + "home/My Scripts/");
    EXPECT_EQ(factory.GetCommonAppDataDirectorySpec().GetPath(), "/opt/share/");
    // This folder was never created, so TMPDIR is taken without a check that it exists.
    EXPECT_EQ(factory.GetTempDirectorySpec().GetPath(), T() + "tmp/");
}

TEST_F(QMDirectoryFactoryTest, RelativeXDGSettingsAreIgnored) {
    // A relative value gives the same result as an unset variable.
    qmtest::ScopedEnv data("XDG_DATA_HOME", "relative/data");
    qmtest::ScopedEnv temp("TMPDIR", "relative");
    EXPECT_EQ(Factory().GetUserAppDataDirectorySpec().GetPath(), T() + "home/.local/share/");
    EXPECT_EQ(Factory().GetTempDirectorySpec().GetPath(), "/tmp/");
}

TEST_F(QMDirectoryFactoryTest, WithoutHomeTheAccountsHomeFolderIsUsed) {
    qmtest::ScopedEnv home("HOME", std::nullopt);
    const std::string documents = Factory().GetDocumentsDirectorySpec().GetPath();
    const std::string userData = Factory().GetUserAppDataDirectorySpec().GetPath();
    // The account's home depends on the machine, so the test asks for it and accepts either
    // outcome.
    const std::string account = QMUserFolders::Home();
    if (account.empty()) {
        // With no home at all the paths stay empty, instead of turning into something like
        // /.local/share at the root.
        EXPECT_EQ(documents, "");
        EXPECT_EQ(userData, "");
    } else {
        EXPECT_EQ(documents, QPDirectorySpec::Normalize(account));
        EXPECT_EQ(userData, QPDirectorySpec::Normalize(account + "/.local/share"));
    }
}

TEST_F(QMDirectoryFactoryTest, UserProductAndCloudFoldersMustExist) {
    const auto factory = Factory();
    const fs::path quillmate = fTemp.Path() / "home" / ".local" / "share" / "Quillmate";
    fs::create_directories(quillmate / "Quillmate 9");
    EXPECT_EQ(factory.GetUserProductDirectory().GetPath(), quillmate.string() + "/Quillmate 9/");
    // The parent folder exists but Tarnbeck does not, and that alone makes the call throw.
    EXPECT_THROW(factory.GetUserCloudDirectory(), QMPathNotFoundException);
    // Once the folder is there, the same factory finds it, so the earlier failure was not
    // remembered.
    fs::create_directory(quillmate / "Tarnbeck");
    EXPECT_EQ(factory.GetUserCloudDirectory().GetPath(), quillmate.string() + "/Tarnbeck/");
}

TEST(QPDirectoryFactory, CurrentDirectory) {
    // This test does not use the fixture, so it sets up its own file system factory before the
    // static call.
    qmtest::ScopedFileSystemFactory fileSystem;
    EXPECT_EQ(QPDirectoryFactory::GetCurrentDirectory().GetPath(), fs::current_path().string() + "/");
}
