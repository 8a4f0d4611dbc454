// A hand-written script opened and saved by the real program, then opened
// and saved by a second process of it: its paper (US Legal), its scene
// colours, its deleted-text places of an unknown set and of no set, its
// card panel's settings and its title page's paragraph user data are all
// in the first save, and the second save writes the same bytes.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "QMAppTexts.h"
#include "QMTestSupport.h"
#include "QPAppX11Support.h"

namespace kept_on_reopen_process_test {

using namespace qmtest;
namespace fs = std::filesystem;

// Opens the file in a process of the program, saves it with Control+S and
// ends it through File > Exit; the bytes saved.
std::string OpenAndSave(const fs::path& file) {
    Program program({QString::fromStdString(file.string())});
    const QString title = QStringLiteral("Quillmate - [%1]").arg(QString::fromStdString(file.filename().string()));
    const QString window = WaitForMainWindowTitled(title, program);
    if (window.isEmpty()) return {};
    if (!SaveThroughTheKeyboard(window, file)) {
        ADD_FAILURE() << "nothing was saved" << program.Errors();
        return {};
    }
    ExitThroughTheFileMenu(window);
    EXPECT_TRUE(program.Finished(20000));
    EXPECT_EQ(program.ExitCode(), 0) << program.Errors();
    return ReadFile(file);
}

TEST(QPKeptOnReopenProcess, WhatTheFileHoldsBesideItsTextIsSavedAndSavedAgainUnchanged) {
    QM_NEEDS_X_SERVER();
    TempDir folder;
    // The backups go into a folder that is there: a save asks nothing.
    ScopedEnv data("XDG_DATA_HOME", (folder.Path() / "data").string());
    fs::create_directories(folder.Path() / "data" / std::string(QMAppTexts::kProductName) /
                           std::string(QMAppTexts::kProductVersionFolder) / "Backup");
    const fs::path file = folder.Path() / "Last Diner.qmx";
    fs::copy_file(Fixture("xml/kept-on-reopen.qmx"), file);

    const std::string first = OpenAndSave(file);
    ASSERT_FALSE(first.empty());
    // Attributes stand in name order in a written file.
    for (const char* kept : {"<PageSize Height=\"14.00\" Width=\"8.50\"/>", "<SceneProperties Color=\"#FFFFC8C80000\"",
                             "<SceneProperties Color=\"#808080808080\"", "<DeletedTextLocation Offset=\"30\" RevisionID=\"9\"/>",
                             "<DeletedTextLocation Offset=\"45\" RevisionID=\"-1\"/>", "CardsAcross=\"4\"",
                             "Font=\"Courier Quillmate\"", "<UserParagraphData Owner=\"cover\">",
                             "<Art Offset=\"4\"/>"})
        EXPECT_NE(first.find(kept), std::string::npos) << kept << "\n" << first;

    EXPECT_EQ(OpenAndSave(file), first) << "the second save differs from the first";
}

}  // namespace kept_on_reopen_process_test
