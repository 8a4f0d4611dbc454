/*
 * Tests reading and saving through QMFileStream, above all that a save is complete or does not
 * happen. Writing goes to a buffer and a temporary file beside the target, and only a successful
 * close puts the new contents under the target's name. The tests break that path at different
 * points, with an exception, a killed process, a size limit and a full device, then check that the
 * old contents remain and no temporary is left. Others cover seeking, buffering, records whose
 * lengths are patched in later, and replacing a file through a link.
 */
#include "QMFileStream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <numeric>
#include <stdexcept>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "QMException.h"
#include "QMFile.h"
#include "QMFileSpec.h"
#include "QMScopedFileSystemFactory.h"
#include "QMIStream.h"
#include "QMOStream.h"
#include "QMStreamFactory.h"
#include "QPFileStreamImp.h"
#include "QMTestSupport.h"
#include "StreamTestObjects.h"

using qmtest::Hex;
using qmtest::ReadFile;
using qmtest::TempDir;
using qmtest::ToHex;
using qmtest::WriteFile;

namespace {

// The letters repeat from the start, so a shorter pattern is always the beginning of a longer one;
// tests use this to compare prefixes.
std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

// Files in the folder other than the ones named: left-over temporaries.
size_t CountFiles(const std::filesystem::path& folder) {
    // The document itself is counted too, so a result of 1 beside an existing document means that
    // no temporary is left.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(QMFileStreamTest, OpeningAMissingFileThrowsTheSystemCode) {
    TempDir dir;
    try {
        QMFileStream file((dir.Path() / "missing").string(), kQMFileStreamRead);
        FAIL() << "opened a missing file";
    } catch (const QMFileException& e) {
        EXPECT_EQ(e.GetCode(), ENOENT);
        EXPECT_EQ(e.GetMessage(), "File error");
    }
}

TEST(QMFileStreamTest, SeekingBackPatchesInsideTheBuffer) {
    TempDir dir;
    const auto path = dir.Path() / "patched";
    {
        QMFileStream file(path.string(), kQMFileStreamWrite);
        file.Write("abcdefghijklmnopqrst", 20);
        // Overwriting 4 bytes from offset 4 moves the position to 8 but leaves the length at 20: a
        // seek back does not cut what follows.
        file.SetPosition(4);
        file.Write("WXYZ", 4);
        EXPECT_EQ(file.GetPosition(), 8);
        EXPECT_EQ(file.GetLength(), 20);
        // Nothing reaches the file's name before the stream closes.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_EQ(ReadFile(path), "abcdWXYZijklmnopqrst");
}

TEST(QMFileStreamTest, RecordsWrittenThroughAFileHaveTheirLengthsPatched) {
    TempDir dir;
    const auto path = dir.Path() / "records";
    qmtest::OuterObject outer;
    outer.fValue = 1;
    outer.fInner.fValues = {2};
    {
        QMFileStream file(path.string(), kQMFileStreamWrite);
        QMOStream out(file);
        // The length in front of a record is known only once its contents are written, so the
        // writer has to go back and fill it in, which the seeking above makes possible.
        out.WriteObject(outer).WriteString(std::string("end"));
        file.Close();
    }
    // The outer length 0C is 12: 4 bytes for the value 1, 4 for the inner length and 4 for the
    // inner value 2. The inner length is therefore 4. The string follows with its length 3 and the
    // bytes of "end".
    EXPECT_EQ(ToHex(ReadFile(path)),
              ToHex(Hex("00 00 00 0C 00 00 00 01 00 00 00 04 00 00 00 02 00 00 00 03 65 6E 64")));

    QMFileStream file(path.string(), kQMFileStreamRead);
    QMIStream in(file);
    qmtest::OuterObject read;
    std::string end;
    in.ReadObject(read).ReadString(end);
    EXPECT_EQ(read.fValue, 1);
    EXPECT_EQ(read.fInner.fValues, std::vector<int32_t>{2});
    EXPECT_EQ(end, "end");
}

TEST(QMFileStreamTest, OpensTheFileASpecOrFileNames) {
    qmtest::ScopedFileSystemFactory factory;
    TempDir dir;
    const auto spec = QMFileSpec::QMFileSpecFromPath((dir.Path() / "named").string());
    {
        // No Close here: leaving the scope normally saves the file as well.
        QMFileStream file(spec, kQMFileStreamWrite);
        file.Write("spec", 4);
    }
    QMFileStream file(QMFile(spec), kQMFileStreamRead);
    char buffer[4];
    ASSERT_EQ(file.Read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "spec");
}

TEST(QMFileStreamTest, ReadingPastTheEndDeliversWhatIsThere) {
    TempDir dir;
    WriteFile(dir.Path() / "five", "12345");
    QMFileStream file((dir.Path() / "five").string(), kQMFileStreamRead);
    char buffer[8] = {};
    // A short read is not an error; the count tells how much arrived, and at the end of the file
    // it is 0.
    EXPECT_EQ(file.Read(buffer, 8), 5);
    EXPECT_EQ(std::string(buffer, 5), "12345");
    EXPECT_EQ(file.GetPosition(), 5);
    EXPECT_EQ(file.Read(buffer, 8), 0);
}

TEST(QMFileStreamTest, ReadsAcrossBufferWindowsAndSeeks) {
    TempDir dir;
    const auto bytes = Pattern(35000);
    WriteFile(dir.Path() / "big", bytes);
    QMFileStream file((dir.Path() / "big").string(), kQMFileStreamRead);
    std::string got;
    char buffer[20000];
    // The counts add up to 34247, within the 35000 bytes of the file, and none may exceed the
    // 20000 bytes of the local buffer.
    for (int32_t count : {7, 10240, 3000, 9000, 12000}) {
        const int32_t n = file.Read(buffer, count);
        got.append(buffer, static_cast<size_t>(n));
    }
    EXPECT_EQ(got, bytes.substr(0, got.size()));
    file.SetPosition(10);  // back into an earlier window
    ASSERT_EQ(file.Read(buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), bytes.substr(10, 5));
    file.SetPosition(34998);
    // Only the bytes at 34998 and 34999 are left.
    EXPECT_EQ(file.Read(buffer, 100), 2);
}

// Records every write that reaches the platform file object.
class RecordingImp : public QPFileStreamImp {
public:
    // The list is held by reference and must outlive this object.
    RecordingImp(std::string path, std::vector<std::pair<int32_t, int32_t>>& writes)
        : QPFileStreamImp(std::move(path)), fWrites(writes) {}
    void Write(const void* data, int32_t count) override {
        // Noted before the base class writes, since writing moves the position; the entry is the
        // offset and size of the write.
        fWrites.emplace_back(GetPosition(), count);
        QPFileStreamImp::Write(data, count);
    }

private:
    std::vector<std::pair<int32_t, int32_t>>& fWrites;
};

class RecordingFactory : public QMStreamFactory {
public:
    std::unique_ptr<QMFileStreamImp> CreateFileStreamImp(const std::string& path) override {
        return std::make_unique<RecordingImp>(path, writes);
    }
    // Kept in the factory and not in the file object, so the list can still be read after the
    // stream has closed.
    std::vector<std::pair<int32_t, int32_t>> writes;
};

TEST(QMFileStreamTest, LargeWritesBypassTheBuffer) {
    // The raw pointer is kept to read the list, and the last look at it comes before
    // DestroyInstance.
    auto* factory = new RecordingFactory;
    QMStreamFactory::SetInstance(factory);
    TempDir dir;
    const auto path = dir.Path() / "large";
    const auto bytes = Pattern(30100);
    {
        QMFileStream file(path.string(), kQMFileStreamWrite);
        file.Write(bytes.data(), 30000);
        // The 30000 bytes reach the file object at once and as a single write. The 100 that follow
        // wait in the buffer and arrive at Close, at offset 30000.
        EXPECT_EQ(factory->writes, (std::vector<std::pair<int32_t, int32_t>>{{0, 30000}}));
        file.Write(bytes.data() + 30000, 100);
        EXPECT_EQ(factory->writes.size(), 1u);  // buffered in a window at 30000
        file.Close();
    }
    EXPECT_EQ(factory->writes, (std::vector<std::pair<int32_t, int32_t>>{{0, 30000}, {30000, 100}}));
    EXPECT_EQ(ReadFile(path), bytes);
    QMStreamFactory::DestroyInstance();
}

TEST(QMFileStreamTest, AnAbandonedSaveKeepsTheOldFile) {
    TempDir dir;
    const auto path = dir.Path() / "doc";
    WriteFile(path, "old contents");
    try {
        QMFileStream file(path.string(), kQMFileStreamWrite);
        file.Write("new", 3);
        // The stream is destroyed while the exception unwinds, and it must then drop the new
        // contents, although leaving a scope normally saves them.
        throw std::runtime_error("writer failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ReadFile(path), "old contents");
    EXPECT_EQ(CountFiles(dir.Path()), 1u);
}

// A save killed before it finished leaves its temporary file; the next
// save into that folder removes it, while a save that another process is
// still writing keeps its own.
TEST(QMFileStreamTest, ASaveRemovesWhatAKilledSaveLeftButNotALiveOne) {
    TempDir dir;
    const auto path = dir.Path() / "doc";
    WriteFile(path, "old contents");
    // Children report on "ready" once their temporary file has data, then block reading "go", to
    // which nothing is ever written.
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    auto spawnSaver = [&](const std::filesystem::path& target) {
        const pid_t child = fork();
        if (child == 0) {
            QMFileStream file(target.string(), kQMFileStreamWrite);
            const auto bytes = Pattern(30000);
            file.Write(bytes.data(), 30000);  // straight to the temporary file
            char c = 1;
            (void)!write(ready[1], &c, 1);
            (void)!read(go[0], &c, 1);  // wait here until killed
            // Ends the child without running destructors, so it neither saves its file nor returns
            // into the test.
            _exit(0);
        }
        char c = 0;
        // The parent waits for the child's byte; without it the kill or the count below could come
        // before the temporary file exists.
        EXPECT_EQ(read(ready[0], &c, 1), 1);
        return child;
    };
    const pid_t live = spawnSaver(dir.Path() / "other");
    const pid_t killed = spawnSaver(path);
    // SIGKILL cannot be caught, so the child gets no chance to tidy up. Waiting for it makes sure
    // that it is gone before the next save looks at what was left.
    kill(killed, SIGKILL);
    waitpid(killed, nullptr, 0);
    EXPECT_EQ(CountFiles(dir.Path()), 3u);  // doc and two temporaries

    {
        QMFileStream file(path.string(), kQMFileStreamWrite);
        file.Write("new", 3);
    }
    EXPECT_EQ(ReadFile(path), "new");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
    // The dead saver's temporary has gone, although the save that removed it was for "doc" and
    // "other" was being written in the same folder.
    ASSERT_EQ(names.size(), 2u);  // doc and the live save's temporary
    const auto liveTemp = names[0] == "doc" ? names[1] : names[0];
    // A temporary's name starts with a dot and the name of its target, which shows whose file
    // survived.
    EXPECT_EQ(liveTemp.rfind(".other.", 0), 0u) << liveTemp;

    kill(live, SIGKILL);
    waitpid(live, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    close(go[0]);
    close(go[1]);
}

// Lowers the file-size limit for one scope so that writes fail like a
// full disk would, on an ordinary file.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &fOld);
        // By default this signal ends the process; ignored, it lets the write fail with EFBIG
        // instead.
        fOldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = fOld;
        // Only the soft limit is lowered, because an ordinary process could not raise the hard one
        // again.
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~ScopedFileSizeLimit() {
        // The limit goes back up before the signal regains its old handler, so no write can meet
        // the low limit with the default action in force.
        setrlimit(RLIMIT_FSIZE, &fOld);
        signal(SIGXFSZ, fOldHandler);
    }

private:
    rlimit fOld{};
    sighandler_t fOldHandler;
};

TEST(QMFileStreamTest, AWriteErrorAtCloseIsReportedAndKeepsTheOldFile) {
    TempDir dir;
    const auto path = dir.Path() / "doc";
    WriteFile(path, "old contents");
    const auto bytes = Pattern(5000);
    {
        // Declared before the stream, so it is destroyed after it, and the stream's own clean-up
        // still runs under the limit.
        ScopedFileSizeLimit limit(1000);
        QMFileStream file(path.string(), kQMFileStreamWrite);
        // 5000 bytes fit in the buffer, so this succeeds and the limit of 1000 is first met in
        // Close.
        file.Write(bytes.data(), 5000);  // still in the buffer
        try {
            file.Close();
            FAIL() << "close reported success";
        } catch (const QMFileException& e) {
            EXPECT_EQ(e.GetCode(), EFBIG);
        }
    }
    EXPECT_EQ(ReadFile(path), "old contents");
    EXPECT_EQ(CountFiles(dir.Path()), 1u);
}

TEST(QMFileStreamTest, AFailedWriteIsNeverPutInPlace) {
    TempDir dir;
    const auto path = dir.Path() / "doc";
    WriteFile(path, "old contents");
    const auto bytes = Pattern(20000);
    {
        ScopedFileSizeLimit limit(1000);
        QMFileStream file(path.string(), kQMFileStreamWrite);
        // 20000 bytes go past the buffer, so here Write itself fails. The scope then ends
        // normally, and the stream has to remember the failure in order not to save.
        EXPECT_THROW(file.Write(bytes.data(), 20000), QMFileException);
        // The caller swallowed the failure; the stream must still not save.
    }
    EXPECT_EQ(ReadFile(path), "old contents");
    EXPECT_EQ(CountFiles(dir.Path()), 1u);
}

TEST(QMFileStreamTest, AFullDiskIsReportedAsDiskFull) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    {
        // Writes to this device fail with ENOSPC. The large block fails in Write; the 3 bytes
        // further down are buffered and fail only in Close. Both must surface as the disk-full
        // exception.
        QMFileStream file("/dev/full", kQMFileStreamWrite);
        const auto bytes = Pattern(20000);
        try {
            file.Write(bytes.data(), 20000);
            FAIL() << "write reported success";
        } catch (const QMDiskFullException& e) {
            EXPECT_EQ(e.GetCode(), ENOSPC);
        }
    }
    QMFileStream file("/dev/full", kQMFileStreamWrite);
    file.Write("abc", 3);
    EXPECT_THROW(file.Close(), QMDiskFullException);
}

TEST(QMFileStreamTest, ReplacingAFileKeepsItsAccessRightsAndLinks) {
    TempDir dir;
    const auto target = dir.Path() / "target";
    const auto link = dir.Path() / "link";
    WriteFile(target, "old");
    // Owner read and write with group read make 0640, a mode that a newly created file would be
    // unlikely to get by chance.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
    std::filesystem::create_symlink(target, link);
    {
        // Saving through the link must replace the file it points to; putting the new file under
        // the link's own name would destroy the link and leave the target old.
        QMFileStream file(link.string(), kQMFileStreamWrite);
        file.Write("new", 3);
        file.Close();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "new");
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(QMFileStreamTest, SetLengthCutsTheFile) {
    TempDir dir;
    const auto path = dir.Path() / "cut";
    {
        QMFileStream file(path.string(), kQMFileStreamWrite);
        const auto bytes = Pattern(12000);
        file.Write(bytes.data(), 12000);
        file.Write("xyz", 3);
        // The stream holds 12003 bytes with its position at the end. Cutting it to 10 pulls the
        // position back as well, so the "!" lands at offset 10 and the file ends with 11 bytes.
        file.SetLength(10);
        EXPECT_EQ(file.GetPosition(), 10);
        file.Write("!", 1);
    }
    EXPECT_EQ(ReadFile(path), Pattern(10) + "!");
}

}  // namespace
