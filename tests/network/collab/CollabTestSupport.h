#pragma once

// Sessions between copies in one test: a collaboration factory whose
// dialogs answer from a list, copies (a script document and a session
// controller each) and a pump that runs the socket queue until something
// holds.

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <array>
#include <deque>
#include <optional>
#include <functional>
#include <memory>
#include <string>

#include "AlertRecorder.h"
#include "QMCollabChatController.h"
#include "QMCollabChatDialog.h"
#include "QMCollabController.h"
#include "QMCollabFactory.h"
#include "QMCollabIOContext.h"
#include "QMCollabPacket.h"
#include "QMCollabPassphrase.h"
#include "QMDialogFactory.h"
#include "QMKeyEvent.h"
#include "QMKeyMap.h"
#include "ScriptDocumentSupport.h"

namespace collabtest {

using namespace doctest;

class ScriptedCollabFactory : public QMNullCollabFactory {
public:
    bool RunStartSessionDialog(QMCollabSessionChoice& choice) override { return Take(choice); }
    bool RunJoinSessionDialog(QMCollabSessionChoice& choice) override { return Take(choice); }
    std::string GetLocalAddress() override { return "127.0.0.1"; }
    std::string GetVersionText() override { return version; }

    std::deque<QMCollabSessionChoice> answers;
    std::string version = "9.0.2";

private:
    bool Take(QMCollabSessionChoice& choice) {
        if (answers.empty()) return false;
        QMCollabSessionChoice next = answers.front();
        answers.pop_front();
        if (next.address.host.empty()) next.address.host = choice.address.host;
        choice = next;
        return true;
    }
};

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

inline bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000) {
    return QMCollabIOContext::RunUntil(done, std::chrono::milliseconds(milliseconds));
}

// Runs the queue for a while: what would arrive has arrived.
inline void Settle(int milliseconds = 150) {
    QMCollabIOContext::RunUntil([] { return false; }, std::chrono::milliseconds(milliseconds));
}

struct Copy {
    ScriptDocument script;
    QMCollabController controller;

    std::string Text() { return Chars(script.document); }
    QMSPText& SPText() { return script.document.GetSPText(); }
    std::string Transcript() {
        QMCollabChatController* chat = controller.GetChat();
        auto* window = chat ? dynamic_cast<QMNullCollabChatDialog*>(&chat->GetWindow()) : nullptr;
        return window ? window->GetTranscript() : std::string();
    }
    void Type(const std::string& keys) {
        for (char c : keys) {
            QMKeyEvent event(QMKey::QMKeyFromCharacter(static_cast<unsigned char>(c), 0));
            SPText().KeyDown(event);
        }
    }
    void Press(uint32_t code) {
        QMKeyEvent event(QMKey::QMKeyFromCode(code));
        SPText().KeyDown(event);
    }
};

