#pragma once

// The requests on whole projects: add a document as a new project, delete
// a project, download a project's current draft.

#include <functional>
#include <memory>
#include <string>

#include "QMCommandImp.h"
#include "QMTarnbeckAddDialogFactory.h"
#include "QMTarnbeckSendCommand.h"

class QMDocClosePreventer;
class QMDocument;
class QMTarnbeckProject;

// Writes the bytes to the file (the end of its links) through a locked
// temporary file beside it, synced, which replaces the file only once every
// byte is on disk; false (the old file intact) when it cannot.
bool WriteFileReplacing(const std::string& path, const std::string& bytes);

// Downloads the service's current draft of the project over its local copy
// and opens it, titled with its draft name. Without the service the local
// copy opens (with the connection-lost alert) where there is one.
void DownloadAndOpenProject(const QMTarnbeckProject& project);

class QMTarnbeckDeleteCommand : public QMTarnbeckSendCommand {
public:
    explicit QMTarnbeckDeleteCommand(std::string fileName);

protected:
    QMTarnbeckData BuildRequest() override;
    void OnSuccess() override;

private:
    void DeleteLocalCopy();
    std::string fFileName;
};

class QMTarnbeckDownloadFileCommand : public QMTarnbeckSendCommand {
public:
    using Success = std::function<void(const std::string& body, const std::string& fileName)>;
    using Failure = std::function<void()>;

    QMTarnbeckDownloadFileCommand(std::string fileID, std::string fileName, Success success, Failure failure);

protected:
    QMTarnbeckData BuildRequest() override;
    void OnSuccess() override;
    void OnFailure() override;

private:
    std::string fFileID;
    std::string fFileName;
    Success fSuccess;
    Failure fFailure;
};

// Sends the document as a new project; on success the document moves into
// the working folder under the project's file name.
class TarnbeckAddDocumentSend : public QMTarnbeckSendCommand {
public:
    TarnbeckAddDocumentSend(QMDocument& document, std::string fileName, std::string draftName, std::string comment);
    ~TarnbeckAddDocumentSend() override;

protected:
    QMTarnbeckData BuildRequest() override;
    void OnSuccess() override;
    void AfterComplete() override;
    virtual void ShowAddedMessage();
    virtual void ShowFileExistsMessage();
    virtual void ReopenAddDialog();
    // Nothing was added, for the reason given (the server unreachable, its
    // answer not understood, ...).
    virtual void ShowNotAddedMessage(const std::string& why);

private:
    QMDocument& fDocument;
    std::string fFileName;
    std::string fDraftName;
    std::string fComment;
    std::shared_ptr<QMDocClosePreventer> fPreventer;
};

// Menu command: adds the document as a new project.
class QMTarnbeckAddCommand : public QMCommandImp {
public:
    explicit QMTarnbeckAddCommand(QMDocument& document) : fDocument(document) {}
    bool Execute() override;
    bool IsAvailable() const;

protected:
    QMDocument& fDocument;
};

// Signs in first ("To add a file to Tarnbeck you must sign in."), then adds.
class QMTarnbeckSignInToAddCommand : public QMTarnbeckAddCommand {
public:
    using QMTarnbeckAddCommand::QMTarnbeckAddCommand;
    bool Execute() override;
};
