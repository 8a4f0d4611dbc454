#pragma once

// Reacts to the named messages a control sends through its dispatcher
// (QMMessageDispatcher). The subclass's constructor lists the names it
// handles; they are read when the handler is attached. A handler belongs
// to whoever made it and detaches itself when it is destroyed.

#include <string>
#include <vector>

class QMMessage;
class QMMessageDispatcher;

class QMMessageHandler {
public:
    QMMessageHandler() = default;
    virtual ~QMMessageHandler();

    QMMessageHandler(const QMMessageHandler&) = delete;
    QMMessageHandler& operator=(const QMMessageHandler&) = delete;

    virtual std::vector<std::string> GetMessageNames() const { return fMessageNames; }
    // Called for every dispatched message whose name the handler listed.
    // The result is not used.
    virtual bool HandleMessage(const QMMessage& message) = 0;

    // Attaches the handler to dispatcher (null: to none), detaching it from
    // its previous one. Attaching to the current owner changes nothing.
    void SetOwner(QMMessageDispatcher* dispatcher);
    QMMessageDispatcher* GetOwner() const { return fOwner; }
    // Forgets dispatcher if it is the owner, without touching it; answers
    // the previous owner. Used by a dispatcher that is being destroyed.
    QMMessageDispatcher* DetachIfOwner(QMMessageDispatcher* dispatcher);

protected:
    void AddMessageName(std::string name) { fMessageNames.push_back(std::move(name)); }

private:
    std::vector<std::string> fMessageNames;
    QMMessageDispatcher* fOwner = nullptr;
};
