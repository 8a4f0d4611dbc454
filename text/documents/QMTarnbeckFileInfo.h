#pragma once

// A document's identity in the cloud service, kept on this machine in the
// preferences (not in the document): the service's file id, the version
// last synchronised, whether the document changed since and its draft
// name. Stored as text values under a key made from the document's full
// path (MakeKey), so two documents of the same name in different folders
// each have their own record:
//
//   "FileID"     the file id ("0": none)
//   "Version"    the version in decimal (0: none)
//   "Modified"   "YES" or "NO"
//   "DraftName"  the draft name
//
// A record whose file id or version is none is never stored.

#include <cstdint>
#include <string>

class QMDocument;

class QMTarnbeckFileInfo {
public:
    static constexpr const char* kNoFileID = "0";

    // The record stored for the file at this full path (or, for a path
    // without a folder, for that name alone).
    static QMTarnbeckFileInfo QMTarnbeckFileInfoFromPath(const std::string& path);
    // The record of the document's file.
    static QMTarnbeckFileInfo QMTarnbeckFileInfoFromDocument(const QMDocument& document);

    // Each stores its field, then saves the record.
    void SetFileID(const std::string& fileID);
    void SetVersion(int32_t version);
    void SetModified(bool modified);
    void SetDraftName(const std::string& draftName);

    std::string GetFileID() const { return fFileID; }
    int32_t GetVersion() const { return fVersion; }
    bool IsModified() const { return fModified; }
    std::string GetDraftName() const { return fDraftName; }
    // The preferences key of the record.
    const std::string& GetKey() const { return fKey; }

    // Reads the stored values; a missing record, or a stored version that
    // is missing or not a decimal number, gives no file id and version 0.
    void Load();
    // Writes the four values, unless the file id or version is none.
    void Save() const;

    // The key for a full path: the file name (cut to 200 bytes, characters
    // a key name cannot hold replaced) followed by " #" and a 64-bit digest
    // of the whole path. Key names match without regard to letter case, so
    // the path itself could not tell "a.qmx" from "A.qmx"; the digest does.
    static std::string MakeKey(const std::string& path);

private:
    explicit QMTarnbeckFileInfo(std::string key) : fKey(std::move(key)) {}

    std::string fFileID;
    int32_t fVersion = 0;
    std::string fKey;
    bool fModified = false;
    std::string fDraftName;
};
