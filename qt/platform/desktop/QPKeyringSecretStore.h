#pragma once

// Secrets in the desktop keyring (the freedesktop Secret Service, through
// libsecret), so that the cloud password survives a restart without ever
// being written to the settings file.
//
// Where no keyring can be reached (no D-Bus session bus, as on a build
// machine, or a keyring that refuses the request) the secret is kept in
// memory for the run instead, and that is logged once, without the secret.
// A session without a bus address is not asked at all, so nothing starts
// a bus or waits for one.

#include "QMSecretStore.h"

#include <string>

class QPKeyringSecretStore : public QMSecretStore {
public:
    QPKeyringSecretStore();

    std::optional<std::string> Get(std::string_view name) override;
    QMSecretStatus Set(std::string_view name, std::string_view secret) override;
    void Erase(std::string_view name) override;

    // Whether the keyring is still being asked (false once it failed).
    bool UsesKeyring() const { return fUseKeyring; }

    // Whether this session has a D-Bus session bus to reach a keyring by.
    static bool SessionBusKnown();

private:
    // Whether the keyring is to be asked, its library loaded (else it
    // gives up on it).
    bool KeyringReady();
    // Stops asking the keyring for the rest of the run.
    void GiveUp(const std::string& why);

    bool fUseKeyring;
    QMMemorySecretStore fMemory;
};
