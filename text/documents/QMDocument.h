#pragma once

// The platform-independent half of an open document. It holds the
// read-only and template flags and the user data, knows its platform peer
// (QMPlatformDocument, which owns it) and runs the document protocols that
// do not depend on the window system: marking the document modified, the
// Save As and Export dialogs, moving to a new place and the commands that
// act on a whole document. Title, path, modified and window questions go to
// the peer; a document without a peer answers with neutral values.
//
// Every document that has a peer is in the program-wide list of documents
// (GetOpenDocuments) from SetPlatformDocument until it is destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMCommand.h"
#include "QMException.h"
#include "QMDocumentSecurity.h"
#include "QMFileSpec.h"
#include "QMSaveAsFormat.h"
#include "QMWindowState.h"

class QMCommandUIObject;
class QMFile;
class QMFileException;
class QMIStream;
class QMOStream;
class QMPlatformDocument;
class QMWindow;

// The document's user data, kept for the XML format, which alone knows
// what an entry holds.
using QMDocumentUserData = std::vector<std::string>;

enum class QMDocumentNameMode { kFullPath = 0, kWithoutExtension = 1 };

// Thrown when a file's header is not one of the program's documents.
class QMNotAQuillmateFileException : public QMException {
public:
    QMNotAQuillmateFileException();
};

class QMDocument {
public:
    // A document without a peer: a template until a peer is set.
    QMDocument();
    // A document with its peer, registered at once.
    explicit QMDocument(QMPlatformDocument* peer);
    virtual ~QMDocument();

    QMDocument(const QMDocument&) = delete;
    QMDocument& operator=(const QMDocument&) = delete;

    virtual void Read(QMIStream& in) = 0;
    virtual void Write(QMOStream& out) = 0;
    // A new, empty document of this one's kind, for reading back what
    // Write gave before those bytes replace a file; nothing for a kind
    // that cannot be made on its own.
    virtual std::unique_ptr<QMDocument> NewEmptyOfSameKind() const { return nullptr; }
    virtual int32_t GetPageCount() = 0;
    virtual void SetReadOnly(bool readOnly) { fSecurity.SetReadOnly(readOnly); }
    virtual void UpdateAllViews();
    // Asks the peer to write the document into the file the spec names.
    virtual void SaveToFileSpec(const QMFileSpec& file);
    // Offers the formats in the Save As dialog and saves in the one chosen.
    // Answers whether the user chose a file (false too with no formats).
    virtual bool RunSaveDialog(const QMSaveAsFormatList& formats, const std::string& proposedName,
                               const std::string& title, QMSaveCopy copy);
    // The peer closes, destroying this document; the file goes to the
    // recent-file list afterwards.
    virtual void Close();
    virtual QMCommand CreateCommand(int32_t commandID);
    virtual QMFileSpec GetFileSpec() const;
    virtual QMSaveAsFormat FindSaveAsFormat(const std::string& description) const;
    virtual bool IsTarnbeckDocument() const;
    virtual QMSaveAsFormatList GetExportFormats() const { return {}; }
    virtual QMSaveAsFormatList GetSaveAsFormats() const { return {}; }
    virtual QMSaveAsFormat FindExportFormat(const std::string& description) const;

    QMPlatformDocument* GetPlatformDocument() const { return fPeer; }
    // Stores the peer, clears the template flags and the identifier
    // counter and registers the document.
    void SetPlatformDocument(QMPlatformDocument* peer);

    bool IsReadOnly() const { return fSecurity.IsReadOnly(); }
    const QMDocumentSecurity& GetSecurity() const { return fSecurity; }
    void SetSecurity(const QMDocumentSecurity& security) { fSecurity = security; }
    bool IsTemplate() const { return fTemplate; }
    // The XML reader sets it from the document's root.
    void SetTemplate(bool isTemplate) { fTemplate = isTemplate; }
    bool IsSavedAsTemplate() const { return fSavedAsTemplate; }
    void SetSavedAsTemplate(bool savedAsTemplate) { fSavedAsTemplate = savedAsTemplate; }
    int32_t GetStreamIDCounter() const { return fStreamIDCounter; }
    void SetStreamIDCounter(int32_t counter) { fStreamIDCounter = counter; }

    // Without a peer: nothing, false. Otherwise posts that the document was
    // marked and answers the peer's answer.
    bool SetModified(bool modified);
    bool IsModified() const;
    void SetTitle(const std::string& title);
    std::string GetPathName() const;
    std::string GetDocumentName(QMDocumentNameMode mode) const;
    // The file's name when the file exists, else the path name.
    std::string GetDisplayName() const;
    QMWindow* GetWindow() const;
    QMWindowState GetWindowState() const;
    void SetWindowState(const QMWindowState& state);
    bool HasFile() const;
    // Whether a save goes into the document's own file without a question:
    // it has one, may write it, and the document is not read-only.
    bool CanSaveInPlace() const;
    void ShowStatusText(const std::string& text);
    void RestoreStatusText();
    void SaveViaCommand();
    // The save compatibility warning, then the peer's save.
    void SaveWithWarning();
    void CloseWithoutRecent();
    void DetachFromFolder();
    const std::shared_ptr<QMDocumentUserData>& GetUserData() const { return fUserData; }

    // The number of bytes Write produces.
    int32_t GetStreamedSize();
    void ReadFromMemory(const void* bytes, int32_t length);
    void ReadFromFile(const QMFile& file);
    // Writes through a temporary file that replaces the old one only once
    // every byte is on disk; throws on failure with the old file intact.
    void WriteToFile(const QMFile& file);

    bool SaveAs();
    bool Export();
    // Saves under the new spec; only once that save succeeded, and only
    // when the spec names another file, the old file is deleted.
    bool MoveTo(const QMFileSpec& file);

    bool DoCommand(int32_t commandID);
    // False when no command answers the identifier: the item was not handled.
    bool UpdateCommand(int32_t commandID, QMCommandUIObject& item);
    // Tells the user that the disk is full, then throws QMDiskFullException
    // with the code of the failure that found it.
    [[noreturn]] void FailDiskFull(const QMFileException& cause);

    // The documents that have a peer, in the order they got it.
    static const std::vector<QMDocument*>& GetOpenDocuments();
    // The document is no open document of its own (a script's title page,
    // which autosave, recovery and the workspace reach through its script).
    void LeaveOpenDocuments();

protected:
    QMPlatformDocument& RequirePeer() const;

private:
    QMPlatformDocument* fPeer = nullptr;
    QMDocumentSecurity fSecurity;
    bool fSavedAsTemplate = false;
    bool fTemplate = true;
    int32_t fStreamIDCounter = 0;
    std::shared_ptr<QMDocumentUserData> fUserData = std::make_shared<QMDocumentUserData>();
};
