/*
 * Checks how a notification center picks the observers for a post, orders them, and copes with
 * changes made while a post is being delivered. The fixture owns the center, three recorders and
 * three sender addresses. Recorders append to one global log, and reading it through Log() also
 * empties it, so an expectation covers just the posts since the last read. A recorder's onNotify
 * callback lets a test act from inside a delivery: add, remove, destroy, throw or post again. The
 * later tests defer pairs of name and sender, then release them by simulated idle time or by
 * calling Perform.
 */
#include "QMNotificationCenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QMException.h"
#include "QMObserver.h"
#include "QPIdleActionInvokers.h"

namespace {

// One log for all recorders, so that the order of calls across different observers can be
// compared.
std::vector<std::string> gNotificationLog;

// Logs "<tag>:<message name>" for every notification it receives.
class Recorder : public QMObserver {
public:
    Recorder() = default;
    explicit Recorder(std::string tag) : tag(std::move(tag)) {}
    void Notify(const QMNotification& notification) override {
        gNotificationLog.push_back(tag + ":" + notification.GetName());
        if (onNotify) {
            // This has to stay the last step: the callback may destroy this recorder, and reading
            // a member after it would touch freed memory.
            onNotify(notification);
        }
    }
    std::string tag;
    std::function<void(const QMNotification&)> onNotify;
};

class QMNotificationCenterTest : public testing::Test {
protected:
    QMNotificationCenterTest() {
        // The log is global and outlives the fixture, so lines left by an earlier test must go
        // first.
        gNotificationLog.clear();
        // Consecutive in memory, so observers[0] < observers[1] < observers[2].
        for (int i = 0; i < 3; ++i) {
            observers[i].tag = std::string(1, static_cast<char>('a' + i));
        }
    }
    std::vector<std::string> Log() { return std::exchange(gNotificationLog, {}); }

