#include "QMTarnbeckProject.h"

#include <filesystem>
#include <fstream>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMDocument.h"
#include "QMDocumentDates.h"
#include "QMPlatformDocument.h"
#include "QMTarnbeckDocuments.h"
#include "QMTarnbeckFileInfo.h"
#include "QMTarnbeckMgr.h"
#include "QMTarnbeckProjectCommands.h"
#include "QMTarnbeckSaveCommands.h"
#include "QMTarnbeckVersion.h"

namespace fs = std::filesystem;

namespace {

QMTarnbeckFileInfo InfoFor(const std::string& fileName) {
    return QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath(GetTarnbeckWorkingFolder() + fileName);
}

QMDocument* OpenDocument(const std::string& path) {
    return QMTarnbeckDocuments::Get().OpenFile(path);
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

bool AskLocalOrServer() {
    return ShowAlert("Your local copy and the server copy of the project are different.", {},
                     kQMAlertButtonsOKCancel, QuestionDialogType(), 0, "Keep Local", "Keep Server") == kQMAlertCancel;
}

void ShowUpdatedVersionMessage() {
    ShowAlert("An updated version of your project is available and will be downloaded.", {}, kQMAlertButtonsOK,
              InformationDialogType());
}

void QMTarnbeckProject::Open() const {
    const QMTarnbeckMgr* manager = QMTarnbeckMgr::Instance();
    if (!manager || !manager->IsSignedIn() || fVersion == kUnknownVersion) {
        if (QMDocument* document = OpenDocument(GetLocalPath()); document && !fDraftName.empty())
            SetProjectDocumentTitle(*document, fDraftName);
        return;
    }
    std::error_code error;
    if (fs::exists(GetLocalPath(), error))
        OpenWithVersionCheck();
    else
        DownloadAndOpen();
}

void QMTarnbeckProject::OpenWithVersionCheck() const {
    const QMTarnbeckFileInfo info = InfoFor(fFileName);
    if (fVersion > info.GetVersion() && (!info.IsModified() || AskLocalOrServer()))
        DownloadAndOpen();
    else
        OpenLocal();
}

void QMTarnbeckProject::OpenLocal() const {
    const QMTarnbeckFileInfo info = InfoFor(fFileName);
    QMDocument* document = OpenDocument(GetLocalPath());
    if (!document) return;
    if (!fDraftName.empty()) SetProjectDocumentTitle(*document, fDraftName);
    // Changes made while offline go up as a new version.
    if (info.IsModified()) (new QMTarnbeckSendSaveCommand(*document, {}, {}))->Execute();
}

void QMTarnbeckProject::DownloadAndOpen() const {
    const std::string path = GetLocalPath();
    const std::string draftName = fDraftName;
    auto onSuccess = [path, draftName](const std::string& body, const std::string&) {
        if (!body.empty() && !WriteFileReplacing(path, body)) {
            ShowAlert("The project could not be saved on this computer.", path, kQMAlertButtonsOK, ErrorDialogType());
            return;
        }
        std::error_code error;
        if (!fs::exists(path, error)) return;
        if (QMDocument* document = OpenDocument(path)) SetProjectDocumentTitle(*document, draftName);
    };
    auto onFailure = [path] {
        std::error_code error;
        if (fs::exists(path, error)) {
            OpenDocument(path);
            QMTarnbeckMgr::ShowConnectionLostAlert();
        } else {
            ShowAlert("Connection Lost", "Quillmate could not connect to Tarnbeck. The project could not be opened.",
                      kQMAlertButtonsOK, ErrorDialogType());
        }
    };
    (new QMTarnbeckDownloadFileCommand(fFileID, fFileName, onSuccess, onFailure))->Execute();
}

void QMTarnbeckProject::CheckOpenDocument(QMDocument& document) const {
    if (fVersion == kUnknownVersion) return;
    const QMTarnbeckFileInfo info = InfoFor(fFileName);
    if (fVersion <= info.GetVersion()) return;
    QMTarnbeckDocuments& documents = QMTarnbeckDocuments::Get();
    if (!info.IsModified() && !document.IsModified()) {
        ShowUpdatedVersionMessage();
        documents.CloseWithoutSaving(document);
        DownloadAndOpen();
    } else if (AskLocalOrServer()) {
        documents.CloseWithoutSaving(document);
        DownloadAndOpen();
    } else {
        QMTarnbeckSaveCommand(document, {}, {}).Execute();
    }
}
