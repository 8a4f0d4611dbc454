/*
 * Runs each settings operation on the tree in memory after bringing that tree up to date with the
 * file. Readers go through FindLocked, which refreshes first; writers open a WriteScope, which
 * takes the file's lock before it refreshes, and a write that succeeds ends in ChangedLocked or
 * UnchangedLocked. Those save at once or, inside a Batch, leave a mark that the outermost Batch
 * turns into one save. The methods ending in Locked expect the caller to hold fMutex.
 */
#include "QMRegistryStore.h"

#include "QMLog.h"
#include "QMRegistryFile.h"
#include "QMTempFiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <pwd.h>
#include <unistd.h>

namespace {

// Gives views into path, so the result must not outlive it. An empty path gives an empty list,
// which stands for the root, while nullopt means malformed: "A\B" gives A and B, but a doubled or
// trailing backslash makes an empty name and is refused.
std::optional<std::vector<std::string_view>> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    if (path.empty()) return names;
    size_t start = 0;
    while (true) {
        const size_t end = path.find('\\', start);
        const std::string_view name = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (!QMRegistryFile::IsValidKeyName(name)) return std::nullopt;
        names.push_back(name);
        // Tested after the push, so 512 names pass and the 513th is refused.
        if (names.size() > QMRegistryFile::kMaxKeyDepth) return std::nullopt;
        if (end == std::string_view::npos) return names;
        start = end + 1;
    }
}

std::string ErrorText(int error) {
    if (error == EINVAL) return "it is not a regular file";
    if (error == EFBIG) return "it is larger than a settings file can be";
    return std::strerror(error);
}

std::string FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path().string() : std::string(".");
}

std::mutex& DefaultMutex() {
    static std::mutex m;
    return m;
}

std::unique_ptr<QMRegistryStore>& DefaultStore() {
    static std::unique_ptr<QMRegistryStore> store;
    return store;
}

}  // namespace

QMRegistryStore::QMRegistryStore(std::filesystem::path file) : fFile(std::move(file)) {}

std::filesystem::path QMRegistryStore::DefaultFilePath() {
    std::filesystem::path config;
    // Relative values of XDG_CONFIG_HOME are invalid and are ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
        config = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') {
            const passwd* entry = ::getpwuid(::getuid());
            home = entry ? entry->pw_dir : nullptr;
        }
        // The empty path makes Default() build a store that lives in memory only.
        if (!home || home[0] != '/') return {};
        config = std::filesystem::path(home) / ".config";
    }
    return config / "Quillmate" / "registry.conf";
}

QMRegistryStore& QMRegistryStore::Default() {
    std::lock_guard lock(DefaultMutex());
    auto& store = DefaultStore();
    if (!store) {
        auto path = DefaultFilePath();
        if (path.empty())
            QMLog::Warning("no home folder is known; settings are kept for this session only");
        store = std::make_unique<QMRegistryStore>(std::move(path));
    }
    return *store;
}

void QMRegistryStore::ResetDefault() {
    std::lock_guard lock(DefaultMutex());
    // References that Default() handed out earlier end with the store.
    DefaultStore().reset();
}

class QMRegistryStore::WriteScope {
public:
    // When BeginWriteLocked throws it has already lowered its count, and the destructor of a
    // half-built scope does not run, so the count is lowered just once.
    explicit WriteScope(QMRegistryStore& store) : fStore(store) { fStore.BeginWriteLocked(); }
    ~WriteScope() { fStore.EndWriteLocked(); }
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

private:
    QMRegistryStore& fStore;
};

void QMRegistryStore::RefreshLocked() const {
    if (fFile.empty()) {
        fLoaded = true;
        return;
    }
    if (!fLoaded) {
        LoadLocked(true);
        return;
    }
    // Having no stamp also leads to a load, because the read's error is what tells a missing file
    // from an unreadable one.
    const auto stamp = QMRegistryDisk::StampOf(fFile.string());
    if (stamp && *stamp == fStamp) return;
    LoadLocked(false);
}

