#pragma once

// Where the program keeps secrets: the cloud service's password for
// automatic sign-in. The settings file is plain text that anything able to
// read the user's files can read, so a secret never goes there (nor to the
// log). The platform installs a store over the desktop keyring, which keeps
// the secret across runs; until it does, and wherever no keyring runs, the
// in-memory store below keeps it for the run of the program.
//
// QPPreference routes the names below here instead of to the settings
// store; they keep their setting names, so their callers do not change.
// Secrets are texts in the program's code page.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

enum class QMSecretStatus {
    kKept,       // in the keyring (or in memory, where that is all there is)
    kForRunOnly, // the keyring refused it: kept in memory for this run only
};

class QMSecretStore {
public:
    virtual ~QMSecretStore() = default;

    // The installed store, or the in-memory one when none is.
    static QMSecretStore& Instance();
    // Installs a store (null: back to the in-memory one). Main thread, at
    // start-up or in tests.
    static void Install(std::unique_ptr<QMSecretStore> store);

    // Whether a setting of this name is a secret (ASCII case ignored, as
    // the settings store matches names).
    static bool IsSecretName(std::string_view name);

    virtual std::optional<std::string> Get(std::string_view name) = 0;
    virtual QMSecretStatus Set(std::string_view name, std::string_view secret) = 0;
    virtual void Erase(std::string_view name) = 0;
};

// The null object: secrets in memory for the run of the program. The
// keyring store also falls back on one of these.
class QMMemorySecretStore : public QMSecretStore {
public:
    std::optional<std::string> Get(std::string_view name) override;
    QMSecretStatus Set(std::string_view name, std::string_view secret) override;
    void Erase(std::string_view name) override;

private:
    std::mutex fMutex;
    std::map<std::string, std::string> fSecrets;  // by lower-case name
};
