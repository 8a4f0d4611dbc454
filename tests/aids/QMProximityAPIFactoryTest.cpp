// The user dictionary reaches its file only through the program's kit
// factory: opening (created when missing), learning, forgetting, listing
// and closing are each one call of the bound factory.

#include "QMProximityAPIFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QMProxSpellCheckEngine.h"
#include "QMTestSupport.h"

namespace {

namespace fs = std::filesystem;

// The kit's own calls, each noted.
class RecordingKit : public QMProximityAPIFactoryImp {
public:
    std::unique_ptr<QMUserDictionaryFile> OpenUserDictionary(const std::string& path, int32_t flags,
                                                             int32_t characterSet,
                                                             QMUserDictionaryFile::OpenError& error) override {
        // Only the flags are noted, since the path lies in a temporary folder and differs from run
        // to run. Each note is made before the call is passed on, so a failing call is noted too.
        calls.push_back("open " + std::to_string(flags));
        return QMProximityAPIFactoryImp::OpenUserDictionary(path, flags, characterSet, error);
    }
    void CloseUserDictionary(std::unique_ptr<QMUserDictionaryFile> handle) override {
        calls.push_back("close");
        // Ownership of the handle moves on to the kit's own close.
        QMProximityAPIFactoryImp::CloseUserDictionary(std::move(handle));
    }
    int AddUserWord(QMUserDictionaryFile& handle, const std::string& word) override {
        // Notes the word as it reaches the kit, after the dictionary has trimmed it.
        calls.push_back("add " + word);
        return QMProximityAPIFactoryImp::AddUserWord(handle, word);
    }
    int DeleteUserWord(QMUserDictionaryFile& handle, const std::string& word) override {
        calls.push_back("delete " + word);
        return QMProximityAPIFactoryImp::DeleteUserWord(handle, word);
    }
    std::vector<std::string> calls;
};

// Binds a fresh recorder for each test and gives it an empty folder.
class QMProximityAPIFactoryTest : public testing::Test {
protected:
    void SetUp() override { QMProximityAPIFactory::SetInstance(&kit); }
    // The factory is given the address of a member of this fixture, so it must be unbound before
    // the fixture goes, or the next user would reach a dead object.
    void TearDown() override { QMProximityAPIFactory::SetInstance(nullptr); }
    RecordingKit kit;
    qmtest::TempDir folder;
};

TEST_F(QMProximityAPIFactoryTest, LearningAndForgettingGoThroughTheBoundKit) {
    {
        // The inner block ends this dictionary's life, so its "close" is noted before the calls
        // are compared.
        QMProxUserDictionary dictionary(folder.Path().string());
        ASSERT_TRUE(dictionary.IsOpen());
        // The quotes around the word are dropped on the way: the kit is asked to add Zorbulon
        // without them.
        EXPECT_TRUE(dictionary.AddWord("'Zorbulon'"));
        dictionary.DeleteWord("Zorbulon");
        EXPECT_TRUE(dictionary.AddWord("Quillby"));
        EXPECT_EQ(dictionary.GetWords(), std::vector<std::string>{"Quillby"});
    }
    // A missing file takes a single open with flags 16, with no earlier try at 0. GetWords leaves
    // no trace because the recorder notes no listing.
    EXPECT_EQ(kit.calls, (std::vector<std::string>{"open 16", "add Zorbulon", "delete Zorbulon", "add Quillby",
                                                    "close"}));
    // The file is there for the next run, opened as it stands.
    kit.calls.clear();
    QMProxUserDictionary again(folder.Path().string());
    EXPECT_EQ(again.GetWords(), std::vector<std::string>{"Quillby"});
    // Calling front() on an empty list is undefined, so the test stops here if nothing was noted.
    ASSERT_FALSE(kit.calls.empty());
    // Flags 0 this time, because the file already exists.
    EXPECT_EQ(kit.calls.front(), "open 0");
}

TEST_F(QMProximityAPIFactoryTest, WithoutABoundFactoryTheKitsOwnIsUsed) {
    // Undoes the binding made in SetUp. TearDown sets null once more, which changes nothing.
    QMProximityAPIFactory::SetInstance(nullptr);
    QMProxUserDictionary dictionary(folder.Path().string());
    EXPECT_TRUE(dictionary.AddWord("Quillby"));
    // The recorder stays empty although the word was added, so the call went to the default kit,
    // which also wrote the real file.
    EXPECT_TRUE(kit.calls.empty());
    EXPECT_TRUE(fs::exists(folder.Path() / QMProxUserDictionary::kFileName));
}

}  // namespace
