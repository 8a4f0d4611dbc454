#include "QMNotificationCenter.h"

#include "QMObserver.h"
#include "QMPeriodicActionFactory.h"
#include "QMPeriodicActionInvoker.h"
#include "QPIdleActionInvokers.h"

namespace {

// A plain pointer so that observers destroyed during static destruction,
// after the last centre, still find a valid (empty) list.
QMNotificationCenter* gFirstLive = nullptr;

// Process-wide, as the deferred posts of every centre go out from one idle
// loop: a post sent by Perform must not start another Perform.
bool gPerforming = false;

uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

}  // namespace

QMNotificationCenter* QMNotificationCenter::Instance() {
    static QMNotificationCenter center;
    return &center;
}

QMNotificationCenter::QMNotificationCenter() {
    if (QMPeriodicActionFactory* factory = QMPeriodicActionFactory::Instance()) {
        fInvoker = factory->CreateOneShotIdleInvoker(this, kDeferredDelay);
    } else {
        fInvoker = std::make_unique<QPOneShotIdleActionInvoker>(this, kDeferredDelay);
    }
    fNextLive = gFirstLive;
    gFirstLive = this;
}

QMNotificationCenter::~QMNotificationCenter() {
    fInvoker.reset();
    for (QMNotificationCenter** link = &gFirstLive; *link != nullptr; link = &(*link)->fNextLive) {
        if (*link == this) {
            *link = fNextLive;
            break;
        }
    }
}

void QMNotificationCenter::AddObserver(QMObserver* observer, std::string_view nameText, const void* sender) {
    const std::string name(nameText);
    if (observer == nullptr) {
        return;
    }
    if (fDepth != 0) {
        fPending.push_back(PendingChange{PendingChange::kAdd, sender, name, observer});
        return;
    }
    auto& observers = fRegistry[name];
    auto [entry, isNew] = observers.try_emplace(Address(observer));
    Filter& filter = entry->second;
    if (sender == nullptr) {
        filter.allSenders = true;
        filter.senders.clear();
    } else if (!filter.allSenders) {
        filter.senders.insert(Address(sender));
    }
}

void QMNotificationCenter::RemoveObserver(QMObserver* observer, std::string_view nameText) {
    const std::string name(nameText);
    if (observer == nullptr) {
        return;
    }
    if (fDepth != 0) {
        fPending.push_back(PendingChange{PendingChange::kRemove, nullptr, name, observer});
        fPendingRemovals.insert(Address(observer));
        return;
    }
    auto removeFrom = [this, observer](Registry::iterator entry) {
        entry->second.erase(Address(observer));
        return entry->second.empty() ? fRegistry.erase(entry) : std::next(entry);
    };
    if (!name.empty()) {
        if (auto entry = fRegistry.find(name); entry != fRegistry.end()) {
            removeFrom(entry);
        }
        return;
    }
    for (auto entry = fRegistry.begin(); entry != fRegistry.end();) {
        entry = removeFrom(entry);
    }
}

void QMNotificationCenter::PostMessage(const QMNotification& notification) {
    if (fSuspended) {
        return;
    }
    ++fDepth;
    try {
        Deliver(notification);
    } catch (...) {
        // An observer's failure must not leave the centre thinking it is
        // still delivering: registrations would be queued for ever.
        EndDelivery();
        throw;
    }
    EndDelivery();
}

void QMNotificationCenter::Deliver(const QMNotification& notification) {
    if (notification.GetMessage() == nullptr) {
        return;
    }
    // Nothing changes the registry while fDepth is raised, so the walk is
    // stable however the observers react.
    const auto entry = fRegistry.find(notification.GetName());
    if (entry == fRegistry.end()) {
        return;
    }
    const uintptr_t sender = Address(notification.GetSender());
    for (const auto& [observer, filter] : entry->second) {
        if (fPendingRemovals.contains(observer)) {
            continue;
        }
        if (filter.allSenders || (sender != 0 && filter.senders.contains(sender))) {
            reinterpret_cast<QMObserver*>(observer)->Notify(notification);
        }
    }
}

void QMNotificationCenter::EndDelivery() {
    if (--fDepth == 0) {
        ApplyPendingChanges();
    }
}

void QMNotificationCenter::ApplyPendingChanges() {
    // Replayed in arrival order with the depth at zero, so each takes effect
    // at once and the every-sender rule of AddObserver applies.
    const std::vector<PendingChange> pending = std::move(fPending);
    fPending.clear();
    fPendingRemovals.clear();
    for (const PendingChange& change : pending) {
        if (change.kind == PendingChange::kAdd) {
            AddObserver(change.observer, change.name, change.sender);
        } else {
            RemoveObserver(change.observer, change.name);
        }
    }
}

void QMNotificationCenter::PostNamedMessage(std::string_view nameText, const void* sender) {
    const std::string name(nameText);
    if (fSuspended) {
        return;
    }
    const QMGenericMessage message(name);
    PostMessage(QMNotification(message, sender));
}

void QMNotificationCenter::PostNamedMessageWithInfo(std::string_view nameText, const std::string& info,
                                                    const void* sender) {
    const std::string name(nameText);
    if (fSuspended) {
        return;
    }
    const QMGenericMessage message(name, info);
    PostMessage(QMNotification(message, sender));
}

void QMNotificationCenter::PostDeferredMessage(std::string_view nameText, const void* sender) {
    const std::string name(nameText);
    fDeferred.emplace(Address(sender), name);
}

void QMNotificationCenter::CancelDeferredMessage(std::string_view nameText, const void* sender) {
    const std::string name(nameText);
    fDeferred.erase({Address(sender), name});
}

void QMNotificationCenter::Perform() {
    if (gPerforming) {
        return;
    }
    gPerforming = true;
    // Pairs deferred by observers during the posts land in the emptied set
    // and wait for the next idle second.
    auto due = std::move(fDeferred);
    fDeferred.clear();
    auto next = due.begin();
    try {
        for (; next != due.end(); ++next) {
            PostNamedMessage(next->second, reinterpret_cast<const void*>(next->first));
        }
    } catch (...) {
        // The pairs not yet posted go out next time rather than being lost.
        fDeferred.insert(std::next(next), due.end());
        gPerforming = false;
        throw;
    }
    gPerforming = false;
}

void QMNotificationCenter::ObserverDestroyed(QMObserver* observer) {
    for (QMNotificationCenter* center = gFirstLive; center != nullptr; center = center->fNextLive) {
        center->RemoveObserver(observer, std::string());
    }
}

QMNotificationCenter::SuspendScope::SuspendScope(QMNotificationCenter* center)
    : fCenter(center), fWasSuspended(center->IsSuspended()) {
    fCenter->SetSuspended(true);
}

QMNotificationCenter::SuspendScope::~SuspendScope() { fCenter->SetSuspended(fWasSuspended); }
