/*
 * Keeps a small record per file in the preferences, under a key derived from the file's path.
 * Making a record from a path or a document computes the key and loads the stored values at once;
 * after that, each setter changes one field and writes the whole record again. Nothing is written
 * while the file id or the version is none, so on a fresh record the first setter changes memory
 * only.
 */
#include "QMTarnbeckFileInfo.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

#include "QMDocument.h"
#include "QMPreference.h"

namespace {

constexpr const char* kFileIDName = "FileID";
constexpr const char* kVersionName = "Version";
constexpr const char* kModifiedName = "Modified";
constexpr const char* kDraftName = "DraftName";

// FNV-1a: a stable digest, the same in every run and on every machine.
uint64_t Digest(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The whole text as a decimal 32-bit number, or nothing.
std::optional<int32_t> ParseVersion(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no white space and takes no plus sign, so " 12" and "+12" give nothing.
    // "12x" stops before the end and 2147483648 is out of range, so both are refused too.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

std::string ValueOf(const std::map<std::string, std::string>& values, const char* name) {
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
}

}  // namespace

std::string QMTarnbeckFileInfo::MakeKey(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "/docs/a.qmx" gives "a.qmx". A path ending in a slash gives an empty name, and the key is
    // then the digest part alone.
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > 200) name.resize(200);
    for (char& c : name)
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
    // The suffix takes 19 bytes: two for " #", 16 hex digits and the terminator. With the cut
    // name, a key is at most 218 bytes long.
    char digest[24];
    std::snprintf(digest, sizeof digest, " #%016llx", static_cast<unsigned long long>(Digest(path)));
    return name + digest;
}

QMTarnbeckFileInfo QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath(const std::string& path) {
    // An empty path keeps an empty key, which Load and Save both skip. A digest of it would make
    // all documents without a path share one record.
    QMTarnbeckFileInfo info(path.empty() ? std::string() : MakeKey(path));
    info.Load();
    return info;
}

QMTarnbeckFileInfo QMTarnbeckFileInfo::QMTarnbeckFileInfoFromDocument(const QMDocument& document) {
    return QMTarnbeckFileInfoFromPath(document.GetFileSpec().GetPath());
}

void QMTarnbeckFileInfo::Load() {
    QMPreference preference;
    if (!fKey.empty() && preference.Exists(fKey)) {
        std::map<std::string, std::string> values;
        preference.EnumerateValues(fKey, values);
        // A damaged version cannot name a version of the file: the record
        // then counts as not stored, rather than stopping whoever asked.
        if (const auto version = ParseVersion(ValueOf(values, kVersionName))) {
            fFileID = ValueOf(values, kFileIDName);
            fVersion = *version;
            // Any other text, or a missing value, reads as not modified.
            fModified = ValueOf(values, kModifiedName) == "YES";
            fDraftName = ValueOf(values, kDraftName);
            return;
        }
    }
    fFileID = std::string(kNoFileID);
    fVersion = 0;
    fModified = false;
}

void QMTarnbeckFileInfo::Save() const {
    // Returning here leaves a record stored earlier as it was; it is not removed.
    if (fFileID == kNoFileID || fVersion == 0 || fKey.empty()) return;
    const std::map<std::string, std::string> values = {
        {kFileIDName, fFileID},
        {kVersionName, std::to_string(fVersion)},
        {kModifiedName, fModified ? "YES" : "NO"},
        {kDraftName, fDraftName},
    };
    QMPreference().ReplaceValues(fKey, values);
}

void QMTarnbeckFileInfo::SetFileID(const std::string& fileID) {
    fFileID = fileID;
    Save();
}

void QMTarnbeckFileInfo::SetVersion(int32_t version) {
    fVersion = version;
    Save();
}

void QMTarnbeckFileInfo::SetModified(bool modified) {
    fModified = modified;
    Save();
}

void QMTarnbeckFileInfo::SetDraftName(const std::string& draftName) {
    fDraftName = draftName;
    Save();
}
