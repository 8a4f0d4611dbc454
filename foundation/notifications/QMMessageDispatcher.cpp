#include "QMMessageDispatcher.h"

#include <vector>

#include "QMMessage.h"
#include "QMMessageHandler.h"

namespace {

uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

}  // namespace

QMMessageDispatcher::QMMessageDispatcher() : fAlive(std::make_shared<bool>(true)) {}

QMMessageDispatcher::~QMMessageDispatcher() {
    *fAlive = false;
    for (const auto& [name, handlers] : fRegistry) {
        for (uintptr_t handler : handlers) {
            reinterpret_cast<QMMessageHandler*>(handler)->DetachIfOwner(this);
        }
    }
}

void QMMessageDispatcher::AddHandler(QMMessageHandler* handler) {
    if (handler == nullptr) {
        return;
    }
    for (const std::string& name : handler->GetMessageNames()) {
        fRegistry[name].insert(Address(handler));
    }
}

void QMMessageDispatcher::RemoveHandler(QMMessageHandler* handler) {
    if (handler == nullptr) {
        return;
    }
    for (auto& [name, handlers] : fRegistry) {
        handlers.erase(Address(handler));
    }
}

bool QMMessageDispatcher::HasHandler(const std::string& name, const QMMessageHandler* handler) const {
    const auto entry = fRegistry.find(name);
    return entry != fRegistry.end() && entry->second.contains(Address(handler));
}

void QMMessageDispatcher::DispatchMessage(const QMMessage& message) {
    const std::string name = message.GetName();
    const auto entry = fRegistry.find(name);
    if (entry == fRegistry.end()) {
        return;
    }
    // Who is called is fixed when the dispatch starts; handlers attached
    // during it wait for the next one. Before each call the handler must
    // still be registered: one that was detached or destroyed meanwhile is
    // skipped instead of being called through a dangling pointer.
    const std::vector<uintptr_t> handlers(entry->second.begin(), entry->second.end());
    const std::shared_ptr<bool> alive = fAlive;
    for (uintptr_t handler : handlers) {
        if (!*alive) {
            return;
        }
        const auto current = fRegistry.find(name);
        if (current == fRegistry.end() || !current->second.contains(handler)) {
            continue;
        }
        reinterpret_cast<QMMessageHandler*>(handler)->HandleMessage(message);
    }
}
