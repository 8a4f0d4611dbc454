#pragma once

// The collaboration factory of the window layer: the host and join
// dialogs, the chat window, and a timer that runs the collaboration
// sockets' queue on the main thread.

#include <QObject>

#include "QMCollabFactory.h"

class QTimer;

class QPCollabFactory : public QMCollabFactory {
public:
    QPCollabFactory();
    ~QPCollabFactory() override;

    bool RunStartSessionDialog(QMCollabSessionChoice& choice) override;
    bool RunJoinSessionDialog(QMCollabSessionChoice& choice) override;
    std::unique_ptr<QMCollabChatDialog> CreateChatDialog(QMCollabChatController& chat) override;

private:
    QTimer* fPoll;
};

class QMSPDocument;

// Commands 350 (host a session with the script) and 351 (join a session
// in a new script window).
inline constexpr int32_t kQPHostSessionCommand = 350;
inline constexpr int32_t kQPJoinSessionCommand = 351;