    QMNotificationCenter center;
    Recorder observers[3];
    Recorder& a = observers[0];
    Recorder& b = observers[1];
    Recorder& c = observers[2];
    // The values don't matter, just the addresses, which stand for senders. Being elements of one
    // array they also have a fixed order, s1 < s2 < s3, which the test of deferred pairs relies
    // on.
    const int senders[3] = {};
    const void* s1 = &senders[0];
    const void* s2 = &senders[1];
    const void* s3 = &senders[2];
};

using Lines = std::vector<std::string>;

// Registers c, a, b and expects a, b, c. The registration of b for "Y" must not add a second
// "b:X".
TEST_F(QMNotificationCenterTest, ObserversAreCalledByAddressNotRegistrationOrder) {
    center.AddObserver(&c, "X");
    center.AddObserver(&a, "X");
    center.AddObserver(&b, "X");
    center.AddObserver(&b, "Y");
    center.PostNamedMessage("X", nullptr);
    EXPECT_EQ(Log(), (Lines{"a:X", "b:X", "c:X"}));
    // Names are compared exactly.
    center.PostNamedMessage("x", nullptr);
    EXPECT_TRUE(Log().empty());
}

TEST_F(QMNotificationCenterTest, SenderFilters) {
    center.AddObserver(&a, "X", s1);
    center.AddObserver(&b, "X");
    center.PostNamedMessage("X", s1);
    EXPECT_EQ(Log(), (Lines{"a:X", "b:X"}));
    center.PostNamedMessage("X", s2);
    EXPECT_EQ(Log(), (Lines{"b:X"}));
    // A post without sender reaches only registrations for every sender.
    center.PostNamedMessage("X", nullptr);
    EXPECT_EQ(Log(), (Lines{"b:X"}));
}

TEST_F(QMNotificationCenterTest, RegistrationForEverySenderReplacesTheFilteredOnes) {
    center.AddObserver(&a, "X", s1);
    center.AddObserver(&a, "X", s2);
    center.AddObserver(&a, "X");
    center.AddObserver(&a, "X", s1);  // changes nothing
    // s1 was filtered, then covered by the general registration, then asked for again; s3 was
    // never named. One line per post shows that no filtered registration survives beside the
    // general one, which would have logged s1 twice.
    for (const void* sender : {s1, s2, s3}) {
        center.PostNamedMessage("X", sender);
    }
    EXPECT_EQ(Log(), (Lines{"a:X", "a:X", "a:X"}));
    // One removal takes the single remaining registration.
    center.RemoveObserver(&a, "X");
    center.PostNamedMessage("X", s1);
    EXPECT_TRUE(Log().empty());
}

// Posts reach their observers through an index by sender: after any mix of
// registrations and removals each post must reach exactly the observers a
// walk over all of the name's registrations would pick, in address order.
TEST_F(QMNotificationCenterTest, EveryPostReachesWhatItsRegistrationsSayInAddressOrder) {
    // An array, so ascending index is ascending address and the expected lines can be built by a
    // plain loop over i.
    Recorder many[8];
    for (int i = 0; i < 8; ++i) {
        many[i].tag = std::to_string(i);
    }
    const char* names[] = {"X", "Y"};
    const void* from[] = {nullptr, s1, s2, s3};
    // The model: per name and observer, every sender or a set of senders.
    struct Heard {
        // Once this is set the sender list stays empty, as the general registration absorbs the
        // filtered ones.
        bool all = false;
        std::vector<const void*> senders;
        bool registered = false;
    };
    Heard model[2][8];
    uint32_t seed = 11;
    // A small generator with a fixed seed, so a failure comes back at the same step on each run.
    // The unsigned multiplication wraps by definition; the comma expression first advances the
    // seed and then returns 15 of its upper bits.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int step = 0; step < 3000; ++step) {
        const int name = int(next() % 2), observer = int(next() % 8);
        const void* sender = from[next() % 4];
        Heard& heard = model[name][observer];
        // Two of the four values add, one removes a single name and one removes all names, so
        // registrations build up but are also torn down often.
        switch (next() % 4) {
            case 0:
            case 1:
                center.AddObserver(&many[observer], names[name], sender);
                heard.registered = true;
                if (sender == nullptr) {
                    heard.all = true;
                    heard.senders.clear();
                } else if (!heard.all && std::find(heard.senders.begin(), heard.senders.end(), sender) == heard.senders.end()) {
                    heard.senders.push_back(sender);
                }
                break;
            case 2:
                center.RemoveObserver(&many[observer], names[name]);
                heard = Heard{};
                break;
            default:
                // An empty name removes the observer from every name, so the model clears both
                // rows.
                center.RemoveObserver(&many[observer], "");
                model[0][observer] = Heard{};
                model[1][observer] = Heard{};
                break;
        }
        const int postName = int(next() % 2);
        const void* postSender = from[next() % 4];
        center.PostNamedMessage(names[postName], postSender);
        Lines expected;
        for (int i = 0; i < 8; ++i) {
            const Heard& h = model[postName][i];
            // A post without a sender matches general registrations alone, so the sender list is
            // searched just for a real sender.
            const bool hears = h.registered && (h.all || (postSender != nullptr &&
                                                          std::find(h.senders.begin(), h.senders.end(), postSender) !=
                                                              h.senders.end()));
            if (hears) {
                expected.push_back(many[i].tag + ":" + names[postName]);
            }
        }
        // Stops at the first mismatch: once center and model differ, later steps would add nothing
        // but noise. The step number tells where to halt when replaying the sequence.
        ASSERT_EQ(Log(), expected) << "step " << step;
    }
}

TEST_F(QMNotificationCenterTest, RemoveByNameOrFromEveryName) {
    center.AddObserver(&a, "X", s1);
    center.AddObserver(&a, "X", s2);
    center.AddObserver(&a, "Y");
    center.AddObserver(&b, "X");
    // Takes both filtered registrations of a for "X" at once, but leaves its "Y" alone.
    center.RemoveObserver(&a, "X");
    center.PostNamedMessage("X", s1);
    center.PostNamedMessage("Y", nullptr);
    EXPECT_EQ(Log(), (Lines{"b:X", "a:Y"}));
    center.RemoveObserver(&a, "");
    center.RemoveObserver(&c, "Z");  // never registered: fine
    center.PostNamedMessage("Y", nullptr);
    EXPECT_TRUE(Log().empty());
}

