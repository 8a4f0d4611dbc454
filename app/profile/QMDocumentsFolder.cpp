/*
 * Tries its sources in turn and returns the first that is a directory on disk, so a stored folder
 * deleted since is passed over. An exception from the desktop lookup is logged and leads on to the
 * home folder instead of reaching the caller.
 */
#include "QMDocumentsFolder.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "QMDirectoryFactory.h"
#include "QMDirectorySpec.h"
#include "QMLog.h"
#include "QMPreference.h"
#include "QMPreferenceKeys.h"
#include "QMUserFolders.h"

namespace {

// With an error_code, is_directory answers false instead of throwing when the path cannot be
// examined.
bool IsFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

}  // namespace

std::string QMGetDocumentsFolder() {
    QMPreference preference;
    QMDirectorySpec stored;
    preference.GetDirectorySpec(QMPrefKeys::kDocumentsFolder, stored);
    if (!stored.IsEmpty() && IsFolder(stored.GetPath())) return WithSlash(stored.GetPath());
    try {
        if (const QMDirectoryFactory* folders = QMDirectoryFactory::Instance()) {
            const QMDirectorySpec documents = folders->GetDocumentsDirectorySpec();
            if (!documents.IsEmpty() && IsFolder(documents.GetPath())) {
                // Replaces a missing or stale preference, and only with a folder just found to
                // exist.
                preference.SetDirectorySpec(QMPrefKeys::kDocumentsFolder, documents);
                return WithSlash(documents.GetPath());
            }
        }
    } catch (const std::exception& failure) {
        QMLog::Warning(std::string("the documents folder could not be named: ") + failure.what());
    }
    const std::string home = QMUserFolders::Home();
    QMLog::Warning("the documents folder could not be found; documents go to the home folder " + home);
    // An empty home becomes "/", which gets no second slash.
    return WithSlash(home.empty() ? std::string("/") : home);
}
