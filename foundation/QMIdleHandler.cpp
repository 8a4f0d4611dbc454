/*
 * Keeps a program-wide list of idle handlers and calls them in turn. A handler joins the list in
 * its constructor and leaves it in its destructor, so its lifetime controls its registration.
 * Handlers may register, unregister or start another run from inside OnIdle.
 */
#include "QMIdleHandler.h"

#include <algorithm>
#include <vector>

namespace {

// The handlers in registration order. While a walk runs, an unregistered
// handler's slot is only cleared; the outermost walk compacts the list.
struct IdleHandlerList {
    std::vector<QMIdleHandler*> handlers;
    int walking = 0;
};

IdleHandlerList& List() {
    static IdleHandlerList list;
    return list;
}

}  // namespace

QMIdleHandler::QMIdleHandler() { Register(this); }

QMIdleHandler::~QMIdleHandler() { Unregister(this); }

void QMIdleHandler::Register(QMIdleHandler* handler) {
    IdleHandlerList& list = List();
    // A repeated registration is ignored, so a handler has one slot and gets one call per run.
    if (handler == nullptr || std::find(list.handlers.begin(), list.handlers.end(), handler) != list.handlers.end()) {
        return;
    }
    list.handlers.push_back(handler);
}

void QMIdleHandler::Unregister(QMIdleHandler* handler) {
    IdleHandlerList& list = List();
    auto found = std::find(list.handlers.begin(), list.handlers.end(), handler);
    if (found == list.handlers.end() || handler == nullptr) {
        return;
    }
    // Erasing during a walk would shift the later handlers down one place, and the walk would skip
    // the next one.
    if (list.walking > 0) {
        *found = nullptr;
    } else {
        list.handlers.erase(found);
    }
}

void QMIdleHandler::RunAll() {
    IdleHandlerList& list = List();
    struct Walk {
        IdleHandlerList& list;
        explicit Walk(IdleHandlerList& l) : list(l) { ++list.walking; }
        // As a destructor this also runs when OnIdle throws. Nested walks leave the holes alone
        // because an outer walk still counts on its indexes.
        ~Walk() {
            if (--list.walking == 0) {
                std::erase(list.handlers, nullptr);
            }
        }
    } walk(list);

    // Handlers added during this walk lie beyond the count and wait for the next run. Indexes are
    // used because adding one may reallocate the vector and invalidate iterators.
    const size_t count = list.handlers.size();
    for (size_t i = 0; i < count; ++i) {
        if (QMIdleHandler* handler = list.handlers[i]) {
            handler->OnIdle();
        }
    }
}
