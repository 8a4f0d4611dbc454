/*
 * Turns typed settings into registry values and back. Single values sit under the key path and go
 * through ReadString, ReadInt and Write, while rectangles, fonts and sets of texts use a subkey
 * named by SubkeyPath. Writers group their store calls in a batch and take their answer from its
 * Commit. GetString, Exists and the setters first ask QMSecretStore whether the name is a secret,
 * and SetString is the one writer that hands such a name's text to the secret store.
 */
#include "QPPreference.h"

#include "QMColor.h"
#include "QMDirectorySpec.h"
#include "QMException.h"
#include "QMFileSpec.h"
#include "QMFontSpec.h"
#include "QMRect.h"
#include "QMRegistryStore.h"
#include "QMSecretStore.h"
#include "QPDirectorySpec.h"

#include <filesystem>
#include <memory>

namespace {

constexpr std::string_view kX = "X Position";
constexpr std::string_view kY = "Y Position";
constexpr std::string_view kWidth = "Width";
constexpr std::string_view kHeight = "Height";
constexpr std::string_view kFontName = "Name";
constexpr std::string_view kFontSize = "Size";
constexpr std::string_view kFontStyle = "Style";
constexpr std::string_view kFontTextColor = "Text Color";
constexpr std::string_view kFontBackgroundColor = "Background Color";

}  // namespace

QPPreference::QPPreference(std::string keyPath) : QMPreferenceImp(std::move(keyPath)), fStore(nullptr) {}

// The store is borrowed, not owned, so it must outlive this object.
QPPreference::QPPreference(std::string keyPath, QMRegistryStore& store)
    : QMPreferenceImp(std::move(keyPath)), fStore(&store) {}

QMRegistryStore& QPPreference::Store() const { return fStore ? *fStore : QMRegistryStore::Default(); }

// With the key path "A\B" and the name "Frame" this gives "A\B\Frame". The name is appended as it
// stands, with no escaping.
std::string QPPreference::SubkeyPath(std::string_view name) const {
    std::string path = GetKeyPath();
    path += '\\';
    path.append(name);
    return path;
}

std::string QPPreference::ReadString(const std::string& path, std::string_view name) const {
    const auto value = Store().GetValue(path, name);
    // The limit is exclusive: a text of 4095 bytes is taken, one of 4096 reads as empty. The size
    // is checked before the cut at the NUL, so bytes behind a NUL count towards it.
    if (!value || value->type != QMRegistryType::String || value->bytes.size() >= kMaxStringLength) return {};
    return value->bytes.substr(0, value->bytes.find('\0'));
}

// The empty optional keeps a stored 0 apart from a missing value, which the readers below rely on
// to leave defaults alone.
std::optional<int32_t> QPPreference::ReadInt(const std::string& path, std::string_view name) const {
    const auto value = Store().GetValue(path, name);
    if (!value || value->type != QMRegistryType::Integer) return std::nullopt;
    return value->integer;
}

namespace {

// kNotSaved alone counts as failure; another answer, such as kNotFound, becomes kSaved.
QMSettingsStatus StatusOf(QMRegistryStatus status) {
    return status == QMRegistryStatus::kNotSaved ? QMSettingsStatus::kNotSaved : QMSettingsStatus::kSaved;
}

// The worse of two answers of one write.
QMSettingsStatus Worse(QMSettingsStatus a, QMSettingsStatus b) {
    return a == QMSettingsStatus::kNotSaved ? a : b;
}

}  // namespace

QMSettingsStatus QPPreference::Write(std::string_view name, QMRegistryValue value) {
    // The batch is opened before the key is created, so the key and its value belong to the same
    // commit. A kNotSaved from either SetValue or Commit is enough to make the whole write answer
    // kNotSaved.
    QMRegistryStore::Batch batch(Store());
    Store().CreateKey(GetKeyPath());
    const auto set = StatusOf(Store().SetValue(GetKeyPath(), name, std::move(value)));
    return Worse(set, StatusOf(batch.Commit()));
}

int32_t QPPreference::PackColor(const QMColor& color) { return static_cast<int32_t>(color.ToRGB()); }

QMColor QPPreference::UnpackColor(int32_t packed) {
    // Unsigned bits keep the shifts free of sign extension, and bits 24-31 are ignored.
    // Multiplying by 257 repeats the byte in both halves of the 16-bit component, so 0 stays 0 and
    // 255 reaches the full 65535. For example 0x4080FF gives red 255 * 257 = 65535, green 128 *
    // 257 = 32896 and blue 64 * 257 = 16448.
    const auto bits = static_cast<uint32_t>(packed);
    return QMColor(static_cast<uint16_t>((bits & 0xFF) * 257), static_cast<uint16_t>(((bits >> 8) & 0xFF) * 257),
                   static_cast<uint16_t>(((bits >> 16) & 0xFF) * 257));
}

// Readers.

