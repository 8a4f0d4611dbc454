// Sessions between real running processes: this test program starts
// itself again as a peer (a host or a guest, from the environment), and
// the peer is killed with SIGKILL in the middle of the session.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/ip/tcp.hpp>
#include <cstdlib>
#include <filesystem>

#include "CollabTestSupport.h"

using namespace collabtest;

namespace {

const Paragraphs kLighthouse = {
    {"INT. LIGHTHOUSE - NIGHT", "Scene Heading"},
    {"Waves.", "Action"},
    {"KEEPER", "Character"},
    {"Who's there?", "Dialogue"},
};

int32_t FreePort() {
    using boost::asio::ip::tcp;
    tcp::acceptor probe(QMCollabIOContext::Get(), tcp::endpoint(tcp::v4(), 0));
    return probe.local_endpoint().port();
}

// Starts this program as a peer: "host" or "guest", the port and a name.
pid_t StartPeer(const std::string& role, int32_t port, const std::string& name) {
    const pid_t child = fork();
    if (child == 0) {
        setenv("QM_COLLAB_PEER", (role + ":" + std::to_string(port) + ":" + name).c_str(), 1);
        execl("/proc/self/exe", "peer", "--gtest_filter=QMCollabPeer.Run", nullptr);
        _exit(127);
    }
    return child;
}

void KillHard(pid_t child) {
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

class QMCollabProcessTest : public SessionTest {};
class QMCollabPeer : public SessionTest {};

}  // namespace

// The peer: joins or hosts, and then keeps the session going until it
// is killed (or a minute passes).
TEST_F(QMCollabPeer, Run) {
    const char* spec = std::getenv("QM_COLLAB_PEER");
    if (spec == nullptr) GTEST_SKIP() << "runs only as a started peer";
    const std::string text = spec;
    const std::string role = text.substr(0, text.find(':'));
    const std::string rest = text.substr(role.size() + 1);
    port = std::stoi(rest.substr(0, rest.find(':')));
    const std::string name = rest.substr(rest.find(':') + 1);
    if (role == "host") {
        Copy& host = NewCopy();
        Put(host.script.document, kLighthouse);
        factory->answers.push_back({QMNetworkAddress("", port), name, "tide"});
        ASSERT_TRUE(host.controller.StartSession(true, &host.script.document));
        ASSERT_TRUE(PumpUntil([&] { return host.controller.GetServer()->CountJoined() >= 2; }, 20000));
        host.controller.GetChat()->StartSession();
    } else {
        Join(name, "tide");
    }
    Settle(60000);
}

TEST_F(QMCollabProcessTest, AGuestKilledHardLeavesTheOthersWholeAndTold) {
    Copy& host = Host("Ann", "tide", kLighthouse);
    Copy& bob = Join("Bob", "tide");
    const pid_t cy = StartPeer("guest", port, "Cy");
    ASSERT_TRUE(PumpUntil([&] { return Contains(bob.Transcript(), "Cy has joined"); }, 20000)) << bob.Transcript();
    host.controller.GetChat()->StartSession();
    ASSERT_TRUE(PumpUntil([&] { return bob.controller.IsSessionStarted(); }));
    host.Type("Boo");
    ASSERT_TRUE(PumpUntil([&] { return bob.Text() == host.Text(); }));
    const std::string script = host.Text();

    KillHard(cy);
    ASSERT_TRUE(PumpUntil([&] {
        return Contains(host.Transcript(), "**** Cy has left the session") &&
               Contains(bob.Transcript(), "**** Cy has left the session");
    }));
    EXPECT_EQ(host.Text(), script);
    EXPECT_EQ(bob.Text(), script);
    host.Type("!");
    ASSERT_TRUE(PumpUntil([&] { return bob.Text() == host.Text() && bob.Text() != script; }));
}

TEST_F(QMCollabProcessTest, AHostKilledHardLeavesTheGuestsScriptWholeAndEditable) {
    port = FreePort();
    const pid_t ann = StartPeer("host", port, "Ann");
    Copy* bob = nullptr;
    // The host process takes a moment to listen.
    for (int attempt = 0; attempt < 200 && bob == nullptr; ++attempt) {
        Copy& guest = NewCopy();
        factory->answers.push_back({QMNetworkAddress("127.0.0.1", port), "Bob", "tide"});
        if (guest.controller.StartSession(false, &guest.script.document))
            bob = &guest;
        else
            Settle(100);
    }
    ASSERT_NE(bob, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return bob->controller.IsSessionStarted(); }, 20000));
    const std::string script = bob->Text();
    EXPECT_TRUE(Contains(script, "Who's there?"));

    KillHard(ann);
    ASSERT_TRUE(PumpUntil([&] { return Contains(bob->Transcript(), "**** Connection to host lost"); }));
    EXPECT_EQ(bob->Text(), script);
    bob->controller.GetChat()->Disconnect();
    bob->SPText().SetSelection({0, 0});
    bob->Type("MY ");
    EXPECT_EQ(bob->Text(), "MY " + script);
}
