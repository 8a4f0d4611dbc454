// The live session in the real program: the timer that runs the
// collaboration sockets' queue runs while a session is active and only
// then, and it alone carries the session through the program's event loop.

#include <gtest/gtest.h>

#include "QMCollabController.h"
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

}  // namespace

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
