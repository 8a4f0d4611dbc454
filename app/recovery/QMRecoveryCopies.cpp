/*
 * Keeps a copy on disk of each open document that has unsaved changes, together with a stored list
 * of those copies, so that a later start can offer them. Tick compares every modified document's
 * change count with the one last copied, turns the due documents into bytes, stores the list and
 * only then queues the bytes on fWriter. What is known about a document sits in maps keyed by its
 * address, so documents that are no longer open must be swept out before those maps are used. A
 * save to the document's own file drops its copy through Notify. The functions for the next start
 * work on the stored list and the files alone, not on the maps.
 */
#include "QMRecoveryCopies.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "QMApp.h"
#include "QMAutoSaveMgr.h"
#include "QMBackups.h"
#include "QMDocument.h"
#include "QMDocumentNotifications.h"
#include "QMEvent.h"
#include "QMIStream.h"
#include "QMLog.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMOStream.h"
#include "QMPlatformDocument.h"
#include "QMPrefsDataStore.h"
#include "QMProcessClock.h"
#include "QMSettingsTags.h"
#include "QMStreamObject.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kListTag = "RecV";

// A title may hold characters a file name cannot; a title that is a file's
// name loses the extension the copy gets anew.
std::string FileNamePart(std::string title) {
    // A slash left in the title would turn part of the name into a folder.
    std::replace(title.begin(), title.end(), '/', '-');
    // At most one ending goes, and the case must match: "draft.txt.qmx" becomes "draft.txt", while
    // "draft.TXT" stays whole. A title that is nothing but an ending is kept.
    for (const char* extension : {".qmx", ".qmxt", ".qms", ".qmr", ".qmt", ".txt", ".rtf"}) {
        const std::string_view ending(extension);
        if (title.size() > ending.size() && title.ends_with(ending)) {
            title.resize(title.size() - ending.size());
            break;
        }
    }
    // Cutting the ending can leave such a name: "..qmx" becomes ".".
    if (title.empty() || title == "." || title == "..") title = "Untitled";
    return title;
}

// The stored list: a count, then each entry's copy, file and title.
class StoredList : public QMStreamObject {
public:
    // The list is held by reference: Read fills the caller's vector, which must outlive this
    // object.
    explicit StoredList(std::vector<QMRecoveryEntry>& entries) : fEntries(entries) {}
    void Read(QMIStream& in) override {
        int32_t count = 0;
        in.ReadInt32(count);
        if (count < 0) QMIStream::ThrowCorrupted();
        // An entry is at least three strings long, so the count is checked against that size
        // before the loop relies on it.
        in.CheckCount(count, 3 * in.MinStringSize());
        fEntries.clear();
        for (int32_t i = 0; i < count; ++i) {
            QMRecoveryEntry entry;
            // The order of the three strings is the stored format and must match Write.
            in.ReadString(entry.copy).ReadString(entry.original).ReadString(entry.title);
            fEntries.push_back(std::move(entry));
        }
    }
    void Write(QMOStream& out) const override {
        out.WriteInt32(static_cast<int32_t>(fEntries.size()));
        for (const QMRecoveryEntry& entry : fEntries)
            out.WriteString(entry.copy).WriteString(entry.original).WriteString(entry.title);
    }

private:
    std::vector<QMRecoveryEntry>& fEntries;
};

// Without a store nothing happens, and a failed write is only logged: the callers carry on with
// what they hold in memory.
void StoreList(std::vector<QMRecoveryEntry> entries) {
    QMPrefsDataStore* store = QMPrefsDataStore::Instance();
    if (!store) return;
    const StoredList list(entries);
    if (store->Write(list, kListTag) != QMSettingsStatus::kSaved)
        QMLog::Warning("the list of recovery copies could not be stored");
}

// With an error code instead of an exception, a file that is already gone or cannot be removed
// does not stop the caller.
void RemoveFile(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
}

// What the writer calls the document: its window's title, else its file's
// name.
std::string TitleOf(const QMDocument& document) {
    const QMPlatformDocument* peer = document.GetPlatformDocument();
    std::string title = peer ? peer->GetTitle() : std::string();
    return title.empty() ? document.GetDisplayName() : title;
}

// Only the address is compared and the document is never touched, so this may be asked about one
// that has already been destroyed.
bool IsOpen(const QMDocument* document) {
    const std::vector<QMDocument*>& open = QMDocument::GetOpenDocuments();
    return std::find(open.begin(), open.end(), document) != open.end();
}

}  // namespace

QMRecoveryCopies::QMRecoveryCopies() {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->AddObserver(this, QMDocumentNotifications::kSavedToFile);
}

QMRecoveryCopies::~QMRecoveryCopies() {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance()) center->RemoveObserver(this, "");
}

