#pragma once

// One message of a live collaboration session: a command word, a 32-bit
// value and an argument. On the wire (all integers big-endian):
//
//   0      4  command length N
//   4      N  command bytes
//   4+N    4  value
//   8+N    4  argument length M
//   12+N   M  argument bytes
//
// On the host the value is the relay rule: 0 nobody, 2 everybody but the
// sender, anything else everybody.

#include <cstdint>
#include <string>
#include <string_view>

#include "QMNetworkException.h"

class QMMemObject;

namespace QMCollabCommands {
inline constexpr std::string_view kAcknowledgement = "Connection Acknowledgement";
inline constexpr std::string_view kAddUser = "add user";
inline constexpr std::string_view kUpdateUser = "update user";
inline constexpr std::string_view kChat = "chat";
inline constexpr std::string_view kRequestControl = "request control";
inline constexpr std::string_view kReleaseControl = "release control";
inline constexpr std::string_view kChangeControl = "change control";
inline constexpr std::string_view kSessionStart = "session start";
inline constexpr std::string_view kDocumentTitle = "DocumentTitle";
inline constexpr std::string_view kDocument = "herre's the file!";
inline constexpr std::string_view kCommand = "command";
inline constexpr std::string_view kDisconnect = "disconnect";
inline constexpr std::string_view kSessionEnd = "session end";
inline constexpr std::string_view kInvalid = "Invalid";
// The session passphrase: the host's challenge (a random nonce) and the
// guest's answer (a keyed hash of the nonce). Neither is relayed.
inline constexpr std::string_view kChallenge = "passphrase challenge";
inline constexpr std::string_view kProof = "passphrase";
}  // namespace QMCollabCommands

// The largest lengths a reader accepts. A command word is short; an
// argument carries at most a whole script, and the program opens no
// script over 64 MB.
inline constexpr uint32_t kQMCollabMaxCommandLength = 256;
inline constexpr uint32_t kQMCollabMaxArgumentLength = 64u * 1024 * 1024;
// The longest argument a connection may send before it has joined: its
// proof is 64 hex digits.
inline constexpr uint32_t kQMCollabMaxProofLength = 128;

// The longest chat line a copy shows and the host relays, in characters
// (the sender's name included). A longer line is cut there, and a note of
// how much was cut takes the rest's place: laying out megabytes of one
// line would keep the writer's window from answering for minutes.
inline constexpr size_t kQMCollabMostChatLine = 4096;
// Room for that note: a line the host has cut already is not cut again.
inline constexpr size_t kQMCollabCutNoteRoom = 64;
// The longest name a chat window shows whole, in its list and its notices.
inline constexpr size_t kQMCollabMostShownName = 200;

// The text cut to `most` characters with a note of what was cut, or the
// text itself when it is no longer than `most` and the note's room.
std::string QMCollabCutText(std::string text, size_t most);

class QMCollabPacket {
public:
    QMCollabPacket(std::string command, std::string argument, int32_t value);
    // The argument is the whole contents of the block.
    QMCollabPacket(std::string command, const QMMemObject& argument, int32_t value);

    // The packet a reader answers when no whole packet is buffered.
    static QMCollabPacket Invalid();

    const std::string& GetCommand() const { return fCommand; }
    const std::string& GetArgument() const { return fArgument; }
    int32_t GetValue() const { return fValue; }
    bool Is(std::string_view command) const { return fCommand == command; }
    bool IsInvalid() const { return Is(QMCollabCommands::kInvalid); }

    // The wire form above.
    std::string Serialize() const;

    bool operator==(const QMCollabPacket&) const = default;

private:
    std::string fCommand;
    int32_t fValue;
    std::string fArgument;
};

// Bytes on the wire that no packet may have: a length over the limits
// above (a negative one read as unsigned included). The connection that
// sent them cannot be read any further.
class QMCollabProtocolError : public QMNetworkException {
public:
    explicit QMCollabProtocolError(std::string reason)
        : QMNetworkException("it sent " + reason), fReason(std::move(reason)) {}
    const std::string& GetReason() const { return fReason; }

private:
    std::string fReason;
};
