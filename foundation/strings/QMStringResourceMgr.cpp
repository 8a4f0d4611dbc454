/*
 * Loads the string lists of a folder into memory and answers key lookups from them. Lookups by key
 * share one manager, which LoadedInstance builds on demand: LoadStringLists picks and orders the
 * files, ReadListFile parses each into fLists, and FindString searches these in order and
 * unescapes the hit. A folder that cannot be listed travels as an error code, which Instance turns
 * into an exception and TryGetString into nothing, while a single bad file costs no more than a
 * log warning.
 */
#include "QMStringResourceMgr.h"

#include "QMDirectoryFactory.h"
#include "QMException.h"
#include "QMLog.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

// A list is a few hundred short lines; anything far larger is not one.
constexpr std::uintmax_t kMaxListFileSize = 8 * 1024 * 1024;

// Folds ASCII capitals by hand, so ".TXT" and ".Txt" pass in any locale. A file named just ".txt"
// has no extension for std::filesystem and is refused.
bool HasTextExtension(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext.size() != 4 || ext[0] != '.') return false;
    std::string lower;
    for (char c : ext.substr(1)) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return lower == "txt";
}

// The "Resources" folder of the data folder; the empty path (no lists) when
// no directory factory is registered.
std::filesystem::path ResourcesFolder() {
    const QMDirectoryFactory* factory = QMDirectoryFactory::Instance();
    return factory ? std::filesystem::path(factory->GetResourcesDirectorySpec().GetPath()) : std::filesystem::path();
}

std::unique_ptr<QMStringResourceMgr>& HeldManager() {
    static std::unique_ptr<QMStringResourceMgr> manager;
    return manager;
}

}  // namespace

QMStringResourceMgr* QMStringResourceMgr::LoadedInstance(std::error_code& error) {
    auto& held = HeldManager();
    if (held) return held.get();
    // When loading fails, nothing is kept and the next lookup starts over.
    std::unique_ptr<QMStringResourceMgr> loaded(new QMStringResourceMgr(ResourcesFolder(), error));
    if (error) return nullptr;
    held = std::move(loaded);
    return held.get();
}

QMStringResourceMgr& QMStringResourceMgr::Instance() {
    std::error_code error;
    QMStringResourceMgr* manager = LoadedInstance(error);
    if (!manager) throw QMFileException(static_cast<int32_t>(error.value()));
    return *manager;
}

// References taken from Instance earlier dangle after this call.
void QMStringResourceMgr::ResetInstance() { HeldManager().reset(); }

QMStringResourceMgr::QMStringResourceMgr(const std::filesystem::path& resourcesFolder) {
    std::error_code error;
    LoadStringLists(resourcesFolder, error);
    if (error) throw QMFileException(static_cast<int32_t>(error.value()));
}

QMStringResourceMgr::QMStringResourceMgr(const std::filesystem::path& resourcesFolder, std::error_code& error) {
    LoadStringLists(resourcesFolder, error);
}

QMStringResourceMgr::~QMStringResourceMgr() = default;

void QMStringResourceMgr::LoadStringLists(const std::filesystem::path& folder, std::error_code& error) {
    // A code of its own, so that a folder that cannot be examined counts as having no lists and is
    // not reported to the caller.
    std::error_code missing;
    if (folder.empty() || !std::filesystem::is_directory(folder, missing)) return;  // no lists, nothing to report

    std::vector<std::filesystem::path> files;
    // Opening and stepping both use the error-code forms, as the throwing ones would carry an
    // exception past TryGetString, which has to answer with nothing.
    std::filesystem::directory_iterator it(folder, error);
    if (error) return;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) return;
        std::error_code statError;
        // An entry whose status cannot be read does not count as a directory here and is left for
        // ReadListFile to judge.
        if (it->is_directory(statError) || !HasTextExtension(it->path())) continue;
        files.push_back(it->path());
    }
    // Directory iteration has no defined order, and FindString takes the first list that fits. By
    // byte order "B.txt" loads before "a.txt", as capitals come first.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    for (const auto& file : files) ReadListFile(file);
}

void QMStringResourceMgr::ReadListFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > kMaxListFileSize) {
        QMLog::Warning("string list " + file.string() + " skipped: " +
                       (error ? error.message() : std::string("too large to be a string list")));
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    // The stream read from is tested, not the one written to: inserting an empty file's buffer
    // sets the fail bit of "bytes", and an empty file is not an unreadable one.
    if (!in || in.bad()) {
        QMLog::Warning("string list " + file.string() + " skipped: it cannot be read");
        return;
    }
    auto list = std::make_unique<QMStringResList>(QMStringResList::Parse(bytes.str()));
    if (!list->IsNamed())
        QMLog::Warning("string list " + file.string() + " has no \"##\" line naming its list; no key reaches it");
    fLists.push_back(std::move(list));
}

std::string QMStringResourceMgr::FindString(const QMStringResourceID& key) const {
    for (const auto& list : fLists) {
        if (list->GetName() != key.table) continue;
        const auto& entries = list->GetEntries();
        // With two lists of the same name holding 3 and 10 entries, index 5 passes over the first
        // and takes the sixth entry of the second.
        if (key.index < 0 || static_cast<size_t>(key.index) >= entries.size()) continue;
        std::string text = Unescape(entries[key.index]);
        // The text is compared first, so the set takes in unused keys alone; emplace then reports
        // whether the key is new, which limits the warning to once per key and manager.
        if (text == kQMUnusedResourceText && fWarnedUnused.emplace(std::string(key.table), key.index).second)
            QMLog::Warning("string resource \"" + std::string(key.table) + "\" " + std::to_string(key.index) +
                           " is asked for but has no text of its own");
        return text;
    }
    return {};
}

std::string QMStringResourceMgr::Unescape(std::string_view entry) {
    std::string out;
    out.reserve(entry.size());
    for (size_t i = 0; i < entry.size(); ++i) {
        if (entry[i] != '\\') {
            out += entry[i];
            continue;
        }
        // Steps onto the byte after the backslash, and the loop's own increment then passes it. In
        // a\\n the second backslash is used up with the first, so the n stays a letter: the result
        // is the three characters a\n and no line feed.
        if (++i == entry.size()) break;
        switch (entry[i]) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: break;  // an unknown escape drops both bytes
        }
    }
    return out;
}

std::string QMStringResourceMgr::GetString(const QMStringResourceID& key) { return Instance().FindString(key); }

std::optional<std::string> QMStringResourceMgr::TryGetString(const QMStringResourceID& key) {
    std::error_code error;
    const QMStringResourceMgr* manager = LoadedInstance(error);
    // An unknown key still gives a text, the empty one, so callers can tell it from lists that
    // could not be read.
    if (!manager) return std::nullopt;
    return manager->FindString(key);
}

std::string QMStringResourceID::GetResourceString() const { return QMStringResourceMgr::GetString(*this); }

namespace {

// A zero byte can come only from the list entry itself, since Unescape has no escape that makes
// one.
std::string CutAtNul(std::string text) {
    if (const size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    return text;
}

}  // namespace

std::string MakeResourceString(const QMStringResourceID& key) {
    return CutAtNul(QMStringResourceMgr::GetString(key));
}

std::optional<std::string> TryMakeResourceString(const QMStringResourceID& key) {
    std::optional<std::string> text = QMStringResourceMgr::TryGetString(key);
    if (text) *text = CutAtNul(std::move(*text));
    return text;
}
