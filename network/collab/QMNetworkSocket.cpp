/*
 * Turns a stream of byte chunks into packets and queues outgoing ones, leaving the actual transfer
 * to a platform socket. Incoming bytes enter through DataReceived, which calls the responder's
 * OnReceive repeatedly; that calls ReceivePacket, which cuts one packet from the buffer. Outgoing
 * packets are serialised onto the send queue, and Flush asks the platform socket to send them.
 * ConnectionClosed empties both queues and reports the end once. Callbacks may destroy the socket,
 * so DataReceived watches fAlive.
 */
#include "QMNetworkSocket.h"

#include <algorithm>
#include <cstring>

#include "QMCollabFactory.h"
#include "QMCollabIOContext.h"
#include "QMLog.h"

namespace {

uint32_t BigEndian32(const unsigned char* bytes) {
    // The most significant byte comes first: 00 00 01 2C gives 256 + 44 = 300. Each byte is
    // widened to unsigned before shifting, so a top byte of 80 or more does not shift into a sign
    // bit.
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

std::string Describe(const QMNetworkAddress& address) {
    return address.host.empty() ? std::string("an unknown peer") : address.host + ":" + std::to_string(address.port);
}

}  // namespace

void QMNetworkSocketImp::NotifyReceive() {
    if (fOwner != nullptr) fOwner->HandleReceive();
}

void QMNetworkSocketImp::NotifyAccept() {
    if (fOwner != nullptr) fOwner->HandleAccept();
}

QMNetworkSocket::QMNetworkSocket(QMSocketResponder* responder) : fResponder(responder) {
    if (QMCollabFactory* factory = QMCollabFactory::Instance()) fImp = factory->CreateSocketImp(this);
}

QMNetworkSocket::QMNetworkSocket(QMSocketResponder* responder,
                                 std::unique_ptr<QMNetworkSocketImp> (*make)(QMNetworkSocket*))
    : fResponder(responder) {
    if (make != nullptr) fImp = make(this);
}

QMNetworkSocket::~QMNetworkSocket() {
    *fAlive = false;
    // Released by hand while the queues still exist; left to member destruction, it would go after
    // them, as it is declared before them.
    fImp.reset();
}

void QMNetworkSocket::HandleReceive() {
    if (fResponder != nullptr) fResponder->OnReceive(*this);
}

void QMNetworkSocket::HandleAccept() {
    if (fResponder != nullptr) fResponder->OnAccept(*this);
}

bool QMNetworkSocket::SameAs(const QMNetworkSocket& other) const {
    // Without platform sockets both pointers are null, so two such sockets with one responder
    // count as the same.
    return fImp.get() == other.fImp.get() && fResponder == other.fResponder;
}

int32_t QMNetworkSocket::SendPacket(const QMCollabPacket& packet) {
    if (!fImp) return 0;
    // Counted before the flush, so the answer includes chunks that the flush may send at once.
    const int32_t queued = QueueForSend(packet.Serialize());
    fImp->Flush();
    return queued;
}

QMCollabPacket QMNetworkSocket::ReceivePacket(uint32_t maxArgument) {
    while (std::optional<QMCollabPacket> packet = TakeWholePacket(maxArgument))
        if (!packet->IsInvalid()) return *std::move(packet);
    return QMCollabPacket::Invalid();
}

std::optional<QMCollabPacket> QMNetworkSocket::TakeWholePacket(uint32_t maxArgument) {
    // Every length is checked before anything is taken, so a packet that
    // is not whole yet leaves the buffer exactly as it was.
    unsigned char word[4];
    // A packet is a 4-byte command length, the command, a 4-byte value, a 4-byte argument length
    // and the argument. A 4-byte command with a 5-byte argument takes 4 + 4 + 4 + 4 + 5 = 21
    // bytes.
    if (fReceivedSize < 4) return std::nullopt;
    std::string head;
    head.reserve(12);
    // The length may be spread over several chunks, so it is gathered into one string without
    // consuming anything.
    for (const std::string& chunk : fReceived) {
        head.append(chunk, 0, std::min<size_t>(chunk.size(), 12 - head.size()));
        if (head.size() >= 4) break;
    }
    std::memcpy(word, head.data(), 4);
    const uint32_t commandLength = BigEndian32(word);
    // Refused as soon as the length is known; otherwise the reader would wait for a command that
    // size to arrive.
    if (commandLength > kQMCollabMaxCommandLength)
        throw QMCollabProtocolError("a command length of " + std::to_string(commandLength) + " bytes");
    // The 12 fixed bytes and the command must all be present, so that the reads below cannot come
    // up short.
    if (fReceivedSize < 12 + size_t(commandLength)) return std::nullopt;

    std::string command(commandLength, '\0');
    Read(word, 4);
    if (commandLength > 0) Read(command.data(), static_cast<int32_t>(commandLength));
    unsigned char tail[8];
    Read(tail, 8);
    const int32_t value = static_cast<int32_t>(BigEndian32(tail));
    const uint32_t argumentLength = BigEndian32(tail + 4);
    // Restores the bytes read so far as one chunk at the front. The chunk boundaries may change,
    // but the order of the bytes and their total do not.
    auto putBack = [&] {
        std::string taken(reinterpret_cast<const char*>(word), 4);
        taken += command;
        taken.append(reinterpret_cast<const char*>(tail), 8);
        PushFrontReceived(std::move(taken));
    };
    // The caller can lower the general limit but not raise it. The announced length alone decides,
    // before the argument has to arrive.
    if (argumentLength > std::min(maxArgument, kQMCollabMaxArgumentLength)) {
        putBack();
        throw QMCollabProtocolError("an argument length of " + std::to_string(argumentLength) + " bytes");
    }
    // Only bytes after the header are counted now. If 18 of 21 bytes have arrived, the 16 header
    // bytes are read, 2 remain where 5 are needed, and the 16 go back to make 18 again.
    if (fReceivedSize < argumentLength) {
        putBack();
        return std::nullopt;
    }
    std::string argument(argumentLength, '\0');
    if (argumentLength > 0) Read(argument.data(), static_cast<int32_t>(argumentLength));
    return QMCollabPacket(std::move(command), std::move(argument), value);
}

void QMNetworkSocket::DataReceived(const std::string& bytes) {
    // Bytes that come after the close was reported are ignored until Connect starts the socket
    // afresh.
    if (bytes.empty() || fClosedReported) return;
    fReceived.push_back(bytes);
    fReceivedSize += bytes.size();
    // A copy of the pointer outlives the socket, so the flag can still be read after a responder
    // has destroyed it.
    const std::shared_ptr<bool> alive = fAlive;
    try {
        // The flag is tested right after OnReceive returns, before the next round touches a
        // member.
        while (fResponder != nullptr && fResponder->OnReceive(*this) && *alive) {
        }
    } catch (const QMNetworkException& error) {
        if (!*alive) return;
        ConnectionClosed("dropped " + Describe(GetPeerAddress()) + ": " + error.what());
    }
}

void QMNetworkSocket::ConnectionClosed(const std::string& reason) {
    if (!reason.empty()) QMLog::Warning("Collaboration: " + reason);
    fReceived.clear();
    fReceivedSize = 0;
    fSendQueue.clear();
    if (fImp) fImp->Close();
    if (fClosedReported) return;
    // Set before the callback, so that a close reported again from inside OnClose does not call it
    // twice. The callback comes last because it may destroy this socket.
    fClosedReported = true;
    if (fResponder != nullptr) fResponder->OnClose(*this);
}

int32_t QMNetworkSocket::Read(void* destination, int32_t n) {
    if (n <= 0 || fReceivedSize < size_t(n)) return 0;
    auto* out = static_cast<char*>(destination);
    size_t left = size_t(n);
    while (left > 0) {
        std::string& chunk = fReceived.front();
        // With chunks of 3 and 5 bytes, reading 4 takes the whole first chunk and 1 byte of the
        // second, leaving 4. Empty chunks are not stored, so each round makes progress.
        const size_t take = std::min(left, chunk.size());
        std::memcpy(out, chunk.data(), take);
        out += take;
        left -= take;
        if (take == chunk.size())
            fReceived.pop_front();
        else
            chunk.erase(0, take);
    }
    fReceivedSize -= size_t(n);
    return n;
}

void QMNetworkSocket::PushFrontReceived(std::string bytes) {
    if (bytes.empty()) return;
    fReceivedSize += bytes.size();
    fReceived.push_front(std::move(bytes));
}

int32_t QMNetworkSocket::QueueForSend(std::string bytes) {
    fSendQueue.push_back(std::move(bytes));
    return static_cast<int32_t>(fSendQueue.size());
}

std::string QMNetworkSocket::TakeNextToSend() {
    if (fSendQueue.empty()) return {};
    std::string next = std::move(fSendQueue.front());
    fSendQueue.pop_front();
    return next;
}

void QMNetworkSocket::PutBackToSend(std::string bytes) {
    // Goes to the front, so that an unsent remainder leaves before the packets queued after it.
    if (!bytes.empty()) fSendQueue.push_front(std::move(bytes));
}

QMNetworkAddress QMNetworkSocket::GetPeerAddress() const { return fImp ? fImp->GetPeerAddress() : QMNetworkAddress(); }
QMNetworkAddress QMNetworkSocket::GetLocalAddress() const {
    return fImp ? fImp->GetLocalAddress() : QMNetworkAddress();
}

bool QMNetworkSocket::Listen(const QMNetworkAddress& address) { return fImp && fImp->Listen(address); }
bool QMNetworkSocket::IsListening() const { return fImp && fImp->IsListening(); }
void QMNetworkSocket::Close() {
    if (fImp) fImp->Close();
}

void QMNetworkSocket::CloseAfterSending(int32_t milliseconds) {
    if (!fImp) return;
    // An empty queue is not enough: a chunk already taken from it may still be being written, so
    // IsSending must be false too. When the time runs out, the socket closes anyway.
    if (fImp->IsConnected())
        QMCollabIOContext::RunUntil([this] { return !fImp || (fSendQueue.empty() && !fImp->IsSending()); },
                                    std::chrono::milliseconds(milliseconds));
    if (fImp) fImp->Close();
}

bool QMNetworkSocket::Connect(const QMNetworkAddress& address) {
    if (!fImp) return false;
    // Lets a socket that was closed before accept bytes again and report its next close.
    fClosedReported = false;
    return fImp->Connect(address);
}

bool QMNetworkSocket::IsConnected() const { return fImp && fImp->IsConnected(); }
bool QMNetworkSocket::Accept(QMNetworkSocket& into) { return fImp && into.fImp && fImp->Accept(*into.fImp); }

void QMNetworkSocket::SetDeadline(int32_t milliseconds) {
    if (fImp) fImp->SetDeadline(milliseconds);
}
