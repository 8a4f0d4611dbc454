/*
 * Keeps the recent paths in memory, newest first and without duplicates, and moves them to and
 * from numbered registry values. Load replaces the list in memory; Add, Remove and RemoveMissing
 * change that list alone, so a change reaches the settings only through Save. The static methods
 * turn a path into menu text.
 */
#include "QMRecentFileList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "QMAppPrefs.h"
#include "QMRegistryStore.h"
#include "QPPreferencesFactory.h"

namespace {

std::string ValueName(size_t number) { return std::string(QMRecentFileList::kEntryPrefix) + std::to_string(number); }

// A preference of 40 gives 16 entries; a negative one gives 0, which makes Load and Add leave the
// list empty.
int32_t Bounded(int32_t size) { return std::clamp(size, 0, QMRecentFileList::kMostEntries); }

// Resolves against the current folder and removes "." and ".." by text alone, without following
// links: "x/../b.qms" in "/home/a" becomes "/home/a/b.qms". On an error the path stays as given.
std::string Absolute(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

bool IsExistingFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

// The preference is read once here; a later change does not alter this object's size.
QMRecentFileList::QMRecentFileList()
    : fStore(nullptr),
      fKeyPath(std::string(QPPreferencesFactory::kRootKeyPath) + "\\" + std::string(kSection)),
      fSize(Bounded(QMAppPrefs::Instance().GetRecentItemCount())) {}

QMRecentFileList::QMRecentFileList(QMRegistryStore& store, std::string keyPath, int32_t size)
    : fStore(&store), fKeyPath(std::move(keyPath)), fSize(Bounded(size)) {}

QMRegistryStore& QMRecentFileList::Store() const { return fStore ? *fStore : QMRegistryStore::Default(); }

const std::vector<std::string>& QMRecentFileList::Load() {
    fPaths.clear();
    const QMRegistryStore& store = Store();
    for (size_t n = 1; int32_t(n) <= fSize; ++n) {
        const auto value = store.GetValue(fKeyPath, ValueName(n));
        // A gap ends the list, while an entry that is empty or not a text is merely skipped. Of
        // two equal paths the lower number, the newer one, stays.
        if (!value) break;
        if (value->type != QMRegistryType::String || value->bytes.empty()) continue;
        if (std::find(fPaths.begin(), fPaths.end(), value->bytes) == fPaths.end()) fPaths.push_back(value->bytes);
    }
    return fPaths;
}

bool QMRecentFileList::Save() const {
    QMRegistryStore& store = Store();
    QMRegistryStore::Batch batch(store);
    bool written = store.KeyExists(fKeyPath) || store.CreateKey(fKeyPath) == QMRegistryStatus::kOk;
    // Clearing first keeps a shorter list from leaving old entries behind: two paths saved over
    // five would otherwise keep File3 to File5.
    for (const auto& [name, value] : store.GetValues(fKeyPath))
        if (name.starts_with(kEntryPrefix)) store.DeleteValue(fKeyPath, name);
    for (size_t k = 0; written && k < fPaths.size(); ++k)
        written = store.SetValue(fKeyPath, ValueName(k + 1), QMRegistryValue::String(fPaths[k])) == QMRegistryStatus::kOk;
    // The commit stands first so that it runs even when written is false.
    return batch.Commit() == QMRegistryStatus::kOk && written;
}

void QMRecentFileList::Add(const std::string& path) {
    if (path.empty() || fSize == 0) return;
    const std::string absolute = Absolute(path);
    // Removing the path before inserting it moves a known file to the front without growing the
    // list, so a full list then loses nothing.
    fPaths.erase(std::remove(fPaths.begin(), fPaths.end(), absolute), fPaths.end());
    fPaths.insert(fPaths.begin(), absolute);
    if (int32_t(fPaths.size()) > fSize) fPaths.resize(size_t(fSize));
}

// The path is compared as given, not made absolute, so pass it as Paths() holds it.
void QMRecentFileList::Remove(const std::string& path) {
    fPaths.erase(std::remove(fPaths.begin(), fPaths.end(), path), fPaths.end());
}

size_t QMRecentFileList::RemoveMissing() {
    const size_t before = fPaths.size();
    fPaths.erase(std::remove_if(fPaths.begin(), fPaths.end(), [](const std::string& p) { return !IsExistingFile(p); }),
                 fPaths.end());
    return before - fPaths.size();
}

std::string QMRecentFileList::MenuText(size_t index, const std::string& path) {
    const size_t number = index + 1;
    // Index 0 gives "&1", index 9 "1&0" and index 15 "1&6".
    std::string label = number < 10 ? "&" + std::to_string(number) : std::to_string(number / 10) + "&" +
                                                                          std::to_string(number % 10);
    // A "&" of the path would become an access key.
    std::string shown;
    for (const char c : Abbreviated(path)) {
        if (c == '&') shown += '&';
        shown += c;
    }
    return label + " " + shown;
}

// The folders nearest the file are kept: "/home/.../Scripts/Diner.qmx";
// a file name longer than the length alone stands for itself.
std::string QMRecentFileList::Abbreviated(const std::string& path, size_t length) {
    if (path.size() <= length) return path;
    const std::filesystem::path full(path);
    const std::string name = full.filename().string();
    // The 4 is for ".../": at length 30, a name of 26 bytes or more is returned alone.
    if (name.size() + 4 >= length) return name;
    std::vector<std::string> parts;
    for (const auto& part : full.parent_path()) parts.push_back(part.string());
    // The root and the first folder stand first: "/home".
    std::string head;
    size_t first = 0;
    if (!parts.empty() && parts.front() == "/") {
        head = parts.size() > 1 ? "/" + parts[1] : "/";
        first = parts.size() > 1 ? 2 : 1;
    } else if (!parts.empty()) {
        head = parts.front();
        first = 1;
    }
    std::string tail = "/" + name;
    // Adds folders from the file upward while the result fits. For
    // "/home/a/Documents/Scripts/Diner.qmx" at 30, "/Scripts" gives 5 + 4 + 18 = 27 and stays;
    // "/Documents" would give 37 and ends the loop.
    for (size_t k = parts.size(); k > first; --k) {
        const std::string longer = "/" + parts[k - 1] + tail;
        if (head.size() + 4 + longer.size() > length) break;
        tail = longer;
    }
    const std::string shortened = head + "/..." + tail;
    // A long first folder can exceed the length by itself; it is then left out.
    return shortened.size() <= length ? shortened : ".../" + name;
}
