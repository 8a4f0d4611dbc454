/*
 * Remembers which documents are open and opens them again later. Saving collects the open
 * documents, orders them from the deepest window to the front one, drops those that cannot be
 * reopened from a file, and writes the paths as numbered registry values. Reopening reads the
 * numbers upward and hands each file still there to the caller's function, so the front window's
 * file comes last.
 */
#include "QMWorkspace.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "QMDocument.h"
#include "QMFileSpec.h"
#include "QMRegistryStore.h"
#include "QMWorkspaceHelper.h"
#include "QPPreferencesFactory.h"

namespace {

bool IsExistingFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::string ValueName(size_t number) { return std::string(QMWorkspace::kValuePrefix) + std::to_string(number); }

}  // namespace

// With equal orders for all documents, the stable sort in Order keeps them as listed.
int QMWorkspaceHelper::GetWindowOrder(const QMDocument&) const { return 0; }

QMWorkspace::QMWorkspace() : fStore(nullptr), fKeyPath(QPPreferencesFactory::kRootKeyPath) {}

QMWorkspace::QMWorkspace(QMRegistryStore& store, std::string keyPath) : fStore(&store), fKeyPath(std::move(keyPath)) {}

QMRegistryStore& QMWorkspace::Store() const { return fStore ? *fStore : QMRegistryStore::Default(); }

// Orders 0, 2, 0 for A, B, C give B, A, C. The path test also drops documents without a file,
// whose path is empty.
std::vector<std::string> QMWorkspace::Order(std::vector<QMWorkspaceEntry> entries) {
    // Deepest window first; windows at the same depth keep the list order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QMWorkspaceEntry& a, const QMWorkspaceEntry& b) { return a.windowOrder > b.windowOrder; });
    std::vector<std::string> paths;
    for (const QMWorkspaceEntry& entry : entries)
        if (!entry.cloud && IsExistingFile(entry.path)) paths.push_back(entry.path);
    return paths;
}

std::vector<std::string> QMWorkspace::CollectOpenDocuments() {
    const QMWorkspaceHelper* helper = QMWorkspaceHelper::Instance();
    std::vector<QMWorkspaceEntry> entries;
    for (const QMDocument* document : QMDocument::GetOpenDocuments()) {
        QMWorkspaceEntry entry;
        // Without a file the path stays empty, and Order leaves the entry out.
        if (document->HasFile()) entry.path = document->GetFileSpec().GetPath();
        entry.windowOrder = helper ? helper->GetWindowOrder(*document) : 0;
        entry.cloud = document->IsTarnbeckDocument();
        entries.push_back(std::move(entry));
    }
    return Order(std::move(entries));
}

bool QMWorkspace::SaveOpenDocuments() { return Write(CollectOpenDocuments()); }

bool QMWorkspace::Clear() {
    QMRegistryStore& store = Store();
    QMRegistryStore::Batch batch(store);
    // Other values under the same key stay, as the key may be the program's settings root.
    for (const auto& [name, value] : store.GetValues(fKeyPath))
        if (name.starts_with(kValuePrefix)) store.DeleteValue(fKeyPath, name);
    return batch.Commit() == QMRegistryStatus::kOk;
}

bool QMWorkspace::Write(const std::vector<std::string>& paths) {
    QMRegistryStore& store = Store();
    QMRegistryStore::Batch batch(store);
    // Read runs to the first missing number, so the remains of a longer list would be read as part
    // of this one: after two paths over four, the old third and fourth would come back.
    Clear();
    // An empty list needs no key, so none is made for it.
    bool written = paths.empty() || store.KeyExists(fKeyPath) || store.CreateKey(fKeyPath) == QMRegistryStatus::kOk;
    for (size_t k = 0; written && k < paths.size(); ++k)
        written = store.SetValue(fKeyPath, ValueName(k + 1), QMRegistryValue::String(paths[k])) == QMRegistryStatus::kOk;
    // Committing first makes sure the batch is committed even after a failed SetValue.
    return batch.Commit() == QMRegistryStatus::kOk && written;
}

std::vector<std::string> QMWorkspace::Read() const {
    const QMRegistryStore& store = Store();
    std::vector<std::string> paths;
    for (size_t n = 1;; ++n) {
        const auto value = store.GetValue(fKeyPath, ValueName(n));
        if (!value) break;
        // A value that is not a text holds its place as an empty path instead of ending the list;
        // Reopen then skips it.
        paths.push_back(value->type == QMRegistryType::String ? value->bytes : std::string());
    }
    return paths;
}

bool QMWorkspace::Reopen(const std::function<void(const std::string&)>& open) const {
    bool handedOver = false;
    // Read returns its own copy, so the loop is not disturbed if open changes the stored list.
    for (const std::string& path : Read()) {
        // A file deleted since the last session is passed over quietly.
        if (!IsExistingFile(path)) continue;
        open(path);
        // True means that at least one path was passed to open, not that it opened.
        handedOver = true;
    }
    return handedOver;
}
