/*
 * Keeps named secrets in the desktop keyring through libsecret, and in fMemory while the keyring
 * cannot be used. fUseKeyring decides between the two: it starts from a look for a session bus,
 * and the first keyring error in Get, Set or Erase turns it off through GiveUp for the rest of the
 * object's life. Secrets go to the keyring as UTF-8 and are converted back when read. The keyring
 * calls block until they are answered.
 */
#include "QPKeyringSecretStore.h"

#include "QMCodePage.h"
#include "QMLog.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <libsecret/secret.h>

namespace {

// Items are found by the name of the setting (folded to lower case, as
// setting names match without regard to case).
const SecretSchema& Schema() {
    static const SecretSchema schema = [] {
        // Zeroed, so that the attribute list ends after the one entry filled in below.
        SecretSchema s{};
        // Lookups match this name as well as the attribute: under another name, items stored
        // earlier would not be found.
        s.name = "org.quillmate.Quillmate.Setting";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = "setting";
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return schema;
}

std::string Folded(std::string_view name) {
    std::string out(name);
    // ASCII letters only, whatever the locale: "Cloud-Key" becomes "cloud-key", and other bytes
    // stay as they are.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

struct ErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorDeleter>;

struct SecretDeleter {
    // Unlike a plain free, this wipes the text before the memory is given back.
    void operator()(gchar* secret) const { secret_password_free(secret); }
};
using SecretPtr = std::unique_ptr<gchar, SecretDeleter>;

}  // namespace

QPKeyringSecretStore::QPKeyringSecretStore() : fUseKeyring(SessionBusKnown()) {
    if (!fUseKeyring)
        QMLog::Warning("no desktop keyring can be reached (no D-Bus session); "
                       "the cloud password is kept for this session only");
}

bool QPKeyringSecretStore::SessionBusKnown() {
    // A non-empty address is believed without trying it; otherwise the usual socket is looked for,
    // such as /run/user/1000/bus.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/') return false;
    std::error_code error;
    return std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", error);
}

void QPKeyringSecretStore::GiveUp(const std::string& why) {
    fUseKeyring = false;
    QMLog::Warning("the desktop keyring cannot keep the cloud password (" + why +
                   "); it is kept for this session only");
}

std::optional<std::string> QPKeyringSecretStore::Get(std::string_view name) {
    // Memory comes first because it holds the newer value: Set puts a secret there when the
    // keyring failed and removes it once the keyring took it.
    if (auto held = fMemory.Get(name)) return held;
    if (!fUseKeyring) return std::nullopt;
    GError* raw = nullptr;
    const std::string setting = Folded(name);
    SecretPtr secret(secret_password_lookup_sync(&Schema(), nullptr, &raw, "setting", setting.c_str(), nullptr));
    ErrorPtr error(raw);
    if (error) {
        GiveUp(error->message);
        return std::nullopt;
    }
    // Null without an error means that the keyring has no such item, which is no reason to give up
    // on it.
    if (!secret) return std::nullopt;
    return QMCodePage::FromUTF8(secret.get());
}

QMSecretStatus QPKeyringSecretStore::Set(std::string_view name, std::string_view secret) {
    if (fUseKeyring) {
        GError* raw = nullptr;
        const std::string setting = Folded(name);
        const std::string utf8 = QMCodePage::ToUTF8(secret);
        const std::string label = "Quillmate: " + std::string(name);
        secret_password_store_sync(&Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), utf8.c_str(), nullptr, &raw,
                                   "setting", setting.c_str(), nullptr);
        ErrorPtr error(raw);
        if (!error) {
            fMemory.Erase(name);  // the keyring holds it now
            return QMSecretStatus::kKept;
        }
        GiveUp(error->message);
    }
    // Reached without a keyring and also after a failed store, so the secret can still be used in
    // this run.
    fMemory.Set(name, secret);
    return QMSecretStatus::kForRunOnly;
}

void QPKeyringSecretStore::Erase(std::string_view name) {
    fMemory.Erase(name);
    if (!fUseKeyring) return;
    GError* raw = nullptr;
    const std::string setting = Folded(name);
    secret_password_clear_sync(&Schema(), nullptr, &raw, "setting", setting.c_str(), nullptr);
    if (ErrorPtr error(raw); error) GiveUp(error->message);
}
