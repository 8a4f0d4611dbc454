/*
 * Keeps clean-up actions in a last-in, first-out list, emptied by an explicit RunAll or by the
 * atexit hook.
 */
#include "QMExitHandlers.h"

#include <cstdlib>
#include <vector>

namespace {

std::vector<std::function<void()>>& Handlers() {
    static auto* handlers = new std::vector<std::function<void()>>();  // never destroyed: used at exit
    return *handlers;
}

void RunAtProcessExit() { QMExitHandlers::RunAll(); }

}  // namespace

void QMExitHandlers::Add(std::function<void()> handler) {
    static const bool hooked = (std::atexit(RunAtProcessExit), true);
    (void)hooked;
    Handlers().push_back(std::move(handler));
}

void QMExitHandlers::RunAll() {
    auto& handlers = Handlers();
    while (!handlers.empty()) {
        auto handler = std::move(handlers.back());
        // Removed before it is called, so a handler that itself calls RunAll is not run twice.
        handlers.pop_back();
        handler();
    }
}
