/*
 * Runs the host's end of a session as the responder of both the listening socket and the
 * connections it accepts. OnAccept records a Guest and sends its challenge; OnReceive first
 * demands the proof, then passes packets through MayRelay to Broadcast; OnClose marks the Guest
 * closed and tells the others. These steps share fGuests and fHolder, the socket that holds
 * control. A closed Guest stays in the list until the next OnAccept, so references into the list
 * survive a close reported in the middle of other work.
 */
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

// Packets only the host's own copy sends: the script and its start.
bool IsHostOnly(const QMCollabPacket& packet) {
    return packet.Is(C::kSessionStart) || packet.Is(C::kDocumentTitle) || packet.Is(C::kDocument);
}

}  // namespace

QMCollabServer::QMCollabServer(std::string passphrase, std::string versionText, Limits limits)
    : fPassphrase(std::move(passphrase)), fVersionText(std::move(versionText)), fLimits(limits) {}

QMCollabServer::~QMCollabServer() {
    // The listener goes first, so that no new connection is taken while the existing ones close.
    fListener.Close();
    for (Guest& guest : fGuests) guest.socket->Close();
}

bool QMCollabServer::Listen(const QMNetworkAddress& address) {
    return !fListener.IsListening() && fListener.Listen(address);
}

int32_t QMCollabServer::CountJoined() const {
    return static_cast<int32_t>(std::ranges::count_if(fGuests, [](const Guest& g) { return g.joined && !g.closed; }));
}

int32_t QMCollabServer::CountWaiting() const {
    return static_cast<int32_t>(std::ranges::count_if(fGuests, [](const Guest& g) { return !g.joined && !g.closed; }));
}

QMCollabServer::Guest* QMCollabServer::Find(const QMNetworkSocket& socket) {
    auto found = std::ranges::find_if(fGuests, [&](const Guest& g) { return g.socket.get() == &socket; });
    return found == fGuests.end() ? nullptr : &*found;
}

QMCollabServer::Guest* QMCollabServer::FindHost() {
    auto found = std::ranges::find_if(fGuests, [](const Guest& g) { return g.isHost && !g.closed; });
    return found == fGuests.end() ? nullptr : &*found;
}

QMCollabServer::Guest* QMCollabServer::Holder() {
    // fHolder is only compared with the listed sockets, not dereferenced, so an address no longer
    // in the list gives null. A host given control before its proof does not count as holder until
    // it has joined.
    if (fHolder == nullptr) return nullptr;
    Guest* holder = Find(*fHolder);
    return holder != nullptr && holder->joined && !holder->closed ? holder : nullptr;
}

void QMCollabServer::ForgetClosed() {
    // Erasing moves the remaining Guests and invalidates pointers to them, so this runs at the
    // start of OnAccept, before any Guest is looked up there.
    std::erase_if(fGuests, [](const Guest& g) { return g.closed; });
}

void QMCollabServer::SetHostConnection(const QMNetworkAddress& hostClient) {
    // The host's connection may be accepted before or after its address is known. Keeping the
    // address lets OnAccept recognise a later connection; the loop marks one already in the list.
    fHostClient = hostClient;
    for (Guest& guest : fGuests)
        if (!guest.closed && guest.socket->GetPeerAddress() == hostClient) guest.isHost = true;
    // The host holds control when the session begins.
    if (Guest* host = FindHost(); host != nullptr && !fHolderChosen) {
        fHolder = host->socket.get();
        // Set once and not cleared, so that the opening grant happens a single time. Later changes
        // of control go through MayRelay, or through OnClose when the holder is lost.
        fHolderChosen = true;
    }
}

