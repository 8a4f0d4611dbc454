#pragma once

// What an observer receives: the message and its sender. The sender is an
// untyped object address (often null) that observers compare with the
// objects they watch. A main-thread hand-off (QMNotifyMainThread) delivers
// a notification with neither message nor sender.

#include <string>

#include "QMMessage.h"

class QMNotification {
public:
    QMNotification(const QMMessage& message, const void* sender) : fMessage(&message), fSender(sender) {}
    // No message and no sender.
    QMNotification() = default;

    // Null only for a main-thread hand-off.
    const QMMessage* GetMessage() const { return fMessage; }
    // The message's name, or the empty text when there is no message.
    std::string GetName() const { return fMessage != nullptr ? fMessage->GetName() : std::string(); }
    const void* GetSender() const { return fSender; }

private:
    const QMMessage* fMessage = nullptr;
    const void* fSender = nullptr;
};
