// Backups on save: the dated copy in the backup folder, pruning to the
// maximum without touching other files, names that never collide, and a
// failing backup that alerts but leaves the writer's settings alone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DocumentTestSupport.h"
#include "QMBackups.h"
#include "QMChooseDirectoryDialogImp.h"
#include "QMDirectory.h"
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

TEST_F(QMBackupsTest, PruningRemovesTheOldestBackupsOfTheSavedScriptOnly) {
    QMBackups::SetBackupMaximumFiles(50);
    for (int n = 0; n < 52; ++n) {
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "2019%08d", 1010000 + n);
        qmtest::WriteFile(fs::path(fFolder) / (std::string(stamp) + "Old.qmx"), "x");
        // Another script's backups, older still, and one named after a
        // collision: none of them is Old's.
        std::snprintf(stamp, sizeof stamp, "2018%08d", 1010000 + n);
        qmtest::WriteFile(fs::path(fFolder) / (std::string(stamp) + "Act One.qmx"), "x");
    }
    qmtest::WriteFile(fs::path(fFolder) / "201701010000~2Old Draft.qmx", "x");
    // Files of any other form stay, however old they look.
    for (const char* other : {"000000000000", "notes.txt", "201801010000.txt", "2018010100Short.qmx"})
        qmtest::WriteFile(fs::path(fFolder) / other, "keep");
    QMBackups::BackupOnSave(Saved("Old.qmx", "new"));
    const std::vector<std::string> names = Names(fFolder);
    const auto countOf = [&](const std::string& file) {
        return std::count_if(names.begin(), names.end(),
                             [&](const std::string& name) { return QMBackups::IsBackupOf(name, file); });
    };
    EXPECT_EQ(countOf("Old.qmx"), 50);
    EXPECT_EQ(countOf("Act One.qmx"), 52) << "another script's backups are not counted or deleted";
    EXPECT_EQ(countOf("Old Draft.qmx"), 1);
    for (const char* gone : {"201901010000Old.qmx", "201901010001Old.qmx", "201901010002Old.qmx"})
        EXPECT_THAT(names, testing::Not(testing::Contains(gone)));
    EXPECT_THAT(names, testing::Contains("201901010003Old.qmx"));
    EXPECT_THAT(names, testing::Contains("202001011405Old.qmx"));
    EXPECT_THAT(names, testing::Contains("201801010000Act One.qmx"));
    for (const char* other : {"000000000000", "notes.txt", "201801010000.txt", "2018010100Short.qmx"})
        EXPECT_THAT(names, testing::Contains(other));
}

TEST(QMBackupNames, ABackupBelongsToTheScriptOfItsName) {
    struct {
        const char* backup;
        const char* file;
        bool of;
    } const cases[] = {
        {"202001011405Act One.qmx", "Act One.qmx", true},
        {"202001011405~2Act One.qmx", "Act One.qmx", true},
        {"202001011405~12Act One.qmx", "Act One", true},
        {"202001011405Act One.qmx", "Act Two.qmx", false},
        {"202001011405Act One Draft.qmx", "Act One.qmx", false},
        {"202001011405One.qmx", "Act One.qmx", false},
        {"20200101140Act One.qmx", "Act One.qmx", false},
    };
    for (const auto& c : cases) EXPECT_EQ(QMBackups::IsBackupOf(c.backup, c.file), c.of) << c.backup << " of " << c.file;
}

TEST_F(QMBackupsTest, AnUnusableFolderAlertsAndKeepsBackupsOn) {
    // The chosen folder is gone and the default one cannot be made: the
    // user's data folder is a file. The question comes first; its first
    // answer with the chooser cancelled takes the default folder.
    fs::remove_all(fFolder);
    qmtest::WriteFile(fRoot.Path() / "plain", "a file");
    qmtest::ScopedEnv data("XDG_DATA_HOME", (fRoot.Path() / "plain").string());
    const std::string saved = Saved("Act One.qmx", "text");
    QMBackups::BackupOnSave(saved);
    EXPECT_THAT(fDialogs.alerts, testing::ElementsAre(testing::HasSubstr(fFolder), QMBackupTexts::kBackupFailed));
    EXPECT_EQ(qmtest::ReadFile(saved), "text");
    EXPECT_TRUE(QMBackups::IsBackupActive());
    // Once the folder can be used, the next save backs up again.
    fs::create_directories(fFolder);
    UseFolder(fFolder);
    QMBackups::BackupOnSave(saved);
    EXPECT_EQ(Names(fFolder), std::vector<std::string>{"202001011405Act One.qmx"});
}

