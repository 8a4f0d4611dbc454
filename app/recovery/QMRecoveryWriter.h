#pragma once

// Writes recovery copies on a thread of its own, so that the writer never
// waits on the disk for them: the main thread hands over a copy's path
// and its bytes (the document as its save would write it), and the thread
// puts them in place the way a save does: a new file beside the target,
// written, synced and renamed over it, so that a copy on disk is always a
// whole one, the old one or the new one, whenever the program is killed.
//
// A copy handed over again before the thread came to it replaces the one
// waiting; Cancel drops a waiting copy and waits for one being written, so
// that a copy deleted afterwards stays deleted. The destructor writes what
// waits, then ends the thread.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class QMRecoveryWriter {
public:
    QMRecoveryWriter();
    ~QMRecoveryWriter();
    QMRecoveryWriter(const QMRecoveryWriter&) = delete;
    QMRecoveryWriter& operator=(const QMRecoveryWriter&) = delete;

    // Queues the bytes for the file at `path`, replacing bytes still
    // waiting for it.
    void Put(const std::string& path, std::string bytes);
    // Drops what waits for `path` and waits while it is being written.
    void Cancel(const std::string& path);
    // Waits until everything handed over is written (or has failed).
    void Flush();
    // The failures since the last call, one line each (the path and the
    // system's reason), for the main thread to tell.
    std::vector<std::string> TakeFailures();

    // Writes the bytes into the file at `path` as described above; throws
    // QMFileException on failure, leaving the old file as it was.
    static void WriteWhole(const std::string& path, const std::string& bytes);

private:
    void Run();

    std::mutex fMutex;
    std::condition_variable fChanged;
    std::deque<std::pair<std::string, std::string>> fWaiting;
    std::string fWriting;  // the path being written now; empty when idle
    std::vector<std::string> fFailures;
    bool fStop = false;
    std::thread fThread;
};