void QPPreference::EnumerateValues(std::string_view name, std::map<std::string, std::string>& values) {
    for (const auto& [valueName, value] : Store().GetValues(SubkeyPath(name))) {
        // Values that cannot be entries are passed over; the rest still count.
        if (value.type != QMRegistryType::String) continue;
        // Both limits are exclusive: a name of 254 bytes with a text of 2047 bytes is the longest
        // entry taken.
        if (valueName.size() >= kMaxSetNameLength || value.bytes.size() >= kMaxSetTextLength) continue;
        values.emplace(valueName, value.bytes);
    }
}

void QPPreference::GetString(std::string_view name, std::string& text) {
    if (QMSecretStore::IsSecretName(name)) {
        // A secret that is not held leaves the text as it was; the registry is not asked in its
        // place.
        if (auto secret = QMSecretStore::Instance().Get(name)) text = std::move(*secret);
        return;
    }
    if (Exists(name)) text = ReadString(GetKeyPath(), name);
}

void QPPreference::GetInt(std::string_view name, int32_t& value) {
    if (const auto stored = ReadInt(GetKeyPath(), name)) value = *stored;
}

void QPPreference::GetColor(std::string_view name, QMColor& color) {
    if (const auto stored = ReadInt(GetKeyPath(), name)) color = UnpackColor(*stored);
}

void QPPreference::GetBool(std::string_view name, bool& value) {
    const std::string text = ReadString(GetKeyPath(), name);
    // The match is exact, so "True", "1" or the empty text of a missing value leaves the caller's
    // default standing.
    if (text == "true") value = true;
    else if (text == "false") value = false;
}

void QPPreference::GetFileSpec(std::string_view name, QMFileSpec& file) {
    if (!Exists(name)) return;
    const std::string path = ReadString(GetKeyPath(), name);
    const size_t slash = path.rfind('/');
    try {
        // A bare name has no folder to split off. An empty text, which ReadString also gives for a
        // value of another type, leaves the file alone.
        if (slash == std::string::npos) {
            if (!path.empty()) file = QMFileSpec::QMFileSpecFromPath(path);
            return;
        }
        // The slash stays with the folder, so a file in the root still gets "/" as its folder.
        // "/tmp/a.txt" has its last slash at 4 and splits into "/tmp/" and "a.txt".
        const auto folder = QMDirectorySpec::QMDirectorySpecFromImp(
            std::make_shared<QPDirectorySpec>(path.substr(0, slash + 1)));
        file = QMFileSpec::QMFileSpecInDirectory(folder, path.substr(slash + 1));
    } catch (const QMFileException&) {
        // A stored path that names no file (it ends with "/", say) leaves the
        // caller's file as it was, like any other unusable value.
    }
}

void QPPreference::GetDirectorySpec(std::string_view name, QMDirectorySpec& folder) {
    if (!Exists(name)) return;
    const std::string path = ReadString(GetKeyPath(), name);
    if (path.empty()) return;
    const auto spec = QMDirectorySpec::QMDirectorySpecFromImp(std::make_shared<QPDirectorySpec>(path));
    // With an error code is_directory answers false on a filesystem error instead of throwing. A
    // stored folder that has since been removed, or is now a plain file, therefore leaves the
    // caller's folder unchanged.
    std::error_code error;
    if (spec.Exists() && std::filesystem::is_directory(spec.GetPath(), error)) folder = spec;
}

void QPPreference::GetRect(std::string_view name, QMRect& rect) {
    const std::string path = SubkeyPath(name);
    // The test below asks whether each number is present, not whether it is non-zero, so a
    // rectangle at 0, 0 is read like any other.
    const auto x = ReadInt(path, kX), y = ReadInt(path, kY), w = ReadInt(path, kWidth), h = ReadInt(path, kHeight);
    // All four or nothing: a rectangle is never pieced together from the
    // caller's default and what happens to be stored.
    if (x && y && w && h) rect = QMRect(*x, *y, *w, *h);
}

void QPPreference::GetFont(std::string_view name, QMFontSpec& font) {
    const std::string path = SubkeyPath(name);
    if (!Store().KeyExists(path)) return;
    font.SetName(ReadString(path, kFontName));
    // Unlike a rectangle, the numeric parts apply one by one: with a size stored but no style, the
    // size changes and the caller's style stays.
    if (const auto size = ReadInt(path, kFontSize)) font.SetSize(*size);
    if (const auto style = ReadInt(path, kFontStyle)) font.SetStyle(*style);
    if (const auto text = ReadInt(path, kFontTextColor)) font.SetTextColor(UnpackColor(*text));
    if (const auto back = ReadInt(path, kFontBackgroundColor)) font.SetBackgroundColor(UnpackColor(*back));
}

bool QPPreference::Exists(std::string_view name) {
    // SetString deletes the registry copy of a secret, so the secret store has to answer for these
    // names.
    if (QMSecretStore::IsSecretName(name)) return QMSecretStore::Instance().Get(name).has_value();
    if (!Store().KeyExists(GetKeyPath())) return false;
    // Rectangles, fonts and sets have no value of this name, just a subkey, so both places are
    // tried.
    return Store().ValueExists(GetKeyPath(), name) || Store().KeyExists(SubkeyPath(name));
}

// Writers.

