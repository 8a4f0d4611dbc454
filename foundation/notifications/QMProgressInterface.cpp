/*
 * Turns the three progress messages into calls on the display operations that a subclass supplies.
 * The constructor subscribes and the destructor unsubscribes, both through the program's one
 * centre, and each post then arrives at Notify, which picks the operation by the message's name.
 * Begin reaches the same operations directly, without a post.
 */
#include "QMProgressInterface.h"

#include "QMNotificationCenter.h"
#include "QMProgressMessages.h"

using namespace QMProgressMessages;

QMProgressInterface::QMProgressInterface() { RegisterForProgressMessages(); }

QMProgressInterface::~QMProgressInterface() { UnregisterFromProgressMessages(); }

void QMProgressInterface::RegisterForProgressMessages() {
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    center->AddObserver(this, kStartProgress);
    center->AddObserver(this, kIncrementProgress);
    center->AddObserver(this, kStopProgress);
}

void QMProgressInterface::UnregisterFromProgressMessages() {
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    center->RemoveObserver(this, kStartProgress);
    center->RemoveObserver(this, kIncrementProgress);
    center->RemoveObserver(this, kStopProgress);
}

void QMProgressInterface::Begin(const std::string& text, std::pair<int32_t, int32_t> range) {
    SetRange(range);
    SetText(text);
}

void QMProgressInterface::Stop() { SetPosition(100); }

void QMProgressInterface::Notify(const QMNotification& notification) {
    // A notification may carry no message, as those from QMNotifyMainThread do; there is then no
    // name to match.
    const QMMessage* message = notification.GetMessage();
    if (message == nullptr) {
        return;
    }
    const std::string name = message->GetName();
    // A message that has one of the names but not the matching class (a
    // bare name posted by hand) carries no values and is ignored.
    if (name == kStartProgress) {
        if (const auto* start = dynamic_cast<const QMStartProgressMessage*>(message)) {
            SetRange(start->GetRange());
            SetText(start->GetText());
        }
    } else if (name == kIncrementProgress) {
        if (const auto* increment = dynamic_cast<const QMIncrementProgressMessage*>(message)) {
            Increment(increment->GetSteps());
            if (!increment->GetText().empty()) {
                SetText(increment->GetText());
            }
        }
    } else if (name == kStopProgress) {
        // Matched by name alone, since a bare name has no class to cast to; the call is virtual,
        // so a display's own Stop runs.
        Stop();
    }
}
