#pragma once

// Saving a cloud project: a Save writes the local copy and, while signed
// in, sends it as a new version; Save with Comment asks for a draft name
// and a comment first. The comment dialog also edits a version's draft
// name and comment and sets an older version as the current draft, each
// through its own delegate.

#include <memory>
#include <string>

#include "QMCommandImp.h"
#include "QMMessage.h"
#include "QMTarnbeckSaveWithCommentDialogFactory.h"
#include "QMTarnbeckSendCommand.h"
#include "QMTarnbeckVersion.h"

class QMDocClosePreventer;
class QMDocument;

class QMTarnbeckSavingDocumentSuccessMessage : public QMMessage {
public:
    QMTarnbeckSavingDocumentSuccessMessage(std::string fileName, std::string lastSaved, std::string draftName)
        : fFileName(std::move(fileName)), fLastSaved(std::move(lastSaved)), fDraftName(std::move(draftName)) {}
    std::string GetName() const override;
    std::string GetInfo() const override;
    const std::string& GetFileName() const { return fFileName; }
    const std::string& GetLastSaved() const { return fLastSaved; }
    const std::string& GetDraftName() const { return fDraftName; }

private:
    std::string fFileName;
    std::string fLastSaved;
    std::string fDraftName;
};

class QMTarnbeckSendSaveCommand : public QMTarnbeckSendCommand {
public:
    QMTarnbeckSendSaveCommand(QMDocument& document, std::string comment, std::string draftName);
    ~QMTarnbeckSendSaveCommand() override;

protected:
    QMTarnbeckData BuildRequest() override;
    void OnSuccess() override;
    void OnFailure() override;
    void PostCommandComplete() override;

private:
    QMDocument& fDocument;
    std::string fComment;
    std::string fDraftName;
    std::unique_ptr<QMTarnbeckSavingDocumentSuccessMessage> fSuccessMessage;
    // Keeps the document open until the exchange ends: the reply updates it.
    std::shared_ptr<QMDocClosePreventer> fPreventer;
};

// Save on a cloud document.
class QMTarnbeckSaveCommand : public QMCommandImp {
public:
    QMTarnbeckSaveCommand(QMDocument& document, std::string comment, std::string draftName)
        : fDocument(document), fComment(std::move(comment)), fDraftName(std::move(draftName)) {}
    bool Execute() override;
    // The menu item: a modified document and no request pending.
    bool IsAvailable() const;

private:
    QMDocument& fDocument;
    std::string fComment;
    std::string fDraftName;
};

// Save As on a cloud document: "S&ave with Comment...".
class QMTarnbeckSaveAsCommand : public QMCommandImp {
public:
    explicit QMTarnbeckSaveAsCommand(QMDocument& document) : fDocument(document) {}
    bool Execute() override;
    bool IsAvailable() const;

private:
    QMDocument& fDocument;
};

class QMNormalSaveCommandWithCommentDlgDelgate : public QMSaveWithCommentDlgDelegate {
public:
    explicit QMNormalSaveCommandWithCommentDlgDelgate(QMDocument& document) : fDocument(document) {}
    void Commit(const std::string& comment, const std::string& draftName) override;
    std::string GetCaption() const override { return "Save with Comment"; }
    std::string GetOKText() const override { return "Save"; }

private:
    QMDocument& fDocument;
};

class QMModifyCommentDlgDelegate : public QMSaveWithCommentDlgDelegate {
public:
    QMModifyCommentDlgDelegate(std::string fileName, QMTarnbeckVersion version)
        : fFileName(std::move(fileName)), fVersion(std::move(version)) {}
    void Commit(const std::string& comment, const std::string& draftName) override;
    std::string GetCaption() const override { return "Edit Draft and Comment"; }
    std::string GetOKText() const override { return "Save"; }

private:
    std::string fFileName;
    QMTarnbeckVersion fVersion;
};

class QMRollbackWithCommentDlgDelgate : public QMSaveWithCommentDlgDelegate {
public:
    QMRollbackWithCommentDlgDelgate(std::string fileName, QMTarnbeckVersion version)
        : fFileName(std::move(fileName)), fVersion(std::move(version)) {}
    void Commit(const std::string& comment, const std::string& draftName) override;
    std::string GetCaption() const override { return "Set as Current Draft with Comment"; }
    std::string GetOKText() const override { return "OK"; }

private:
    std::string fFileName;
    QMTarnbeckVersion fVersion;
};

