// The last session's documents through the real program under a virtual X
// server: three scripts open (the middle one made active again), File >
// Exit lists them densely with the active one last, the next start
// reopens all three with that one on top, and a file deleted since is
// passed over; with nothing left to reopen a new script opens.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QMWorkspace.h"
#include "QPAppX11Support.h"

namespace {

namespace fs = std::filesystem;
using qmtest::ExitThroughTheFileMenu;
using qmtest::Program;
using qmtest::WaitForMainWindowTitled;

constexpr const char* kWorkspaceKey = "SOFTWARE\\Quillmate\\Quillmate\\9.0";

// Every workspace value in the settings file, as another copy reads it.
std::map<std::string, std::string> StoredWorkspace() {
    QMRegistryStore store(QMRegistryStore::DefaultFilePath());
    std::map<std::string, std::string> values;
    for (const auto& [name, value] : store.GetValues(kWorkspaceKey))
        if (name.starts_with("WorkspaceFile")) values[name] = value.bytes;
    return values;
}

QString Title(const fs::path& file) {
    return QStringLiteral("Quillmate - [%1]").arg(QString::fromStdString(file.filename().string()));
}

// Starts the program without a file, waits for `active` on top, ends it
// through File > Exit.
void StartAndExit(const fs::path& active) {
    Program program;
    const QString window = WaitForMainWindowTitled(Title(active));
    ASSERT_FALSE(window.isEmpty()) << "not on top: " << active << program.Errors();
    ExitThroughTheFileMenu(window);
    ASSERT_TRUE(program.Finished(20000)) << "File > Exit did not end the program";
    EXPECT_EQ(program.ExitCode(), 0) << program.Errors();
}

TEST(QPWorkspaceProcess, TheLastSessionsScriptsReopenWithTheActiveOneOnTopAndDeletedOnesPassedOver) {
    QM_NEEDS_X_SERVER();
    qmtest::TempDir folder;
    std::map<std::string, fs::path> files;
    for (const char* name : {"Alpha", "Bravo", "Charlie"}) {
        const fs::path file = folder.Path() / (std::string(name) + ".qmx");
        fs::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", file);
        files[name] = fs::canonical(file);
    }
    {
        // Alpha from the command line; Bravo and Charlie handed over by
        // later starts; Bravo asked for again, so it comes back on top.
        Program first({QString::fromStdString(files["Alpha"].string())});
        QString window = WaitForMainWindowTitled(Title(files["Alpha"]));
        ASSERT_FALSE(window.isEmpty()) << first.Diagnosis();
        for (const char* name : {"Bravo", "Charlie", "Bravo"}) {
            Program later({QString::fromStdString(files[name].string())});
            ASSERT_TRUE(later.Finished(20000));
            ASSERT_FALSE(WaitForMainWindowTitled(Title(files[name])).isEmpty()) << name << first.Diagnosis();
        }
        ExitThroughTheFileMenu(window);
        ASSERT_TRUE(first.Finished(20000)) << "File > Exit did not end the program";
        EXPECT_EQ(first.ExitCode(), 0) << first.Errors();
    }
    // Deepest window first, the active one last, numbered from 1 without
    // gaps.
    const std::map<std::string, std::string> session{{"WorkspaceFile1", files["Alpha"].string()},
                                                      {"WorkspaceFile2", files["Charlie"].string()},
                                                      {"WorkspaceFile3", files["Bravo"].string()}};
    EXPECT_EQ(StoredWorkspace(), session);

    // All three come back in the same order, Bravo on top: the next exit
    // lists them as before.
    StartAndExit(files["Bravo"]);
    EXPECT_EQ(StoredWorkspace(), session);

    // Charlie deleted: the other two reopen, and only they are listed.
    fs::remove(files["Charlie"]);
    StartAndExit(files["Bravo"]);
    EXPECT_EQ(StoredWorkspace(), (std::map<std::string, std::string>{{"WorkspaceFile1", files["Alpha"].string()},
                                                                    {"WorkspaceFile2", files["Bravo"].string()}}));
}

TEST(QPWorkspaceProcess, WithEveryListedFileGoneTheProgramStartsOnANewScript) {
    QM_NEEDS_X_SERVER();
    qmtest::TempDir folder;
    {
        QMRegistryStore store(QMRegistryStore::DefaultFilePath());
        ASSERT_TRUE(QMWorkspace(store, kWorkspaceKey).Write({(folder.Path() / "Gone.qmx").string()}));
    }
    Program program;
    const QString window = WaitForMainWindowTitled(QStringLiteral("Quillmate - [Document]"));
    ASSERT_FALSE(window.isEmpty()) << "no new script on top" << program.Errors();
    ExitThroughTheFileMenu(window);
    ASSERT_TRUE(program.Finished(20000)) << "File > Exit did not end the program";
    EXPECT_EQ(program.ExitCode(), 0) << program.Errors();
    // An untitled script is never listed.
    EXPECT_TRUE(StoredWorkspace().empty());
}

}  // namespace
