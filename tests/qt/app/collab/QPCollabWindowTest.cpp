// The live session in the real program: the timer that runs the
// collaboration sockets' queue runs while a session is active and only
// then, and it alone carries the session through the program's event loop;
// the chat window's Start, Control and Leave buttons, clicked with the
// pointer on the X server.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "QMAlert.h"
#include "QMCollabChatController.h"
#include "QMCollabController.h"
#include "QPCollabChatDialog.h"
#include "QPCollabDialogs.h"
#include "QPCollabFactory.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

// The window layer's factory with dialogs that answer at once: Ann hosts on
// a port the system chooses, Bob joins the port given.
class AnsweringCollabFactory : public QPCollabFactory {
public:
    bool RunStartSessionDialog(QMCollabSessionChoice& choice) override {
        choice = {QMNetworkAddress("127.0.0.1", 0), "Ann", "tide"};
        return true;
    }
    bool RunJoinSessionDialog(QMCollabSessionChoice& choice) override {
        choice = {QMNetworkAddress("127.0.0.1", port), "Bob", "tide"};
        return true;
    }
    std::string GetLocalAddress() override { return "127.0.0.1"; }

    int32_t port = 0;
};

// The program's collaboration factory comes back before the program ends.
class QPCollabWindowTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        programFactory = QMCollabFactory::Instance();
        QMCollabFactory::SetInstance(factory = new AnsweringCollabFactory);
    }
    void TearDown() override {
        QMCollabFactory::SetInstance(programFactory);
        delete factory;
        ProgramWithAlertsTest::TearDown();
    }

    AnsweringCollabFactory* factory = nullptr;
    QMCollabFactory* programFactory = nullptr;
};

QPCollabChatDialog* ChatWindow(QMCollabController& controller) {
    QMCollabChatController* chat = controller.GetChat();
    return chat ? dynamic_cast<QPCollabChatDialog*>(&chat->GetWindow()) : nullptr;
}

// A click of the pointer on the button, through the X server, once its
// window is on the screen and in front.
bool Click(QPushButton* button) {
    QWidget* window = button->window();
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window) || !button->isVisible()) return false;
    const QPoint at = button->mapToGlobal(button->rect().center());
    // The press counts once the button knows the pointer is over it.
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())});
    if (!WaitFor([&] { return button->underMouse(); }, 5000)) return false;
    Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    return true;
}

// Ann hosts and Bob, a second controller of the same program, joins; both
// chat windows show, Bob's beside Ann's.
class QPCollabChatButtonsTest : public QPCollabWindowTest {
protected:
    void SetUp() override {
        QPCollabWindowTest::SetUp();
        if (IsSkipped()) return;
        QPChildFrame* annWindow = Windows().NewScript();
        QPChildFrame* bobWindow = Windows().NewScript();
        ASSERT_TRUE(annWindow != nullptr && bobWindow != nullptr);
        ann = &factory->GetController();
        ASSERT_TRUE(ann->StartSession(true, &annWindow->GetDocument().GetScriptDocument()));
        factory->port = ann->GetSessionAddress().port;
        bob = std::make_unique<QMCollabController>();
        ASSERT_TRUE(bob->StartSession(false, &bobWindow->GetDocument().GetScriptDocument()));
        ASSERT_TRUE(WaitFor([&] { return ann->GetServer()->CountJoined() == 2; }));
        ASSERT_TRUE(WaitFor([&] { return ChatWindow(*ann)->TranscriptText().contains("Bob has joined"); }));
        annChat = ChatWindow(*ann);
        bobChat = ChatWindow(*bob);
        ASSERT_TRUE(annChat != nullptr && bobChat != nullptr);
        bobChat->move(40, 40);
    }
    void TearDown() override {
        if (bob) bob->EndSession();
        if (ann) ann->EndSession();
        bob.reset();
        QPCollabWindowTest::TearDown();
    }
    void StartBySendingTheScript() {
        ASSERT_TRUE(Click(annChat->StartButton()));
        ASSERT_TRUE(WaitFor([&] { return bob->IsSessionStarted(); })) << "the script never reached Bob";
    }

    QMCollabController* ann = nullptr;
    std::unique_ptr<QMCollabController> bob;
    QPCollabChatDialog* annChat = nullptr;
    QPCollabChatDialog* bobChat = nullptr;
};

}  // namespace

