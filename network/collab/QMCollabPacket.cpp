/*
 * Builds packets and turns them into their wire form, and shortens text that is too long to show.
 * Lengths and value are written byte by byte, so the result does not depend on the machine's byte
 * order.
 */
#include "QMCollabPacket.h"

#include "QMMemObject.h"

namespace {

void AppendInt32(std::string& out, uint32_t value) {
    // The casts keep the low eight bits: 300 goes out as 00 00 01 2C.
    out.push_back(static_cast<char>(value >> 24));
    out.push_back(static_cast<char>(value >> 16));
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value));
}

}  // namespace

QMCollabPacket::QMCollabPacket(std::string command, std::string argument, int32_t value)
    : fCommand(std::move(command)), fValue(value), fArgument(std::move(argument)) {}

QMCollabPacket::QMCollabPacket(std::string command, const QMMemObject& argument, int32_t value)
    : fCommand(std::move(command)),
      fValue(value),
      fArgument(argument.GetData(), static_cast<size_t>(argument.GetLength())) {}

std::string QMCollabCutText(std::string text, size_t most) {
    // With most at 4096, a text of 4160 characters stays whole, while one of 4161 is cut to 4096
    // and noted as 65 cut.
    if (text.size() <= most + kQMCollabCutNoteRoom) return text;
    const size_t cut = text.size() - most;
    text.resize(most);
    return text + " [... " + std::to_string(cut) + " more characters cut]";
}

QMCollabPacket QMCollabPacket::Invalid() { return QMCollabPacket(std::string(QMCollabCommands::kInvalid), "", 1); }

std::string QMCollabPacket::Serialize() const {
    std::string out;
    // Three integers of four bytes make the 12: "chat" with the argument "hi" takes 18 bytes.
    out.reserve(12 + fCommand.size() + fArgument.size());
    AppendInt32(out, static_cast<uint32_t>(fCommand.size()));
    out += fCommand;
    AppendInt32(out, static_cast<uint32_t>(fValue));
    AppendInt32(out, static_cast<uint32_t>(fArgument.size()));
    out += fArgument;
    return out;
}
