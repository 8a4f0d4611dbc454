#include "QMBackups.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "QMAlert.h"
#include "QMAppTexts.h"
#include "QMChooseDirectoryDialog.h"
#include "QMDirectory.h"
#include "QMDialogTypes.h"
#include "QMDirectoryFactory.h"
#include "QMDirectorySpec.h"
#include "QMPreference.h"
#include "QMPreferenceKeys.h"
#include "QMProcessClock.h"
#include "QMStringResource.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kStampDigits = 12;
constexpr size_t kMaxNameLength = 240;
constexpr std::string_view kBackupExtension = ".qmx";

// Set while a backup runs, so that saving the copy makes no backup of its
// own. Kept in memory only: the writer's "Backup Active" is never touched,
// and a crash in the middle of a backup cannot turn backups off.
bool gBackupRunning = false;

std::string Stamp(int64_t wallSeconds) {
    const std::time_t when = static_cast<std::time_t>(wallSeconds);
    std::tm local {};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M", &local);
    return text;
}

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The backups of a folder: regular files of the full form (links and
// folders of that name are not ours to delete).
std::vector<fs::path> ListBackups(const std::string& folder) {
    std::vector<fs::path> backups;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && !it->is_symlink(ec) && QMBackups::IsBackupFileName(it->path().filename()))
            backups.push_back(it->path());
    }
    return backups;
}

// What follows the time stamp of a backup name: "~<n>" when the plain
// name was taken, then the script's name and ".qmx".
std::string_view ScriptPartOf(std::string_view name) {
    std::string_view rest = name.substr(kStampDigits);
    if (rest.size() > 1 && rest.front() == '~') {
        size_t digits = 1;
        while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
        if (digits > 1) rest.remove_prefix(digits);
    }
    return rest;
}

// A name not yet taken in the folder: the plain backup name, else the
// same with "~2", "~3" ... after the time stamp.
std::string FreeName(const std::string& folder, const std::string& name) {
    std::error_code ec;
    if (!fs::exists(fs::path(folder) / name, ec)) return name;
    for (int n = 2;; ++n) {
        const std::string candidate = name.substr(0, kStampDigits) + "~" + std::to_string(n) + name.substr(kStampDigits);
        if (!fs::exists(fs::path(folder) / candidate, ec)) return candidate;
    }
}

void ShowBackupFailed() {
    std::string text;
    try {
        text = QMStringResource(QMBackupTexts::kBackupFailedString).GetString();
    } catch (const std::exception&) {
        // No string table: the built-in text below.
    }
    if (text.empty()) text = QMBackupTexts::kBackupFailed;
    ShowAlert(text, {}, kQMAlertButtonsOK, WarningDialogType());
}

}  // namespace