TEST_F(QPCollabChatButtonsTest, StartAsksAndSendsTheScriptAndOnlyTheHostHasIt) {
    EXPECT_FALSE(bobChat->StartButton()->isVisible());
    EXPECT_FALSE(bobChat->ControlButton()->isEnabled()) << "nobody asks for control before the script is out";
    ASSERT_TRUE(annChat->StartButton()->isEnabled());

    // Cancel to the question sends nothing.
    alerts->answer = kQMAlertCancel;
    ASSERT_TRUE(Click(annChat->StartButton()));
    ASSERT_TRUE(WaitFor([&] { return !alerts->alerts.empty(); }));
    EXPECT_EQ(alerts->alerts.back(), "Starting a Pendlewick session.");
    WaitFor([] { return false; }, 300);
    EXPECT_FALSE(ann->IsSessionStarted());
    EXPECT_FALSE(bob->IsSessionStarted());

    alerts->answer = kQMAlertOK;
    StartBySendingTheScript();
    EXPECT_TRUE(ann->IsSessionStarted());
    EXPECT_FALSE(annChat->StartButton()->isEnabled());
    EXPECT_TRUE(WaitFor([&] { return bobChat->ControlButton()->isEnabled(); }));
    EXPECT_FALSE(annChat->ControlButton()->isEnabled()) << "the holder does not ask for control";
}

TEST_F(QPCollabChatButtonsTest, ControlIsAskedForWithTheButtonAndGivenBackTheSameWay) {
    StartBySendingTheScript();
    ASSERT_TRUE(WaitFor([&] { return bobChat->ControlButton()->isEnabled(); }));
    ASSERT_TRUE(Click(bobChat->ControlButton()));
    ASSERT_TRUE(WaitFor([&] { return bob->HasControl(); })) << "Ann was never asked";
    EXPECT_EQ(alerts->alerts.back(), "Bob has requested control.");
    EXPECT_FALSE(ann->HasControl());
    EXPECT_TRUE(WaitFor([&] {
        return annChat->ParticipantsText() == "Ann\nBob*\n" && annChat->ControlButton()->isEnabled() &&
               !bobChat->ControlButton()->isEnabled();
    })) << annChat->ParticipantsText().toStdString();
    EXPECT_TRUE(annChat->TranscriptText().contains("**** Bob has control of the script"));

    // Ann asks back; Bob, asked, gives it.
    ASSERT_TRUE(Click(annChat->ControlButton()));
    ASSERT_TRUE(WaitFor([&] { return ann->HasControl(); }));
    EXPECT_EQ(alerts->alerts.back(), "Ann has requested control.");
    EXPECT_FALSE(bob->HasControl());
    EXPECT_TRUE(WaitFor([&] { return bobChat->ParticipantsText() == "Ann*\nBob\n"; }));
}

TEST_F(QPCollabChatButtonsTest, LeaveAsksFirstAndTheOthersAreTold) {
    StartBySendingTheScript();
    alerts->answer = kQMAlertCancel;
    ASSERT_TRUE(Click(bobChat->LeaveButton()));
    ASSERT_TRUE(WaitFor([&] {
        return !alerts->alerts.empty() && alerts->alerts.back() == "Do you want to leave this Pendlewick session?";
    }));
    WaitFor([] { return false; }, 300);
    EXPECT_TRUE(bob->IsSessionActive()) << "Cancel keeps the writer in the session";
    EXPECT_TRUE(bobChat->isVisible());

    alerts->answer = kQMAlertOK;
    ASSERT_TRUE(Click(bobChat->LeaveButton()));
    ASSERT_TRUE(WaitFor([&] { return !bob->IsSessionActive(); }));
    EXPECT_TRUE(WaitFor([&] { return annChat->TranscriptText().contains("**** Bob has left the session"); }));
    EXPECT_EQ(annChat->ParticipantsText(), "Ann*\n");
    EXPECT_TRUE(ann->IsSessionActive());
}

