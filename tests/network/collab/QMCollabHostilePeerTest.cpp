// A session with a peer that is no copy of the program: it knows the
// passphrase and joins, then sends what a copy never would. The host's copy
// decides what its session takes: the script only from the host, control
// only as it is asked for and granted, edits only from the holder and only
// inside the script, chat lines no longer than a window shows. And the host
// listens where its dialog says, and silent connections lock nobody out.

#include <gtest/gtest.h>

#include "CollabTestSupport.h"
#include "QMAsioNetworkSocket.h"
#include "QMDataStream.h"
#include "QMLogCapture.h"
#include "QMMemObject.h"
#include "StreamBytes.h"

using namespace collabtest;

namespace {

const Paragraphs kDiner = {
    {"INT. KITCHEN - DAY", "Scene Heading"},
    {"Ann cooks.", "Action"},
    {"BOB", "Character"},
    {"Hello.", "Dialogue"},
};

namespace C = QMCollabCommands;

QMCollabPacket Hostile(std::string_view command, std::string argument, int32_t value) {
    return QMCollabPacket(std::string(command), std::move(argument), value);
}

// A "command" packet as a holder sends it: the selection, then the record.
QMCollabPacket Deleting(int32_t start, int32_t end) {
    return Hostile(C::kCommand,
                  Int32Bytes(0) + Int32Bytes(0) +
                      RecordBytes(StringBytes("DeleteText") + Int32Bytes(start) + Int32Bytes(end)),
                  2);
}

size_t CountLogged(const QMLogCapture& log, const std::string& part) {
    size_t count = 0;
    for (const std::string& line : log.Lines()) count += Contains(line, part);
    return count;
}

size_t LongestLine(const std::string& text) {
    size_t longest = 0;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start))
        longest = std::max(longest, end - start);
    return std::max(longest, text.size() - start);
}

class QMCollabHostilePeerTest : public SessionTest {
protected:
    // Ann hosts, Bob joins, and the raw peer joins as Mal.
    void StartWithMal() {
        host = &Host("Ann", "pass", kDiner);
        bob = &Join("Bob", "pass");
        mal = std::make_unique<RawPeer>(port);
        ASSERT_TRUE(mal->Join("pass", "Mal"));
        ASSERT_TRUE(PumpUntil([&] {
            return host->controller.GetServer()->CountJoined() == 3 && Contains(bob->Transcript(), "Mal has joined");
        }));
    }
    void SendScript() {
        host->controller.GetChat()->StartSession();
        ASSERT_TRUE(PumpUntil([&] { return bob->controller.IsSessionStarted(); }));
        before = host->Text();
        ASSERT_EQ(bob->Text(), before);
    }

    Copy* host = nullptr;
    Copy* bob = nullptr;
    std::unique_ptr<RawPeer> mal;
    std::string before;
};

}  // namespace

