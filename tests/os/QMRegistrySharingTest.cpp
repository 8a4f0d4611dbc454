// The registry store shared by running copies of the program, and the
// files it must refuse to read or replace.

#include "QMRegistryStore.h"

#include "QMLog.h"
#include "QMRegistryDisk.h"
#include "QMTempFiles.h"
#include "QMTestSupport.h"

#include <gtest/gtest.h>

#include "QMLogCapture.h"

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kRoot = "SOFTWARE\\Quillmate\\Quillmate\\9.0";

// Runs `body` in a child process and answers its exit code (the child
// answers 1 for a failed expectation: gtest cannot report from there).
template <typename Body>
pid_t Spawn(Body body) {
    const pid_t child = fork();
    if (child == 0) {
        QMLog::SetSink([](std::string_view) {});
        _exit(body() ? 0 : 1);
    }
    return child;
}

int ExitCode(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits until the store shows the value, for at most ten seconds.
bool AwaitValue(const QMRegistryStore& store, const std::string& name, int32_t value) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        if (store.GetValue(kRoot, name) == QMRegistryValue::Integer(value)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

class QMRegistrySharingTest : public testing::Test {
protected:
    std::filesystem::path File() const { return fDir.Path() / "Quillmate" / "registry.conf"; }
    qmtest::TempDir fDir;
};

// Two processes, each with one store open for its whole run, take turns:
// each waits to see the other's last value before it writes its next one.
TEST_F(QMRegistrySharingTest, TwoProcessesSeeEachOthersWritesAndKeepBoth) {
    constexpr int kRounds = 25;
    auto player = [this](const std::string& mine, const std::string& theirs, int startsAt) {
        return [=, this] {
            QMRegistryStore store(File());
            store.CreateKey(kRoot);
            for (int i = startsAt; i < kRounds; ++i) {
                if (i > 0 && !AwaitValue(store, theirs, i - startsAt)) return false;
                if (store.SetValue(kRoot, mine, QMRegistryValue::Integer(i)) != QMRegistryStatus::kOk) return false;
                if (store.SetValue(kRoot, mine + std::to_string(i), QMRegistryValue::Integer(i)) !=
                    QMRegistryStatus::kOk)
                    return false;
            }
            return true;
        };
    };
    const pid_t first = Spawn(player("First", "Second", 0));
    const pid_t second = Spawn(player("Second", "First", 1));
    EXPECT_EQ(ExitCode(first), 0);
    EXPECT_EQ(ExitCode(second), 0);

    QMRegistryStore store(File());
    for (int i = 0; i < kRounds; ++i) {
        EXPECT_EQ(store.GetValue(kRoot, "First" + std::to_string(i)), QMRegistryValue::Integer(i)) << i;
        if (i > 0) {
            EXPECT_EQ(store.GetValue(kRoot, "Second" + std::to_string(i)), QMRegistryValue::Integer(i)) << i;
        }
    }
}

// Without waiting for each other: many writes racing, none lost.
TEST_F(QMRegistrySharingTest, RacingWritersLoseNothing) {
    constexpr int kWrites = 60;
    auto writer = [this](char who) {
        return [=, this] {
            QMRegistryStore store(File());
            store.CreateKey(kRoot);
            for (int i = 0; i < kWrites; ++i)
                if (store.SetValue(kRoot, std::string(1, who) + std::to_string(i), QMRegistryValue::Integer(i)) !=
                    QMRegistryStatus::kOk)
                    return false;
            return true;
        };
    };
    const pid_t a = Spawn(writer('a')), b = Spawn(writer('b')), c = Spawn(writer('c'));
    EXPECT_EQ(ExitCode(a), 0);
    EXPECT_EQ(ExitCode(b), 0);
    EXPECT_EQ(ExitCode(c), 0);
    QMRegistryStore store(File());
    EXPECT_EQ(store.GetValues(kRoot).size(), 3u * kWrites);
}

// A store that has read the file sees a value written by another store
// since, and a change it makes keeps the other's value.
TEST_F(QMRegistrySharingTest, AStoreReadsTheFileAgainWhenAnotherReplacedIt) {
    QMRegistryStore one(File()), two(File());
    one.CreateKey(kRoot);
    one.SetValue(kRoot, "Shared", QMRegistryValue::Integer(1));
    EXPECT_EQ(two.GetValue(kRoot, "Shared"), QMRegistryValue::Integer(1));
    two.SetValue(kRoot, "Shared", QMRegistryValue::Integer(2));
    EXPECT_EQ(one.GetValue(kRoot, "Shared"), QMRegistryValue::Integer(2));
    {
        QMRegistryStore::Batch batch(one);
        one.SetValue(kRoot, "OnlyOne", QMRegistryValue::Integer(3));
    }
    two.DeleteValue(kRoot, "Shared");
    EXPECT_FALSE(one.GetValue(kRoot, "Shared"));
    EXPECT_EQ(two.GetValue(kRoot, "OnlyOne"), QMRegistryValue::Integer(3));
}

struct UnreadableCase {
    const char* what;
    void (*make)(const std::filesystem::path& file);
};

// A file that exists but cannot be read is reported once and never
// replaced by the defaults; changes hold in memory and say so.
class QMRegistryUnreadableTest : public QMRegistrySharingTest, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(QMRegistryUnreadableTest, IsNeitherWaitedOnNorOverwritten) {
    std::filesystem::create_directories(File().parent_path());
    GetParam().make(File());
    const auto before = QMRegistryDisk::StampOf(File().string());
    ASSERT_TRUE(before && before->exists);
    QMLogCapture log;
    QMRegistryStore store(File());
    EXPECT_FALSE(store.KeyExists(kRoot));
    EXPECT_EQ(store.CreateKey(kRoot), QMRegistryStatus::kNotSaved);
    EXPECT_EQ(store.SetValue(kRoot, "a", QMRegistryValue::Integer(1)), QMRegistryStatus::kNotSaved);
    EXPECT_EQ(store.GetValue(kRoot, "a"), QMRegistryValue::Integer(1));
    EXPECT_EQ(QMRegistryDisk::StampOf(File().string()), before);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("left as it is"), std::string::npos) << log.Lines()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, QMRegistryUnreadableTest,
    testing::Values(
        UnreadableCase{"TooLarge",
                       [](const std::filesystem::path& f) {
                           std::string big(QMRegistryDisk::kMaxFileSize + 1, ';');
                           qmtest::WriteFile(f, big);
                       }},
        UnreadableCase{"Pipe", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        UnreadableCase{"Folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }}),
    [](const auto& info) { return std::string(info.param.what); });

// Permission denied: the settings are not replaced by defaults. Root reads
// everything, so as root the store runs in a child that gives up root.
TEST_F(QMRegistrySharingTest, AFileWithoutReadPermissionIsLeftAlone) {
    const std::string text = "[SOFTWARE\\Quillmate\\Quillmate\\9.0]\n\"a\"=integer:1\n";
    std::filesystem::create_directories(File().parent_path());
    qmtest::WriteFile(File(), text);
    ASSERT_EQ(::chmod(File().c_str(), 0), 0);
    auto attempt = [this] {
        QMRegistryStore store(File());
        return !store.GetValue(kRoot, "a") && store.CreateKey(kRoot) == QMRegistryStatus::kNotSaved &&
               store.SetValue(kRoot, "b", QMRegistryValue::Integer(2)) == QMRegistryStatus::kNotSaved;
    };
    if (::getuid() == 0) {
        const pid_t child = Spawn([&] { return ::setuid(65534) == 0 && attempt(); });
        EXPECT_EQ(ExitCode(child), 0);
    } else {
        QMLogCapture log;
        EXPECT_TRUE(attempt());
    }
    ::chmod(File().c_str(), 0600);
    EXPECT_EQ(qmtest::ReadFile(File()), text);
}

// Once the file can be read again, the store takes it up and writes again.
TEST_F(QMRegistrySharingTest, AFileThatBecomesReadableIsTakenUpAgain) {
    std::filesystem::create_directories(File());  // a folder in its place
    QMLogCapture log;
    QMRegistryStore store(File());
    EXPECT_EQ(store.CreateKey(kRoot), QMRegistryStatus::kNotSaved);
    std::filesystem::remove(File());
    qmtest::WriteFile(File(), "[SOFTWARE\\Quillmate\\Quillmate\\9.0]\n\"b\"=integer:2\n");
    EXPECT_EQ(store.GetValue(kRoot, "b"), QMRegistryValue::Integer(2));
    EXPECT_EQ(store.SetValue(kRoot, "c", QMRegistryValue::Integer(3)), QMRegistryStatus::kOk);
    EXPECT_EQ(QMRegistryStore(File()).GetValue(kRoot, "c"), QMRegistryValue::Integer(3));
}

TEST_F(QMRegistrySharingTest, ASymbolicLinkIsWrittenThrough) {
    const auto real = fDir.Path() / "dotfiles" / "quillmate.conf";
    std::filesystem::create_directories(real.parent_path());
    std::filesystem::create_directories(File().parent_path());
    std::filesystem::create_symlink("../dotfiles/quillmate.conf", File());
    {
        QMRegistryStore store(File());
        EXPECT_EQ(store.CreateKey(kRoot), QMRegistryStatus::kOk);
        EXPECT_EQ(store.SetValue(kRoot, "a", QMRegistryValue::Integer(1)), QMRegistryStatus::kOk);
        EXPECT_EQ(store.SetValue(kRoot, "b", QMRegistryValue::Integer(2)), QMRegistryStatus::kOk);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(File()));
    EXPECT_NE(qmtest::ReadFile(real).find("\"b\"=integer:2"), std::string::npos);
    EXPECT_EQ(QMRegistryStore(File()).GetValue(kRoot, "a"), QMRegistryValue::Integer(1));
}

// A temporary file of a writer that was killed goes at the store's first
// use; one that a live writer holds stays.
TEST_F(QMRegistrySharingTest, LeftoverTemporaryFilesAreRemovedButNotLiveOnes) {
    std::filesystem::create_directories(File().parent_path());
    const auto leftover = File().parent_path() / ".registry.conf.00112233aabbccdd.qmsave";
    qmtest::WriteFile(leftover, "half a settings fi");
    // Another program's file of a similar form, and a second name of a
    // writer's file: neither is a leftover of ours.
    const auto foreign = File().parent_path() / ".registry.conf.00112233aabbccdd.tmp";
    qmtest::WriteFile(foreign, "an editor's swap file");
    const auto kept = File().parent_path() / "kept.txt";
    qmtest::WriteFile(kept, "a writer's notes");
    const auto alias = File().parent_path() / ".kept.txt.0011223344556677.qmsave";
    std::filesystem::create_hard_link(kept, alias);
    std::string live;
    const int liveFd = QMTempFiles::CreateBeside(File().string(), live);
    ASSERT_GE(liveFd, 0);
    QMRegistryStore store(File());
    EXPECT_FALSE(store.KeyExists(kRoot));
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_EQ(qmtest::ReadFile(foreign), "an editor's swap file");
    EXPECT_TRUE(std::filesystem::exists(alias));
    EXPECT_TRUE(std::filesystem::exists(live));
    ::close(liveFd);
    store.CreateKey(kRoot);
    EXPECT_FALSE(std::filesystem::exists(live));
}

TEST(QMTempFiles, TellsItsOwnNamesFromOthers) {
    EXPECT_TRUE(QMTempFiles::IsTempName(".script.qmx.0123456789abcdef.qmsave"));
    for (const char* other : {"script.qmx.0123456789abcdef.qmsave", ".script.qmx.0123456789abcdeg.qmsave",
                              ".script.qmx.0123456789abcde.qmsave", ".0123456789abcdef.qmsave", ".notes.qmsave",
                              ".script.qmx.0123456789abcdef.tmp"})
        EXPECT_FALSE(QMTempFiles::IsTempName(other)) << other;
}

}  // namespace
