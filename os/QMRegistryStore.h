#pragma once

// The per-user settings store: a tree of keys, each holding typed values
// (see QMRegistryValue) and subkeys, addressed by paths such as
// "SOFTWARE\Quillmate\Quillmate\9.0\NSWindow Frame Navigator" relative to
// the user's root. Names match without regard to ASCII letter case.
//
// The tree lives in one text file (QMRegistryFile). Several running copies
// of the program may share it, so the file, not the memory, is the truth:
//
// - Every operation first looks whether the file has been replaced since
//   it was last read (QMRegistryDisk::Stamp) and reads it again if so, so
//   each copy sees the others' writes.
// - Every change is a read, modify, write under an exclusive advisory lock
//   on "<file>.lock": the file is read again under the lock, the change is
//   made to what it holds, and a temporary file in the same folder is
//   written, synced and renamed over it. Changes of two copies therefore
//   never erase each other, and a process killed at any moment leaves
//   either the old or the new file.
// - A file that exists but cannot be read (no permission, too large, an
//   I/O error, a pipe or a folder in its place) is never overwritten: the
//   problem is logged once, settings are held in memory and every change
//   answers kNotSaved until the file can be read again.
// - A symbolic link in the file's place is written through: the file it
//   points to is replaced and the link stays.
// - Temporary files that a killed writer left beside the file are removed
//   on the first use of the store and at every write.
//
// The file and its folder are private to the user (modes 0600 and 0700).
// A damaged file does not stop the program: its readable parts are kept
// and the rest is reported once through QMLog.
//
// Every operation holds the store's mutex, so the store may be used from
// any thread; the program uses it from the main thread.

#include "QMRegistryKey.h"
#include "QMRegistryValue.h"

#include "QMRegistryDisk.h"

#include <filesystem>
#include <memory>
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

    // Groups changes into one write of the file: while a Batch lives the
    // store holds the file's lock, changes only mark the store, and the
    // outermost Batch writes it when it ends.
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
    // Reads the file again when it changed on disk since it was last read.
    void RefreshLocked() const;
    void LoadLocked(bool firstUse) const;
    QMRegistryKey* FindLocked(std::string_view path) const;
    // Takes the file's lock (once, however deeply nested) and refreshes.
    void BeginWriteLocked();
    void EndWriteLocked();
    // Writes the file unless a batch is open; kNotSaved on failure.
    QMRegistryStatus ChangedLocked();
    // For an operation that found nothing to change: memory that an
    // earlier failed write left ahead of the file is written now, so that
    // kOk always means the file holds what was asked.
    QMRegistryStatus UnchangedLocked();
    bool SaveLocked();

    // A change made under the file's lock; see BeginWriteLocked.
    class WriteScope;

    std::filesystem::path fFile;
    mutable std::recursive_mutex fMutex;
    mutable bool fLoaded = false;
    mutable QMRegistryKey fRoot;
    // The version of the file that fRoot was read from or last written as.
    mutable QMRegistryDisk::Stamp fStamp;
    // The file exists but could not be read: it must not be overwritten.
    mutable bool fRefused = false;
    mutable bool fWarned = false;
    // Memory holds changes that the last write failed to put in the file.
    mutable bool fUnsaved = false;
    std::unique_ptr<QMRegistryDisk::ExclusiveLock> fLock;
    int fWriteDepth = 0;
    int fBatchDepth = 0;
    bool fDirty = false;
};