TEST_F(QMNotificationCenterTest, ObserverAddedDuringADeliveryWaitsForTheOutermostToEnd) {
    center.AddObserver(&b, "X");
    center.AddObserver(&b, "Nested");
    b.onNotify = [&](const QMNotification& n) {
        // The callback also runs for "Nested", so without this test on the name it would post
        // "Nested" from within itself without end.
        if (n.GetName() == "X") {
            center.AddObserver(&a, "X");
            center.AddObserver(&c, "Nested");
            center.PostNamedMessage("Nested", nullptr);
            // The nested post has already returned here, yet the center still counts as posting
            // because the delivery of "X" goes on. This is why c, added for "Nested", missed that
            // inner post.
            EXPECT_TRUE(center.IsPosting());
        }
    };
    center.PostNamedMessage("X", nullptr);
    EXPECT_EQ(Log(), (Lines{"b:X", "b:Nested"}));
    EXPECT_FALSE(center.IsPosting());
    // Stops b from registering and posting again, so the second round shows just the effect of the
    // registrations that had waited.
    b.onNotify = nullptr;
    center.PostNamedMessage("X", nullptr);
    center.PostNamedMessage("Nested", nullptr);
    EXPECT_EQ(Log(), (Lines{"a:X", "b:X", "b:Nested", "c:Nested"}));
}

// a has the lower address and runs first, so c is still due for "X" when a removes it from "Y".
// Afterwards c hears "X" again, because that registration was never taken away.
TEST_F(QMNotificationCenterTest, ObserverRemovedDuringADeliveryHearsNothingMoreUntilItEnds) {
    center.AddObserver(&a, "X");
    center.AddObserver(&c, "X");
    center.AddObserver(&c, "Y");
    a.onNotify = [&](const QMNotification& n) {
        if (n.GetName() == "X") {
            center.RemoveObserver(&c, "Y");  // one name only...
            center.PostNamedMessage("Y", nullptr);
        }
    };
    center.PostNamedMessage("X", nullptr);
    // ...yet c is silent for every name for the rest of the delivery.
    EXPECT_EQ(Log(), (Lines{"a:X"}));
    a.onNotify = nullptr;
    center.PostNamedMessage("X", nullptr);
    center.PostNamedMessage("Y", nullptr);
    EXPECT_EQ(Log(), (Lines{"a:X", "c:X"}));
}

TEST_F(QMNotificationCenterTest, RemoveThenAddDuringADeliveryKeepsTheAdd) {
    center.AddObserver(&a, "X");
    center.AddObserver(&c, "X");
    a.onNotify = [&](const QMNotification&) {
        center.RemoveObserver(&c, "");
        // Comes after the removal and must survive it. The new registration is filtered by s1, so
        // the later post without sender reaches a alone, while the post from s1 reaches a and c;
        // the old general registration of c is gone.
        center.AddObserver(&c, "X", s1);
    };
    center.PostNamedMessage("X", nullptr);
    EXPECT_EQ(Log(), (Lines{"a:X"}));
    a.onNotify = nullptr;
    center.PostNamedMessage("X", nullptr);
    center.PostNamedMessage("X", s1);
    EXPECT_EQ(Log(), (Lines{"a:X", "a:X", "c:X"}));
}

TEST_F(QMNotificationCenterTest, ObserverDestroyedInsideItsNotifyIsNotCalledAgain) {
    auto doomed = std::make_unique<Recorder>("d");
    center.AddObserver(doomed.get(), "X");
    center.AddObserver(doomed.get(), "Y");
    center.AddObserver(&a, "Y");
    doomed->onNotify = [&](const QMNotification& n) {
        if (n.GetName() == "X") {
            // Destroyed without unregistering: its destructor does that.
            // This closure dies with it, so what it needs is copied first.
            QMNotificationCenter* const centre = &center;
            doomed.reset();
            // The doomed recorder was registered for "Y" too, but this post comes after its
            // destruction, so just a may be called.
            centre->PostNamedMessage("Y", nullptr);
        }
    };
    center.PostNamedMessage("X", nullptr);
    EXPECT_EQ(Log(), (Lines{"d:X", "a:Y"}));
    center.PostNamedMessage("Y", nullptr);
    center.PostNamedMessage("X", nullptr);
    EXPECT_EQ(Log(), (Lines{"a:Y"}));
}

