/*
 * Turns the tool bar's state into two registry values and back. Reading takes each value on its
 * own, so a damaged command list does not cost the stored place, nor the other way round; writing
 * puts both in one batch and gives up at the first that is not saved.
 */
#include "QMQuickAccessState.h"

#include "QMRegistryStore.h"

namespace {

// Doubles as the marker of the long form, so a list of exactly 65535 ids must use that form too.
constexpr uint32_t kLongCount = 0xFFFF;

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) out.push_back(char((value >> (8 * k)) & 0xFF));
}

// The caller checks that the bytes lie within the view. The uint8_t cast keeps bytes from 0x80 up
// from being sign-extended where char is signed.
uint32_t GetLittleEndian(std::string_view in, size_t at, int bytes) {
    uint32_t value = 0;
    for (int k = 0; k < bytes; ++k) value |= uint32_t(uint8_t(in[at + size_t(k)])) << (8 * k);
    return value;
}

}  // namespace

std::string QMQuickAccessState::EncodeCommands(const std::vector<int32_t>& commands) {
    std::string bytes;
    const auto count = uint32_t(commands.size());
    // Three ids take 2 + 3 * 4 = 14 bytes.
    if (count < kLongCount) {
        PutLittleEndian(bytes, count, 2);
    } else {
        PutLittleEndian(bytes, kLongCount, 2);
        PutLittleEndian(bytes, count, 4);
    }
    for (const int32_t command : commands) PutLittleEndian(bytes, uint32_t(command), 4);
    return bytes;
}

std::optional<std::vector<int32_t>> QMQuickAccessState::DecodeCommands(std::string_view bytes) {
    if (bytes.size() < 2) return std::nullopt;
    size_t at = 2;
    // Held in 64 bits so that count * 4 below cannot wrap: in 32 bits, a count of 0x40000001 would
    // pass for 4 bytes.
    uint64_t count = GetLittleEndian(bytes, 0, 2);
    if (count == kLongCount) {
        if (bytes.size() < 6) return std::nullopt;
        count = GetLittleEndian(bytes, 2, 4);
        at = 6;
    }
    // The count is checked against the bytes before anything is made.
    if ((bytes.size() - at) != count * 4) return std::nullopt;
    std::vector<int32_t> commands;
    commands.reserve(size_t(count));
    for (; at < bytes.size(); at += 4) commands.push_back(int32_t(GetLittleEndian(bytes, at, 4)));
    return commands;
}

QMQuickAccessState QMQuickAccessState::Read() { return Read(QMRegistryStore::Default()); }

bool QMQuickAccessState::Write() const { return Write(QMRegistryStore::Default()); }

QMQuickAccessState QMQuickAccessState::Read(const QMRegistryStore& store) {
    QMQuickAccessState state;
    if (const auto list = store.GetValue(kKey, kCommandsValue); list && list->type == QMRegistryType::Binary)
        state.commands = DecodeCommands(list->bytes).value_or(std::vector<int32_t>{});
    // Any integer but 0 means above the ribbon.
    if (const auto onTop = store.GetValue(kKey, kOnTopValue); onTop && onTop->type == QMRegistryType::Integer)
        state.onTop = onTop->integer != 0;
    return state;
}

bool QMQuickAccessState::Write(QMRegistryStore& store) const {
    QMRegistryStore::Batch batch(store);
    if (store.CreateKey(kKey) == QMRegistryStatus::kNotSaved) return false;
    if (store.SetValue(kKey, kCommandsValue, QMRegistryValue::Binary(EncodeCommands(commands))) ==
        QMRegistryStatus::kNotSaved)
        return false;
    if (store.SetValue(kKey, kOnTopValue, QMRegistryValue::Integer(onTop ? 1 : 0)) == QMRegistryStatus::kNotSaved)
        return false;
    return batch.Commit() == QMRegistryStatus::kOk;
}