TEST_F(QMCollabHostilePeerTest, AJoinedPeerTakesNoControlAndSendsNoScript) {
    QMLogCapture log;
    StartWithMal();
    SendScript();

    ScriptDocument other;
    Put(other.document, {{"A stranger's script.", "Action"}});
    QMMemObject block(0, 256);
    {
        QMODataStream out(block);
        other.document.Write(out);
    }
    const std::vector<QMCollabPacket> hostile = {
        Hostile(C::kChangeControl, "Mal", 1),
        Deleting(0, int32_t(before.size())),
        QMCollabPacket(std::string(C::kDocument), block, 2),
        Hostile(C::kDocumentTitle, "Pwned.qmx", 1),
        Hostile(C::kReleaseControl, "", 1),
        Hostile(C::kRequestControl, "Bob", 1),
        Hostile(C::kSessionStart, "", 2),
    };
    for (const QMCollabPacket& packet : hostile) mal->Send(packet);
    ASSERT_TRUE(PumpUntil([&] { return CountLogged(log, "not relayed") >= hostile.size(); }))
        << testing::PrintToString(log.Lines());
    Settle();
    EXPECT_EQ(host->Text(), before);
    EXPECT_EQ(bob->Text(), before);
    EXPECT_TRUE(host->controller.HasControl());
    EXPECT_FALSE(Contains(host->Transcript(), "Mal has control"));
    EXPECT_FALSE(Contains(bob->Transcript(), "Mal has control"));
    EXPECT_TRUE(alerts->alerts.empty()) << testing::PrintToString(alerts->alerts);

    // Asked for under its own name, the host grants it (the recorder
    // answers OK): now its edits reach everyone, but only inside the script.
    mal->Send(Hostile(C::kRequestControl, "Mal", 1));
    ASSERT_TRUE(PumpUntil([&] { return Contains(bob->Transcript(), "**** Mal has control of the script"); }));
    EXPECT_EQ(alerts->alerts.back(), "Mal has requested control.");
    EXPECT_FALSE(host->controller.HasControl());
    mal->Send(Deleting(-1000, 1000000));
    ASSERT_TRUE(PumpUntil([&] { return CountLogged(log, "refused an edit outside this copy's script") >= 2; }))
        << testing::PrintToString(log.Lines());
    EXPECT_EQ(host->Text(), before);
    EXPECT_EQ(bob->Text(), before);
    mal->Send(Deleting(0, 4));
    ASSERT_TRUE(PumpUntil([&] { return host->Text() == before.substr(4) && bob->Text() == before.substr(4); }))
        << host->Text();
}

TEST_F(QMCollabHostilePeerTest, AChatLineIsCutInTheRelayAndShowsWhatWasCut) {
    QMLogCapture log;
    StartWithMal();
    mal->Send(Hostile(C::kChat, "Mal: " + std::string(8 * 1024 * 1024, 'x'), 1));
    ASSERT_TRUE(PumpUntil([&] {
        return Contains(host->Transcript(), "Mal: xxx") && Contains(bob->Transcript(), "Mal: xxx");
    }, 30000));
    for (Copy* copy : {host, bob}) {
        EXPECT_TRUE(Contains(copy->Transcript(), "xxx [... " + std::to_string(8 * 1024 * 1024 + 5 - 4096) +
                                                     " more characters cut]\n"))
            << copy->Transcript().substr(0, 200);
        EXPECT_LE(LongestLine(copy->Transcript()), kQMCollabMostChatLine + kQMCollabCutNoteRoom);
    }
    EXPECT_EQ(CountLogged(log, "cut a chat line of 8388613 characters"), 1u);
    // A short line goes as it was typed.
    bob->controller.GetChat()->SendChat("fine");
    ASSERT_TRUE(PumpUntil([&] { return Contains(host->Transcript(), "Bob: fine\n"); }));
}

// A host that is no copy of the program could send a guest any line: the
// guest's chat cuts it too. Names are shown cut in the list's notices.
TEST(QMCollabChat, ALongLineIsCutOnReceipt) {
    QMCollabChatController chat(nullptr, "Bob");
    auto& window = dynamic_cast<QMNullCollabChatDialog&>(chat.GetWindow());
    chat.HandlePacket(Hostile(C::kChat, "Eve: " + std::string(1000000, 'y'), 1));
    chat.HandlePacket(Hostile(C::kAddUser, std::string(100000, 'Z'), 2));
    EXPECT_TRUE(Contains(window.GetTranscript(), "Eve: yyy"));
    EXPECT_TRUE(Contains(window.GetTranscript(), "[... " + std::to_string(1000005 - 4096) + " more characters cut]\n"));
    EXPECT_TRUE(Contains(window.GetTranscript(), "[... " + std::to_string(100000 - 200) + " more characters cut]"));
    EXPECT_LE(LongestLine(window.GetTranscript()), kQMCollabMostChatLine + kQMCollabCutNoteRoom);
    // A line the host has cut already is shown as it came.
    const std::string relayed = QMCollabCutText("Eve: " + std::string(9000, 'q'), kQMCollabMostChatLine);
    chat.HandlePacket(Hostile(C::kChat, relayed, 1));
    EXPECT_TRUE(Contains(window.GetTranscript(), relayed + "\n"));
}

