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
    NameEntry& registered = fRegistry[name];
    const uintptr_t address = Address(observer);
    Filter& filter = registered.observers[address];
    if (sender == nullptr) {
        for (const uintptr_t from : filter.senders) {
            if (auto list = registered.bySender.find(from); list != registered.bySender.end()) {
                list->second.erase(address);
                if (list->second.empty()) {
                    registered.bySender.erase(list);
                }
            }
        }
        filter.allSenders = true;
        filter.senders.clear();
        registered.everySender.insert(address);
    } else if (!filter.allSenders) {
        filter.senders.insert(Address(sender));
        registered.bySender[Address(sender)].insert(address);
    }
}

void QMNotificationCenter::NameEntry::erase(uintptr_t observer) {
    const auto found = observers.find(observer);
    if (found == observers.end()) {
        return;
    }
    for (const uintptr_t sender : found->second.senders) {
        if (auto list = bySender.find(sender); list != bySender.end()) {
            list->second.erase(observer);
            if (list->second.empty()) {
                bySender.erase(list);
            }
        }
    }
    everySender.erase(observer);
    observers.erase(found);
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
    // The observers for every sender and those for this one, merged in
    // address order: the order of the name's whole list, which delivered
    // to exactly these. An observer is in one of the two at most.
    const NameEntry& registered = entry->second;
    const uintptr_t sender = Address(notification.GetSender());
    static const std::set<uintptr_t> kNone;
    const std::set<uintptr_t>* some = &kNone;
    if (sender != 0) {
        if (const auto list = registered.bySender.find(sender); list != registered.bySender.end()) {
            some = &list->second;
        }
    }
    auto all = registered.everySender.begin();
    auto one = some->begin();
    while (all != registered.everySender.end() || one != some->end()) {
        const bool takeAll = one == some->end() || (all != registered.everySender.end() && *all < *one);
        const uintptr_t observer = takeAll ? *all++ : *one++;
        if (fPendingRemovals.contains(observer)) {
            continue;
        }
        reinterpret_cast<QMObserver*>(observer)->Notify(notification);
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
