/*
 * Checks how messages reach handlers by name and what happens when handlers or dispatchers come
 * and go. A handler collects its message names on construction and then attaches through SetOwner;
 * each delivery adds a line to a shared log. Delivery follows the handlers' addresses, so expected
 * orders are worked out at run time. A callback in the handler lets a test change attachments, or
 * destroy objects, in the middle of a dispatch.
 */
#include "QMMessageDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QMMessage.h"
#include "QMMessageHandler.h"
#include "QMMouseListener.h"
#include "QMMouseEvent.h"
#include "QMTypedMessages.h"

namespace {

std::vector<std::string> gDispatchLog;

class Handler : public QMMessageHandler {
public:
    Handler() = default;
    Handler(std::string tag, std::vector<std::string> names) : tag(std::move(tag)) {
        for (auto& name : names) {
            AddMessageName(std::move(name));
        }
    }
    bool HandleMessage(const QMMessage& message) override {
        gDispatchLog.push_back(tag + ":" + message.GetName());
        // Runs after the log entry, so a callback that destroys the dispatcher still leaves its
        // line.
        if (onMessage) {
            onMessage();
        }
        // The answer doesn't stop delivery: two handlers of one name are both called.
        return true;
    }
    std::string tag;
    std::function<void()> onMessage;
};

using Lines = std::vector<std::string>;

Lines TakeDispatchLog() { return std::exchange(gDispatchLog, {}); }

TEST(QMMessageDispatcher, DeliversByNameOnceEachInAddressOrder) {
    TakeDispatchLog();
    QMMessageDispatcher dispatcher;
    Handler both("both", {"Edit Lose Focus", "Tab Key Received"});
    Handler focus("focus", {"Edit Lose Focus"});
    both.SetOwner(&dispatcher);
    focus.SetOwner(&dispatcher);
    focus.SetOwner(&dispatcher);  // re-attaching changes nothing

    dispatcher.DispatchMessage(QMTabKeyMessage(false));
    EXPECT_EQ(TakeDispatchLog(), (Lines{"both:Tab Key Received"}));
    dispatcher.DispatchMessage(QMGenericMessage("Edit Lose Focus"));
    Lines expected = &both < &focus ? Lines{"both:Edit Lose Focus", "focus:Edit Lose Focus"}
                                    : Lines{"focus:Edit Lose Focus", "both:Edit Lose Focus"};
    EXPECT_EQ(TakeDispatchLog(), expected);
    // Unknown names and other cases are dropped.
    dispatcher.DispatchMessage(QMGenericMessage("edit lose focus"));
    dispatcher.DispatchMessage(QMGenericMessage("Nobody"));
    EXPECT_TRUE(TakeDispatchLog().empty());
}

TEST(QMMessageDispatcher, MovingAHandlerRemovesItFromEveryNameOfTheFirst) {
    TakeDispatchLog();
    QMMessageDispatcher one;
    QMMessageDispatcher two;
    Handler handler("h", {"A", "B"});
    handler.SetOwner(&one);
    // Attaching to a second dispatcher has to detach from the first under both names, or the
    // dispatch of A through it would still arrive.
    handler.SetOwner(&two);
    EXPECT_FALSE(one.HasHandler("A", &handler));
    EXPECT_FALSE(one.HasHandler("B", &handler));
    EXPECT_EQ(handler.GetOwner(), &two);
    one.DispatchMessage(QMGenericMessage("A"));
    two.DispatchMessage(QMGenericMessage("B"));
    EXPECT_EQ(TakeDispatchLog(), (Lines{"h:B"}));
}

TEST(QMMessageDispatcher, EitherSideMayDieFirst) {
    TakeDispatchLog();
    Handler survivor("s", {"A"});
    {
        QMMessageDispatcher dispatcher;
        auto gone = std::make_unique<Handler>("g", std::vector<std::string>{"A"});
        gone->SetOwner(&dispatcher);
        survivor.SetOwner(&dispatcher);
        // Destroying an attached handler must take it off the dispatcher, which is still in use in
        // the next line.
        gone.reset();
        dispatcher.DispatchMessage(QMGenericMessage("A"));
        EXPECT_EQ(TakeDispatchLog(), (Lines{"s:A"}));
    }
    EXPECT_EQ(survivor.GetOwner(), nullptr);
}

TEST(QMMessageDispatcher, HandlerDetachedDuringADispatchIsNotCalledLater) {
    TakeDispatchLog();
    QMMessageDispatcher dispatcher;
    // Sorted by address, which is the delivery order.
    std::vector<std::unique_ptr<Handler>> handlers;
    for (int i = 0; i < 3; ++i) {
        handlers.push_back(std::make_unique<Handler>(std::to_string(i), std::vector<std::string>{"A"}));
    }
    // Comparing unique_ptrs compares the addresses they hold; the tags are then renumbered, so
    // that handler 0 is called first.
    std::sort(handlers.begin(), handlers.end());
    for (size_t i = 0; i < handlers.size(); ++i) {
        handlers[i]->tag = std::to_string(i);
        handlers[i]->SetOwner(&dispatcher);
    }
    Handler added("new", {"A"});
    handlers[0]->onMessage = [&] {
        // Detaches one later handler, destroys another and attaches a new one; none of them may be
        // called in the running dispatch.
        handlers[1]->SetOwner(nullptr);
        handlers[2].reset();
        added.SetOwner(&dispatcher);
    };
    dispatcher.DispatchMessage(QMGenericMessage("A"));
    EXPECT_EQ(TakeDispatchLog(), (Lines{"0:A"}));
    handlers[0]->onMessage = nullptr;
    dispatcher.DispatchMessage(QMGenericMessage("A"));
    // Handler 0 and the new one answer; their order depends on addresses, so only the count is
    // checked.
    EXPECT_EQ(TakeDispatchLog().size(), 2u);
}

TEST(QMMessageDispatcher, HandlerMayDestroyTheDispatcher) {
    TakeDispatchLog();
    auto dispatcher = std::make_unique<QMMessageDispatcher>();
    Handler first("1", {"A"});
    Handler second("2", {"A"});
    first.SetOwner(dispatcher.get());
    second.SetOwner(dispatcher.get());
    // Either handler may have the lower address, so both get the closer and whichever runs first
    // destroys the dispatcher. DispatchMessage must then return without calling the other or using
    // its own members.
    auto closer = [&] { dispatcher.reset(); };
    first.onMessage = closer;
    second.onMessage = closer;
    dispatcher->DispatchMessage(QMGenericMessage("A"));
    EXPECT_EQ(TakeDispatchLog().size(), 1u);
    EXPECT_EQ(first.GetOwner(), nullptr);
    EXPECT_EQ(second.GetOwner(), nullptr);
}

TEST(QMMouseListener, DefaultsChooseNoTrackerAndIgnoreEverything) {
    QMMouseListener listener;
    QMMouseEvent event;
    // No tracker is the default answer; the remaining calls need only return.
    EXPECT_EQ(listener.MouseDown(event), nullptr);
    listener.MouseUp(event);
    listener.BeginTracking(event);
    listener.MouseMoved(event);
    listener.EndTracking(event);
}

}  // namespace
