#pragma once

// Secrets that the program keeps for the length of one run and never
// writes to disk: the settings file is plain text, so a password stored
// there could be read by anything that can read the user's files.
// QPPreference routes the names below here instead of to the store; they
// keep their setting names so that their callers do not change.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

class QMSessionSecrets {
public:
    static QMSessionSecrets& Instance();

    // Whether a setting of this name is a secret (ASCII case ignored, as
    // the store matches names).
    static bool IsSecretName(std::string_view name);

    std::optional<std::string> Get(std::string_view name) const;
    void Set(std::string_view name, std::string_view text);
    void Erase(std::string_view name);
    void Clear();

private:
    mutable std::mutex fMutex;
    std::map<std::string, std::string> fSecrets;  // by lower-case name
};
