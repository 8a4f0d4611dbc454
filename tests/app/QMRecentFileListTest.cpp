// The recent files: newest first, kept as "File1".."FileN" in the settings
// and read back by another copy of the program, at most the preference's
// number, a path opened again moved to the front, files gone dropped, and
// the menu's shortened texts.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "QMRecentFileList.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"

namespace {

constexpr const char* kKey = "SOFTWARE\\Quillmate\\Quillmate\\9.0\\Recent File List";

class QMRecentFileListTest : public testing::Test {
protected:
    std::string MakeFile(const std::string& name) {
        const std::string path = (fDir.Path() / name).string();
        std::ofstream(path) << "script";
        return path;
    }
    std::filesystem::path SettingsFile() const { return fDir.Path() / "registry.conf"; }

    qmtest::TempDir fDir;
    QMRegistryStore fStore{SettingsFile()};
};

TEST_F(QMRecentFileListTest, TheNewestComesFirstAndAFullListDropsTheOldest) {
    QMRecentFileList recent(fStore, kKey, 3);
    const std::string a = MakeFile("A.qmx"), b = MakeFile("B.qmx"), c = MakeFile("C.qmx"), d = MakeFile("D.qmx");
    for (const std::string& path : {a, b, c, b, d}) recent.Add(path);
    EXPECT_EQ(recent.Paths(), (std::vector<std::string>{d, b, c}));
    ASSERT_TRUE(recent.Save());

    // Another copy of the program reads the same list from the file.
    QMRegistryStore fresh(SettingsFile());
    const auto first = fresh.GetValue(kKey, "File1");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->bytes, d);
    QMRecentFileList again(fresh, kKey, 3);
    EXPECT_EQ(again.Load(), (std::vector<std::string>{d, b, c}));
}

TEST_F(QMRecentFileListTest, ASavedShorterListLeavesNoOldEntriesBehind) {
    QMRecentFileList recent(fStore, kKey, 4);
    const std::string a = MakeFile("A.qmx"), b = MakeFile("B.qmx");
    recent.Add(a);
    recent.Add(b);
    ASSERT_TRUE(recent.Save());
    recent.Remove(a);
    ASSERT_TRUE(recent.Save());
    QMRecentFileList again(fStore, kKey, 4);
    EXPECT_EQ(again.Load(), std::vector<std::string>{b});
    EXPECT_FALSE(fStore.GetValue(kKey, "File2").has_value());
}

TEST_F(QMRecentFileListTest, FilesThatAreGoneAreDropped) {
    QMRecentFileList recent(fStore, kKey, 4);
    const std::string kept = MakeFile("Kept.qmx");
    recent.Add((fDir.Path() / "Never written.qmx").string());
    recent.Add(kept);
    EXPECT_EQ(recent.RemoveMissing(), 1u);
    EXPECT_EQ(recent.Paths(), std::vector<std::string>{kept});
}

TEST_F(QMRecentFileListTest, ARelativePathIsKeptAbsolute) {
    QMRecentFileList recent(fStore, kKey, 4);
    recent.Add("Scripts/../Diner.qmx");
    ASSERT_EQ(recent.Paths().size(), 1u);
    EXPECT_EQ(recent.Paths()[0], (std::filesystem::current_path() / "Diner.qmx").string());
}

struct MenuCase {
    size_t index;
    std::string path;
    std::string text;
};

TEST_F(QMRecentFileListTest, MenuTextsNumberAndShortenThePath) {
    const std::vector<MenuCase> cases = {
        {0, "/home/kim/Diner.qmx", "&1 /home/kim/Diner.qmx"},
        {9, "/home/kim/Diner.qmx", "1&0 /home/kim/Diner.qmx"},
        // The folders nearest the file are kept, the first one too.
        {1, "/home/kim/Documents/Scripts/Drafts/Diner.qmx", "&2 /home/.../Drafts/Diner.qmx"},
        // A name longer than the menu's room stands for itself.
        {2, "/home/kim/A very long title for a script.qmx", "&3 A very long title for a script.qmx"},
        // An ampersand of the path is shown, not taken as the access key.
        {3, "/home/kim/Rosa & Hal.qmx", "&4 /home/kim/Rosa && Hal.qmx"},
    };
    for (const MenuCase& c : cases) EXPECT_EQ(QMRecentFileList::MenuText(c.index, c.path), c.text) << c.path;
}

}  // namespace
