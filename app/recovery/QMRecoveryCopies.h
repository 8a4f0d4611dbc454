#pragma once

// Recovery copies: what is kept of a writer's unsaved changes, so that a
// program that dies (killed, a crash, the power gone, the "Error!" box's
// Abort) loses at most the last few seconds of typing.
//
// Once a second (Tick, from the autosave manager's timer, whether autosave
// is on or not and whatever its interval) each modified document that may
// be written (titled or not) whose copy lacks some of its changes gets a
// new copy as soon as the writer has paused typing for a moment, or, while
// they type on, once its oldest change not kept is 30 seconds old. The
// document is written on the main thread, in the form its Save writes, to
// bytes; a thread of its own (QMRecoveryWriter) puts them on disk, so the
// writer never waits for the disk:
//
//   <recovery folder>/Recovered - <title>.qmx
//
// in the recovery folder (the backup folder when it exists, else the
// program's own backup folder, made when missing); "Recovered - <title>
// (2).qmx" and so on when a file of that name is there from before; a
// document keeps its copy's name for the session. The name never has the
// dated form, so pruning the backups never removes a copy. The document's
// own file is never touched: it changes only when the writer saves (or
// agrees to the autosave's Save); writing a copy leaves the document as it
// was, its changes unsaved. Every autosave also writes what is not kept
// yet and waits until it is on disk, before it asks anything or saves.
//
// The copies are listed in the settings under "RecV" (for each: the copy,
// the document's file or nothing for an untitled document, and its title),
// stored again whenever the list changes, so a killed program leaves a
// list that tells what it kept. A copy and its entry go as soon as the
// document is saved into a file, or closed by the writer (who saved it or
// chose not to). Documents that are still open when the program ends
// without the writer closing them keep their copies. So the list is empty
// after a normal exit, and what it holds at the next start was left by a
// program that did not end normally: the start offers it back (Pending,
// OfferMessage) and opens what the writer takes (Adopt), or deletes it
// (Discard), or leaves it for the next start.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "QMObserver.h"
#include "QMRecoveryWriter.h"

class QMDocument;

// One kept copy: where it is, the document's own file (empty when it had
// none) and the title the document had.
struct QMRecoveryEntry {
    std::string copy;
    std::string original;
    std::string title;
    friend bool operator==(const QMRecoveryEntry&, const QMRecoveryEntry&) = default;
};

class QMRecoveryCopies : public QMObserver {
public:
    static constexpr const char* kPrefix = "Recovered - ";

    // Observes the saves of documents, which make their copies needless.
    QMRecoveryCopies();
    ~QMRecoveryCopies() override;
    QMRecoveryCopies(const QMRecoveryCopies&) = delete;
    QMRecoveryCopies& operator=(const QMRecoveryCopies&) = delete;

    // How long the writer must have paused, and how old a change not kept
    // may grow while they type on, before its copy is written.
    static constexpr int32_t kPauseMilliseconds = 1500;
    static constexpr int64_t kLongestUnkeptSeconds = 30;

    // The modified documents that may be written: not read-only.
    static std::vector<QMDocument*> Modified();
    // One second has passed: the copies that are due are handed to the
    // writing thread.
    void Tick();
    // Writes every modified document's copy now and waits until each is
    // on disk; answers the copies written. A copy
    // that cannot be written is noted in the log and left out, and the
    // others are still written.
    std::vector<std::string> WriteAll();
    // The folder the copies go into; empty when there is none.
    static std::string Folder();

    // The document needs no copy any more: its copy and entry go.
    void Forget(const QMDocument& document);
    // The document was opened from the entry's copy, which is its copy
    // from now on (the next autosave replaces it).
    void Adopt(const QMDocument& document, const QMRecoveryEntry& entry);
    // A copy of the document written elsewhere (the "Error!" box writes
    // them beside the documents' files) replaces its own.
    void Record(const QMDocument& document, const std::string& copy);

    void Notify(const QMNotification& notification) override;

    // The running program's copies (its autosave manager's); null when no
    // program with an autosave manager runs.
    static QMRecoveryCopies* Running();

    // The stored list, as it is.
    static std::vector<QMRecoveryEntry> LoadList();
    // Adds an entry to the stored list (where no program keeps one).
    static void AddToList(const QMRecoveryEntry& entry);
    // What the list holds that a start can offer back: entries whose copy
    // is a file. A copy older than its document's file is deleted with its
    // entry: that file was saved after it and holds all it held.
    static std::vector<QMRecoveryEntry> Pending();
    // Deletes the copies and their entries.
    static void Discard(const std::vector<QMRecoveryEntry>& entries);
    // The question that offers them back.
    static std::string OfferMessage(const std::vector<QMRecoveryEntry>& entries);

private:
    std::string PathFor(const QMDocument& document, const std::string& folder);
    static QMRecoveryEntry EntryFor(const QMDocument& document, const std::string& copy);
    // Whether the document's copy holds every change it has.
    bool IsKept(const QMDocument& document) const;
    // Entries of documents gone without the writer closing them become
    // orphans, kept listed.
    void SweepGone();
    // Hands the documents' copies to the writing thread and lists them.
    void Write(const std::vector<QMDocument*>& documents);
    // Tells the copies that could not be written, which are tried again
    // later.
    void ReportFailures();
    // The stored list becomes the entries other sessions left (those this
    // one has not taken) and this session's.
    void Store();

    std::map<const QMDocument*, QMRecoveryEntry> fEntries;
    // The change count each document's copy was written at.
    std::map<const QMDocument*, uint64_t> fKeptCounts;
    // When (wall seconds) each document first had a change its copy lacks.
    std::map<const QMDocument*, int64_t> fUnkeptSince;
    // Each document's copy name, kept for the session across saves.
    std::map<const QMDocument*, std::string> fNames;
    // Copies of documents that went without the writer closing them.
    std::vector<QMRecoveryEntry> fOrphans;
    // Every copy this session has listed or let go.
    std::set<std::string> fTouched;
    // Last: it writes what waits before the maps above go.
    QMRecoveryWriter fWriter;
};

namespace QMRecoveryTexts {
inline constexpr const char* kOfferCaption = "Recovered Documents";
inline constexpr const char* kOfferStart =
    "Quillmate did not close normally last time. It kept the unsaved changes of these documents:\n\n";
inline constexpr const char* kNeverSaved = "never saved";
inline constexpr const char* kOfferEnd =
    "\n\nOpen them now? Later asks again at the next start; Discard deletes the kept changes.";
inline constexpr const char* kOpenButton = "&Open";
inline constexpr const char* kLaterButton = "&Later";
inline constexpr const char* kDiscardButton = "&Discard";
}  // namespace QMRecoveryTexts
