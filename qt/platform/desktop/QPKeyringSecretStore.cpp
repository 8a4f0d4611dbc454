#include "QPKeyringSecretStore.h"

#include "QMCodePage.h"
#include "QMLog.h"
#include "QMLoadedLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

// Only the types and constants: the library itself is loaded when a
// secret is first asked for (SecretLibrary below).
#include <libsecret/secret.h>

namespace {

// The few keyring calls, from libsecret loaded on first use: most runs
// never sign in to the cloud, and the library with the GLib object and
// I/O libraries it brings costs every start a dozen more shared objects
// to load and relocate. Null when the library or a call is missing.
struct SecretLibrary {
    gchar* (*lookup)(const SecretSchema*, GCancellable*, GError**, ...);
    gboolean (*store)(const SecretSchema*, const gchar*, const gchar*, const gchar*, GCancellable*, GError**, ...);
    gboolean (*clear)(const SecretSchema*, GCancellable*, GError**, ...);
    void (*freeSecret)(gchar*);
    void (*freeError)(GError*);
};

const SecretLibrary* LoadSecretLibrary() {
    static const std::optional<SecretLibrary> loaded = []() -> std::optional<SecretLibrary> {
        // Never closed: GLib's type system cannot be unloaded.
        void* library = dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) return std::nullopt;
        SecretLibrary calls{};
        // g_error_free is found through libsecret's own GLib.
        if (!QMResolveCall(library, "secret_password_lookup_sync", calls.lookup) ||
            !QMResolveCall(library, "secret_password_store_sync", calls.store) ||
            !QMResolveCall(library, "secret_password_clear_sync", calls.clear) ||
            !QMResolveCall(library, "secret_password_free", calls.freeSecret) ||
            !QMResolveCall(library, "g_error_free", calls.freeError))
            return std::nullopt;
        return calls;
    }();
    return loaded ? &*loaded : nullptr;
}

// Items are found by the name of the setting (folded to lower case, as
// setting names match without regard to case).
const SecretSchema& Schema() {
    static const SecretSchema schema = [] {
        SecretSchema s{};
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
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

struct ErrorDeleter {
    void operator()(GError* error) const { LoadSecretLibrary()->freeError(error); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorDeleter>;

struct SecretDeleter {
    void operator()(gchar* secret) const { LoadSecretLibrary()->freeSecret(secret); }
};
using SecretPtr = std::unique_ptr<gchar, SecretDeleter>;

}  // namespace

QPKeyringSecretStore::QPKeyringSecretStore() : fUseKeyring(SessionBusKnown()) {
    if (!fUseKeyring)
        QMLog::Warning("no desktop keyring can be reached (no D-Bus session); "
                       "the cloud password is kept for this session only");
}

bool QPKeyringSecretStore::SessionBusKnown() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/') return false;
    std::error_code error;
    return std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", error);
}

bool QPKeyringSecretStore::KeyringReady() {
    if (!fUseKeyring) return false;
    if (LoadSecretLibrary()) return true;
    GiveUp("libsecret-1.so.0 could not be loaded");
    return false;
}

void QPKeyringSecretStore::GiveUp(const std::string& why) {
    fUseKeyring = false;
    QMLog::Warning("the desktop keyring cannot keep the cloud password (" + why +
                   "); it is kept for this session only");
}

std::optional<std::string> QPKeyringSecretStore::Get(std::string_view name) {
    if (auto held = fMemory.Get(name)) return held;
    if (!KeyringReady()) return std::nullopt;
    GError* raw = nullptr;
    const std::string setting = Folded(name);
    SecretPtr secret(LoadSecretLibrary()->lookup(&Schema(), nullptr, &raw, "setting", setting.c_str(), nullptr));
    ErrorPtr error(raw);
    if (error) {
        GiveUp(error->message);
        return std::nullopt;
    }
    if (!secret) return std::nullopt;
    return QMCodePage::FromUTF8(secret.get());
}

QMSecretStatus QPKeyringSecretStore::Set(std::string_view name, std::string_view secret) {
    if (KeyringReady()) {
        GError* raw = nullptr;
        const std::string setting = Folded(name);
        const std::string utf8 = QMCodePage::ToUTF8(secret);
        const std::string label = "Quillmate: " + std::string(name);
        LoadSecretLibrary()->store(&Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), utf8.c_str(), nullptr, &raw,
                                   "setting", setting.c_str(), nullptr);
        ErrorPtr error(raw);
        if (!error) {
            fMemory.Erase(name);  // the keyring holds it now
            return QMSecretStatus::kKept;
        }
        GiveUp(error->message);
    }
    fMemory.Set(name, secret);
    return QMSecretStatus::kForRunOnly;
}

void QPKeyringSecretStore::Erase(std::string_view name) {
    fMemory.Erase(name);
    if (!KeyringReady()) return;
    GError* raw = nullptr;
    const std::string setting = Folded(name);
    LoadSecretLibrary()->clear(&Schema(), nullptr, &raw, "setting", setting.c_str(), nullptr);
    if (ErrorPtr error(raw); error) GiveUp(error->message);
}