// Documents without a file are included, unlike in the autosave's own choice: a copy needs no file
// of theirs to go into.
std::vector<QMDocument*> QMRecoveryCopies::Modified() {
    std::vector<QMDocument*> documents;
    for (QMDocument* document : QMDocument::GetOpenDocuments())
        if (document->IsModified() && !document->IsReadOnly()) documents.push_back(document);
    return documents;
}

// Answers a path ending in "/", which PathFor relies on when it appends the file name, or an empty
// string when no folder can be had.
std::string QMRecoveryCopies::Folder() {
    std::error_code error;
    const std::string chosen = QMBackups::GetBackupFolder();
    if (!chosen.empty() && fs::is_directory(chosen, error)) return chosen;
    // The default folder is the program's own: it may be made without
    // asking, as a timer cannot ask.
    const std::string standard = QMBackups::GetDefaultBackupFolder();
    // A relative path would put the copies wherever the current folder happens to be.
    if (standard.empty() || standard.front() != '/') return {};
    fs::create_directories(standard, error);
    return fs::is_directory(standard, error) ? standard : std::string();
}

// An empty original marks a document that has no file; Pending and OfferMessage both go by that.
QMRecoveryEntry QMRecoveryCopies::EntryFor(const QMDocument& document, const std::string& copy) {
    return {copy, document.HasFile() ? document.GetFileSpec().GetPath() : std::string(), TitleOf(document)};
}

std::string QMRecoveryCopies::PathFor(const QMDocument& document, const std::string& folder) {
    const auto named = fNames.find(&document);
    // A document keeps its first name even when its title changes, so rewriting replaces the one
    // copy. The name is chosen anew only when the folder has changed: "/b/Backup/" and
    // "/b/Backup/x.qmx" both have the parent "/b/Backup", so they match.
    if (named != fNames.end() && fs::path(named->second).parent_path() == fs::path(folder).parent_path())
        return named->second;
    const std::string stem = kPrefix + FileNamePart(TitleOf(document));
    std::error_code error;
    std::string path = folder + stem + ".qmx";
    // A path in fTouched counts as taken although its file may still be waiting in the writer. Two
    // documents titled "Notes" in one round therefore get names ending in "Notes.qmx" and "Notes
    // (2).qmx". symlink_status also sees a link whose target is missing.
    for (int number = 2; fs::symlink_status(path, error).type() != fs::file_type::not_found || fTouched.count(path);
         ++number)
        path = folder + stem + " (" + std::to_string(number) + ").qmx";
    fNames[&document] = path;
    return path;
}

// The count is noted when the bytes are queued, not when they reach the disk; ReportFailures takes
// it back if the writing fails. A document without a platform document is never kept.
bool QMRecoveryCopies::IsKept(const QMDocument& document) const {
    const auto kept = fKeptCounts.find(&document);
    const QMPlatformDocument* peer = document.GetPlatformDocument();
    return kept != fKeptCounts.end() && fEntries.count(&document) && peer && kept->second == peer->GetChangeCount();
}

void QMRecoveryCopies::SweepGone() {
    bool moved = false;
    for (auto it = fEntries.begin(); it != fEntries.end();) {
        if (IsOpen(it->first)) {
            ++it;
            continue;
        }
        // The document went away without Forget, so its copy stays on disk and must stay listed;
        // Store adds the orphans each time.
        fOrphans.push_back(it->second);
        it = fEntries.erase(it);
        moved = true;
    }
    // A new document may be created at the address of a closed one and would otherwise inherit its
    // count, waiting time and file name.
    std::erase_if(fKeptCounts, [](const auto& item) { return !IsOpen(item.first); });
    std::erase_if(fUnkeptSince, [](const auto& item) { return !IsOpen(item.first); });
    std::erase_if(fNames, [](const auto& item) { return !IsOpen(item.first); });
    if (moved) Store();
}

void QMRecoveryCopies::Tick() {
    // Failures come first, so that a document whose copy failed counts as unkept again in the loop
    // below.
    ReportFailures();
    SweepGone();
    const int64_t now = QMProcessClock::WallSeconds();
    // Below zero: no input yet, or so long ago that the clock went round.
    const int32_t quiet = QMEvent::GetClockSinceLastEvent();
    const bool paused = quiet < 0 || quiet >= kPauseMilliseconds;
    std::vector<QMDocument*> due;
    for (QMDocument* document : Modified()) {
        if (IsKept(*document)) {
            fUnkeptSince.erase(document);
            continue;
        }
        // emplace leaves an existing time alone, so the wait runs from the tick that first saw the
        // change: seen at second 100 and still unkept at 103, it has waited 3 seconds. That bounds
        // the wait for a writer who never pauses.
        const int64_t since = fUnkeptSince.emplace(document, now).first->second;
        if (paused || now - since >= kLongestUnkeptSeconds) due.push_back(document);
    }
    if (!due.empty()) Write(due);
}

