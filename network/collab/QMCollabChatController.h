#pragma once

// A participant's chat: turns the writer's chat actions into packets and
// the packets of the session into lines and participant lists of its
// window.

#include <memory>
#include <string>

#include "QMCollabPacketHandler.h"

class QMCollabChatDialog;
class QMCollabController;

class QMCollabChatController : public QMCollabPacketHandler {
public:
    // Makes its window through the collaboration factory.
    QMCollabChatController(QMCollabController* controller, std::string userName);
    ~QMCollabChatController() override;

    bool HandlePacket(const QMCollabPacket& packet) override;
    void SendChat(const std::string& text);
    void Disconnect();
    void StartSession();
    void RequestControl();
    void OpenChat(bool isGuest, const std::string& host, const std::string& port);

    bool IsConnected() const;
    bool HasControl() const;
    bool IsSessionStarted() const;
    void UpdateButtons();
    const std::string& GetUserName() const { return fUserName; }
    QMCollabChatDialog& GetWindow() { return *fWindow; }

private:
    void Send(const QMCollabPacket& packet);

    std::unique_ptr<QMCollabChatDialog> fWindow;
    std::string fUserName;
    QMCollabController* fController;  // not owned
};
