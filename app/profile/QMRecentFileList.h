#pragma once

// The files a writer opened or saved last, newest first, as File > Recent
// lists them. The list is kept in the settings section "Recent File List"
// as string values
//
//   File1, File2, ...   the full path of one file, File1 the newest
//
// and holds at most the preference's number of recent items (at most 16).
// A path added again moves to the front; one added to a full list pushes
// the oldest out. Files that no longer exist are dropped when the menu is
// shown. A menu entry shows the path, shortened to 30 characters where it
// is longer ("/home/.../Scripts/Diner.qmx"), after its number.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QMRegistryStore;

class QMRecentFileList {
public:
    static constexpr std::string_view kSection = "Recent File List";
    static constexpr std::string_view kEntryPrefix = "File";
    static constexpr size_t kDisplayLength = 30;
    static constexpr int32_t kMostEntries = 16;

    // Over the user's settings, as long as the recent-item preference.
    QMRecentFileList();
    QMRecentFileList(QMRegistryStore& store, std::string keyPath, int32_t size);

    // Reads the stored list (up to the first missing number, at most the
    // size); answers it.
    const std::vector<std::string>& Load();
    // Writes the whole list (and clears entries beyond it); false when the
    // settings could not be written.
    bool Save() const;

    // The path made absolute goes to the front.
    void Add(const std::string& path);
    void Remove(const std::string& path);
    // Drops the entries whose file no longer exists; answers how many.
    size_t RemoveMissing();
    const std::vector<std::string>& Paths() const { return fPaths; }
    int32_t Size() const { return fSize; }

    // "&1 /path/to/file.qmx": the number (with its access key: "1&0" for
    // the tenth) and the path shortened to the display length.
    static std::string MenuText(size_t index, const std::string& path);
    static std::string Abbreviated(const std::string& path, size_t length = kDisplayLength);

private:
    QMRegistryStore& Store() const;

    QMRegistryStore* fStore;  // null: the user's store
    std::string fKeyPath;
    int32_t fSize;
    std::vector<std::string> fPaths;
};