TEST_F(QPCollabWindowTest, TheSocketsArePolledWhileASessionIsActiveAndOnlyThen) {
    EXPECT_FALSE(factory->IsPolling());
    QPChildFrame* annWindow = Windows().NewScript();
    QPChildFrame* bobWindow = Windows().NewScript();
    ASSERT_TRUE(annWindow != nullptr && bobWindow != nullptr);
    QMCollabController& ann = factory->GetController();
    ASSERT_TRUE(ann.StartSession(true, &annWindow->GetDocument().GetScriptDocument()));
    EXPECT_TRUE(factory->IsPolling());

    // A guest in the same program: only the event loop runs, so the timer
    // carries the host's answers and the guest's proof.
    factory->port = ann.GetSessionAddress().port;
    QMCollabController bob;
    ASSERT_TRUE(bob.StartSession(false, &bobWindow->GetDocument().GetScriptDocument()));
    EXPECT_TRUE(WaitFor([&] { return ann.GetServer()->CountJoined() == 2; }));

    bob.EndSession();
    EXPECT_TRUE(factory->IsPolling());  // Ann's session goes on
    ann.EndSession();
    EXPECT_TRUE(WaitFor([&] { return !factory->IsPolling(); }, 2000));
}

namespace {

// Tools > Join a Pendlewick Session, in the program with its own dialogs.
class QPJoinSessionWindowTest : public ProgramWithAlertsTest {
protected:
    QMdiSubWindow* ActiveFrame() { return Frame().GetMdiArea()->activeSubWindow(); }
    // Tools > Join through the menu's keys; `answer` runs on the join
    // dialog once it shows.
    bool JoinThroughTheMenu(const std::function<QStringList()>& answer, const std::function<bool()>& done) {
        DeferredKeys keys([] { return ShownModal<QPCollabJoinSessionDialog>() != nullptr; }, answer);
        return SendWhile(Frame(), {QStringLiteral("key alt+t"), QStringLiteral("sleep 0.4"), QStringLiteral("key j")},
                         [&] { return keys.Finished() && done(); });
    }
};

}  // namespace

// Cancelled, the join leaves no session window behind: the script the
// writer was in stays in front.
TEST_F(QPJoinSessionWindowTest, ACancelledJoinLeavesNoWindowAndTheScriptStaysInFront) {
    QPChildFrame* script = NewScriptInFocus();
    ASSERT_NE(script, nullptr);
    QMdiSubWindow* before = ActiveFrame();
    ASSERT_TRUE(JoinThroughTheMenu([] { return QStringList{QStringLiteral("key Escape")}; }, [&] {
        return ShownModal<QPCollabJoinSessionDialog>() == nullptr && Frames() == 1;
    })) << Frames() << " windows";
    EXPECT_TRUE(WaitFor([&] { return ActiveFrame() == before && script->GetTextWindow().hasFocus(); }));
    SaveScreenshot("collab-join-cancelled.png");
}

// A join that cannot reach the host says so and leaves no window either.
TEST_F(QPJoinSessionWindowTest, AJoinThatReachesNoHostLeavesNoWindow) {
    QPChildFrame* script = NewScriptInFocus();
    ASSERT_NE(script, nullptr);
    QMdiSubWindow* before = ActiveFrame();
    // A port nobody listens on: one the system gave and took back.
    int port = 0;
    {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
        port = ntohs(address.sin_port);
        close(probe);
    }
    const auto field = [](const char* name) {
        QPCollabJoinSessionDialog* dialog = ShownModal<QPCollabJoinSessionDialog>();
        return dialog ? dialog->findChild<QLineEdit*>(QString::fromLatin1(name)) : nullptr;
    };
    const auto fill = [&] {
        field("address")->setText(QStringLiteral("127.0.0.1"));
        field("name")->setText(QStringLiteral("Bob"));
        field("port")->setText(QString::number(port));
        if (QLineEdit* passphrase = field("passphrase")) passphrase->setText(QStringLiteral("tide"));
        return QStringList{QStringLiteral("key Return")};
    };
    ASSERT_TRUE(JoinThroughTheMenu(fill, [&] { return !alerts->alerts.empty() && Frames() == 1; }))
        << Frames() << " windows";
    EXPECT_NE(alerts->alerts.front().find("Could not start your Pendlewick session."), std::string::npos)
        << alerts->alerts.front();
    EXPECT_TRUE(WaitFor([&] { return ActiveFrame() == before; }));
}
