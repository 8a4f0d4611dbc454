// Sessions between real running processes: this test program starts
// itself again as a peer (a host or a guest, from the environment), and
// the peer is killed with SIGKILL in the middle of the session.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CollabTestSupport.h"

extern char** environ;

using namespace collabtest;

namespace {

const Paragraphs kLighthouse = {
    {"INT. LIGHTHOUSE - NIGHT", "Scene Heading"},
    {"Waves.", "Action"},
    {"KEEPER", "Character"},
    {"Who's there?", "Dialogue"},
};

// How long a peer may take to come up or to join: a sanitized build on a
// loaded machine takes many seconds just to start a program.
constexpr int kPeerWaitMs = 120000;

// This program started again as a peer: "host" or "guest", the port (0 for
// a host: the system chooses) and a name. It runs the peer test case alone:
// the environment's GoogleTest settings (a shard of the cases, an output
// file) are the parent's and are not passed on. A host writes the port it
// listens on, and a newline, to the pipe whose end QM_COLLAB_READY_FD names.
// The peer dies with this program, and the guard kills and reaps it when the
// test ends, however it ends.
class Peer {
public:
    Peer(const std::string& role, int32_t port, const std::string& name) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return;
        std::vector<std::string> settings;
        for (char** entry = environ; *entry != nullptr; ++entry)
            if (std::strncmp(*entry, "GTEST_", 6) != 0) settings.emplace_back(*entry);
        settings.push_back("QM_COLLAB_PEER=" + role + ":" + std::to_string(port) + ":" + name);
        settings.push_back("QM_COLLAB_READY_FD=" + std::to_string(ends[1]));
        std::vector<char*> envp;
        for (std::string& setting : settings) envp.push_back(setting.data());
        envp.push_back(nullptr);
        char program[] = "/proc/self/exe";
        char arg0[] = "peer";
        char filter[] = "--gtest_filter=QMCollabPeer.Run";
        char* argv[] = {arg0, filter, nullptr};
        const pid_t parent = getpid();
        fPid = fork();
        if (fPid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(126);
            fcntl(ends[1], F_SETFD, 0);  // the write end stays open in the peer
            execve(program, argv, envp.data());
            _exit(127);
        }
        close(ends[1]);
        fReady = ends[0];
    }
    ~Peer() {
        KillHard();
        if (fReady >= 0) close(fReady);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool Started() const { return fPid > 0; }

    void KillHard() {
        if (fPid <= 0 || fReaped) return;
        kill(fPid, SIGKILL);
        waitpid(fPid, &fStatus, 0);
        fReaped = true;
    }

    bool HasExited() {
        if (fPid <= 0 || fReaped) return true;
        fReaped = waitpid(fPid, &fStatus, WNOHANG) == fPid;
        return fReaped;
    }

    // For failure messages.
    std::string Describe() {
        if (!HasExited()) return "the peer is running";
        if (WIFEXITED(fStatus)) return "the peer exited with status " + std::to_string(WEXITSTATUS(fStatus));
        if (WIFSIGNALED(fStatus)) return "the peer died of signal " + std::to_string(WTERMSIG(fStatus));
        return "the peer ended";
    }

    // The port a host peer listens on, once it has said so; 0 when the
    // peer ends or the time passes first.
    int32_t WaitForPort(int milliseconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        std::string line;
        while (fReady >= 0 && line.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return 0;
            pollfd ready{fReady, POLLIN, 0};
            const int polled = poll(&ready, 1, static_cast<int>(left.count()));
            if (polled < 0 && errno == EINTR) continue;
            if (polled <= 0) return 0;
            char chunk[32];
            const ssize_t count = read(fReady, chunk, sizeof chunk);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) return 0;  // the peer ended without a word
            line.append(chunk, static_cast<size_t>(count));
        }
        return static_cast<int32_t>(std::atoi(line.c_str()));
    }

private:
    pid_t fPid = -1;
    int fReady = -1;
    int fStatus = 0;
    bool fReaped = false;
};

class QMCollabProcessTest : public SessionTest {};
class QMCollabPeer : public SessionTest {};

// Tells the parent a line through the pipe it gave.
void TellParent(const std::string& line) {
    const char* fd = std::getenv("QM_COLLAB_READY_FD");
    if (fd == nullptr) return;
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t written = write(std::atoi(fd), text.data(), text.size());
}

}  // namespace

// The peer: joins or hosts, and then keeps the session going until it
// is killed (or its parent ends, or five minutes pass).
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
        TellParent(std::to_string(host.controller.GetSessionAddress().port));
        ASSERT_TRUE(PumpUntil([&] { return host.controller.GetServer()->CountJoined() >= 2; }, kPeerWaitMs));
        host.controller.GetChat()->StartSession();
    } else {
        Join(name, "tide");
    }
    Settle(300000);
}

TEST_F(QMCollabProcessTest, AGuestKilledHardLeavesTheOthersWholeAndTold) {
    Copy& host = Host("Ann", "tide", kLighthouse);
    Copy& bob = Join("Bob", "tide");
    Peer cy("guest", port, "Cy");
    ASSERT_TRUE(cy.Started());
    PumpUntil([&] { return Contains(bob.Transcript(), "Cy has joined") || cy.HasExited(); }, kPeerWaitMs);
    ASSERT_TRUE(Contains(bob.Transcript(), "Cy has joined")) << cy.Describe() << "\n" << bob.Transcript();
    host.controller.GetChat()->StartSession();
    ASSERT_TRUE(PumpUntil([&] { return bob.controller.IsSessionStarted(); }));
    host.Type("Boo");
    ASSERT_TRUE(PumpUntil([&] { return bob.Text() == host.Text(); }));
    const std::string script = host.Text();

    cy.KillHard();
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
    Peer ann("host", 0, "Ann");
    ASSERT_TRUE(ann.Started());
    // Wait for the host to listen, as long as a slow start takes.
    port = ann.WaitForPort(kPeerWaitMs);
    ASSERT_NE(port, 0) << ann.Describe();
    Copy* bob = &Join("Bob", "tide");
    ASSERT_TRUE(bob->controller.IsSessionActive());
    PumpUntil([&] { return bob->controller.IsSessionStarted() || ann.HasExited(); }, kPeerWaitMs);
    ASSERT_TRUE(bob->controller.IsSessionStarted()) << ann.Describe() << "\n" << bob->Transcript();
    const std::string script = bob->Text();
    EXPECT_TRUE(Contains(script, "Who's there?"));

    ann.KillHard();
    ASSERT_TRUE(PumpUntil([&] { return Contains(bob->Transcript(), "**** Connection to host lost"); }));
    EXPECT_EQ(bob->Text(), script);
    bob->controller.GetChat()->Disconnect();
    bob->SPText().SetSelection({0, 0});
    bob->Type("MY ");
    EXPECT_EQ(bob->Text(), "MY " + script);
}
