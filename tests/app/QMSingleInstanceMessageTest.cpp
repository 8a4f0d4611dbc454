// What a second start tells the running copy, byte for byte, how a request
// that arrives in pieces or damaged is read, and where the socket lives.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "QMSingleInstanceMessage.h"
#include "QMTestSupport.h"

namespace {

namespace Message = QMSingleInstanceMessage;
using State = Message::RequestReader::State;
using qmtest::Hex;

// "QMOPEN", version 1, the length 6 little-endian, then the path.
const std::string kOpenAct1 = Hex("51 4d 4f 50 45 4e 01 06 00 00 00") + "/a.qms";

// The expected bytes are spelled out by hand, so a change made alike to encoder and reader, which
// a round trip would let pass, still fails here.
TEST(QMSingleInstanceMessage, ARequestHasItsFixedBytes) {
    EXPECT_EQ(Message::EncodeRequest("/a.qms"), kOpenAct1);
    // An empty path still sends the whole eleven-byte header, with a length of zero.
    EXPECT_EQ(Message::EncodeRequest(""), Hex("51 4d 4f 50 45 4e 01 00 00 00 00"));
}

TEST(QMSingleInstanceMessage, ARequestIsReadAsItsBytesArrive) {
    Message::RequestReader reader;
    // The request is 11 header bytes and 6 path bytes, 17 in all. The loop stops one short, so the
    // first 16 pieces must each leave the reader waiting, even the eleventh, which ends the
    // header.
    for (size_t i = 0; i + 1 < kOpenAct1.size(); ++i) ASSERT_EQ(reader.Feed(kOpenAct1.substr(i, 1)), State::kIncomplete);
    // Only the last byte is passed in, so completing here shows that the reader keeps the earlier
    // pieces itself.
    EXPECT_EQ(reader.Feed(kOpenAct1.substr(kOpenAct1.size() - 1)), State::kComplete);
    EXPECT_EQ(reader.GetPath(), "/a.qms");
}

TEST(QMSingleInstanceMessage, AnEmptyPathAsksOnlyToComeToTheFront) {
    Message::RequestReader reader;
    // With a length of zero the header's last byte completes the request, and the reader must not
    // wait for more.
    EXPECT_EQ(reader.Feed(Hex("51 4d 4f 50 45 4e 01 00 00 00 00")), State::kComplete);
    EXPECT_EQ(reader.GetPath(), "");
}

TEST(QMSingleInstanceMessage, DamagedRequestsAreRefused) {
    // The length is read low byte first, so 01 40 00 00 is 0x4001, or 16385. Both oversized cases
    // send the header alone: they must be bad, not incomplete, so the length is judged before any
    // path byte arrives.
    const std::string cases[] = {
        "GET / HTTP/1.1\r\n",                                         // not a request
        Hex("51 4d 4f 50 45 4e 02 06 00 00 00") + "/a.qms",           // another version
        Hex("51 4d 4f 50 45 4e 01 01 40 00 00"),                      // a path of 16385 bytes
        Hex("51 4d 4f 50 45 4e 01 ff ff ff ff"),                      // 4 GB announced
        kOpenAct1 + "x",                                              // bytes after it
        Hex("51 4d 4f 50 45 4e 01 03 00 00 00 2f 00 61"),             // a zero byte in the path
    };
    for (const std::string& bytes : cases) {
        // Each case needs its own reader, because a refusal is permanent.
        Message::RequestReader reader;
        EXPECT_EQ(reader.Feed(bytes), State::kBad) << qmtest::ToHex(bytes);
        EXPECT_FALSE(reader.GetProblem().empty());
        EXPECT_EQ(reader.Feed(kOpenAct1), State::kBad) << "a bad request stays bad";
    }
}

TEST(QMSingleInstanceMessage, TheLongestPathIsTaken) {
    // The limit is inclusive: a path of exactly kMaxPath bytes passes.
    const std::string path(Message::kMaxPath, 'a');
    Message::RequestReader reader;
    EXPECT_EQ(reader.Feed(Message::EncodeRequest(path)), State::kComplete);
    EXPECT_EQ(reader.GetPath(), path);
}

// Uses lstat, so a link reports itself and not its target. The mask drops the file type, leaving
// bits that compare directly with 0700. If the call fails, the check is recorded and the zeroed
// struct gives 0.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST(QMSingleInstanceMessage, TheSocketLivesInThePrivateRuntimeFolder) {
    qmtest::TempDir runtime;
    // Owner-only access matters here: a runtime folder open to other users is passed over for the
    // fallback.
    std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all);
    qmtest::ScopedEnv env("XDG_RUNTIME_DIR", runtime.Folder());
    std::string problem;
    const auto path = Message::SocketPath(problem);
    ASSERT_TRUE(path.has_value()) << problem;
    EXPECT_EQ(std::filesystem::path(*path).parent_path(), runtime.Path());
}

TEST(QMSingleInstanceMessage, WithoutARuntimeFolderTheSocketGoesToAPrivateFolderOfTheUser) {
    qmtest::TempDir temp;
    // The fallback is built under TMPDIR, so this keeps the test out of the machine's shared
    // temporary folder.
    qmtest::ScopedEnv tmp("TMPDIR", temp.Folder());
    const std::string shared = (temp.Path() / "shared").string();
    std::filesystem::create_directories(shared);
    std::filesystem::permissions(shared, std::filesystem::perms::all);  // open to everyone
    // Unset, relative, and a folder open to other users.
    for (const std::optional<std::string>& runtime :
         {std::optional<std::string>(), std::optional<std::string>("relative/folder"), std::optional(shared)}) {
        qmtest::ScopedEnv env("XDG_RUNTIME_DIR", runtime);
        std::string problem;
        const auto path = Message::SocketPath(problem);
        ASSERT_TRUE(path.has_value()) << problem;
        const std::string folder = std::filesystem::path(*path).parent_path().string();
        // SocketPath makes this folder in the first round and must accept the one it finds in the
        // next two.
        EXPECT_EQ(folder, temp.Path().string() + "/quillmate-" + std::to_string(getuid())) << runtime.value_or("unset");
        EXPECT_EQ(ModeOf(folder), 0700u);
    }
}

TEST(QMSingleInstanceMessage, AFallbackFolderOthersMayEnterIsRefused) {
    qmtest::TempDir temp;
    qmtest::ScopedEnv tmp("TMPDIR", temp.Folder());
    qmtest::ScopedEnv env("XDG_RUNTIME_DIR", std::nullopt);
    // This is the very name the fallback uses, taken before SocketPath runs, so it has to judge a
    // folder it did not make.
    const std::string planted = temp.Path().string() + "/quillmate-" + std::to_string(getuid());
    std::filesystem::create_directories(planted);
    // Set explicitly, since the umask would narrow the mode given at creation.
    std::filesystem::permissions(planted, std::filesystem::perms::all);
    std::string problem;
    EXPECT_FALSE(Message::SocketPath(problem).has_value());
    EXPECT_NE(problem.find("open to other users"), std::string::npos) << problem;
    // The folder has to go first, because a link cannot be made over an existing name.
    std::filesystem::remove(planted);
    std::filesystem::create_directory_symlink(temp.Path(), planted);
    EXPECT_FALSE(Message::SocketPath(problem).has_value());
}

}  // namespace