void QMRegistryStore::LoadLocked(bool firstUse) const {
    fLoaded = true;
    if (firstUse) QMTempFiles::RemoveAbandoned(FolderOf(QMRegistryDisk::ResolveLinks(fFile.string())));
    auto read = QMRegistryDisk::ReadWholeFile(fFile.string());
    // ENOTDIR: a plain file where a folder of the path belongs, so there
    // is no settings file either, nothing to protect.
    if (read.error == ENOENT || read.error == ENOTDIR) {
        // Another copy may have removed the file; what it held is gone.
        fRoot = QMRegistryKey();
        fStamp = {};
        fRefused = false;
        fUnsaved = false;
        return;
    }
    if (read.error) {
        // Settings that cannot be read must not be replaced by defaults:
        // keep what is in memory and leave the file alone.
        fRefused = true;
        // Remembering the stamp of the refused file keeps RefreshLocked from reading it again at
        // every operation; a changed stamp brings the next attempt.
        if (const auto stamp = QMRegistryDisk::StampOf(fFile.string())) fStamp = *stamp;
        if (!fWarned)
            QMLog::Warning("cannot read the settings file " + fFile.string() + " (" + ErrorText(read.error) +
                           "); it is left as it is, and settings changed now are kept for this session only");
        fWarned = true;
        return;
    }
    auto parsed = QMRegistryFile::Parse(read.text);
    if (parsed.badLines)
        QMLog::Warning("the settings file " + fFile.string() + " is damaged: " +
                       std::to_string(parsed.badLines) + " line(s) ignored, the first at line " +
                       std::to_string(parsed.firstBadLine) + "; those settings take their defaults");
    // The whole tree is replaced, so pointers to its subkeys and values die here, and changes that
    // only memory held go with it. Memory and file agree again, which is why fUnsaved is cleared
    // below.
    fRoot = std::move(parsed.root);
    fStamp = read.stamp;
    fRefused = false;
    fWarned = false;
    fUnsaved = false;
}

void QMRegistryStore::BeginWriteLocked() {
    // Only the outermost writer takes the lock. A SetValue inside a Batch goes from depth 1 to 2
    // and back, and the file stays locked until the Batch itself brings the depth to 0.
    if (fWriteDepth == 0 && !fFile.empty()) {
        // The lock file sits beside the settings file, in a folder that
        // must exist before it can be made.
        QMRegistryDisk::MakeFolders(FolderOf(fFile));
        fLock = std::make_unique<QMRegistryDisk::ExclusiveLock>(fFile.string() + ".lock");
    }
    // Raised before the refresh so that EndWriteLocked in the handler has a count to lower. The
    // refresh follows the lock because a tree read earlier could be out of date by the time it is
    // changed.
    ++fWriteDepth;
    // A read that throws must not leave the lock held: every other running
    // copy would wait for it for the rest of this one's run.
    try {
        RefreshLocked();
    } catch (...) {
        EndWriteLocked();
        throw;
    }
}

void QMRegistryStore::EndWriteLocked() {
    if (--fWriteDepth == 0) fLock.reset();
}

// The key belongs to fRoot and is good only until a refresh reads the file again, so callers copy
// what they hand out. Null stands for a malformed path as well as for a missing key.
QMRegistryKey* QMRegistryStore::FindLocked(std::string_view path) const {
    RefreshLocked();
    const auto names = SplitPath(path);
    if (!names) return nullptr;
    QMRegistryKey* key = &fRoot;
    for (const auto name : *names) {
        key = key->FindSubkey(name);
        if (!key) return nullptr;
    }
    return key;
}

bool QMRegistryStore::SaveLocked() {
    fUnsaved = false;
    if (fFile.empty()) return true;
    // Set before the steps that can fail or throw and cleared only once the file is replaced, so a
    // write cut short leaves its mark for UnchangedLocked.
    fUnsaved = true;
    if (fRefused) return false;  // already reported when it was read
    const std::string target = QMRegistryDisk::ResolveLinks(fFile.string());
    QMTempFiles::RemoveAbandoned(FolderOf(target));
    // A failure that leaves errno at 0 must still count as an error, so ENOTDIR stands in for it.
    int error = QMRegistryDisk::MakeFolders(FolderOf(fFile)) ? 0 : (errno ? errno : ENOTDIR);
    if (!error) error = QMRegistryDisk::ReplaceAtomically(target, QMRegistryFile::Format(fRoot), fStamp);
    if (error) {
        QMLog::Warning("cannot write the settings file " + fFile.string() + " (" + ErrorText(error) + ")");
        return false;
    }
    fUnsaved = false;
    return true;
}

QMRegistryStatus QMRegistryStore::ChangedLocked() {
    fDirty = true;
    // Inside a Batch kOk says only that memory has changed; whether the file could be written is
    // known at Commit.
    if (fBatchDepth > 0) return QMRegistryStatus::kOk;
    fDirty = false;
    return SaveLocked() ? QMRegistryStatus::kOk : QMRegistryStatus::kNotSaved;
}

// Say SetValue answered kNotSaved because the disk was full. The same call made again finds the
// value already equal in memory, and fUnsaved is what makes it try the write again instead of
// answering kOk.
QMRegistryStatus QMRegistryStore::UnchangedLocked() {
    return fUnsaved ? ChangedLocked() : QMRegistryStatus::kOk;
}

bool QMRegistryStore::KeyExists(std::string_view path) const {
    std::lock_guard lock(fMutex);
    return FindLocked(path) != nullptr;
}

QMRegistryStatus QMRegistryStore::CreateKey(std::string_view path) {
    std::lock_guard lock(fMutex);
    const auto names = SplitPath(path);
    // Checked before the WriteScope, so a bad name costs no file lock.
    if (!names) return QMRegistryStatus::kInvalidName;
    WriteScope scope(*this);
    QMRegistryKey* key = &fRoot;
    bool created = false;
    for (const auto name : *names) {
        QMRegistryKey* next = key->FindSubkey(name);
        if (!next) {
            next = &key->MakeSubkey(name);
            created = true;
        }
        key = next;
    }
    // With "A" present, "A\B" finds A, makes B and saves; the same call again creates nothing.
    return created ? ChangedLocked() : UnchangedLocked();
}

