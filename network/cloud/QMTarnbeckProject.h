#pragma once

// The writer's projects on the cloud service: the records and their list.
// Opening one starts requests: that is QMTarnbeckRequests.
//
// While signed in the list is the service's "ProjectList" field: one line
// a project, its fields separated by TAB (an empty field is skipped):
//
//   file ID   file name   version   save date ("%Y-%m-%d %H:%M:%S")   draft
//
// While signed out it is made from the ".qmx" files in the working folder.
// A project's local copy is the file of its name in the working folder
// (GetTarnbeckWorkingFolder); its cloud identity is that file's
// QMTarnbeckFileInfo. Projects are found by their file name, exactly.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QMDocument;

class QMTarnbeckProject {
public:
    // A version read from no number.
    static constexpr int32_t kUnknownVersion = -1565;

    QMTarnbeckProject() = default;
    // From one line of a "ProjectList" value.
    static QMTarnbeckProject FromListLine(std::string_view line);
    // From the name of a file in the working folder.
    static QMTarnbeckProject FromLocalFile(const std::string& fileName);

    const std::string& GetFileID() const { return fFileID; }
    int32_t GetVersion() const { return fVersion; }
    // The name part of the local file; empty for an empty record.
    const std::string& GetFileName() const { return fFileName; }
    // The local copy's full path; empty for an empty record.
    std::string GetLocalPath() const;
    const std::string& GetLastSaved() const { return fLastSaved; }
    const std::string& GetDraftName() const { return fDraftName; }
    bool IsEmpty() const { return fFileName.empty(); }

    void SetLastSaved(const std::string& saveDateText);
    void SetDraftName(const std::string& draftName) { fDraftName = draftName; }

private:
    std::string fFileID;
    int32_t fVersion = kUnknownVersion;
    std::string fFileName;
    std::string fLastSaved;
    std::string fDraftName;
};

using QMTarnbeckProjectList = std::vector<QMTarnbeckProject>;

// The records of a "ProjectList" value, in order.
QMTarnbeckProjectList ParseProjectList(std::string_view text);
// The records of the ".qmx" files in the working folder.
QMTarnbeckProjectList ListLocalProjects();

// The file's modification time in UTC as the service writes times
// ("2014-05-01 10:00:00"); empty when the file cannot be read.
std::string FileModificationText(const std::string& path);

// "Pilot.qmx (Second Draft)", or the name alone without a draft name.
std::string ProjectDocumentTitle(const std::string& displayName, const std::string& draftName);
void SetProjectDocumentTitle(QMDocument& document, const std::string& draftName);

// "Keep Server" (or Escape): true; "Keep Local": false.
bool AskLocalOrServer();
void ShowUpdatedVersionMessage();
