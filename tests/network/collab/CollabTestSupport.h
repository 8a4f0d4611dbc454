#pragma once

// Sessions between copies in one test: a collaboration factory whose
// dialogs answer from a list, copies (a script document and a session
// controller each) and a pump that runs the socket queue until something
// holds.

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "AlertRecorder.h"
#include "QMCollabChatController.h"
#include "QMCollabChatDialog.h"
#include "QMCollabController.h"
#include "QMCollabFactory.h"
#include "QMCollabIOContext.h"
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
    // Hosts on a port the system chooses.
    Copy& Host(const std::string& name, const std::string& passphrase, const Paragraphs& script) {
        Copy& host = NewCopy();
        Put(host.script.document, script);
        factory->answers.push_back({QMNetworkAddress("", 0), name, passphrase});
        EXPECT_TRUE(host.controller.StartSession(true, &host.script.document));
        port = host.controller.GetSessionAddress().port;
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
