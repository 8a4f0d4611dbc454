// One running copy per user, in-process: a later start (on a thread of its
// own, as another process would be) hands its file to the running copy,
// even while that copy is still starting, and a request that is not one is
// refused without stopping the running copy.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "QPAppX11Support.h"
#include "QMSingleInstanceSocket.h"
#include "QPSingleInstance.h"

namespace {

using Start = QPSingleInstance::Start;

// A later start's Begin on its own thread; the running copy's event loop
// turns meanwhile so that it can answer.
Start LaterStart(const std::string& file) {
    std::atomic<int> result{-1};
    std::thread later([&result, file] {
        QPSingleInstance instance;
        std::string problem;
        result = int(instance.Begin(file, problem));
    });
    qmtest::WaitFor([&result] { return result != -1; });
    later.join();
    return Start(result.load());
}

TEST(QPSingleInstance, AFileHandedOverWhileTheRunningCopyStartsWaitsForIt) {
    QPSingleInstance running;
    std::string problem;
    ASSERT_EQ(running.Begin("", problem), Start::kFirst) << problem;

    EXPECT_EQ(LaterStart("Act One.qms"), Start::kHandedOver);
    EXPECT_EQ(LaterStart(""), Start::kHandedOver);
    std::vector<std::string> asked;
    running.SetHandler([&asked](const std::string& path) { asked.push_back(path); });
    // The relative path arrives made absolute; the empty one asks only to
    // come to the front.
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(asked, (std::vector<std::string>{here + "/Act One.qms", ""}));

    EXPECT_EQ(LaterStart("/scripts/Pilot.qms"), Start::kHandedOver);
    ASSERT_TRUE(qmtest::WaitFor([&asked] { return asked.size() == 3; }));
    EXPECT_EQ(asked.back(), "/scripts/Pilot.qms");
}

TEST(QPSingleInstance, AStrangerOnTheSocketIsRefusedAndTheNextRequestStillOpens) {
    QPSingleInstance running;
    std::string problem;
    ASSERT_EQ(running.Begin("", problem), Start::kFirst) << problem;
    std::vector<std::string> asked;
    running.SetHandler([&asked](const std::string& path) { asked.push_back(path); });

    std::atomic<bool> answered{false};
    std::atomic<bool> done{false};
    std::thread stranger([&] {
        namespace Socket = QMSingleInstanceSocket;
        const auto deadline = Socket::Clock::now() + std::chrono::seconds(2);
        QMSocketDescriptor socket;
        if (Socket::Connect(running.GetSocketPath(), deadline, socket) == Socket::Reach::kConnected &&
            Socket::SendAll(socket.Get(), "GET / HTTP/1.1\r\n\r\n", deadline)) {
            std::string reply;
            while (Socket::WaitReadable(socket.Get(), deadline) && Socket::ReadAvailable(socket.Get(), reply)) {
            }
            answered = reply.find("QMOK") != std::string::npos;
        }
        done = true;
    });
    qmtest::WaitFor([&done] { return done.load(); });
    stranger.join();
    EXPECT_FALSE(answered);
    EXPECT_TRUE(asked.empty());

    EXPECT_EQ(LaterStart("/scripts/Pilot.qms"), Start::kHandedOver);
    ASSERT_TRUE(qmtest::WaitFor([&asked] { return !asked.empty(); }));
    EXPECT_EQ(asked, (std::vector<std::string>{"/scripts/Pilot.qms"}));
}

TEST(QPSingleInstance, StoppedItLetsTheNextStartRun) {
    QPSingleInstance running;
    std::string problem;
    ASSERT_EQ(running.Begin("", problem), Start::kFirst) << problem;
    running.Stop();
    EXPECT_FALSE(std::filesystem::exists(running.GetSocketPath()));
    QPSingleInstance next;
    EXPECT_EQ(next.Begin("", problem), Start::kFirst) << problem;
}

}  // namespace
