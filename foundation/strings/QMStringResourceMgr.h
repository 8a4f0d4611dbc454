#pragma once

// The texts named by string-resource keys. The manager reads every string
// list of the "Resources" folder once, on the first lookup, and answers
// every lookup from memory for the life of the process; changes to the
// files take effect at the next start.
//
// A lookup finds the first list, in load order, that bears the key's table
// name and has an entry at the key's index; a list too short for the index
// does not end the search, so a later file of the same name can serve the
// higher indexes. Lists load in the byte order of their file names, so
// which of two lists wins never depends on the order of a folder listing.
// A key that no list serves gives the empty text.

#include "QMStringResList.h"
#include "QMStringResourceID.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

class QMStringResourceMgr {
public:
    // Reads the lists of `resourcesFolder`. A missing folder loads nothing
    // and says nothing; a folder that cannot be listed raises
    // QMFileException. A file that cannot be read, or that is no list, is
    // skipped with a warning in the log.
    explicit QMStringResourceMgr(const std::filesystem::path& resourcesFolder);
    virtual ~QMStringResourceMgr();
    QMStringResourceMgr(const QMStringResourceMgr&) = delete;
    QMStringResourceMgr& operator=(const QMStringResourceMgr&) = delete;

    // The program's manager over the "Resources" folder of the data folder,
    // made on first use. When making it fails, the next call tries again.
    static QMStringResourceMgr& Instance();
    // Forgets the program's manager, so that the next lookup reads the
    // folder again. For tests, which point the data folder elsewhere.
    static void ResetInstance();

    static std::string GetString(const QMStringResourceID& key);
    // As GetString, but nothing where the lists cannot be read (a
    // "Resources" folder that cannot be listed), for a caller that has a
    // text of its own to show then.
    static std::optional<std::string> TryGetString(const QMStringResourceID& key);

    // A text that still reads "(not used)" is a key that the program was
    // not expected to use: it is served all the same, and the first time
    // each such key is asked for a warning in the log names it.
    std::string FindString(const QMStringResourceID& key) const;

    // Backslash escapes: \\ \n \r \t; a backslash before any other byte
    // drops both bytes, and a backslash at the end is dropped.
    static std::string Unescape(std::string_view entry);

    const std::vector<std::unique_ptr<QMStringResList>>& GetLists() const { return fLists; }

private:
    QMStringResourceMgr(const std::filesystem::path& resourcesFolder, std::error_code& error);
    // The program's manager; none, with the reason in `error`, when the
    // folder cannot be listed.
    static QMStringResourceMgr* LoadedInstance(std::error_code& error);
    void LoadStringLists(const std::filesystem::path& folder, std::error_code& error);
    void ReadListFile(const std::filesystem::path& file);

    std::vector<std::unique_ptr<QMStringResList>> fLists;
    mutable std::set<std::pair<std::string, int32_t>> fWarnedUnused;
};

// The text that the shipped lists hold for a key that the program does
// not use.
inline constexpr std::string_view kQMUnusedResourceText = "(not used)";

// The key's text cut at its first NUL byte.
std::string MakeResourceString(const QMStringResourceID& key);
// The same; nothing where the lists cannot be read.
std::optional<std::string> TryMakeResourceString(const QMStringResourceID& key);