TEST_F(QMNotificationCenterTest, ObserverDestroyedWhileRegisteredIsUnregistered) {
    auto gone = std::make_unique<Recorder>("g");
    center.AddObserver(gone.get(), "X", s1);
    // Here the observer goes away outside of any delivery, while the center lives on and is posted
    // to next.
    gone.reset();
    center.PostNamedMessage("X", s1);
    EXPECT_TRUE(Log().empty());
}

TEST_F(QMNotificationCenterTest, ThrowingObserverLeavesTheCenterUsable) {
    center.AddObserver(&a, "X");
    a.onNotify = [&](const QMNotification&) {
        // Queued, because a delivery is running; the throw that follows must not lose it.
        center.AddObserver(&b, "X");
        throw QMException("observer failed", 3);
    };
    EXPECT_THROW(center.PostNamedMessage("X", nullptr), QMException);
    EXPECT_FALSE(center.IsPosting());
    a.onNotify = nullptr;
    // Discards the "a:X" logged before the throw, so the next expectation covers the second post
    // alone.
    Log();
    // The queued registration was applied when the delivery unwound.
    center.PostNamedMessage("X", nullptr);
    EXPECT_EQ(Log(), (Lines{"a:X", "b:X"}));
}

TEST_F(QMNotificationCenterTest, InfoAndTypedPosts) {
    std::string info;
    // Starts as null, so the comparison with s2 proves that the sender really came through the
    // notification.
    const void* sender = nullptr;
    a.onNotify = [&](const QMNotification& n) {
        info = n.GetMessage()->GetInfo();
        sender = n.GetSender();
    };
    center.AddObserver(&a, "X");
    center.PostNamedMessageWithInfo("X", "details", s2);
    EXPECT_EQ(info, "details");
    EXPECT_EQ(sender, s2);
}

TEST_F(QMNotificationCenterTest, SuspendedCenterDropsPosts) {
    center.AddObserver(&a, "X");
    {
        // Suspends the center until the end of the block. Posts made meanwhile are dropped, not
        // kept: after the block the log is still empty, and one new post gives exactly one line.
        QMNotificationCenter::SuspendScope suspended(&center);
        center.PostNamedMessage("X", nullptr);
        center.PostMessage(QMNotification(QMGenericMessage("X"), nullptr));
    }
    EXPECT_TRUE(Log().empty());
    EXPECT_FALSE(center.IsSuspended());
    center.PostNamedMessage("X", nullptr);
    EXPECT_EQ(Log(), (Lines{"a:X"}));
}

// Deferred posts go out from the idle loop after one second of idleness.
class DeferredTest : public QMNotificationCenterTest {
protected:
    // The argument is the total idle time since the period began, in milliseconds, not an addition
    // to the last call. IdleFor(999) followed by IdleFor(1000) is therefore one millisecond of
    // progress, not two seconds.
    void IdleFor(int32_t elapsed) { QPBaseIdleActionInvoker::TickAll(elapsed); }
    void NewIdlePeriod() { QPBaseIdleActionInvoker::ResetAll(); }
};

TEST_F(DeferredTest, PairDeferredThreeTimesGoesOutOnceAfterOneIdleSecond) {
    center.AddObserver(&a, "X");
    const void* seen = nullptr;
    a.onNotify = [&](const QMNotification& n) { seen = n.GetSender(); };
    NewIdlePeriod();
    // Repeating the same name and sender keeps one pending pair, so three calls lead to a single
    // "a:X".
    for (int i = 0; i < 3; ++i) {
        center.PostDeferredMessage("X", s1);
    }
    EXPECT_TRUE(center.HasDeferredNotifications());
    IdleFor(999);
    EXPECT_TRUE(Log().empty());
    IdleFor(1000);
    EXPECT_EQ(Log(), (Lines{"a:X"}));
    EXPECT_EQ(seen, s1);
    EXPECT_FALSE(center.HasDeferredNotifications());
    IdleFor(2000);
    EXPECT_TRUE(Log().empty());
}