TEST_F(QMCollabHostilePeerTest, SilentConnectionsLockNobodyOutAndEachGoesAtItsOwnTime) {
    QMLogCapture log;
    Copy& first = NewCopy();
    Put(first.script.document, kDiner);
    ASSERT_TRUE(StartHosting(first, "Ann", "pass", QMCollabServer::Limits{.answerWithinMs = 3000}));
    std::vector<std::unique_ptr<RawPeer>> silent;
    for (int i = 0; i < 12; ++i) silent.push_back(std::make_unique<RawPeer>(port));
    // Each one is challenged at once.
    std::vector<bool> challenged(silent.size(), false);
    ASSERT_TRUE(PumpUntil([&] {
        for (size_t i = 0; i < silent.size(); ++i) challenged[i] = challenged[i] || silent[i]->Take(C::kChallenge);
        return std::ranges::count(challenged, true) == std::ssize(silent);
    }, 2000));
    Copy& guest = Join("Bob", "pass");
    ASSERT_TRUE(PumpUntil([&] { return first.controller.GetServer()->CountJoined() == 2; }, 2000));
    EXPECT_EQ(CountLogged(log, "did not answer in time"), 0u) << "the guest waited for the silent ones";
    EXPECT_FALSE(Contains(guest.Transcript(), "Connection to host lost"));
    ASSERT_TRUE(PumpUntil([&] { return CountLogged(log, "did not answer in time") == silent.size(); }, 15000))
        << testing::PrintToString(log.Lines());
    for (auto& peer : silent) EXPECT_TRUE(PumpUntil([&] { return peer->IsClosed(); }, 2000));
    EXPECT_EQ(first.controller.GetServer()->CountJoined(), 2);
}

TEST_F(QMCollabHostilePeerTest, TheHostListensOnlyOnTheAddressItChose) {
    Copy& ann = Host("Ann", "pass", kDiner);
    EXPECT_EQ(ann.controller.GetServer()->GetListeningAddress(), QMNetworkAddress("127.0.0.1", port));
    size_t tried = 0;
    for (const std::string& address : QMLocalInterfaceAddresses()) {
        if (address.starts_with("127.")) continue;
        const RawPeer elsewhere(port, address);
        EXPECT_FALSE(elsewhere.IsConnected()) << address;
        ++tried;
    }
    if (tried == 0) std::cout << "This machine has no address but its loopback to try.\n";
    // An address that is none of this machine's: no session, and the
    // writer is told.
    Copy& other = NewCopy();
    factory->answers.push_back({QMNetworkAddress("203.0.113.9", 0), "Cy", "pass"});
    EXPECT_FALSE(other.controller.StartSession(true, &other.script.document));
    EXPECT_EQ(alerts->alerts.back().substr(0, 40), "Could not start your Pendlewick session.");
}

// Two writers of one name: the second is renamed, and asks for, gets and
// uses control under the new name.
TEST_F(QMCollabHostilePeerTest, ARenamedGuestTakesControlUnderItsNewName) {
    host = &Host("Ann", "pass", kDiner);
    bob = &Join("Bob", "pass");
    ASSERT_TRUE(PumpUntil([&] { return host->controller.GetServer()->CountJoined() == 2; }));
    Copy& second = Join("Bob", "pass");
    ASSERT_TRUE(PumpUntil([&] { return second.controller.GetUserName() == "Bob2"; }));
    ASSERT_TRUE(PumpUntil([&] { return Contains(host->Transcript(), "Bob2 has joined"); }));
    SendScript();
    ASSERT_TRUE(PumpUntil([&] { return second.controller.IsSessionStarted(); }));
    second.controller.GetChat()->RequestControl();
    ASSERT_TRUE(PumpUntil([&] { return second.controller.HasControl(); })) << second.Transcript();
    EXPECT_EQ(alerts->alerts.back(), "Bob2 has requested control.");
    EXPECT_FALSE(bob->controller.HasControl());
    second.SPText().SetSelection({0, 0});
    second.Type("BIG ");
    ASSERT_TRUE(PumpUntil([&] { return host->Text() == "BIG " + before && bob->Text() == host->Text(); }));
}
