/*
 * Answers the host's passphrase challenge as it arrives and queues other packets in fIncoming,
 * which the controller empties through TakeNextPacket. Packets sent before the answer wait in
 * fHeld, so the "add user" sent right after Connect leaves behind the proof. Connect resets both
 * flags and fHeld, so each connection has to be challenged anew.
 */
#include "QMCollabClient.h"

#include "QMCollabController.h"
#include "QMCollabPassphrase.h"
#include "QMScopedValue.h"

namespace C = QMCollabCommands;

bool QMCollabClient::Connect(const QMNetworkAddress& address) {
    fAcknowledged = false;
    fAnswered = false;
    fHeld.clear();
    return fSocket.Connect(address);
}

void QMCollabClient::SendPacket(const QMCollabPacket& packet) {
    if (!fAnswered) {
        fHeld.push_back(packet);
        return;
    }
    fSocket.SendPacket(packet);
}

void QMCollabClient::Close() {
    fHeld.clear();
    fSocket.CloseAfterSending(500);
    fIncoming.clear();
}

QMCollabPacket QMCollabClient::TakeNextPacket() {
    if (fIncoming.empty()) return QMCollabPacket::Invalid();
    QMCollabPacket next = std::move(fIncoming.front());
    fIncoming.pop_front();
    return next;
}

bool QMCollabClient::OnReceive(QMNetworkSocket& socket) {
    QMCollabPacket packet = socket.ReceivePacket();
    if (packet.IsInvalid()) return false;
    if (packet.Is(C::kChallenge)) {
        // Goes straight to the socket: SendPacket would hold the proof back, since fAnswered is
        // still false on the first challenge.
        socket.SendPacket(QMCollabPacket(std::string(C::kProof),
                                         QMCollabPassphrase::Answer(fPassphrase, packet.GetArgument()), 0));
        fAnswered = true;
        while (!fHeld.empty()) {
            socket.SendPacket(fHeld.front());
            fHeld.pop_front();
        }
        return true;
    }
    if (packet.Is(C::kProof)) return true;
    if (packet.Is(C::kAcknowledgement)) fAcknowledged = true;
    fIncoming.push_back(std::move(packet));
    // A packet handled while another one waits on the writer (the control
    // question) stays queued until that one is done, so they keep their
    // order.
    if (fController == nullptr || fProcessing) return true;
    // The session is asked again before each packet because handling one may end it; what is left
    // then stays queued.
    QMScopedValue<bool> processing(fProcessing, true);
    while (!fIncoming.empty() && fController->IsSessionActive()) fController->ProcessNextPacket();
    return true;
}

void QMCollabClient::OnClose(QMNetworkSocket&) {
    if (fController != nullptr) fController->HostConnectionLost();
}
