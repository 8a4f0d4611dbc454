#pragma once

// The collaboration factory of the window layer: the host and join
// dialogs, the chat window, and a timer that runs the collaboration
// sockets' queue on the main thread while a session is active.

#include <QObject>

#include "QMCollabFactory.h"
#include "QMObserver.h"

class QTimer;

class QPCollabFactory : public QMCollabFactory, private QMObserver {
public:
    QPCollabFactory();
    ~QPCollabFactory() override;

    bool RunStartSessionDialog(QMCollabSessionChoice& choice) override;
    bool RunJoinSessionDialog(QMCollabSessionChoice& choice) override;
    std::unique_ptr<QMCollabChatDialog> CreateChatDialog(QMCollabChatController& chat) override;

    // Whether the timer that runs the sockets' queue is running.
    bool IsPolling() const;

private:
    // A session started or ended.
    void Notify(const QMNotification& notification) override;
    void Tick();

    QTimer* fPoll;
};