QMSettingsStatus QPPreference::SetInt(std::string_view name, int32_t value) {
    // Secrets are texts, so a number under such a name is not stored and the registry stays
    // untouched. SetColor, SetRect, SetFont and ReplaceValues open with the same guard.
    if (QMSecretStore::IsSecretName(name)) return QMSettingsStatus::kSaved;
    return Write(name, QMRegistryValue::Integer(value));
}

QMSettingsStatus QPPreference::SetColor(std::string_view name, const QMColor& color) {
    if (QMSecretStore::IsSecretName(name)) return QMSettingsStatus::kSaved;
    return Write(name, QMRegistryValue::Integer(PackColor(color)));
}

QMSettingsStatus QPPreference::SetString(std::string_view name, std::string_view text) {
    if (QMSecretStore::IsSecretName(name)) {
        const QMSecretStatus kept = QMSecretStore::Instance().Set(name, text);
        // A text that a hand or an older copy left in the file goes too.
        Store().DeleteValue(GetKeyPath(), name);
        // A secret kept for this run only answers kNotSaved, because a restart would lose it.
        return kept == QMSecretStatus::kKept ? QMSettingsStatus::kSaved : QMSettingsStatus::kNotSaved;
    }
    return Write(name, QMRegistryValue::String(std::string(text)));
}

QMSettingsStatus QPPreference::SetBool(std::string_view name, bool value) {
    // Going through SetString brings its secret check along. These two words are the ones GetBool
    // accepts, so they must change together.
    return SetString(name, value ? "true" : "false");
}

QMSettingsStatus QPPreference::SetFileSpec(std::string_view name, const QMFileSpec& file) {
    // The path is stored as one text; GetFileSpec splits it again at the last slash.
    return SetString(name, file.GetPath());
}

QMSettingsStatus QPPreference::SetDirectorySpec(std::string_view name, const QMDirectorySpec& folder) {
    return SetString(name, folder.GetPath());
}

QMSettingsStatus QPPreference::SetRect(std::string_view name, const QMRect& rect) {
    if (QMSecretStore::IsSecretName(name)) return QMSettingsStatus::kSaved;
    const std::string path = SubkeyPath(name);
    // One batch spans the key and all four numbers, and its Commit gives the answer. GetRect
    // ignores a rectangle that lacks any of them, so the names here must match the ones it reads.
    QMRegistryStore::Batch batch(Store());
    Store().CreateKey(path);
    Store().SetValue(path, kX, QMRegistryValue::Integer(rect.x));
    Store().SetValue(path, kY, QMRegistryValue::Integer(rect.y));
    Store().SetValue(path, kWidth, QMRegistryValue::Integer(rect.width));
    Store().SetValue(path, kHeight, QMRegistryValue::Integer(rect.height));
    return StatusOf(batch.Commit());
}

QMSettingsStatus QPPreference::SetFont(std::string_view name, const QMFontSpec& font) {
    if (QMSecretStore::IsSecretName(name)) return QMSettingsStatus::kSaved;
    const std::string path = SubkeyPath(name);
    QMRegistryStore::Batch batch(Store());
    Store().CreateKey(path);
    Store().SetValue(path, kFontName, QMRegistryValue::String(font.GetName()));
    Store().SetValue(path, kFontSize, QMRegistryValue::Integer(font.GetSize()));
    Store().SetValue(path, kFontStyle, QMRegistryValue::Integer(font.GetStyle()));
    Store().SetValue(path, kFontTextColor, QMRegistryValue::Integer(PackColor(font.GetTextColor())));
    Store().SetValue(path, kFontBackgroundColor, QMRegistryValue::Integer(PackColor(font.GetBackgroundColor())));
    return StatusOf(batch.Commit());
}

QMSettingsStatus QPPreference::ReplaceValues(std::string_view name, const std::map<std::string, std::string>& values) {
    if (QMSecretStore::IsSecretName(name)) return QMSettingsStatus::kSaved;
    const std::string path = SubkeyPath(name);
    QMRegistryStore::Batch batch(Store());
    // The set's old entries all go, even when the key cannot be deleted
    // because something else hangs below it, so the set holds exactly `values`.
    for (const auto& [old, value] : Store().GetValues(path)) Store().DeleteValue(path, old);
    Store().DeleteKey(path);
    Store().CreateKey(path);
    for (const auto& [entry, text] : values) Store().SetValue(path, entry, QMRegistryValue::String(text));
    return StatusOf(batch.Commit());
}

QMSettingsStatus QPPreference::DeleteValue(std::string_view name) {
    // There is no return here: the registry is cleared under the same name too, so a plain-text
    // copy left there also goes.
    if (QMSecretStore::IsSecretName(name)) QMSecretStore::Instance().Erase(name);
    QMRegistryStore::Batch batch(Store());
    // The value is tried first, and the subkey is deleted just when no such value exists. That is
    // how one call serves both single values and rectangles, fonts or sets.
    if (Store().DeleteValue(GetKeyPath(), name) == QMRegistryStatus::kNotFound) Store().DeleteKey(SubkeyPath(name));
    return StatusOf(batch.Commit());
}