void QMCollabServer::OnAccept(QMNetworkSocket&) {
    ForgetClosed();
    if (CountJoined() >= fLimits.maxGuests) {
        // Not taken: the platform socket closes the waiting connection.
        QMLog::Warning("Collaboration: refused a connection: the session has " + std::to_string(CountJoined()) +
                       " participants already");
        return;
    }
    // A crowd of connections that stay silent must not keep a guest from
    // joining: the one that has waited longest makes room. A copy of the
    // program answers its challenge at once.
    while (CountWaiting() >= std::max(1, fLimits.maxWaiting)) {
        // New Guests are appended, so the first one still waiting is the oldest. With a limit of
        // 64 and 64 waiting, one is dropped and the newcomer makes 64 again. The lower bound of 1
        // in the loop condition matters: with a limit of 0 the loop would go on with nobody
        // waiting and dereference the end of the list.
        auto oldest = std::ranges::find_if(fGuests, [](const Guest& g) { return !g.joined && !g.closed; });
        Drop(*oldest, "it had not answered while " + std::to_string(CountWaiting()) + " connections waited");
    }
    auto socket = std::make_shared<QMNetworkSocket>(this);
    // On failure the new socket is simply released; no Guest has been recorded for it yet.
    if (!fListener.Accept(*socket)) return;
    Guest guest;
    guest.socket = socket;
    guest.challenge = QMCollabPassphrase::MakeChallenge();
    // An unknown peer address is empty, as is fHostClient before it is set. Without the test for
    // an empty host the two would compare equal and mark a stranger as the host.
    guest.isHost = !fHostClient.host.empty() && socket->GetPeerAddress() == fHostClient;
    // Recorded before anything is sent, because sending may report a close and OnClose must find
    // the Guest. The list holds a copy, so later changes to the local variable would not reach it.
    fGuests.push_back(guest);
    if (guest.isHost && !fHolderChosen) {
        fHolder = socket.get();
        fHolderChosen = true;
    }
    socket->SendPacket(QMCollabPacket(std::string(C::kAcknowledgement), fVersionText, 1));
    socket->SendPacket(QMCollabPacket(std::string(C::kChallenge), guest.challenge, 0));
    // The time to answer starts here; OnReceive clears it with 0 once the proof is accepted.
    socket->SetDeadline(fLimits.answerWithinMs);
}

void QMCollabServer::Drop(Guest& guest, const std::string& reason) {
    // Marked first, so that OnClose sees a connection that was not joined and announces nothing to
    // the others.
    guest.closed = true;
    // Reports back to OnClose, which finds the guest closed already.
    guest.socket->ConnectionClosed("dropped " + Describe(*guest.socket) + ": " + reason);
}

QMCollabServer::Guest* QMCollabServer::NewHolder(Guest& from, const std::string& name) {
    // The holder answering a newcomer names itself.
    if (name == from.name) return &from;
    // Granting a request: the connection that asked under that name (the
    // latest, should two have asked under one name).
    Guest* asked = nullptr;
    // Requests are searched before names because a guest may change its name after asking; the
    // name it asked under still finds it. If two asked under one name with counts 4 and 7, the one
    // with 7 is chosen.
    for (Guest& guest : fGuests)
        if (guest.joined && !guest.closed && !guest.requested.empty() && guest.requested == name &&
            (asked == nullptr || guest.requestedAt > asked->requestedAt))
            asked = &guest;
    if (asked != nullptr) return asked;
    // Nobody asked under this name: control can still be handed to a joined guest that bears it,
    // the earliest in the list if several do.
    for (Guest& guest : fGuests)
        if (guest.joined && !guest.closed && guest.name == name) return &guest;
    return nullptr;
}

bool QMCollabServer::MayRelay(Guest& guest, const QMCollabPacket& packet, std::string& why) {
    // This holds for the host's connection too. The server's own packets go out through SendPacket
    // or Broadcast and do not pass this check.
    if (IsServerOnly(packet)) {
        why = "only the host's server sends it";
        return false;
    }
    if (IsHostOnly(packet) && !guest.isHost) {
        why = "only the host sends the script";
        return false;
    }
    const bool holds = fHolder == guest.socket.get();
    if (packet.Is(C::kCommand) && !holds) {
        why = "it does not hold control";
        return false;
    }
    if (packet.Is(C::kReleaseControl)) {
        if (!holds || guest.isHost) {
            why = "it does not hold control";
            return false;
        }
        // With no holder, commands from every connection are refused until the host takes control
        // by sending "change control" with its own name.
        fHolder = nullptr;
        return true;
    }
    if (packet.Is(C::kRequestControl)) {
        if (packet.GetArgument() != guest.name) {
            why = "it asked under another name than its own";
            return false;
        }
        // Kept apart from the name so that NewHolder can match the request after a rename. The
        // count is raised before it is stored, so the first request gets 1 and a higher count
        // means a later request.
        guest.requested = packet.GetArgument();
        guest.requestedAt = ++fRequests;
        return true;
    }
    if (packet.Is(C::kChangeControl)) {
        // The holder hands control on (or answers a newcomer); the host
        // takes it back, after its holder left.
        Guest* next = nullptr;
        if (holds)
            next = NewHolder(guest, packet.GetArgument());
        else if (guest.isHost && Holder() == nullptr && packet.GetArgument() == guest.name)
            next = &guest;
        else {
            why = "it does not hold control";
            return false;
        }
        // A name that matches no connection leaves nobody in control, and the packet is still
        // relayed. The host can then take control by naming itself.
        fHolder = next != nullptr ? next->socket.get() : nullptr;
        // A granted request is used up. A holder that names itself keeps whatever request it has
        // on record.
        if (next != nullptr && next != &guest) next->requested.clear();
        return true;
    }
    return true;
}