void QMRecoveryCopies::Write(const std::vector<QMDocument*>& documents) {
    const std::string folder = Folder();
    if (folder.empty()) {
        QMLog::Warning("no folder for recovery copies");
        // Tried again when the next change is old enough.
        for (QMDocument* document : documents) fUnkeptSince[document] = QMProcessClock::WallSeconds();
        return;
    }
    bool listed = false;
    std::vector<std::pair<std::string, std::string>> copies;
    for (QMDocument* document : documents) {
        QMPlatformDocument* peer = document->GetPlatformDocument();
        if (!peer) continue;
        // Taken before the bytes are made: a change that slips in meanwhile leaves the counts
        // unequal, and the document is copied again.
        const uint64_t count = peer->GetChangeCount();
        const std::string path = PathFor(*document, folder);
        std::string bytes;
        try {
            bytes = peer->WriteToBytes();
        } catch (const std::exception& failure) {
            QMLog::Warning("the recovery copy " + path + " could not be written: " + failure.what());
            // With no new count noted the document stays unkept, and a later Tick takes it up
            // again. The restarted wait matters only while the writer keeps typing.
            fUnkeptSince[document] = QMProcessClock::WallSeconds();
            continue;
        }
        copies.emplace_back(path, std::move(bytes));
        const QMRecoveryEntry entry = EntryFor(*document, path);
        const auto known = fEntries.find(document);
        // The settings are written only when the path, file or title is new; an ordinary rewrite
        // of the same copy leaves the list alone.
        if (known == fEntries.end() || known->second != entry) {
            fEntries[document] = entry;
            listed = true;
        }
        fKeptCounts[document] = count;
        fUnkeptSince.erase(document);
        fTouched.insert(path);
    }
    // Listed before the copies are handed over: a program killed at any
    // moment after a copy reaches the disk leaves it listed, and a start
    // passes over an entry whose copy is not there yet.
    if (listed) Store();
    for (auto& [path, bytes] : copies) fWriter.Put(path, std::move(bytes));
}

void QMRecoveryCopies::ReportFailures() {
    for (const std::string& failure : fWriter.TakeFailures()) {
        QMLog::Warning("the recovery copy " + failure);
        // Written again once a change is old enough; the copy on disk, if
        // any, is the one before.
        for (const auto& [document, entry] : fEntries)
            if (failure.starts_with(entry.copy + ": ")) {
                fKeptCounts.erase(document);
                fUnkeptSince[document] = QMProcessClock::WallSeconds();
            }
    }
}

std::vector<std::string> QMRecoveryCopies::WriteAll() {
    SweepGone();
    // Every copy is written again, whatever the counts say: a change that
    // did not count is kept at the latest here.
    const std::vector<QMDocument*> documents = Modified();
    if (!documents.empty()) Write(documents);
    // The queue is emptied before failures are collected, so one from this very round takes back
    // its count and the document is missing from the answer.
    fWriter.Flush();
    ReportFailures();
    std::vector<std::string> written;
    for (QMDocument* document : documents)
        if (IsKept(*document)) written.push_back(fEntries[document].copy);
    return written;
}

// fNames keeps the path, so the document's next copy goes under the same name.
void QMRecoveryCopies::Forget(const QMDocument& document) {
    fKeptCounts.erase(&document);
    fUnkeptSince.erase(&document);
    const auto found = fEntries.find(&document);
    if (found == fEntries.end()) return;
    // A copy on its way to the disk would bring the file back.
    fWriter.Cancel(found->second.copy);
    RemoveFile(found->second.copy);
    // The path stays in fTouched, which is what makes Store drop the old entry from the stored
    // list.
    fEntries.erase(found);
    Store();
}

// Nothing is written here: the present change count is taken as kept, so the document must already
// hold what the copy holds. An earlier copy of the document is not removed, unlike in Record.
void QMRecoveryCopies::Adopt(const QMDocument& document, const QMRecoveryEntry& entry) {
    fEntries[&document] = entry;
    fNames[&document] = entry.copy;
    if (const QMPlatformDocument* peer = document.GetPlatformDocument()) fKeptCounts[&document] = peer->GetChangeCount();
    fTouched.insert(entry.copy);
    Store();
}

void QMRecoveryCopies::Record(const QMDocument& document, const std::string& copy) {
    const auto found = fEntries.find(&document);
    // When the path is unchanged the file is the copy being recorded, and removing it would lose
    // it.
    if (found != fEntries.end() && found->second.copy != copy) {
        fWriter.Cancel(found->second.copy);
        RemoveFile(found->second.copy);
    }
    fEntries[&document] = EntryFor(document, copy);
    fNames[&document] = copy;
    if (const QMPlatformDocument* peer = document.GetPlatformDocument()) fKeptCounts[&document] = peer->GetChangeCount();
    fTouched.insert(copy);
    Store();
}

