// The navigator's events: every observer hears a Tab, in the order they
// were attached; one detached or a subject destroyed while it notifies;
// the Shift flag shared between windows; and the scene summary edit that
// offers its Tab to the navigator before its owner.

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QMMessageHandler.h"
#include "QMRangeSpec.h"
#include "QMTxEngine.h"
#include "QMTypedMessages.h"
#include "QPGraphicsPlatform.h"
#include "QPNavigatorEvents.h"
#include "QPSceneSummaryEdit.h"
#include "TxGraphicsPlatform.h"

namespace {

struct Recorder : QPNavigatorObserver {
    explicit Recorder(std::string name, std::vector<std::string>& heard, std::function<void(QPNavigatorEvent&)> act = {})
        : name(std::move(name)), heard(heard), act(std::move(act)) {}
    void Notify(QPNavigatorEvent& event) override {
        heard.push_back(name + (event.kind == QPNavigatorEvent::kShiftTab ? "+shift" : ""));
        if (act) act(event);
    }
    std::string name;
    std::vector<std::string>& heard;
    std::function<void(QPNavigatorEvent&)> act;
};

bool Tab(QPNavigatorSubject& source, Qt::Key key = Qt::Key_Tab) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    return HandleNavigatorTabKey(source, nullptr, &press);
}

}  // namespace

TEST(QPNavigatorEventsTest, EveryObserverHearsATabAndAWindowWithoutOneKeepsIt) {
    std::vector<std::string> heard;
    QPNavigatorSubject search;
    EXPECT_FALSE(Tab(search));  // nobody listens: the window's own Tab
    Recorder palette("palette", heard, [](QPNavigatorEvent& e) { e.handled = true; });
    Recorder other("other", heard);
    search.Attach(&palette);
    search.Attach(&other);
    EXPECT_TRUE(Tab(search));
    EXPECT_EQ(heard, (std::vector<std::string>{"palette", "other"}));
    // Other keys are never taken.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_FALSE(HandleNavigatorTabKey(search, nullptr, &letter));
    EXPECT_EQ(heard.size(), 2u);
}

TEST(QPNavigatorEventsTest, ShiftHeldInOneWindowMakesATabInAnotherAShiftTab) {
    std::vector<std::string> heard;
    QPNavigatorSubject strip, table;
    Recorder palette("palette", heard);
    table.Attach(&palette);
    QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_FALSE(HandleNavigatorTabKey(strip, nullptr, &shiftDown));
    Tab(table);
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    HandleNavigatorTabKey(strip, nullptr, &shiftUp);
    Tab(table);
    Tab(table, Qt::Key_Backtab);
    EXPECT_EQ(heard, (std::vector<std::string>{"palette+shift", "palette", "palette+shift"}));
}

TEST(QPNavigatorEventsTest, AnObserverDetachedOrASubjectDestroyedDuringANotificationIsLeftAlone) {
    std::vector<std::string> heard;
    QPNavigatorSubject pane;
    Recorder second("second", heard);
    Recorder first("first", heard, [&](QPNavigatorEvent&) { pane.Detach(&second); });
    pane.Attach(&first);
    pane.Attach(&second);
    Tab(pane);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    EXPECT_EQ(pane.ObserverCount(), 1u);

    // The first observer destroys the window that sent the event: the
    // second is not told, and nothing touches the freed subject.
    heard.clear();
    auto doomed = std::make_unique<QPNavigatorSubject>();
    Recorder killer("killer", heard, [&](QPNavigatorEvent&) { doomed.reset(); });
    Recorder late("late", heard);
    doomed->Attach(&killer);
    doomed->Attach(&late);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    HandleNavigatorTabKey(*doomed, nullptr, &press);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"killer"});
    // An observer that goes first leaves no dangling entry behind.
    {
        Recorder brief("brief", heard);
        pane.Attach(&brief);
    }
    heard.clear();
    Tab(pane);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
}

namespace {

// The engine on the Qt device, for the summary edit.
class QPSceneSummaryEditTest : public testing::Test {
protected:
    struct PlatformScope {
        explicit PlatformScope(QPGraphicsPlatform& platform) {
            QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
            TxSetGraphicsPlatform(&platform);
        }
        ~PlatformScope() { TxSetGraphicsPlatform(nullptr); }
    };
    struct Owner : QMMessageHandler {
        Owner() {
            AddMessageName(QMMessageNames::kTabKeyReceived);
            AddMessageName(QMEditMessages::kEscapeKey);
            AddMessageName(QMEditMessages::kLoseFocus);
        }
        bool HandleMessage(const QMMessage& message) override {
            heard.push_back(message.GetName());
            return true;
        }
        std::vector<std::string> heard;
    };

    QPGraphicsPlatform platform{72};
    PlatformScope installed{platform};
    QMTxEngineScope engine;
    QWidget parent;
    QPSceneSummaryEdit* edit = new QPSceneSummaryEdit(&parent, QMHideWindow::kYes);
    Owner owner;
};

}  // namespace

TEST_F(QPSceneSummaryEditTest, TabAndEscapeGoToTheOwnerUnlessTheNavigatorTakesTheTab) {
    parent.resize(300, 200);
    parent.show();
    owner.SetOwner(edit);
    edit->BeginEdit(QMRect(10, 10, 200, 80), "Ann waits.", QMLines::kMulti);
    QApplication::setActiveWindow(&parent);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent, 30000));
    ASSERT_TRUE(edit->isVisible());
    edit->SetSelection(QMRangeSpec(10, 10), QMRedraw::kYes);
    QTest::keyClicks(edit, " Bob");
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::keyClick(edit, Qt::Key_Escape);
    // Neither key types into the text.
    EXPECT_EQ(edit->GetText(), "Ann waits. Bob");
    EXPECT_EQ(owner.heard, (std::vector<std::string>{QMMessageNames::kTabKeyReceived, QMEditMessages::kEscapeKey}));

    // With the navigator listening and taking it, the Tab stops there.
    std::vector<std::string> heard;
    Recorder palette("palette", heard, [](QPNavigatorEvent& e) { e.handled = true; });
    edit->Attach(&palette);
    owner.heard.clear();
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(heard, std::vector<std::string>{"palette"});
    EXPECT_TRUE(owner.heard.empty());

    // Its own context menu taking the focus for a moment ends nothing.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(edit, &popup);
    EXPECT_TRUE(owner.heard.empty());
    EXPECT_TRUE(edit->IsShown());

    // Losing the focus tells the owner and hides the in-place editor.
    auto* elsewhere = new QWidget(&parent);
    elsewhere->setFocusPolicy(Qt::StrongFocus);
    elsewhere->setGeometry(250, 150, 20, 20);
    elsewhere->show();
    elsewhere->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return elsewhere->hasFocus(); }, 30000));
    EXPECT_EQ(owner.heard, std::vector<std::string>{QMEditMessages::kLoseFocus});
    EXPECT_FALSE(edit->isVisible());
    EXPECT_FALSE(edit->IsShown());
}
