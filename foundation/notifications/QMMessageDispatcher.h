#pragma once

// Routes the named messages of one control (an edit control, the script
// text) to the handlers attached to it. Unlike the notification centre it
// is local to its control and has no sender filter.
//
// A dispatch delivers to the handlers registered under the message's name
// when it starts, in ascending order of their addresses, each once. A
// handler detached or destroyed during the dispatch is not called later in
// it, and the dispatch stops cleanly if a handler destroys the dispatcher.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

class QMMessage;
class QMMessageHandler;

class QMMessageDispatcher {
public:
    QMMessageDispatcher();
    // Detaches every handler; the handlers themselves live on.
    virtual ~QMMessageDispatcher();

    QMMessageDispatcher(const QMMessageDispatcher&) = delete;
    QMMessageDispatcher& operator=(const QMMessageDispatcher&) = delete;

    // Registers the handler under each of its names. Null is ignored.
    void AddHandler(QMMessageHandler* handler);
    // Removes the handler from every name; the names stay in the registry.
    void RemoveHandler(QMMessageHandler* handler);

    void DispatchMessage(const QMMessage& message);

    bool HasHandler(const std::string& name, const QMMessageHandler* handler) const;

private:
    // Ordered by handler address.
    std::map<std::string, std::set<uintptr_t>> fRegistry;
    // Tells a running dispatch that the dispatcher was destroyed under it.
    std::shared_ptr<bool> fAlive;
};
