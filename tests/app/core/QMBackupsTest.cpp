// Backups on save: the dated copy in the backup folder, pruning to the
// maximum without touching other files, names that never collide, and a
// failing backup that alerts but leaves the writer's settings alone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DocumentTestSupport.h"
#include "QMBackups.h"
#include "QMDirectoryFactory.h"
#include "QMDirectorySpec.h"
#include "QMFakeClock.h"
#include "QPQuillmateDirectoryFactory.h"
#include "QMFile.h"
#include "QMFileSpec.h"
#include "QMPreference.h"
#include "QMPreferenceKeys.h"
#include "QMTestSupport.h"

namespace {

namespace fs = std::filesystem;
using doctest::Names;

// 2020-01-01 14:05 UTC on the fake clock (its wall time starts at
// 2020-01-01 00:00 UTC).
constexpr uint32_t kToFourteenOhFive = (14 * 60 + 5) * 60 * 1000;

class QMBackupsTest : public testing::Test {
protected:
    void SetUp() override {
        fPreviousFolders = QMDirectoryFactory::Instance();
        QMDirectoryFactory::SetInstance(&fFolders);
        tzset();
        fClock.Advance(kToFourteenOhFive);
        fFolder = (fRoot.Path() / "Backups").string() + "/";
        UseFolder(fFolder);
        fs::create_directories(fFolder);
    }
    void TearDown() override {
        QMDirectoryFactory::SetInstance(fPreviousFolders);
        tzset();
    }
    static void UseFolder(const std::string& path) {
        QMPreference().SetDirectorySpec(QMPrefKeys::kBackupDirectory,
                                        QMDirectoryFactory::Instance()->MakeDirectorySpec(path));
    }

    // A file as the save left it, in a folder of its own.
    std::string Saved(const std::string& name, const std::string& bytes) {
        const fs::path path = fRoot.Path() / "Scripts" / name;
        fs::create_directories(path.parent_path());
        qmtest::WriteFile(path, bytes);
        return path.string();
    }

    qmtest::TempDir fRoot;
    QPQuillmateDirectoryFactory fFolders;
    QMDirectoryFactory* fPreviousFolders = nullptr;
    qmtest::ScopedEnv fTimeZone{"TZ", "UTC"};
    doctest::DocumentEnvironment fEnvironment;
    doctest::RecordingDialogs fDialogs;
    QMFakeClock fClock;
    std::string fFolder;
};

TEST_F(QMBackupsTest, ASaveMakesTheDatedCopyInTheBackupFolder) {
    // The copy is the saved file byte for byte, whatever its form.
    const std::string saved = "<?xml version=\"1.0\"?>\n<Quillmate>FADE IN:</Quillmate>\n";
    QMBackups::BackupOnSave(Saved("Act One.qmx", saved));
    EXPECT_EQ(Names(fFolder), std::vector<std::string>{"202001011405Act One.qmx"});
    EXPECT_EQ(qmtest::ReadFile(fs::path(fFolder) / "202001011405Act One.qmx"), saved);
    EXPECT_TRUE(fDialogs.alerts.empty());
}

TEST_F(QMBackupsTest, NamesAreCutAndNeverCollide) {
    EXPECT_EQ(QMBackups::MakeBackupName("My.Draft.qmx", 1577887500), "202001011405My.Draft.qmx");
    EXPECT_EQ(QMBackups::MakeBackupName(std::string(300, 'x') + ".qmx", 1577887500),
              "202001011405" + std::string(240, 'x') + ".qmx");
    // Two documents called Pilot from two folders, saved in one minute.
    QMBackups::BackupOnSave(Saved("one/Pilot.qmx", "one"));
    QMBackups::BackupOnSave(Saved("two/Pilot.qmx", "two"));
    EXPECT_EQ(Names(fFolder), (std::vector<std::string>{"202001011405Pilot.qmx", "202001011405~2Pilot.qmx"}));
}

TEST_F(QMBackupsTest, PruningRemovesTheOldestBackupsOnly) {
    QMBackups::SetBackupMaximumFiles(50);
    for (int n = 0; n < 52; ++n) {
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "2019%08d", 1010000 + n);
        qmtest::WriteFile(fs::path(fFolder) / (std::string(stamp) + "Old.qmx"), "x");
    }
    // Files of any other form stay, however old they look.
    for (const char* other : {"000000000000", "notes.txt", "201801010000.txt", "2018010100Short.qmx"})
        qmtest::WriteFile(fs::path(fFolder) / other, "keep");
    QMBackups::BackupOnSave(Saved("Act One.qmx", "new"));
    const std::vector<std::string> names = Names(fFolder);
    EXPECT_EQ(std::count_if(names.begin(), names.end(), QMBackups::IsBackupFileName), 50);
    for (const char* gone : {"201901010000Old.qmx", "201901010001Old.qmx", "201901010002Old.qmx"})
        EXPECT_THAT(names, testing::Not(testing::Contains(gone)));
    EXPECT_THAT(names, testing::Contains("201901010003Old.qmx"));
    EXPECT_THAT(names, testing::Contains("202001011405Act One.qmx"));
    for (const char* other : {"000000000000", "notes.txt", "201801010000.txt", "2018010100Short.qmx"})
        EXPECT_THAT(names, testing::Contains(other));
}

TEST_F(QMBackupsTest, AnUnusableFolderAlertsAndKeepsBackupsOn) {
    // The chosen folder is gone and the default one cannot be made: the
    // user's data folder is a file.
    fs::remove_all(fFolder);
    qmtest::WriteFile(fRoot.Path() / "plain", "a file");
    qmtest::ScopedEnv data("XDG_DATA_HOME", (fRoot.Path() / "plain").string());
    const std::string saved = Saved("Act One.qmx", "text");
    QMBackups::BackupOnSave(saved);
    EXPECT_THAT(fDialogs.alerts, testing::ElementsAre(QMBackupTexts::kBackupFailed));
    EXPECT_EQ(qmtest::ReadFile(saved), "text");
    EXPECT_TRUE(QMBackups::IsBackupActive());
    // Once the folder can be used, the next save backs up again.
    fs::create_directories(fFolder);
    QMBackups::BackupOnSave(saved);
    EXPECT_EQ(Names(fFolder), std::vector<std::string>{"202001011405Act One.qmx"});
}

TEST_F(QMBackupsTest, BackupsOffMakeNoCopy) {
    QMBackups::SetBackupActive(false);
    QMBackups::BackupOnSave(Saved("Act One.qmx", "text"));
    EXPECT_TRUE(Names(fFolder).empty());
    EXPECT_FALSE(QMBackups::IsBackupActive());
}

}  // namespace
