// The backup after the first save, through the real window, the real save
// dialog and real keys: on a fresh install the program's own backup folder
// is made and the backup written without a question; a folder the writer
// chose that is gone is asked about, over the script's window as it was.

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>

#include <filesystem>
#include <string>

#include "QMBackups.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "ScriptWindowSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace qmtest;

QString Type(const std::string& text) { return QStringLiteral("type --delay 30 '%1'").arg(QString::fromStdString(text)); }
QString Key(const char* keys) { return QStringLiteral("key ") + QString::fromUtf8(keys); }

// The backups of the file's name in the folder.
int BackupsIn(const std::string& folder, const std::string& fileName) {
    int count = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        count += QMBackups::IsBackupOf(it->path().filename().string(), fileName) ? 1 : 0;
    return count;
}

// A new script typed into and saved under a name through the save dialog.
QPChildFrame* TypeAndSave(QPMainFrame& frame, const fs::path& file, const QStringList& after) {
    if (!SendWhile(frame, {Key("ctrl+n")}, [&] { return frame.GetDocumentWindows().Active() != nullptr; })) return nullptr;
    QPChildFrame* window = frame.GetDocumentWindows().Active();
    if (!WaitFor([&] { return window->GetTextWindow().hasFocus(); })) return nullptr;
    QStringList keys{Type("INT. LIGHTHOUSE - NIGHT"), Key("Return"), Type("Waves break on the rocks."),
                     Key("ctrl+s"), QStringLiteral("sleep 2"), Key("ctrl+a"), Type(file.string()),
                     QStringLiteral("sleep 0.5"), Key("Return")};
    keys << after;
    if (!SendWhile(frame, keys, [&] { return fs::exists(file); })) return nullptr;
    return window;
}

TEST(QPBackupQuestion, AFreshInstallsFirstSaveMakesTheBackupFolderWithoutAsking) {
    QM_NEEDS_X_SERVER();
    QMRegistryStore::ResetDefault();
    TempDir folder;
    const ScopedEnv data("XDG_DATA_HOME", (folder.Path() / "data").string());
    StartedProgram program;
    const std::string standard = QMBackups::GetDefaultBackupFolder();
    ASSERT_FALSE(fs::exists(standard));
    const fs::path file = folder.Path() / "Lighthouse.qmx";
    ASSERT_NE(TypeAndSave(program.Frame(), file, {QStringLiteral("sleep 1")}), nullptr);
    EXPECT_TRUE(WaitFor([&] { return BackupsIn(standard, "Lighthouse.qmx") == 1; }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "nothing was asked";
    QMRegistryStore::ResetDefault();
}

TEST(QPBackupQuestion, AChosenFolderThatIsGoneIsAskedAboutOverTheWindowAsItWas) {
    QM_NEEDS_X_SERVER();
    QMRegistryStore::ResetDefault();
    TempDir folder;
    const ScopedEnv data("XDG_DATA_HOME", (folder.Path() / "data").string());
    StartedProgram program;
    const std::string chosen = (folder.Path() / "Gone Backups").string() + "/";
    QMBackups::SetBackupFolder(chosen);
    const fs::path file = folder.Path() / "Lighthouse.qmx";
    // The question comes up after the save dialog; the screen is taken
    // while it is up, then it is answered with Turn Backups Off.
    const fs::path shot = fs::path(QM_BUILD_DIR) / "screenshots" / "backup-question.png";
    fs::create_directories(shot.parent_path());
    fs::remove(shot);
    QPChildFrame* window = TypeAndSave(
        program.Frame(), file,
        {QStringLiteral("sleep 1.5"), QStringLiteral("exec --sync import -window root ") + QString::fromStdString(shot.string()),
         Key("alt+t")});
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !QMBackups::IsBackupActive(); }, 20000)) << "the question was not answered";
    EXPECT_FALSE(fs::exists(chosen)) << "a chosen folder is never made unasked";
    // Behind the question the script's window shows its text: dark
    // letters on the page, outside the question's box in the middle.
    const QImage screen(QString::fromStdString(shot.string()));
    ASSERT_FALSE(screen.isNull());
    const QPoint topLeft = window->mapToGlobal(QPoint(0, 0));
    int dark = 0;
    for (int y = topLeft.y(); y < topLeft.y() + window->height() / 4 && y < screen.height(); ++y)
        for (int x = topLeft.x(); x < topLeft.x() + window->width() && x < screen.width(); ++x)
            dark += screen.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    EXPECT_GT(dark, 200) << "the window behind the question is blank: " << shot;
    QMRegistryStore::ResetDefault();
}

}  // namespace
