#pragma once

// The open file of a document, held for as long as the document is open
// under an exclusive advisory lock (flock), so that a second open of the
// same file, by this program or another running copy, sees that the file
// is in use and opens it read-only. Locks are per open file, so two opens
// in one process exclude each other too. A process that dies drops its
// locks with its descriptors, so a crash never leaves a file locked.

#include <string>

enum class QMFileAccess {
    kNone,        // no file held
    kWritable,    // held open for writing under the lock
    kInUse,       // another opener holds the lock: opened for reading only
    kReadOnly,    // the file cannot be written (its rights, the file system)
};

class QMDocumentFileLock {
public:
    QMDocumentFileLock() = default;
    ~QMDocumentFileLock() { Release(); }
    QMDocumentFileLock(const QMDocumentFileLock&) = delete;
    QMDocumentFileLock& operator=(const QMDocumentFileLock&) = delete;

    // Opens an existing file and takes its lock. Throws QMFileException
    // when the file cannot be opened even for reading. The path is taken
    // by value: it may be this lock's own GetPath(), which the release of
    // the file held before clears.
    QMFileAccess Open(std::string path);
    void Release();
    // Takes over `fd`, open for reading and writing and already holding the
    // file's exclusive lock, as the held file at `path` (which may be this
    // lock's own GetPath()).
    void Adopt(int fd, std::string path);

    // Takes over what `other` holds (its open file, its lock, its access),
    // with no moment at which the file is unheld; `other` holds nothing.
    void TakeOver(QMDocumentFileLock& other);

    QMFileAccess GetAccess() const { return fAccess; }
    bool IsWritable() const { return fAccess == QMFileAccess::kWritable; }
    const std::string& GetPath() const { return fPath; }

    // Whether another opener holds the file at `path` locked. A file that
    // does not exist or cannot be opened is not held.
    static bool IsHeldElsewhere(const std::string& path);

private:
    int fFd = -1;
    QMFileAccess fAccess = QMFileAccess::kNone;
    std::string fPath;
};