QMRegistryStatus QMRegistryStore::DeleteKey(std::string_view path) {
    std::lock_guard lock(fMutex);
    const auto names = SplitPath(path);
    // An empty list is the root, which cannot be deleted.
    if (!names || names->empty()) return QMRegistryStatus::kInvalidName;
    WriteScope scope(*this);
    QMRegistryKey* key = FindLocked(path);
    if (!key) return QMRegistryStatus::kNotFound;
    if (!key->Subkeys().empty()) return QMRegistryStatus::kHasSubkeys;
    // For "A\B" the cut is 1 and the parent path is "A"; a path without a backslash has the root
    // as parent.
    const size_t cut = path.rfind('\\');
    QMRegistryKey* parent = cut == std::string_view::npos ? &fRoot : FindLocked(path.substr(0, cut));
    parent->RemoveSubkey(names->back());
    return ChangedLocked();
}

std::optional<QMRegistryValue> QMRegistryStore::GetValue(std::string_view path, std::string_view name) const {
    std::lock_guard lock(fMutex);
    const QMRegistryKey* key = FindLocked(path);
    if (!key) return std::nullopt;
    const QMRegistryValue* value = key->FindValue(name);
    if (!value) return std::nullopt;
    return *value;
}

QMRegistryStatus QMRegistryStore::SetValue(std::string_view path, std::string_view name, QMRegistryValue value) {
    std::lock_guard lock(fMutex);
    WriteScope scope(*this);
    QMRegistryKey* key = FindLocked(path);
    // FindLocked gives null in both cases, so the path is split again to tell them apart.
    if (!key) return SplitPath(path) ? QMRegistryStatus::kNotFound : QMRegistryStatus::kInvalidName;
    // A value equal in type and content spares a rewrite of the file.
    if (const QMRegistryValue* held = key->FindValue(name); held && *held == value) return UnchangedLocked();
    key->SetValue(name, std::move(value));
    return ChangedLocked();
}

QMRegistryStatus QMRegistryStore::DeleteValue(std::string_view path, std::string_view name) {
    std::lock_guard lock(fMutex);
    WriteScope scope(*this);
    QMRegistryKey* key = FindLocked(path);
    // Unlike in SetValue, a malformed path answers kNotFound here too.
    if (!key || !key->RemoveValue(name)) return QMRegistryStatus::kNotFound;
    return ChangedLocked();
}

std::vector<std::pair<std::string, QMRegistryValue>> QMRegistryStore::GetValues(std::string_view path) const {
    std::lock_guard lock(fMutex);
    const QMRegistryKey* key = FindLocked(path);
    if (!key) return {};
    return key->Values();
}

std::vector<std::string> QMRegistryStore::GetSubkeyNames(std::string_view path) const {
    std::lock_guard lock(fMutex);
    std::vector<std::string> names;
    if (const QMRegistryKey* key = FindLocked(path))
        for (const auto& sub : key->Subkeys()) names.push_back(sub->GetName());
    return names;
}

// The mutex is held only while this constructor runs, not for the life of the Batch, so changes
// another thread makes meanwhile join the batch.
QMRegistryStore::Batch::Batch(QMRegistryStore& store) : fStore(store) {
    std::lock_guard lock(fStore.fMutex);
    ++fStore.fBatchDepth;
    try {
        fStore.BeginWriteLocked();
    } catch (...) {
        --fStore.fBatchDepth;  // no Batch stands: later changes write at once
        throw;
    }
}

QMRegistryStore::Batch::~Batch() {
    // A destructor has no one to report to (the store has logged what it
    // could); callers who care call Commit themselves.
    try {
        Commit();
    } catch (...) {
    }
}

QMRegistryStatus QMRegistryStore::Batch::Commit() {
    std::lock_guard lock(fStore.fMutex);
    if (fDone) return QMRegistryStatus::kOk;
    // Set before the write, so the destructor does not try again after a failure or a throw.
    fDone = true;
    // The file's lock goes with the Batch, even when the write throws.
    struct EndWrite {
        // Declared after the mutex guard and so destroyed before it: the file's lock is given up
        // after the save, with the mutex still held.
        QMRegistryStore& store;
        ~EndWrite() { store.EndWriteLocked(); }
    } endWrite{fStore};
    // With two nested Batches the inner Commit takes the depth from 2 to 1 and answers kOk with
    // nothing written; the outer one takes it to 0 and saves.
    if (--fStore.fBatchDepth == 0 && fStore.fDirty) {
        fStore.fDirty = false;
        if (!fStore.SaveLocked()) return QMRegistryStatus::kNotSaved;
    }
    return QMRegistryStatus::kOk;
}
