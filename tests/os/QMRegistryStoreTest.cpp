/*
 * Runs the settings store against real files in a temporary folder. Keys and values go in through
 * one store object, and a second store opened on the same path shows what reached the disk rather
 * than what memory holds. The status of a change tells the two apart: kOk for a saved change,
 * kNotSaved for one held only in memory. Log lines are captured where a test has to tell a quiet
 * read from a damaged one. The last test forks a writer and kills it to see what state the file is
 * left in.
 */
#include "QMRegistryStore.h"

#include "QMLog.h"
#include "QMRegistryFile.h"
#include "QMTempFiles.h"
#include "QMTestSupport.h"

#include <gtest/gtest.h>

#include "QMLogCapture.h"

#include <algorithm>
#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Four levels deep. CreateKey makes missing parents, so one call with this path, or with one below
// it, is enough before values can be set here.
constexpr const char* kStoreRoot = "SOFTWARE\\Quillmate\\Quillmate\\9.0";

class QMRegistryStoreTest : public testing::Test {
protected:
    // Neither the file nor its Quillmate folder exists at the start: the store makes both at its
    // first write, and the tests of permissions and of a blocked folder depend on that.
    std::filesystem::path File() const { return fDir.Path() / "Quillmate" / "registry.conf"; }
    qmtest::TempDir fDir;
};

