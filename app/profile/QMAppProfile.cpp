/*
 * Keeps text values under one fixed settings root in the default registry store. A write makes the
 * key and sets the value inside one batch.
 */
#include "QMAppProfile.h"

#include "QMRegistryStore.h"

namespace {

constexpr std::string_view kRoot = "SOFTWARE\\Quillmate\\Quillmate\\9.0\\";

// kRoot ends with a backslash, so "Settings" becomes "SOFTWARE\Quillmate\Quillmate\9.0\Settings".
std::string SectionPath(std::string_view section) {
    std::string path(kRoot);
    path.append(section);
    return path;
}

}  // namespace

std::string QMAppProfile::GetString(std::string_view section, std::string_view entry) {
    const auto value = QMRegistryStore::Default().GetValue(SectionPath(section), entry);
    if (!value || value->type != QMRegistryType::String) return {};
    return value->bytes;
}

bool QMAppProfile::WriteString(std::string_view section, std::string_view entry, std::string_view text) {
    QMRegistryStore& store = QMRegistryStore::Default();
    QMRegistryStore::Batch batch(store);
    const std::string path = SectionPath(section);
    // A status other than kNotSaved goes on to SetValue, and the commit then decides the answer.
    if (store.CreateKey(path) == QMRegistryStatus::kNotSaved) return false;
    if (store.SetValue(path, entry, QMRegistryValue::String(std::string(text))) == QMRegistryStatus::kNotSaved)
        return false;
    return batch.Commit() == QMRegistryStatus::kOk;
}