bool QMCollabServer::OnReceive(QMNetworkSocket& socket) {
    Guest* guest = Find(socket);
    if (guest == nullptr || guest->closed) return false;
    // Until it has joined, a connection may send only its proof: a stranger
    // announcing a longer argument is dropped at the header, before the host
    // buffers any of it.
    const QMCollabPacket packet =
        socket.ReceivePacket(guest->joined ? kQMCollabMaxArgumentLength : kQMCollabMaxProofLength);
    // False ends the reading loop in DataReceived until more bytes arrive; true makes it ask for
    // the next packet.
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
        // Checked again here because several connections may wait for the last place: with 31 of
        // 32 joined and two waiting, the first good proof joins and the second is dropped.
        if (CountJoined() >= fLimits.maxGuests) {
            Drop(*guest, "the session is full");
            return false;
        }
        guest->joined = true;
        socket.SetDeadline(0);
        return true;
    }
    std::string why;
    if (!MayRelay(*guest, packet, why)) {
        QMLog::Warning("Collaboration: not relayed: \"" + packet.GetCommand().substr(0, 40) + "\" from " +
                       Describe(socket) + ": " + why);
        // A refused packet has already left the buffer, so true lets the packets behind it be
        // handled.
        return true;
    }
    // This name is what later control requests must match and what OnClose announces if the
    // connection is lost.
    if (packet.Is(C::kAddUser) || packet.Is(C::kUpdateUser)) guest->name = packet.GetArgument();
    if (packet.Is(C::kDisconnect)) guest->saidGoodbye = true;
    // A line longer than kQMCollabMostChatLine by no more than kQMCollabCutNoteRoom passes whole;
    // beyond that it is cut back to kQMCollabMostChatLine.
    if (packet.Is(C::kChat) && packet.GetArgument().size() > kQMCollabMostChatLine + kQMCollabCutNoteRoom) {
        QMLog::Warning("Collaboration: cut a chat line of " + std::to_string(packet.GetArgument().size()) +
                       " characters from " + Describe(socket));
        Broadcast(QMCollabPacket(packet.GetCommand(), QMCollabCutText(packet.GetArgument(), kQMCollabMostChatLine),
                                 packet.GetValue()),
                  &socket);
        return true;
    }
    Broadcast(packet, &socket);
    return true;
}

void QMCollabServer::OnClose(QMNetworkSocket& socket) {
    Guest* guest = Find(socket);
    if (guest == nullptr) return;
    // Both facts are read before the next lines change the state they come from.
    const bool wasJoined = guest->joined && !guest->closed;
    const bool held = fHolder == guest->socket.get();
    guest->closed = true;
    // Cleared before the broadcasts, since sending may report further closes and bring control
    // back into OnClose.
    if (held) fHolder = nullptr;
    if (!wasJoined || guest->saidGoodbye || guest->name.empty()) return;
    // The writer's copy went away without leaving: the others hear it left.
    const std::string name = guest->name;
    QMLog::Warning("Collaboration: lost the connection of " + name);
    Broadcast(QMCollabPacket(std::string(C::kDisconnect), name, 1), nullptr);
    if (held && !guest->isHost) Broadcast(QMCollabPacket(std::string(C::kReleaseControl), "", 1), nullptr);
}

void QMCollabServer::Broadcast(const QMCollabPacket& packet, const QMNetworkSocket* from) {
    // Value 0 stops here, 2 skips the sender, and other values reach every joined connection. With
    // a null sender, 2 skips nobody.
    if (packet.GetValue() == 0) return;
    // Sending may report a closed connection, which only marks it.
    for (size_t i = 0; i < fGuests.size(); ++i) {
        Guest& guest = fGuests[i];
        if (!guest.joined || guest.closed) continue;
        if (packet.GetValue() == 2 && from != nullptr && guest.socket->SameAs(*from)) continue;
        // Holds the socket for the length of the send, whatever its callbacks do to the Guest.
        const std::shared_ptr<QMNetworkSocket> keep = guest.socket;
        keep->SendPacket(packet);
    }
}
