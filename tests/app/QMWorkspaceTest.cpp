// The documents of the last session: written densely to the settings file
// with the active window last, read up to the first gap, reopened without
// files that are gone, and cleared completely.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QMWorkspace.h"

namespace {

constexpr const char* kWorkspaceKey = "SOFTWARE\\Quillmate\\Quillmate\\9.0";

class QMWorkspaceTest : public testing::Test {
protected:
    std::string MakeFile(const std::string& name) {
        const std::string path = (fDir.Path() / name).string();
        std::ofstream(path) << "script";
        return path;
    }
    // What another copy of the program finds in the settings file.
    std::vector<std::string> StoredNames() const {
        QMRegistryStore fresh(SettingsFile());
        std::vector<std::string> names;
        for (const auto& [name, value] : fresh.GetValues(kWorkspaceKey)) names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }
    std::filesystem::path SettingsFile() const { return fDir.Path() / "registry.conf"; }

    qmtest::TempDir fDir;
    QMRegistryStore fStore{SettingsFile()};
    QMRegistryStatus fKeyMade = fStore.CreateKey(kWorkspaceKey);  // for the values the tests plant
    QMWorkspace fWorkspace{fStore, kWorkspaceKey};
};

TEST_F(QMWorkspaceTest, TheActiveWindowIsListedLastAndReopensOnTop) {
    const std::string bottom = MakeFile("Bottom.qmx"), active = MakeFile("Active.qmx"), middle = MakeFile("Mid.qmx");
    // In the program's document list order; the active window has depth 0.
    const std::vector<std::string> order = QMWorkspace::Order({{active, 0, false},
                                                               {bottom, 2, false},
                                                               {"", 3, false},  // untitled
                                                               {middle, 1, false},
                                                               {MakeFile("Cloud.qmx"), 4, true}});
    ASSERT_EQ(order, (std::vector<std::string>{bottom, middle, active}));
    ASSERT_TRUE(fWorkspace.Write(order));
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"WorkspaceFile1", "WorkspaceFile2", "WorkspaceFile3"}));
    QMRegistryStore fresh(SettingsFile());
    EXPECT_EQ(fresh.GetValue(kWorkspaceKey, "WorkspaceFile3")->bytes, active);

    std::vector<std::string> opened;
    EXPECT_TRUE(QMWorkspace(fresh, kWorkspaceKey).Reopen([&](const std::string& p) { opened.push_back(p); }));
    EXPECT_EQ(opened, order);  // the last one opened is on top
}

TEST_F(QMWorkspaceTest, DeletedFilesAreSkippedAndNoneLeftOpensNothing) {
    const std::string kept = MakeFile("Kept.qmx"), gone = MakeFile("Gone.qmx");
    ASSERT_TRUE(fWorkspace.Write({gone, kept}));
    std::filesystem::remove(gone);
    std::vector<std::string> opened;
    EXPECT_TRUE(fWorkspace.Reopen([&](const std::string& p) { opened.push_back(p); }));
    EXPECT_EQ(opened, std::vector<std::string>{kept});
    std::filesystem::remove(kept);
    opened.clear();
    EXPECT_FALSE(fWorkspace.Reopen([&](const std::string& p) { opened.push_back(p); }));
    EXPECT_TRUE(opened.empty());
}

TEST_F(QMWorkspaceTest, AGapEndsTheListWhenReading) {
    const std::string first = MakeFile("One.qmx");
    fStore.SetValue(kWorkspaceKey, "WorkspaceFile1", QMRegistryValue::String(first));
    fStore.SetValue(kWorkspaceKey, "WorkspaceFile3", QMRegistryValue::String(MakeFile("Three.qmx")));
    EXPECT_EQ(fWorkspace.Read(), std::vector<std::string>{first});
}

TEST_F(QMWorkspaceTest, ClearingRemovesEveryWorkspaceValueAlsoBehindAGap) {
    // An older list with a hole in it, beside a setting that must stay.
    for (const char* name : {"WorkspaceFile1", "WorkspaceFile3", "WorkspaceFile12"})
        fStore.SetValue(kWorkspaceKey, name, QMRegistryValue::String(MakeFile(std::string(name) + ".qmx")));
    fStore.SetValue(kWorkspaceKey, "Workspace", QMRegistryValue::String("true"));
    const std::string now = MakeFile("Now.qmx");
    ASSERT_TRUE(fWorkspace.Write({now}));
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Workspace", "WorkspaceFile1"}));
    EXPECT_EQ(fWorkspace.Read(), std::vector<std::string>{now});
    ASSERT_TRUE(fWorkspace.Clear());
    EXPECT_EQ(StoredNames(), std::vector<std::string>{"Workspace"});
}

}  // namespace
