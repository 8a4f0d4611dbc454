#pragma once

// Our stand-in for the per-user registry: a tree of keys, each holding
// typed values (see QMRegistryValue) and subkeys, addressed by paths such
// as "SOFTWARE\Quillmate\Quillmate\9.0\NSWindow Frame Navigator" relative
// to the user's root. Names match without regard to ASCII letter case.
//
// The tree lives in one text file (QMRegistryFile) that is read on first
// use and written again, whole, after every change: a temporary file in
// the same folder is written, flushed and renamed over the old one, so a
// process killed at any moment leaves either the old or the new file.
// The file and its folder are private to the user (modes 0600 and 0700).
//
// A damaged file does not stop the program: its readable parts are kept,
// the rest is reported once through QMLog, and the file is left alone
// until a setting is written.
//
// Every operation holds the store's lock, so the store may be used from
// any thread; the program uses it from the main thread.

#include "QMRegistryKey.h"
#include "QMRegistryValue.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class QMRegistryStatus {
    kOk,
    kNotFound,      // the key or value does not exist
    kInvalidName,   // a key name is empty, too long or holds '\' or a control character
    kHasSubkeys,    // a key with subkeys is not deleted
    kNotSaved,      // the change holds in memory but the file could not be written
};

class QMRegistryStore {
public:
    // A store kept in `file`. Nothing is read until the first operation.
    // An empty path makes a store that lives in memory only.
    explicit QMRegistryStore(std::filesystem::path file);
    QMRegistryStore(const QMRegistryStore&) = delete;
    QMRegistryStore& operator=(const QMRegistryStore&) = delete;

    // The user's store, "registry.conf" in the folder "Quillmate" of
    // $XDG_CONFIG_HOME (by default ~/.config), made on first use.
    static QMRegistryStore& Default();
    // Drops the user's store so that the next Default() looks at the
    // environment again. For tests, which point XDG_CONFIG_HOME elsewhere.
    static void ResetDefault();
    // Where Default() keeps its file; empty when neither XDG_CONFIG_HOME
    // nor a home folder is known.
    static std::filesystem::path DefaultFilePath();

    const std::filesystem::path& GetFilePath() const { return fFile; }

    bool KeyExists(std::string_view path) const;
    // Creates the key and every missing key above it.
    QMRegistryStatus CreateKey(std::string_view path);
    // Deletes a key and its values; refuses a key that has subkeys.
    QMRegistryStatus DeleteKey(std::string_view path);

    std::optional<QMRegistryValue> GetValue(std::string_view path, std::string_view name) const;
    // Sets a value of an existing key; kNotFound when the key is missing.
    QMRegistryStatus SetValue(std::string_view path, std::string_view name, QMRegistryValue value);
    QMRegistryStatus DeleteValue(std::string_view path, std::string_view name);
    bool ValueExists(std::string_view path, std::string_view name) const {
        return GetValue(path, name).has_value();
    }

    // In creation order; empty when the key is missing.
    std::vector<std::pair<std::string, QMRegistryValue>> GetValues(std::string_view path) const;
    std::vector<std::string> GetSubkeyNames(std::string_view path) const;

    // Groups changes into one write of the file: while a Batch lives, changes
    // only mark the store, and the outermost Batch writes it when it ends.
    class Batch {
    public:
        explicit Batch(QMRegistryStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Writes now; kNotSaved when the file could not be written.
        QMRegistryStatus Commit();

    private:
        QMRegistryStore& fStore;
        bool fDone = false;
    };

private:
    void LoadLocked() const;
    QMRegistryKey* FindLocked(std::string_view path) const;
    // Writes the file unless a batch is open; kNotSaved on failure.
    QMRegistryStatus ChangedLocked();
    bool SaveLocked();

    std::filesystem::path fFile;
    mutable std::recursive_mutex fMutex;
    mutable bool fLoaded = false;
    mutable QMRegistryKey fRoot;
    int fBatchDepth = 0;
    bool fDirty = false;
};
