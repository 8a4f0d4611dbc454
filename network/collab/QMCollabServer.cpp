#include "QMCollabServer.h"

#include <algorithm>

#include "QMCollabPassphrase.h"
#include "QMLog.h"

namespace C = QMCollabCommands;

namespace {

std::string Describe(const QMNetworkSocket& socket) {
    const QMNetworkAddress peer = socket.GetPeerAddress();
    return peer.host.empty() ? std::string("a connection") : peer.host + ":" + std::to_string(peer.port);
}

// Packets only the server makes: a connection that sends one is not
// relayed.
bool IsServerOnly(const QMCollabPacket& packet) {
    return packet.Is(C::kAcknowledgement) || packet.Is(C::kChallenge) || packet.Is(C::kProof) ||
           packet.Is(C::kSessionEnd) || packet.Is(C::kInvalid);
}

}  // namespace

QMCollabServer::QMCollabServer(std::string passphrase, std::string versionText, Limits limits)
    : fPassphrase(std::move(passphrase)), fVersionText(std::move(versionText)), fLimits(limits) {}

QMCollabServer::~QMCollabServer() {
    fListener.Close();
    for (Guest& guest : fGuests) guest.socket->Close();
}

bool QMCollabServer::Listen(int32_t port) { return !fListener.IsListening() && fListener.Listen(port); }

int32_t QMCollabServer::CountJoined() const {
    return static_cast<int32_t>(std::ranges::count_if(fGuests, [](const Guest& g) { return g.joined && !g.closed; }));
}

QMCollabServer::Guest* QMCollabServer::Find(const QMNetworkSocket& socket) {
    auto found = std::ranges::find_if(fGuests, [&](const Guest& g) { return g.socket.get() == &socket; });
    return found == fGuests.end() ? nullptr : &*found;
}

void QMCollabServer::ForgetClosed() {
    std::erase_if(fGuests, [](const Guest& g) { return g.closed; });
}

void QMCollabServer::OnAccept(QMNetworkSocket&) {
    ForgetClosed();
    const auto waiting = std::ranges::count_if(fGuests, [](const Guest& g) { return !g.joined; });
    if (static_cast<int32_t>(waiting) >= fLimits.maxWaiting || static_cast<int32_t>(fGuests.size()) >= fLimits.maxGuests) {
        // Not taken: the platform socket closes the waiting connection.
        QMLog::Warning("Collaboration: refused a connection: too many connections");
        return;
    }
    auto socket = std::make_shared<QMNetworkSocket>(this);
    if (!fListener.Accept(*socket)) return;
    Guest guest;
    guest.socket = socket;
    guest.challenge = QMCollabPassphrase::MakeChallenge();
    fGuests.push_back(guest);
    socket->SendPacket(QMCollabPacket(std::string(C::kAcknowledgement), fVersionText, 1));
    socket->SendPacket(QMCollabPacket(std::string(C::kChallenge), guest.challenge, 0));
    socket->SetDeadline(fLimits.answerWithinMs);
}

void QMCollabServer::Drop(Guest& guest, const std::string& reason) {
    guest.closed = true;
    // Reports back to OnClose, which finds the guest closed already.
    guest.socket->ConnectionClosed("dropped " + Describe(*guest.socket) + ": " + reason);
}

bool QMCollabServer::OnReceive(QMNetworkSocket& socket) {
    Guest* guest = Find(socket);
    if (guest == nullptr || guest->closed) return false;
    // Until it has joined, a connection may send only its proof: a stranger
    // announcing a longer argument is dropped at the header, before the host
    // buffers any of it.
    const QMCollabPacket packet =
        socket.ReceivePacket(guest->joined ? kQMCollabMaxArgumentLength : kQMCollabMaxProofLength);
    if (packet.IsInvalid()) return false;
    if (!guest->joined) {
        if (!packet.Is(C::kProof)) {
            Drop(*guest, "it sent \"" + packet.GetCommand().substr(0, 40) + "\" before the passphrase");
            return false;
        }
        if (!QMCollabPassphrase::SameInConstantTime(packet.GetArgument(),
                                                    QMCollabPassphrase::Answer(fPassphrase, guest->challenge))) {
            Drop(*guest, "wrong passphrase");
            return false;
        }
        guest->joined = true;
        socket.SetDeadline(0);
        return true;
    }
    if (IsServerOnly(packet)) {
        QMLog::Warning("Collaboration: not relayed: \"" + packet.GetCommand() + "\" from " + Describe(socket));
        return true;
    }
    if (packet.Is(C::kAddUser) || packet.Is(C::kUpdateUser)) guest->name = packet.GetArgument();
    if (packet.Is(C::kDisconnect)) guest->saidGoodbye = true;
    if (packet.Is(C::kChangeControl)) fControlHolder = packet.GetArgument();
    Broadcast(packet, &socket);
    return true;
}

void QMCollabServer::OnClose(QMNetworkSocket& socket) {
    Guest* guest = Find(socket);
    if (guest == nullptr) return;
    const bool wasJoined = guest->joined && !guest->closed;
    guest->closed = true;
    if (!wasJoined || guest->saidGoodbye || guest->name.empty()) return;
    // The writer's copy went away without leaving: the others hear it left.
    const std::string name = guest->name;
    QMLog::Warning("Collaboration: lost the connection of " + name);
    Broadcast(QMCollabPacket(std::string(C::kDisconnect), name, 1), nullptr);
    if (name == fControlHolder) Broadcast(QMCollabPacket(std::string(C::kReleaseControl), "", 1), nullptr);
}

void QMCollabServer::Broadcast(const QMCollabPacket& packet, const QMNetworkSocket* from) {
    if (packet.GetValue() == 0) return;
    // Sending may report a closed connection, which only marks it.
    for (size_t i = 0; i < fGuests.size(); ++i) {
        Guest& guest = fGuests[i];
        if (!guest.joined || guest.closed) continue;
        if (packet.GetValue() == 2 && from != nullptr && guest.socket->SameAs(*from)) continue;
        const std::shared_ptr<QMNetworkSocket> keep = guest.socket;
        keep->SendPacket(packet);
    }
}
