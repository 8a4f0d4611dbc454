#pragma once

// The platform's half of an open document: the modified flag, title, path,
// views, window placement and the file on disk live here. It owns its core
// document (QMDocument) and deletes it when it is destroyed.
//
// QMNullPlatformDocument is the peer of documents without a window; the
// Qt document of the window layer (QPDocument) is the other.

#include <cstdint>
#include <memory>
#include <string>

#include "QMFileSpec.h"
#include "QMWindowState.h"

class QMDocument;
class QMFile;
class QMWindow;

class QMPlatformDocument {
public:
    // Owns the core document, which learns its peer at once; a null
    // document may be given later with SetDocument.
    explicit QMPlatformDocument(std::unique_ptr<QMDocument> document = nullptr);
    virtual ~QMPlatformDocument();

    QMPlatformDocument(const QMPlatformDocument&) = delete;
    QMPlatformDocument& operator=(const QMPlatformDocument&) = delete;

    virtual void UpdateAllViews() = 0;
    // Answers whether the flag was set.
    virtual bool SetModified(bool modified) = 0;
    virtual bool IsModified() const = 0;
    // The full path, empty for a new document.
    virtual std::string GetPathName() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // The title its window shows; empty where there is none.
    virtual std::string GetTitle() const { return {}; }
    virtual void ShowStatusText(const std::string& text) = 0;
    virtual void RestoreStatusText() = 0;
    // Saves in place, or asks for a new name.
    virtual void Save() = 0;
    // Runs the core document's Save command.
    virtual void SaveViaCommand();
    virtual QMWindow* GetWindow() const = 0;
    virtual QMWindowState GetWindowState() const = 0;
    virtual void SetWindowState(const QMWindowState& state) = 0;
    // Saves the document under the spec, which it then adopts; answers
    // whether the save succeeded.
    virtual bool SaveAs(const QMFileSpec& file) = 0;
    // Writes the document's content into the file.
    virtual void WriteDocument(QMFile& file) = 0;
    // The bytes WriteDocument would write, with nothing written and the
    // document's state (its modified flag among it) as it was. By default
    // the core document's streamed form.
    virtual std::string WriteToBytes() const;
    virtual bool HasFile() const = 0;
    // Whether Save can write the document's own file without asking for a
    // name (a file that exists and that this document may write).
    virtual bool CanSaveInPlace() const { return HasFile(); }
    virtual void AttachFile(const QMFileSpec& file) = 0;
    // The empty spec without a file.
    virtual QMFileSpec GetFileSpec() const = 0;
    // The document closes: this peer, and with it the core document, is
    // destroyed. Nothing of either may be touched afterwards.
    virtual void Close() = 0;
    virtual void DetachFromFolder() {}
    // True for a working copy of a document kept in the cloud service: its
    // cloud record names a file and it lies in the cloud working folder.
    virtual bool IsTarnbeckDocument() const;
    virtual void PromptSaveAs() = 0;

    QMDocument* GetDocument() const { return fDocument.get(); }
    // How many times the document was marked modified: a copy written at
    // one count holds every change once the count is still the same.
    uint64_t GetChangeCount() const { return fChangeCount; }
    // True unless a QMDocClosePreventer holds the core document.
    bool CanClose() const;

protected:
    void SetDocument(std::unique_ptr<QMDocument> document);
    // Called by every SetModified(true), the flag set already or not.
    void CountChange() { ++fChangeCount; }

private:
    std::unique_ptr<QMDocument> fDocument;
    uint64_t fChangeCount = 0;
};

// The folder where the cloud client keeps its working copies:
// "Quillmate/Tarnbeck/" in the user's data folder ($XDG_DATA_HOME), with
// its trailing separator; empty when no data folder is known.
std::string GetTarnbeckWorkingFolder();