// The missing-folder question answered with a chosen button, and the
// folder chooser answered with a chosen folder (or cancelled when none).
class FolderQuestion : public doctest::RecordingDialogs {
public:
    int RunAlert(const std::string& message, const std::string& detail, int buttons, const QMDialogType& type,
                 const std::string& first, const std::string& second) override {
        RecordingDialogs::RunAlert(message, detail, buttons, type, first, second);
        buttonTexts.push_back(first + "|" + second);
        return answer;
    }
    std::unique_ptr<QMChooseDirectoryDialogImp> CreateChooseDirectoryDialog(const QMDirectory& start,
                                                                           const std::string& prompt) override {
        class Chooser : public QMChooseDirectoryDialogImp {
        public:
            Chooser(FolderQuestion& owner, std::string start) : fOwner(owner), fStart(std::move(start)) {}
            QMDirectory& GetDirectory(QMDirectory& target) override {
                target = QMDirectory(QMDirectoryFactory::Instance()->MakeDirectorySpec(fOwner.chosen));
                return target;
            }
            int32_t Run() override {
                fOwner.chooserStarts.push_back(fStart);
                return fOwner.chosen.empty() ? 1 : 0;
            }

        private:
            FolderQuestion& fOwner;
            std::string fStart;
        };
        prompts.push_back(prompt);
        return std::make_unique<Chooser>(*this, start.GetPath());
    }
    int answer = kQMAlertOK;
    std::string chosen;  // empty: the chooser is cancelled
    std::vector<std::string> buttonTexts, prompts, chooserStarts;
};

TEST_F(QMBackupsTest, AMissingFolderIsAskedAboutInsteadOfMadeUnasked) {
    const std::string saved = Saved("Act One.qmx", "text");
    const std::string standard = QMBackups::GetDefaultBackupFolder();
    const std::string other = (fRoot.Path() / "Elsewhere").string() + "/";
    fs::create_directories(other);
    struct Case {
        const char* what;
        int answer;
        std::string chosen;
        std::string backupFolder;  // where the copy goes; empty: none
        bool activeAfter;
    };
    const Case cases[] = {
        {"another folder chosen", kQMAlertOK, other, other, true},
        {"the chooser cancelled: the default folder, made", kQMAlertOK, "", standard, true},
        {"backups turned off", kQMAlertCancel, "", "", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        fs::remove_all(fFolder);
        fs::remove_all(standard);
        UseFolder(fFolder);
        QMBackups::SetBackupActive(true);
        FolderQuestion dialogs;
        dialogs.answer = each.answer;
        dialogs.chosen = each.chosen;
        QMBackups::BackupOnSave(saved);
        ASSERT_EQ(dialogs.alerts.size(), 1u);
        EXPECT_EQ(dialogs.alerts[0], std::string(QMBackupTexts::kMissingFolderStart) + fFolder +
                                         QMBackupTexts::kMissingFolderEnd);
        EXPECT_EQ(dialogs.buttonTexts[0],
                  std::string(QMBackupTexts::kChooseFolderButton) + "|" + QMBackupTexts::kTurnOffButton);
        EXPECT_FALSE(fs::exists(fFolder)) << "the missing folder is never made unasked";
        EXPECT_EQ(QMBackups::IsBackupActive(), each.activeAfter);
        if (each.answer == kQMAlertOK) {
            EXPECT_EQ(dialogs.chooserStarts, std::vector<std::string>{standard});
            EXPECT_EQ(dialogs.prompts, std::vector<std::string>{QMBackupTexts::kFolderPrompt});
            EXPECT_EQ(QMBackups::GetBackupFolder(), each.backupFolder);
            EXPECT_EQ(Names(each.backupFolder), std::vector<std::string>{"202001011405Act One.qmx"});
            fs::remove(fs::path(each.backupFolder) / "202001011405Act One.qmx");
        } else {
            EXPECT_TRUE(dialogs.prompts.empty());
            EXPECT_EQ(QMBackups::GetBackupFolder(), standard);
            EXPECT_FALSE(fs::exists(standard));
        }
    }
}

// A fresh install has no backup folder yet: the first save makes the
// program's own folder and backs up into it without a question, also with
// the folder's path stored as the writer's setting.
TEST_F(QMBackupsTest, TheProgramsOwnFolderIsMadeWithoutAsking) {
    const std::string standard = QMBackups::GetDefaultBackupFolder();
    ASSERT_FALSE(standard.empty());
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "the default folder stored" : "no folder stored");
        fs::remove_all(standard);
        QMPreference().SetString(QMPrefKeys::kBackupDirectory, stored ? standard : std::string());
        FolderQuestion dialogs;
        QMBackups::BackupOnSave(Saved("Act One.qmx", "text"));
        EXPECT_TRUE(dialogs.alerts.empty());
        EXPECT_EQ(Names(standard), std::vector<std::string>{"202001011405Act One.qmx"});
        EXPECT_TRUE(QMBackups::IsBackupActive());
    }
}

TEST_F(QMBackupsTest, BackupsOffMakeNoCopy) {
    QMBackups::SetBackupActive(false);
    QMBackups::BackupOnSave(Saved("Act One.qmx", "text"));
    EXPECT_TRUE(Names(fFolder).empty());
    EXPECT_FALSE(QMBackups::IsBackupActive());
}

}  // namespace
