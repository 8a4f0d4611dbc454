#include "QMRecoveryWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "QMException.h"
#include "QMTempFiles.h"

namespace {

// The temporary file goes, the descriptor closes, and the failure is told.
[[noreturn]] void Fail(int fd, const std::string& temp, int code) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw QMFileException(static_cast<int32_t>(code));
}

void SyncFolderOf(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string folder = p.has_parent_path() ? p.parent_path().string() : std::string(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // The copy is in place already; a folder that cannot be synced only
    // weakens the guarantee after a power loss.
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

QMRecoveryWriter::QMRecoveryWriter() : fThread([this] { Run(); }) {}

QMRecoveryWriter::~QMRecoveryWriter() {
    {
        std::lock_guard<std::mutex> hold(fMutex);
        fStop = true;
    }
    fChanged.notify_all();
    fThread.join();
}

void QMRecoveryWriter::Put(const std::string& path, std::string bytes) {
    {
        std::lock_guard<std::mutex> hold(fMutex);
        const auto waiting = std::find_if(fWaiting.begin(), fWaiting.end(),
                                          [&](const auto& job) { return job.first == path; });
        if (waiting != fWaiting.end()) waiting->second = std::move(bytes);
        else fWaiting.emplace_back(path, std::move(bytes));
    }
    fChanged.notify_all();
}

void QMRecoveryWriter::Cancel(const std::string& path) {
    std::unique_lock<std::mutex> hold(fMutex);
    std::erase_if(fWaiting, [&](const auto& job) { return job.first == path; });
    fChanged.wait(hold, [&] { return fWriting != path; });
}

void QMRecoveryWriter::Flush() {
    std::unique_lock<std::mutex> hold(fMutex);
    fChanged.wait(hold, [&] { return fWaiting.empty() && fWriting.empty(); });
}

std::vector<std::string> QMRecoveryWriter::TakeFailures() {
    std::lock_guard<std::mutex> hold(fMutex);
    return std::exchange(fFailures, {});
}

void QMRecoveryWriter::Run() {
    std::unique_lock<std::mutex> hold(fMutex);
    for (;;) {
        fChanged.wait(hold, [&] { return fStop || !fWaiting.empty(); });
        // What waits is written before the thread ends: the copies of a
        // program that ends are the next start's.
        if (fWaiting.empty()) return;
        auto [path, bytes] = std::move(fWaiting.front());
        fWaiting.pop_front();
        fWriting = path;
        hold.unlock();
        std::string failure;
        try {
            WriteWhole(path, bytes);
        } catch (const std::exception& error) {
            failure = path + ": " + error.what();
        }
        hold.lock();
        if (!failure.empty()) fFailures.push_back(std::move(failure));
        fWriting.clear();
        fChanged.notify_all();
    }
}

void QMRecoveryWriter::WriteWhole(const std::string& path, const std::string& bytes) {
    std::string temp;
    const int fd = QMTempFiles::CreateBeside(path, temp);
    if (fd < 0) throw QMFileException(static_cast<int32_t>(errno));
    const char* at = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail(fd, temp, errno);
        }
        if (written == 0) Fail(fd, temp, ENOSPC);
        at += written;
        left -= static_cast<size_t>(written);
    }
    if (::fsync(fd) != 0) Fail(fd, temp, errno);
    // Renamed while still open, and so still locked against a save that
    // would take it for a leftover of a killed one.
    if (::rename(temp.c_str(), path.c_str()) != 0) Fail(fd, temp, errno);
    ::close(fd);
    SyncFolderOf(path);
}
