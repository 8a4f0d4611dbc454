#pragma once

// The requests on one project's versions: list them, fetch one (to open it
// read-only or to compare two), make one the current draft, and change a
// version's draft name and comment.

#include <functional>
#include <memory>
#include <string>

#include "QMTarnbeckSendCommand.h"
#include "QMTarnbeckVersion.h"

// Asks for the versions of the project of this file name (the manager's
// version list follows the answer).
void RequestVersionList(const std::string& fileName);

class QMTarnbeckUpdateVersionListCommand : public QMTarnbeckSendCommand {
public:
    explicit QMTarnbeckUpdateVersionListCommand(std::string fileID);

protected:
    QMTarnbeckData BuildRequest() override;
    void OnSuccess() override;

private:
    std::string fFileID;
};

class QMTarnbeckDownloadVersionCommand : public QMTarnbeckSendCommand {
public:
    QMTarnbeckDownloadVersionCommand(std::string sentText, std::string fileName, QMTarnbeckVersion version);

protected:
    QMTarnbeckData BuildRequest() override;
    void OnSuccess() override;
    virtual std::string GetErrorText() const = 0;
    virtual void OnVersionDownloaded(const std::string& body) = 0;

    std::string fFileName;
    QMTarnbeckVersion fVersion;
};

// Opens the version in a new untitled window titled
// "Pilot.qmx v.#3 Second Draft (Read Only)".
class QMTarnbeckOpenVersionCommand : public QMTarnbeckDownloadVersionCommand {
public:
    QMTarnbeckOpenVersionCommand(std::string fileName, QMTarnbeckVersion version);

protected:
    std::string GetErrorText() const override;
    void OnVersionDownloaded(const std::string& body) override;
};

std::string ReadOnlyVersionTitle(const std::string& fileName, const QMTarnbeckVersion& version);
void OpenVersion(const std::string& fileName, const QMTarnbeckVersion& version);

class QMTarnbeckSetAsCurrentCommand : public QMTarnbeckSendCommand {
public:
    QMTarnbeckSetAsCurrentCommand(std::string fileName, QMTarnbeckVersion version, std::string draftName,
                                  std::string comment);

protected:
    QMTarnbeckData BuildRequest() override;
    void OnSuccess() override;
    virtual void OpenNewCurrent();

private:
    std::string fFileName;
    QMTarnbeckVersion fVersion;
    std::string fDraftName;
    std::string fComment;
};

class QMTarnbeckSetDraftNameAndCommentCommand : public QMTarnbeckSendCommand {
public:
    QMTarnbeckSetDraftNameAndCommentCommand(std::string fileName, QMTarnbeckVersion version, std::string draftName,
                                            std::string comment);

protected:
    QMTarnbeckData BuildRequest() override;
    void OnSuccess() override;
    virtual void RetitleOpenDocument();

private:
    void RetitleIfCurrent();

    std::string fFileName;
    QMTarnbeckVersion fVersion;
    std::string fDraftName;
    std::string fComment;
};

// Downloads two versions and opens their comparison, titled with the
// project's name and " version comparison". Deletes itself once compared,
// or when a download fails.
class QMTarnbeckCompareVersions {
public:
    QMTarnbeckCompareVersions(std::string projectName, QMTarnbeckVersion first, QMTarnbeckVersion second);
    virtual ~QMTarnbeckCompareVersions() = default;
    QMTarnbeckCompareVersions(const QMTarnbeckCompareVersions&) = delete;
    QMTarnbeckCompareVersions& operator=(const QMTarnbeckCompareVersions&) = delete;

    void Start();
    void OnFirstDownloaded(const std::string& bytes);
    void OnSecondDownloaded(const std::string& bytes);
    void OnDownloadFailed();
    virtual void Compare();

private:
    std::string fProjectName;
    QMTarnbeckVersion fFirst;
    QMTarnbeckVersion fSecond;
    std::string fFirstBytes;
    std::string fSecondBytes;
    bool fFirstArrived = false;
    bool fSecondArrived = false;
    int fOutstanding = 2;
};

void CompareVersions(const std::string& projectName, const QMTarnbeckVersion& first,
                     const QMTarnbeckVersion& second);