TEST_F(DeferredTest, InputRestartsTheWait) {
    center.AddObserver(&a, "X");
    NewIdlePeriod();
    center.PostDeferredMessage("X", nullptr);
    IdleFor(900);
    NewIdlePeriod();  // a key press
    // 900 before the reset and 999 after it would be well over a second together, but the reset
    // throws the first part away.
    IdleFor(999);
    EXPECT_TRUE(Log().empty());
    IdleFor(1000);
    EXPECT_EQ(Log(), (Lines{"a:X"}));
}

TEST_F(DeferredTest, CancelledPairIsNotPosted) {
    center.AddObserver(&a, "X");
    NewIdlePeriod();
    center.PostDeferredMessage("X", s1);
    // Name and sender together identify the pair, so both must match what was deferred.
    center.CancelDeferredMessage("X", s1);
    EXPECT_FALSE(center.HasDeferredNotifications());
    IdleFor(1000);
    EXPECT_TRUE(Log().empty());
}

TEST_F(DeferredTest, PairsGoOutBySenderAddressThenName) {
    std::vector<const void*> order;
    a.onNotify = [&](const QMNotification& n) { order.push_back(n.GetSender()); };
    center.AddObserver(&a, "B");
    center.AddObserver(&a, "A");
    center.PostDeferredMessage("B", s2);
    center.PostDeferredMessage("B", s1);
    center.PostDeferredMessage("A", s2);
    center.PostDeferredMessage("A", s1);
    // Sends the pending pairs at once, with no idle time needed. The sender is compared first: s1
    // with "A" and "B", then s2 with "A" and "B", whatever the order of deferral.
    center.Perform();
    EXPECT_EQ(Log(), (Lines{"a:A", "a:B", "a:A", "a:B"}));
    EXPECT_EQ(order, (std::vector<const void*>{s1, s1, s2, s2}));
}

TEST_F(DeferredTest, PairsDeferredDuringThePostsWaitForTheNextPass) {
    center.AddObserver(&a, "X");
    // Defers the same pair again from inside its own delivery. If a pass also picked up new pairs,
    // Perform would never return.
    a.onNotify = [&](const QMNotification&) { center.PostDeferredMessage("X", nullptr); };
    center.PostDeferredMessage("X", nullptr);
    center.Perform();
    EXPECT_EQ(Log().size(), 1u);
    EXPECT_TRUE(center.HasDeferredNotifications());
}

TEST_F(DeferredTest, PairThatComesDueWhileSuspendedIsLost) {
    center.AddObserver(&a, "X");
    center.PostDeferredMessage("X", nullptr);
    center.SetSuspended(true);
    // The pair is taken off the pending list even though the suspended center drops the post, so
    // the second Perform finds nothing to send.
    center.Perform();
    center.SetSuspended(false);
    center.Perform();
    EXPECT_TRUE(Log().empty());
}

TEST_F(DeferredTest, ThrowingObserverKeepsTheUnsentPairs) {
    center.AddObserver(&a, "A");
    center.AddObserver(&a, "B");
    a.onNotify = [&](const QMNotification& n) {
        if (n.GetName() == "A") {
            throw QMException("observer failed", 3);
        }
    };
    center.PostDeferredMessage("A", nullptr);
    center.PostDeferredMessage("B", nullptr);
    // "A" sorts before "B", so the throw comes while "B" is still unsent. "A" counts as sent: the
    // next pass delivers "B" alone and does not retry the failed one.
    EXPECT_THROW(center.Perform(), QMException);
    a.onNotify = nullptr;
    Log();
    center.Perform();
    EXPECT_EQ(Log(), (Lines{"a:B"}));
}

}  // namespace
