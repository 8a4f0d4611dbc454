#pragma once

// Backups on save: whenever a document is saved and backups are on, a
// copy goes into the backup folder as
//
//   YYYYMMDDHHMM<the file's name without its extension>.qmx
//
// (the local time of the program's clock, 12 digits; when that name is
// already taken, by a document of the same name from another folder saved
// in the same minute, "~2", "~3" ... follows the digits). Then the oldest
// backups of that document's name go until no more than "Backup Maximum
// Files" of them remain: each script keeps its own backups, however many
// other scripts have. Only files of that full form count as backups:
// anything else in a folder the writer chose is never counted or deleted.
//
// The program's own backup folder is made when it is missing (a fresh
// install has none yet). A folder the writer chose that does not exist is
// not made unasked: the writer chooses another folder (the chooser starts
// at the default folder, and cancelling it takes the default folder, made
// then) or turns backups off (the default folder is stored for a later
// time).
//
// A backup that fails shows the backup alert and is abandoned; the save it
// follows has already succeeded. Main thread only.

#include <string>


namespace QMBackups {

bool IsBackupActive();
void SetBackupActive(bool active);
int GetBackupMaximumFiles();
void SetBackupMaximumFiles(int count);
// The stored "Backup Directory", else the default folder; ends with "/".
std::string GetBackupFolder();
// "Quillmate/Quillmate 9/Backup/" in the user's application-data folder.
std::string GetDefaultBackupFolder();
// Whether the path names the default folder (with or without its final "/").
bool IsDefaultBackupFolder(const std::string& folder);
void SetBackupFolder(const std::string& folder);
// The question for a missing backup folder; true when backups go on (into
// the folder now stored), false when the writer turned them off.
bool EnsureBackupFolder(const std::string& folder);

// The backup name for a document file's name at the clock's wall time.
std::string MakeBackupName(const std::string& fileName, int64_t wallSeconds);
// Whether a folder entry's name has the full backup form.
bool IsBackupFileName(const std::string& name);
// Whether it is a backup of a document whose file has this name.
bool IsBackupOf(const std::string& backupName, const std::string& fileName);

// Copies the file just saved at `savedPath` into the backup folder under
// its dated name and prunes the folder; a failure alerts and leaves the
// saved file alone.
void BackupOnSave(const std::string& savedPath);
// Deletes the oldest backups of the document whose file has this name
// until at most `maximum` of them remain; other backups stay.
void PruneBackups(const std::string& folder, int maximum, const std::string& fileName);

}  // namespace QMBackups

namespace QMBackupTexts {
inline constexpr int kBackupFailedString = 121;
inline constexpr const char* kBackupFailed = "The backup copy of this document could not be saved.";
// "The backup folder "<path>" does not exist. ..."
inline constexpr const char* kMissingFolderStart = "The backup folder \"";
inline constexpr const char* kMissingFolderEnd =
    "\" does not exist. Choose a folder for the backup copies, or turn backups off?";
inline constexpr const char* kChooseFolderButton = "&Choose Folder...";
inline constexpr const char* kTurnOffButton = "&Turn Backups Off";
inline constexpr const char* kFolderPrompt = "Backup directory:";
}  // namespace QMBackupTexts
