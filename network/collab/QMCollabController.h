#pragma once

// The live collaboration session of this running copy: one host that
// listens and sends its script when it starts the session, guests that
// join by address, port and passphrase, and one participant at a time
// holding control (the right to edit), which passes by "change control".
// Every participant, the host included, is a client of the host's
// server; packets go to the server only and come back as it relays them.
//
//   idle --StartSession--> active --script sent/received--> started
//        <--EndSession (leave, chat closed, script closed)--

#include <memory>
#include <string>

#include "QMCollabClient.h"
#include "QMCollabPacketHandler.h"
#include "QMCollabServer.h"
#include "QMNetworkAddress.h"
#include "QMSPTextCollabCommandDelegate.h"

class QMCollabChatController;
class QMSPDocument;

class QMCollabController : public QMCollabPacketHandler {
public:
    QMCollabController();
    ~QMCollabController() override;
    QMCollabController(const QMCollabController&) = delete;
    QMCollabController& operator=(const QMCollabController&) = delete;

    // Sends the packet through the session.
    bool HandlePacket(const QMCollabPacket& packet) override {
        SendPacket(packet);
        return true;
    }
    virtual void SendPacket(const QMCollabPacket& packet);
    // Hosts (asking for the port, name and passphrase) or joins (asking
    // for the address, port, name and passphrase) with the document's
    // script; false when the writer cancels or the session cannot start
    // (the writer is told).
    virtual bool StartSession(bool isHost, QMSPDocument* document);

    void EndSession();
    bool ProcessNextPacket();
    // The connection to the host ended.
    void HostConnectionLost();

    bool IsSessionActive() const { return fActive; }
    bool HasControl() const { return fHasControl; }
    bool IsSessionStarted() const { return fTransferred; }
    bool IsHost() const { return fIsHost; }
    const std::string& GetUserName() const { return fUserName; }
    // The chat found this name taken and renamed this participant: control
    // is asked for, granted and held under the new name.
    void Rename(const std::string& name) { fUserName = name; }
    const QMNetworkAddress& GetSessionAddress() const { return fAddress; }
    QMSPDocument* GetDocument() const { return fDocument; }
    QMCollabClient& GetClient() { return fClient; }
    QMCollabServer* GetServer() const { return fServer.get(); }
    QMCollabChatController* GetChat() const { return fChat.get(); }

    // The limits of the next server this copy hosts.
    void SetServerLimits(const QMCollabServer::Limits& limits) { fLimits = limits; }

    // What the version check compares: the factory's version text.
    static std::string GetVersionText();

private:
    bool StartServer();
    bool JoinServer();
    void SendDocument();
    void ReceiveDocument(const std::string& bytes);
    void ShowVersionMismatch(const std::string& hostVersion);
    void PostSessionChange();

    std::unique_ptr<QMCollabServer> fServer;
    QMCollabServer::Limits fLimits;
    QMCollabClient fClient{this};
    std::unique_ptr<QMCollabChatController> fChat;
    // The chat of the session that ended; its window may still be on the
    // stack that ended it, so it goes when the next session starts.
    std::unique_ptr<QMCollabChatController> fEndedChat;
    QMNetworkAddress fAddress;
    std::string fPassphrase;  // in memory for the session only
    bool fIsHost = false;
    std::string fUserName;
    bool fActive = false;
    bool fHasControl = false;
    QMSPDocument* fDocument = nullptr;  // not owned
    bool fTransferred = false;
    QMSPTextCollabCommandDelegate fDelegate{*this};
};
