/*
 * Builds the project records from the service's list or from the working folder, and puts titles
 * and questions about them before the writer. Both ways in go through SetLastSaved, which takes
 * UTC text and stores local time, so the dates of the two lists read alike. A record's file name
 * is the key to the rest: the local path and the file info are found by putting the working folder
 * before it.
 */
#include "QMTarnbeckProject.h"

#include <filesystem>
#include <fstream>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMDocument.h"
#include "QMDocumentDates.h"
#include "QMPlatformDocument.h"
#include "QMTarnbeckData.h"
#include "QMTarnbeckFileInfo.h"
#include "QMTarnbeckVersion.h"

namespace fs = std::filesystem;

namespace {

QMTarnbeckFileInfo InfoFor(const std::string& fileName) {
    // Folder and name are joined as they are, so the folder has to end in a separator.
    return QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath(GetTarnbeckWorkingFolder() + fileName);
}

}  // namespace

QMTarnbeckProject QMTarnbeckProject::FromListLine(std::string_view line) {
    QMTarnbeckProject project;
    std::vector<std::string> fields;
    size_t start = 0;
    while (start <= line.size() && fields.size() < 5) {
        const size_t tab = line.find('\t', start);
        const std::string_view field =
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        // Skipping an empty field moves the later ones up: with the version left empty, the date
        // is read as the version, fails as a number, and the record keeps kUnknownVersion with no
        // date or draft.
        if (!field.empty()) fields.emplace_back(field);
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    if (fields.size() > 0) project.fFileID = fields[0];
    if (fields.size() > 1) project.fFileName = fields[1];
    if (fields.size() > 2) {
        int32_t version = 0;
        if (!ParseWholeInteger(fields[2], version)) return project;
        project.fVersion = version;
    }
    if (fields.size() > 3) project.SetLastSaved(fields[3]);
    if (fields.size() > 4) project.fDraftName = fields[4];
    return project;
}

QMTarnbeckProject QMTarnbeckProject::FromLocalFile(const std::string& fileName) {
    QMTarnbeckProject project;
    project.fFileName = fileName;
    project.SetLastSaved(FileModificationText(project.GetLocalPath()));
    project.fDraftName = InfoFor(fileName).GetDraftName();
    return project;
}

std::string FileModificationText(const std::string& path) {
    std::error_code error;
    const auto written = fs::last_write_time(path, error);
    if (error) return {};
    // The file clock may count from another epoch, so the file's age is carried over to the system
    // clock: written 60 seconds before now on one is 60 seconds before now on the other.
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        written - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
    const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

std::string QMTarnbeckProject::GetLocalPath() const {
    if (fFileName.empty()) return {};
    return GetTarnbeckWorkingFolder() + fFileName;
}

// Each call converts, so text read back from GetLastSaved must not be passed in again: it would be
// shifted twice.
void QMTarnbeckProject::SetLastSaved(const std::string& saveDateText) {
    fLastSaved = FormatDateTimeText(saveDateText, QMTimeZone::kUTCToLocal);
}

QMTarnbeckProjectList ParseProjectList(std::string_view text) {
    QMTarnbeckProjectList projects;
    for (const std::string_view line : SplitListLines(text)) {
        QMTarnbeckProject project = QMTarnbeckProject::FromListLine(line);
        // A name that would leave the working folder names no project.
        const std::string& name = project.GetFileName();
        if (name.find('/') != std::string::npos || name == "." || name == "..") continue;
        projects.push_back(std::move(project));
    }
    return projects;
}

QMTarnbeckProjectList ListLocalProjects() {
    QMTarnbeckProjectList projects;
    const std::string folder = GetTarnbeckWorkingFolder();
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) return projects;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // Five characters are the least, so a file named just ".qmx" is left out; the ending is
        // matched by case.
        if (name.size() >= 5 && name.ends_with(".qmx")) projects.push_back(QMTarnbeckProject::FromLocalFile(name));
    }
    return projects;
}

std::string ProjectDocumentTitle(const std::string& displayName, const std::string& draftName) {
    return draftName.empty() ? displayName : displayName + " (" + draftName + ")";
}

void SetProjectDocumentTitle(QMDocument& document, const std::string& draftName) {
    document.SetTitle(ProjectDocumentTitle(document.GetDisplayName(), draftName));
}

// The OK button carries "Keep Local" and Cancel "Keep Server", so Cancel is the answer for true.
bool AskLocalOrServer() {
    return ShowAlert("Your local copy and the server copy of the project are different.", {},
                     kQMAlertButtonsOKCancel, QuestionDialogType(), 0, "Keep Local", "Keep Server") == kQMAlertCancel;
}

void ShowUpdatedVersionMessage() {
    ShowAlert("An updated version of your project is available and will be downloaded.", {}, kQMAlertButtonsOK,
              InformationDialogType());
}