namespace QMBackups {

bool IsBackupActive() {
    bool active = true;
    QMPreference().GetBool(QMPrefKeys::kBackupActive, active);
    return active;
}

void SetBackupActive(bool active) { QMPreference().SetBool(QMPrefKeys::kBackupActive, active); }

int GetBackupMaximumFiles() {
    int32_t count = QMPrefKeys::kBackupMaximumFilesDefault;
    QMPreference().GetInt(QMPrefKeys::kBackupMaximumFiles, count);
    return count;
}

void SetBackupMaximumFiles(int count) { QMPreference().SetInt(QMPrefKeys::kBackupMaximumFiles, count); }

std::string GetDefaultBackupFolder() {
    const QMDirectoryFactory* folders = QMDirectoryFactory::Instance();
    std::string base = folders ? folders->GetUserAppDataDirectorySpec().GetPath() : std::string();
    if (base.empty()) return {};
    if (base.back() != '/') base += '/';
    return base + std::string(QMAppTexts::kProductName) + "/" + std::string(QMAppTexts::kProductVersionFolder) +
           "/Backup/";
}

bool IsDefaultBackupFolder(const std::string& folder) {
    const std::string standard = GetDefaultBackupFolder();
    if (standard.empty() || folder.empty()) return false;
    const auto trimmed = [](std::string path) {
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        return path;
    };
    return trimmed(folder) == trimmed(standard);
}

void SetBackupFolder(const std::string& folder) {
    const QMDirectoryFactory* folders = QMDirectoryFactory::Instance();
    if (folders) QMPreference().SetDirectorySpec(QMPrefKeys::kBackupDirectory, folders->MakeDirectorySpec(folder));
}

bool EnsureBackupFolder(const std::string& folder) {
    const QMDirectoryFactory* folders = QMDirectoryFactory::Instance();
    const std::string standard = GetDefaultBackupFolder();
    const std::string message = std::string(QMBackupTexts::kMissingFolderStart) + folder + QMBackupTexts::kMissingFolderEnd;
    const int answer = ShowAlert(message, {}, kQMAlertButtonsOKCancel, QuestionDialogType(), 0,
                                 QMBackupTexts::kChooseFolderButton, QMBackupTexts::kTurnOffButton);
    if (answer != kQMAlertOK) {
        SetBackupActive(false);
        SetBackupFolder(standard);
        return false;
    }
    std::string chosen = standard;
    if (folders) {
        QMChooseDirectoryDialog chooser(QMDirectory(folders->MakeDirectorySpec(standard)), QMBackupTexts::kFolderPrompt);
        if (!chooser.Run()) {
            QMDirectory target(folders->MakeDirectorySpec(standard));
            chosen = chooser.GetDirectory(target).GetPath();
            if (!chosen.empty() && chosen.back() != '/') chosen += '/';
        }
    }
    SetBackupFolder(chosen);
    return true;
}

std::string GetBackupFolder() {
    // The stored path as it was chosen, also when that folder is gone: a
    // missing folder is asked about, never silently replaced.
    std::string stored;
    QMPreference().GetString(QMPrefKeys::kBackupDirectory, stored);
    if (stored.empty()) return GetDefaultBackupFolder();
    if (stored.back() != '/') stored += '/';
    return stored;
}

std::string MakeBackupName(const std::string& fileName, int64_t wallSeconds) {
    const size_t dot = fileName.rfind('.');
    std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    if (stem.size() > kMaxNameLength) stem.resize(kMaxNameLength);
    return Stamp(wallSeconds) + stem + std::string(kBackupExtension);
}

bool IsBackupFileName(const std::string& name) {
    if (name.size() <= kStampDigits + kBackupExtension.size()) return false;
    if (!AllDigits(std::string_view(name).substr(0, kStampDigits))) return false;
    return name.compare(name.size() - kBackupExtension.size(), kBackupExtension.size(), kBackupExtension) == 0;
}

bool IsBackupOf(const std::string& backupName, const std::string& fileName) {
    if (!IsBackupFileName(backupName)) return false;
    const std::string plain = MakeBackupName(fileName, 0).substr(kStampDigits);
    return ScriptPartOf(backupName) == plain;
}

void PruneBackups(const std::string& folder, int maximum, const std::string& fileName) {
    std::vector<fs::path> backups = ListBackups(folder);
    std::erase_if(backups, [&](const fs::path& path) { return !IsBackupOf(path.filename().string(), fileName); });
    if (static_cast<int>(backups.size()) <= maximum) return;
    // Oldest first: by the time stamp, then by the whole name.
    std::sort(backups.begin(), backups.end(), [](const fs::path& a, const fs::path& b) {
        const std::string na = a.filename().string(), nb = b.filename().string();
        const int byStamp = na.compare(0, kStampDigits, nb, 0, kStampDigits);
        return byStamp != 0 ? byStamp < 0 : na < nb;
    });
    const size_t excess = backups.size() - static_cast<size_t>(std::max(maximum, 0));
    for (size_t i = 0; i < excess; ++i) {
        std::error_code ec;
        if (!fs::remove(backups[i], ec)) return;
    }
}

void BackupOnSave(const std::string& savedPath) {
    if (gBackupRunning || !IsBackupActive()) return;
    gBackupRunning = true;
    fs::path partial;
    try {
        std::string folder = GetBackupFolder();
        // Without the user's data folder there is nowhere to put backups;
        // a relative path would scatter them in the current folder.
        if (folder.empty() || folder.front() != '/') throw std::runtime_error("no backup folder");
        std::error_code ec;
        // The program's own folder is made when it is not there yet (a
        // fresh install has none); a folder the writer chose that is gone
        // is theirs to decide about: another folder, or no backups at all.
        if (!fs::is_directory(folder, ec) && IsDefaultBackupFolder(folder)) fs::create_directories(folder, ec);
        if (!fs::is_directory(folder, ec)) {
            if (!EnsureBackupFolder(folder)) {
                gBackupRunning = false;
                return;
            }
            folder = GetBackupFolder();
            // The answer named the program's own folder, or one that the
            // chooser showed: it is made when it is not there.
            fs::create_directories(folder, ec);
        }
        const std::string fileName = fs::path(savedPath).filename().string();
        const fs::path target = fs::path(folder) / FreeName(folder, MakeBackupName(fileName, QMProcessClock::WallSeconds()));
        // The backup is the file just saved, byte for byte. It is copied
        // under a name pruning never counts and renamed when whole, so a
        // full disk leaves no half backup among the dated ones.
        partial = target.parent_path() / ("." + target.filename().string() + ".partial");
        fs::copy_file(savedPath, partial, fs::copy_options::overwrite_existing);
        fs::rename(partial, target);
        partial.clear();
        PruneBackups(folder, GetBackupMaximumFiles(), fileName);
    } catch (const std::exception&) {
        std::error_code ignored;
        if (!partial.empty()) fs::remove(partial, ignored);
        ShowBackupFailed();
    }
    gBackupRunning = false;
}

}  // namespace QMBackups
