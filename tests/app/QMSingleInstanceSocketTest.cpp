// The socket under the check for a running copy: the socket file is this
// user's alone, a file left by a copy that died is taken over while one a
// copy still listens on is not, and bytes pass both ways.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "QMSingleInstanceSocket.h"
#include "QMTestSupport.h"

namespace {

namespace Socket = QMSingleInstanceSocket;

Socket::Clock::time_point SoonDeadline() { return Socket::Clock::now() + std::chrono::seconds(2); }

TEST(QMSingleInstanceSocket, TheListeningSocketIsThisUsersAloneAndPassesBytesBothWays) {
    qmtest::TempDir folder;
    const std::string path = (folder.Path() / "running.socket").string();
    std::string problem;
    const QMSocketDescriptor listener = Socket::Listen(path, problem);
    ASSERT_TRUE(listener.IsOpen()) << problem;
    struct stat info {};
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 077, 0u);

    QMSocketDescriptor client;
    ASSERT_EQ(Socket::Connect(path, SoonDeadline(), client), Socket::Reach::kConnected);
    ASSERT_TRUE(Socket::WaitReadable(listener.Get(), SoonDeadline()));
    const QMSocketDescriptor accepted = Socket::AcceptNext(listener.Get());
    ASSERT_TRUE(accepted.IsOpen());
    EXPECT_TRUE(Socket::PeerIsThisUser(accepted.Get()));
    EXPECT_FALSE(Socket::AcceptNext(listener.Get()).IsOpen()) << "nobody else waits";

    ASSERT_TRUE(Socket::SendAll(client.Get(), "open", SoonDeadline()));
    std::string got;
    while (got.size() < 4 && Socket::WaitReadable(accepted.Get(), SoonDeadline()))
        ASSERT_TRUE(Socket::ReadAvailable(accepted.Get(), got));
    EXPECT_EQ(got, "open");
    client.Close();
    ASSERT_TRUE(Socket::WaitReadable(accepted.Get(), SoonDeadline()));
    EXPECT_FALSE(Socket::ReadAvailable(accepted.Get(), got)) << "the other end closed";
}

TEST(QMSingleInstanceSocket, AFileNobodyListensOnIsTakenOverButALiveOneIsNot) {
    qmtest::TempDir folder;
    const std::string path = (folder.Path() / "running.socket").string();
    std::string problem;
    QMSocketDescriptor client;
    EXPECT_EQ(Socket::Connect(path, SoonDeadline(), client), Socket::Reach::kNobody) << "no file";

    // A copy that died leaves its socket file behind.
    Socket::Listen(path, problem).Close();
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(Socket::Connect(path, SoonDeadline(), client), Socket::Reach::kNobody) << "a file nobody listens on";
    const QMSocketDescriptor running = Socket::Listen(path, problem);
    ASSERT_TRUE(running.IsOpen()) << problem;

    // A second listener does not take the socket from the running copy.
    EXPECT_FALSE(Socket::Listen(path, problem).IsOpen());
    EXPECT_NE(problem.find("another copy listens"), std::string::npos) << problem;
    EXPECT_EQ(Socket::Connect(path, SoonDeadline(), client), Socket::Reach::kConnected);
}

TEST(QMSingleInstanceSocket, APathTooLongForTheAddressIsRefusedNotCutShort) {
    qmtest::TempDir folder;
    const std::string path = (folder.Path() / (std::string(120, 'x') + ".socket")).string();
    std::string problem;
    EXPECT_FALSE(Socket::Listen(path, problem).IsOpen());
    EXPECT_NE(problem.find("too long"), std::string::npos) << problem;
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "no socket made under a cut-short name";
    QMSocketDescriptor client;
    EXPECT_EQ(Socket::Connect(path, SoonDeadline(), client), Socket::Reach::kNobody);
}

}  // namespace
