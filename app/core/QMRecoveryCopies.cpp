/*
 * WriteAll drives everything here: it gathers the modified documents without a file, forgets the
 * names of closed ones, settles the folder, then picks a path for each document and writes to it.
 * The document's platform peer does the writing when there is one, otherwise the document itself.
 * fPaths is the state kept between runs, so a later run gives a document the same path again.
 */
#include "QMRecoveryCopies.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "QMBackups.h"
#include "QMDocument.h"
#include "QMFile.h"
#include "QMFileSpec.h"
#include "QMLog.h"
#include "QMPlatformDocument.h"

namespace fs = std::filesystem;

namespace {

// A title may hold characters a file name cannot.
std::string FileNamePart(std::string title) {
    // "Act 1/2" becomes "Act 1-2". An empty title, "." and ".." are replaced as a whole.
    std::replace(title.begin(), title.end(), '/', '-');
    if (title.empty() || title == "." || title == "..") title = "Untitled";
    return title;
}

}  // namespace

std::vector<QMDocument*> QMRecoveryCopies::Untitled() {
    std::vector<QMDocument*> documents;
    for (QMDocument* document : QMDocument::GetOpenDocuments())
        if (document->IsModified() && !document->HasFile() && !document->IsReadOnly()) documents.push_back(document);
    return documents;
}

std::string QMRecoveryCopies::Folder() {
    std::error_code error;
    const std::string chosen = QMBackups::GetBackupFolder();
    if (!chosen.empty() && fs::is_directory(chosen, error)) return chosen;
    // The default folder is the program's own: it may be made without
    // asking, as a timer cannot ask.
    const std::string standard = QMBackups::GetDefaultBackupFolder();
    // Only an absolute path is accepted, so no folder is ever made relative to the current
    // directory.
    if (standard.empty() || standard.front() != '/') return {};
    // With an error code this does not throw; the check that follows decides whether the folder
    // can be used.
    fs::create_directories(standard, error);
    return fs::is_directory(standard, error) ? standard : std::string();
}

std::string QMRecoveryCopies::PathFor(const QMDocument& document, const std::string& folder) {
    const auto known = fPaths.find(&document);
    // A known path is kept only while the folder is the same. "/b/" and "/b/Recovered - A.qmx"
    // both have the parent "/b". The folder is joined to the name without a separator, so it has
    // to end in '/'.
    if (known != fPaths.end() && fs::path(known->second).parent_path() == fs::path(folder).parent_path()) return known->second;
    const std::string stem = kPrefix + FileNamePart(document.GetDisplayName());
    std::error_code error;
    std::string path = folder + stem + ".qmx";
    // Links are not followed, so a link whose target is gone also counts as a name in use.
    for (int number = 2; fs::symlink_status(path, error).type() != fs::file_type::not_found; ++number)
        path = folder + stem + " (" + std::to_string(number) + ").qmx";
    fPaths[&document] = path;
    return path;
}

std::vector<std::string> QMRecoveryCopies::WriteAll() {
    std::vector<std::string> written;
    const std::vector<QMDocument*> documents = Untitled();
    // Copies of documents closed since belong to no one now.
    std::erase_if(fPaths, [&](const auto& entry) {
        return std::find(QMDocument::GetOpenDocuments().begin(), QMDocument::GetOpenDocuments().end(), entry.first) ==
               QMDocument::GetOpenDocuments().end();
    });
    if (documents.empty()) return written;
    const std::string folder = Folder();
    if (folder.empty()) {
        QMLog::Warning("no folder for recovery copies");
        return written;
    }
    for (QMDocument* document : documents) {
        const std::string path = PathFor(*document, folder);
        try {
            QMFile file(QMFileSpec::QMFileSpecFromPath(path));
            if (QMPlatformDocument* peer = document->GetPlatformDocument()) {
                peer->WriteDocument(file);
            } else {
                document->WriteToFile(file);
            }
            // Reached only when nothing above threw, so the answer lists finished copies alone.
            written.push_back(path);
        } catch (const std::exception& failure) {
            QMLog::Warning("the recovery copy " + path + " could not be written: " + failure.what());
        }
        // The copy is not the document's file: its changes are unsaved.
        document->SetModified(true);
    }
    return written;
}
