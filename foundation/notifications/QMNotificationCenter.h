#pragma once

// The program-wide registry through which components tell each other that
// something changed. Observers register for a message name, optionally for
// one sender only, and are called synchronously inside the post.
//
// Ordering and re-entrancy rules that observers rely on:
// - Observers are called in ascending order of their addresses, not in
//   registration order, and at most once per post.
// - Registrations added or removed while a delivery runs take effect only
//   when the outermost delivery has ended; an observer that asked to be
//   removed (or was destroyed) during a delivery hears nothing more until
//   then.
// - Observers may post from Notify; each nested post walks the registry
//   again under the same rules.
// - Deferred posts are collected as (name, sender) pairs, each pair once,
//   and go out after one second of idleness, ordered by sender address and
//   then by name.
// - While suspended, posts are dropped, and so are deferred pairs that come
//   due.
// Main thread only; nothing is locked.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "QMNotification.h"
#include "QMPeriodicAction.h"

class QMObserver;
class QMPeriodicActionInvoker;

class QMNotificationCenter : public QMPeriodicAction {
public:
    // The idleness after which deferred posts go out, in ms.
    static constexpr int kDeferredDelay = 1000;

    // The program's centre, made on first use and destroyed at exit.
    static QMNotificationCenter* Instance();

    // Asks the periodic-action factory for the one-shot idle invoker that
    // sends the deferred posts; without a registered factory it makes the
    // program's own idle invoker.
    QMNotificationCenter();
    ~QMNotificationCenter() override;

    QMNotificationCenter(const QMNotificationCenter&) = delete;
    QMNotificationCenter& operator=(const QMNotificationCenter&) = delete;

    // Registers for messages named name, from sender only when sender is not
    // null. A registration for every sender replaces the observer's
    // sender-specific ones for that name; a sender-specific one is ignored
    // while one for every sender exists.
    void AddObserver(QMObserver* observer, std::string_view name, const void* sender = nullptr);
    // Unregisters from name whatever the sender filters; an empty name
    // unregisters from every name. Removing what is not there is fine.
    void RemoveObserver(QMObserver* observer, std::string_view name);

    void PostMessage(const QMNotification& notification);
    void PostNamedMessage(std::string_view name, const void* sender);
    void PostNamedMessageWithInfo(std::string_view name, const std::string& info, const void* sender);

    void PostDeferredMessage(std::string_view name, const void* sender);
    void CancelDeferredMessage(std::string_view name, const void* sender);

    void SetSuspended(bool suspended) { fSuspended = suspended; }
    bool IsSuspended() const { return fSuspended; }
    bool IsPosting() const { return fDepth != 0; }
    bool HasDeferredNotifications() const { return !fDeferred.empty(); }

    // Sends the deferred posts.
    void Perform() override;
    bool IsReady() override { return HasDeferredNotifications(); }

    // Called by every observer's destructor: unregisters it from every live
    // centre.
    static void ObserverDestroyed(QMObserver* observer);

    // Suspends the centre for one scope and restores the previous state,
    // also when the scope is left by an exception.
    class SuspendScope {
    public:
        explicit SuspendScope(QMNotificationCenter* center);
        ~SuspendScope();
        SuspendScope(const SuspendScope&) = delete;
        SuspendScope& operator=(const SuspendScope&) = delete;

    private:
        QMNotificationCenter* fCenter;
        bool fWasSuspended;
    };

private:
    // Null: every sender.
    struct Filter {
        bool allSenders = false;
        std::set<uintptr_t> senders;
    };
    // One name's observers by address: walking them in order gives the
    // delivery order. Beside them the same observers indexed by what they
    // hear, so that a post reaches its few observers without passing every
    // other sender's: those for every sender, and those for each sender.
    struct NameEntry {
        std::map<uintptr_t, Filter> observers;
        std::set<uintptr_t> everySender;
        std::unordered_map<uintptr_t, std::set<uintptr_t>> bySender;
        bool empty() const { return observers.empty(); }
        void erase(uintptr_t observer);
    };
    using Registry = std::map<std::string, NameEntry>;

    struct PendingChange {
        enum Kind { kAdd, kRemove } kind;
        const void* sender;
        std::string name;
        QMObserver* observer;
    };

    void Deliver(const QMNotification& notification);
    void EndDelivery();
    void ApplyPendingChanges();

    bool fSuspended = false;
    Registry fRegistry;
    std::set<std::pair<uintptr_t, std::string>> fDeferred;
    std::vector<PendingChange> fPending;
    // Observers with a removal in fPending; the delivery walk skips them.
    std::unordered_set<uintptr_t> fPendingRemovals;
    int fDepth = 0;
    std::unique_ptr<QMPeriodicActionInvoker> fInvoker;
    // The live centres, for ObserverDestroyed.
    QMNotificationCenter* fNextLive = nullptr;
};