// A peer that is no copy of the program: a raw connection to the host that
// knows the passphrase and sends whatever packets a test gives it. It reads
// and writes on the collaboration queue, so the pump that runs the host runs
// it too.
class RawPeer {
public:
    explicit RawPeer(int32_t port, const std::string& host = "127.0.0.1")
        : fState(std::make_shared<State>()) {
        // The host accepts only while the queue runs: the connect waits
        // on it, as a peer in another process would wait on the host.
        auto result = std::make_shared<std::optional<boost::system::error_code>>();
        fState->socket.async_connect(
            boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address(host), static_cast<unsigned short>(port)),
            [result, state = fState](boost::system::error_code error) { *result = error; });
        PumpUntil([&] { return result->has_value(); }, 3000);
        fConnected = result->has_value() && !**result;
        if (fConnected)
            State::Read(fState);
        else
            fState->closed = true;
    }
    ~RawPeer() {
        boost::system::error_code ignored;
        fState->socket.close(ignored);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool IsConnected() const { return fConnected; }
    bool IsClosed() const { return fState->closed; }
    // Answers the host's challenge and announces the name, as a copy does.
    bool Join(const std::string& passphrase, const std::string& name) {
        std::optional<QMCollabPacket> challenge;
        PumpUntil([&] { return (challenge = Take(QMCollabCommands::kChallenge)).has_value() || IsClosed(); });
        if (!challenge) return false;
        Send(QMCollabPacket(std::string(QMCollabCommands::kProof),
                            QMCollabPassphrase::Answer(passphrase, challenge->GetArgument()), 0));
        Send(QMCollabPacket(std::string(QMCollabCommands::kAddUser), name, 2));
        return true;
    }
    void Send(const QMCollabPacket& packet) { SendBytes(packet.Serialize()); }
    void SendBytes(std::string bytes) {
        auto kept = std::make_shared<std::string>(std::move(bytes));
        boost::asio::async_write(fState->socket, boost::asio::buffer(*kept),
                                 [kept, state = fState](boost::system::error_code, size_t) {});
    }
    // The first packet received with the command, taken from what arrived.
    std::optional<QMCollabPacket> Take(std::string_view command) {
        auto& packets = fState->packets;
        for (auto it = packets.begin(); it != packets.end(); ++it)
            if (it->Is(command)) {
                QMCollabPacket found = *it;
                packets.erase(it);
                return found;
            }
        return std::nullopt;
    }

private:
    // Shared with the pending read, which may end after the peer is gone.
    struct State {
        boost::asio::ip::tcp::socket socket{QMCollabIOContext::Get()};
        std::array<char, 65536> chunk{};
        std::string bytes;
        std::deque<QMCollabPacket> packets;
        bool closed = false;

        static void Read(const std::shared_ptr<State>& state) {
            state->socket.async_read_some(boost::asio::buffer(state->chunk),
                                          [state](boost::system::error_code error, size_t count) {
                                              if (error) {
                                                  state->closed = true;
                                                  return;
                                              }
                                              state->bytes.append(state->chunk.data(), count);
                                              state->Cut();
                                              Read(state);
                                          });
        }
        static uint32_t Word(const std::string& bytes, size_t at) {
            uint32_t value = 0;
            for (size_t i = 0; i < 4; ++i) value = value << 8 | uint8_t(bytes[at + i]);
            return value;
        }
        void Cut() {
            while (bytes.size() >= 12) {
                const uint32_t n = Word(bytes, 0);
                if (bytes.size() < 12 + size_t(n)) return;
                const uint32_t m = Word(bytes, 8 + n);
                if (bytes.size() < 12 + size_t(n) + m) return;
                packets.emplace_back(bytes.substr(4, n), bytes.substr(12 + n, m), int32_t(Word(bytes, 4 + n)));
                bytes.erase(0, 12 + size_t(n) + m);
            }
        }
    };

    std::shared_ptr<State> fState;
    bool fConnected = false;
};

// The factory and an alert recorder (which answers OK) for one test.
class SessionTest : public testing::Test {
protected:
    SessionTest() {
        QMCollabFactory::SetInstance(factory);
        QMDialogFactory::SetInstance(alerts);
    }
    ~SessionTest() override {
        copies.clear();
        QMCollabFactory::DestroyInstance();
        QMDialogFactory::DestroyInstance();
    }

    Copy& NewCopy() {
        copies.push_back(std::make_unique<Copy>());
        return *copies.back();
    }
    // Starts the copy's session as its host on a port the system chooses,
    // its server held to `limits` when given; false when it did not start.
    bool StartHosting(Copy& host, const std::string& name, const std::string& passphrase,
                      const std::optional<QMCollabServer::Limits>& limits = std::nullopt) {
        if (limits) host.controller.SetServerLimits(*limits);
        factory->answers.push_back({QMNetworkAddress("", 0), name, passphrase});
        const bool started = host.controller.StartSession(true, &host.script.document);
        port = host.controller.GetSessionAddress().port;
        return started;
    }
    // Hosts on a port the system chooses.
    Copy& Host(const std::string& name, const std::string& passphrase, const Paragraphs& script) {
        Copy& host = NewCopy();
        Put(host.script.document, script);
        EXPECT_TRUE(StartHosting(host, name, passphrase));
        return host;
    }
    Copy& Join(const std::string& name, const std::string& passphrase) {
        Copy& guest = NewCopy();
        factory->answers.push_back({QMNetworkAddress("127.0.0.1", port), name, passphrase});
        EXPECT_TRUE(guest.controller.StartSession(false, &guest.script.document));
        return guest;
    }

    Engine engine;
    ScriptedCollabFactory* factory = new ScriptedCollabFactory;
    qmtest::AlertRecorder* alerts = new qmtest::AlertRecorder;
    std::vector<std::unique_ptr<Copy>> copies;
    int32_t port = 0;
};

}  // namespace collabtest