void QMRecoveryCopies::Notify(const QMNotification& notification) {
    if (notification.GetName() != QMDocumentNotifications::kSavedToFile) return;
    // The cast holds only as long as this notification is sent with a QMDocument as its sender.
    if (const auto* document = static_cast<const QMDocument*>(notification.GetSender())) Forget(*document);
}

void QMRecoveryCopies::Store() {
    // Starts from the stored list so that entries of an earlier run, not yet dealt with, survive.
    // If A, B and C are stored, this run has touched B and C, and C has since been saved, then B
    // and C are taken out and only B is put back: A, B.
    std::vector<QMRecoveryEntry> list = LoadList();
    std::erase_if(list, [this](const QMRecoveryEntry& entry) { return fTouched.count(entry.copy) != 0; });
    list.insert(list.end(), fOrphans.begin(), fOrphans.end());
    // In the order the documents opened, as the next start opens them.
    for (const QMDocument* document : QMDocument::GetOpenDocuments()) {
        const auto found = fEntries.find(document);
        if (found != fEntries.end()) list.push_back(found->second);
    }
    // A document closed since the last sweep is not among the open ones, yet its copy must not
    // fall off the list.
    for (const auto& [document, entry] : fEntries)
        if (!IsOpen(document)) list.push_back(entry);
    StoreList(std::move(list));
}

// Null when there is no application or no autosave manager; the object belongs to that manager.
QMRecoveryCopies* QMRecoveryCopies::Running() {
    QMApp* app = QMApp::GetApp();
    QMAutoSaveMgr* autosave = app ? app->GetAutoSaveMgr() : nullptr;
    return autosave ? &autosave->GetRecoveryCopies() : nullptr;
}

std::vector<QMRecoveryEntry> QMRecoveryCopies::LoadList() {
    std::vector<QMRecoveryEntry> entries;
    QMPrefsDataStore* store = QMPrefsDataStore::Instance();
    if (!store) return entries;
    std::vector<QMRecoveryEntry> read;
    StoredList list(read);
    // A damaged list may have been read in part: none of it is trusted.
    if (store->Read(list, kListTag)) entries = std::move(read);
    return entries;
}

void QMRecoveryCopies::AddToList(const QMRecoveryEntry& entry) {
    std::vector<QMRecoveryEntry> list = LoadList();
    // Entries are told apart by the copy's path, so adding one again replaces it and moves it to
    // the end.
    std::erase_if(list, [&](const QMRecoveryEntry& listed) { return listed.copy == entry.copy; });
    list.push_back(entry);
    StoreList(std::move(list));
}

std::vector<QMRecoveryEntry> QMRecoveryCopies::Pending() {
    const std::vector<QMRecoveryEntry> listed = LoadList();
    std::vector<QMRecoveryEntry> pending;
    for (const QMRecoveryEntry& entry : listed) {
        std::error_code error;
        if (!fs::is_regular_file(entry.copy, error)) continue;
        if (!entry.original.empty() && fs::is_regular_file(entry.original, error)) {
            const auto saved = fs::last_write_time(entry.original, error);
            const auto kept = fs::last_write_time(entry.copy, error);
            // A file saved after its copy was made has overtaken it: saved at 10:05 with a copy
            // from 10:03, the copy is deleted. With equal times, or a time that cannot be read,
            // the copy is still offered.
            if (!error && saved > kept) {
                RemoveFile(entry.copy);
                continue;
            }
        }
        if (std::find(pending.begin(), pending.end(), entry) == pending.end()) pending.push_back(entry);
    }
    // Entries passed over above leave the stored list too, which is rewritten only if something
    // was dropped.
    if (pending != listed) StoreList(pending);
    return pending;
}

// An entry leaves the list even when its file could not be removed.
void QMRecoveryCopies::Discard(const std::vector<QMRecoveryEntry>& entries) {
    std::vector<QMRecoveryEntry> list = LoadList();
    for (const QMRecoveryEntry& entry : entries) {
        RemoveFile(entry.copy);
        std::erase_if(list, [&](const QMRecoveryEntry& listed) { return listed.copy == entry.copy; });
    }
    StoreList(std::move(list));
}

std::string QMRecoveryCopies::OfferMessage(const std::vector<QMRecoveryEntry>& entries) {
    std::string message = QMRecoveryTexts::kOfferStart;
    for (const QMRecoveryEntry& entry : entries) {
        message += "    " + entry.title + " - ";
        message += entry.original.empty() ? std::string(QMRecoveryTexts::kNeverSaved) : entry.original;
        message += "\n";
    }
    // Takes off the last entry's line break, so there must be at least one entry; with none, the
    // opening text would lose its last character.
    message.pop_back();
    return message + QMRecoveryTexts::kOfferEnd;
}
