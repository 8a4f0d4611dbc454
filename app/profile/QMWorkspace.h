#pragma once

// The documents that were open when the program last ended, reopened at
// the next start. The list is kept in the settings as string values
//
//   WorkspaceFile1, WorkspaceFile2, ...   the full path of one document
//
// numbered densely from 1 and read up to the first missing number. The
// window deepest in the stack comes first and the active one last, so
// that opening them in order leaves the active one on top. Untitled and
// cloud documents, and files that no longer exist, are not listed.
//
// Clearing removes every value whose name starts with "WorkspaceFile",
// also those after a gap, so an old list never comes back behind a
// shorter new one. The whole list is written in one change of the
// settings file.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QMRegistryStore;

struct QMWorkspaceEntry {
    std::string path;     // empty for an untitled document
    int windowOrder = 0;  // distance below the active window
    bool cloud = false;
};

class QMWorkspace {
public:
    static constexpr std::string_view kValuePrefix = "WorkspaceFile";

    // Over the user's settings.
    QMWorkspace();
    QMWorkspace(QMRegistryStore& store, std::string keyPath);

    // The paths to list, in reopening order.
    static std::vector<std::string> Order(std::vector<QMWorkspaceEntry> entries);
    // The program's open documents, ordered through the workspace helper.
    static std::vector<std::string> CollectOpenDocuments();

    // Writes the open documents' list; run before any document closes at
    // the end of a session.
    bool SaveOpenDocuments();
    bool Write(const std::vector<std::string>& paths);
    bool Clear();
    std::vector<std::string> Read() const;
    // Hands every listed file that still exists to `open`, in order;
    // answers whether any was handed over (else the start-up opens the
    // default new document).
    bool Reopen(const std::function<void(const std::string&)>& open) const;

private:
    QMRegistryStore* fStore;  // null: the user's store
    std::string fKeyPath;

    QMRegistryStore& Store() const;
};
