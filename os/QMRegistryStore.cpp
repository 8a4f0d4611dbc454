#include "QMRegistryStore.h"

#include "QMLog.h"
#include "QMRegistryFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A settings file is a few kilobytes; anything past this is not one.
constexpr off_t kMaxFileSize = 64 * 1024 * 1024;

std::optional<std::vector<std::string_view>> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    if (path.empty()) return names;
    size_t start = 0;
    while (true) {
        const size_t end = path.find('\\', start);
        const std::string_view name = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (!QMRegistryFile::IsValidKeyName(name)) return std::nullopt;
        names.push_back(name);
        if (names.size() > QMRegistryFile::kMaxKeyDepth) return std::nullopt;
        if (end == std::string_view::npos) return names;
        start = end + 1;
    }
}

std::string ErrorText(int error) { return std::strerror(error); }

// Reads the whole file; nullopt (and errno) when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, int& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxFileSize) {
        error = S_ISDIR(info.st_mode) ? EISDIR : EFBIG;
        ::close(fd);
        return std::nullopt;
    }
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > static_cast<size_t>(kMaxFileSize)) {
            error = EFBIG;
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return text;
}

// Creates the folder and any missing folder above it, private to the user.
bool MakeFolders(const std::filesystem::path& folder) {
    if (folder.empty()) return true;
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    if (!MakeFolders(folder.parent_path())) return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Temporary file, flush, rename: the old file stays whole until the new
// one is complete on disk. Returns 0 or the error number.
int ReplaceFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path folder = file.parent_path();
    if (!MakeFolders(folder)) return errno ? errno : ENOTDIR;
    std::string temp = file.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return errno;
    int error = 0;
    if (::fchmod(fd, 0600) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(temp.c_str(), file.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        return error;
    }
    // Make the rename itself durable; failing here loses nothing.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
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
    DefaultStore().reset();
}

void QMRegistryStore::LoadLocked() const {
    if (fLoaded) return;
    fLoaded = true;
    if (fFile.empty()) return;
    int error = 0;
    const auto text = ReadWholeFile(fFile, error);
    if (!text) {
        if (error != ENOENT)
            QMLog::Warning("cannot read the settings file " + fFile.string() + " (" + ErrorText(error) +
                           "); default settings are used");
        return;
    }
    auto parsed = QMRegistryFile::Parse(*text);
    if (parsed.badLines)
        QMLog::Warning("the settings file " + fFile.string() + " is damaged: " +
                       std::to_string(parsed.badLines) + " line(s) ignored, the first at line " +
                       std::to_string(parsed.firstBadLine) + "; those settings take their defaults");
    fRoot = std::move(parsed.root);
}

QMRegistryKey* QMRegistryStore::FindLocked(std::string_view path) const {
    LoadLocked();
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
    if (fFile.empty()) return true;
    const int error = ReplaceFileAtomically(fFile, QMRegistryFile::Format(fRoot));
    if (error) {
        QMLog::Warning("cannot write the settings file " + fFile.string() + " (" + ErrorText(error) + ")");
        return false;
    }
    return true;
}

QMRegistryStatus QMRegistryStore::ChangedLocked() {
    fDirty = true;
    if (fBatchDepth > 0) return QMRegistryStatus::kOk;
    fDirty = false;
    return SaveLocked() ? QMRegistryStatus::kOk : QMRegistryStatus::kNotSaved;
}

bool QMRegistryStore::KeyExists(std::string_view path) const {
    std::lock_guard lock(fMutex);
    return FindLocked(path) != nullptr;
}

QMRegistryStatus QMRegistryStore::CreateKey(std::string_view path) {
    std::lock_guard lock(fMutex);
    LoadLocked();
    const auto names = SplitPath(path);
    if (!names) return QMRegistryStatus::kInvalidName;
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
    return created ? ChangedLocked() : QMRegistryStatus::kOk;
}

QMRegistryStatus QMRegistryStore::DeleteKey(std::string_view path) {
    std::lock_guard lock(fMutex);
    const auto names = SplitPath(path);
    if (!names || names->empty()) return QMRegistryStatus::kInvalidName;
    QMRegistryKey* key = FindLocked(path);
    if (!key) return QMRegistryStatus::kNotFound;
    if (!key->Subkeys().empty()) return QMRegistryStatus::kHasSubkeys;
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
    QMRegistryKey* key = FindLocked(path);
    if (!key) return SplitPath(path) ? QMRegistryStatus::kNotFound : QMRegistryStatus::kInvalidName;
    if (const QMRegistryValue* held = key->FindValue(name); held && *held == value) return QMRegistryStatus::kOk;
    key->SetValue(name, std::move(value));
    return ChangedLocked();
}

QMRegistryStatus QMRegistryStore::DeleteValue(std::string_view path, std::string_view name) {
    std::lock_guard lock(fMutex);
    QMRegistryKey* key = FindLocked(path);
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

QMRegistryStore::Batch::Batch(QMRegistryStore& store) : fStore(store) {
    std::lock_guard lock(fStore.fMutex);
    ++fStore.fBatchDepth;
}

QMRegistryStore::Batch::~Batch() { Commit(); }

QMRegistryStatus QMRegistryStore::Batch::Commit() {
    std::lock_guard lock(fStore.fMutex);
    if (fDone) return QMRegistryStatus::kOk;
    fDone = true;
    if (--fStore.fBatchDepth > 0 || !fStore.fDirty) return QMRegistryStatus::kOk;
    fStore.fDirty = false;
    return fStore.SaveLocked() ? QMRegistryStatus::kOk : QMRegistryStatus::kNotSaved;
}