TEST_F(QMRegistryStoreTest, EmptyStoreHasNothingAndWritesNothingWithoutAKey) {
    QMRegistryStore store(File());
    EXPECT_FALSE(store.KeyExists(kStoreRoot));
    EXPECT_FALSE(store.GetValue(kStoreRoot, "Ruler Shown"));
    // SetValue does not create the key it is given. With kNotFound nothing has changed, so no file
    // appears either.
    EXPECT_EQ(store.SetValue(kStoreRoot, "Ruler Shown", QMRegistryValue::String("true")), QMRegistryStatus::kNotFound);
    EXPECT_TRUE(store.GetValues(kStoreRoot).empty());
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(QMRegistryStoreTest, EveryTypeSurvivesTheFile) {
    // All byte values from 1 to 255, so quotes, backslashes, control characters and bytes above
    // 0x7F each need a spelling in the file that reads back as the same byte.
    const std::string allBytes = [] {
        std::string s;
        for (int b = 1; b < 256; ++b) s += static_cast<char>(b);
        return s;
    }();
    {
        QMRegistryStore store(File());
        ASSERT_EQ(store.CreateKey(std::string(kStoreRoot) + "\\Sub"), QMRegistryStatus::kOk);
        // The smallest 32-bit integer, written as a subtraction because 2147483648 alone does not
        // fit an int before the minus is applied.
        EXPECT_EQ(store.SetValue(kStoreRoot, "Int", QMRegistryValue::Integer(-2147483647 - 1)), QMRegistryStatus::kOk);
        EXPECT_EQ(store.SetValue(kStoreRoot, "Text", QMRegistryValue::String(allBytes)), QMRegistryStatus::kOk);
        EXPECT_EQ(store.SetValue(kStoreRoot, "Empty text", QMRegistryValue::String("")), QMRegistryStatus::kOk);
        // The explicit lengths keep bytes a C string would lose: the value starts with a NUL, at
        // which a plain literal would end and give empty data. The name is six bytes: B, i, n,
        // 0x92, a line break and a quote.
        EXPECT_EQ(store.SetValue(kStoreRoot, std::string("Bin\x92\n\"", 6), QMRegistryValue::Binary(std::string("\0\xff\x10", 3))),
                  QMRegistryStatus::kOk);
    }
    // The first store is gone by now, so these answers can only come from the file.
    QMRegistryStore again(File());
    EXPECT_EQ(again.GetValue(kStoreRoot, "Int"), QMRegistryValue::Integer(-2147483647 - 1));
    EXPECT_EQ(again.GetValue(kStoreRoot, "Text"), QMRegistryValue::String(allBytes));
    EXPECT_EQ(again.GetValue(kStoreRoot, "Empty text"), QMRegistryValue::String(""));
    EXPECT_EQ(again.GetValue(kStoreRoot, std::string("Bin\x92\n\"", 6)), QMRegistryValue::Binary(std::string("\0\xff\x10", 3)));
    EXPECT_TRUE(again.KeyExists(std::string(kStoreRoot) + "\\Sub"));
}

TEST_F(QMRegistryStoreTest, NamesMatchIgnoringASCIICaseOnly) {
    QMRegistryStore store(File());
    store.CreateKey(kStoreRoot);
    store.SetValue(kStoreRoot, "Ruler Shown", QMRegistryValue::String("true"));
    EXPECT_TRUE(store.KeyExists("software\\QUILLMATE\\quillmate\\9.0"));
    EXPECT_EQ(store.GetValue(kStoreRoot, "RULER shown"), QMRegistryValue::String("true"));
    // Overwriting through another spelling keeps the first spelling.
    store.SetValue("Software\\Quillmate\\Quillmate\\9.0", "ruler SHOWN", QMRegistryValue::String("false"));
    ASSERT_EQ(store.GetValues(kStoreRoot).size(), 1u);
    EXPECT_EQ(store.GetValues(kStoreRoot)[0].first, "Ruler Shown");
    // Letters outside ASCII are distinct in either case (0xC9 is E acute, 0xE9 e acute).
    store.SetValue(kStoreRoot, "\xC9t\xE9", QMRegistryValue::Integer(1));
    // The t and T in the middle match, so it is the first byte alone, 0xC9 against 0xE9, that
    // makes this lookup fail.
    EXPECT_FALSE(store.GetValue(kStoreRoot, "\xE9T\xE9"));
}

TEST_F(QMRegistryStoreTest, EnumerationKeepsCreationOrderAcrossRuns) {
    {
        QMRegistryStore store(File());
        store.CreateKey(std::string(kStoreRoot) + "\\Zeta");
        store.CreateKey(std::string(kStoreRoot) + "\\Alpha");
        for (const char* name : {"c", "a", "b"}) store.SetValue(kStoreRoot, name, QMRegistryValue::Integer(1));
        store.SetValue(kStoreRoot, "a", QMRegistryValue::Integer(2));  // keeps its place
    }
    QMRegistryStore again(File());
    std::vector<std::string> names;
    for (const auto& [name, value] : again.GetValues(kStoreRoot)) names.push_back(name);
    // Neither list is in alphabetical order, so a store that sorted its names, in memory or while
    // writing, would fail here.
    EXPECT_EQ(names, (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(again.GetSubkeyNames(kStoreRoot), (std::vector<std::string>{"Zeta", "Alpha"}));
}

TEST_F(QMRegistryStoreTest, DeletesValuesAndOnlyKeysWithoutSubkeys) {
    QMRegistryStore store(File());
    const std::string sub = std::string(kStoreRoot) + "\\Rect";
    store.CreateKey(sub + "\\Inner");
    store.SetValue(kStoreRoot, "v", QMRegistryValue::Integer(1));
    // Inner still stands below Rect, so Rect is refused until the next call has removed Inner,
    // which it finds under another case.
    EXPECT_EQ(store.DeleteKey(sub), QMRegistryStatus::kHasSubkeys);
    EXPECT_EQ(store.DeleteKey(sub + "\\inner"), QMRegistryStatus::kOk);
    EXPECT_EQ(store.DeleteKey(sub), QMRegistryStatus::kOk);
    EXPECT_FALSE(store.KeyExists(sub));
    EXPECT_EQ(store.DeleteKey(sub), QMRegistryStatus::kNotFound);
    EXPECT_EQ(store.DeleteValue(kStoreRoot, "V"), QMRegistryStatus::kOk);
    EXPECT_EQ(store.DeleteValue(kStoreRoot, "v"), QMRegistryStatus::kNotFound);
    // A new store on the same file shows that the deletions were saved and not just made in
    // memory.
    EXPECT_TRUE(QMRegistryStore(File()).GetValues(kStoreRoot).empty());
}

TEST_F(QMRegistryStoreTest, RefusesKeyNamesThatCannotStandInAPath) {
    QMRegistryStore store(File());
    // In turn: an empty part in the middle, at the start and at the end; a line break, which would
    // split the section line in the file; and a name of 256 characters, one more than the longest
    // accepted below.
    for (const std::string& bad : {std::string("A\\\\B"), std::string("\\A"), std::string("A\\"),
                                   std::string("A\\B\nC"), std::string(256, 'x')})
        EXPECT_EQ(store.CreateKey(bad), QMRegistryStatus::kInvalidName) << bad;
    EXPECT_EQ(store.CreateKey(std::string(255, 'x')), QMRegistryStatus::kOk);
    // Nesting is bounded, in the file as through the store.
    std::string deep = "k";
    // The path starts with one level and the loop adds kMaxKeyDepth - 1 more, so it ends exactly
    // at the limit. One further level is refused by the store, and by the parser as one bad line.
    for (size_t i = 1; i < QMRegistryFile::kMaxKeyDepth; ++i) deep += "\\k";
    EXPECT_EQ(store.CreateKey(deep), QMRegistryStatus::kOk);
    EXPECT_EQ(store.CreateKey(deep + "\\k"), QMRegistryStatus::kInvalidName);
    const auto parsed = QMRegistryFile::Parse("[" + deep + "\\k]\n");
    EXPECT_EQ(parsed.badLines, 1);
}

TEST_F(QMRegistryStoreTest, WritesAPrivateFileInAPrivateFolderWithNoTemporaryLeft) {
    QMRegistryStore store(File());
    store.CreateKey(kStoreRoot);
    store.SetValue(kStoreRoot, "a", QMRegistryValue::Integer(1));
    struct stat info {};
    ASSERT_EQ(::stat(File().c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries. What remains must give access
    // to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(File().parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The settings file and the lock file that serialises writers; no
    // temporary file stays behind.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(File().parent_path()))
        names.push_back(e.path().filename().string());
    // A directory iterator returns entries in no set order, so the names are sorted before they
    // are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"registry.conf", "registry.conf.lock"}));
}

TEST_F(QMRegistryStoreTest, WritesTheDocumentedText) {
    QMRegistryStore store(File());
    store.CreateKey(std::string(kStoreRoot) + "\\Frame");
    store.SetValue(kStoreRoot, "N", QMRegistryValue::Integer(-5));
    // Bytes 0x93 and 0x94 are the curly quotes of Windows-1252. In the file they become three-byte
    // UTF-8 sequences, while the tab gets its short escape and 0x7F, which has none, is written in
    // hex.
    store.SetValue(kStoreRoot, "S \"q\"", QMRegistryValue::String("a\\b\t\x93x\x94\x7f"));
    store.SetValue(kStoreRoot, "B", QMRegistryValue::Binary(std::string("\x00\x2e\xff", 3)));
    store.SetValue(std::string(kStoreRoot) + "\\Frame", "Width", QMRegistryValue::Integer(640));
    const std::string text = qmtest::ReadFile(File());
    // Skips whatever stands before the first section: the search stops at the line break in front
    // of the bracket, and the + 1 steps over it. If the text begins with the section, find gives
    // npos, the + 1 wraps to 0 and the whole text is compared.
    const std::string body = text.substr(text.find("\n[") + 1);
    EXPECT_EQ(body,
              "[SOFTWARE\\Quillmate\\Quillmate\\9.0]\n"
              "\"N\"=integer:-5\n"
              "\"S \\\"q\\\"\"=string:\"a\\\\b\\t\xE2\x80\x9Cx\xE2\x80\x9D\\x7f\"\n"
              "\"B\"=binary:00 2e ff\n"
              "\n"
              "[SOFTWARE\\Quillmate\\Quillmate\\9.0\\Frame]\n"
              "\"Width\"=integer:640\n");
}

TEST_F(QMRegistryStoreTest, ReadsAHandWrittenFile) {
    QMLogCapture log;
    QMRegistryStore store(qmtest::Fixture("registry/handwritten.conf"));
    EXPECT_EQ(store.GetValue(kStoreRoot, "Backup Maximum Files"), QMRegistryValue::Integer(-12));
    EXPECT_EQ(store.GetValue(kStoreRoot, "Ruler Shown"), QMRegistryValue::String("true"));
    EXPECT_EQ(store.GetValue(kStoreRoot, "Tab\tand \"quotes\" \\ here"),
              QMRegistryValue::String("line one\nline two\x01"));
    EXPECT_EQ(store.GetValue(kStoreRoot, "Caf\xE9"), QMRegistryValue::String("\x93quoted\x94 \x80"));
    EXPECT_EQ(store.GetValue(kStoreRoot, "AppP"), QMRegistryValue::Binary(std::string("\0\0\0\x02\xab\xcd", 6)));
    EXPECT_EQ(store.GetValue(kStoreRoot, "Empty"), QMRegistryValue::Binary(""));
    // The largest 32-bit integer is still accepted; 2147483648, one more, is among the lines
    // refused in the damaged file below.
    EXPECT_EQ(store.GetValue(std::string(kStoreRoot) + "\\NSWindow Frame Navigator", "X Position"),
              QMRegistryValue::Integer(2147483647));
    EXPECT_TRUE(store.KeyExists(std::string(kStoreRoot) + "\\Empty Key"));
    // The reader warns about lines it ignores, so an empty log means that each line of the fixture
    // was understood.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(QMRegistryStoreTest, DamagedFileKeepsWhatReadsWarnsAndIsLeftAloneUntilAWrite) {
    const std::string damaged =
        "\"Orphan\"=integer:1\n"                          // 1: before any section
        "[SOFTWARE\\Quillmate\\Quillmate\\9.0]\n"
        "\"Good\"=integer:7\n"
        "\"Big\"=integer:2147483648\n"                    // 4: does not fit 32 bits
        "\"Open\"=string:\"no end\n"                      // 5
        "\"Odd\"=binary:0\n"                              // 6
        "\"Kind\"=float:1\n"                              // 7
        "\"Tail\"=integer:3 junk\n"                       // 8
        "[Bad\\\\Path]\n"                                 // 9
        "\"Lost\"=integer:1\n"
        "\x01\xff\xfe garbage\n";                         // 11
    std::filesystem::create_directories(File().parent_path());
    qmtest::WriteFile(File(), damaged);
    QMLogCapture log;
    QMRegistryStore store(File());
    EXPECT_EQ(store.GetValue(kStoreRoot, "Good"), QMRegistryValue::Integer(7));
    for (const char* name : {"Big", "Open", "Odd", "Kind", "Tail"}) EXPECT_FALSE(store.GetValue(kStoreRoot, name)) << name;
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("7 line(s) ignored, the first at line 1"), std::string::npos) << log.Lines()[0];
    // Reading does not touch the file; the first write replaces it.
    store.GetValue(kStoreRoot, "Nothing");
    EXPECT_EQ(qmtest::ReadFile(File()), damaged);
    store.SetValue(kStoreRoot, "New", QMRegistryValue::Integer(1));
    QMRegistryStore again(File());
    EXPECT_EQ(again.GetValue(kStoreRoot, "Good"), QMRegistryValue::Integer(7));
    EXPECT_EQ(again.GetValue(kStoreRoot, "New"), QMRegistryValue::Integer(1));
}

TEST_F(QMRegistryStoreTest, BinaryGarbageGivesAnEmptyStoreNotACrash) {
    std::filesystem::create_directories(File().parent_path());
    std::string garbage;
    // 7919 is odd, so the low byte of the product takes all 256 values before it repeats: 0x00,
    // 0xEF, 0xDE and so on. The 4096 bytes are the same in each run and include line breaks,
    // quotes and NULs.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) & 0xFF);
    qmtest::WriteFile(File(), garbage);
    QMLogCapture log;
    QMRegistryStore store(File());
    EXPECT_FALSE(store.KeyExists(kStoreRoot));
    // The whole file gives a single warning, not one for each bad line.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(QMRegistryStoreTest, AFailedWriteIsReportedAndTheChangeHoldsForTheSession) {
    // The store's folder cannot be made where a plain file stands.
    qmtest::WriteFile(fDir.Path() / "Quillmate", "in the way");
    QMLogCapture log;
    QMRegistryStore store(File());
    EXPECT_EQ(store.CreateKey(kStoreRoot), QMRegistryStatus::kNotSaved);
    // The key exists in memory although saving it failed; otherwise the answer here would be
    // kNotFound.
    EXPECT_EQ(store.SetValue(kStoreRoot, "a", QMRegistryValue::Integer(3)), QMRegistryStatus::kNotSaved);
    EXPECT_EQ(store.GetValue(kStoreRoot, "a"), QMRegistryValue::Integer(3));
    EXPECT_EQ(qmtest::ReadFile(fDir.Path() / "Quillmate"), "in the way");
    EXPECT_FALSE(log.Lines().empty());
}

// A change that could not be written is written when it is asked for
// again, rather than taken as done because memory already holds it.
TEST_F(QMRegistryStoreTest, AChangeThatFailedToSaveIsWrittenWhenAskedAgain) {
    // The settings file is a link into a folder that is not there yet.
    const auto real = fDir.Path() / "elsewhere" / "settings.conf";
    // The settings folder itself is there, so the missing folder behind the link is the only
    // obstacle to a write.
    std::filesystem::create_directories(File().parent_path());
    std::filesystem::create_symlink(real, File());
    QMLogCapture log;
    QMRegistryStore store(File());
    EXPECT_EQ(store.CreateKey(kStoreRoot), QMRegistryStatus::kNotSaved);
    EXPECT_EQ(store.SetValue(kStoreRoot, "a", QMRegistryValue::Integer(3)), QMRegistryStatus::kNotSaved);
    // Still missing: asking again is still a failure, not a success.
    EXPECT_EQ(store.SetValue(kStoreRoot, "a", QMRegistryValue::Integer(3)), QMRegistryStatus::kNotSaved);
    std::filesystem::create_directories(real.parent_path());
    // The value equals the one memory already holds. A store that compared only with memory would
    // see no change and skip the write.
    EXPECT_EQ(store.SetValue(kStoreRoot, "a", QMRegistryValue::Integer(3)), QMRegistryStatus::kOk);
    // The key's own creation was never saved either, so finding the value under it shows that the
    // write also carried the earlier unsaved change.
    EXPECT_EQ(QMRegistryStore(File()).GetValue(kStoreRoot, "a"), QMRegistryValue::Integer(3));
}

// A plain file where the settings folder belongs holds no settings to
// protect: once it is gone, changes reach the file again.
TEST_F(QMRegistryStoreTest, WritesResumeOnceAFileInTheFoldersPlaceIsGone) {
    const auto blocker = fDir.Path() / "Quillmate";
    qmtest::WriteFile(blocker, "in the way");
    QMLogCapture log;
    QMRegistryStore store(File());
    EXPECT_EQ(store.CreateKey(kStoreRoot), QMRegistryStatus::kNotSaved);
    EXPECT_EQ(qmtest::ReadFile(blocker), "in the way");
    std::filesystem::remove(blocker);
    // The same store object recovers without being opened again, and this write includes the key
    // that could not be saved before.
    EXPECT_EQ(store.SetValue(kStoreRoot, "a", QMRegistryValue::Integer(3)), QMRegistryStatus::kOk);
    EXPECT_EQ(QMRegistryStore(File()).GetValue(kStoreRoot, "a"), QMRegistryValue::Integer(3));
}

// Whether some other open of the lock file could take the lock now, as
// another running copy would.
bool LockIsFree(const std::filesystem::path& file) {
    // Opened without O_CREAT, so the probe never creates the lock file itself. A failed open
    // counts as free, which covers a lock file that does not exist yet.
    const int fd = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return true;
    // flock belongs to the open file, not to the process, so this separate open competes even with
    // a lock held by a store in this same process. LOCK_NB answers at once instead of waiting, and
    // the close gives back a lock taken here.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// A read of the file that throws (here: the log refuses its warning about
// a damaged line) must neither keep the file's lock from the other copies
// nor leave a batch open that keeps later changes from the file.
TEST_F(QMRegistryStoreTest, AThrowingReadReleasesTheLockAndLaterChangesAreWritten) {
    std::filesystem::create_directories(File().parent_path());
    // The last line is no setting, so reading this file has to log a warning; the valid line
    // before it must survive the later rewrite.
    qmtest::WriteFile(File(), std::string("[") + kStoreRoot + "]\n\"a\"=integer:1\nnot a setting\n");
    QMRegistryStore store(File());
    auto old = QMLog::SetSink([](std::string_view) { throw std::runtime_error("log refused"); });
    // The read happens in the constructor of Batch. An object whose constructor throws gets no
    // destructor call, so the lock and the open batch must be undone on the way out of the
    // constructor.
    EXPECT_THROW(QMRegistryStore::Batch batch(store), std::runtime_error);
    EXPECT_TRUE(LockIsFree(File()));
    // The damaged line is still in the file and may be warned about again, so the sink must stop
    // throwing before the next change.
    QMLog::SetSink([](std::string_view) {});
    EXPECT_EQ(store.SetValue(kStoreRoot, "b", QMRegistryValue::Integer(2)), QMRegistryStatus::kOk);
    QMLog::SetSink(old);
    EXPECT_TRUE(LockIsFree(File()));
    QMRegistryStore other(File());
    EXPECT_EQ(other.GetValue(kStoreRoot, "a"), QMRegistryValue::Integer(1));
    EXPECT_EQ(other.GetValue(kStoreRoot, "b"), QMRegistryValue::Integer(2));
}

TEST_F(QMRegistryStoreTest, ABatchWritesOnceAtItsEnd) {
    QMRegistryStore store(File());
    {
        QMRegistryStore::Batch batch(store);
        store.CreateKey(kStoreRoot);
        store.SetValue(kStoreRoot, "a", QMRegistryValue::Integer(1));
        // Both changes are only in memory here; the end of this block destroys the batch, and that
        // is what writes them.
        EXPECT_FALSE(std::filesystem::exists(File()));
    }
    EXPECT_EQ(QMRegistryStore(File()).GetValue(kStoreRoot, "a"), QMRegistryValue::Integer(1));
}

TEST_F(QMRegistryStoreTest, DefaultFileFollowsTheEnvironment) {
    {
        qmtest::ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(QMRegistryStore::DefaultFilePath(), "/cfg/Quillmate/registry.conf");
    }
    qmtest::ScopedEnv home("HOME", "/home/writer");
    // Without a value, or with a relative path, the variable is passed over and the folder is
    // .config under HOME.
    for (std::optional<std::string> xdg : {std::optional<std::string>(), std::optional<std::string>("relative/cfg")}) {
        qmtest::ScopedEnv env("XDG_CONFIG_HOME", xdg);
        EXPECT_EQ(QMRegistryStore::DefaultFilePath(), "/home/writer/.config/Quillmate/registry.conf");
    }
}

}  // namespace

namespace {

// A writer killed at any moment leaves a whole file: the old one or the new.
TEST(QMRegistryStoreKill, AKilledWriterLeavesAWholeFile) {
    qmtest::TempDir dir;
    const auto file = dir.Path() / "registry.conf";
    // Written as two hex digits and a space per byte, this takes about 98,000 characters, so a
    // file cut short would almost surely lose part of it.
    const std::string big(32768, '\x5a');
    {
        QMRegistryStore store(file);
        // The key has to exist before the fork, since the child only sets values and SetValue
        // makes no key.
        store.CreateKey(kStoreRoot);
        store.SetValue(kStoreRoot, "Big", QMRegistryValue::Binary(big));
    }
    for (int round = 0; round < 5; ++round) {
        const pid_t child = fork();
        // A failed fork returns -1, and kill with -1 would signal every process this user may
        // signal, so the test must stop here.
        ASSERT_GE(child, 0);
        if (child == 0) {
            QMRegistryStore store(file);
            // Never returns, so the child cannot run on into the rest of the test; only the kill
            // ends it. The number differs each time, which makes each call a real change to write.
            for (int32_t i = 0;; ++i) store.SetValue(kStoreRoot, "Counter", QMRegistryValue::Integer(i));
        }
        // Let the child get going; wherever the kill lands, the file must
        // be whole, so the moment does not matter.
        for (int i = 0; i < 20 * (round + 1); ++i) sched_yield();
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone. Its open files, and with them any lock it held,
        // are closed by then, so the store below does not meet a live writer.
        waitpid(child, &status, 0);

        std::vector<std::string> log;
        const auto old = QMLog::SetSink([&](std::string_view m) { log.emplace_back(m); });
        QMRegistryStore store(file);
        // Only Big is compared: Counter may be absent or hold any number, depending on when the
        // kill came.
        EXPECT_EQ(store.GetValue(kStoreRoot, "Big"), QMRegistryValue::Binary(big));
        // The sink refers to the local log vector, so it must be replaced before that vector goes
        // out of scope.
        QMLog::SetSink(old);
        EXPECT_TRUE(log.empty());
        // Whatever temporary file the killed writer left went at that first use.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            EXPECT_FALSE(QMTempFiles::IsTempName(entry.path().filename().string())) << entry.path();
    }
}

}  // namespace
