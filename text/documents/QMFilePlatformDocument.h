#pragma once

// The part of a platform document that deals with its file on disk; the
// window layer's document (QPDocument) adds title, views and status text.
//
// Opening reads the file and then keeps it open under an advisory lock for
// as long as the document is open (QMDocumentFileLock): a second open of
// the same file, by this program or another running copy, is read-only,
// with the alert "This file is in use. It has been opened as read-only.".
// A template is read without keeping its file.
//
// Saving never puts the old file at risk: the document is written into a
// new temporary file in the target's folder, which is synced to disk and
// renamed over the target only when every byte is written; any failure
// leaves the old file as it was, removes the temporary file, keeps the
// modified flag and is reported:
//   - the target held by another opener, or a folder or file that may not
//     be written: "<name> is in use. Please save the file with another
//     name.", then the Save As prompt; the save answers false;
//   - a full disk: the disk-full alert, then QMDiskFullException;
//   - anything else: QMFileException with the system's message.

#include <memory>
#include <string>
#include <utility>

#include "QMDocumentFileLock.h"
#include "QMPlatformDocument.h"

class QMFileException;

class QMFilePlatformDocument : public QMPlatformDocument {
public:
    explicit QMFilePlatformDocument(std::unique_ptr<QMDocument> document = nullptr);
    ~QMFilePlatformDocument() override;

    // Reads the document from the file at the path and takes the file as
    // the document's own. False (nothing kept) when it cannot be read.
    bool OnOpenDocument(const std::string& path);
    // Reads the file held by `previous` again into this document, for a
    // revert, while `previous` keeps holding it: false (both unchanged)
    // when it cannot be read. TakeOverFile then moves the hold over.
    bool OnReadAgain(const QMFilePlatformDocument& previous);
    // The file that `previous` holds becomes this document's, held without
    // a break; `previous` holds nothing afterwards.
    void TakeOverFile(QMFilePlatformDocument& previous);
    // Reads the document from a recovery copy of it: the copy is not kept
    // as the document's file. `original` (empty for a document that had
    // none) becomes its file again, held as an open holds it, and the
    // document is modified: what was read is not in that file. False
    // (nothing kept) when the copy cannot be read.
    bool OnOpenRecoveryCopy(const std::string& copy, const std::string& original);
    // Saves into the file at the path, which becomes the document's file;
    // then posts QMNotificationNames::kDocumentSavedToFile. The path is a copy:
    // the document's own file name is let go and taken anew on the way.
    bool OnSaveDocument(std::string path);
    // Unless a preventer holds the document: releases the file and
    // destroys the document (DestroyDocument). Nothing of this object is
    // touched afterwards.
    void OnCloseDocument();

    // Without a window: views, title and status text are the window
    // layer's; the window state is kept for the next window.
    void UpdateAllViews() override {}
    void SetTitle(const std::string&) override {}
    void ShowStatusText(const std::string&) override {}
    void RestoreStatusText() override {}
    QMWindow* GetWindow() const override { return nullptr; }
    QMWindowState GetWindowState() const override { return fWindowState; }
    void SetWindowState(const QMWindowState& state) override { fWindowState = state; }

    bool SetModified(bool modified) override;
    bool IsModified() const override { return fModified; }
    std::string GetPathName() const override { return fPathName; }
    // In place when the document's file may be written, else Save As.
    void Save() override;
    bool SaveAs(const QMFileSpec& file) override;
    // Writes the core document's streamed form into the file.
    void WriteDocument(QMFile& file) override;
    bool HasFile() const override;
    bool CanSaveInPlace() const override { return HasFile() && fFile.IsWritable(); }
    void AttachFile(const QMFileSpec& file) override;
    QMFileSpec GetFileSpec() const override;
    void Close() override { OnCloseDocument(); }
    void PromptSaveAs() override { SaveAsPrompt(); }

    QMFileAccess GetFileAccess() const { return fFile.GetAccess(); }
    // Runs the core document's Save As flow; answers whether it saved.
    virtual bool SaveAsPrompt();

protected:
    // Reads the document from the file; false when it cannot. By default
    // the core document's streamed form.
    virtual bool OpenFile(const QMFile& file);
    virtual void SetPathName(const std::string& path) { fPathName = path; }
    // Save into the document's own file, which it holds: by default
    // OnSaveDocument; a window's document adds what its own saves do.
    virtual bool SaveInPlace(std::string path) { return OnSaveDocument(std::move(path)); }
    // Called once the modified flag changed.
    virtual void ModifiedChanged() {}
    // Lets go of the document's file (its lock) ahead of the closing, so
    // that the file may be opened again at once.
    void ReleaseFile() { fFile.Release(); }
    // Destroys this object and with it the core document; by default
    // `delete this` (platform documents live on the heap).
    virtual void DestroyDocument() { delete this; }

private:
    // Alert the user and prompt for another name; always false.
    bool ReportInUse(const std::string& path);
    [[noreturn]] void ReportFailure(const QMFileException& error);
    // Holds the file that a save just put at `path`.
    void HoldSavedFile(const std::string& target, const std::string& path);

    QMDocumentFileLock fFile;
    std::string fPathName;
    bool fModified = false;
    QMWindowState fWindowState;
};

namespace QMFileDocumentTexts {
inline constexpr const char* kOpenedReadOnly = "This file is in use. It has been opened as read-only.";
inline constexpr const char* kInUseSuffix = " is in use. Please save the file with another name.";
inline constexpr const char* kSaveFailed = "error saving file";
}  // namespace QMFileDocumentTexts
